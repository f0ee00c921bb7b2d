/*
 * Loads the help file's raw bytes and turns them into displayable text by blanking stray control
 * bytes and converting from Windows-1252.
 */
#include "files/help_text.h"

#include <fstream>
#include <iterator>

#include "files/settings_file.h"

namespace velkor {

std::string helpTextFromBytes(const std::string& bytes) {
    std::string clean = bytes;
    for (std::size_t k = 0; k < clean.size(); ++k) {
        const auto b = static_cast<unsigned char>(clean[k]);
        // A CR counts as a line end only when an LF follows; a lone CR becomes a blank.
        const bool lineEnd =
            b == '\n' || (b == '\r' && k + 1 < clean.size() && clean[k + 1] == '\n');
        if ((b < 0x20 && b != '\t' && !lineEnd) || b == 0x7F) clean[k] = ' ';
    }
    return fromWindows1252(clean);
}

std::optional<std::string> readHelpFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace velkor
