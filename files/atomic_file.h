// Writing a file of the working directory whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

// Writes `bytes` to a new file beside `name` and renames it over `name`, so a
// failed write or a crash never leaves a broken or half-old file: either the
// new content is in place or the older file is untouched. Returns whether the
// new content is in place.
bool writeFileAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Reads a whole file, at most `limit` bytes plus one (so a caller can tell a
// file longer than anything it accepts). Returns false when it cannot be read.
bool readFileBytes(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& out);

}  // namespace velkor
