// velkor-sim: the game's own code without a window. It drives the real
// rules and the computer opponent through the scripted platform, whose clock
// jumps instead of waiting, and prints JSON on stdout.
//
//   velkor-sim decide deploy|next|transfer POSITION.json
//   velkor-sim battle --attackers A --defenders D --battles N --seed S
//   velkor-sim play --games N --scenario 1|2 --powers 2..4 --level 1..3
//                   --airborne 0|1 --humans K --seed S --max-rounds R
// Every subcommand takes --data DIR (default: the working directory) for the
// game's data files.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/board_invariants.h"
#include "core/map_data.h"
#include "core/program.h"
#include "core/session.h"
#include "files/files.h"
#include "opponent/opponent.h"
#include "rules/rules.h"
#include "sim/json.h"
#include "sim/record_command.h"
#include "ui/scripted/human_bot.h"
#include "ui/scripted/scripted_platform.h"
#include "ui/spiel_window.h"

namespace fs = std::filesystem;
using namespace velkor;

namespace {

// A refusal of what the user gave us: one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The data files copied into a private working folder, so that whatever the
// game writes (settings, records, hall of fame) never lands in the data
// folder or the caller's directory.
class WorkFolder {
  public:
    explicit WorkFolder(const fs::path& data) {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("velkor-sim-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(data, ec))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), dir_ / entry.path().filename());
        if (ec) throw UsageError("cannot read the data folder " + data.string());
        fs::current_path(dir_);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
        fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_, previous_;
};

struct Sim {
    Sim() {
        platform.attach(session);
        platform.keepLog = false;
    }
    ScriptedPlatform platform;
    Session session{platform};
    GameState& g = session.g;
};

// The options after the subcommand: --name value pairs.
std::map<std::string, std::string> options(int argc, char** argv, int first,
                                           std::vector<std::string>& positional) {
    std::map<std::string, std::string> out;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) throw UsageError("option " + a + " needs a value");
            out[a.substr(2)] = argv[++i];
        } else {
            positional.push_back(a);
        }
    }
    return out;
}

long long number(const std::map<std::string, std::string>& o, const std::string& name, long long lo,
                 long long hi, std::optional<long long> fallback = std::nullopt) {
    auto it = o.find(name);
    if (it == o.end()) {
        if (fallback) return *fallback;
        throw UsageError("missing option --" + name);
    }
    std::size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(it->second, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != it->second.size())
        throw UsageError("--" + name + " takes a whole number, not \"" + it->second + "\"");
    if (v < lo || v > hi)
        throw UsageError("--" + name + " must lie in " + std::to_string(lo) + ".." +
                         std::to_string(hi));
    return v;
}

fs::path dataFolder(const std::map<std::string, std::string>& o) {
    auto it = o.find("data");
    return it == o.end() ? fs::current_path() : fs::absolute(it->second);
}

// Loads the map of the configured scenario, with the main window open as in
// a game.
void prepareBoard(Sim& sim) {
    Session& s = sim.session;
    checkDataFiles(s);
    loadSpielWindow(s);
    sim.platform.showWindow(s.w.spiel, false);
    disableOtherScenarioImages(s);
    loadCountryNames(sim.g);
    loadContinentNames(sim.g);
    loadMapData(sim.g);
    loadFlagPictures(s);
}

std::string list(const auto& table, int from, int to) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) out += (i > from ? ", " : "") + std::to_string(table[i]);
    return out + "]";
}

// ---- decide ----

