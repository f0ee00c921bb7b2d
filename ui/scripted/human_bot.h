// A simple player at the mouse for tests and the simulator. It reads what the
// window asks (its prompt and dialogs) and the board a person would see, and
// answers through the same inputs a person uses: clicks, the number field,
// the question buttons and the dialogs' buttons.
#pragma once

#include <cstdint>
#include <random>

#include "ui/scripted/scripted_player.h"

namespace velkor {

class HumanBot : public ScriptedPlayer {
  public:
    HumanBot(Session& s, ScriptedPlatform& p, std::uint32_t seed);

    // Whether the bot tries airborne assaults when it may (on by default).
    bool likesAirborne = true;

  private:
    void answerQuestion() override;
    void clickCountry() override;
    void enterNumber() override;
    void pressDialogButton() override;

    int pickOwn(bool front, int minArmies);
    bool planAttack();

    std::mt19937 rng_;
    int planFrom_ = 0;
    int planTo_ = 0;
    // Clicks answered in a row for the same prompt; a refused click is not
    // repeated blindly.
    Prompt lastPrompt_ = Prompt::kNone;
    int sameprompt_ = 0;
    int transferSource_ = 0;
};

}  // namespace velkor
