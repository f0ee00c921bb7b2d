#include "ui/data_folder.h"

#include <system_error>

#if __has_include(<dirent.h>)
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace velkor {

namespace fs = std::filesystem;

namespace {

// The data files' names are ASCII; folding only A-Z keeps the lookup the
// same whatever locale the program runs in, and cheap.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Calls `take` with the name of every regular file in `folder` (a link to
// one counts as one), in the order the folder lists them.
template <typename Take>
void forEachFile(const fs::path& folder, Take take) {
#if __has_include(<dirent.h>)
    // Every program that reads data lists this folder first, velkor-sim's
    // decide too: the names straight from the folder, without a path object
    // made and taken apart for each entry.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = folder.string() + "/";
    while (const dirent* entry = ::readdir(dir)) {
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::stat((prefix + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) take(std::string(entry->d_name));
    }
    ::closedir(dir);
#else
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ec2;
        if (entry.is_regular_file(ec2)) take(entry.path().filename().string());
    }
#endif
}

}  // namespace

DataFolder::DataFolder(const fs::path& folder) {
    std::error_code ec;
    path_ = fs::absolute(folder, ec);
    if (ec) path_ = folder;
    byLowerName_.reserve(128);  // the game's data are 81 files
    forEachFile(path_, [this](std::string name) {
        // Two names that differ in case only: the first in byte order wins,
        // whatever order the folder lists them in.
        auto [it, added] = byLowerName_.try_emplace(lowerCase(name), name);
        if (!added && name < it->second) it->second = std::move(name);
    });
}

std::string DataFolder::find(const std::string& name) const {
    const auto it = byLowerName_.find(lowerCase(name));
    return it == byLowerName_.end() ? std::string{} : (path_ / it->second).string();
}

}  // namespace velkor
