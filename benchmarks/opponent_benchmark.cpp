// Time of the computer's decisions on a mid-game board of four powers on the
// World map: one deployment (placed without being shown), one decision on a
// further attack, one transfer (with Blitzkrieg, so without pauses).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "core/map_data.h"
#include "opponent/opponent.h"
#include "tests/opponent_boards.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {
namespace {

struct MidGame {
    MidGame() {
        platform.attach(session);
        if (::chdir(VELKOR_DATA_DIR) != 0) std::abort();
        GameState& g = session.g;
        g.settings.scenario = kWorld;
        loadCountryNames(g);
        loadMapData(g);
        test::midGameWorld(g);
        board = g.armyTable;
    }
    // Every decision starts from the same board and no chosen attack.
    void restore() {
        session.g.armyTable = board;
        resetAiChoice(session);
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
        planDeployment(m.session, test::placeQuietly);
        benchmark::DoNotOptimize(m.session.g.attackTo);
    }
    if (m.session.g.aiAttacks != 1) state.SkipWithError("no attack chosen");
}
BENCHMARK(BM_PlanDeployment);

void BM_ChooseNextAttack(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        chooseNextAttack(m.session);
        benchmark::DoNotOptimize(m.session.g.attackTo);
    }
    if (m.session.g.aiAttacks != 1) state.SkipWithError("no attack chosen");
}
BENCHMARK(BM_ChooseNextAttack);

void BM_AiTransfer(benchmark::State& state) {
    MidGame& m = midGame();
    for (auto _ : state) {
        m.restore();
        aiTransfer(m.session);
        benchmark::DoNotOptimize(m.session.g.armyTable);
    }
    if (m.session.g.armyTable == m.board) state.SkipWithError("nothing moved");
}
BENCHMARK(BM_AiTransfer);

}  // namespace
}  // namespace velkor
