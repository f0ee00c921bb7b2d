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
    for (const auto& e : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec))
        if (lower(e.path().filename().string()) == lower(wanted)) return e.path();
    return dir / wanted;
}

// Owners as the replay shows them: the lowest slot with armies on a country,
// and a country nobody has armies on keeps the owner it had before.
std::vector<std::array<int, kCountries + 1>> ownersPerSnapshot(const RecordView& v) {
    std::vector<std::array<int, kCountries + 1>> out;
    std::array<int, kCountries + 1> owner{};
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

struct Series {
    std::vector<long> countries;
    std::vector<long> armies;
};

std::array<Series, kPlayers + 1> seriesOf(const RecordView& v) {
    std::array<Series, kPlayers + 1> out;
    const auto owners = ownersPerSnapshot(v);
    for (std::size_t n = 0; n < owners.size(); ++n)
        for (int p = 1; p <= kPlayers; ++p) {
            long countries = 0, armies = 0;
            for (int c = 1; c <= kCountries; ++c) {
                if (owners[n][c] == p) ++countries;
                armies += v.record.snapshots[n].armies[c][p];
            }
            out[p].countries.push_back(countries);
            out[p].armies.push_back(armies);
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

std::string xmlText(const std::string& t) {
    std::string out;
    for (char c : t) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

template <typename Seq>
void jsonList(std::ostream& out, const Seq& items, int first, int last) {
    out << "[";
    for (int i = first; i <= last; ++i) out << (i > first ? ", " : "") << items[i];
    out << "]";
}

// The strong colour of each war flag picture (08..27), as the art tools
// paint it; white and pale fields give way to the pattern's colour so that
// every line shows on the chart's white ground.
const char* flagColour(const std::string& picture) {
    static const char* const kColours[] = {
        "#d61e24", "#1c48c4", "#c9a000", "#d61e24",  // 08..11
        "#16923a", "#f88010", "#7a26a8", "#18a8c0",  // 12..15
        "#0c6028", "#d61e24", "#12205e", "#1c48c4",  // 16..19
        "#f88010", "#1c48c4", "#e02496", "#46aaf0",  // 20..23
        "#d61e24", "#1c48c4", "#16923a", "#f88010",  // 24..27
    };
    const int number = std::atoi(picture.c_str());
    return number >= 8 && number <= 27 ? kColours[number - 8] : "#606060";
}

// Two powers may fly flags of one colour; each slot also has its own dashes.
const char* slotDashes(int slot) {
    static const char* const kDashes[] = {"", "none", "8 4", "2 3", "10 3 2 3"};
    return kDashes[slot];
}

}  // namespace

std::string loadRecordView(const std::string& file, RecordView& out) {
    const fs::path path(file);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return file + " is a directory, not a game record";
    if (!fs::exists(path, ec)) return file + ": no such file";
    const std::string name = path.filename().string();
    out.scenario = recordScenarioOf(name);
    if (out.scenario == 0)
        return file + " is no game record: its name must end in .SPL, .SPE, .HST or .HSE";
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
    if (out.record.error == RecordError::kNone) return {};
    const std::string bad = out.record.badFile;
    if (out.record.missing) return bad + " cannot be read: it is missing or unreadable";
    return bad + " cannot be read: " + describeRecordError(out.record.error);
}

int eliminationSnapshot(const RecordView& v, int slot) {
    const auto s = seriesOf(v);
    for (std::size_t n = 1; n < s[slot].countries.size(); ++n)
        if (s[slot].countries[n] == 0 && s[slot].countries[n - 1] > 0)
            return static_cast<int>(n) + 1;
    return 0;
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
    const auto owners = ownersPerSnapshot(v);
    for (std::size_t n = 0; n < owners.size(); ++n) {
        const Snapshot& s = v.record.snapshots[n];
        std::array<long, kCountries + 1> armies{};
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
    const RecordHeader& h = v.record.header;
    const auto series = seriesOf(v);
    const int n = static_cast<int>(v.record.snapshots.size());
    const bool finished = !h.rankName[1].empty();

    constexpr int kWidth = 760, kLeft = 70, kRight = 170, kPanel = 200, kTop = 50, kGap = 60;
    const int plotWidth = kWidth - kLeft - kRight;
    const int height = kTop + 2 * kPanel + kGap + 50;
    auto x = [&](int i) { return kLeft + (n > 1 ? plotWidth * i / (n - 1) : plotWidth / 2); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << height << "\" viewBox=\"0 0 " << kWidth << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">"
        << xmlText(fs::path(v.headerFile).filename().string()) << " — "
        << (v.scenario == kWorld ? "World" : "Europe") << ", " << h.powers << " powers, " << n
        << " snapshots" << (finished ? "" : " (unfinished)") << "</text>\n";

    struct Panel {
        const char* title;
        long maximum;
        bool armies;
    };
    long mostArmies = 1;
    for (int p = 1; p <= h.powers; ++p)
        for (long a : series[p].armies) mostArmies = std::max(mostArmies, a);
    const Panel panels[] = {{"Countries", kCountries, false}, {"Armies", mostArmies, true}};

    for (int k = 0; k < 2; ++k) {
        const Panel& panel = panels[k];
        const int top = kTop + k * (kPanel + kGap);
        auto y = [&](long value) {
            return top + kPanel - static_cast<int>(kPanel * value / panel.maximum);
        };
        out << "<text x=\"" << kLeft << "\" y=\"" << top - 8 << "\" font-weight=\"bold\">"
            << panel.title << "</text>\n"
            << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth
            << "\" height=\"" << kPanel << "\" fill=\"none\" stroke=\"#999\"/>\n";
        for (int t = 0; t <= 4; ++t) {
            const long value = panel.maximum * t / 4;
            out << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(value) + 4
                << "\" text-anchor=\"end\" fill=\"#555\">" << value << "</text>\n";
        }
        for (int p = 1; p <= h.powers; ++p) {
            const std::string picture = flagFile(p, h.flag[p], v.scenario);
            const auto& values = panel.armies ? series[p].armies : series[p].countries;
            out << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << flagColour(picture)
                << "\" stroke-dasharray=\"" << slotDashes(p) << "\" points=\"";
            for (int i = 0; i < n; ++i) out << (i ? " " : "") << x(i) << ',' << y(values[i]);
            out << "\"/>\n";
        }
        // The elimination of a power: a cross where its line meets the floor.
        for (int p = 1; p <= h.powers; ++p) {
            const int at = eliminationSnapshot(v, p);
            if (at == 0) continue;
            const int cx = x(at - 1), cy = top + kPanel;
            out << "<path d=\"M" << cx - 5 << ',' << cy - 5 << " l10,10 m0,-10 l-10,10\" stroke=\""
                << flagColour(flagFile(p, h.flag[p], v.scenario)) << "\" stroke-width=\"2.5\"/>\n";
            if (k == 0)
                out << "<text x=\"" << cx << "\" y=\"" << cy - 10
                    << "\" text-anchor=\"middle\" font-size=\"10\" fill=\"#333\">out</text>\n";
        }
    }

    // The snapshot axis: snapshot 1 is the start, each further one a round's
    // end, and in a finished game the last one its end.
    const int axis = kTop + 2 * kPanel + kGap + 18;
    const int step = std::max(1, n / 10);
    for (int i = 0; i < n; i += step)
        out << "<text x=\"" << x(i) << "\" y=\"" << axis
            << "\" text-anchor=\"middle\" fill=\"#555\">" << (i == 0 ? "Start" : std::to_string(i))
            << "</text>\n";
    out << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << axis + 18
        << "\" text-anchor=\"middle\" fill=\"#333\">rounds</text>\n";

    // The legend: name, and for a finished game the winner and the order in
    // which the others fell.
    for (int p = 1; p <= h.powers; ++p) {
        const int ly = kTop + 10 + (p - 1) * 44;
        const int lx = kWidth - kRight + 16;
        const std::string colour = flagColour(flagFile(p, h.flag[p], v.scenario));
        out << "<line x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 26 << "\" y2=\"" << ly
            << "\" stroke=\"" << colour << "\" stroke-width=\"3\" stroke-dasharray=\""
            << slotDashes(p) << "\"/>\n"
            << "<text x=\"" << lx + 32 << "\" y=\"" << ly + 4 << "\">" << xmlText(h.name[p])
            << "</text>\n";
        std::string note;
        if (finished && h.rankName[1] == h.name[p]) note = "winner";
        const int at = eliminationSnapshot(v, p);
        if (at > 0) note = "out in round " + std::to_string(at - 1);
        if (!note.empty())
            out << "<text x=\"" << lx + 32 << "\" y=\"" << ly + 20 << "\" font-size=\"11\" fill=\""
                << (note == "winner" ? "#b08000" : "#555") << "\""
                << (note == "winner" ? " font-weight=\"bold\"" : "") << ">" << note << "</text>\n";
    }
    out << "</svg>\n";
}

}  // namespace velkor::sim
