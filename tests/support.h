// Shared test fixtures: a play folder, and a session on the scripted
// platform that reads the shipped data files where they lie.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "ui/data_folder.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor::test {

// The shipped data files in the source tree, listed for one session: the
// game lists its data folder once per run and checks it once.
std::shared_ptr<DataFolder> shippedData();

// What a play folder holds when it is made.
enum class FolderStart {
    kEmpty,
    // Copies of the shipped data files, which the sessions then read there:
    // for the tests of a play folder that holds data of its own (a file
    // missing, an old copy left beside the game).
    kDataCopies,
};

// A fresh working directory, where the game writes its files; the previous
// working directory comes back afterwards.
class PlayFolder {
  public:
    explicit PlayFolder(FolderStart start = FolderStart::kEmpty);
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    std::filesystem::path path() const { return dir_; }
    // Removes a copied data file.
    void remove(const std::string& name);
    // Whether the play folder in use holds copies of the data files.
    static bool dataCopiesInUse();

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    bool dataCopies_ = false;
    const PlayFolder* outer_ = nullptr;
};

struct ScriptedSession {
    ScriptedSession() {
        platform.attach(session);
        session.fixedSeed = 12345;
        // Otherwise the data folder is the working directory, as for the game.
        if (!PlayFolder::dataCopiesInUse()) platform.useDataFolder(shippedData());
    }
    ScriptedPlatform platform;
    Session session{platform};
    GameState& g = session.g;
    SpielModel& w = session.w.spiel;
};

// A session whose map of the given scenario is loaded and whose main window
// is open, as during play.
struct BoardFixture : ::testing::Test {
    explicit BoardFixture(FolderStart start = FolderStart::kEmpty) : folder(start) {}
    void SetUp() override;
    void loadScenario(int scenario);
    // Deals countries as given (owner per country, 1 army each).
    void setOwners(const std::array<int, 43>& owners);

    PlayFolder folder;
    ScriptedSession t;
    GameState& g = t.g;
    Session& s = t.session;
    ScriptedPlatform& p = t.platform;
};

// The log lines that start with the given prefix.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& log,
                                           const std::string& prefix);

// A file's bytes (none when it is missing), and a file written from bytes.
std::vector<std::uint8_t> fileBytes(const std::string& name);
void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace velkor::test