void readPosition(Sim& sim, const sim::Json& p) {
    GameState& g = sim.g;
    Settings& set = g.settings;
    set.scenario = static_cast<int>(p.at("scenario").integer("scenario", 1, 2));
    set.level = static_cast<int>(p.at("level").integer("level", 1, 3));
    set.airborne = static_cast<int>(p.at("airborne").integer("airborne", 0, 1));
    set.blitzkrieg = static_cast<int>(p.at("blitzkrieg").integer("blitzkrieg", 0, 1));
    const int powers = static_cast<int>(p.at("powers").integer("powers", 2, 4));
    set.powersMinusOne = powers - 1;
    set.sound = 0;
    set.recorder = 0;
    auto array = [&](const char* key, std::size_t size) -> const std::vector<sim::Json>& {
        const sim::Json& a = p.at(key);
        if (a.kind != sim::Json::kArray || a.items.size() != size)
            throw sim::JsonError(std::string(key) + " must be an array of " + std::to_string(size) +
                                 " numbers");
        return a.items;
    };
    const auto& kinds = array("kinds", 4);
    for (int k = 1; k <= 4; ++k)
        set.kind[k] =
            static_cast<int>(kinds[k - 1].integer("kinds[" + std::to_string(k - 1) + "]", 1, 2));
    g.configuredLevel = set.level;
    prepareBoard(sim);
    g.currentPlayer = static_cast<int>(p.at("current").integer("current", 1, powers));
    g.currentKind = set.kind[g.currentPlayer];
    const auto& owners = array("owner", 42);
    const auto& armies = array("armies", 42);
    for (int c = 1; c <= kCountries; ++c) {
        const std::string where = "country " + std::to_string(c);
        g.countryOwner[c] =
            static_cast<std::uint8_t>(owners[c - 1].integer("owner of " + where, 1, powers));
        g.armyTable[1][c] = static_cast<int>(c);
        g.armyTable[g.countryOwner[c] + 1][c] =
            static_cast<int>(armies[c - 1].integer("armies on " + where, 1, 9999));
    }
    g.exchangeArmies = static_cast<int>(p.at("exchangeArmies").integer("exchangeArmies", 0, 9999));
    g.newArmies = static_cast<int>(p.at("newArmies").integer("newArmies", 0, 9999));
    const auto& left = array("airborneLeft", 4);
    for (int k = 1; k <= 4; ++k)
        g.airborneLeft[k] = static_cast<std::uint8_t>(left[k - 1].integer("airborneLeft", 0, 3));
    bool holds = false;
    for (int c = 1; c <= kCountries; ++c) holds |= g.countryOwner[c] == g.currentPlayer;
    if (!holds) throw sim::JsonError("the current player holds no country");
}

int decide(int argc, char** argv) {
    std::vector<std::string> positional;
    const auto o = options(argc, argv, 2, positional);
    if (positional.size() != 2)
        throw UsageError("usage: velkor-sim decide deploy|next|transfer POSITION.json");
    const std::string what = positional[0];
    if (what != "deploy" && what != "next" && what != "transfer")
        throw UsageError("decide takes deploy, next or transfer, not \"" + what + "\"");
    std::ifstream in(positional[1]);
    if (!in) throw UsageError("cannot read " + positional[1]);
    std::stringstream text;
    text << in.rdbuf();
    const sim::Json position = sim::Json::parse(text.str());

    WorkFolder work(dataFolder(o));
    Sim sim;
    readPosition(sim, position);
    GameState& g = sim.g;
    if (what == "deploy") {
        planDeployment(sim.session);
    } else if (what == "next") {
        resetAiChoice(sim.session);
        chooseNextAttack(sim.session);
    } else {
        aiTransfer(sim.session);
    }
    Table<int, kCountries> armies{};
    for (int c = 1; c <= kCountries; ++c) armies[c] = g.armiesOn(c);
    std::printf(
        "{\"armies\": %s, \"aiAttacks\": %d, \"aiAirborne\": %d, \"attackFrom\": %d, "
        "\"attackTo\": %d, \"attackArmies\": %d, \"airborneLeft\": %s}\n",
        list(armies, 1, kCountries).c_str(), g.aiAttacks, g.aiAirborne, g.attackFrom, g.attackTo,
        g.attackArmies, list(g.airborneLeft, 1, kPlayers).c_str());
    return 0;
}

// ---- battle ----

