/*
 * Holds the table of velkor-sim subcommands and their options, and drives both the --help text and
 * the checking of a command line from it. A caller finds the subcommand with findCommand and
 * passes the remaining argv to parseArgs, which collects operands and raw option strings into Args
 * and throws UsageError on anything the table does not allow. Numbers are checked through
 * Args::number while parsing and again when a command reads them, where a missing optional number
 * yields its fallback.
 */
#include "sim/options.h"

#include "opponent/advisor.h"

namespace velkor::sim {

namespace {

constexpr long long kInt32Max = 2147483647;
constexpr long long kUint32Max = 4294967295;

// A path option that may be left out: required is false and there is no fallback.
OptionRule dataOption() {
    return {"data",
            "DIR",
            "the folder that holds the game's data files (default: the working "
            "directory); nothing is written there",
            false,
            0,
            0,
            std::nullopt,
            false};
}

// The help lives in a static string because OptionRule keeps only a const char*; a local string's
// c_str() would dangle after the return.
OptionRule advisorPlayoutsOption() {
    static const std::string help = "the advisor's look-ahead games per decision (default " +
                                    std::to_string(velkor::AdvisorBudget::kWindowPlayouts) +
                                    ", the window's)";
    return {"advisor-playouts",
            "N",
            help.c_str(),
            true,
            1,
            1000000,
            velkor::AdvisorBudget::kWindowPlayouts};
}

}  // namespace

// Built once and kept for the program's life, so the pointers that findCommand and parseArgs hand
// out stay valid. Numbers listed without a fallback, such as seed or games, are required;
// max-rounds falls back to 500 and recorder to 0.
const std::vector<CommandRule>& commands() {
    static const std::vector<CommandRule> all{
        {"decide",
         "deploy|next|transfer POSITION.json",
         "the computer's decision on one position (a JSON file of at most 1 MB), or the "
         "advisor's",
         2,
         {dataOption(),
          {"policy", "computer|advisor",
           "who decides: the computer opponent (default), or the advisor, which looks ahead "
           "with the game's own rules for the power whose turn it is",
           false, 0, 0, std::nullopt, false},
          advisorPlayoutsOption()}},
        {"battle",
         "",
         "many battles of one size, fought with the game's dice",
         0,
         {{"attackers", "N", "armies sent into each attack", true, 1, kInt32Max - 1},
          {"defenders", "N", "armies on the attacked country", true, 1, kInt32Max},
          {"battles", "N", "how many battles", true, 1, 100000000},
          {"seed", "S", "seed of the dice", true, 0, kUint32Max},
          dataOption()}},
        {"play",
         "",
         "seeded whole games, with the board checked after every battle",
         0,
         {{"games", "N", "how many games; game i plays with seed S + i", true, 1, 1000000},
          {"scenario", "1|2", "1 World, 2 Europe", true, 1, 2},
          {"powers", "2..4", "number of powers", true, 2, 4},
          {"level", "1..3", "computer level: 1 easy, 2 medium, 3 hard", true, 1, 3},
          {"airborne", "0|1", "airborne assaults off or on", true, 0, 1},
          {"humans", "0..2", "slots played by the scripted general (the first ones)", true, 0, 2},
          {"seed", "S", "seed of the first game", true, 0, kUint32Max},
          {"max-rounds", "R", "a game ends undecided after R rounds (default 500)", true, 1, 100000,
           500},
          dataOption(),
          {"work", "DIR",
           "play in this folder (created if missing; the data files are read where --data finds "
           "them) and leave its settings, hall of fame, saved games and records behind; "
           "default: a private temporary folder",
           false, 0, 0, std::nullopt, false},
          {"positions", "DIR",
           "write every position a computer decides on (deployment, each further attack, "
           "transfer) into DIR as a decide input file with the decision taken",
           false, 0, 0, std::nullopt, false},
          {"recorder", "0|1",
           "1: the game recorder is on, and each game leaves its record in the play folder "
           "(see --work); games that start in the same minute of the game's clock share one "
           "record name",
           true, 0, 1, 0},
          {"human-policy", "plain|computer|advisor",
           "how the scripted general plays the human seats: plain (default), with the "
           "computer opponent's own decisions at the hard level, or with the advisor's "
           "(which looks ahead with the game's own rules), through the clicks a person gives",
           false, 0, 0, std::nullopt, false},
          advisorPlayoutsOption()}},
        {"record",
         "FILE",
         "a game record (its header or snapshot file) as JSON: the header and each "
         "snapshot's owners and armies",
         1,
         {{"svg", "OUT.svg",
           "also draw the game as a chart: countries and armies of every power per round, "
           "the winner and each elimination marked",
           false, 0, 0, std::nullopt, false}}},
    };
    return all;
}

const CommandRule* findCommand(const std::string& name) {
    for (const CommandRule& c : commands())
        if (name == c.name) return &c;
    return nullptr;
}

std::string helpText() {
    std::string out =
        "usage: velkor-sim COMMAND [OPTIONS]\n"
        "       velkor-sim --help\n"
        "The game's own rules and computer opponent without a window; results as JSON on "
        "stdout.\nA refused command line or a missing or damaged data file: one line on "
        "stderr, exit status 2.\n";
    for (const CommandRule& c : commands()) {
        // The space before the operands is added only when there are any, so the battle and play
        // lines carry no trailing space.
        out += std::string("\nvelkor-sim ") + c.name + (*c.operands ? " " : "") + c.operands +
               "\n    " + c.help + "\n";
        for (const OptionRule& o : c.options) {
            out += std::string("  --") + o.name + " " + o.value;
            // The same test as the required check in parseArgs, inverted.
            const bool optional = o.isNumber ? o.fallback.has_value() : !o.required;
            out += optional ? "  (optional)" : "";
            out += std::string("\n      ") + o.help + "\n";
        }
    }
    return out;
}

Args parseArgs(const CommandRule& command, int argc, char** argv, int first) {
    Args args;
    args.command = &command;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        // Anything not starting with "--" is an operand, so a single-dash word such as "-x" counts
        // as one; the count is checked after the loop.
        if (a.rfind("--", 0) != 0) {
            args.operands.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        const OptionRule* rule = nullptr;
        for (const OptionRule& o : command.options)
            if (name == o.name) rule = &o;
        if (!rule)
            throw UsageError(std::string(command.name) + " knows no option " + a +
                             " (see velkor-sim --help)");
        // The next argument is always the value, even one beginning with "--": "--seed --games"
        // gives seed the text "--games", which number() then refuses.
        if (i + 1 >= argc) throw UsageError("option " + a + " needs a value");
        // Checked before the value is consumed, so a repeat is refused whatever its value.
        if (args.given.count(name)) throw UsageError("option " + a + " is given twice");
        const std::string value = argv[++i];
        if (value.empty()) throw UsageError("option " + a + " needs a value");
        args.given[name] = value;
        if (rule->isNumber) args.number(name);  // refuses a bad value at once
    }
    // front() is safe here because no operands were expected and the count differs. Otherwise the
    // usage line is shown, e.g. for decide with one operand instead of two.
    if (args.operands.size() != command.operandCount) {
        if (command.operandCount == 0)
            throw UsageError(std::string(command.name) + " takes only options, not \"" +
                             args.operands.front() + "\"");
        throw UsageError(std::string("usage: velkor-sim ") + command.name + " " + command.operands);
    }
    // Required options are checked last, so a wrong operand count is reported first.
    for (const OptionRule& o : command.options) {
        const bool required = o.isNumber ? !o.fallback.has_value() : o.required;
        if (required && !args.given.count(o.name))
            throw UsageError("missing option --" + std::string(o.name));
    }
    return args;
}

long long Args::number(const std::string& name) const {
    const OptionRule* rule = nullptr;
    for (const OptionRule& o : command->options)
        if (name == o.name) rule = &o;
    auto it = given.find(name);
    // Not given: the fallback, or 0 when there is none or the name has no rule.
    if (it == given.end()) return rule && rule->fallback ? *rule->fallback : 0;
    std::size_t used = 0;
    long long v = 0;
    try {
        // stoll throws on text with no leading number or one beyond long long; both end in the
        // same refusal below. It skips leading whitespace and takes a sign, so " 7" and "+7" pass,
        // while "7x" fails the length test.
        v = std::stoll(it->second, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != it->second.size())
        throw UsageError("--" + name + " takes a whole number, not \"" + it->second + "\"");
    // Example: --powers 5 on play is refused with "--powers must lie in 2..4".
    if (rule && (v < rule->lo || v > rule->hi))
        throw UsageError("--" + name + " must lie in " + std::to_string(rule->lo) + ".." +
                         std::to_string(rule->hi));
    return v;
}

std::optional<std::string> Args::text(const std::string& name) const {
    auto it = given.find(name);
    if (it == given.end()) return std::nullopt;
    return it->second;
}

}  // namespace velkor::sim
