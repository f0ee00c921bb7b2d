// velkor-sim: the game's own code without a window. It drives the real
// rules and the computer opponent through the scripted platform, whose clock
// jumps instead of waiting, and prints JSON on stdout. `velkor-sim --help`
// lists the subcommands and their options (sim/options.cpp).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/board_invariants.h"
#include "core/map_data.h"
#include "core/play_folder.h"
#include "core/program.h"
#include "core/session.h"
#include "files/files.h"
#include "files/replace_file.h"
#include "opponent/advisor.h"
#include "opponent/opponent.h"
#include "rules/rules.h"
#include "sim/json.h"
#include "sim/options.h"
#include "sim/position_file.h"
#include "sim/record_command.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/computer_general.h"
#include "ui/scripted/human_bot.h"
#include "ui/scripted/scripted_platform.h"
#include "ui/spiel_window.h"

namespace fs = std::filesystem;
using namespace velkor;

namespace {

using sim::Args;
using sim::UsageError;

// The position files decide reads are small; anything larger is no position.
constexpr std::size_t kLargestInput = 1u << 20;

// --data, else the working directory when it holds the data files, else the
// installation's share/velkor beside our bin folder; listed once for the
// whole run.
std::shared_ptr<DataFolder> openDataFolder(const Args& args) {
    if (const auto given = args.text("data")) return std::make_shared<DataFolder>(*given);
    const fs::path here = fs::current_path();
    auto folder = std::make_shared<DataFolder>(here);
    if (!folder->find("VELKOR01.BIN").empty()) return folder;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? folder
              : std::make_shared<DataFolder>(shippedDataFolder(program.parent_path(), here));
}

// Runs in another folder for as long as it lives.
class InFolder {
  public:
    explicit InFolder(const fs::path& dir) : previous_(fs::current_path()) {
        std::error_code ec;
        fs::current_path(dir, ec);
        if (ec) throw UsageError("cannot enter the folder " + dir.string());
    }
    ~InFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    fs::path previous_;
};

// The folder whole games are played in: the one given with --work, kept
// afterwards, or a private temporary one that goes when the run ends.
// Whatever the game writes (settings, records, hall of fame) lands there,
// never in the data folder, and nothing else: the data are read where they
// lie, as the game reads its installed data. Only files that outlive the run
// are forced onto the disk.
class PlayFolder {
  public:
    explicit PlayFolder(const std::optional<std::string>& chosen) {
        keep_ = chosen.has_value();
        dir_ = keep_ ? fs::absolute(*chosen)
                     : fs::temp_directory_path() / ("velkor-sim-" + std::to_string(::getpid()));
        std::error_code ec;
        if (!keep_) fs::remove_all(dir_, ec);
        if (!makePlayFolder(dir_).empty())
            throw UsageError("cannot make the folder " + dir_.string());
        // A folder of the player's may be in use by a running game (or
        // another run), whose files this run would write over; the private
        // one is this run's alone.
        if (keep_) {
            lock_.emplace(dir_);
            if (lock_->state() == PlayFolderLock::State::kInUse)
                throw UsageError(
                    dir_.string() +
                    " is in use by a running Velkor or velkor-sim; nothing was played");
            if (lock_->state() == PlayFolderLock::State::kFailed)
                throw UsageError("cannot lock the folder: " + lock_->error());
        }
        setPlayFolderDurability(keep_ ? Durability::kSynced : Durability::kUnsynced);
        in_.emplace(dir_);
    }
    ~PlayFolder() {
        in_.reset();
        std::error_code ec;
        if (!keep_) fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_;
    bool keep_ = false;
    std::optional<PlayFolderLock> lock_;
    std::optional<InFolder> in_;
};

// decide and battle play in no folder: the game's look for saved games and
// records (its file menu) finds none, whatever the working directory holds.
struct SimPlatform : ScriptedPlatform {
    bool playFolder = true;
    std::vector<std::string> listFiles(const std::string& pattern) override {
        return playFolder ? ScriptedPlatform::listFiles(pattern) : std::vector<std::string>{};
    }
};

struct Sim {
    explicit Sim(std::shared_ptr<DataFolder> data) {
        platform.attach(session);
        platform.keepLog = false;
        platform.useDataFolder(std::move(data));
    }
    SimPlatform platform;
    Session session{platform};
    GameState& g = session.g;
};

// The data files of the simulation's folder as the game checks them at its
// start, once for the run: every game after reads what passed. A missing or
// damaged one is refused with the game's own words.
void requireDataFiles(Sim& sim) {
    sim.platform.keepLog = true;
    try {
        checkDataFiles(sim.session);
    } catch (const GameEnded&) {
        std::string what = "a data file is missing or damaged";
        const std::string prefix = "msgbox Sorry...: ";
        if (!sim.platform.log.empty() && sim.platform.log.back().rfind(prefix, 0) == 0)
            what = sim.platform.log.back().substr(prefix.size());
        throw UsageError(sim.platform.dataFolder().path().string() + ": " + what);
    }
    sim.platform.keepLog = false;
    sim.platform.log.clear();
}

void requireDataFiles(const std::shared_ptr<DataFolder>& data) {
    Sim sim(data);
    requireDataFiles(sim);
}

// A position file, read as it is long: refused when it is no regular file
// or larger than any position.
std::string readInput(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw UsageError(path + " is a directory, not a position file");
    const auto bytes = readFileBytes(path, kLargestInput + 1);
    if (!bytes) throw UsageError("cannot read " + path);
    std::string text(bytes->begin(), bytes->end());
    if (text.size() > kLargestInput)
        throw UsageError(path + " is larger than 1 MB, no position file");
    return text;
}

std::string list(const auto& table, int from, int to) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) out += (i > from ? ", " : "") + std::to_string(table[i]);
    return out + "]";
}

