/*
 * Writes a file whole and reads the start of one. The bytes go to "<name>.tmp", are flushed,
 * synced to disk where unistd.h is available, and then renamed over the target.
 */
#include "files/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace velkor {

bool writeFileAtomically(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string temporary = name + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
#if __has_include(<unistd.h>)
    // The new bytes must be on the disk before they take the old ones' place.
    written = written && ::fsync(::fileno(out)) == 0;
#endif
    // fclose runs even after a failed write, so the handle is always closed, and its result is
    // joined to the earlier ones.
    written = std::fclose(out) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, name, ec);
    // A failed write or rename both remove the temporary file; the error from that removal is not
    // checked.
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& name, std::size_t limit) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return std::nullopt;
    // A file shorter than `limit` ends the read without setting bad, so it still succeeds. For
    // example, with a limit of 4096 and a 100-byte file, gcount trims the vector to 100.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace velkor
