/*
 * Judges whether a GIF, WAV or ICO file can be decoded by walking its structure over a byte
 * buffer, with the walker chosen by the lowercased ending of the name. Each walker reads
 * little-endian fields through u16 and u32 and keeps a running offset. It refuses as soon as a
 * block would run past the end of the bytes. mediaFileLooksDecodable reads a file within a size
 * limit and hands its bytes to mediaLooksDecodable.
 */
#include "ui/media_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace velkor {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: the bytes 0x34 0x12 give 0x1234. The caller must already have checked that both
// bytes exist.
unsigned u16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
// Compares byte by byte up to the text's terminating zero; running past the end of the bytes
// counts as a mismatch.
bool startsWith(const Bytes& b, std::size_t at, const char* text) {
    for (std::size_t i = 0; text[i]; ++i)
        if (at + i >= b.size() || b[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

// Sub-blocks up to the zero-length one; false when they run past the end.
bool skipSubBlocks(const Bytes& b, std::size_t& at) {
    while (at < b.size()) {
        // Each sub-block is a length byte followed by that many bytes of data.
        const std::size_t length = b[at++];
        if (length == 0) return true;
        at += length;
    }
    return false;
}

bool gifIsSound(const Bytes& b) {
    if (!startsWith(b, 0, "GIF87a") && !startsWith(b, 0, "GIF89a")) return false;
    if (b.size() < 13) return false;
    if (u16(b, 6) == 0 || u16(b, 8) == 0) return false;
    std::size_t at = 13;
    // A global colour table follows the 13-byte header when bit 7 of byte 10 is set. It holds 3 *
    // 2^(n+1) bytes for the low three bits n, so n = 7 skips 3 << 8 = 768 bytes.
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    int images = 0;
    while (at < b.size()) {
        const std::uint8_t kind = b[at++];
        if (kind == 0x3B) return images > 0;  // the trailer
        if (kind == 0x21) {                   // an extension
            if (at >= b.size()) return false;
            // Skips the extension's label byte before walking its sub-blocks.
            ++at;
            if (!skipSubBlocks(b, at)) return false;
        } else if (kind == 0x2C) {  // an image
            // The image descriptor has 9 bytes after the separator, with its flags last. A local
            // colour table is sized the same way as the global one.
            if (at + 9 > b.size()) return false;
            const std::uint8_t flags = b[at + 8];
            at += 9;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            if (at >= b.size()) return false;
            const std::uint8_t codeSize = b[at++];
            // An LZW minimum code size outside 2..11 is refused before the image data sub-blocks
            // are walked.
            if (codeSize < 2 || codeSize > 11) return false;
            if (!skipSubBlocks(b, at)) return false;
            ++images;
        } else {
            return false;
        }
    }
    return false;  // no trailer: cut short
}

bool wavIsSound(const Bytes& b) {
    if (b.size() < 12 || !startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WAVE")) return false;
    // The RIFF size counts the bytes after its 8-byte header and may not claim more than the file
    // holds.
    if (u32(b, 4) > b.size() - 8) return false;
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, so a huge chunk size cannot wrap the sum.
        if (size > b.size() - body) return false;
        if (startsWith(b, at, "fmt ")) {
            if (size < 16) return false;
            const unsigned tag = u16(b, body), channels = u16(b, body + 2);
            const unsigned bits = u16(b, body + 14);
            // Only uncompressed PCM (tag 1) is accepted, mono or stereo, with 8 or 16 bits per
            // sample.
            if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return false;
            if (u32(b, body + 4) == 0) return false;  // sample rate
            format = true;
        } else if (startsWith(b, at, "data")) {
            // A data chunk met before any format chunk fails, and no chunk after the data chunk is
            // looked at.
            return format && size > 0;
        }
        // Chunks are padded to an even length: a 3-byte chunk at 12 puts the next one at 12 + 8 +
        // 3 + 1 = 24.
        at = body + size + (size & 1);
    }
    return false;
}

bool icoIsSound(const Bytes& b) {
    // The header holds reserved 0, type 1, then the image count. Each 16-byte directory entry
    // gives the image size at +8 and the offset at +12.
    if (b.size() < 6 || u16(b, 0) != 0 || u16(b, 2) != 1) return false;
    const unsigned count = u16(b, 4);
    if (count == 0 || 6 + 16 * std::size_t{count} > b.size()) return false;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t{i};
        const std::uint32_t size = u32(b, entry + 8), offset = u32(b, entry + 12);
        // Each image must be at least 40 bytes and lie wholly inside the file.
        if (size < 40 || offset > b.size() || size > b.size() - offset) return false;
    }
    return true;
}

// The text after the last dot, lowercased: "SIEG.WAV" gives "wav". A name without a dot gives "",
// which no walker takes.
std::string ending(const std::string& name) {
    const auto dot = name.rfind('.');
    std::string e = dot == std::string::npos ? "" : name.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

}  // namespace

// The name alone picks the walker, so GIF bytes named ".wav" go to the WAV walker and fail.
bool mediaLooksDecodable(const std::string& name, const Bytes& bytes) {
    const std::string e = ending(name);
    if (e == "gif") return gifIsSound(bytes);
    if (e == "wav") return wavIsSound(bytes);
    if (e == "ico") return icoIsSound(bytes);
    return false;
}

bool mediaFileLooksDecodable(const std::string& path, std::size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file or a failed size query fails just like a file over the limit.
    if (ec || size > limit) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One byte more than its size: a file that grows meanwhile is judged by
    // what was read, never read without end.
    Bytes bytes(static_cast<std::size_t>(size) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A count beyond the limit means the file grew past it while it was being read.
    if (in.bad() || static_cast<std::size_t>(in.gcount()) > limit) return false;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return mediaLooksDecodable(path, bytes);
}

}  // namespace velkor