int battle(int argc, char** argv) {
    std::vector<std::string> positional;
    const auto o = options(argc, argv, 2, positional);
    if (!positional.empty()) throw UsageError("battle takes only options");
    const int attackers = static_cast<int>(number(o, "attackers", 1, 9998));
    const int defenders = static_cast<int>(number(o, "defenders", 1, 9999));
    const long long battles = number(o, "battles", 1, 100000000);
    const auto seed = static_cast<std::uint32_t>(number(o, "seed", 0, 0xFFFFFFFFll));

    WorkFolder work(dataFolder(o));
    Sim sim;
    GameState& g = sim.g;
    g.settings.scenario = kWorld;
    g.settings.powersMinusOne = 1;
    g.settings.kind = {0, kComputer, kComputer, kComputer, kComputer};
    g.settings.blitzkrieg = 1;
    g.settings.sound = 0;
    prepareBoard(sim);
    Session& s = sim.session;
    s.random.seed(seed);

    // Alaska (1) attacks Kamschatka (33) across the strait; each side keeps
    // other countries, so no battle ends the game or a power.
    long long conquered = 0, attackerLosses = 0, defenderLosses = 0;
    for (long long b = 0; b < battles; ++b) {
        for (int c = 1; c <= kCountries; ++c) {
            g.countryOwner[c] = static_cast<std::uint8_t>(c <= 21 ? 1 : 2);
            g.armyTable[2][c] = g.armyTable[3][c] = 0;
            g.armyTable[g.countryOwner[c] + 1][c] = 1;
        }
        g.countryOwner[33] = 2;
        g.armyTable[2][33] = 0;
        g.armyTable[2][1] = static_cast<int>(attackers + 1);
        g.armyTable[3][33] = static_cast<int>(defenders);
        g.casualties = {};
        g.cardsHeld = {};
        g.cardEarned = 1;  // no card to deal: only the battle counts here
        g.currentPlayer = 1;
        g.currentKind = kComputer;
        g.attackFrom = 1;
        g.attackTo = 33;
        g.attackArmies = attackers;
        g.attackerArmies = static_cast<int>(attackers + 1);
        g.defenderArmies = static_cast<int>(defenders);
        g.airborneAttack = 0;
        fightBattle(s);
        if (g.countryOwner[33] == 1) ++conquered;
        attackerLosses += g.casualties[1];
        defenderLosses += g.casualties[2];
        const std::string fault = boardFault(g);
        if (!fault.empty()) {
            std::fprintf(stderr, "velkor-sim: board fault after battle %lld (seed %u): %s\n", b + 1,
                         seed, fault.c_str());
            return 1;
        }
    }
    std::printf(
        "{\"battles\": %lld, \"conquered\": %lld, \"attackerLosses\": %lld, \"defenderLosses\": "
        "%lld}\n",
        battles, conquered, attackerLosses, defenderLosses);
    return 0;
}

// ---- play ----

struct Referee : GameObserver {
    int maxRounds = 0;
    int rounds = 0;
    long long battles = 0;
    bool capped = false;
    std::string fault;

    void battleFought(Session& s) override {
        ++battles;
        fault = boardFault(s.g);
        if (!fault.empty()) throw GameEnded{true, 1};
    }
    void roundEnded(Session&) override {
        ++rounds;
        if (rounds >= maxRounds) {
            capped = true;
            throw GameEnded{true, 0};
        }
    }
};

