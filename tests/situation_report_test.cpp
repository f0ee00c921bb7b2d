// The situation report: order of the rows, status words, the casualty line,
// and what the end of a game changes in the main window.
#include "core/situation_report.h"

#include <gtest/gtest.h>

#include "core/board.h"
#include "tests/support.h"
#include "ui/wait.h"

namespace velkor {
namespace {

const std::string kB(8, ' ');  // the blanks before a one-digit number

// Every report test runs on the board fixture; SetUp gives each slot its own flag picture, so a
// row's flag shows which slot the row was filled from.
struct SituationReport : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        // Slot p gets the picture named 7 + p, so slot 1 has "8.gif" and slot 4 "11.gif"; distinct
        // names let the LSp captions be checked against the row order.
        for (int p = 1; p <= kPlayers; ++p) g.flagPicture[p] = std::to_string(7 + p) + ".gif";
    }
    // Shows the report and presses its OK.
    void show(const std::string& title) {
        // The press is queued before the call because the report waits for its OK; the scripted
        // platform answers that wait with it, and no actions left afterwards shows the report
        // asked for it.
        p.pressDialogButton(title, "cmdOK");
        showSituationReport(s);
        EXPECT_EQ(p.actionsLeft(), 0u);
        EXPECT_TRUE(p.modalWindows.empty());
    }
    const SpielstdModel& d() const { return s.w.spielstd; }
    // The slots in row order, read back from the names in the rows.
    std::vector<int> rowSlots() const {
        // A row belongs to slot p when its caption ends with that slot's name, e.g. "... armies
        // lost by  Corvin Malde" gives slot 1; this relies on no name being the end of another, or
        // one row would yield two slots.
        std::vector<int> slots;
        for (int r = 1; r <= kPlayers; ++r)
            for (int p = 1; p <= kPlayers; ++p) {
                const std::string& line = d().lblSp[r].caption;
                const std::string& name = g.settings.name[p];
                if (line.size() >= name.size() &&
                    line.compare(line.size() - name.size(), name.size(), name) == 0)
                    slots.push_back(p);
            }
        return slots;
    }
    std::vector<std::string> statusWords() const {
        std::vector<std::string> words;
        // The status words are read in row order, so they pair with rowSlots() entry by entry.
        for (int r = 1; r <= kPlayers; ++r) words.push_back(d().lblInfo[r].caption);
        return words;
    }
};

