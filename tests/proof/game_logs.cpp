// Plays a fixed set of seeded whole games on the scripted platform and
// writes, for each, everything the game showed: every text of the log, the
// sounds, the beeps and the waits, with the board after every round. A
// change that should leave the game as it was leaves these files byte for
// byte as they were: the test Unchanged.gameLogs (tests/proof/check.sh)
// holds their SHA-256 sums, tests/proof/game_logs.sha256, against a fresh
// run, and a difference is read with diff against the logs this program
// writes on the commit before.
//
//   velkor-game-logs DATA_DIR OUT_DIR
//
// Writes OUT_DIR/<game>.log for every game and plays each in a folder of its
// own below OUT_DIR, which it empties first.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/session.h"
#include "files/file_manager.h"
#include "files/files.h"
#include "tests/support/game_setup.h"
#include "ui/data_folder.h"
#include "ui/scripted/computer_general.h"
#include "ui/scripted/human_bot.h"
#include "ui/scripted/scripted_platform.h"

namespace fs = std::filesystem;
using namespace velkor;

namespace {

std::string board(const GameState& g) {
    std::string out;
    for (int c = 1; c <= kCountries; ++c)
        out += std::to_string(g.countryOwner[c]) + ":" + std::to_string(g.armiesOn(c)) + " ";
    out += "| cards";
    for (int p = 1; p <= kPlayers; ++p)
        for (int kind = 1; kind <= 4; ++kind) out += " " + std::to_string(g.cardsHeld[p][kind]);
    out += " | casualties";
    for (int p = 1; p <= kPlayers; ++p) out += " " + std::to_string(g.casualties[p]);
    return out;
}

// Counts rounds and ends a game that runs past its cap, as the simulator
// does, so that no game of the set runs long. The board after every round
// goes into the log too: owner and armies of every country, the cards and
// the casualties.
struct RoundCounter : GameObserver {
    explicit RoundCounter(ScriptedPlatform& p) : platform(p) {}
    ScriptedPlatform& platform;
    int rounds = 0;
    int maxRounds = 0;
    void roundEnded(Session& s) override {
        ++rounds;
        platform.log.push_back("-- after round " + std::to_string(rounds) + ": " + board(s.g));
        if (maxRounds > 0 && rounds >= maxRounds) throw GameEnded{true, 0};
    }
};

struct Game {
    std::string name;
    int scenario = kWorld;
    int powers = 2;
    int humans = 0;                // slots 1..humans are played at the mouse
    bool computerGeneral = false;  // they think like the hard computer
    int level = kMedium;
    int airborne = 0;
    int blitzkrieg = 0;
    int startSituation = 2;  // 1 placed by hand, 2 dealt
    int recorder = 0;
    std::uint32_t seed = 1;
    int maxRounds = 0;              // 0: played to the end
    int saveAndLoadAfterRound = 0;  // 0: never
};

void writeLog(const fs::path& file, const std::string& status, const ScriptedPlatform& p) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << status << '\n';
    for (const auto& line : p.log) out << line << '\n';
    out << "-- sounds:";
    for (const auto& s : p.sounds) out << ' ' << s;
    out << "\n-- beeps: " << p.beeps << "\n-- waits:";
    for (const auto& w : p.waits) out << ' ' << w;
    out << '\n';
}

// One session in the current folder; returns the name of the record it wrote.
std::string play(const Game& game, const std::shared_ptr<DataFolder>& data, const fs::path& log) {
    ScriptedPlatform platform;
    Session session{platform};
    platform.attach(session);
    platform.useDataFolder(data);
    const GameState& g = session.g;
    test::GameSetup{.scenario = game.scenario,
                    .powers = game.powers,
                    .humans = game.humans,
                    .level = game.level,
                    .airborne = game.airborne,
                    .blitzkrieg = game.blitzkrieg,
                    .sound = 1,
                    .recorder = game.recorder,
                    .startSituation = game.startSituation,
                    .seed = game.seed}
        .apply(session);

    RoundCounter rounds(platform);
    rounds.maxRounds = game.maxRounds;
    session.observer = &rounds;
    HumanBot bot(session, platform, game.seed);
    std::optional<ComputerGeneral> general;
    if (game.computerGeneral) general.emplace(session, platform);
    // Outlives the whole game: the idle hook below reads it at every wait.
    bool done = false;
    if (game.saveAndLoadAfterRound > 0) {
        auto playOn = platform.whenIdle;
        platform.whenIdle = [&, playOn](WaitKind kind) {
            if (!done && rounds.rounds >= game.saveAndLoadAfterRound &&
                (kind == WaitKind::kClick || kind == WaitKind::kQuestion)) {
                done = true;
                platform.chooseMenu("Save current game");
                platform.whenIdle = [&, playOn](WaitKind k) {
                    platform.whenIdle = playOn;
                    // The game just saved, not the unfinished game kept
                    // beside it.
                    std::string saved;
                    for (const auto& name :
                         platform.listFiles(game.scenario == kWorld ? "*.SVD" : "*.SVE"))
                        if (name.rfind("AUTOSAVE", 0) != 0) saved = name;
                    if (saved.empty()) {
                        playOn(k);
                        return;
                    }
                    rounds.rounds = 0;
                    platform.chooseMenu("Load saved games")
                        .selectListItem("File manager", "ListView", entryText(saved))
                        .pressDialogButton("File manager", "cmdAction")
                        .answerMessageBox(MsgResult::kYes);
                };
                return;
            }
            playOn(kind);
        };
    }

    std::string status;
    try {
        status = "exit " + std::to_string(runProgram(session));
    } catch (const ScriptExhausted& e) {
        status = std::string("stuck: ") + e.what();
    }
    if (rounds.maxRounds > 0 && rounds.rounds >= rounds.maxRounds) status += " (round cap)";
    platform.log.push_back("-- at the end: " + board(g));
    std::string ranks = "-- ranks:";
    for (int p = 1; p <= kPlayers; ++p)
        ranks += " " + g.rankName[p] + " " + std::to_string(g.rankCasualties[p]) + ";";
    platform.log.push_back(ranks);
    writeLog(log, status, platform);
    return g.recordFileName;
}

