// Reading and writing the settings file. The file is written only whole: the
// new record goes to a file of its own beside it, which then takes the old
// one's place, so a failed write or a crash never leaves a broken record.
#include <filesystem>
#include <optional>

#include "core/session.h"
#include "files/damaged_copy.h"
#include "files/files.h"
#include "files/replace_file.h"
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
    return readFileBytes(name, kLongestRecord);
}

// The record is replaced whole (replaceFile). The bytes a longer old record
// kept behind the new one go with the old file; no reader ever looked at them.
//
// When the folder cannot be written, the program goes on with the settings
// in memory and the old file stays as it was: the game is playable without
// the file, and a message at every switch would only nag.
void replaceRecord(const std::string& name, const std::vector<std::uint8_t>& record) {
    replaceFile(name, record);
}

// A damaged file holds what is left of the player's names and choices: it
// is copied aside before the repaired record replaces it, and the player is
// told where it went. Without a copy the file is left as it is.
void keepAndRepair(Session& s, const std::string& name, const Settings& repaired) {
    const std::string copy = freeDamagedCopyName(s, name);
    std::error_code ec;
    if (!copy.empty()) {
        // Under a temporary name first: an interrupted copy never poses as
        // the kept file.
        const std::string temporary = copy + ".tmp";
        std::filesystem::copy_file(name, temporary,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) std::filesystem::rename(temporary, copy, ec);
        if (ec) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
    }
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
    // Every value now stands as the settings file gives it.
    g.settingForm = SettingForms{};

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
