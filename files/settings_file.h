// The settings file "VELKOR03.INI": one record, little-endian, with no
// header: the reserved 16-bit field, the sixteen one-byte values, then the
// four names, each an unsigned 16-bit length and its Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace velkor {

inline constexpr const char* kSettingsFileName = "VELKOR03.INI";
inline constexpr int kMaxNameLength = 15;
// Where the names begin in the record.
inline constexpr int kSettingsNamesOffset = 18;

// The record for these settings, reserved field 0. A name longer than the
// name box allows is cut after its 15th character.
std::vector<std::uint8_t> encodeSettings(const Settings& settings);

struct DecodedSettings {
    Settings settings;
    // Some value was missing, out of range or unreadable and took its default.
    bool repaired = false;
    // Why, for the player: the first fault found ("the level is out of range").
    std::string reason;
};

// Reads a record; bytes behind it are ignored. Every value that is missing
// or out of range takes its default, the others are kept.
DecodedSettings decodeSettings(const std::vector<std::uint8_t>& record);

// The program holds texts as UTF-8; the files hold them in Windows-1252.
// A character the code page lacks (and any broken UTF-8) becomes '?'.
std::string toWindows1252(const std::string& utf8);
std::string fromWindows1252(const std::string& bytes);

}  // namespace velkor