// ---- decide ----

int decide(const Args& args) {
    const std::string what = args.operands[0];
    if (what != "deploy" && what != "next" && what != "transfer")
        throw UsageError("decide takes deploy, next or transfer, not \"" + what + "\"");
    const sim::Json position = sim::parseJson(readInput(args.operands[1]));

    // The data are read where they lie; deciding writes no file, shows no
    // window and needs only the map of its scenario, read once.
    const auto data = openDataFolder(args);
    GameState g;
    g.settings.scenario = static_cast<int>(sim::wholeField(position, "scenario", 1, 2));
    if (const std::string fault = loadScenarioMap(g, *data); !fault.empty())
        throw UsageError(data->path().string() + ": " + fault);
    sim::readPosition(g, position);
    const std::string policy = args.text("policy").value_or("computer");
    if (policy != "computer" && policy != "advisor")
        throw UsageError("--policy takes computer or advisor, not \"" + policy + "\"");
    if (policy == "advisor") {
        // The advisor's move, put on the board as the computer's would be.
        AdvisorBudget budget;
        budget.playouts = static_cast<int>(args.number("advisor-playouts"));
        // A position holds neither the turn order nor the deck: the powers
        // move in slot order, and the deck is whole, in an order the
        // advisor's look-ahead draws for itself.
        for (int p = 1; p <= kPlayers; ++p)
            g.turnOrder[p] = static_cast<std::uint8_t>(p <= g.powers() ? p : 0);
        for (int c = 1; c <= kCards; ++c)
            g.cardDeck[c] = static_cast<std::uint8_t>(c <= 42 ? (c - 1) / 14 + 1 : 4);
        g.nextCard = 0;
        Advisor advisor(budget);
        resetAiChoice(g);
        Advice a;
        if (what == "deploy") {
            a = advisor.deployment(g, g.newArmies);
            for (const Placement& p : a.placements) g.armiesRef(p.country) += p.armies;
            g.newArmies = 0;
        } else if (what == "next") {
            a = advisor.nextAttack(g);
        } else {
            a = advisor.transfer(g);
            for (const ArmyMove& m : a.moves) {
                g.armiesRef(m.from) -= m.armies;
                g.armiesRef(m.to) += m.armies;
            }
        }
        g.aiAttacks = a.attack.chosen ? 1 : 0;
        g.aiAirborne = a.attack.airborne ? 1 : 0;
        g.attackFrom = a.attack.from;
        g.attackTo = a.attack.to;
        g.attackArmies = a.attack.armies;
    } else if (what == "deploy") {
        planDeployment(g);
    } else if (what == "next") {
        resetAiChoice(g);
        chooseNextAttack(g);
    } else {
        aiTransfer(g);
    }
    std::printf("%s\n", sim::decisionJson(g).c_str());
    return 0;
}

// ---- battle ----