// The record of the game before, shown as a slide show and then quit.
void replay(const std::string& record, const std::shared_ptr<DataFolder>& data,
            const fs::path& log) {
    ScriptedPlatform platform;
    Session session{platform};
    platform.attach(session);
    platform.useDataFolder(data);
    session.fixedSeed = 1;
    GameState& g = session.g;
    g.introShown = 1;
    g.startMode = 2;
    g.selectedFile = record;
    platform.pressOk()
        .pressDialogButton("Glory and honor to the conqueror of the world !", "cmdOK")
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    platform.letTimePass = true;
    std::string status;
    try {
        status = "exit " + std::to_string(runProgram(session));
    } catch (const ScriptExhausted& e) {
        status = std::string("stuck: ") + e.what();
    }
    writeLog(log, status, platform);
}

const std::vector<Game>& games() {
    static const std::vector<Game> all = [] {
        std::vector<Game> v;
        Game a;
        a.name = "world-2-human-against-computer";
        a.scenario = kWorld, a.powers = 2, a.humans = 1, a.level = kEasy, a.airborne = 1;
        a.blitzkrieg = 0, a.seed = 11, a.maxRounds = 40;
        v.push_back(a);
        Game b;
        b.name = "europe-4-two-humans-two-computers-capitulations";
        b.scenario = kEurope, b.powers = 4, b.humans = 2, b.airborne = 1, b.blitzkrieg = 0;
        b.seed = 1, b.maxRounds = 40;
        v.push_back(b);
        b.name = "world-4-human-against-hard-computers";
        b.scenario = kWorld, b.humans = 1, b.level = kHard, b.seed = 2;
        v.push_back(b);
        Game c;
        c.name = "world-3-humans-placed-by-hand";
        c.scenario = kWorld, c.powers = 3, c.humans = 3, c.startSituation = 1, c.seed = 77;
        v.push_back(c);
        Game d;
        d.name = "europe-3-humans-blitzkrieg";
        d.scenario = kEurope, d.powers = 3, d.humans = 3, d.airborne = 1, d.blitzkrieg = 1;
        d.seed = 5;
        v.push_back(d);
        Game e;
        e.name = "world-4-computer-generals-against-hard";
        e.scenario = kWorld, e.powers = 4, e.humans = 2, e.computerGeneral = true;
        e.level = kHard, e.airborne = 1, e.blitzkrieg = 1, e.seed = 100, e.maxRounds = 60;
        v.push_back(e);
        Game f;
        f.name = "europe-2-computers";
        f.scenario = kEurope, f.powers = 2, f.humans = 0, f.level = kMedium, f.blitzkrieg = 0;
        f.seed = 3, f.maxRounds = 60;
        v.push_back(f);
        Game h;
        h.name = "world-3-saved-loaded-recorded";
        h.scenario = kWorld, h.powers = 3, h.humans = 2, h.level = kMedium, h.airborne = 1;
        h.blitzkrieg = 1, h.recorder = 1, h.seed = 21;
        h.saveAndLoadAfterRound = 3;
        v.push_back(h);
        return v;
    }();
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velkor-game-logs DATA_DIR OUT_DIR\n");
        return 2;
    }
    const auto data = std::make_shared<DataFolder>(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const fs::path before = fs::current_path();
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const Game& game : games()) {
        const fs::path folder = out / (game.name + ".play");
        fs::remove_all(folder, ec);
        fs::create_directories(folder, ec);
        fs::current_path(folder);
        const std::string record = play(game, data, out / (game.name + ".log"));
        if (game.recorder && !record.empty())
            replay(record, data, out / (game.name + ".replay.log"));
        fs::current_path(before);
        fs::remove_all(folder, ec);
    }
    return 0;
}
