// The settings reader: any bytes give settings within range, which the
// writer writes and the reader reads back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/settings_file.h"
#include "fuzz/fuzz_check.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const DecodedSettings read = decodeSettings(bytes);
    const Settings& s = read.settings;
    FUZZ_CHECK(s.sound >= 0 && s.sound <= 1);
    FUZZ_CHECK(s.scenario == kWorld || s.scenario == kEurope);
    FUZZ_CHECK(s.powersMinusOne >= 1 && s.powersMinusOne <= 3);
    FUZZ_CHECK(s.level >= kEasy && s.level <= kHard);
    for (int p = 1; p <= kPlayers; ++p) {
        FUZZ_CHECK(s.kind[p] == kHuman || s.kind[p] == kComputer);
        FUZZ_CHECK(s.flag[p] >= 1 && s.flag[p] <= 4);
    }

    const std::vector<std::uint8_t> written = encodeSettings(s);
    const DecodedSettings again = decodeSettings(written);
    FUZZ_CHECK(!again.repaired);
    FUZZ_CHECK(again.settings == s);
    // A record read without repair is written back as it was, but for the
    // reserved field and whatever lay behind it.
    if (!read.repaired) {
        FUZZ_CHECK(written.size() <= bytes.size());
        FUZZ_CHECK(std::equal(written.begin() + 2, written.end(), bytes.begin() + 2));
    }
    return 0;
}
