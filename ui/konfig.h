#pragma once

namespace velkor {

struct Session;

// The configuration dialog, shown modally before every new or loaded game.
void showKonfig(Session& s);

}  // namespace velkor
