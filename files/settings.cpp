// Reading and writing the settings file. The file is written only whole: the
// new record goes to a file of its own beside it, which then takes the old
// one's place, so a failed write or a crash never leaves a broken record.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

#include "core/session.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "ui/spiel_window.h"

namespace velkor {

namespace {

// The largest record the 16-bit name lengths can describe; a bigger file is
// read only this far.
constexpr std::size_t kLongestRecord = kSettingsNamesOffset + kPlayers * (2 + 0xFFFF);

// The name the file has on disk (names match without regard to letter case),
// or "" when there is none.
std::string settingsFileOnDisk(Session& s) {
    return s.platform.findFile(kSettingsFileName);
}

std::optional<std::vector<std::uint8_t>> readRecord(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(kLongestRecord);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Writes the record to a new file in the same folder and renames that over
// `name`. We replace the old file deliberately instead of writing over it
// from byte 0: a write cut short can then never mix the new record with the
// old one. The bytes a longer old record kept behind the new one go with the
// old file; no reader ever looked at them.
//
// When the folder cannot be written, the program goes on with the settings
// in memory and the old file stays as it was: the game is playable without
// the file, and a message at every switch would only nag.
void replaceRecord(const std::string& name, const std::vector<std::uint8_t>& record) {
    const std::string temporary = name + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return;
    bool written =
        std::fwrite(record.data(), 1, record.size(), out) == record.size() && std::fflush(out) == 0;
#if __has_include(<unistd.h>)
    // The new record must be on the disk before it takes the old one's place.
    written = written && ::fsync(::fileno(out)) == 0;
#endif
    written = std::fclose(out) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, name, ec);
    if (!written || ec) std::filesystem::remove(temporary, ec);
}

// A name beside `name` that no file has yet: the player's earlier copies
// are never overwritten either.
std::string freeCopyName(Session& s, const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ending = dot == std::string::npos ? "" : name.substr(dot);
    for (int n = 1; n <= 99; ++n) {
        const std::string candidate =
            stem + "-damaged" + (n == 1 ? "" : "-" + std::to_string(n)) + ending;
        if (s.platform.findFile(candidate).empty()) return candidate;
    }
    return {};
}

// A damaged file holds what is left of the player's names and choices: it
// is copied aside before the repaired record replaces it, and the player is
// told where it went. Without a copy the file is left as it is.
void keepAndRepair(Session& s, const std::string& name, const Settings& repaired) {
    const std::string copy = freeCopyName(s, name);
    std::error_code ec;
    if (!copy.empty()) std::filesystem::copy_file(name, copy, ec);
    if (copy.empty() || ec) {
        s.platform.messageBox("The settings file " + name +
                                  " is damaged and could not be copied aside; it is left as it "
                                  "is, and the game starts with the values that could be read.",
                              "Settings", MsgIcon::kExclamation, MsgButtons::kOk);
        return;
    }
    replaceRecord(name, encodeSettings(repaired));
    s.platform.messageBox("The settings file " + name + " was damaged. It is kept as " + copy +
                              ", and the values that could not be read are back at their "
                              "defaults.",
                          "Settings", MsgIcon::kExclamation, MsgButtons::kOk);
}

}  // namespace

void loadSettings(Session& s) {
    GameState& g = s.g;
    loadSpielWindow(s);

    // 1. The first start: the file is created with the defaults.
    std::string name = settingsFileOnDisk(s);
    if (name.empty()) {
        name = kSettingsFileName;
        replaceRecord(name, encodeSettings(Settings{}));
    }

    // 2. - 4. A file that is there but cannot be read is left alone and the
    // settings in memory are kept (the defaults on the first start). A
    // damaged one is repaired value by value and, once a copy of it is kept
    // aside, written back at once, so that the file again holds what the
    // game runs with.
    if (const auto record = readRecord(name)) {
        const DecodedSettings read = decodeSettings(*record);
        g.settings = read.settings;
        if (read.repaired) keepAndRepair(s, name, read.settings);
    }
    g.settingsAsRead = g.settings;

    // 5. The window is new for every game, with no check marks.
    SpielModel& w = s.w.spiel;
    w.mnuSound.enabled = true;
    if (g.settings.sound == 1) w.mnuSound.checked = true;
    if (g.settings.blitzkrieg == 1) w.mnuBlitzkrieg.checked = true;
    if (g.settings.recorder == 1) w.mnuAufzchngAn.checked = true;
}

void saveSettings(Session& s) {
    std::string name = settingsFileOnDisk(s);
    if (name.empty()) name = kSettingsFileName;
    replaceRecord(name, encodeSettings(s.g.settings));
}

}  // namespace velkor
