#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velkor {

// Plain reads rather than a stream: a stream sets up a locale for every file,
// which costs a short program such as a single decision more than the bytes.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& name, std::size_t limit) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Room for what the file holds now and one byte more, so a file that
    // grew meanwhile is still read to its end or to the limit.
    struct stat st {};
    const std::size_t guess =
        ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
    std::vector<std::uint8_t> bytes(std::min(limit, guess));
    std::size_t got = 0;
    bool failed = false;
    while (got < limit) {
        if (got == bytes.size()) bytes.resize(std::min(limit, 2 * bytes.size()));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

}  // namespace velkor
