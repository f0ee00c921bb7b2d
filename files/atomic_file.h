// Whole files, read and written safely. A file is only ever written whole:
// the new bytes go to a file of their own in the same folder, which then
// takes the old one's place, so a crash or a full disk never leaves a file
// half old and half new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velkor {

// Writes `bytes` to "<name>.tmp", puts them on the disk and renames that file
// over `name`. Returns false, with `name` untouched and no temporary file
// left behind, when any step fails.
bool writeFileAtomically(const std::string& name, std::span<const std::uint8_t> bytes);

// The first `limit` bytes of a file (all of a shorter one); nullopt when the
// file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& name, std::size_t limit);

}  // namespace velkor
