// The configuration dialog and the choice of war flags, driven through their
// controls as a player at the mouse would.
#include "ui/konfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/program.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"
#include "tests/support.h"
#include "tests/support/saved_game_builder.h"
#include "ui/spiel_window.h"

namespace velkor {
namespace {

// These dialog titles address the scripted clicks and typing.
const std::string kKonfig = "Velkor Configuration";
const std::string kFlgWahl = "Choice of war flags";

// The main window is shown first because the dialog updates its map caption and menu items.
// settingsAsRead starts as a copy of settings.
struct Konfig : ::testing::Test {
    void SetUp() override {
        showSpielWindow(s);
        g.settingsAsRead = g.settings;
    }

    // Opens the dialog. Each time the script runs dry while a dialog waits,
    // the next step runs: it may look at the dialog and queue more actions.
    // The last step must end the dialog with OK.
    void run(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        p.acceptConfiguration = false;
        // The lambda holds next and steps by reference, which is valid only while run is on the
        // stack. showKonfig's whole pump runs inside it. An ASSERT failure here returns only from
        // the lambda.
        p.whenIdle = [&](WaitKind kind) {
            ASSERT_EQ(kind, WaitKind::kDialog);
            if (next < steps.size()) steps[next++]();
        };
        showKonfig(s);
        // A step left unrun means the dialog closed before the script reached it.
        EXPECT_EQ(next, steps.size());
        EXPECT_EQ(p.topDialog(), nullptr) << "the dialog is closed after OK";
    }
    void ok() { p.pressDialogButton(kKonfig, "cmdStart"); }

    // A saved game of the players in memory, chosen for loading.
    void chooseSavedGame(const std::string& name) {
        // The saved game is dealt among the powers in settings with one army each and a deck of 1,
        // so it matches the players in memory. selectedFile names it for loading.
        ASSERT_TRUE(test::SavedGameBuilder(g.settings)
                        .dealtAmong(g.settings.powers(), 1)
                        .deckOf(1)
                        .writeTo(name));
        g.selectedFile = name;
    }

