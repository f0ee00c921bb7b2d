// The help window and the about box of the menu "?...".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "files/help_text.h"
#include "tests/support.h"
#include "ui/wait.h"

namespace velkor {
namespace {

const std::vector<std::string> kTip = {
    "Velkor Help.lblInfo: Tip: you can mark the whole text (or parts) and copy it into the "
    "clipboard by\r\nclicking the right mouse button; later on you can print the text in the "
    "clip-\r\nboard.",
};

// The help file is looked for in the data folder, here the play folder.
class HelpWindows : public test::BoardFixture {
  protected:
    HelpWindows() : BoardFixture(test::FolderStart::kDataCopies) {}

    // Chooses the menu command and runs the game's pump; once the dialog
    // waits, what it shows is kept in `seen...` and `close` queues the
    // action that closes it.
    void openAndClose(const std::string& menu, const std::function<void()>& close) {
        p.chooseMenu(menu);
        p.whenIdle = [this, close](WaitKind kind) {
            if (kind != WaitKind::kDialog) return;
            if (WindowModel* top = p.topDialog()) seenTitles.push_back(top->title);
            seenText = s.w.showdoc.txtDoc.caption;
            seenModal = p.modalWindows;
            close();
        };
        pauseWithEvents(s, 1);
        p.whenIdle = nullptr;
        EXPECT_EQ(p.actionsLeft(), 0u);
    }
    void closeHelp() {
        openAndClose("Help", [this] { p.pressDialogButton("Velkor Help", "cmdSchliessen"); });
    }
    void writeHelpFile(const std::string& bytes) {
        std::ofstream(kHelpFileName, std::ios::binary) << bytes;
    }

    std::vector<std::string> seenTitles;
    std::string seenText;
    std::vector<WindowModel*> seenModal;
};

TEST_F(HelpWindows, HelpShowsTheTipAndTheFileInItsCodePage) {
    // "Größe", the euro sign and a curly quote are single bytes in the file.
    writeHelpFile(
        "Gr\xF6\xDF"
        "e 5 \x80\r\n\x93quoted\x94\r\n");
    p.log.clear();
    // The help opens from a wait of the running game and is answered in its
    // own dialog wait.
    closeHelp();

    EXPECT_EQ(seenText, "Gr\u00f6\u00dfe 5 \u20ac\r\n\u201cquoted\u201d\r\n");
    ASSERT_EQ(seenModal.size(), 1u);
    EXPECT_EQ(seenModal[0], &s.w.showdoc) << "shown modally";
    EXPECT_EQ(test::linesStartingWith(p.log, "Velkor Help.lblInfo"), kTip);
    EXPECT_EQ(test::linesStartingWith(p.log, "show"),
              (std::vector<std::string>{"show Velkor Help"}));
    EXPECT_EQ(p.openWindows.size(), 1u) << "Close discards the window";
}

TEST_F(HelpWindows, TheShippedHelpFileIsShownWhole) {
    std::ifstream in(std::string(VELKOR_DATA_DIR) + "/VELKOR.DOC", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 1000u);
    closeHelp();
    EXPECT_EQ(seenText, helpTextFromBytes(bytes));
    EXPECT_EQ(seenText.substr(0, 32), "VELKOR v3.1  -  PLAYER'S GUIDE\r\n");
}

TEST_F(HelpWindows, MissingHelpFileLeavesTheTextEmpty) {
    folder.remove("VELKOR.DOC");
    closeHelp();
    EXPECT_EQ(seenTitles, (std::vector<std::string>{"Velkor Help"}));
    EXPECT_EQ(seenText, "");
    EXPECT_EQ(test::linesStartingWith(p.log, "Velkor Help.lblInfo"), kTip);
}

// After an upgrade the play folder may still hold the copy an earlier
// version made there; the help comes from the installed data all the same.
TEST_F(HelpWindows, TheInstalledTextIsShownNotAnOldCopy) {
    writeHelpFile("the old text");
    const auto installed = folder.path() / "share";
    std::filesystem::create_directories(installed);
    std::ofstream(installed / kHelpFileName, std::ios::binary) << "the new text";
    p.useDataFolder(std::make_shared<DataFolder>(installed));
    closeHelp();
    EXPECT_EQ(seenText, "the new text");
    std::ifstream old(kHelpFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "the old text");
}

TEST_F(HelpWindows, CloseEnterAndEscapeCloseEachWindow) {
    struct Case {
        const char* menu;
        const char* title;
        int how;  // 0 the button, 1 Enter, 2 Escape
    };
    const Case cases[] = {
        {"Help", "Velkor Help", 0},          {"Help", "Velkor Help", 1},
        {"Help", "Velkor Help", 2},          {"About Velkor", "About Velkor", 0},
        {"About Velkor", "About Velkor", 1}, {"About Velkor", "About Velkor", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.how));
        seenTitles.clear();
        openAndClose(c.menu, [&] {
            if (c.how == 0)
                p.pressDialogButton(c.title,
                                    std::string(c.menu) == "Help" ? "cmdSchliessen" : "cmdOK");
            else if (c.how == 1)
                p.pressDialogEnter(c.title);
            else
                p.pressDialogEscape(c.title);
        });
        EXPECT_EQ(seenTitles, (std::vector<std::string>{c.title})) << "one wait, then closed";
        EXPECT_EQ(p.openWindows.size(), 1u);
        EXPECT_TRUE(p.modalWindows.empty());
    }
}

TEST_F(HelpWindows, AboutBoxAsLaidOut) {
    p.log.clear();
    openAndClose("About Velkor", [this] { p.pressDialogButton("About Velkor", "cmdOK"); });
    const InfoModel& d = s.w.info;
    EXPECT_EQ(d.clientWidth, 5430);
    EXPECT_EQ(d.clientHeight, 3225);
    EXPECT_FALSE(d.closeBox);
    EXPECT_EQ(d.picIcon.caption, "01.ico");
    EXPECT_EQ(d.defaultButton, &d.cmdOK);
    EXPECT_EQ(test::linesStartingWith(p.log, "About Velkor.lblTitle"),
              (std::vector<std::string>{"About Velkor.lblTitle: Velkor v3.1"}));
    EXPECT_EQ(test::linesStartingWith(p.log, "About Velkor.lblDescription").size(), 1u);
    EXPECT_EQ(test::linesStartingWith(p.log, "About Velkor.cmdOK"),
              (std::vector<std::string>{"About Velkor.cmdOK: OK"}));
}

TEST(HelpText, ControlCharactersBecomeBlanks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\nb"},
        {"a\rb", "a b"},
        {std::string("a\0b", 3), "a b"},
        {"a\tb\x1B[1m\x7F", "a\tb [1m "},
        {"\xE9t\xE9 \x9C", "\u00e9t\u00e9 \u0153"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(helpTextFromBytes(c.bytes), c.text);
}

}  // namespace
}  // namespace velkor
