// The folder of the shipped data files (maps, pictures, sounds, help text),
// which the game only reads. It is listed once; every name is then found
// through that listing without regard to letter case, as the game asks for
// "08.GIF" where the file may be "08.gif".
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace velkor {

class DataFolder {
  public:
    // Lists `folder` now. A folder that cannot be listed holds no file.
    explicit DataFolder(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }

    // The path of the file named `name` in any letter case, or "" when the
    // folder held none at its listing.
    std::string find(const std::string& name) const;

    // Whether its files passed the start-up check; one listing is checked
    // once however many games read it.
    bool checked() const { return checked_; }
    void markChecked() { checked_ = true; }

  private:
    std::filesystem::path path_;
    bool checked_ = false;
    std::unordered_map<std::string, std::string> byLowerName_;  // lower case -> name on disk
};

}  // namespace velkor
