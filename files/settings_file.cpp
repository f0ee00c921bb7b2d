#include "files/settings_file.h"

#include <optional>

namespace velkor {

namespace {

// Windows-1252 0x80..0x9F. The five codes the page leaves undefined stand for
// the control characters of the same number, as Windows reads them, so that
// whatever a file holds comes back byte for byte.
constexpr char32_t kHighCodes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character that starts at `pos`, which moves past it; nullopt for a
// broken sequence, of which one byte is skipped.
std::optional<char32_t> nextUtf8(const std::string& s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + length > s.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return c;
}

unsigned char toCodePage(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighCodes[i] == c) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// The text at `pos`, which moves past it; nullopt when it runs past the end.
std::optional<std::string> readText(const std::vector<std::uint8_t>& r, std::size_t& pos) {
    if (pos + 2 > r.size()) return std::nullopt;
    const std::size_t length = r[pos] | (r[pos + 1] << 8);
    if (pos + 2 + length > r.size()) return std::nullopt;
    const auto first = r.begin() + static_cast<std::ptrdiff_t>(pos + 2);
    pos += 2 + length;
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

bool isUsableName(const std::string& bytes) {
    if (bytes.size() > kMaxNameLength) return false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return true;
}

}  // namespace

std::string toWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = nextUtf8(utf8, pos);
        out += static_cast<char>(c ? toCodePage(*c) : '?');
    }
    return out;
}

std::string fromWindows1252(const std::string& bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighCodes[b - 0x80] : char32_t{b});
    }
    return out;
}

std::vector<std::uint8_t> encodeSettings(const Settings& s) {
    std::vector<std::uint8_t> r{0, 0};  // the reserved field
    for (const int value : {s.sound, s.blitzkrieg, s.airborne, s.scenario, s.powersMinusOne,
                            s.level, s.startSituation, s.recorder})
        r.push_back(static_cast<std::uint8_t>(value));
    for (int p = 1; p <= kPlayers; ++p) r.push_back(static_cast<std::uint8_t>(s.kind[p]));
    for (int p = 1; p <= kPlayers; ++p) r.push_back(static_cast<std::uint8_t>(s.flag[p]));
    for (int p = 1; p <= kPlayers; ++p) {
        // The name box never gives more than 15 characters; cutting here keeps
        // every record within the size its readers expect.
        std::string name = toWindows1252(s.name[p]);
        if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
        r.push_back(static_cast<std::uint8_t>(name.size() & 0xFF));
        r.push_back(static_cast<std::uint8_t>(name.size() >> 8));
        r.insert(r.end(), name.begin(), name.end());
    }
    return r;
}

DecodedSettings decodeSettings(const std::vector<std::uint8_t>& r) {
    // A short or damaged file, or a value out of range: each value that
    // cannot be used takes its default and the others are kept, so a file
    // damaged at its end still gives the player his switches and level.
    DecodedSettings out;
    Settings& s = out.settings;
    auto repair = [&](std::string reason) {
        if (!out.repaired) out.reason = std::move(reason);
        out.repaired = true;
    };
    auto byteAt = [&](std::size_t offset, int& field, int lowest, int highest,
                      const std::string& what) {
        if (offset >= r.size())
            repair("the file ends too early");
        else if (r[offset] < lowest || r[offset] > highest)
            repair("the " + what + " is out of range");
        else
            field = r[offset];
    };
    byteAt(2, s.sound, 0, 1, "sound switch");
    byteAt(3, s.blitzkrieg, 0, 1, "Blitzkrieg switch");
    byteAt(4, s.airborne, 0, 1, "airborne switch");
    byteAt(5, s.scenario, kWorld, kEurope, "scenario");
    byteAt(6, s.powersMinusOne, 1, 3, "number of powers");
    byteAt(7, s.level, kEasy, kHard, "level");
    byteAt(8, s.startSituation, 1, 2, "start situation");
    byteAt(9, s.recorder, 0, 1, "recorder switch");
    for (int p = 1; p <= kPlayers; ++p)
        byteAt(9 + p, s.kind[p], kHuman, kComputer, "kind of general " + std::to_string(p));
    for (int p = 1; p <= kPlayers; ++p)
        byteAt(13 + p, s.flag[p], 1, 4, "war flag of general " + std::to_string(p));

    // A name that runs past the end of the file leaves the names behind it
    // unreadable too. A name longer than the name box allows, or holding a
    // control character, was not written by us: that slot gets its default.
    std::size_t pos = kSettingsNamesOffset;
    bool readable = true;
    for (int p = 1; p <= kPlayers; ++p) {
        std::optional<std::string> bytes;
        if (readable) bytes = readText(r, pos);
        readable = bytes.has_value();
        if (!bytes)
            repair("the file ends too early");
        else if (!isUsableName(*bytes))
            repair("the name of general " + std::to_string(p) +
                   " is too long or holds a control character");
        else
            s.name[p] = fromWindows1252(*bytes);
    }
    return out;
}

}  // namespace velkor
