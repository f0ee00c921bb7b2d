// The hall of fame: the score, the file byte for byte, entering a result,
// the dialog, "Delete highscore" and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/files.h"
#include "files/hall_of_fame_file.h"
#include "tests/support.h"
#include "ui/menu_commands.h"
#include "ui/wait.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::writeFile;

// One record as the file holds it.
Bytes record(const std::string& date, int kind, const std::string& name, int casualties, int level,
             int opponents, int score) {
    // A record is 28 bytes: the 6-character date, 1 kind byte, the name padded to 15 bytes,
    // casualties at offsets 22 and 23, level at 24, opponents at 25, and score at 26 and 27.
    Bytes b(date.begin(), date.end());
    b.push_back(static_cast<std::uint8_t>(kind));
    std::string padded = name;
    // resize also cuts a name longer than 15 bytes down to 15.
    padded.resize(15, ' ');
    b.insert(b.end(), padded.begin(), padded.end());
    // Both 16-bit fields are written low byte first.
    b.push_back(static_cast<std::uint8_t>(casualties & 0xFF));
    b.push_back(static_cast<std::uint8_t>((casualties >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(level));
    b.push_back(static_cast<std::uint8_t>(opponents));
    b.push_back(static_cast<std::uint8_t>(score & 0xFF));
    b.push_back(static_cast<std::uint8_t>((score >> 8) & 0xFF));
    return b;
}

// An empty place has a blank date, kind 0, a blank name and score 32767, which is also the value
// scoreOf gives when it caps a score.
const Bytes kEmptyRecord = record("      ", 0, "", 0, 0, 0, 32767);

// The table is padded with empty records up to 280 bytes, which is ten places of 28 bytes. Records
// given beyond ten are not cut off.
Bytes table(std::vector<Bytes> records) {
    Bytes out;
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    while (out.size() < 280) out.insert(out.end(), kEmptyRecord.begin(), kEmptyRecord.end());
    return out;
}

const Bytes kEmptyTable = table({});

// Builds a Place the way the decoder returns one: the date is fixed at 03/14/99, the kind is
// human, and the name is padded to 15 with blanks.
Place placeOf(const std::string& name, int score, int casualties, int level, int opponents) {
    Place p;
    p.month = "03";
    p.day = "14";
    p.year = "99";
    p.kind = kHuman;
    p.general = name;
    p.general.resize(15, ' ');
    p.score = score;
    p.casualties = casualties;
    p.level = level;
    p.opponents = opponents;
    return p;
}

// The score is casualties times a weight, capped at 32767. The cases show the weight growing with
// fewer powers, an easier level and no airborne. For example, two powers on easy without airborne
// weigh 18, so 1820 armies give 32760, while 1821 would give 32778, which is capped to 32767.
TEST(HallOfFameScore, WeightsAndThresholds) {
    struct Case {
        int airborne, powers, level, casualties, score;
    };
    const Case cases[] = {
        {1, 4, kHard, 120, 120},      {0, 2, kEasy, 5, 90},         {0, 2, kEasy, 1820, 32760},
        {0, 2, kEasy, 1821, 32767},   {1, 2, kEasy, 2730, 32760},   {1, 2, kEasy, 2731, 32767},
        {0, 3, kMedium, 4095, 32760}, {0, 3, kMedium, 4096, 32767}, {1, 3, kHard, 9999, 19998},
        {1, 3, kHard, 10000, 32767},  {0, 4, kEasy, 5461, 32766},   {1, 4, kHard, 0, 0},
        {0, 4, kHard, 9999, 19998},   {1, 2, kHard, 9999, 29997},   {1, 4, kMedium, 70000, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.airborne << " " << c.powers << " " << c.level << " " << c.casualties);
        EXPECT_EQ(scoreOf(c.airborne, c.powers, c.level, c.casualties), c.score);
    }
}

// Kind byte 2 decodes as kComputer and kind byte 1 as human. The name keeps its blank padding and
// any markup in it.
TEST(HallOfFameFile, EmptyTableAndResultsRoundTripByteForByte) {
    EXPECT_EQ(encodeHallOfFame(emptyHallOfFame()), kEmptyTable);
    const Bytes bytes = table({record("121326", 2, "<b>x</b>", 120, 3, 3, 120),
                               record("031499", 1, "Corvin Malde", 10, 1, 1, 180)});
    const HallOfFameRead read = decodeHallOfFame(bytes);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.table[1].general, "<b>x</b>       ");
    EXPECT_EQ(read.table[1].kind, kComputer);
    EXPECT_EQ(read.table[2].score, 180);
    // Places filled from kEmptyRecord decode as empty.
    EXPECT_TRUE(read.table[3].empty());
    EXPECT_EQ(encodeHallOfFame(read.table), bytes);

    // Names are stored in Windows-1252 and held as UTF-8.
    const Bytes latin = table({record("121326", 1, "\xC5sa \x80", 1, 1, 1, 18)});
    const HallOfFameRead named = decodeHallOfFame(latin);
    ASSERT_TRUE(named.ok()) << named.reason;
    // The padding counts characters and not bytes. Each stored byte is widened to its UTF-8 form
    // on reading and narrowed back on writing, so the bytes come out unchanged.
    EXPECT_EQ(named.table[1].general, "\u00C5sa \u20AC          ");
    EXPECT_EQ(encodeHallOfFame(named.table), latin);
}

TEST(HallOfFameFile, ReadingRefusesWhatNoWriterProduces) {
    const Bytes good = table({record("121326", 1, "Corvin Malde", 120, 3, 3, 120)});
    // Copies the good table with one byte replaced. The offsets follow the record layout:
    // casualties at 22 and 23, level at 24, opponents at 25, and score at 26 and 27. The second
    // record starts at 28.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        Bytes bytes;
        HallOfFameFault fault;
    };
    const Case cases[] = {
        {"empty file", {}, HallOfFameFault::kTooShort},
        {"one byte short", Bytes(good.begin(), good.end() - 1), HallOfFameFault::kTooShort},
        {"one byte long", longer, HallOfFameFault::kTooLong},
        {"score not from the weights", with(26, 121), HallOfFameFault::kBadPlace},
        {"negative score", with(27, 0x80), HallOfFameFault::kBadPlace},
        {"negative casualties", with(23, 0xFF), HallOfFameFault::kBadPlace},
        {"level 4", with(24, 4), HallOfFameFault::kBadPlace},
        {"kind 3 in an empty place", with(28 + 6, 3), HallOfFameFault::kBadPlace},
        {"opponents 4", with(25, 4), HallOfFameFault::kBadPlace},
        {"month 13", with(1, '3'), HallOfFameFault::kBadPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HallOfFameRead read = decodeHallOfFame(c.bytes);
        EXPECT_EQ(read.fault, c.fault);
        // On any fault the reason is non-empty and the table returned is the empty one, so a
        // caller can use it as it is.
        if (c.fault != HallOfFameFault::kNone) {
            EXPECT_FALSE(read.reason.empty());
            EXPECT_EQ(read.table, emptyHallOfFame());
        }
    }
}

// 70000 does not fit in 16 bits, so the encoder writes 32767 (0x7FFF, low byte first) instead of
// 70000 wrapped to 4464.
TEST(HallOfFameFile, CasualtiesAboveSixteenBitsAreClampedNeverWrapped) {
    HallOfFame t = emptyHallOfFame();
    t[1] = placeOf("Corvin Malde", 32767, 70000, kEasy, 1);
    const Bytes b = encodeHallOfFame(t);
    EXPECT_EQ(b[22], 0xFF);
    EXPECT_EQ(b[23], 0x7F);
}

// A game that has just ended: the winner and his casualties as the
// situation report leaves them.
struct EnterResult : ::testing::Test {
    // Four powers, airborne and hard give weight 1, so the winner's 120 casualties score 120.
    // createHallOfFame runs before each test, and the DeleteHighscore and ShowHighscore tests
    // remove VELKOR03.SCR themselves when they need it missing.
    void SetUp() override {
        g.settings.powersMinusOne = 3;
        g.settings.airborne = 1;
        g.creditedLevel = kHard;
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        g.rankName[1] = "Corvin Malde";
        g.rankCasualties[1] = 120;
        g.countryOwner[1] = 1;
        createHallOfFame(s);
    }
    // OK is queued only when the dialog should appear. Afterwards the script must be used up and
    // the dialog shown exactly once, or not at all. The log is cleared so that the next call in a
    // loop counts only its own lines.
    void enter(bool dialogExpected = true) {
        if (dialogExpected) p.pressDialogButton("Hall of fame", "cmdOK");
        enterResult(s);
        EXPECT_EQ(p.actionsLeft(), 0u);
        EXPECT_EQ(test::linesStartingWith(p.log, "show Hall of fame").size(),
                  dialogExpected ? 1u : 0u);
        p.log.clear();
    }
    // A decode fault is reported as a test failure, but the returned table is still used.
    HallOfFame stored() {
        const HallOfFameRead read = decodeHallOfFame(fileBytes("VELKOR03.SCR"));
        EXPECT_TRUE(read.ok()) << read.reason;
        return read.table;
    }
    // Writes the table directly, with no backup and without going through enterResult.
    void store(const HallOfFame& t) { writeFile("VELKOR03.SCR", encodeHallOfFame(t)); }

    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    Session& s = t.session;
    ScriptedPlatform& p = t.platform;
    HighscorModel& d = s.w.highscor;
};

TEST_F(EnterResult, TheEnteredRecordAndTheBackupByteForByte) {
    const Bytes before = table({record("010226", 2, "Lord Hestwick", 200, 3, 3, 200)});
    writeFile("VELKOR03.SCR", before);
    enter();
    // 12/13/26 from the clock; human; 120 armies; hard; three opponents.
    EXPECT_EQ(fileBytes("VELKOR03.SCR"),
              table({record("121326", 1, "Corvin Malde", 120, 3, 3, 120),
                     record("010226", 2, "Lord Hestwick", 200, 3, 3, 200)}));
    // The backup holds the table from before the entry, and neither .tmp name may be left behind.
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), before);
    EXPECT_FALSE(fs::exists("VELKOR03.SCR.tmp"));
    EXPECT_FALSE(fs::exists("VELKOR03.BAK.tmp"));

    // The dialog as it was shown.
    EXPECT_EQ(d.lblDate[1].caption, "12/13/26");
    // A human's Comp label is blank, while a computer's label reads "Computer".
    EXPECT_EQ(d.lblComp[1].caption, "");
    EXPECT_EQ(d.lblName[1].caption, "Corvin Malde   ");
    // Casualties and score are shown through numberText, hence the leading blank.
    EXPECT_EQ(d.lblVerl[1].caption, " 120");
    EXPECT_EQ(d.lblLev[1].caption, "hard");
    EXPECT_EQ(d.lblGegn[1].caption, "3");
    EXPECT_EQ(d.lblSco[1].caption, " 120");
    EXPECT_EQ(d.lblComp[2].caption, "Computer");
    // An empty place shows only its number.
    for (int k = 3; k <= kPlaces; ++k) {
        EXPECT_EQ(d.lblName[k].caption, "") << k;
        EXPECT_EQ(d.lblSco[k].caption, "") << k;
        EXPECT_EQ(d.lbl[k].caption, std::to_string(k));
    }
}

