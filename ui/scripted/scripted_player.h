// What the two scripted players share: they act when the scripted platform
// has nothing queued, answer the question the main window asks by the kind
// of prompt it names (never by its captions), and give their answers through
// the inputs a person uses.
#pragma once

#include "ui/platform.h"
#include "ui/spiel_model.h"

namespace velkor {

struct Session;
class ScriptedPlatform;

class ScriptedPlayer {
  public:
    // Takes over the platform's idle turn and its message boxes' questions.
    ScriptedPlayer(Session& s, ScriptedPlatform& p);
    virtual ~ScriptedPlayer() = default;
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Answer to "Start a new game ?" and the other Yes/No questions.
    bool wantsAnotherGame = false;

    int actions = 0;

  protected:
    // One action for the input the game waits for.
    void act(WaitKind kind);
    // Called before each action, to notice an answer the game refused.
    virtual void beforeAction(WaitKind) {}
    virtual void answerQuestion() = 0;
    virtual void clickCountry() = 0;
    virtual void enterNumber() = 0;
    virtual void pressDialogButton() = 0;

    // What the main window asks for.
    Prompt prompt() const;
    // The start editor's pick: the first country nobody holds, or 0.
    int firstFreeCountry() const;

    Session& s_;
    ScriptedPlatform& p_;
};

}  // namespace velkor
