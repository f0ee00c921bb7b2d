/*
 * Reads and writes the hosted-game text file. The decoder splits the bytes into non-empty lines,
 * then demands the exact first line, a PORT line and only SEAT lines after it, stopping at the
 * first problem with its error code. The encoder writes the same layout with LF line ends.
 */
#include "files/hosted_game_file.h"

#include <charconv>
#include <string_view>

namespace velkor {

namespace {

constexpr std::string_view kFirstLine = "VELKOR HOSTED GAME 1";
constexpr std::size_t kLongest = 1024;
constexpr std::size_t kNameLimit = 64;

// At most five characters, all consumed by from_chars, which takes no blanks or plus sign: "47291"
// passes 1..65535, "70000" and "-1" fail the range.
bool wholeNumber(std::string_view text, int low, int high, int& out) {
    if (text.empty() || text.size() > 5) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

const char* hostedGameErrorName(HostedGameError e) {
    switch (e) {
        case HostedGameError::kNone:
            return "none";
        case HostedGameError::kTooLong:
            return "too long";
        case HostedGameError::kNotHosted:
            return "not a hosted game";
        case HostedGameError::kBadPort:
            return "bad port";
        case HostedGameError::kBadSeat:
            return "bad seat";
    }
    return "unknown";
}

HostedGameRead decodeHostedGame(const std::uint8_t* data, std::size_t size) {
    HostedGameRead r;
    if (size > kLongest) {
        r.error = HostedGameError::kTooLong;
        return r;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    // Splits on LF and drops a trailing CR, so CR LF and LF files read alike; blank lines are
    // skipped and do not count as lines.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    if (lines.empty() || lines[0] != kFirstLine) {
        r.error = HostedGameError::kNotHosted;
        return r;
    }
    if (lines.size() < 2 || !lines[1].starts_with("PORT ") ||
        !wholeNumber(lines[1].substr(5), 1, 65535, r.game.port)) {
        r.error = HostedGameError::kBadPort;
        return r;
    }
    for (std::size_t k = 2; k < lines.size(); ++k) {
        // SEAT <general> <code> <name>
        std::string_view line = lines[k];
        HostedSeat seat;
        // Fixed columns: "SEAT " at 0..4, the general's digit at 5, blanks at 6 and 26, the
        // 19-character code in 7..25 and the name from 27 on.
        const bool fits = line.size() > 26 && line.starts_with("SEAT ") && line[6] == ' ' &&
                          wholeNumber(line.substr(5, 1), 1, 4, seat.general) && line[26] == ' ';
        if (!fits) {
            r.error = HostedGameError::kBadSeat;
            return r;
        }
        const auto code = net::parseJoinCode(line.substr(7, 19));
        seat.name = std::string(line.substr(27));
        // The name must be 1..64 bytes with no control byte or DEL; bytes from 0x80 up pass.
        bool printable = !seat.name.empty() && seat.name.size() <= kNameLimit;
        for (const char c : seat.name)
            printable &= static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
        bool twice = false;
        // A general already seated is refused, so with generals 1..4 a read yields at most four
        // seats.
        for (const HostedSeat& other : r.game.seats) twice |= other.general == seat.general;
        if (!code || !printable || twice) {
            r.error = HostedGameError::kBadSeat;
            return r;
        }
        seat.code = *code;
        r.game.seats.push_back(std::move(seat));
    }
    return r;
}

std::vector<std::uint8_t> encodeHostedGame(const HostedGame& game) {
    std::string text(kFirstLine);
    text += "\nPORT " + std::to_string(game.port) + "\n";
    // Names are cut to 64 bytes, the reader's limit.
    for (const HostedSeat& seat : game.seats)
        text += "SEAT " + std::to_string(seat.general) + " " + seat.code.text() + " " +
                seat.name.substr(0, kNameLimit) + "\n";
    return {text.begin(), text.end()};
}

}  // namespace velkor