TEST_F(EnterResult, PlacesByScore) {
    struct Case {
        const char* what;
        std::vector<int> scores;  // the places before, from place 1
        int airborne, powers, level, casualties;
        int place;  // where the result stands afterwards, 0 = not entered
    };
    // Lower scores rank higher, and a tie goes below the older result. So with 50, 120, 300, a new
    // 120 takes place 3. Against 1 to 10, a 9 lands below the old 9 in place 10 and pushes the old
    // 10 out. A 10 would need place 11, so it does not enter. A capped 32767 equals the score of
    // an empty place.
    const Case cases[] = {
        {"into an empty table", {}, 1, 4, kHard, 120, 1},
        {"a tie stays below the older result", {50, 120, 300}, 1, 4, kHard, 120, 3},
        {"a score of 0 below the older zeros", {0, 0, 5}, 1, 4, kHard, 0, 3},
        {"above the threshold never enters, not even an empty table", {}, 0, 2, kEasy, 1821, 0},
        {"equal to place 10 does not enter", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 4, kHard, 10, 0},
        {"one better than place 10 takes it", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 4, kHard, 9, 10},
        {"two powers without airborne: 18 per army", {100}, 0, 2, kEasy, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HallOfFame before = emptyHallOfFame();
        for (std::size_t k = 0; k < c.scores.size(); ++k)
            before[static_cast<int>(k) + 1] =
                placeOf("Old " + std::to_string(k + 1), c.scores[k], c.scores[k], kHard, 3);
        store(before);
        // Removing the backup first lets the cases with no entry show that no backup is written.
        fs::remove("VELKOR03.BAK");
        g.settings.airborne = c.airborne;
        g.settings.powersMinusOne = c.powers - 1;
        g.creditedLevel = c.level;
        g.rankCasualties[1] = c.casualties;
        enter(c.place != 0);
        const HallOfFame after = stored();
        if (c.place == 0) {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(fs::exists("VELKOR03.BAK"));
            continue;
        }
        EXPECT_EQ(after[c.place].general, "Corvin Malde   ");
        EXPECT_EQ(after[c.place].score, scoreOf(c.airborne, c.powers, c.level, c.casualties));
        EXPECT_EQ(after[c.place].opponents, c.powers - 1);
        // Everything else keeps its order; the tenth old place may drop out.
        int old = 1;
        for (int k = 1; k <= kPlaces; ++k) {
            if (k == c.place) continue;
            EXPECT_EQ(after[k], before[old]) << k;
            ++old;
        }
        EXPECT_EQ(decodeHallOfFame(fileBytes("VELKOR03.BAK")).table, before);
    }
}

// The fixture's kinds make slot 3 a computer. Giving rank 1 a computer general's name and country
// 1 to player 3 must store the result as kComputer.
TEST_F(EnterResult, AComputerWinnerIsFoundByName) {
    g.rankName[1] = "Ivo Drabenko";
    g.countryOwner[1] = 3;
    enter();
    EXPECT_EQ(stored()[1].kind, kComputer);
    EXPECT_EQ(d.lblComp[1].caption, "Computer");
}

// Each damaged file is kept under a new numbered name that never overwrites an earlier one. A
// message box names it, VELKOR03.SCR becomes the empty table, and the dialog opens empty.
TEST_F(EnterResult, DamagedFilesAreKeptAsideAndReplaced) {
    const Bytes good = table({record("121326", 1, "Corvin Malde", 120, 3, 3, 120)});
    Bytes badScore = good;
    badScore[26] = 121;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* keptAs;
    };
    Bytes longer = good;
    longer.push_back(' ');
    // The short file is 100 bytes and the long one is 281.
    const Case damaged[] = {
        {"short", Bytes(good.begin(), good.begin() + 100), "VELKOR03-damaged.SCR"},
        {"long", longer, "VELKOR03-damaged-2.SCR"},
        {"bad score", badScore, "VELKOR03-damaged-3.SCR"},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        writeFile("VELKOR03.SCR", c.bytes);
        p.chooseMenu("Show highscore").pressDialogButton("Hall of fame", "cmdOK");
        // The menu command is taken from a wait of the main window, so the window is reset and
        // shown before events are pumped.
        s.w.spiel.reset();
        p.showWindow(s.w.spiel, false);
        pauseWithEvents(s, 3);
        EXPECT_EQ(p.actionsLeft(), 0u);
        const auto boxes =
            test::linesStartingWith(p.log, "msgbox Damaged file: The hall of fame VELKOR03.SCR");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.keptAs), std::string::npos) << boxes[0];
        EXPECT_EQ(fileBytes(c.keptAs), c.bytes);
        EXPECT_EQ(fileBytes("VELKOR03.SCR"), kEmptyTable);
        EXPECT_EQ(d.lblName[1].caption, "");
        p.log.clear();
    }
    // The result of a game goes into the fresh table.
    writeFile("VELKOR03.SCR", badScore);
    // enterResult meets the damaged file too. Its message box is answered with OK, and the copy
    // kept aside gets suffix -4 after the three above.
    p.answerMessageBox(MsgResult::kOk);
    enter();
    EXPECT_EQ(stored()[1].general, "Corvin Malde   ");
    EXPECT_EQ(fileBytes("VELKOR03-damaged-4.SCR"), badScore);
}

