// Times the computer's decisions over a folder of position files (as
// `velkor-sim play --positions` writes them) and checks that each decision is
// still, byte for byte, the one written beside its position.
//
//   velkor-decision-times DATA_DIR POSITIONS_DIR [REPEATS]
//
// Each position is decided REPEATS times (default 48, in passes of four
// through the whole set) on a fresh copy of the game; the fastest run is its
// time, which leaves out what other work on a shared machine adds. Prints per kind of decision the
// count, the median, the 99th percentile and the worst position, and the number of decisions that
// came out differently; exit status 1 when any did.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/map_data.h"
#include "opponent/opponent.h"
#include "sim/json.h"
#include "sim/position_file.h"
#include "ui/data_folder.h"

namespace fs = std::filesystem;
using namespace velkor;

namespace {

struct Timed {
    double micros = 0;
    std::string file;
};

std::string wholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The decision object written after `"decision": ` at the end of the file.
std::string recordedDecision(const std::string& text) {
    const std::string key = "\"decision\": ";
    const auto at = text.rfind(key);
    if (at == std::string::npos) return {};
    std::string rest = text.substr(at + key.size());
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ')) rest.pop_back();
    if (!rest.empty()) rest.pop_back();  // the brace that closes the position
    return rest;
}

void decide(GameState& g, const std::string& kind) {
    if (kind == "deploy") {
        planDeployment(g);
    } else if (kind == "next") {
        resetAiChoice(g);
        chooseNextAttack(g);
    } else {
        aiTransfer(g);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velkor-decision-times DATA_DIR POSITIONS_DIR [REPEATS]\n");
        return 2;
    }
    const auto data = std::make_shared<DataFolder>(argv[1]);
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 48;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[2]))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    // The runs of a position are spread over passes through the whole set,
    // so that a burst of other work cannot spoil all of them.
    std::vector<double> best(files.size(), 1e30);
    std::vector<std::string> kinds(files.size());
    int differ = 0;
    const int passes = std::max(1, repeats / 4);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t f = 0; f < files.size(); ++f) {
            const std::string text = wholeFile(files[f]);
            const sim::Json position = sim::parseJson(text);
            kinds[f] = sim::textOf(sim::field(position, "decide"), "decide");
            GameState g;
            g.settings.scenario = static_cast<int>(sim::wholeField(position, "scenario", 1, 2));
            if (const std::string fault = loadScenarioMap(g, *data); !fault.empty()) {
                std::fprintf(stderr, "%s\n", fault.c_str());
                return 2;
            }
            sim::readPosition(g, position);
            const GameState before = g;
            for (int r = 0; r < (repeats + passes - 1) / passes; ++r) {
                g = before;
                const auto start = std::chrono::steady_clock::now();
                decide(g, kinds[f]);
                const auto end = std::chrono::steady_clock::now();
                best[f] = std::min(best[f],
                                   std::chrono::duration<double, std::micro>(end - start).count());
            }
            if (pass == 0 && sim::decisionJson(g) != recordedDecision(text)) {
                std::fprintf(stderr, "%s: decided differently\n", files[f].filename().c_str());
                ++differ;
            }
        }
    }
    std::map<std::string, std::vector<Timed>> byKind;
    for (std::size_t f = 0; f < files.size(); ++f)
        byKind[kinds[f]].push_back({best[f], files[f].filename().string()});

    for (auto& [kind, times] : byKind) {
        std::sort(times.begin(), times.end(),
                  [](const Timed& a, const Timed& b) { return a.micros < b.micros; });
        const Timed& worst = times.back();
        std::printf(
            "{\"decision\": \"%s\", \"positions\": %zu, \"medianMicros\": %.2f, "
            "\"p99Micros\": %.2f, \"worstMicros\": %.2f, \"worstFile\": \"%s\"}\n",
            kind.c_str(), times.size(), times[times.size() / 2].micros,
            times[std::min(times.size() - 1, times.size() * 99 / 100)].micros, worst.micros,
            worst.file.c_str());
    }
    std::printf("{\"positions\": %zu, \"decidedDifferently\": %d}\n", files.size(), differ);
    return differ ? 1 : 0;
}
