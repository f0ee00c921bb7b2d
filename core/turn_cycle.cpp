// The rounds of a game: every power in turn order takes its turn until one
// holds every country.
#include "core/turn_cycle.h"

#include "core/board.h"
#include "core/course_report.h"
#include "core/session.h"
#include "files/autosave.h"
#include "files/files.h"
#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "rules/rules.h"

namespace velkor {

void setCurrentPlayer(Session& s, int position) {
    GameState& g = s.g;
    g.cardEarned = 0;
    g.currentKind = 0;
    g.currentPlayer = 0;
    const int p = g.turnOrder[position];
    if (p < 1 || p > kPlayers) return;
    g.currentPlayer = p;
    // Players are told apart by name. An empty rank holds no one yet, so a
    // general without a name is not taken for an eliminated one.
    const std::string& name = g.settings.name[p];
    const bool out = (!g.rankName[3].empty() && name == g.rankName[3]) ||
                     (!g.rankName[4].empty() && name == g.rankName[4]);
    g.currentKind = out ? kOut : g.settings.kind[p];
    if (s.humansPlayedByComputer && g.currentKind == kHuman) g.currentKind = kComputer;
}

void showTurnOf(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    if (g.currentPlayer >= 1 && g.currentPlayer <= kPlayers) {
        w.lblSpAmZug.caption = "Turn of " + g.settings.name[g.currentPlayer];
        w.AmZug.caption = g.flagPicture[g.currentPlayer];
        w.AmZug.accessibleName = playerFlagDescription(g, g.currentPlayer);
    }
    w.lblSpAmZug.visible = true;
    w.AmZug.visible = true;
}

namespace {

void battle(Session& s) {
    fightBattle(s);
    if (s.observer) s.observer->battleFought(s);
}

void humanAttackPhase(Session& s) {
    GameState& g = s.g;
    // 1. The first attack question, or an airborne assault chosen at once.
    checkAttackOptions(s);
    if (g.airborneChosen != 0)
        g.attackChosen = 1;
    else
        askAttack(s, 0);
    if (g.attackChosen != 1) return;

    // 2. Attack after attack.
    do {
        g.attackChosen = 0;
        orderAttack(s);
        battle(s);
        if (g.gameOver != 0) return;
        if (g.capitulationDue != 0) capitulate(s);
        checkAttackOptions(s);
        if (g.airborneChosen != 0)
            g.attackChosen = 1;
        else
            askAttack(s, 1);
    } while (g.attackChosen == 1);

    // 3. Transfers, only after the attack phase was entered.
    for (;;) {
        checkTransferPossible(s);
        askTransfer(s);
        if (g.transferPossible == 0 || g.transferChosen != 1) break;
        transferArmies(s);
    }
}

// A decision of the computer, shown to the observer before and after.
template <typename Decide>
void decideWatched(Session& s, ComputerDecision what, Decide decide) {
    if (s.observer) s.observer->computerDeciding(s, what);
    decide();
    if (s.observer) s.observer->computerDecided(s, what);
}

}  // namespace

void computerAttackPhase(Session& s) {
    GameState& g = s.g;
    if (g.aiAttacks != 1) return;
    orderAttack(s);
    do {
        g.aiAttackAgain = 0;
        battle(s);
        if (g.gameOver != 0) return;
        if (g.capitulationDue != 0) {
            capitulate(s);
            resetAiChoice(s.g);
            if (g.capitulationCards == 1) {
                // The cards taken over bring armies to deploy at once.
                g.capitulationCards = 0;
                decideWatched(s, ComputerDecision::kDeploy,
                              [&] { planDeployment(s.g, ShownComputerMoves(s)); });
            }
            if (g.aiAttacks != 1) break;
            g.aiAttackAgain = 1;
            orderAttack(s);
        }
        if (g.aiAttackAgain == 0) {
            resetAiChoice(s.g);
            decideWatched(s, ComputerDecision::kNextAttack, [&] { chooseNextAttack(s.g); });
            if (g.aiAttacks != 1) break;
            g.aiAttackAgain = 1;
            orderAttack(s);
        }
    } while (g.aiAttackAgain == 1);

    checkTransferPossible(s);
    if (g.transferPossible == 1)
        decideWatched(s, ComputerDecision::kTransfer,
                      [&] { aiTransfer(s.g, ShownComputerMoves(s)); });
}

void playTurn(Session& s, int position) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // 1. - 2. Whose turn it is, shown.
    setCurrentPlayer(s, position);
    showTurnOf(s);
    w.mnuZeigeKarten.enabled = g.currentKind == kHuman && holdsAnyCard(g, g.currentPlayer);

    // 3. Card exchanges, then the new armies.
    if (g.currentKind != kOut) {
        do offerExchange(s);
        while (g.canExchange == 1 && (g.currentKind == kComputer || g.exchangeChosen == 1));
        refreshStatusPanel(s);
    }
    // 4. - 5. Deployment.
    showStatusPanel(s);
    if (g.currentKind == kHuman)
        deployNewArmies(s);
    else if (g.currentKind == kComputer)
        decideWatched(s, ComputerDecision::kDeploy,
                      [&] { planDeployment(s.g, ShownComputerMoves(s)); });
    hideStatusPanel(s);
    g.cardArmies = 0;

    // 6. - 7. Attacks and transfers.
    if (g.currentKind == kHuman)
        humanAttackPhase(s);
    else if (g.currentKind == kComputer)
        computerAttackPhase(s);
}

void runTurnCycle(Session& s) {
    GameState& g = s.g;
    removeOtherScenariosAutosave(s);
    for (;;) {
        // From here on a crash loses no more than this round.
        writeAutosave(s);
        const int n = g.powers();
        for (int position = 1; position <= n; ++position) {
            playTurn(s, position);
            if (g.gameOver != 0) return;
        }
        if (g.settings.recorder == 1) addSnapshot(s);
        noteCoursePoint(g);
        if (s.observer) s.observer->roundEnded(s);
    }
}

}  // namespace velkor
