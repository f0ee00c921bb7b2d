// One program per play folder: the lock is refused while another holds it,
// in this process or another, and taken over from a process that was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/play_folder.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using State = PlayFolderLock::State;

struct PlayFolderLockTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velkor-lock-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PlayFolderLockTest, ASecondClaimIsRefusedUntilTheFirstGoes) {
    {
        const PlayFolderLock first(dir);
        ASSERT_EQ(first.state(), State::kHeld);
        const PlayFolderLock second(dir);
        EXPECT_EQ(second.state(), State::kInUse);
        // Refused claims do not weaken the one that holds.
        const PlayFolderLock third(dir);
        EXPECT_EQ(third.state(), State::kInUse);
    }
    const PlayFolderLock afterwards(dir);
    EXPECT_EQ(afterwards.state(), State::kHeld);
    // Another folder is another claim.
    fs::create_directories(dir / "other");
    EXPECT_EQ(PlayFolderLock(dir / "other").state(), State::kHeld);
}

TEST_F(PlayFolderLockTest, AKilledHoldersClaimIsTakenOver) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child holds the folder until it is killed; it never returns.
        const PlayFolderLock lock(dir);
        const char held = lock.state() == State::kHeld ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');

    EXPECT_EQ(PlayFolderLock(dir).state(), State::kInUse);
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The killed process left its lock file, but no claim.
    EXPECT_TRUE(fs::exists(dir / kPlayFolderLockName));
    EXPECT_EQ(PlayFolderLock(dir).state(), State::kHeld);
}

TEST_F(PlayFolderLockTest, AFolderThatIsNoFolderCannotBeClaimed) {
    const PlayFolderLock lock(dir / "missing");
    EXPECT_EQ(lock.state(), State::kFailed);
    EXPECT_NE(lock.error().find("velkor.lock"), std::string::npos);
}

}  // namespace
}  // namespace velkor
