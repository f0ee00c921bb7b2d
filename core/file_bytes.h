// Reading a file's bytes, the first step of every reader of our formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkor {

// The first `limit` bytes of a file (all of a shorter one); nullopt when the
// file cannot be opened or read. A caller that must tell a file longer than
// anything it accepts asks for one byte more.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& name, std::size_t limit);

}  // namespace velkor
