// The course of the game: the board noted at the start and after every round,
// the same as the record's snapshots, and the chart drawn from it.
#include <gtest/gtest.h>

#include "core/course_report.h"
#include "core/program.h"
#include "core/session.h"
#include "files/files.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

// Three powers over four rounds: Ben is out in round 2, Cid wins.
CourseChart threePowers() {
    CourseChart chart;
    chart.heading = "World, 3 powers, 4 rounds, won by Cid & co";
    chart.powers = 3;
    chart.name = {"", "Ann", "Ben", "Cid & co", ""};
    chart.flagPicture = {"", "08.gif", "13.gif", "18.gif", ""};
    chart.winner = "Cid & co";
    const std::int64_t countries[5][3] = {
        {14, 14, 14}, {20, 1, 21}, {20, 0, 22}, {1, 0, 41}, {0, 0, 42}};
    const std::int64_t armies[5][3] = {
        {30, 30, 30}, {40, 1, 60}, {35, 0, 80}, {1, 0, 150}, {0, 0, 151}};
    for (int n = 0; n < 5; ++n) {
        CoursePoint point;
        for (int p = 1; p <= 3; ++p) {
            point.countries[p] = countries[n][p - 1];
            point.armies[p] = armies[n][p - 1];
        }
        chart.points.push_back(point);
    }
    return chart;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(CourseChart, EliminationsTheWinnerAndTheTextAlternative) {
    const CourseChart chart = threePowers();
    EXPECT_EQ(eliminationRound(chart, 1), 4);
    EXPECT_EQ(eliminationRound(chart, 2), 2);
    EXPECT_EQ(eliminationRound(chart, 3), 0);

    const std::string svg = courseChartSvg(chart);
    EXPECT_EQ(occurrences(svg, "<polyline"), 6) << "a line per power in each chart";
    EXPECT_EQ(occurrences(svg, ">out in round 2<"), 1);
    EXPECT_EQ(occurrences(svg, ">out in round 4<"), 1);
    EXPECT_EQ(occurrences(svg, ">winner<"), 1);
    EXPECT_EQ(occurrences(svg, "Cid &amp; co"), 2) << "names are text, never markup";
    EXPECT_EQ(occurrences(svg, "stroke=\"#f88010\" stroke-dasharray=\"8 4\""), 2)
        << "Ben's flag colour and slot 2's dashes";

    EXPECT_EQ(courseChartText(chart),
              "Ann: 0 countries and 0 armies in round 4, out in round 4. "
              "Ben: 0 countries and 0 armies in round 4, out in round 2. "
              "Cid & co: 42 countries and 151 armies in round 4, the winner.");
    CourseChart start = chart;
    start.points.resize(1);
    start.points[0].armies[1] = 1;
    start.points[0].countries[1] = 1;
    start.winner.clear();
    EXPECT_EQ(courseChartText(start),
              "No round has been played yet. "
              "Ann: 1 country and 1 army at the start. "
              "Ben: 14 countries and 30 armies at the start. "
              "Cid & co: 14 countries and 30 armies at the start.");
}

// The heading and the first point's label say what the chart covers, in
// rounds for a game and for a record alike; a replay names the winner once
// it has shown the record's last snapshot.
TEST(CourseChart, HeadingOfAGameALoadedGameAndAReplay) {
    struct Case {
        int startMode, gameOver, recordRound;
        const char* winner;
        const char* heading;
        const char* startLabel;
    } cases[] = {
        {0, 0, 0, "Ann", "Europe, 3 powers, 2 rounds", "Start"},
        {0, 1, 0, "Ann", "Europe, 3 powers, 2 rounds, won by Ann", "Start"},
        {1, 0, 0, "Ann", "Europe, 3 powers, 2 rounds since the game was loaded", "Load"},
        {2, 0, 3, "Ann", "03141435.SPE — Europe, 3 powers, 2 rounds, won by Ann", "Start"},
        {2, 0, 12, "Ann", "03141435.SPE — Europe, 3 powers, 2 of 11 rounds", "Start"},
        {2, 0, 3, "", "03141435.SPE — Europe, 3 powers, 2 rounds (unfinished)", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        GameState g;
        g.settings.scenario = kEurope;
        g.settings.powersMinusOne = 2;
        g.settings.name = {"", "Ann", "Ben", "Cid", ""};
        g.rankName[1] = c.winner;
        g.selectedFile = "03141435.SPE";
        g.startMode = c.startMode;
        g.gameOver = c.gameOver;
        g.recordRound = c.recordRound;
        for (int n = 0; n < 3; ++n) noteCoursePoint(g);
        const CourseChart chart = courseChartOfGame(g);
        EXPECT_EQ(chart.heading, c.heading);
        EXPECT_EQ(chart.startLabel, c.startLabel);
        EXPECT_EQ(chart.points.size(), 3u);
        EXPECT_EQ(chart.winner, c.gameOver == 1 || c.recordRound == 3 ? c.winner : "");
    }
    // The record read by velkor-sim: the whole of it.
    EXPECT_EQ(recordChartHeading("12130800.SPL", kWorld, 4, 2, 2, true),
              "12130800.SPL — World, 4 powers, 1 round");
}

// The value axes are marked in steps of 1, 2 or 5 times a power of ten; a
// chart of the start alone says that no round has been played.
TEST(CourseChart, RoundTicksAndTheStartAlone) {
    CourseChart chart = threePowers();  // at most 151 armies
    std::string svg = courseChartSvg(chart);
    for (const char* tick : {">0<", ">10<", ">20<", ">30<", ">40<", ">50<", ">100<", ">150<"})
        EXPECT_GE(occurrences(svg, tick), 1) << tick;
    for (const char* odd : {">42<", ">37<", ">75<", ">113<", ">151<", ">60<"})
        EXPECT_EQ(occurrences(svg, odd), 0) << odd;
    EXPECT_EQ(occurrences(svg, "No round has been played yet."), 0);

    struct Case {
        std::int64_t most;
        std::vector<std::string> ticks;
    } cases[] = {
        {1, {"0", "1"}},
        {7, {"0", "2", "4", "6"}},
        {106, {"0", "20", "40", "60", "80", "100"}},
        {1234, {"0", "500", "1000"}},
    };
    for (const Case& c : cases) {
        chart.points.resize(2);
        for (CoursePoint& point : chart.points) point.armies = {0, c.most, 0, 0, 0};
        svg = courseChartSvg(chart);
        // The armies' ticks follow their title.
        const std::string armies = svg.substr(svg.find(">Armies<"));
        std::vector<std::string> ticks;
        for (auto at = armies.find("text-anchor=\"end\""); at != std::string::npos;
             at = armies.find("text-anchor=\"end\"", at + 1)) {
            const auto from = armies.find('>', at) + 1;
            ticks.push_back(armies.substr(from, armies.find('<', from) - from));
        }
        EXPECT_EQ(ticks, c.ticks) << c.most;
    }

    chart.points.resize(1);
    chart.winner.clear();
    svg = courseChartSvg(chart);
    EXPECT_EQ(occurrences(svg, "<polyline"), 6);
    EXPECT_EQ(occurrences(svg, ">No round has been played yet.<"), 2) << "in both plots";
}

// A seeded game between four scripted generals, recorded: the course the game
// kept holds exactly the record's snapshots, and the chart can be opened
// through its menu command while the game runs.
TEST(CourseOfTheGame, EqualsTheRecordOfASeededGame) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.scenario = kEurope,
                    .powers = 4,
                    .humans = kPlayers,
                    .airborne = 1,
                    .recorder = 1,
                    .seed = 1,
                    .splash = true}
        .apply(t.session);
    HumanBot bot(t.session, t.platform, 1);
    auto play = t.platform.whenIdle;
    std::string shownText;
    t.platform.whenIdle = [&](WaitKind kind) {
        if (shownText.empty() && g.course.size() == 3 && kind == WaitKind::kClick) {
            t.platform.chooseMenu("Course of the game").pressDialogEscape("Course of the game");
            shownText = "asked";
            return;
        }
        if (shownText == "asked" && !t.session.w.course.inUse)
            shownText = t.session.w.course.chart.accessibleDescription;
        play(kind);
    };
    EXPECT_EQ(runProgram(t.session), 0);

    const std::vector<std::string> records = t.platform.listFiles("*.SPE");
    ASSERT_EQ(records.size(), 1u);
    const RecordFilesRead record =
        readRecordFiles(records[0], recordSnapshotName(records[0], kEurope));
    ASSERT_EQ(record.error, RecordError::kNone);
    EXPECT_EQ(g.course, coursePointsOf(record.snapshots));

    const CourseChart chart = courseChartOfGame(g);
    int eliminated = 0;
    for (int p = 1; p <= 4; ++p) eliminated += eliminationRound(chart, p) > 0;
    EXPECT_EQ(eliminated, 3);
    EXPECT_EQ(chart.winner, g.rankName[1]);
    EXPECT_GE(occurrences(shownText, "in round 2"), 4) << shownText;
}

