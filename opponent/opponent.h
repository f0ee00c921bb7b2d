// The computer opponent's decisions.
#pragma once

namespace velkor {

struct Session;

// Places the computer's new armies and chooses its first attack.
void planDeployment(Session& s);
void resetAiChoice(Session& s);
void chooseNextAttack(Session& s);
void aiTransfer(Session& s);

}  // namespace velkor
