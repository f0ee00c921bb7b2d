// Writing a file of the working directory whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

// Whether the new contents are forced onto the disk before they take the old
// file's place. Either way a running system never shows a half-written file;
// kSynced also keeps the file whole through a power cut, at the price of a
// wait for the disk.
enum class Durability { kSynced, kUnsynced };

// Writes `bytes` to a new file beside `name` and renames it over `name`.
// Returns false when anything failed; `name` is then exactly as it was and
// no temporary file is left behind.
bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                 Durability durability = Durability::kSynced);

// Reads a whole file, at most `limit` bytes plus one (so a caller can tell a
// file longer than anything it accepts). Returns false when it cannot be read.
bool readFileBytes(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& out);

}  // namespace velkor