// At the end of a game the chart of the finished game can still be opened
// from the menu while "Start a new game ?" waits, and the question is
// answered after it is closed.
TEST(CourseOfTheGame, OpensWhileTheNextGameIsAsked) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 2, .humans = kPlayers, .seed = 2026, .splash = true}.apply(t.session);
    HumanBot bot(t.session, t.platform, 2026);
    auto play = t.platform.whenIdle;
    bool queued = false;
    t.platform.whenIdle = [&](WaitKind kind) {
        play(kind);
        // The hall of fame is the last window before the question.
        if (!queued && t.platform.topDialog() == &t.session.w.highscor) {
            queued = true;
            t.platform.chooseMenu("Course of the game")
                .pressDialogButton("Course of the game", "cmdOK")
                .answerMessageBox(MsgResult::kNo);
        }
    };
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_TRUE(queued);
    EXPECT_EQ(t.platform.actionsLeft(), 0u);

    const std::vector<std::string>& log = t.platform.log;
    const auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto question = at("msgbox New game or quit VELKOR ?: Start a new game ?");
    const auto chart = at("show Course of the game");
    ASSERT_LT(question, static_cast<long>(log.size()));
    EXPECT_LT(question, chart);
    EXPECT_LT(chart, static_cast<long>(log.size()));
    EXPECT_EQ(std::find_if(log.begin() + question + 1, log.end(),
                           [](const std::string& l) { return l.rfind("msgbox", 0) == 0; }),
              log.end())
        << "the question is not asked again: its No ended the program";
    EXPECT_FALSE(t.session.w.course.inUse);
    EXPECT_EQ(g.gameOver, 1);
}

}  // namespace
}  // namespace velkor
