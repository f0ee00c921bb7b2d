#include "core/play_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace velkor {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::vector<std::string> regularFiles(const fs::path& folder, std::error_code& ec) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ec2;
        if (entry.is_regular_file(ec2)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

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

FilledFolder fillPlayFolder(const fs::path& folder, const fs::path& data) {
    FilledFolder result;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        result.errors.push_back(folder.string() + ": " +
                                (ec ? ec.message() : std::string("not a folder")));
        return result;
    }
    result.usable = true;

    std::vector<std::string> present;
    for (const std::string& name : regularFiles(folder, ec)) present.push_back(lower(name));
    const std::vector<std::string> shipped = regularFiles(data, ec);
    if (ec) {
        result.errors.push_back(data.string() + ": " + ec.message());
        return result;
    }
    for (const std::string& name : shipped) {
        if (std::find(present.begin(), present.end(), lower(name)) != present.end()) continue;
        // 1. The copy goes to a temporary name in the play folder ...
        const fs::path target = folder / name;
        const fs::path temporary = folder / (name + ".tmp");
        std::error_code copyError;
        fs::copy_file(data / name, temporary, fs::copy_options::overwrite_existing, copyError);
        // 2. ... and takes its real name only when it is complete.
        if (!copyError) fs::rename(temporary, target, copyError);
        if (copyError) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            result.errors.push_back(name + ": " + copyError.message());
            continue;
        }
        result.copied.push_back(name);
    }
    return result;
}

}  // namespace velkor
