// The code a host gives to a friend who joins a network game: 80 random bits,
// written as four groups of four capital letters and digits
// ("7K4M-Q2XD-9HPA-3RTW"). The alphabet leaves out I, L, O and U, so a code
// read aloud or copied by hand cannot mix up 1 and I or 0 and O; reading
// takes those look-alikes, lower case, blanks and missing dashes kindly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velkor::net {

struct JoinCode {
    std::array<std::uint8_t, 10> bits{};

    // "7K4M-Q2XD-9HPA-3RTW"
    std::string text() const;
    bool operator==(const JoinCode&) const = default;
};

// Fills a buffer with unpredictable bytes.
using RandomBytes = std::function<void(std::uint8_t* out, std::size_t n)>;

// The system's own source of unpredictable bytes; the game's seeded
// generator would make the codes of a seeded game guessable.
void systemRandomBytes(std::uint8_t* out, std::size_t n);

JoinCode newJoinCode(const RandomBytes& random = systemRandomBytes);

// The code written in `text`, or nothing when it is not one.
std::optional<JoinCode> parseJoinCode(std::string_view text);

}  // namespace velkor::net
