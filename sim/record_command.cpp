/*
 * Serves the record subcommand: it finds the pair of files that make up a game record, reads them,
 * and prints them as JSON or draws them as an SVG chart. loadRecordView works out both the header
 * and the snapshot file from one given name, looking the other one up without regard to case, and
 * fills a RecordView; printRecordJson and drawRecordSvg only read that view. Owners are derived
 * from army counts, and elimination points come from the chart data the SVG uses.
 */
#include "sim/record_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "core/board.h"
#include "core/course_chart.h"

namespace fs = std::filesystem;

namespace velkor::sim {

namespace {

// The file of the same folder whose name matches `wanted` without regard to
// letter case, as the game finds its files.
fs::path siblingIgnoringCase(const fs::path& dir, const std::string& wanted) {
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no entries; an empty dir means the working
    // directory. When several names differ only in case, the first one listed wins.
    for (const auto& e : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec))
        if (lower(e.path().filename().string()) == lower(wanted)) return e.path();
    // With no match the plain joined path comes back, so the later read reports that file as
    // missing.
    return dir / wanted;
}

// Owners as the replay shows them: the lowest slot with armies on a country,
// and a country nobody has armies on keeps the owner it had before.
std::vector<std::array<int, kCountries + 1>> ownersPerSnapshot(const RecordView& v) {
    std::vector<std::array<int, kCountries + 1>> out;
    std::array<int, kCountries + 1> owner{};
    // owner carries over from snapshot to snapshot and starts at 0, so a country empty in every
    // snapshot so far reports 0. Example: armies from slots 3 and 2 give owner 2.
    for (const Snapshot& s : v.record.snapshots) {
        for (int c = 1; c <= kCountries; ++c)
            for (int p = 1; p <= kPlayers; ++p)
                if (s.armies[c][p] > 0) {
                    owner[c] = p;
                    break;
                }
        out.push_back(owner);
    }
    return out;
}

std::string jsonText(const std::string& t) {
    std::string out = "\"";
    for (unsigned char c : t) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Prints items[first]..items[last] inclusive; the arrays here are indexed from 1, with index 0
// left out.
template <typename Seq>
void jsonList(std::ostream& out, const Seq& items, int first, int last) {
    out << "[";
    for (int i = first; i <= last; ++i) out << (i > first ? ", " : "") << items[i];
    out << "]";
}

// The chart of the record: its file, scenario and length as the heading.
CourseChart chartOf(const RecordView& v) {
    const RecordHeader& h = v.record.header;
    CourseChart chart;
    chart.powers = h.powers;
    for (int p = 1; p <= kPlayers; ++p) {
        chart.name[p] = h.name[p];
        chart.flagPicture[p] = flagFile(p, h.flag[p], v.scenario);
    }
    // An empty first rank name means no winner, the same test printRecordJson uses for finished.
    chart.winner = h.rankName[1];
    chart.points = coursePointsOf(v.record.snapshots);
    chart.heading =
        recordChartHeading(fs::path(v.headerFile).filename().string(), v.scenario, h.powers,
                           chart.points.size(), chart.points.size(), !chart.winner.empty());
    return chart;
}

}  // namespace

// Returns an empty string on success and a one-line message otherwise; `out` may be partly filled
// on failure.
std::string loadRecordView(const std::string& file, RecordView& out) {
    const fs::path path(file);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return file + " is a directory, not a game record";
    if (!fs::exists(path, ec)) return file + ": no such file";
    const std::string name = path.filename().string();
    out.scenario = recordScenarioOf(name);
    if (out.scenario == 0)
        return file + " is no game record: its name must end in .SPL, .SPE, .HST or .HSE";
    // Example: for "Game.hst", when recordScenarioOf gives kWorld, ext is ".HST", the header is
    // sought as "Game.SPL" beside it, and the snapshots are the given path.
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string base = name.substr(0, name.size() - 4);
    const std::string headerName = base + (out.scenario == kWorld ? ".SPL" : ".SPE");
    const fs::path header = (ext == ".SPL" || ext == ".SPE")
                                ? path
                                : siblingIgnoringCase(path.parent_path(), headerName);
    // The other file has the same base name, whatever the name is.
    const fs::path snapshots =
        (ext == ".HST" || ext == ".HSE")
            ? path
            : siblingIgnoringCase(path.parent_path(),
                                  base + (out.scenario == kWorld ? ".HST" : ".HSE"));
    out.headerFile = header.string();
    out.snapshotFile = snapshots.string();
    out.record = readRecordFiles(header, snapshots);
    // The missing flag separates a file that could not be opened from one whose contents were
    // rejected.
    if (out.record.error == RecordError::kNone) return {};
    const std::string bad = out.record.badFile;
    if (out.record.missing) return bad + " cannot be read: it is missing or unreadable";
    return bad + " cannot be read: " + describeRecordError(out.record.error);
}

int eliminationSnapshot(const RecordView& v, int slot) {
    const int round = eliminationRound(chartOf(v), slot);
    // Chart round r becomes snapshot r + 1, e.g. round 3 gives 4; 0 stays 0.
    return round == 0 ? 0 : round + 1;
}

void printRecordJson(std::ostream& out, const RecordView& v) {
    const RecordHeader& h = v.record.header;
    const int powers = h.powers;
    out << "{\n  \"header\": " << jsonText(fs::path(v.headerFile).filename().string())
        << ",\n  \"snapshotFile\": " << jsonText(fs::path(v.snapshotFile).filename().string())
        << ",\n  \"scenario\": " << v.scenario << ",\n  \"snapshots\": " << h.snapshots
        << ",\n  \"powers\": " << powers << ",\n  \"flags\": ";
    jsonList(out, h.flag, 1, kPlayers);
    out << ",\n  \"names\": [";
    for (int p = 1; p <= kPlayers; ++p) out << (p > 1 ? ", " : "") << jsonText(h.name[p]);
    out << "],\n  \"rankNames\": [";
    for (int p = 1; p <= kPlayers; ++p) out << (p > 1 ? ", " : "") << jsonText(h.rankName[p]);
    out << "],\n  \"rankCasualties\": ";
    jsonList(out, h.rankCasualties, 1, kPlayers);
    out << ",\n  \"finished\": " << (h.rankName[1].empty() ? "false" : "true");
    out << ",\n  \"eliminatedAt\": [";
    for (int p = 1; p <= kPlayers; ++p) out << (p > 1 ? ", " : "") << eliminationSnapshot(v, p);
    out << "],\n  \"board\": [";
    // One entry per snapshot, in the same order, so owners[n] and snapshots[n] describe the same
    // moment.
    const auto owners = ownersPerSnapshot(v);
    for (std::size_t n = 0; n < owners.size(); ++n) {
        const Snapshot& s = v.record.snapshots[n];
        std::array<long, kCountries + 1> armies{};
        // The armies of all slots on a country are summed into one count.
        for (int c = 1; c <= kCountries; ++c)
            for (int p = 1; p <= kPlayers; ++p) armies[c] += s.armies[c][p];
        out << (n ? ",\n" : "\n") << "    {\"owner\": ";
        jsonList(out, owners[n], 1, kCountries);
        out << ", \"armies\": ";
        jsonList(out, armies, 1, kCountries);
        out << "}";
    }
    out << "\n  ]\n}\n";
}

void drawRecordSvg(std::ostream& out, const RecordView& v) {
    out << courseChartSvg(chartOf(v));
}

}  // namespace velkor::sim
