// Feeds any bytes to the decoder of network messages, as a stream from a
// host (first byte odd) or from a guest. Every message it accepts must
// encode to bytes that decode to the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkor::net;
    if (size == 0) return 0;
    const bool fromHost = (data[0] & 1) != 0;
    MessageStream stream(fromHost);
    // In two pieces, as the network hands them over.
    const std::size_t half = (size - 1) / 2;
    stream.feed(data + 1, half);
    bool more = true;
    for (int round = 0; round < 2; ++round) {
        for (;;) {
            const Decoded d = stream.next();
            if (d.error != DecodeError::kNone || !d.message) break;
            const std::vector<std::uint8_t> bytes = encodeMessage(*d.message);
            if (bytes.size() < 5) std::abort();
            const Decoded again = decodeMessage(bytes.data() + 4, bytes.size() - 4, fromHost);
            if (!again.message || !(*again.message == *d.message)) std::abort();
        }
        if (more) stream.feed(data + 1 + half, size - 1 - half);
        more = false;
    }
    return 0;
}