TEST_F(EnterResult, DeleteHighscore) {
    const Bytes results = table({record("121326", 1, "Corvin Malde", 120, 3, 3, 120)});
    writeFile("VELKOR03.SCR", results);
    writeFile("VELKOR03.BAK", kEmptyTable);
    const std::string question =
        "msgbox Attention !: Will you really delete the\r\nhighscore file ?\r\n\r\n"
        "The current file will be\r\nsaved as VELKOR03.BAK.";

    // No: nothing happens.
    p.answerMessageBox(MsgResult::kNo);
    runMenuCommand(s, PendingCommand::kLoescheHighscore);
    // The question is the last line logged, even when the answer is No.
    EXPECT_EQ(p.log.back(), question);
    EXPECT_EQ(fileBytes("VELKOR03.SCR"), results);
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), kEmptyTable);

    // Yes: the table becomes the backup and a fresh one takes its place.
    p.answerMessageBox(MsgResult::kYes);
    runMenuCommand(s, PendingCommand::kLoescheHighscore);
    EXPECT_EQ(fileBytes("VELKOR03.SCR"), kEmptyTable);
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), results);

    // Yes again: both are empty.
    p.answerMessageBox(MsgResult::kYes);
    runMenuCommand(s, PendingCommand::kLoescheHighscore);
    EXPECT_EQ(fileBytes("VELKOR03.SCR"), kEmptyTable);
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), kEmptyTable);

    // With no file there is nothing to keep: a fresh one, the backup as it was.
    writeFile("VELKOR03.BAK", results);
    fs::remove("VELKOR03.SCR");
    p.answerMessageBox(MsgResult::kYes);
    runMenuCommand(s, PendingCommand::kLoescheHighscore);
    // With no current file, Yes writes a fresh table and leaves the existing backup untouched.
    EXPECT_EQ(fileBytes("VELKOR03.SCR"), kEmptyTable);
    EXPECT_EQ(fileBytes("VELKOR03.BAK"), results);
    EXPECT_EQ(p.actionsLeft(), 0u);
}

TEST_F(EnterResult, ShowHighscoreCreatesAMissingFile) {
    fs::remove("VELKOR03.SCR");
    p.pressDialogButton("Hall of fame", "cmdOK");
    runMenuCommand(s, PendingCommand::kZeigeHighscore);
    // Showing the table with no file present writes the empty table to disk.
    EXPECT_EQ(fileBytes("VELKOR03.SCR"), kEmptyTable);
    EXPECT_EQ(p.actionsLeft(), 0u);
}

}  // namespace
}  // namespace velkor
