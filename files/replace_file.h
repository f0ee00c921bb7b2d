// Writing a file of the working directory whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

// Writes `bytes` to a new file beside `name` and renames it over `name`.
// Returns false when anything failed; `name` is then exactly as it was and
// no temporary file is left behind.
bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace velkor
