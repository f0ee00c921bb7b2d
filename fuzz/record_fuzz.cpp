// The game-record reader. One input holds both files of a record: a 16-bit
// little-endian length n, then n bytes of the header file, then the snapshot
// file (a shorter input is all header).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/record_file.h"
#include "fuzz/fuzz_check.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t headerSize = size;
    std::size_t start = 0;
    if (size >= 2) {
        start = 2;
        headerSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    }
    const std::vector<std::uint8_t> headerBytes(data + start, data + start + headerSize);
    const std::vector<std::uint8_t> snapshotBytes(data + start + headerSize, data + size);

    const HeaderRead header = decodeRecordHeader(headerBytes);
    if (header.error != RecordError::kNone) return 0;
    // What we accept, we would have written byte for byte.
    FUZZ_CHECK(encodeRecordHeader(header.header) == headerBytes);
    FUZZ_CHECK(header.header.powers >= 2 && header.header.powers <= kPlayers);

    const SnapshotsRead snapshots = decodeSnapshots(snapshotBytes, header.header);
    if (snapshots.error != RecordError::kNone) {
        FUZZ_CHECK(snapshots.snapshots.empty());
        return 0;
    }
    FUZZ_CHECK(static_cast<int>(snapshots.snapshots.size()) == header.header.snapshots);
    std::size_t offset = 0;
    for (const Snapshot& shot : snapshots.snapshots) {
        const std::vector<std::uint8_t> again = encodeSnapshot(shot);
        FUZZ_CHECK(again.size() == static_cast<std::size_t>(kSnapshotBytes));
        FUZZ_CHECK(std::equal(again.begin(), again.end(),
                              snapshotBytes.begin() + static_cast<std::ptrdiff_t>(offset)));
        offset += kSnapshotBytes;
        // The replay's owner rule may only ever find a power of the record.
        for (int c = 1; c <= kCountries; ++c)
            for (int p = header.header.powers + 1; p <= kPlayers; ++p)
                FUZZ_CHECK(shot.armies[c][p] == 0);
    }
    return 0;
}