TEST_F(SituationReport, RowsDuringTheGameFollowCasualtiesAndEliminations) {
    struct Case {
        const char* what;
        int powers;
        std::array<int, 4> casualties;
        std::vector<std::string> eliminated;  // rankName 4, then rankName 3 ...
        std::vector<int> rows;
        std::vector<std::string> words;
    };
    // These names are slots 3, 1 and 4 of the fixture; the eliminated lists below use them.
    const std::string ivo = "Ivo Drabenko", corvin = "Corvin Malde", ht = "H.T. Ambrose";
    // Live powers are ordered by casualties, fewest first: {12, 3, 12, 0} gives slots 4, 2, 1, 3
    // with slot 1 before slot 3 on the tie. Retired powers follow the live ones, and slots past
    // the number of powers come last.
    const Case cases[] = {
        {"four powers, ties keep slot order",
         4,
         {12, 3, 12, 0},
         {},
         {4, 2, 1, 3},
         {"in command", "in command", "in command", "in command"}},
        {"two powers",
         2,
         {7, 2, 0, 0},
         {},
         {2, 1, 3, 4},
         {"in command", "in command", "inactive", "inactive"}},
        {"three powers, the retired one last whatever his casualties",
         3,
         {9, 5, 0, 0},
         {ivo},
         {2, 1, 3, 4},
         {"in command", "in command", "retired", "inactive"}},
        {"four powers, one retired",
         4,
         {9, 5, 1, 4},
         {corvin},
         {3, 4, 2, 1},
         {"in command", "in command", "in command", "retired"}},
        {"four powers, two retired keep slot order among them",
         4,
         {0, 5, 1, 4},
         {ht, corvin},
         {3, 2, 1, 4},
         {"in command", "in command", "retired", "retired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.settings.powersMinusOne = c.powers - 1;
        // gameOver 0 chooses the in-game report, whose dialog is titled "Current casualties".
        g.gameOver = 0;
        g.rankName = {};
        // Names go in from the back of rankName: with four powers and {ht, corvin}, rankName[4] is
        // H.T. Ambrose and rankName[3] Corvin Malde, yet the rows list the retired slots 1 then 4,
        // in slot order.
        g.eliminatedCount = static_cast<int>(c.eliminated.size());
        for (std::size_t k = 0; k < c.eliminated.size(); ++k)
            g.rankName[c.powers - static_cast<int>(k)] = c.eliminated[k];
        for (int p = 1; p <= kPlayers; ++p) g.casualties[p] = c.casualties[p - 1];
        show("Current casualties");
        EXPECT_EQ(rowSlots(), c.rows);
        EXPECT_EQ(statusWords(), c.words);
        for (int r = 1; r <= kPlayers; ++r) {
            SCOPED_TRACE(r);
            // Rows past the number of powers are greyed and lose their flag, but the flag caption
            // is still set from the slot in that row.
            const bool inactive = r > c.powers;
            const bool retired = c.words[r - 1] == "retired";
            EXPECT_EQ(d().lblInfo[r].foreColor, retired ? colour::red : colour::white);
            EXPECT_EQ(d().lblInfo[r].enabled, !inactive);
            EXPECT_EQ(d().lblSp[r].enabled, !inactive);
            EXPECT_EQ(d().LSp[r].visible, !inactive);
            EXPECT_EQ(d().LSp[r].caption, g.flagPicture[c.rows[r - 1]]);
            // Row 1 is yellow and every other row cyan, whatever its status.
            EXPECT_EQ(d().lblSp[r].foreColor, r == 1 ? colour::yellow : colour::cyan);
            // What a screen reader says for the flag and the status word.
            const int slot = c.rows[r - 1];
            EXPECT_EQ(d().LSp[r].accessibleName, inactive ? "" : playerFlagDescription(g, slot));
            EXPECT_EQ(
                d().lblInfo[r].accessibleName,
                inactive ? "" : "Standing of " + g.settings.name[slot] + ": " + c.words[r - 1]);
        }
        // sortTable is the scratch table the report sorts in; it must be empty again once the
        // report is done.
        EXPECT_EQ(g.sortTable[1].item, 0) << "the work table is cleared afterwards";
    }
}

TEST_F(SituationReport, CasualtyLinePadsByTheSizeOfTheNumber) {
    g.settings.powersMinusOne = 3;
    struct Case {
        int casualties;
        std::string line;  // row 1 when slot 1 leads
    };
    // The blanks before the number shrink by two per extra digit: 8 for one digit, 6 for two, down
    // to none for five.
    auto line = [](int blanks, const std::string& number) {
        return "1 " + std::string(blanks, ' ') + number + "  armies lost by  Corvin Malde";
    };
    const Case cases[] = {
        {0, line(8, " 0")},         {2, line(8, " 2")},         {9, line(8, " 9")},
        {10, line(6, " 10")},       {99, line(6, " 99")},       {100, line(4, " 100")},
        {999, line(4, " 999")},     {1000, line(2, " 1000")},   {9999, line(2, " 9999")},
        {10000, line(0, " 10000")}, {70000, line(0, " 70000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.casualties);
        // Index 0 is unused; the other slots get 80000 so slot 1 always has the fewest casualties
        // and fills row 1, even at 70000.
        g.casualties = {0, c.casualties, 80000, 80000, 80000};
        show("Current casualties");
        EXPECT_EQ(d().lblSp[1].caption, c.line);
    }
}

TEST_F(SituationReport, ExactlyOneArmyLostReadsInTheSingular) {
    g.settings.powersMinusOne = 2;
    // Slot 1 has 0, slot 2 has 1 and slot 3 has 5, so slots fill rows 1 to 3 in order, and slot 4
    // is past the three powers.
    g.casualties = {0, 0, 1, 5, 0};
    show("Current casualties");
    // The singular takes one blank more after "by" than the plural.
    EXPECT_EQ(d().lblSp[2].caption, "2 " + kB + " 1  army lost by   Lord Hestwick");
    EXPECT_EQ(d().lblSp[3].caption, "3 " + kB + " 5  armies lost by  Ivo Drabenko");
    // The greyed row is filled from its slot all the same.
    EXPECT_EQ(d().lblSp[4].caption, "4 " + kB + " 0  armies lost by  H.T. Ambrose");
}

TEST_F(SituationReport, ShowSituationDuringAGameLeavesTheMainWindowAlone) {
    SpielModel& w = t.w;
    // Known captions and visibility are set so that any change made by the report would show up in
    // the comparison below.
    w.lblUeberschrift.caption = "Deploy your armies !";
    w.lblUeberschrift.visible = w.lblSpAmZug.visible = w.AmZug.visible = true;
    w.lblSpAmZug.caption = "Turn of Corvin Malde";
    w.AmZug.caption = "08.gif";
    const Control before[] = {w.lblUeberschrift, w.lblSpAmZug, w.AmZug, w.cmdWeiter};
    // The report is reached through the menu here, and the event pause lets the menu action run
    // before the checks.
    p.chooseMenu("Show situation").pressDialogButton("Current casualties", "cmdOK");
    pauseWithEvents(s, 3);
    EXPECT_EQ(p.actionsLeft(), 0u);
    EXPECT_EQ(test::linesStartingWith(p.log, "show Current casualties").size(), 1u);
    const Control after[] = {w.lblUeberschrift, w.lblSpAmZug, w.AmZug, w.cmdWeiter};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k]) << k;
    EXPECT_TRUE(p.sounds.empty());
}

// At game end row r shows the slot named in rankName[r], rank 1 being the winner whatever the
// casualties; the loser ordinals count up from the last row, so with four powers row 2 reads "3rd
// Looser !".
TEST_F(SituationReport, GameEndRanksTheLosersAndPutsTheTrophyInTheMainWindow) {
    struct Case {
        int powers, scenario;
        std::array<int, 4> casualties;
        std::array<const char*, 5> ranks;
        std::vector<int> rows;
        std::vector<std::string> words;
        std::string title;
    };
    const Case cases[] = {
        {2,
         kWorld,
         {40, 9, 0, 0},
         {"", "Lord Hestwick", "Corvin Malde"},
         {2, 1, 3, 4},
         {"Winner !", "Looser !", "inactive", "inactive"},
         "Glory and honor to the conqueror of the world !"},
        {3,
         kEurope,
         {40, 9, 12, 0},
         {"", "Ivo Drabenko", "Corvin Malde", "Lord Hestwick"},
         {3, 1, 2, 4},
         {"Winner !", "2nd Looser !", "1st Looser !", "inactive"},
         "Glory and honor to the conqueror of Europe !"},
        {4,
         kWorld,
         {40, 9, 12, 1},
         {"", "H.T. Ambrose", "Lord Hestwick", "Ivo Drabenko", "Corvin Malde"},
         {4, 2, 3, 1},
         {"Winner !", "3rd Looser !", "2nd Looser !", "1st Looser !"},
         "Glory and honor to the conqueror of the world !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powers);
        loadScenario(c.scenario);
        SpielModel& w = t.w;
        w.lblUeberschrift.visible = w.lblSpAmZug.visible = true;
        g.settings.sound = 1;
        g.settings.powersMinusOne = c.powers - 1;
        g.gameOver = 1;
        g.eliminatedCount = c.powers - 1;
        // Entries of ranks past those listed are null in the aggregate, so they become empty
        // names.
        for (int r = 1; r <= kPlayers; ++r) g.rankName[r] = c.ranks[r] ? c.ranks[r] : "";
        for (int p = 1; p <= kPlayers; ++p) g.casualties[p] = c.casualties[p - 1];
        p.sounds.clear();
        show(c.title);
        EXPECT_EQ(rowSlots(), c.rows);
        EXPECT_EQ(statusWords(), c.words);
        EXPECT_EQ(d().lblInfo[1].foreColor, colour::yellow);
        for (int r = 2; r <= c.powers; ++r) EXPECT_EQ(d().lblInfo[r].foreColor, colour::red);
        for (int r = 1; r <= kPlayers; ++r)
            EXPECT_EQ(g.rankCasualties[r], r <= c.powers ? c.casualties[c.rows[r - 1] - 1] : 0);
        // With sound on, game end plays "07.WAV" exactly once.
        EXPECT_EQ(p.sounds, std::vector<std::string>{"07.WAV"});
        EXPECT_FALSE(w.lblUeberschrift.visible);
        EXPECT_FALSE(w.lblSpAmZug.visible);
        EXPECT_FALSE(w.cmdWeiter.visible);
        // The main window is rearranged for the trophy: the heading, the turn label and the Weiter
        // button are hidden, the button moves, and AmZug shows "30.gif" at a new place.
        EXPECT_EQ(w.cmdWeiter.top, 1680);
        EXPECT_EQ(w.AmZug.left, 2430);
        EXPECT_EQ(w.AmZug.caption, "30.gif");
        EXPECT_TRUE(w.AmZug.visible);
    }
}

TEST_F(SituationReport, NoFanfareWithTheSoundOff) {
    g.settings.sound = 0;
    g.settings.powersMinusOne = 1;
    g.gameOver = 1;
    // Corvin Malde is the winner of two powers; only the sound setting differs from the game-end
    // cases.
    g.rankName = {"", "Corvin Malde", "Lord Hestwick"};
    show("Glory and honor to the conqueror of the world !");
    EXPECT_TRUE(p.sounds.empty());
}

}  // namespace
}  // namespace velkor
