// A simple player at the mouse for tests and the simulator. It reads what the
// window asks (headings, prompts, dialogs) and the board a person would see,
// and answers through the same inputs a person uses: clicks, the number
// field, the question buttons and the dialogs' buttons.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "ui/platform.h"

namespace velkor {

struct Session;
class ScriptedPlatform;

class HumanBot {
  public:
    HumanBot(Session& s, ScriptedPlatform& p, std::uint32_t seed);

    // Whether the bot tries airborne assaults when it may (on by default).
    bool likesAirborne = true;
    // Answer to "Start a new game ?" and the other Yes/No questions.
    bool wantsAnotherGame = false;

    int actions = 0;

  private:
    void act(WaitKind kind);
    void answerQuestion();
    void clickCountry();
    void enterNumber();
    void pressDialogButton();

    int pickOwn(bool front, int minArmies);
    bool planAttack();

    Session& s_;
    ScriptedPlatform& p_;
    std::mt19937 rng_;
    int planFrom_ = 0;
    int planTo_ = 0;
    // Clicks answered in a row for the same prompt; a refused click is not
    // repeated blindly.
    std::string lastPrompt_;
    int sameprompt_ = 0;
    int transferSource_ = 0;
};

}  // namespace velkor
