// The settings file: its record byte for byte, the names in the Windows code
// page, the menu switches, and files that are short or damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "tests/support.h"
#include "ui/menu_commands.h"
#include "ui/spiel_window.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::writeFile;

// A text as the files hold it: 16-bit length, then the bytes.
Bytes text(const std::string& bytes) {
    // The length is stored low byte first: "Ann" gives {3, 0, 'A', 'n', 'n'}, and a 300-byte text
    // would start {44, 1}.
    Bytes out{static_cast<std::uint8_t>(bytes.size() & 0xFF),
              static_cast<std::uint8_t>(bytes.size() >> 8)};
    for (const char c : bytes) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

// `a` is taken by value, so appending never changes the caller's vector.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reserved field, then sound .. flag of slot 4, as on the first start.
const Bytes kDefaultValues{0, 0, 0, 0, 0, 1, 3, 2, 2, 1, 1, 2, 2, 2, 1, 3, 1, 2};
// 12 + 13 + 12 + 12 name bytes plus four 2-byte lengths make 57. Together with the 18 value bytes,
// the default record is 75 bytes. The tests below address single values by offset: 2 sound, 3
// blitzkrieg, 6 powers, 7 level, 9 recorder.
const Bytes kDefaultNames =
    text("Corvin Malde") + text("Lord Hestwick") + text("Ivo Drabenko") + text("H.T. Ambrose");

Bytes withValue(Bytes record, std::size_t offset, std::uint8_t value) {
    record[offset] = value;
    return record;
}

// A name that contains "INI." marks a temporary file such as "VELKOR03.INI.tmp". "VELKOR03.INI"
// and "VELKOR03-damaged.INI" do not match.
bool leftoverTemporaryFile() {
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        if (entry.path().filename().string().find("INI.") != std::string::npos) return true;
    return false;
}

TEST(SettingsFile, FirstStartWritesTheDefaultRecord) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    ASSERT_TRUE(t.platform.findFile("VELKOR03.INI").empty());
    t.g.settings.level = kHard;  // what memory holds must not reach the new file
    loadSettings(t.session);

    // The record must be the defaults, not the hard level held in memory before the load.
    const Bytes record = fileBytes("VELKOR03.INI");
    EXPECT_EQ(record.size(), 75u);
    EXPECT_EQ(record, kDefaultValues + kDefaultNames);
    EXPECT_FALSE(leftoverTemporaryFile());

    const Settings& s = t.g.settings;
    EXPECT_EQ(s.scenario, kWorld);
    EXPECT_EQ(s.powers(), 4);
    EXPECT_EQ(s.level, kMedium);
    EXPECT_EQ(s.startSituation, 2);
    EXPECT_EQ(s.recorder, 1);
    EXPECT_EQ(s.kind, (Table<int, kPlayers>{0, kHuman, kComputer, kComputer, kComputer}));
    EXPECT_EQ(s.name[2], "Lord Hestwick");
    // The copy kept as read must equal the settings in force.
    EXPECT_EQ(t.g.settingsAsRead, s);
    EXPECT_TRUE(t.w.mnuAufzchngAn.checked);
    EXPECT_FALSE(t.w.mnuSound.checked);
    EXPECT_FALSE(t.w.mnuBlitzkrieg.checked);
    EXPECT_TRUE(t.w.mnuSound.enabled);
}

// Windows-1252 takes Ä, ß, € and ë as single bytes. Ł and ź have no byte there and become '?'. A
// 16-letter name is cut to its first 15 letters.
TEST(SettingsFile, NamesTravelInTheWindowsCodePage) {
    struct Case {
        std::string name;    // as the program holds it
        std::string stored;  // the bytes in the file
        std::string readBack;
    };
    const Case cases[] = {
        {"Abcdefghijklmno", "Abcdefghijklmno", "Abcdefghijklmno"},
        {"", "", ""},
        {"Ärger Öl Üß-äöü", "\xC4rger \xD6l \xDC\xDF-\xE4\xF6\xFC", "Ärger Öl Üß-äöü"},
        {"€ Zoë", "\x80 Zo\xEB", "€ Zoë"},
        {"Łódź",
         "?\xF3"
         "d?",
         "?ód?"},
        {"Sixteen letters!", "Sixteen letters", "Sixteen letters"},
    };
    test::PlayFolder folder;
    test::ScriptedSession t;
    for (const Case& c : cases) {
        // Reset each time so the other three names stay at their defaults in the expected record.
        t.g.settings = Settings{};
        t.g.settings.name[2] = c.name;
        saveSettings(t.session);
        // Each record replaces the one before whole, shorter or not.
        EXPECT_EQ(fileBytes("VELKOR03.INI"), kDefaultValues + text("Corvin Malde") +
                                                 text(c.stored) + text("Ivo Drabenko") +
                                                 text("H.T. Ambrose"))
            << c.name;
        // Overwritten first, so the value read back can only come from the file.
        t.g.settings.name[2] = "x";
        loadSettings(t.session);
        EXPECT_EQ(t.g.settings.name[2], c.readBack);
        EXPECT_EQ(t.g.settingsAsRead.name[2], c.readBack);
    }
}