    // A missing file gives an empty vector.
    std::vector<std::uint8_t> settingsFile() {
        std::ifstream in("VELKOR03.INI", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::PlayFolder folder;
    test::ScriptedSession t;
    Session& s = t.session;
    GameState& g = t.g;
    ScriptedPlatform& p = t.platform;
    KonfigModel& k = t.session.w.konfig;
};

TEST_F(Konfig, ControlsShowTheSettingsAndStandardValuesRestoreTheDefaults) {
    Settings& set = g.settings;
    set.sound = 1;
    set.blitzkrieg = 0;
    set.airborne = 1;
    set.scenario = kEurope;
    set.powersMinusOne = 2;
    set.level = kHard;
    set.startSituation = 1;
    set.recorder = 0;
    set.kind = {0, kComputer, kHuman, kHuman, kComputer};
    set.flag = {0, 2, 4, 3, 2};
    set.name = {"", "Ann", "Bob", "Cid", "Dan"};
    run({[&] {
             // Options and check boxes read 1 when set and 0 otherwise. optSpM and optSpC show
             // each slot's kind, so slot 1 as a computer has optSpC[1] set.
             const std::pair<const Control*, int> values[] = {
                 {&k.optScenWelt, 0}, {&k.optScenEur, 1}, {&k.optM2, 0},     {&k.optM3, 1},
                 {&k.optM4, 0},       {&k.optLevL, 0},    {&k.optLevM, 0},   {&k.optLevS, 1},
                 {&k.chkSound, 1},    {&k.chkBk, 0},      {&k.chkLL, 1},     {&k.optAusgLga, 0},
                 {&k.optAusgLgm, 1},  {&k.chkAufzchg, 0}, {&k.optSpM[1], 0}, {&k.optSpC[1], 1},
                 {&k.optSpM[2], 1},   {&k.optSpM[3], 1},  {&k.optSpC[4], 1},
             };
             for (const auto& [control, value] : values)
                 EXPECT_EQ(control->value, value) << k.nameOf(control);
             EXPECT_EQ(k.Sp[3].caption, "Cid");
             EXPECT_EQ(k.cmdFlg[1].caption, "09.gif");
             EXPECT_EQ(k.cmdFlg[3].caption, "25.gif") << "Europe's flag 3 of the third slot";
             EXPECT_EQ(k.cmdFlg[4].caption, "26.gif");
             EXPECT_EQ(t.w.Karte.caption, "02.gif");
             // Three powers: slot 4's row is greyed, slot 3's is not.
             EXPECT_FALSE(k.Sp[4].enabled || k.cmdFlg[4].enabled || k.optSpM[4].enabled ||
                          k.optSpC[4].enabled);
             EXPECT_TRUE(k.Sp[3].enabled && k.optSpC[3].enabled);
             EXPECT_TRUE(k.optScenWelt.enabled && k.optM2.enabled && k.cmdStandard.enabled);
             p.pressDialogButton(kKonfig, "cmdStandard");
         },
         [&] {
             // Standard restores Settings{}, including the default names, such as Lord Hestwick in
             // slot 2. It also recomputes the flag pictures, returns the map to 01.gif, and sets
             // the menu ticks to recorder on and sound off.
             EXPECT_EQ(g.settings, Settings{});
             for (const Control* c : {&k.optScenWelt, &k.optM4, &k.optLevM, &k.optAusgLga,
                                      &k.chkAufzchg, &k.optSpM[1], &k.optSpC[4]})
                 EXPECT_EQ(c->value, 1) << k.nameOf(c);
             EXPECT_EQ(k.chkSound.value + k.chkLL.value + k.optScenEur.value, 0);
             EXPECT_TRUE(k.Sp[4].enabled);
             EXPECT_EQ(k.Sp[2].caption, "Lord Hestwick");
             EXPECT_EQ(g.flagPicture,
                       (Table<std::string, kPlayers>{"", "08.gif", "14.gif", "16.gif", "21.gif"}));
             EXPECT_EQ(k.cmdFlg[4].caption, "21.gif");
             EXPECT_EQ(t.w.Karte.caption, "01.gif");
             EXPECT_TRUE(t.w.mnuAufzchngAn.checked);
             EXPECT_FALSE(t.w.mnuSound.checked);
             ok();
         }});
}

TEST_F(Konfig, OptionsAndSwitchesEditTheSettingsAndTheMainWindow) {
    g.settings.flag[4] = 2;
    g.settings.sound = 5;  // anything but 0 counts as on; the box shows no tick
    // The one .SVE file makes the load and delete items enabled while Europe is chosen, and
    // disabled again under World.
    std::ofstream("12130800.SVE").put('x');
    run({[&] {
             EXPECT_FALSE(t.w.mnuGesSpieleLaden.enabled) << "no World saved games";
             p.setDialogValue(kKonfig, "optScenEur", 1)
                 .setDialogValue(kKonfig, "optM2", 1)
                 .setDialogValue(kKonfig, "optLevL", 1)
                 .setDialogValue(kKonfig, "chkSound", 1)
                 .setDialogValue(kKonfig, "chkBk", 1)
                 .setDialogValue(kKonfig, "chkAufzchg", 0)
                 .setDialogValue(kKonfig, "optAusgLgm", 1);
         },
         [&] {
             EXPECT_EQ(g.settings.scenario, kEurope);
             EXPECT_EQ(t.w.Karte.caption, "02.gif");
             EXPECT_TRUE(t.w.mnuGesSpieleLaden.enabled && t.w.mnuGesSpieleLoeschen.enabled);
             // Turning the recorder off also disables "show recording".
             EXPECT_FALSE(t.w.mnuAufzchngZeigen.enabled);
             EXPECT_EQ(k.cmdFlg[4].caption, "26.gif");
             EXPECT_EQ(g.flagPicture[4], "26.gif");
             EXPECT_EQ(k.cmdFlg[1].caption, "08.gif");
             EXPECT_EQ(k.optScenWelt.value, 0);
             // optM2 stores two powers as powersMinusOne 1 and disables slots 3 and 4 at once,
             // before OK.
             EXPECT_EQ(g.settings.powersMinusOne, 1);
             EXPECT_FALSE(k.Sp[3].enabled || k.Sp[4].enabled);
             EXPECT_EQ(g.settings.level, kEasy);
             EXPECT_EQ(g.settings.sound, 0) << "the click flips the switch the box showed";
             EXPECT_FALSE(t.w.mnuSound.checked);
             EXPECT_EQ(g.settings.blitzkrieg, 1);
             EXPECT_TRUE(t.w.mnuBlitzkrieg.checked);
             EXPECT_EQ(g.settings.recorder, 0);
             EXPECT_FALSE(t.w.mnuAufzchngAn.checked);
             EXPECT_EQ(g.settings.startSituation, 1);
             p.setDialogValue(kKonfig, "optScenWelt", 1).setDialogValue(kKonfig, "optM4", 1);
         },
         [&] {
             EXPECT_EQ(t.w.Karte.caption, "01.gif");
             EXPECT_FALSE(t.w.mnuGesSpieleLaden.enabled) << "back to World: nothing to load";
             EXPECT_EQ(k.cmdFlg[4].caption, "21.gif");
             EXPECT_TRUE(k.Sp[3].enabled && k.Sp[4].enabled && k.optSpC[4].enabled);
             EXPECT_EQ(k.Sp[4].caption, "H.T. Ambrose") << "the row keeps its contents";
             ok();
         }});
}

// Names are checked only on OK. A rejected name leaves the dialog open, and the second step types
// "Zed" and presses OK again. Focus moves to the box only for the "No valid name" errors.
TEST_F(Konfig, NamesAreCheckedOnOk) {
    struct Case {
        int powersMinusOne;
        int slot;
        std::string typed;
        std::string message;  // "" = accepted
    };
    const Case cases[] = {
        {3, 2, "   ", "No valid name of the second player !"},
        {3, 3, "Ivo ", "No valid name of the third player !"},
        {1, 4, "", "No valid name of the fourth player !"},  // a slot not in play too
        {3, 1, "#", "No valid name of the first player !"},  // nothing typed gets in
        {3, 4, "Lord Hestwick", "Please, change one or more names !"},
        {3, 1, " Corvin  the Red", ""},  // a blank at the start or inside is fine
        {3, 2, "lord hestwick", ""},     // letter case counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g.settings = Settings{};
        g.settings.powersMinusOne = c.powersMinusOne;
        p.log.clear();
        const std::string box = "Sp" + std::to_string(c.slot);
        // The box of a slot not in play cannot be typed into.
        const bool inPlay = c.slot <= c.powersMinusOne + 1;
        if (!inPlay) g.settings.name[c.slot] = c.typed;
        // c, box and inPlay are captured by reference. run finishes within this loop pass, so they
        // outlive every step.
        std::vector<std::function<void()>> steps = {[&] {
            if (inPlay) p.typeDialogText(kKonfig, box, c.typed);
            ok();
        }};
        if (!c.message.empty())
            steps.push_back([&] {
                EXPECT_EQ(p.topDialog(), &k) << "the dialog stays open";
                if (c.message.find("valid") != std::string::npos) {
                    EXPECT_TRUE(k.Sp[c.slot].focusRequested);
                }
                // Choosing four powers enables slot 4's box so that it takes the retyped name.
                if (!inPlay) p.setDialogValue(kKonfig, "optM4", 1);
                p.typeDialogText(kKonfig, box, "Zed");
                ok();
            });
        run(steps);
        const auto messages = test::linesStartingWith(p.log, "msgbox");
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
            // substr leaves these names unchanged, because every accepted case is 15 characters or
            // fewer.
            EXPECT_EQ(g.settings.name[c.slot], c.typed.substr(0, 15));
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{"msgbox Error: " + c.message});
            EXPECT_EQ(g.settings.name[c.slot], "Zed");
        }
    }
}

TEST_F(Konfig, NameBoxesTakeOnlyTheirCharactersUpToFifteen) {
    run({[&] {
        // The backspace is dropped like # and !, rather than deleting the c, so the result is
        // "Abcd".
        p.typeDialogText(kKonfig, "Sp1", "Ab#c\bd!")
            .typeDialogText(kKonfig, "Sp2", "Äö Ü-ß.äüÖ xyz1Q");
        ok();
    }});
    EXPECT_EQ(g.settings.name[1], "Abcd");
    // The limit counts characters and not bytes: the umlauts, ß, blank, hyphen, period and digit
    // are all accepted, and Q would be the sixteenth.
    EXPECT_EQ(g.settings.name[2], "Äö Ü-ß.äüÖ xyz1") << "15 characters, the 16th refused";
}

// A click on a flag in the choice dialog changes the setting and the configuration's button at
// once. A later click before Start replaces it, and switching to Europe changes the pictures
// offered.
TEST_F(Konfig, FlagChoiceShowsTheSlotsFlagsAndTakesTheLastOneClicked) {
    FlgWahlModel& f = s.w.flgwahl;
    run({[&] { p.pressDialogButton(kKonfig, "cmdFlg4"); },
         [&] {
             ASSERT_EQ(p.topDialog(), &f);
             EXPECT_EQ(f.cmdFlg[1].caption, "20.gif");
             EXPECT_EQ(f.cmdFlg[2].caption, "21.gif");
             EXPECT_EQ(f.cmdFlg[3].caption, "22.gif");
             EXPECT_EQ(f.cmdFlg[4].caption, "23.gif");
             p.pressDialogButton(kFlgWahl, "cmdFlg3");
         },
         [&] {
             EXPECT_EQ(g.settings.flag[4], 3);
             EXPECT_EQ(k.cmdFlg[4].caption, "22.gif");
             p.pressDialogButton(kFlgWahl, "cmdFlg4").pressDialogButton(kFlgWahl, "cmdStart");
         },
         [&] {
             EXPECT_EQ(p.topDialog(), &k);
             p.setDialogValue(kKonfig, "optScenEur", 1).pressDialogButton(kKonfig, "cmdFlg3");
         },
         [&] {
             EXPECT_EQ(f.flagSlot, 3);
             EXPECT_EQ(f.cmdFlg[2].caption, "24.gif") << "Europe's pictures";
             EXPECT_EQ(f.cmdFlg[3].caption, "25.gif");
             p.pressDialogButton(kFlgWahl, "cmdFlg2").pressDialogButton(kFlgWahl, "cmdStart");
             // OK is queued after Start, so it waits until the flag dialog has closed and the
             // configuration dialog takes input again.
             ok();
         }});
    EXPECT_EQ(g.settings.flag[4], 4);
    EXPECT_EQ(g.flagPicture[4], "23.gif");
    EXPECT_EQ(g.settings.flag[3], 2);
    EXPECT_EQ(g.flagPicture[3], "24.gif");
    // Slot 1 was never changed and keeps its default picture.
    EXPECT_EQ(g.flagPicture[1], "08.gif");
}

TEST_F(Konfig, LoadedGameLocksItsSituationAndNeverWritesTheSettings) {
    g.startMode = 1;
    chooseSavedGame("03141435.SVD");
    const auto before = settingsFile();
    // A readable saved game locks the scenario, the powers, the starting situation and Standard.
    // Level, switches, names, kinds and flags stay editable, and OK leaves VELKOR03.INI byte for
    // byte as it was.
    run({[&] {
        for (const Control* c :
             {&k.frmContintent, &k.optScenWelt, &k.optScenEur, &k.frmMächte, &k.optM2, &k.optM3,
              &k.optM4, &k.frmAusgLg, &k.optAusgLga, &k.optAusgLgm, &k.cmdStandard})
            EXPECT_FALSE(c->enabled) << k.nameOf(c);
        for (const Control* c : {&k.optLevL, &k.chkSound, &k.chkLL, &k.chkAufzchg, &k.Sp[1],
                                 &k.optSpM[2], &k.cmdFlg[1]})
            EXPECT_TRUE(c->enabled) << k.nameOf(c);
        p.setDialogValue(kKonfig, "optSp2M", 1).typeDialogText(kKonfig, "Sp1", "Newname");
        ok();
    }});
    EXPECT_EQ(g.settings.kind[2], kHuman);
    EXPECT_EQ(g.settings.name[1], "Newname");
    EXPECT_EQ(settingsFile(), before);

    // The locked options take no clicks.
    g.startMode = 1;
    chooseSavedGame("03141436.SVD");
    // Both are reset because run left them set, and whenIdle still refers to run's locals, which
    // are gone. With no step to press OK, the refused click leaves the dialog waiting until the
    // script runs dry and throws.
    p.acceptConfiguration = false;
    p.whenIdle = nullptr;
    p.setDialogValue(kKonfig, "optScenEur", 1);
    EXPECT_THROW(showKonfig(s), ScriptExhausted);
}

TEST_F(Konfig, ASavedGameStoresEachSettingInTheFormItWasLastSetIn) {
    // Slot 2's flag is chosen in the flag dialog; the others stay as read.
    run({[&] {
        p.pressDialogButton(kKonfig, "cmdFlg2");
        p.pressDialogButton(kFlgWahl, "cmdFlg4");
        p.pressDialogButton(kFlgWahl, "cmdStart");
        ok();
    }});
    // Slot 2, which was set in the flag dialog, has form 2, and the other slots keep 17.
    EXPECT_EQ(g.settingForm.flag, (Table<int, kPlayers>{0, 17, 2, 17, 17}));
    const std::vector<std::uint8_t> bytes = encodeSavedGame(savedGameOf(g));
    // Reads a 16-bit value low byte first, so word(20) combines bytes 20 and 21.
    auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    // The dialog selected the powers and the kinds as it opened: two bytes.
    EXPECT_EQ(word(0), 2);
    // Offsets 4, 8, 12 and 16 hold the forms of the four kinds, four bytes apart.
    for (std::size_t at = 4; at < 20; at += 4) EXPECT_EQ(word(at), 2);
    // The offsets show how each form decides the value's width. Slot 1 has form 17 at 20, and its
    // flag takes the single byte 22. Slot 2 has form 2 at 23, and its flag 4 takes the word at 25.
    // Slot 3's form then follows at 27.
    EXPECT_EQ(word(20), 17);
    EXPECT_EQ(bytes[22], g.settings.flag[1]);
    EXPECT_EQ(word(23), 2);
    EXPECT_EQ(word(25), 4);
    EXPECT_EQ(word(27), 17);
}

// A selected file that cannot be read sets startMode back to 0 and leaves every option enabled. An
// error box gives the reason.
TEST_F(Konfig, ASavedGameThatCannotBeReadGivesWayToANewGame) {
    g.startMode = 1;
    g.selectedFile = "03141435.SVD";  // not there
    run({[&] {
        EXPECT_TRUE(k.optScenEur.enabled);
        EXPECT_TRUE(k.cmdStandard.enabled);
        ok();
    }});
    EXPECT_EQ(g.startMode, 0);
    EXPECT_EQ(
        test::linesStartingWith(p.log, "msgbox Error"),
        (std::vector<std::string>{"msgbox Error: The saved game 03141435.SVD cannot be read:\r\n"
                                  "the file is missing or cannot be opened."}));
}

TEST(KonfigInMain, FourHumansChosenInTheDialogPlayTheGameAndAreWritten) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    // All actions are queued before runProgram. The configuration dialog consumes its actions at
    // start, and the menu choice and quit answer come later from the game's wait.
    t.platform.setDialogValue(kKonfig, "optSp2M", 1)
        .setDialogValue(kKonfig, "optSp3M", 1)
        .setDialogValue(kKonfig, "optSp4M", 1)
        .typeDialogText(kKonfig, "Sp2", "Bea")
        .pressDialogButton(kKonfig, "cmdStart")
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(t.platform.actionsLeft(), 0u);
    EXPECT_EQ(t.g.settings.kind, (Table<int, kPlayers>{0, kHuman, kHuman, kHuman, kHuman}));
    // humanCount follows the kinds chosen in the dialog, not the defaults.
    EXPECT_EQ(t.g.humanCount, 4);
    // The start summary names the players as configured.
    bool beaShown = false;
    for (const auto& line : t.platform.log) beaShown |= line.find("Bea") != std::string::npos;
    EXPECT_TRUE(beaShown);
    std::ifstream in("VELKOR03.INI", std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(file.size(), 14u);
    // Bytes 10 to 13 of the written settings file each hold 1 once all four slots are human.
    EXPECT_EQ(std::vector<char>(file.begin() + 10, file.begin() + 14),
              (std::vector<char>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace velkor