int play(int argc, char** argv) {
    std::vector<std::string> positional;
    const auto o = options(argc, argv, 2, positional);
    if (!positional.empty()) throw UsageError("play takes only options");
    const int games = static_cast<int>(number(o, "games", 1, 1000000));
    const int scenario = static_cast<int>(number(o, "scenario", 1, 2));
    const int powers = static_cast<int>(number(o, "powers", 2, 4));
    const int level = static_cast<int>(number(o, "level", 1, 3));
    const int airborne = static_cast<int>(number(o, "airborne", 0, 1));
    const int humans = static_cast<int>(number(o, "humans", 0, 2));
    const auto seed = static_cast<std::uint32_t>(number(o, "seed", 0, 0xFFFFFFFFll));
    const int maxRounds = static_cast<int>(number(o, "max-rounds", 1, 100000, 500));
    if (humans > powers) throw UsageError("--humans cannot exceed --powers");

    WorkFolder work(dataFolder(o));
    const auto start = std::chrono::steady_clock::now();
    long long totalRounds = 0;
    int capped = 0;
    Table<int, kPlayers> winsBySlot{};
    int humanWins = 0, computerWins = 0;
    for (int i = 0; i < games; ++i) {
        const std::uint32_t gameSeed = seed + static_cast<std::uint32_t>(i);
        Sim sim;
        GameState& g = sim.g;
        Settings& set = g.settings;
        set.scenario = scenario;
        set.powersMinusOne = powers - 1;
        set.level = level;
        set.airborne = airborne;
        set.blitzkrieg = 1;
        set.sound = 0;
        set.recorder = 0;
        set.startSituation = 2;
        for (int p = 1; p <= kPlayers; ++p) set.kind[p] = p <= humans ? kHuman : kComputer;
        g.introShown = 1;
        sim.session.fixedSeed = gameSeed;
        saveSettings(sim.session);  // Main reads the configuration from the file
        Referee referee;
        referee.maxRounds = maxRounds;
        sim.session.observer = &referee;
        HumanBot bot(sim.session, sim.platform, gameSeed);
        try {
            runProgram(sim.session);
        } catch (const ScriptExhausted& e) {
            std::fprintf(stderr, "velkor-sim: the scripted general got stuck in game seed %u: %s\n",
                         gameSeed, e.what());
            return 1;
        }
        if (!referee.fault.empty()) {
            std::fprintf(stderr, "velkor-sim: board fault in game seed %u after battle %lld: %s\n",
                         gameSeed, referee.battles, referee.fault.c_str());
            return 1;
        }
        const int winner = referee.capped ? 0 : g.countryOwner[1];
        const char* kind = winner == 0 ? "none" : set.kind[winner] == kHuman ? "human" : "computer";
        const int rounds = referee.capped ? referee.rounds : referee.rounds + 1;
        totalRounds += rounds;
        if (referee.capped) ++capped;
        if (winner) {
            ++winsBySlot[winner];
            (set.kind[winner] == kHuman ? humanWins : computerWins)++;
        }
        std::printf(
            "{\"seed\": %u, \"winner\": %d, \"winnerKind\": \"%s\", \"rounds\": %d, \"battles\": "
            "%lld, \"roundCap\": %s}\n",
            gameSeed, winner, kind, rounds, referee.battles, referee.capped ? "true" : "false");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "{\"games\": %d, \"gamesPerSecond\": %.2f, \"meanRounds\": %.2f, \"roundCapShare\": %.4f, "
        "\"winsBySlot\": %s, \"winsByKind\": {\"human\": %d, \"computer\": %d}}\n",
        games, seconds > 0 ? games / seconds : 0.0, static_cast<double>(totalRounds) / games,
        static_cast<double>(capped) / games, list(winsBySlot, 1, kPlayers).c_str(), humanWins,
        computerWins);
    return 0;
}

}  // namespace

// velkor-sim record FILE [--svg OUT.svg]
int record(int argc, char** argv) {
    std::vector<std::string> positional;
    const auto o = options(argc, argv, 2, positional);
    if (positional.size() != 1) throw UsageError("record takes one file: a record's header or snapshot file");
    sim::RecordView view;
    const std::string why = sim::loadRecordView(positional[0], view);
    if (!why.empty()) throw UsageError(why);
    if (o.count("svg")) {
        std::ofstream svg(o.at("svg"), std::ios::binary);
        sim::drawRecordSvg(svg, view);
        if (!svg) throw UsageError("cannot write " + o.at("svg"));
    }
    sim::printRecordJson(std::cout, view);
    return 0;
}

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "decide") return decide(argc, argv);
        if (command == "battle") return battle(argc, argv);
        if (command == "play") return play(argc, argv);
        if (command == "record") return record(argc, argv);
        throw UsageError("usage: velkor-sim decide|battle|play ... (see the README)");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    } catch (const sim::JsonError& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    } catch (const GameEnded&) {
        std::fprintf(stderr, "velkor-sim: a data file is missing in the data folder\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    }
    return 2;
}
