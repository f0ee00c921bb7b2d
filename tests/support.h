// Shared test fixtures: a play folder with the shipped data files, and a
// session on the scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/session.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor::test {

// A fresh working directory holding copies of the shipped data files; the
// previous working directory comes back afterwards.
class PlayFolder {
  public:
    PlayFolder();
    ~PlayFolder();
    std::filesystem::path path() const { return dir_; }
    void remove(const std::string& name);

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

struct ScriptedSession {
    ScriptedSession() {
        platform.attach(session);
        session.fixedSeed = 12345;
    }
    ScriptedPlatform platform;
    Session session{platform};
    GameState& g = session.g;
    SpielModel& w = session.w.spiel;
};

// A session whose map of the given scenario is loaded and whose main window
// is open, as during play.
struct BoardFixture : ::testing::Test {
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
