// Whether a picture or sound file of ours can be decoded, judged from its
// structure alone: the header, and every block or chunk inside the file.
// Cheap enough to run over every data file at each start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

// GIF: signature, screen descriptor, colour tables and every block up to the
// trailer. WAV: RIFF/WAVE with a PCM format chunk and a data chunk that fits.
// ICO: an icon directory whose images lie inside the file. Any other name
// ending is judged not decodable.
bool mediaLooksDecodable(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Reads the file (at most `limit` bytes, and fails beyond) and judges it.
bool mediaFileLooksDecodable(const std::string& path, std::size_t limit = 16u << 20);

}  // namespace velkor
