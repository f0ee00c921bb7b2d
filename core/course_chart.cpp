/*
 * Turns a game's course into a chart. coursePointOf counts one state's countries and armies per
 * power, and coursePointsOf does the same for a list of snapshots. courseChartSvg draws the points
 * as two stacked panels, countries and armies, with one line per power in its flag's colour and
 * its slot's dashes, a round axis, crosses for eliminations and a legend. courseChartText puts the
 * last point into sentences. Both read eliminationRound, so the crosses, legend notes and text
 * agree on when a power fell.
 */
#include "core/course_chart.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace velkor {

namespace {

// Escapes the characters that would break XML text or a double-quoted attribute; each character is
// handled on its own, so an existing "&amp;" is escaped again.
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
    // atoi reads the leading digits, so "12.gif" gives 12; a name without them gives 0 and the
    // grey fallback.
    const int number = std::atoi(picture.c_str());
    return number >= 8 && number <= 27 ? kColours[number - 8] : "#606060";
}

// Two powers may fly flags of one colour; each slot also has its own dashes.
const char* slotDashes(int slot) {
    static const char* const kDashes[] = {"", "none", "8 4", "2 3", "10 3 2 3"};
    // Indexed by slot 1..4; slot 1's "none" draws a solid line.
    return kDashes[slot];
}

std::string counted(std::int64_t n, const char* one, const char* many) {
    // Gives "1 country", but "0 countries" and "2 countries".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The distance of the ticks on a value axis 0..maximum: 1, 2 or 5 times a
// power of ten, so that there are at most six steps.
std::int64_t tickStep(std::int64_t maximum) {
    // Tries 1, 2, 5, 10, 20, 50 ... and takes the first that covers the maximum in six steps. A
    // maximum of 42 skips 1 (6), 2 (12) and 5 (30) and takes 10, giving ticks 0 to 40; a maximum
    // of 0 or 1 gives 1.
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t m : {1, 2, 5})
            if (m * power * 6 >= maximum) return m * power;
}

constexpr const char* kNoRound = "No round has been played yet.";
// Gold dark enough to read on the white ground (4.5 : 1).
constexpr const char* kWinnerGold = "#996f00";

}  // namespace

std::string recordChartHeading(const std::string& file, int scenario, int powers,
                               std::size_t snapshots, std::size_t shown, bool finished) {
    // The first snapshot is the start; each further one ends a round.
    const std::size_t rounds = snapshots > 0 ? snapshots - 1 : 0;
    std::string heading = file + " — " + (scenario == kEurope ? "Europe" : "World") + ", " +
                          std::to_string(powers) + " powers, ";
    // 5 snapshots make 4 rounds. When only part is shown, the shown rounds are counted instead: 3
    // of 5 snapshots read "2 of 4 rounds", with no "unfinished" note.
    if (shown < snapshots)
        return heading + std::to_string(shown > 0 ? shown - 1 : 0) + " of " +
               std::to_string(rounds) + " rounds";
    return heading + std::to_string(rounds) + (rounds == 1 ? " round" : " rounds") +
           (finished ? "" : " (unfinished)");
}

CoursePoint coursePointOf(const GameState& g) {
    CoursePoint point;
    for (int c = 1; c <= kCountries; ++c) {
        const int owner = g.countryOwner[c];
        // Unowned countries add to no power's country count, but every row's armies are summed
        // whoever owns the country.
        if (owner >= 1 && owner <= kPlayers) ++point.countries[owner];
        for (int p = 1; p <= kPlayers; ++p) point.armies[p] += g.armyTable[p + 1][c];
    }
    return point;
}

std::vector<CoursePoint> coursePointsOf(const std::vector<Snapshot>& snapshots) {
    std::vector<CoursePoint> out;
    out.reserve(snapshots.size());
    // The owner table lives across snapshots: a country with no armies keeps the owner found in an
    // earlier snapshot, and counts for nobody until one is found.
    Table<int, kCountries> owner{};
    for (const Snapshot& s : snapshots) {
        CoursePoint point;
        for (int c = 1; c <= kCountries; ++c) {
            for (int p = 1; p <= kPlayers; ++p)
                if (s.armies[c][p] > 0) {
                    owner[c] = p;
                    break;
                }
            if (owner[c] != 0) ++point.countries[owner[c]];
            for (int p = 1; p <= kPlayers; ++p) point.armies[p] += s.armies[c][p];
        }
        out.push_back(point);
    }
    return out;
}

