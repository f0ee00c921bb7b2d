#include "files/left_temporary_files.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/game_state.h"
#include "files/autosave.h"
#include "files/file_manager.h"
#include "files/hall_of_fame_file.h"
#include "files/settings_file.h"
#include "ui/platform.h"

namespace velkor {

namespace {

// Exactly as every writer names its temporary file.
constexpr const char* kTemporaryEnding = ".tmp";

std::string upperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The files of fixed names the game writes, or that earlier versions copied
// in, in upper case.
const std::set<std::string>& fixedNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n{kSettingsFileName, kHallOfFameFileName, kHallOfFameBackupName,
                                autosaveFileName(kWorld), autosaveFileName(kEurope)};
        // The copies a damaged settings file is kept as.
        n.insert("VELKOR03-DAMAGED.INI");
        for (int k = 2; k <= 99; ++k) n.insert("VELKOR03-DAMAGED-" + std::to_string(k) + ".INI");
        // The shipped data files, and the pictures of twice the density
        // that come with them, which earlier versions copied in.
        n.insert("VELKOR.DOC");
        for (int k = 1; k <= 4; ++k) n.insert("VELKOR" + twoDigits(k) + ".BIN");
        for (int k = 1; k <= 30; ++k) {
            n.insert(twoDigits(k) + ".GIF");
            n.insert(twoDigits(k) + "@2X.PNG");
        }
        for (int k = 1; k <= 2; ++k) {
            n.insert(twoDigits(k) + ".ICO");
            n.insert(twoDigits(k) + "_ICO@2X.PNG");
        }
        for (int k = 1; k <= 7; ++k) n.insert(twoDigits(k) + ".WAV");
        return n;
    }();
    return names;
}

// Saved games and game records: MMDDhhmm and the extension of their kind.
bool isMomentFile(const std::string& upper) {
    if (!isMomentFileName(upper)) return false;
    const std::string extension = upper.substr(8);
    for (const char* own : {".SVD", ".SVE", ".SPL", ".SPE", ".HST", ".HSE"})
        if (extension == own) return true;
    return false;
}

}  // namespace

bool isOwnTemporaryFile(const std::string& fileName) {
    const std::string ending = kTemporaryEnding;
    if (fileName.size() <= ending.size() ||
        fileName.compare(fileName.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    const std::string written = upperCase(fileName.substr(0, fileName.size() - ending.size()));
    return fixedNames().count(written) > 0 || isMomentFile(written);
}

std::vector<std::string> removeLeftTemporaryFiles(Platform& platform) {
    // Only the game writes these names, and this comes before any write of
    // its run: a file of such a name is one that an earlier run was stopped
    // from renaming into place or removing.
    std::vector<std::string> removed;
    for (const std::string& name : platform.listFiles(std::string("*") + kTemporaryEnding))
        if (isOwnTemporaryFile(name) && platform.deleteFile(name)) removed.push_back(name);
    return removed;
}

}  // namespace velkor
