// The per-user play folder of the windowed game.
#include "core/play_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "ui/data_folder.h"
#include "ui/platform.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

TEST(PlayFolder, FollowsXdgDataHomeOrTheHomeFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/velkor"},
        {nullptr, "/home/me", "/home/me/.local/share/velkor"},
        {"", "/home/me", "/home/me/.local/share/velkor"},
        {"relative/path", "/home/me", "/home/me/.local/share/velkor"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"/data/me", nullptr, "/data/me/velkor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playFolderPath(c.xdg, c.home), fs::path(c.folder))
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

class PlayFolderFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("velkor-play-folder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "prefix" / "share" / "velkor");
        fs::create_directories(root / "source");
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root;
};

TEST_F(PlayFolderFiles, InstalledDataBesideTheProgramElseTheSourceTree) {
    const fs::path bin = root / "prefix" / "bin";
    // An empty share/velkor is no installation.
    EXPECT_EQ(shippedDataFolder(bin, root / "source"), root / "source");
    write(root / "prefix" / "share" / "velkor" / "VELKOR01.BIN", "x");
    EXPECT_EQ(shippedDataFolder(bin, root / "source"),
              fs::weakly_canonical(root / "prefix" / "share" / "velkor"));
}

TEST_F(PlayFolderFiles, InstalledDataInTheGamesLayout) {
    const fs::path games = root / "prefix" / "games";
    const fs::path data = root / "prefix" / "share" / "games" / "velkor";
    fs::create_directories(games);
    fs::create_directories(data);
    EXPECT_EQ(shippedDataFolder(games, root / "source"), root / "source");
    write(data / "VELKOR01.BIN", "x");
    EXPECT_EQ(shippedDataFolder(games, root / "source"), fs::weakly_canonical(data));
}

TEST_F(PlayFolderFiles, MadeWhereMissingAndNamedWhenItCannotBe) {
    const fs::path play = root / "new" / "deep" / "velkor";
    EXPECT_EQ(makePlayFolder(play), "");
    EXPECT_TRUE(fs::is_directory(play));
    // Nothing is put into it: it holds only what the game writes.
    EXPECT_TRUE(fs::is_empty(play));
    EXPECT_EQ(makePlayFolder(play), "");

    // A file where the folder should be: no folder to play in.
    write(root / "blocked", "");
    const std::string error = makePlayFolder(root / "blocked");
    EXPECT_NE(error.find("blocked"), std::string::npos);
}

TEST_F(PlayFolderFiles, DataFilesFoundInAnyLetterCaseThroughOneListing) {
    const fs::path data = root / "source";
    write(data / "08.gif", "flag");
    write(data / "VELKOR.DOC", "help");
    fs::create_directories(data / "sub.gif");  // folders are not data files
    const DataFolder folder(data);
    EXPECT_EQ(folder.find("08.GIF"), (data / "08.gif").string());
    EXPECT_EQ(folder.find("velkor.doc"), (data / "VELKOR.DOC").string());
    EXPECT_EQ(folder.find("SUB.GIF"), "");
    EXPECT_EQ(folder.find("09.gif"), "");
    // What the listing saw is what counts for the whole run.
    write(data / "09.gif", "later");
    EXPECT_EQ(folder.find("09.gif"), "");
    EXPECT_EQ(DataFolder(root / "nowhere").find("08.gif"), "");
}

// An installation may link its data files from elsewhere: a link counts as
// what it points to, and one that points to nothing is no file.
TEST_F(PlayFolderFiles, ALinkedDataFileIsFoundAndADanglingLinkIsNot) {
    const fs::path data = root / "source";
    fs::create_directories(root / "elsewhere" / "pictures");
    write(root / "elsewhere" / "08.gif", "flag");
    fs::create_symlink(root / "elsewhere" / "08.gif", data / "08.GIF");
    fs::create_directory_symlink(root / "elsewhere" / "pictures", data / "09.gif");
    fs::create_symlink(root / "elsewhere" / "gone.gif", data / "10.gif");
    const DataFolder folder(data);
    EXPECT_EQ(folder.find("08.gif"), (data / "08.GIF").string());
    EXPECT_EQ(folder.find("09.gif"), "");
    EXPECT_EQ(folder.find("10.gif"), "");
}

// The game lists its files by name patterns ("*.SVD") and finds its own
// files in any letter case by their names; nothing but * and ? is special.
TEST(FileNamePatterns, StarAndQuestionMarkInAnyLetterCaseAndNothingElse) {
    struct Case {
        const char *name, *pattern;
        bool matches;
    };
    const Case cases[] = {
        {"12130800.SVD", "*.SVD", true},
        {"12130800.svd", "*.SVD", true},
        {"12130800.SVE", "*.SVD", false},
        {"AUTOSAVE.SVD", "*SAVE*", true},
        {".hidden.SVD", "*.SVD", true},
        {"VELKOR03.INI", "velkor03.ini", true},
        {"VELKOR03.INI.tmp", "velkor03.ini", false},
        {"08.gif", "0?.GIF", true},
        {"108.gif", "0?.GIF", false},
        {"a[1].SVD", "A[1].svd", true},
        {"a1.SVD", "a[1].SVD", false},
        {"back\\slash.SVD", "BACK\\slash.svd", true},
        {"backslash.SVD", "back\\slash.SVD", false},
        {"", "*", true},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}
}  // namespace
}  // namespace velkor
