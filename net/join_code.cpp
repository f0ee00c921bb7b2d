/*
 * Turns the ten random bytes of a join code into sixteen symbols of a 32-symbol alphabet and back.
 * text() reads the 80 bits five at a time, the most significant bit of each byte first, and puts a
 * dash before symbols 4, 8 and 12; parseJoinCode skips dashes and blanks, maps look-alike letters
 * onto the symbols they resemble and sets the same bits again, so parsing a code's text gives back
 * that code.
 */
#include "net/join_code.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace velkor::net {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kSymbols = 16;

// The value of one written symbol, or -1.
int symbolValue(char c) {
    // Upper case comes first so that lower-case o, i and l also reach the look-alike mapping
    // below.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string JoinCode::text() const {
    std::string out;
    for (int k = 0; k < kSymbols; ++k) {
        // Symbol k is bits 5k .. 5k + 4, the most significant first.
        int value = 0;
        for (int b = 0; b < 5; ++b) {
            const int bit = 5 * k + b;
            // For k = 1 the bits are 5..9: bit 5 is byte 0 shifted right by 2, and bit 8 is byte 1
            // shifted right by 7.
            value = value << 1 | (bits[bit / 8] >> (7 - bit % 8) & 1);
        }
        if (k > 0 && k % 4 == 0) out += '-';
        out += kAlphabet[value];
    }
    return out;
}

void systemRandomBytes(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        // getrandom may return fewer bytes than asked for, so the loop moves on by what it got
        // until n reaches zero.
        const ssize_t got = getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Without the kernel's generator no code can be kept secret.
            std::abort();
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

JoinCode newJoinCode(const RandomBytes& random) {
    JoinCode code;
    random(code.bits.data(), code.bits.size());
    return code;
}

std::optional<JoinCode> parseJoinCode(std::string_view text) {
    JoinCode code;
    int k = 0;
    for (const char c : text) {
        if (c == '-' || c == ' ' || c == '\t') continue;
        const int value = symbolValue(c);
        // A seventeenth symbol is refused here, before it could write past the ten bytes.
        if (value < 0 || k == kSymbols) return std::nullopt;
        for (int b = 0; b < 5; ++b) {
            const int bit = 5 * k + b;
            if (value >> (4 - b) & 1)
                code.bits[bit / 8] |= static_cast<std::uint8_t>(0x80 >> bit % 8);
        }
        ++k;
    }
    if (k != kSymbols) return std::nullopt;
    return code;
}

}  // namespace velkor::net
