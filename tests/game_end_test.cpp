// The end of a whole game played at the mouse: the situation report with the
// trophy, then the winner's place in the hall of fame, kept on disk for the
// next start.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/program.h"
#include "files/files.h"
#include "files/hall_of_fame_file.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/menu_commands.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

std::vector<std::uint8_t> fileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameEnd, AWonGameShowsTheReportAndEntersTheResult) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 2,
                    .humans = kPlayers,
                    .airborne = 1,
                    .blitzkrieg = 1,
                    .sound = 1,
                    .seed = 2026,
                    .splash = true}
        .apply(t.session);
    HumanBot bot(t.session, t.platform, 2026);

    // What the main window and the report show while the report is up.
    std::string trophy, status1, status2;
    auto play = t.platform.whenIdle;
    t.platform.whenIdle = [&](WaitKind kind) {
        if (t.platform.topDialog() == &t.session.w.spielstd) {
            trophy = t.w.AmZug.caption;
            status1 = t.session.w.spielstd.lblInfo[1].caption;
            status2 = t.session.w.spielstd.lblInfo[2].caption;
        }
        play(kind);
    };
    EXPECT_EQ(runProgram(t.session), 0);
    const std::vector<std::string>& log = t.platform.log;

    // The report, the hall of fame, then the question, in this order.
    auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto report = at("show Glory and honor to the conqueror of the world !");
    const auto fame = at("show Hall of fame");
    const auto question = at("msgbox New game or quit VELKOR ?: Start a new game ?");
    ASSERT_LT(report, static_cast<long>(log.size()));
    EXPECT_LT(report, fame);
    EXPECT_LT(fame, question);
    EXPECT_EQ(trophy, "30.gif");
    EXPECT_EQ(status1, "Winner !");
    EXPECT_EQ(status2, "Looser !");
    EXPECT_NE(std::find(t.platform.sounds.begin(), t.platform.sounds.end(), "07.WAV"),
              t.platform.sounds.end());

    // The winner's casualties, weighted for two powers with airborne
    // assaults (12 an army at the easy level the rule credits), at place 1
    // of the fresh table; the old, empty table is the backup.
    const int winner = g.countryOwner[1];
    ASSERT_GE(winner, 1);
    EXPECT_EQ(g.rankCasualties[1], g.casualties[winner]);
    const HallOfFameRead read = decodeHallOfFame(fileBytes("VELKOR03.SCR"));
    ASSERT_TRUE(read.ok()) << read.reason;
    const Place& first = read.table[1];
    std::string name = g.settings.name[winner];
    name.resize(kGeneralBytes, ' ');
    EXPECT_EQ(first.general, name);
    EXPECT_EQ(first.casualties, g.casualties[winner]);
    EXPECT_EQ(first.score, 12 * g.casualties[winner]);
    EXPECT_EQ(first.kind, kHuman);
    EXPECT_EQ(first.level, kEasy);
    EXPECT_EQ(first.opponents, 1);
    EXPECT_EQ(first.month + first.day + first.year, "121326");
    EXPECT_TRUE(read.table[2].empty());
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), encodeHallOfFame(emptyHallOfFame()));
    EXPECT_EQ(t.session.w.highscor.lblName[1].caption, name);

    // The next start of the program finds the result in the hall of fame.
    test::ScriptedSession next;
    next.platform.pressDialogButton("Hall of fame", "cmdOK");
    runMenuCommand(next.session, PendingCommand::kZeigeHighscore);
    EXPECT_EQ(next.session.w.highscor.lblName[1].caption, name);
    EXPECT_EQ(next.session.w.highscor.lblSco[1].caption, numberText(first.score));
}

}  // namespace
}  // namespace velkor
