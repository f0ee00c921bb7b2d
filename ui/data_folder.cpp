#include "ui/data_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace velkor {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

DataFolder::DataFolder(const fs::path& folder) {
    std::error_code ec;
    path_ = fs::absolute(folder, ec);
    if (ec) path_ = folder;
    for (const auto& entry : fs::directory_iterator(path_, ec)) {
        std::error_code ec2;
        if (!entry.is_regular_file(ec2)) continue;
        std::string name = entry.path().filename().string();
        // Two names that differ in case only: the first in byte order wins,
        // whatever order the folder lists them in.
        auto [it, added] = byLowerName_.try_emplace(lowerCase(name), name);
        if (!added && name < it->second) it->second = std::move(name);
    }
}

std::string DataFolder::find(const std::string& name) const {
    const auto it = byLowerName_.find(lowerCase(name));
    return it == byLowerName_.end() ? std::string{} : (path_ / it->second).string();
}

}  // namespace velkor
