// Time of the computer's decisions on a mid-game board of four powers on the
// World map: one deployment (placed without being shown), one decision on a
// further attack, one transfer (with Blitzkrieg, so without pauses); and one
// whole Blitzkrieg battle of 10 against 10 with the real dice.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "core/map_data.h"
#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "rules/rules.h"
#include "tests/opponent_boards.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {
namespace {

struct MidGame {
    MidGame() {
        platform.attach(session);
        platform.keepLog = false;
        if (::chdir(VELKOR_DATA_DIR) != 0) std::abort();
        GameState& g = session.g;
        g.settings.scenario = kWorld;
        g.settings.blitzkrieg = 1;
        loadCountryNames(g);
        loadMapData(g);
        test::midGameWorld(g);
        board = g.armyTable;
    }
    // Every decision starts from the same board and no chosen attack.
    void restore() {
        session.g.armyTable = board;
        resetAiChoice(session.g);
    }

    ScriptedPlatform platform;
    Session session{platform};
    decltype(GameState::armyTable) board{};
};

MidGame& midGame() {
    static MidGame m;
    return m;
}

// What restoring the board costs by itself, to set against the others.
void BM_RestoreBoard(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        benchmark::DoNotOptimize(m.session.g.armyTable);
    }
}
BENCHMARK(BM_RestoreBoard);

void BM_PlanDeployment(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        planDeployment(m.g, test::QuietPlacement());
        benchmark::DoNotOptimize(m.session.g.attackTo);
    }
    if (m.session.g.aiAttacks != 1) state.SkipWithError("no attack chosen");
}
BENCHMARK(BM_PlanDeployment);

void BM_ChooseNextAttack(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        chooseNextAttack(m.g);
        benchmark::DoNotOptimize(m.session.g.attackTo);
    }
    if (m.session.g.aiAttacks != 1) state.SkipWithError("no attack chosen");
}
BENCHMARK(BM_ChooseNextAttack);

void BM_AiTransfer(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        aiTransfer(m.g, ShownComputerMoves(m.session));
        benchmark::DoNotOptimize(m.session.g.armyTable);
    }
    if (m.session.g.armyTable == m.board) state.SkipWithError("nothing moved");
}
BENCHMARK(BM_AiTransfer);

// Alaska attacks Kamschatka with 10 against 10; the scripted platform's
// clock jumps over the battle's pauses, so this is the battle's own work.
void BM_BlitzkriegBattle10v10(benchmark::State& state) {
    MidGame& m = midGame();
    GameState& g = m.session.g;
    g.settings.blitzkrieg = 1;
    g.settings.sound = 0;
    m.session.random.seed(7);
    long long conquered = 0;
    for (auto _ : state) {
        g.armyTable = m.board;
        for (int row = 2; row <= 5; ++row) g.armyTable[row][1] = g.armyTable[row][33] = 0;
        g.countryOwner[1] = 1;
        g.countryOwner[33] = 2;
        g.armyTable[2][1] = 11;
        g.armyTable[3][33] = 10;
        g.currentPlayer = 1;
        g.currentKind = kComputer;
        g.cardEarned = 1;
        g.attackFrom = 1;
        g.attackTo = 33;
        g.attackArmies = 10;
        g.attackerArmies = 11;
        g.defenderArmies = 10;
        g.airborneAttack = 0;
        fightBattle(m.session);
        conquered += g.countryOwner[33] == 1;
    }
    state.counters["conquered"] =
        benchmark::Counter(static_cast<double>(conquered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BlitzkriegBattle10v10);

}  // namespace
}  // namespace velkor
