/*
 * Turns the hall of fame into its 280-byte file form and back, and computes the score a result
 * earns. The decoder checks the size, then reads the ten places at their fixed offsets and hands
 * each to faultOf, which calls scoreWeight, so a stored score must be one that scoreOf could give.
 * The encoder writes the same offsets and clamps each number to its field instead of wrapping it.
 */
#include "files/hall_of_fame_file.h"

#include <algorithm>

#include "files/settings_file.h"

namespace velkor {

namespace {

// Multipliers by [powers - 2][airborne][level - 1].
constexpr int kMultiplier[3][2][3] = {
    {{18, 12, 6}, {12, 6, 3}},
    {{12, 8, 4}, {8, 4, 2}},
    {{6, 4, 2}, {4, 2, 1}},
};

// Little-endian, low byte first; the int16 cast sign-extends, so bytes 0xFF 0xFF give -1 and 0xFF
// 0x7F give 32767.
std::int32_t readInt16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

void writeInt16(std::vector<std::uint8_t>& out, std::int32_t value) {
    // The fields are signed 16-bit: what does not fit is clamped, so that a
    // large count never turns into a small or negative one.
    const auto v = static_cast<std::uint16_t>(std::clamp<std::int32_t>(value, 0, 32767));
    // Low byte first, as readInt16 expects: 1800 is written as 0x08, 0x07.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Takes the bytes unchanged; the caller keeps at + count within the span, as decodeHallOfFame does
// after its size check.
std::string bytesAt(std::span<const std::uint8_t> b, std::size_t at, std::size_t count) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Both characters must be ASCII digits, so the blank date of an empty place fails; "07" passes
// 1..12, "13" does not.
bool twoDigits(const std::string& s, int lowest, int highest) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    const int value = (s[0] - '0') * 10 + (s[1] - '0');
    return value >= lowest && value <= highest;
}

// Why a place cannot have been written by the game, or "" when it can.
std::string faultOf(const Place& p) {
    if (p.kind < 0 || p.kind > 2) return "a winner's kind outside 0..2";
    if (p.level < 0 || p.level > 3) return "a level outside 0..3";
    if (p.opponents < 0 || p.opponents > 3) return "a number of opponents outside 0..3";
    if (p.casualties < 0) return "negative casualties";
    // An empty place needs only the range checks above; its date and casualties are not checked
    // further.
    if (p.empty()) return {};
    if (p.kind == 0 || p.level == 0 || p.opponents == 0) return "a result without its game";
    if (!twoDigits(p.month, 1, 12) || !twoDigits(p.day, 1, 31) || !twoDigits(p.year, 0, 99))
        return "a date that is no date";
    const int powers = p.opponents + 1;
    // The file does not store whether airborne assaults were used, so both weights are tried: one
    // opponent, level 1 and 100 casualties accept only a score of 1800 or 1200.
    for (int airborne = 0; airborne <= 1; ++airborne) {
        const ScoreWeight w = scoreWeight(airborne, powers, p.level);
        if (p.casualties >= 0 && p.casualties <= w.threshold &&
            p.score == w.multiplier * p.casualties)
            return {};
    }
    return "a score its casualties cannot give";
}

}  // namespace

HallOfFame emptyHallOfFame() {
    return HallOfFame{};
}

// Example: 3 powers, airborne 1, level 2 picks kMultiplier[1][1][1] = 4, threshold 32767 / 4 =
// 8191. Any airborne value other than 1 counts as 0.
ScoreWeight scoreWeight(int airborne, int powers, int level) {
    const int m = kMultiplier[std::clamp(powers, 2, 4) - 2][airborne == 1 ? 1 : 0]
                             [std::clamp(level, 1, 3) - 1];
    // Every score below the mark fits in 16 bits; small multipliers stop at
    // 9999 casualties.
    return {m, m >= 4 ? 32767 / m : 9999};
}

std::int32_t scoreOf(int airborne, int powers, int level, std::int64_t casualties) {
    const ScoreWeight w = scoreWeight(airborne, powers, level);
    // Comparing before multiplying keeps the product within 32 bits, and a counted score stays
    // below 32767 (at most 6 x 5461 = 32766), so it never reads as an empty place.
    if (casualties > w.threshold) return kEmptyScore;
    return static_cast<std::int32_t>(w.multiplier * casualties);
}

HallOfFameRead decodeHallOfFame(std::span<const std::uint8_t> b) {
    HallOfFameRead out;
    if (b.size() != static_cast<std::size_t>(kHallOfFameBytes)) {
        out.fault = b.size() < static_cast<std::size_t>(kHallOfFameBytes)
                        ? HallOfFameFault::kTooShort
                        : HallOfFameFault::kTooLong;
        // Only the first bytes past a table are read, so a longer file's
        // size is not known here.
        out.reason = out.fault == HallOfFameFault::kTooShort
                         ? "it holds " + std::to_string(b.size()) + " bytes instead of " +
                               std::to_string(kHallOfFameBytes)
                         : "it is longer than " + std::to_string(kHallOfFameBytes) + " bytes";
        out.table = emptyHallOfFame();
        return out;
    }
    for (int k = 1; k <= kPlaces; ++k) {
        const std::size_t at = static_cast<std::size_t>(kPlaceBytes) * (k - 1);
        Place& p = out.table[k];
        p.month = bytesAt(b, at, 2);
        p.day = bytesAt(b, at + 2, 2);
        p.year = bytesAt(b, at + 4, 2);
        p.kind = b[at + 6];
        p.general = fromWindows1252(bytesAt(b, at + 7, kGeneralBytes));
        p.casualties = readInt16(b, at + 22);
        p.level = b[at + 24];
        p.opponents = b[at + 25];
        p.score = readInt16(b, at + 26);
        // The first bad place ends the read and the table is emptied, so a caller never gets a
        // partly read table.
        if (const std::string why = faultOf(p); !why.empty()) {
            out.fault = HallOfFameFault::kBadPlace;
            out.place = k;
            out.reason = "place " + std::to_string(k) + " holds " + why;
            out.table = emptyHallOfFame();
            return out;
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeHallOfFame(const HallOfFame& table) {
    std::vector<std::uint8_t> out;
    out.reserve(kHallOfFameBytes);
    // Cuts a longer text to width and pads a shorter one with blanks.
    auto text = [&](const std::string& bytes, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            out.push_back(static_cast<std::uint8_t>(i < bytes.size() ? bytes[i] : ' '));
    };
    auto byte = [&](int value) {
        out.push_back(static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
    };
    for (int k = 1; k <= kPlaces; ++k) {
        const Place& p = table[k];
        text(p.month, 2);
        text(p.day, 2);
        text(p.year, 2);
        byte(p.kind);
        // Converted before cutting, so the 15 counts file bytes, not UTF-8 bytes.
        text(toWindows1252(p.general), kGeneralBytes);
        writeInt16(out, p.casualties);
        byte(p.level);
        byte(p.opponents);
        writeInt16(out, p.score);
    }
    return out;
}

}  // namespace velkor
