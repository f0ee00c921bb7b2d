// A general at the mouse who thinks like the computer opponent at the hard
// level: for every decision it asks the opponent's own code, on a copy of
// the game where its seat is a hard computer, and then gives the answer
// through the clicks, numbers and buttons a person uses. The game itself
// still treats the seat as human, so the level rule and the computers'
// weighting of humans stay as they are.
#pragma once

#include <deque>
#include <string>

#include "core/session.h"
#include "opponent/advisor.h"
#include "ui/platform.h"
#include "ui/scripted/scripted_platform.h"
#include "ui/scripted/scripted_player.h"

namespace velkor {

class ComputerGeneral : public ScriptedPlayer {
  public:
    ComputerGeneral(Session& s, ScriptedPlatform& p);

    // The level the seat thinks at.
    int level = kHard;
    // Clicks or numbers the game refused, and transfers the computer planned
    // across countries no chain of own countries joins (a person cannot
    // carry armies there); both stay 0 when every decision was carried out.
    int refusals = 0;
    int transfersLeftUndone = 0;

    using Attack = AttackChoice;
    using Move = ArmyMove;

    // When set, the seat plays the advisor's moves instead of the computer's.
    Advisor* advisor = nullptr;

    // The decisions for the current player on the board as it stands: the
    // opponent's own, computed on a copy where that seat is a computer at
    // `level`, or the advisor's.
    // Deployment of `armies` new armies and the first attack after it.
    Attack planDeploymentFor(int armies, std::deque<Placement>& placements);
    // The next attack after a battle.
    Attack planNextAttack();
    // The transfer, as moves between neighbouring own countries.
    std::deque<Move> planTransfer();

  private:
    void beforeAction(WaitKind kind) override;
    void answerQuestion() override;
    void clickCountry() override;
    void enterNumber() override;
    void pressDialogButton() override;

    void ensureAttack();
    void clickAnyAccepted();
    int ownCountry() const;

    ComputerAdvice computer_;

    std::deque<Placement> placements_;
    Attack attack_;
    bool attackKnown_ = false;
    int attackPlayer_ = 0;
    bool afterCapitulation_ = false;
    bool lastAttackAirborne_ = false;
    std::deque<Move> moves_;
    bool transferPlanned_ = false;

    int transferSource_ = 0;
    // The last click or number asked, as the screen showed it, to notice a
    // refused answer: the same prompt with the same heading and line.
    std::string lastInput_;
    bool again_ = false;
    // A game whose every answer is refused would never end.
    static constexpr int kRefusalsBeforeGivingUp = 1000;
};

}  // namespace velkor
