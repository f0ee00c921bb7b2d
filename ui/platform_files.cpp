// The file operations shared by every platform: the play folder (the
// working directory) and the data folder.
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "files/replace_file.h"
#include "ui/media_check.h"
#include "ui/platform.h"

namespace velkor {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::vector<std::string> listMatching(const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::current_path(), ec)) {
        std::error_code ec2;
        if (!entry.is_regular_file(ec2)) continue;
        const std::string name = entry.path().filename().string();
        if (matchesPattern(name, pattern)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return lower(x) < lower(y); });
    });
    return names;
}

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
    // Only * and ? are wildcards: a backslash is a character like any
    // other, and so is "[", which stands for itself as "[[]".
    std::string glob;
    for (char c : pattern) glob += c == '[' ? std::string("[[]") : std::string(1, c);
    return ::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::string findFileIgnoringCase(const std::string& name) {
    std::error_code ec;
    if (fs::is_regular_file(name, ec)) return name;
    // The names reach us in upper case ("08.GIF") while the files may be
    // stored in lower case ("08.gif") on a case-sensitive file system.
    if (name.find_first_of("*?/") != std::string::npos) return {};
    const auto found = listMatching(name);
    return found.empty() ? std::string{} : found.front();
}

std::vector<std::string> Platform::listFiles(const std::string& pattern) {
    return listMatching(pattern);
}

std::string Platform::findFile(const std::string& name) {
    return findFileIgnoringCase(name);
}

// A removal or a rename changes only the folder; it is synced as the
// writes of the play folder are (replace_file.h).
bool Platform::deleteFile(const std::string& name) {
    const std::string real = findFile(name);
    std::error_code ec;
    if (real.empty() || !fs::remove(real, ec)) return false;
    syncFolderOf(real);
    return true;
}

bool Platform::renameFile(const std::string& from, const std::string& to) {
    const std::string real = findFile(from);
    if (real.empty()) return false;
    std::error_code ec;
    fs::rename(real, to, ec);
    if (ec) return false;
    syncFolderOf(to);
    return true;
}

std::optional<LocalTime> Platform::fileModified(const std::string& name) {
    const std::string real = findFile(name);
    if (real.empty()) return std::nullopt;
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(real, ec);
    if (ec) return std::nullopt;
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(sinceEpoch));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.secondsSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return t;
}

DataFolder& Platform::dataFolder() {
    if (!data_) data_ = std::make_shared<DataFolder>(fs::current_path());
    return *data_;
}

bool Platform::canDecode(const std::string& file) {
    const std::string real = dataFile(file);
    return !real.empty() && mediaFileLooksDecodable(real);
}

}  // namespace velkor
