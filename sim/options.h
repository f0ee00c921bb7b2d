// The simulator's command line: each subcommand with the options it knows.
// Anything else (an unknown option, a missing value, a number out of range)
// is refused with UsageError, one line that names it.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkor::sim {

// A refusal of what the user gave us: one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionRule {
    const char* name;   // without the leading "--"
    const char* value;  // what the value is, for the help: "N", "DIR"
    const char* help;
    // A whole number in lo..hi; a path or word when isNumber is false.
    bool isNumber = true;
    long long lo = 0, hi = 0;
    std::optional<long long> fallback = std::nullopt;  // none: the option is required
    bool required = true;                              // for paths
};

struct CommandRule {
    const char* name;
    const char* operands;  // for the help: "deploy|next|transfer POSITION.json"
    const char* help;
    std::size_t operandCount;
    std::vector<OptionRule> options;
};

// The subcommands in the order the help lists them.
const std::vector<CommandRule>& commands();
const CommandRule* findCommand(const std::string& name);
// Every subcommand and option, for --help.
std::string helpText();

struct Args {
    const CommandRule* command = nullptr;
    std::vector<std::string> operands;
    std::map<std::string, std::string> given;

    long long number(const std::string& name) const;
    // The value of a path option; nullopt when it was not given.
    std::optional<std::string> text(const std::string& name) const;
};

// Parses the arguments after the subcommand (argv[first] on).
Args parseArgs(const CommandRule& command, int argc, char** argv, int first);

}  // namespace velkor::sim
