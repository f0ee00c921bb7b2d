// Feeds any bytes to the hall-of-fame reader the game uses. A table it
// accepts must come back byte for byte when written again, and read again
// to the same table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "files/hall_of_fame_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const velkor::HallOfFameRead read = velkor::decodeHallOfFame(bytes);
    if (!read.ok()) {
        if (read.reason.empty()) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> written = velkor::encodeHallOfFame(read.table);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) std::abort();
    const velkor::HallOfFameRead again = velkor::decodeHallOfFame(written);
    if (!again.ok() || !(again.table == read.table)) std::abort();
    return 0;
}
