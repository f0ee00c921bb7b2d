// Counts are held wide in the game; some files keep them in narrower
// fields. Every writer stores such a count through these: a count beyond
// the field is written as the field's largest value (and a negative one,
// which no game produces, as 0), never wrapped round into a small or
// negative number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velkor {

template <typename Field>
constexpr Field storedAs(long long count) {
    static_assert(std::numeric_limits<Field>::is_integer);
    constexpr long long kMax = std::numeric_limits<Field>::max();
    return static_cast<Field>(std::clamp<long long>(count, 0, kMax));
}

inline std::int16_t storedInt16(long long count) {
    return storedAs<std::int16_t>(count);
}
inline std::uint8_t storedByte(long long count) {
    return storedAs<std::uint8_t>(count);
}

}  // namespace velkor
