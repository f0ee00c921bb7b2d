// The command "Advice": the advisor's move for the prompt that waits, in the
// game's own words in a box the player closes, with the countries it names
// marked on the map until the player acts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "opponent/advisor.h"
#include "ui/platform.h"

namespace velkor {

struct Session;

// The prompts the advisor answers.
enum class AdvicePromptKind { kNone, kDeploy, kAttack, kOccupy, kTransfer };

// Held while the game waits for an input: a person's prompt makes the
// command available, and the kind of wait tells the prompts apart.
class AdvicePrompt {
  public:
    AdvicePrompt(Session& s, WaitKind kind);
    ~AdvicePrompt();
    AdvicePrompt(const AdvicePrompt&) = delete;
    AdvicePrompt& operator=(const AdvicePrompt&) = delete;

  private:
    Session& s_;
    std::optional<WaitKind> outer_;
    bool outerEnabled_;
};

// Which of the advisor's prompts is open, from the prompt the window names.
AdvicePromptKind openAdvicePrompt(const Session& s);

// The advisor's move for the prompt, on a position as the game holds it.
Advice adviseOn(AdvicePromptKind kind, const GameState& g, Advisor& advisor);

// The move in words ("Attack Brazil from Peru with 3 armies.") and the
// countries it names.
std::string adviceSentence(const GameState& g, const Advice& a);
std::vector<int> adviceCountries(const GameState& g, const Advice& a);

// The menu command. The advisor thinks on a copy of the game, and the
// window handles its events between its look-ahead games.
void showAdvice(Session& s);
// The marks of the last advice come off the map.
void clearAdviceMarks(Session& s);

}  // namespace velkor