TEST(SettingsFile, CheckMarksFollowTheSwitchesInTheFile) {
    struct Case {
        std::uint8_t sound, blitzkrieg, recorder;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
    test::PlayFolder folder;
    test::ScriptedSession t;
    for (const Case& c : cases) {
        Bytes record = kDefaultValues + kDefaultNames;
        record[2] = c.sound;
        record[3] = c.blitzkrieg;
        record[9] = c.recorder;
        // Stored in small letters: the file is found whatever its letter case.
        writeFile("velkor03.ini", record);
        // The window is discarded before each reading, so the checked marks come from this reading
        // only.
        discardSpielWindow(t.session);
        loadSettings(t.session);
        EXPECT_EQ(t.w.mnuSound.checked, c.sound == 1);
        EXPECT_EQ(t.w.mnuBlitzkrieg.checked, c.blitzkrieg == 1);
        EXPECT_EQ(t.w.mnuAufzchngAn.checked, c.recorder == 1);
        EXPECT_TRUE(t.w.mnuSound.enabled);
        // The file keeps its small letters: reading does not rename it.
        EXPECT_EQ(t.platform.listFiles("VELKOR03.INI"), std::vector<std::string>{"velkor03.ini"});
    }
}

TEST(SettingsFile, BlitzkriegInATwoPowerGameKeepsTheConfiguredLevel) {
    test::PlayFolder folder;
    Bytes record = kDefaultValues + kDefaultNames;
    record[6] = 1;  // two powers
    record[7] = kHard;
    record[9] = 0;
    writeFile("VELKOR03.INI", record);
    test::ScriptedSession t;
    t.g.introShown = 1;
    // The game waits under its start situation, the level rule having put
    // level 1 in force.
    t.platform.chooseMenu("Blitzkrieg on")
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(t.g.settings.level, kEasy) << "the level in play stays";
    // Only the blitzkrieg byte changes. The level byte keeps the configured hard, not the easy in
    // force.
    EXPECT_EQ(fileBytes("VELKOR03.INI"), withValue(record, 3, 1));
}

TEST(SettingsFile, MenuSwitchesWriteOnlyForANewGame) {
    struct Case {
        PendingCommand command;
        std::size_t offset;
        int Settings::*field;
        MenuCommand SpielModel::*item;
    };
    const Case cases[] = {
        {PendingCommand::kSound, 2, &Settings::sound, &SpielModel::mnuSound},
        {PendingCommand::kBlitzkrieg, 3, &Settings::blitzkrieg, &SpielModel::mnuBlitzkrieg},
        {PendingCommand::kAufzchngAn, 9, &Settings::recorder, &SpielModel::mnuAufzchngAn},
    };
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    for (const int startMode : {0, 1}) {
        for (const Case& c : cases) {
            // Each case starts from a freshly written default record.
            fs::remove("VELKOR03.INI");
            discardSpielWindow(t.session);
            loadSettings(t.session);
            const Bytes before = fileBytes("VELKOR03.INI");
            g.startMode = startMode;
            g.configuredLevel = kHard;
            g.settings.level = kEasy;
            // The member pointers let one loop toggle any of the three switches.
            const int was = g.settings.*c.field;

            runMenuCommand(t.session, c.command);
            const int now = g.settings.*c.field;
            EXPECT_EQ(now, 1 - was);
            EXPECT_EQ((t.w.*c.item).checked, now == 1);
            EXPECT_EQ(g.settings.level, kEasy);
            Bytes expected = before;
            // Only with startMode 0 is the file rewritten. The level byte then holds
            // configuredLevel (hard), not the easy in play.
            if (startMode == 0) {
                expected[c.offset] = static_cast<std::uint8_t>(now);
                expected[7] = kHard;
            }
            EXPECT_EQ(fileBytes("VELKOR03.INI"), expected)
                << "start mode " << startMode << ", byte " << c.offset;
        }
    }
    // Switching the recorder on begins a record at once.
    g.recordRow = 0;
    g.settings.recorder = 0;
    runMenuCommand(t.session, PendingCommand::kAufzchngAn);
    EXPECT_EQ(g.recordRow, 1);
}

TEST(SettingsFile, DamagedFilesKeepWhatCanBeReadAndAreRepaired) {
    const Bytes sound = withValue(kDefaultValues, 2, 1);
    struct Case {
        const char* what;
        Bytes file;
        Settings expected;
        bool rewritten;
    };
    std::vector<Case> cases;
    Settings s;
    cases.push_back({"empty", {}, Settings{}, true});

    s = Settings{};
    s.sound = 1;
    s.blitzkrieg = 1;
    s.scenario = kEurope;
    s.powersMinusOne = 1;
    s.level = kHard;
    s.startSituation = 1;
    // Nine bytes reach offset 8. The values read up to there are kept; the recorder and everything
    // after it fall back to defaults.
    cases.push_back({"cut before the recorder", Bytes{0, 0, 1, 1, 0, 2, 1, 3, 1}, s, true});

    s = Settings{};
    s.sound = 1;
    s.name[1] = "Ann";
    // The second name claims 13 bytes but only 4 follow. The first name is kept and the rest fall
    // back to defaults.
    cases.push_back({"cut inside the second name",
                     sound + text("Ann") + Bytes{13, 0, 'L', 'o', 'r', 'd'}, s, true});

    s = Settings{};
    s.sound = 1;
    s.name[1] = "Ann";
    s.name[3] = "Cid";
    s.name[4] = "Dan";
    // Bytes 7, 11 and 16 get 4, 0 and 5, and those values fall back to defaults. The 20-byte
    // second name does too, while the other three names are kept.
    cases.push_back({"level, kind and flag out of range, one name too long",
                     withValue(withValue(withValue(sound, 7, 4), 11, 0), 16, 5) + text("Ann") +
                         text("Twenty letters long.") + text("Cid") + text("Dan"),
                     s, true});

    s = Settings{};
    s.sound = 1;
    s.name[2] = "Bea";
    // The first name holds a control byte and falls back to its default; the names after it are
    // still read.
    cases.push_back(
        {"a control character in a name",
         sound + text("Al\x07") + text("Bea") + text("Ivo Drabenko") + text("H.T. Ambrose"), s,
         true});

    s = Settings{};
    s.sound = 1;
    // Extra bytes after a complete record change nothing, and the file is not rewritten.
    cases.push_back(
        {"bytes behind a sound record", sound + kDefaultNames + Bytes{'x', 'y'}, s, false});

    test::PlayFolder folder;
    test::ScriptedSession t;
    for (const Case& c : cases) {
        writeFile("VELKOR03.INI", c.file);
        loadSettings(t.session);
        EXPECT_EQ(t.g.settings, c.expected) << c.what;
        EXPECT_EQ(t.g.settingsAsRead, c.expected) << c.what;
        // A repaired file is exactly the encoding of what was kept. Otherwise the bytes must stay
        // as they were written.
        EXPECT_EQ(fileBytes("VELKOR03.INI"), c.rewritten ? encodeSettings(c.expected) : c.file)
            << c.what;
    }
}

// The player's names and choices in a damaged file are not lost: the file
// is copied aside before it is repaired, and the player is told once.
TEST(SettingsFile, ADamagedFileIsKeptAsideAndThePlayerToldOnce) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    // Nine arbitrary bytes; the message names the sound switch as the first fault found.
    const Bytes random{0x9C, 0x11, 0xF0, 0x42, 0x07, 0xEE, 0x31, 0x00, 0xAB};
    const Bytes cut = Bytes{0, 0, 1, 1, 0, 2, 1, 3, 1};
    auto told = [&] {
        return test::linesStartingWith(t.platform.log, "msgbox Damaged file: The settings file")
            .size();
    };
    writeFile("VELKOR03.INI", random);
    loadSettings(t.session);
    EXPECT_EQ(fileBytes("VELKOR03-damaged.INI"), random);
    EXPECT_EQ(fileBytes("VELKOR03.INI"), encodeSettings(Settings{}));
    ASSERT_EQ(told(), 1u);
    EXPECT_EQ(t.platform.log.back(),
              "msgbox Damaged file: The settings file VELKOR03.INI is damaged:\r\n"
              "the sound switch is out of range.\r\n\r\n"
              "It is kept as VELKOR03-damaged.INI, and the values that could not be read are "
              "back at their defaults.");

    // The file was rewritten with defaults, so a second reading finds nothing to report.
    loadSettings(t.session);  // repaired: nothing more to tell
    EXPECT_EQ(told(), 1u);

    writeFile("VELKOR03.INI", cut);
    loadSettings(t.session);
    EXPECT_EQ(fileBytes("VELKOR03-damaged.INI"), random);
    // The first copy already exists, so the second damaged file is kept under "-2" and the first
    // stays as it was.
    EXPECT_EQ(fileBytes("VELKOR03-damaged-2.INI"), cut);
    EXPECT_EQ(told(), 2u);
    EXPECT_NE(t.platform.log.back().find("is damaged:\r\nthe file ends too early.\r\n"),
              std::string::npos);
}

TEST(SettingsFile, AFolderThatCannotTakeTheFileLeavesTheSettingsInMemory) {
    test::PlayFolder folder;
    // A directory with the settings file's name can be neither read as the file nor replaced.
    fs::create_directory("VELKOR03.INI");
    test::ScriptedSession t;
    t.g.settings.name[1] = "Ann";
    loadSettings(t.session);
    // A failed reading keeps what memory held.
    EXPECT_EQ(t.g.settings.name[1], "Ann");
    t.g.settings.sound = 1;
    saveSettings(t.session);
    // Saving fails: the directory is still there, and no temporary file remains.
    EXPECT_TRUE(fs::is_directory("VELKOR03.INI"));
    EXPECT_FALSE(leftoverTemporaryFile());
}

}  // namespace
}  // namespace velkor