int eliminationRound(const CourseChart& chart, int slot) {
    const auto& points = chart.points;
    // The scan starts at point 1, so a power with no countries from the start never counts as
    // eliminated. The first drop from some countries to none gives that point's index, and 0 means
    // never.
    for (std::size_t n = 1; n < points.size(); ++n)
        if (points[n].countries[slot] == 0 && points[n - 1].countries[slot] > 0)
            return static_cast<int>(n);
    return 0;
}

std::string courseChartSvg(const CourseChart& chart) {
    std::ostringstream out;
    const int n = static_cast<int>(chart.points.size());
    const int powers = std::clamp(chart.powers, 1, kPlayers);

    // With these sizes the plot is 520 wide and the picture 560 high.
    constexpr int kWidth = 760, kLeft = 70, kRight = 170, kPanel = 200, kTop = 50, kGap = 60;
    const int plotWidth = kWidth - kLeft - kRight;
    const int height = kTop + 2 * kPanel + kGap + 50;
    // Points spread evenly from kLeft to kLeft + 520, and a single point sits in the middle.
    auto x = [&](int i) { return kLeft + (n > 1 ? plotWidth * i / (n - 1) : plotWidth / 2); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << height << "\" viewBox=\"0 0 " << kWidth << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        // The ground in numbers: Qt SVG reads no percentages.
        << "<rect width=\"" << kWidth << "\" height=\"" << height << "\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">"
        << xmlText(chart.heading) << "</text>\n";

    struct Panel {
        const char* title;
        std::int64_t maximum;
        bool armies;
    };
    // Starts at 1, so the armies panel never divides by zero, even when every count is 0.
    std::int64_t mostArmies = 1;
    for (const CoursePoint& point : chart.points)
        for (int p = 1; p <= powers; ++p) mostArmies = std::max(mostArmies, point.armies[p]);
    const Panel panels[] = {{"Countries", kCountries, false}, {"Armies", mostArmies, true}};

    for (int k = 0; k < 2; ++k) {
        const Panel& panel = panels[k];
        const int top = kTop + k * (kPanel + kGap);
        auto y = [&](std::int64_t value) {
            // A value is measured up from the panel's floor: in the countries panel 21 of 42 lands
            // half way, 100 units up.
            return top + kPanel - static_cast<int>(kPanel * value / panel.maximum);
        };
        out << "<text x=\"" << kLeft << "\" y=\"" << top - 8 << "\" font-weight=\"bold\">"
            << panel.title << "</text>\n"
            << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth
            << "\" height=\"" << kPanel << "\" fill=\"none\" stroke=\"#999\"/>\n";
        const std::int64_t step = tickStep(panel.maximum);
        for (std::int64_t value = 0; value <= panel.maximum; value += step)
            out << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(value) + 4
                << "\" text-anchor=\"end\" fill=\"#555\">" << value << "</text>\n";
        // A single point draws no line.
        if (n < 2)
            out << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << top + kPanel / 2 + 4
                << "\" text-anchor=\"middle\" fill=\"#333\">" << kNoRound << "</text>\n";
        // With no points, each polyline gets an empty point list.
        for (int p = 1; p <= powers; ++p) {
            out << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\""
                << flagColour(chart.flagPicture[p]) << "\" stroke-dasharray=\"" << slotDashes(p)
                << "\" points=\"";
            for (int i = 0; i < n; ++i) {
                const CoursePoint& point = chart.points[static_cast<std::size_t>(i)];
                out << (i ? " " : "") << x(i) << ','
                    << y(panel.armies ? point.armies[p] : point.countries[p]);
            }
            out << "\"/>\n";
        }
        // The elimination of a power: a cross where its line meets the floor.
        for (int p = 1; p <= powers; ++p) {
            const int round = eliminationRound(chart, p);
            if (round == 0) continue;
            // The cross sits at the elimination round's x on the panel floor; only the countries
            // panel adds the word "out".
            const int cx = x(round), cy = top + kPanel;
            out << "<path d=\"M" << cx - 5 << ',' << cy - 5 << " l10,10 m0,-10 l-10,10\" stroke=\""
                << flagColour(chart.flagPicture[p]) << "\" stroke-width=\"2.5\"/>\n";
            if (k == 0)
                out << "<text x=\"" << cx << "\" y=\"" << cy - 10
                    << "\" text-anchor=\"middle\" font-size=\"10\" fill=\"#333\">out</text>\n";
        }
    }

    // The round axis: the first point is the start, each further one a
    // round's end, and in a finished game the last one its end.
    const int axis = kTop + 2 * kPanel + kGap + 18;
    // Long games label only some rounds: with 25 points every second one is labelled, and the
    // start label comes from chart.startLabel.
    const int step = std::max(1, n / 10);
    for (int i = 0; i < n; i += step)
        out << "<text x=\"" << x(i) << "\" y=\"" << axis
            << "\" text-anchor=\"middle\" fill=\"#555\">"
            << (i == 0 ? xmlText(chart.startLabel) : std::to_string(i)) << "</text>\n";
    out << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << axis + 18
        << "\" text-anchor=\"middle\" fill=\"#333\">rounds</text>\n";

    // The legend: name, and for a finished game the winner and the round in
    // which each of the others fell.
    for (int p = 1; p <= powers; ++p) {
        // Legend entries stand 44 units apart in the right margin, in slot order.
        const int ly = kTop + 10 + (p - 1) * 44;
        const int lx = kWidth - kRight + 16;
        const char* colour = flagColour(chart.flagPicture[p]);
        out << "<line x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 26 << "\" y2=\"" << ly
            << "\" stroke=\"" << colour << "\" stroke-width=\"3\" stroke-dasharray=\""
            << slotDashes(p) << "\"/>\n"
            << "<text x=\"" << lx + 32 << "\" y=\"" << ly + 4 << "\">" << xmlText(chart.name[p])
            << "</text>\n";
        std::string note;
        if (!chart.winner.empty() && chart.winner == chart.name[p]) note = "winner";
        const int round = eliminationRound(chart, p);
        // An elimination note replaces the winner note, so a power named as winner that also fell
        // shows its round.
        if (round > 0) note = "out in round " + std::to_string(round);
        if (!note.empty())
            out << "<text x=\"" << lx + 32 << "\" y=\"" << ly + 20 << "\" font-size=\"11\" fill=\""
                << (note == "winner" ? kWinnerGold : "#555") << "\""
                << (note == "winner" ? " font-weight=\"bold\"" : "") << ">" << note << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

std::string courseChartText(const CourseChart& chart) {
    const int powers = std::clamp(chart.powers, 1, kPlayers);
    // An empty chart gives only the no-round sentence.
    if (chart.points.empty()) return kNoRound;
    const int last = static_cast<int>(chart.points.size()) - 1;
    const CoursePoint& point = chart.points.back();
    // Only the last point is described; with just the start point the text opens with the no-round
    // sentence and each power's figures are "at the start".
    const std::string when = last == 0 ? "at the start" : "in round " + std::to_string(last);
    std::string text = last == 0 ? kNoRound : "";
    for (int p = 1; p <= powers; ++p) {
        if (!text.empty()) text += ' ';
        text += chart.name[p] + ": " + counted(point.countries[p], "country", "countries") +
                " and " + counted(point.armies[p], "army", "armies") + " " + when;
        // A power's sentence gains its elimination round and the winner mark where they apply.
        if (const int round = eliminationRound(chart, p))
            text += ", out in round " + std::to_string(round);
        if (!chart.winner.empty() && chart.winner == chart.name[p]) text += ", the winner";
        text += '.';
    }
    return text;
}

}  // namespace velkor
