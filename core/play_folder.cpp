#include "core/play_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#if __has_include(<sys/file.h>)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace velkor {

namespace fs = std::filesystem;

fs::path playFolderPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "velkor";
    if (home && *home) return fs::path(home) / ".local" / "share" / "velkor";
    return {};
}

fs::path shippedDataFolder(const fs::path& programFolder, const fs::path& fallback) {
    // bin/ beside share/velkor, or games/ beside share/games/velkor as
    // Debian lays games out.
    for (const fs::path& installed : {programFolder / ".." / "share" / "velkor",
                                      programFolder / ".." / "share" / "games" / "velkor"}) {
        std::error_code ec;
        // The neighbour file of the World map stands for the whole set.
        if (fs::is_regular_file(installed / "VELKOR01.BIN", ec))
            return fs::weakly_canonical(installed, ec);
    }
    return fallback;
}

std::string makePlayFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) return {};
    return folder.string() + ": " + (ec ? ec.message() : std::string("not a folder"));
}

PlayFolderLock::PlayFolderLock(const fs::path& folder) {
#if __has_include(<sys/file.h>)
    const fs::path file = folder / kPlayFolderLockName;
    // Opened without truncation: the file stays as it is, whoever holds it.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    // flock, not fcntl's record locks: those belong to the process and would
    // let a second claim of the same program through, and every close of the
    // file anywhere in it would drop them.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::kHeld;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::kInUse : State::kFailed;
    if (state_ == State::kFailed) error_ = file.string() + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
#else
    (void)folder;
    state_ = State::kHeld;
#endif
}

PlayFolderLock::~PlayFolderLock() {
#if __has_include(<sys/file.h>)
    if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace velkor
