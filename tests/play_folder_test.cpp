// The per-user play folder of the windowed game.
#include "core/play_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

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

TEST_F(PlayFolderFiles, CopiesOnlyWhatIsMissingAndKeepsThePlayersFiles) {
    const fs::path data = root / "prefix" / "share" / "velkor";
    write(data / "VELKOR01.BIN", "neighbours");
    write(data / "01.gif", "map");
    write(data / "VELKOR.DOC", "help");
    fs::create_directories(data / "sub");  // folders are not data files
    const fs::path play = root / "xdg" / "velkor";
    fs::create_directories(play);
    write(play / "VELKOR.DOC", "the player's own");
    write(play / "01.GIF", "same file, other letter case");
    write(play / "VELKOR03.INI", "settings");

    const FilledFolder filled = fillPlayFolder(play, data);
    EXPECT_TRUE(filled.usable);
    EXPECT_TRUE(filled.errors.empty());
    EXPECT_EQ(filled.copied, (std::vector<std::string>{"VELKOR01.BIN"}));
    EXPECT_EQ(read(play / "VELKOR01.BIN"), "neighbours");
    EXPECT_EQ(read(play / "VELKOR.DOC"), "the player's own");
    EXPECT_EQ(read(play / "VELKOR03.INI"), "settings");
    // Nothing else: no second map beside "01.GIF", no folder, no leftover
    // temporary file.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(play))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"01.GIF", "VELKOR.DOC", "VELKOR01.BIN", "VELKOR03.INI"}));

    // A second start finds everything in place.
    EXPECT_TRUE(fillPlayFolder(play, data).copied.empty());
}

TEST_F(PlayFolderFiles, CreatesTheFolderAndReportsWhatItCannotDo) {
    const fs::path data = root / "source";
    write(data / "02.gif", "europe");
    const fs::path play = root / "new" / "deep" / "velkor";
    FilledFolder filled = fillPlayFolder(play, data);
    EXPECT_TRUE(filled.usable);
    EXPECT_EQ(read(play / "02.gif"), "europe");

    // A file where the folder should be: no folder to play in.
    write(root / "blocked", "");
    filled = fillPlayFolder(root / "blocked", data);
    EXPECT_FALSE(filled.usable);
    ASSERT_EQ(filled.errors.size(), 1u);
    EXPECT_NE(filled.errors[0].find("blocked"), std::string::npos);

    // No data where the data should be: the folder is still usable, and the
    // start-up check will name what is missing.
    filled = fillPlayFolder(root / "other", root / "nowhere");
    EXPECT_TRUE(filled.usable);
    EXPECT_EQ(filled.errors.size(), 1u);
}

}  // namespace
}  // namespace velkor
