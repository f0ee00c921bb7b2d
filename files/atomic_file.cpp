#include "files/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace velkor {

bool writeFileAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The temporary name keeps the whole name in front, so it never matches
    // a pattern the file manager lists ("*.SVD").
    const std::string temporary = name + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
#if __has_include(<unistd.h>)
    // The new content must be on the disk before it takes the old one's place.
    written = written && ::fsync(::fileno(out)) == 0;
#endif
    written = std::fclose(out) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, name, ec);
    if (!written || ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool readFileBytes(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    out.assign(limit + 1, 0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.bad()) return false;
    out.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace velkor
