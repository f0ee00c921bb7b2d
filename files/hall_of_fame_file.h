// The hall-of-fame file "VELKOR03.SCR" (and its copy "VELKOR03.BAK"): ten
// places of 28 bytes, little-endian, texts in Windows-1252 padded with
// blanks. Place k starts at byte 28 x (k - 1):
//   0 month, 2 day, 4 year (two digits each), 6 winner's kind (1 human,
//   2 computer), 7 general (15 bytes), 22 casualties (signed 16-bit),
//   24 level (1..3), 25 opponents (powers - 1), 26 score (signed 16-bit;
//   32767 marks an empty place).
// The game, the simulator, the tests and the fuzzer all read and write it
// through these two functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace velkor {

inline constexpr const char* kHallOfFameFileName = "VELKOR03.SCR";
inline constexpr const char* kHallOfFameBackupName = "VELKOR03.BAK";
inline constexpr int kPlaces = 10;
inline constexpr int kPlaceBytes = 28;
inline constexpr int kHallOfFameBytes = kPlaces * kPlaceBytes;
inline constexpr int kGeneralBytes = 15;
inline constexpr std::int32_t kEmptyScore = 32767;

// One place as the file holds it. The date fields keep their two bytes as
// stored; the general is held as UTF-8 (blanks included), like every text
// the windows show.
struct Place {
    std::string month = "  ", day = "  ", year = "  ";
    int kind = 0;
    std::string general = std::string(kGeneralBytes, ' ');
    std::int32_t casualties = 0;
    int level = 0;
    int opponents = 0;
    std::int32_t score = kEmptyScore;

    bool empty() const { return score == kEmptyScore; }
    bool operator==(const Place&) const = default;
};

using HallOfFame = Table<Place, kPlaces>;  // places 1..10

// Ten empty places, as a new file holds them.
HallOfFame emptyHallOfFame();

// What makes a file unusable: it was not written by the game.
enum class HallOfFameFault {
    kNone,
    kTooShort,  // fewer than 280 bytes
    kTooLong,   // more than 280 bytes
    kBadPlace,  // a place holds values no result can have
};

struct HallOfFameRead {
    HallOfFame table = emptyHallOfFame();
    HallOfFameFault fault = HallOfFameFault::kNone;
    int place = 0;       // the first bad place, for kBadPlace
    std::string reason;  // why, in words for the player
    bool ok() const { return fault == HallOfFameFault::kNone; }
};

// Reads a whole file. A file of the wrong size, or with a place that holds
// values no writer produces (a kind outside 0..2, a level outside 0..3,
// opponents outside 0..3, a score that is neither 32767 nor what the weights
// give for its casualties, a date that is no date), is refused as a whole.
HallOfFameRead decodeHallOfFame(std::span<const std::uint8_t> bytes);

// The 280 bytes of a table. Casualties and scores are clamped to the 16-bit
// fields (0..32767), never wrapped; a name is cut or padded to 15 bytes.
std::vector<std::uint8_t> encodeHallOfFame(const HallOfFame& table);

// ---- the score ----

struct ScoreWeight {
    int multiplier;
    int threshold;
};

// The weight of a lost army and the casualties above which a result scores
// 32767: fewer powers, a lower credited level and no airborne assaults make
// every lost army cost more. Powers 2..4 and level 1..3; others are clamped.
ScoreWeight scoreWeight(int airborne, int powers, int level);

// The score of a result: multiplier x casualties, or 32767 above the
// threshold.
std::int32_t scoreOf(int airborne, int powers, int level, std::int64_t casualties);

}  // namespace velkor
