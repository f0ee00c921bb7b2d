#include "core/play_folder.h"

#include <system_error>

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

}  // namespace velkor
