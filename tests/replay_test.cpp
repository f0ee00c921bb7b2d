// The replay of game records: the slide show, its heading and sounds, the
// result, damaged records, and a whole game recorded and shown again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/board.h"
#include "core/course_chart.h"
#include "core/course_report.h"
#include "core/map_data.h"
#include "core/program.h"
#include "files/files.h"
#include "files/record_file.h"
#include "tests/board_invariants.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, so a caller
// that must tell a missing file from an empty one checks its existence separately, as the
// damaged-record test does.
Bytes readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream opens in plain output mode, which truncates any earlier contents. A damage step can
// therefore write a shortened or lengthened copy back under the same name.
void writeAll(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Writes the header to headerName, and every snapshot, encoded back to back, to the file that
// recordSnapshotName derives from that name and the scenario. The header's snapshot count is
// written as given and never checked against shots, so a test can write a record that names more
// snapshots than it holds.
void writeRecord(const std::string& headerName, const RecordHeader& h,
                 const std::vector<Snapshot>& shots, int scenario = kWorld) {
    writeAll(headerName, encodeRecordHeader(h));
    Bytes all;
    for (const Snapshot& s : shots) {
        const Bytes one = encodeSnapshot(s);
        all.insert(all.end(), one.begin(), one.end());
    }
    writeAll(recordSnapshotName(headerName, scenario), all);
}

// Slot 0 of each table stays empty, and players are counted from 1. The snapshot count and the
// result are left at their defaults for each test to set.
RecordHeader players(int powers) {
    RecordHeader h;
    h.powers = powers;
    h.flag = {0, 1, 3, 1, 2};
    h.name = {"", "Ann", "Ben", "Cid", "Dee"};
    return h;
}

// Every country to one player, n armies each, except as changed afterwards.
Snapshot board(int owner, int armies) {
    // Only armies is filled: each country gets one column, so it has a single holder and every
    // other power's entry stays zero.
    Snapshot s;
    for (int c = 1; c <= kCountries; ++c) s.armies[c][owner] = armies;
    return s;
}

// Counts lines that equal line in full; a line that only contains it is not counted.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A session that has just shown its main window, as Main does before the replay.
struct Replay : ::testing::Test {
    // The file name's digits give the heading's date and time: 03141435 is shown as March, 14 at
    // 14:35 hrs. startMode 2 with selectedFile is how every replay here is started, and the
    // refused-record test shows startMode back at 0 afterwards.
    void SetUp() override {
        g.introShown = 1;
        g.startMode = 2;
        g.selectedFile = "03141435.SPL";
    }
    // Must run before runAlone, whose first step loads the settings back from the file this
    // writes.
    void saveSettingsWithSound(int sound) {
        g.settings.sound = sound;
        saveSettings(t.session);  // Main reads the configuration from the file
    }
    // Runs the replay as Main's step 20 does.
    void runAlone() {
        loadSettings(t.session);
        // The window is shown before runReplay, so the replay draws into a window that is already
        // open, as it would be after Main's earlier steps.
        t.platform.showWindow(t.w, false);
        runReplay(t.session);
    }

    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    SpielModel& w = t.w;
    ScriptedPlatform& p = t.platform;
};

// Ann holds every country with n armies in snapshot n, apart from two countries. Country 7 goes to
// Ben with n armies, and country 9 is held by nobody. Each of the five snapshots plays 02.WAV once
// and waits one pause.
TEST_F(Replay, SlideShowWithHeadingSoundsAndTheOwnerRule) {
    RecordHeader h = players(2);
    h.snapshots = 5;
    std::vector<Snapshot> shots;
    for (int n = 1; n <= 5; ++n) {
        Snapshot s = board(1, n);
        s.armies[7][1] = 0;
        s.armies[7][2] = n;
        // Country 9 was still free when the record began (the start
        // editor was running), and stays so.
        s.armies[9][1] = 0;
        shots.push_back(s);
    }
    // Country 7 has no armies at all in the last snapshot, which exercises the owner rule checked
    // below: it keeps Ben, its holder in the fourth snapshot.
    shots[4].armies[7][2] = 0;  // nobody on country 7 in the last snapshot
    writeRecord("03141435.SPL", h, shots);
    saveSettingsWithSound(1);
    g.settings.name[1] = "Corvin Malde";

    // What the window shows at the two waits: the start summary, and the end.
    std::vector<std::string> seen;
    // At each acknowledge wait, records the button caption and the heading. It also adds A if
    // mnuZeigeSpielstand or mnuZeigeKarten is enabled, V for mnuZeigeVerlauf and L for
    // mnuAufzchngLoeschen, then presses OK so the replay goes on. Other kinds of wait pass
    // untouched.
    p.whenIdle = [&](WaitKind kind) {
        if (kind != WaitKind::kAcknowledge) return;
        seen.push_back(w.cmdWeiter.caption + " | " + w.lblUeberschrift.caption + " | " +
                       (w.mnuZeigeSpielstand.enabled || w.mnuZeigeKarten.enabled ? "A" : "-") +
                       (w.mnuZeigeVerlauf.enabled ? "V" : "-") +
                       (w.mnuAufzchngLoeschen.enabled ? "L" : "-"));
        p.pressOk();
    };
    runAlone();

    // The course of the game stays in reach: it shows the record.
    EXPECT_EQ(seen, (std::vector<std::string>{"Start | Start situation | -V-",
                                              "OK | Game record ends ... | -VL"}));
    // The course is built from the record's own snapshots, one point per snapshot, and not from a
    // game played here.
    EXPECT_EQ(g.course, coursePointsOf(shots));
    const std::string heading = "lblUeberschrift: Game record  March, 14  14:35 hrs";
    EXPECT_EQ(count(p.log, heading), 1);
    EXPECT_EQ(count(p.sounds, "02.WAV"), 5);
    EXPECT_EQ(count(p.waits, "pause"), 5);
    // The summary counts the first snapshot: of 42 countries, 7 is Ben's and 9 nobody's, so Ann
    // has 42 − 2 = 40 and Ben 1.
    EXPECT_EQ(count(p.log, "lblSp1:  40  countries occupied  by  Ann"), 1)
        << "the start summary counts the record's board";
    EXPECT_EQ(count(p.log, "lblSp2:    1  country occupied  by  Ben"), 1);

    // The last board: country 7 keeps the owner of the snapshot before.
    EXPECT_EQ(g.countryOwner[7], 2);
    EXPECT_EQ(w.img[7].caption, g.flagPicture[2]);
    EXPECT_EQ(w.z[7].caption, "  0");
    EXPECT_EQ(g.countryOwner[9], 0);
    EXPECT_EQ(w.img[9].caption, "") << "no flag of a neighbour";
    EXPECT_EQ(w.z[9].caption, "  0");
    // Country 8 shows 5 because the last snapshot is board(1, 5), with only countries 7 and 9
    // changed.
    EXPECT_EQ(g.countryOwner[8], 1);
    EXPECT_EQ(w.z[8].caption, "  5");
    EXPECT_EQ(w.img[8].accessibleName, worldCountryName(8) + ": Ann, 5 armies")
        << "a screen reader hears the country too";
    // The record's generals were only borrowed.
    EXPECT_EQ(g.settings.name[1], "Corvin Malde");
}

// Sound is off in the saved settings. The script presses OK, chooses Sound on during the first
// pause and presses OK again, so only the two snapshots shown after that play 02.WAV. actionsLeft
// 0 shows that every scripted step was used during the replay.
TEST_F(Replay, TheMenuStaysUsableDuringTheSlideShow) {
    RecordHeader h = players(3);
    h.snapshots = 3;
    writeRecord("03141435.SPL", h, {board(1, 1), board(2, 2), board(3, 3)});
    saveSettingsWithSound(0);
    // "Sound on" is chosen in the first pause; the other snapshots play it.
    p.pressOk().chooseMenu("Sound on").pressOk();
    runAlone();
    EXPECT_EQ(count(p.sounds, "02.WAV"), 2);
    EXPECT_EQ(p.actionsLeft(), 0u);
}

// The ranks come from rankName and rankCasualties, not from the snapshot. Cid is first with 1 army
// lost, Ann second with 12, Dee third with 0 and Ben last with 32767.
TEST_F(Replay, TheResultOfAFourPowerGame) {
    RecordHeader h = players(4);
    h.snapshots = 1;
    h.flag = {0, 1, 2, 3, 4};
    h.rankName = {"", "Cid", "Ann", "Dee", "Ben"};
    h.rankCasualties = {0, 1, 12, 0, 32767};
    writeRecord("03141435.SPL", h, {board(3, 9)});
    saveSettingsWithSound(1);
    const std::string title = "Glory and honor to the conqueror of the world !";
    // OK for the start summary, then cmdOK in the result dialog, which is found by its title.
    p.pressOk().pressDialogButton(title, "cmdOK");
    runAlone();

    const SpielstdModel& d = t.session.w.spielstd;
    EXPECT_EQ(d.title, title);
    // A loss of exactly one takes the singular army; every other count, 0 included, takes armies.
    EXPECT_EQ(d.lblSp[1].caption, "1 " + std::string(8, ' ') + " 1  army lost by   Cid");
    EXPECT_EQ(d.lblSp[2].caption, "2 " + std::string(6, ' ') + " 12  armies lost by  Ann");
    EXPECT_EQ(d.lblSp[3].caption, "3 " + std::string(8, ' ') + " 0  armies lost by  Dee");
    EXPECT_EQ(d.lblSp[4].caption, "4  32767  armies lost by  Ben");
    EXPECT_EQ(d.lblInfo[1].caption, "Winner !");
    EXPECT_EQ(d.lblInfo[1].foreColor, colour::yellow);
    // Losers are numbered from the bottom: rank 4 is the 1st Looser in red and rank 2 the 3rd,
    // while rank 1 is the Winner in yellow.
    EXPECT_EQ(d.lblInfo[2].caption, "3rd Looser !");
    EXPECT_EQ(d.lblInfo[4].caption, "1st Looser !");
    EXPECT_EQ(d.lblInfo[4].foreColor, colour::red);
    // The flag pictures follow the ranked players: Cid is player 3 with flag 3, and Ben is player
    // 2 with flag 2.
    EXPECT_EQ(d.LSp[1].caption, flagFile(3, 3, kWorld));
    EXPECT_EQ(d.LSp[4].caption, flagFile(2, 2, kWorld));
    EXPECT_EQ(count(p.sounds, "07.WAV"), 1);
    EXPECT_TRUE(p.openWindows.size() == 1) << "the dialog is closed";
}

// The .SPE name and kEurope reach the snapshot file name, the saved scenario and the Europe title.
// With two powers, rows 3 and 4 of the result show inactive, disabled and without a flag. Row 3
// still carries the header's third name, Cid, with 0 lost.
TEST_F(Replay, TheResultOfATwoPowerGameInEurope) {
    g.selectedFile = "11300905.SPE";
    RecordHeader h = players(2);
    h.snapshots = 2;
    h.rankName = {"", "Ben", "Ann", "", ""};
    h.rankCasualties = {0, 3, 10, 0, 0};
    writeRecord("11300905.SPE", h, {board(1, 1), board(2, 1)}, kEurope);
    g.settings.scenario = kEurope;
    saveSettingsWithSound(0);
    const std::string title = "Glory and honor to the conqueror of Europe !";
    p.pressOk().pressDialogButton(title, "cmdOK");
    runAlone();

    const SpielstdModel& d = t.session.w.spielstd;
    EXPECT_EQ(d.lblInfo[2].caption, "Looser !");
    for (int r : {3, 4}) {
        EXPECT_EQ(d.lblInfo[r].caption, "inactive");
        EXPECT_FALSE(d.lblInfo[r].enabled);
        EXPECT_FALSE(d.lblSp[r].enabled);
        EXPECT_FALSE(d.LSp[r].visible);
    }
    EXPECT_EQ(d.lblSp[2].caption, "2 " + std::string(6, ' ') + " 10  armies lost by  Ann");
    EXPECT_EQ(d.lblSp[3].caption, "3 " + std::string(8, ' ') + " 0  armies lost by  Cid");
    EXPECT_EQ(count(p.log, "lblUeberschrift: Game record  November, 30  09:05 hrs"), 1);
    // Europe's images follow the 42 World images, so country 5 is image 47. The last snapshot,
    // board(2, 1), gives Ben every country with 1 army, hence the singular.
    EXPECT_EQ(w.img[42 + 5].caption, g.flagPicture[2]) << "the Europe images show the board";
    EXPECT_EQ(w.img[42 + 5].accessibleName, europeCountryName(5) + ": Ben, 1 army");
    EXPECT_FALSE(w.img[5].visible) << "nor are the World's in the way";
}

// The course of the game, opened while the replay shows its first
// snapshot, goes as far as the board: the start alone, and no winner yet.
// Once the last snapshot is shown it holds the whole record and its winner.
TEST_F(Replay, TheCourseGoesAsFarAsTheBoard) {
    RecordHeader h = players(2);
    h.snapshots = 3;
    h.rankName = {"", "Ben", "Ann", "", ""};
    h.rankCasualties = {0, 3, 10, 0, 0};
    writeRecord("03141435.SPL", h, {board(1, 1), board(1, 2), board(2, 3)});
    saveSettingsWithSound(0);
    const std::string title = "Glory and honor to the conqueror of the world !";
    // OK at the start summary. Then the course is opened during the first snapshot's pause and
    // closed with Escape, and finally the result is confirmed.
    p.pressOk()
        .chooseMenu("Course of the game")
        .pressDialogEscape("Course of the game")
        .pressDialogButton(title, "cmdOK");
    runAlone();
    EXPECT_EQ(p.actionsLeft(), 0u);

    // The chart read here is the one last drawn, during the first snapshot. board(1, 1) gives Ann
    // 42 countries with one army each, and three snapshots make 2 rounds, none of them shown yet.
    const Control& shown = t.session.w.course.chart;
    EXPECT_EQ(shown.accessibleDescription,
              "No round has been played yet. Ann: 42 countries and 42 armies at the start. "
              "Ben: 0 countries and 0 armies at the start.");
    EXPECT_NE(shown.caption.find("03141435.SPL — World, 2 powers, 0 of 2 rounds<"),
              std::string::npos);
    EXPECT_EQ(shown.caption.find(">winner<"), std::string::npos);

    // Built again from the game after the replay ends, the chart holds all three points and the
    // header's winner, Ben.
    const CourseChart whole = courseChartOfGame(g);
    EXPECT_EQ(whole.points.size(), 3u);
    EXPECT_EQ(whole.winner, "Ben");
    // (The player's own configuration is back: only the record's part.)
    EXPECT_NE(whole.heading.find(" powers, 2 rounds, won by Ben"), std::string::npos)
        << whole.heading;
}

// A damaged record: the player is told which file cannot be read, nothing is
// changed, and a fresh game starts.
TEST(ReplayRefused, DamagedRecordsAreRefusedAndLeftAsTheyWere) {
    // Each case damages the files in a folder of its own, then runs the whole program. The message
    // must name the file at fault: the .HST for snapshot problems, the .SPL for a header with
    // extra bytes. No replay heading may appear, and a fresh start follows with startMode back at
    // 0.
    const struct {
        const char* what;
        std::function<void()> damage;
        std::string message;
    } cases[] = {
        {"fewer snapshots than the header names",
         [] {
             RecordHeader h = players(2);
             h.snapshots = 3;
             writeRecord("03141435.SPL", h, {board(1, 1), board(2, 1)});
         },
         "msgbox Damaged file: The game record file 03141435.HST is damaged:\r\n"
         "it holds fewer snapshots than its header names.\r\n\r\n"
         "It is left as it is and cannot be shown."},
        {"armies of a power above the number of powers",
         [] {
             RecordHeader h = players(2);
             h.snapshots = 1;
             // board(3, 1) gives every country to power 3, while the record has only two powers.
             writeRecord("03141435.SPL", h, {board(3, 1)});
         },
         "msgbox Damaged file: The game record file 03141435.HST is damaged:\r\n"
         "a power that does not play holds armies.\r\n\r\n"
         "It is left as it is and cannot be shown."},
        {"a header with bytes behind it",
         [] {
             RecordHeader h = players(2);
             h.snapshots = 1;
             writeRecord("03141435.SPL", h, {board(1, 1)});
             // One zero byte is appended after the header's own contents.
             Bytes bytes = readAll("03141435.SPL");
             bytes.push_back(0);
             writeAll("03141435.SPL", bytes);
         },
         "msgbox Damaged file: The game record file 03141435.SPL is damaged:\r\n"
         "the header is longer than its contents.\r\n\r\n"
         "It is left as it is and cannot be shown."},
        {"no snapshot file",
         [] {
             RecordHeader h = players(2);
             h.snapshots = 1;
             // Only the header is written, so there is no .HST file at all.
             writeAll("03141435.SPL", encodeRecordHeader(h));
         },
         "msgbox Error: The game record file 03141435.HST cannot be read:\r\n"
         "the file is missing or cannot be opened."},
    };
    for (const auto& c : cases) {
        test::PlayFolder folder;
        c.damage();
        // Both files are read before the run so the test can show that neither was rewritten.
        // readAll gives an empty vector for a missing .HST, so its existence is noted as well, to
        // catch a file being created.
        const Bytes header = readAll("03141435.SPL");
        const Bytes snapshots = readAll("03141435.HST");
        const bool hadSnapshots = std::filesystem::exists("03141435.HST");
        test::ScriptedSession t;
        t.g.introShown = 1;
        t.g.startMode = 2;
        t.g.selectedFile = "03141435.SPL";
        // The fresh start after the message is quit at its first wait.
        t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
        EXPECT_EQ(runProgram(t.session), 0) << c.what;

        EXPECT_EQ(count(t.platform.log, c.message), 1) << c.what;
        EXPECT_TRUE(test::linesStartingWith(t.platform.log, "lblUeberschrift: Game record").empty())
            << c.what;
        EXPECT_EQ(count(t.platform.log, "show Velkor Configuration"), 1)
            << c.what << ": a fresh start follows";
        EXPECT_EQ(t.g.startMode, 0) << c.what;
        EXPECT_EQ(readAll("03141435.SPL"), header) << c.what;
        EXPECT_EQ(readAll("03141435.HST"), snapshots) << c.what;
        EXPECT_EQ(std::filesystem::exists("03141435.HST"), hadSnapshots) << c.what;
    }
}

// Two generals at the mouse; the first holds one country, the second all the
// others. Nobody attacks in the first two rounds; in the third the second
// general takes the last country.
struct RecordedGame : GameObserver {
    // Keeps the board after the first round. The test compares it with the record's second
    // snapshot, bytes 336 to 672 of the snapshot file.
    void roundEnded(Session& s) override {
        ++rounds;
        if (rounds == 1) afterRoundOne = snapshotOf(s.g);
    }
    int rounds = 0;
    Snapshot afterRoundOne;
};

// The first session plays the game and checks the record it leaves. It is closed at the end of its
// block, and then a second session replays the record from the same folder.
TEST(RecordAndReplay, AGameWonInTheThirdRoundIsRecordedAndReplayedToItsResult) {
    test::PlayFolder folder;
    std::string recordName;
    Snapshot lastBoard;
    Table<std::string, kPlayers> names;
    {
        test::ScriptedSession t;
        GameState& g = t.g;
        test::GameSetup{.powers = 2,
                        .humans = kPlayers,
                        .blitzkrieg = 1,
                        .sound = 1,
                        .recorder = 1,
                        .startSituation = 1,
                        .splash = true}
            .apply(t.session);
        HumanBot bot(t.session, t.platform, 7);
        RecordedGame watch;
        t.session.observer = &watch;
        auto play = t.platform.whenIdle;
        // Wraps the handler that was set before. Any attack question is answered no unless player
        // 2 asks it after two rounds have ended, and everything else is passed on. So nobody
        // attacks in rounds one and two, and in the third only player 2 does, which makes the
        // snapshot count and the winner predictable.
        t.platform.whenIdle = [&](WaitKind kind) {
            const std::string& yes = t.w.cmdJa.caption;
            const bool attackQuestion = yes == "Attack !" || yes == "Continue attacks !";
            if (kind == WaitKind::kQuestion && attackQuestion &&
                (g.currentPlayer != 2 || watch.rounds < 2)) {
                t.platform.answer(false);
                return;
            }
            play(kind);
        };
        ASSERT_EQ(runProgram(t.session), 0);
        // Two round ends are seen because the game is won during the third round.
        ASSERT_EQ(watch.rounds, 2) << "won in the third round";
        ASSERT_TRUE(test::boardIsSound(g));
        ASSERT_EQ(g.countryOwner[1], 2);
        recordName = g.recordFileName;
        lastBoard = snapshotOf(g);
        names = g.settings.name;

        // 4 snapshots: the start, two round ends and the end.
        const HeaderRead header = decodeRecordHeader(readAll(recordName));
        ASSERT_EQ(header.error, RecordError::kNone);
        EXPECT_EQ(header.header.snapshots, 4);
        // The winner, player 2, ranks first and player 1 second. Ranks 3 and 4 stay empty in a
        // two-power game.
        EXPECT_EQ(header.header.rankName[1], names[2]);
        EXPECT_EQ(header.header.rankName[2], names[1]);
        EXPECT_EQ(header.header.rankName[3], "");
        EXPECT_EQ(header.header.rankName[4], "");
        EXPECT_EQ(header.header.rankCasualties, g.rankCasualties);
        const Bytes snapshots = readAll(recordSnapshotName(recordName, kWorld));
        // Each snapshot takes 336 bytes, so the second starts at 336 and the fourth at 3 × 336 =
        // 1008.
        ASSERT_EQ(snapshots.size(), 4u * 336);
        EXPECT_EQ(Bytes(snapshots.begin() + 336, snapshots.begin() + 672),
                  encodeSnapshot(watch.afterRoundOne));
        EXPECT_EQ(Bytes(snapshots.begin() + 3 * 336, snapshots.end()), encodeSnapshot(lastBoard));
    }

    // A new session with startMode 2 and the recorded name replays what the first session wrote.
    test::ScriptedSession t;
    t.g.introShown = 1;
    t.g.startMode = 2;
    t.g.selectedFile = recordName;
    const std::string title = "Glory and honor to the conqueror of the world !";
    // The start summary, the result, and then the fresh game is quit.
    t.platform.pressOk()
        .pressDialogButton(title, "cmdOK")
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    ASSERT_EQ(runProgram(t.session), 0);
    // One 02.WAV per snapshot, four in all.
    EXPECT_EQ(count(t.platform.sounds, "02.WAV"), 4);
    EXPECT_EQ(count(t.platform.log, "lblUeberschrift: Game record ends ..."), 1);
    EXPECT_EQ(count(t.platform.log, title + ".lblInfo1: Winner !"), 1);
    EXPECT_EQ(count(t.platform.log, title + ".lblInfo2: Looser !"), 1);
    for (int rank : {1, 2}) {
        const auto lines =
            test::linesStartingWith(t.platform.log, title + ".lblSp" + std::to_string(rank) + ": ");
        ASSERT_EQ(lines.size(), 1u);
        // Rank 1 is player 2's general and rank 2 player 1's. Each caption ends with that name and
        // holds the loss phrase.
        const std::string& general = names[rank == 1 ? 2 : 1];
        EXPECT_EQ(lines[0].substr(lines[0].size() - general.size()), general) << lines[0];
        EXPECT_NE(lines[0].find(" lost by "), std::string::npos) << lines[0];
    }
    EXPECT_EQ(count(t.platform.log, "show Velkor Configuration"), 1) << "then a fresh game";
}

}  // namespace
}  // namespace velkor
