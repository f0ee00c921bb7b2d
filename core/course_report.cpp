#include "core/course_report.h"

#include <algorithm>
#include <string>

#include "core/session.h"
#include "ui/course_model.h"
#include "ui/wait.h"

namespace velkor {

namespace {

const char* scenarioName(int scenario) {
    return scenario == kEurope ? "Europe" : "World";
}

}  // namespace

void noteCoursePoint(GameState& g) {
    if (g.course.empty()) g.courseSinceLoad = g.startMode == 1;
    g.course.push_back(coursePointOf(g));
}

CourseChart courseChartOfGame(const GameState& g) {
    CourseChart chart;
    const bool replay = g.startMode == 2;
    chart.powers = g.powers();
    for (int p = 1; p <= kPlayers; ++p) {
        chart.name[p] = g.settings.name[p];
        chart.flagPicture[p] = g.flagPicture[p];
    }
    chart.points = g.course;
    // Before the first round (the start editor) the board as it stands.
    if (chart.points.empty()) chart.points.push_back(coursePointOf(g));
    const std::size_t points = chart.points.size();

    // A replay goes as far as the snapshot on the board, and names the
    // winner once it has shown the last; a game once it is over.
    const std::size_t snapshots = static_cast<std::size_t>(std::max(g.recordRound, 0));
    const bool replayShown = replay && points >= snapshots;
    if (replayShown || (!replay && g.gameOver == 1)) chart.winner = g.rankName[1];

    if (replay) {
        chart.heading =
            recordChartHeading(g.selectedFile, g.settings.scenario, chart.powers,
                               std::max(snapshots, points), points, !g.rankName[1].empty());
    } else {
        const std::size_t rounds = points - 1;
        chart.heading = std::string(scenarioName(g.settings.scenario)) + ", " +
                        std::to_string(chart.powers) + " powers, " + std::to_string(rounds) +
                        (rounds == 1 ? " round" : " rounds");
        if (g.courseSinceLoad) {
            chart.heading += " since the game was loaded";
            chart.startLabel = "Load";
        }
    }
    if (!chart.winner.empty()) chart.heading += ", won by " + chart.winner;
    return chart;
}

void showCourseOfGame(Session& s) {
    CourseModel& d = s.w.course;
    // The menu stays usable while the chart is up; it never opens over itself.
    if (d.inUse) return;
    d.reset();
    const CourseChart chart = courseChartOfGame(s.g);
    d.chart.caption = courseChartSvg(chart);
    d.chart.accessibleDescription = courseChartText(chart);
    showModalDialog(s, d, d.closeRequested, &d.inUse);
}

}  // namespace velkor