int battle(const Args& args) {
    const int attackers = static_cast<int>(args.number("attackers"));
    const int defenders = static_cast<int>(args.number("defenders"));
    const long long battles = args.number("battles");
    const auto seed = static_cast<std::uint32_t>(args.number("seed"));

    const auto data = openDataFolder(args);
    requireDataFiles(data);
    Sim sim(data);
    sim.platform.playFolder = false;
    GameState& g = sim.g;
    g.settings.scenario = kWorld;
    g.settings.powersMinusOne = 1;
    g.settings.kind = {0, kComputer, kComputer, kComputer, kComputer};
    g.settings.blitzkrieg = 1;
    g.settings.sound = 0;
    sim::prepareBoard(sim.session);
    Session& s = sim.session;
    s.random.seed(seed);

    // Alaska (1) attacks Kamschatka (33) across the strait; each side keeps
    // other countries, so no battle ends the game or a power.
    long long conquered = 0, attackerLosses = 0, defenderLosses = 0;
    for (long long b = 0; b < battles; ++b) {
        for (int c = 1; c <= kCountries; ++c) {
            g.countryOwner[c] = static_cast<std::uint8_t>(c <= 21 ? 1 : 2);
            g.armyTable[2][c] = g.armyTable[3][c] = 0;
            g.armiesRef(c) = 1;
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
    // Each position is written with the decision taken on it, as a file
    // that decide reads: seed, a running number and the kind of decision.
    std::optional<fs::path> positions;
    std::uint32_t seed = 0;
    int decisions = 0;
    std::string position;

    void computerDeciding(Session& s, ComputerDecision) override {
        if (positions) position = sim::positionFields(s.g);
    }
    void computerDecided(Session& s, ComputerDecision what) override {
        if (!positions) return;
        const char* kind = what == ComputerDecision::kDeploy       ? "deploy"
                           : what == ComputerDecision::kNextAttack ? "next"
                                                                   : "transfer";
        char name[96];
        std::snprintf(name, sizeof name, "%u-%06d-%s.json", seed, ++decisions, kind);
        sim::writeWhole((*positions / name).string(),
                        "{\"game\": " + std::to_string(seed) + ", \"round\": " +
                            std::to_string(rounds + 1) + ", \"decide\": \"" + kind + "\",\n " +
                            position + ",\n \"decision\": " + sim::decisionJson(s.g) + "}\n");
    }
    void roundEnded(Session&) override {
        ++rounds;
        if (rounds >= maxRounds) {
            capped = true;
            throw GameEnded{true, 0};
        }
    }
};

int play(const Args& args) {
    const int games = static_cast<int>(args.number("games"));
    const int scenario = static_cast<int>(args.number("scenario"));
    const int powers = static_cast<int>(args.number("powers"));
    const int level = static_cast<int>(args.number("level"));
    const int airborne = static_cast<int>(args.number("airborne"));
    const int humans = static_cast<int>(args.number("humans"));
    const auto seed = static_cast<std::uint32_t>(args.number("seed"));
    const int maxRounds = static_cast<int>(args.number("max-rounds"));
    if (humans > powers) throw UsageError("--humans cannot exceed --powers");
    std::optional<fs::path> positions;
    if (const auto dir = args.text("positions")) {
        positions = fs::absolute(*dir);
        std::error_code ec;
        fs::create_directories(*positions, ec);
        if (!fs::is_directory(*positions))
            throw UsageError("cannot make the folder " + positions->string());
    }
    const int recorder = static_cast<int>(args.number("recorder"));
    const std::string policy = args.text("human-policy").value_or("plain");
    if (policy != "plain" && policy != "computer" && policy != "advisor")
        throw UsageError("--human-policy takes plain, computer or advisor, not \"" + policy + "\"");
    AdvisorBudget budget;
    budget.playouts = static_cast<int>(args.number("advisor-playouts"));

    const auto data = openDataFolder(args);
    requireDataFiles(data);
    PlayFolder work(args.text("work"));
    const auto start = std::chrono::steady_clock::now();
    long long totalRounds = 0;
    int capped = 0;
    Table<int, kPlayers> winsBySlot{};
    int humanWins = 0, computerWins = 0;
    long long playouts = 0;
    for (int i = 0; i < games; ++i) {
        const std::uint32_t gameSeed = seed + static_cast<std::uint32_t>(i);
        Sim sim(data);
        GameState& g = sim.g;
        const Settings& set = g.settings;
        // Only a folder that outlives the run keeps the unfinished game.
        sim.session.keepUnfinishedGame = args.text("work").has_value();
        test::GameSetup{.scenario = scenario,
                        .powers = powers,
                        .humans = humans,
                        .level = level,
                        .airborne = airborne,
                        .blitzkrieg = 1,
                        .recorder = recorder,
                        .seed = gameSeed}
            .apply(sim.session);
        Referee referee;
        referee.maxRounds = maxRounds;
        referee.positions = positions;
        referee.seed = gameSeed;
        sim.session.observer = &referee;
        HumanBot bot(sim.session, sim.platform, gameSeed);
        int status = 0;
        // The computer's own decisions at the mouse take the human seats over.
        std::optional<ComputerGeneral> general;
        std::optional<Advisor> advisor;
        if (policy != "plain") general.emplace(sim.session, sim.platform);
        if (policy == "advisor") {
            budget.seed = gameSeed;
            advisor.emplace(budget);
            general->advisor = &*advisor;
        }
        try {
            status = runProgram(sim.session);
        } catch (const ScriptExhausted& e) {
            std::fprintf(stderr, "velkor-sim: the scripted general got stuck in game seed %u: %s\n",
                         gameSeed, e.what());
            return 1;
        }
        if (advisor) playouts += advisor->playoutsPlayed();
        if (general && (general->refusals > 0 || general->transfersLeftUndone > 0)) {
            std::fprintf(stderr,
                         "velkor-sim: the %s policy could not carry out its decisions in "
                         "game seed %u (%d refused, %d armies left untransferred)\n",
                         policy.c_str(), gameSeed, general->refusals, general->transfersLeftUndone);
            return 1;
        }
        if (!referee.fault.empty()) {
            std::fprintf(stderr, "velkor-sim: board fault in game seed %u after battle %lld: %s\n",
                         gameSeed, referee.battles, referee.fault.c_str());
            return 1;
        }
        if (status != 0 && !referee.capped)
            throw UsageError("game seed " + std::to_string(gameSeed) +
                             " could not be played (exit "
                             "status " +
                             std::to_string(status) + ")");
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
        // A long run can be followed, and cut short, game by game.
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "{\"games\": %d, \"gamesPerSecond\": %.2f, \"meanRounds\": %.2f, \"roundCapShare\": %.4f, "
        "\"winsBySlot\": %s, \"winsByKind\": {\"human\": %d, \"computer\": %d}%s}\n",
        games, seconds > 0 ? games / seconds : 0.0, static_cast<double>(totalRounds) / games,
        static_cast<double>(capped) / games, list(winsBySlot, 1, kPlayers).c_str(), humanWins,
        computerWins,
        policy == "advisor"
            ? (", \"advisorPlayouts\": " + std::to_string(playouts) +
               ", \"advisorPlayoutsPerSecond\": " +
               std::to_string(seconds > 0 ? static_cast<long long>(playouts / seconds) : 0))
                  .c_str()
            : "");
    return 0;
}

// A game record read with the game's own reader: JSON on stdout and, with
// --svg, a chart. A damaged record is refused like any other input.
int record(const Args& args) {
    sim::RecordView view;
    const std::string why = sim::loadRecordView(args.operands[0], view);
    if (!why.empty()) throw UsageError(why);
    if (const auto svgFile = args.text("svg")) {
        std::ostringstream svg;
        sim::drawRecordSvg(svg, view);
        const std::string text = svg.str();
        if (!replaceFile(*svgFile, std::vector<std::uint8_t>(text.begin(), text.end()),
                         Durability::kUnsynced))
            throw UsageError("cannot write " + *svgFile);
    }
    sim::printRecordJson(std::cout, view);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            std::fputs(sim::helpText().c_str(), stdout);
            return 0;
        }
        const sim::CommandRule* rule = sim::findCommand(command);
        if (!rule)
            throw UsageError(command.empty()
                                 ? "no command given (see velkor-sim --help)"
                                 : "unknown command \"" + command + "\" (see velkor-sim --help)");
        for (int i = 2; i < argc; ++i)
            if (std::string(argv[i]) == "--help") {
                std::fputs(sim::helpText().c_str(), stdout);
                return 0;
            }
        const Args args = sim::parseArgs(*rule, argc, argv, 2);
        if (command == "decide") return decide(args);
        if (command == "battle") return battle(args);
        if (command == "record") return record(args);
        return play(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    } catch (const sim::JsonError& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    } catch (const GameEnded&) {
        std::fprintf(stderr, "velkor-sim: a data file is missing or damaged in the data folder\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor-sim: %s\n", e.what());
    }
    return 2;
}
