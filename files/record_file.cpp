/*
 * Reads and writes the two files of a game record. ByteReader walks a byte vector little-endian;
 * decodeRecordHeader uses it to read the counts, flags, eight texts and casualties, checking each
 * field as it goes and the ranks last, and decodeSnapshots reads the number of snapshots the
 * header names. readRecordFiles reads the header file with a size cap, decodes it, then reads only
 * as many snapshot bytes as that header needs. readRecord starts from either file and finds the
 * other in the same folder without regard to letter case. On any error the results are reset to
 * empty, so no caller sees a half-read record.
 */
#include "files/record_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "files/settings_file.h"

namespace velkor {

namespace {

// The largest header the 16-bit text lengths can describe, and one byte more
// to see that a file is longer than that.
constexpr std::size_t kLongestHeader = kRecordHeaderFixedBytes + 8 * 0xFFFFu + 1;

class ByteReader {
  public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Compares against the bytes left rather than computing pos_ + n, so a huge n cannot wrap
    // around and pass.
    bool has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::size_t left() const { return bytes_.size() - pos_; }
    // Callers check has() first.
    int u8() { return bytes_[pos_++]; }
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    int u16() {
        const int v = bytes_[pos_] | (bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    // Two's complement: 0xFFFF gives -1, 0x8000 gives -32768.
    int s16() {
        const int v = u16();
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    std::string bytes(std::size_t n) {
        std::string out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return out;
    }

  private:
    // Only a reference: the vector must outlive the reader.
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// Keeps the low 16 bits, so a value is wrapped modulo 65536 unless the caller has clamped it
// first.
void put16(std::vector<std::uint8_t>& out, std::int64_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Counts that cannot be negative, in a signed 16-bit field.
std::int64_t clampCount(std::int64_t v) {
    // For example -5 becomes 0 and 40000 becomes 32767.
    return std::clamp<std::int64_t>(v, 0, kMax16);
}

void putText(std::vector<std::uint8_t>& out, const std::string& utf8) {
    std::string bytes = toWindows1252(utf8);
    // Cut after the conversion to Windows-1252, so the length written always matches the bytes
    // that follow.
    if (bytes.size() > kMaxNameLength) bytes.resize(kMaxNameLength);
    put16(out, static_cast<std::int64_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The texts of a record are generals' names: what the name box lets through.
RecordError checkText(const std::string& bytes) {
    if (bytes.size() > kMaxNameLength) return RecordError::kTextTooLong;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return RecordError::kBadText;
    return RecordError::kNone;
}

// A rank holds the name of a power of the record, and no power holds two
// ranks. The names of one game are distinct, so a name finds its power.
RecordError checkRanks(const RecordHeader& h) {
    // Empty ranks are skipped, so several may be empty; a filled rank must equal the name of one
    // of powers 1..h.powers and differ from every earlier rank.
    for (int r = 1; r <= kPlayers; ++r) {
        const std::string& rank = h.rankName[r];
        if (rank.empty()) continue;
        bool known = false;
        for (int p = 1; p <= h.powers; ++p) known |= h.name[p] == rank;
        if (!known) return RecordError::kUnknownRank;
        for (int other = 1; other < r; ++other)
            if (h.rankName[other] == rank) return RecordError::kUnknownRank;
    }
    return RecordError::kNone;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string upperCase(std::string s) {
    for (char& c : s) c = upper(c);
    return s;
}

std::string twoDigits(int n) {
    // Only the last two digits count: 5 gives "05", 123 gives "23".
    const std::string text = std::to_string(n % 100);
    return text.size() == 1 ? "0" + text : text;
}

// At most `limit` bytes of a file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file,
                                                   std::size_t limit) {
    std::error_code ec;
    // With an error code this never throws; a missing path or a folder gives nullopt.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // Reading in chunks makes the vector grow with what the file holds, not with the limit, which
    // for snapshots can reach 32767 * 336 bytes.
    std::size_t chunk = 64 * 1024;
    while (bytes.size() < limit) {
        const std::size_t old = bytes.size();
        const std::size_t want = std::min(chunk, limit - old);
        bytes.resize(old + want);
        in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(want));
        // Shrinks to what was actually read; a short read at the end of the file sets failbit and
        // stops the loop, while bad() means a real read error.
        bytes.resize(old + static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (!in) break;
    }
    return bytes;
}

}  // namespace

std::string describeRecordError(RecordError e) {
    switch (e) {
        case RecordError::kNone:
            return "no fault";
        case RecordError::kHeaderShort:
            return "the header ends too early";
        case RecordError::kHeaderLong:
            return "the header is longer than its contents";
        case RecordError::kBadSnapshotCount:
            return "the number of snapshots is out of range";
        case RecordError::kBadPowers:
            return "the number of powers is out of range";
        case RecordError::kBadFlag:
            return "a war flag is out of range";
        case RecordError::kTextTooLong:
            return "a name is longer than its field";
        case RecordError::kBadText:
            return "a name holds a control character";
        case RecordError::kUnknownRank:
            return "a rank names no power of the game";
        case RecordError::kBadCasualties:
            return "a number of casualties is negative";
        case RecordError::kSnapshotsShort:
            return "it holds fewer snapshots than its header names";
        case RecordError::kNegativeArmies:
            return "a number of armies is negative";
        case RecordError::kArmiesOfAbsentPower:
            return "a power that does not play holds armies";
    }
    // Reached only by a value outside the enumerators.
    return "unknown fault";
}

HeaderRead decodeRecordHeader(const std::vector<std::uint8_t>& bytes) {
    HeaderRead out;
    RecordHeader& h = out.header;
    ByteReader r(bytes);
    // Clears the header too, so fields read before the fault never reach the caller.
    auto fail = [&](RecordError e) {
        out.error = e;
        out.header = RecordHeader{};
        return out;
    };

    // 1. Counts and flags.
    if (!r.has(7)) return fail(RecordError::kHeaderShort);
    // Seven fixed bytes: the count, the powers byte, four flags; all are read before any is
    // checked.
    h.snapshots = r.s16();
    // The file stores powers minus one: byte 3 gives 4 powers, byte 0 gives 1 and is rejected
    // below.
    h.powers = r.u8() + 1;
    for (int p = 1; p <= kPlayers; ++p) h.flag[p] = r.u8();
    // No upper check is needed: a signed 16-bit field cannot exceed kMaxSnapshots.
    if (h.snapshots < 1) return fail(RecordError::kBadSnapshotCount);
    if (h.powers < 2 || h.powers > kPlayers) return fail(RecordError::kBadPowers);
    for (int p = 1; p <= kPlayers; ++p)
        if (h.flag[p] < 1 || h.flag[p] > 4) return fail(RecordError::kBadFlag);

    // 2. The eight texts, each checked before the next is read.
    for (int t = 0; t < 2 * kPlayers; ++t) {
        if (!r.has(2)) return fail(RecordError::kHeaderShort);
        const std::size_t length = static_cast<std::size_t>(r.u16());
        // A length running past the end is reported as a short header before any bytes are taken.
        if (!r.has(length)) return fail(RecordError::kHeaderShort);
        const std::string text = r.bytes(length);
        if (const RecordError e = checkText(text); e != RecordError::kNone) return fail(e);
        (t < kPlayers ? h.name[t + 1] : h.rankName[t - kPlayers + 1]) = fromWindows1252(text);
    }

    // 3. The casualties, and nothing behind them.
    if (!r.has(2 * kPlayers)) return fail(RecordError::kHeaderShort);
    for (int rank = 1; rank <= kPlayers; ++rank) {
        // Casualties are stored by rank, in rank order 1..4.
        h.rankCasualties[rank] = r.s16();
        if (h.rankCasualties[rank] < 0) return fail(RecordError::kBadCasualties);
    }
    // readBytes stops at kLongestHeader, so a file longer than any valid header also ends up here.
    if (r.left() != 0) return fail(RecordError::kHeaderLong);

    // Runs only once all names and ranks are decoded, since a rank may name any power.
    if (const RecordError e = checkRanks(h); e != RecordError::kNone) return fail(e);
    return out;
}

SnapshotsRead decodeSnapshots(const std::vector<std::uint8_t>& bytes, const RecordHeader& header) {
    SnapshotsRead out;
    // Checked again here because a caller may pass a header that did not come from
    // decodeRecordHeader.
    if (header.snapshots < 1 || header.snapshots > kMaxSnapshots || header.powers < 2 ||
        header.powers > kPlayers) {
        out.error = RecordError::kBadSnapshotCount;
        return out;
    }
    const std::size_t count = static_cast<std::size_t>(header.snapshots);
    // Division avoids multiplying: 700 bytes hold two whole snapshots, so a header naming three
    // fails, one naming two passes and the trailing bytes are ignored.
    if (bytes.size() / kSnapshotBytes < count) {
        out.error = RecordError::kSnapshotsShort;
        return out;
    }
    ByteReader r(bytes);
    out.snapshots.resize(count);
    // The size check above lets the reads below skip has(); the order is country 1..42, then
    // players 1..4, matching encodeSnapshot.
    for (Snapshot& snapshot : out.snapshots) {
        for (int c = 1; c <= kCountries; ++c) {
            for (int p = 1; p <= kPlayers; ++p) {
                const int armies = r.s16();
                RecordError e = RecordError::kNone;
                if (armies < 0) e = RecordError::kNegativeArmies;
                // For example, with 3 powers any armies in slot 4 are rejected; zero there is
                // allowed.
                if (armies > 0 && p > header.powers) e = RecordError::kArmiesOfAbsentPower;
                if (e != RecordError::kNone) {
                    out.error = e;
                    // Cleared so an error never comes with a partial list.
                    out.snapshots.clear();
                    return out;
                }
                snapshot.armies[c][p] = armies;
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeRecordHeader(const RecordHeader& h) {
    std::vector<std::uint8_t> out;
    // The file's count can say no more than 32767; the recorder writes no
    // snapshot beyond it.
    put16(out, std::clamp<std::int64_t>(h.snapshots, 0, kMaxSnapshots));
    // Stored minus one, as decodeRecordHeader expects.
    out.push_back(static_cast<std::uint8_t>(h.powers - 1));
    for (int p = 1; p <= kPlayers; ++p) out.push_back(static_cast<std::uint8_t>(h.flag[p]));
    // Names before ranks, the order the reader assigns the eight texts in.
    for (int p = 1; p <= kPlayers; ++p) putText(out, h.name[p]);
    for (int r = 1; r <= kPlayers; ++r) putText(out, h.rankName[r]);
    for (int r = 1; r <= kPlayers; ++r) put16(out, clampCount(h.rankCasualties[r]));
    return out;
}

std::vector<std::uint8_t> encodeSnapshot(const Snapshot& s) {
    std::vector<std::uint8_t> out;
    out.reserve(kSnapshotBytes);
    for (int c = 1; c <= kCountries; ++c)
        for (int p = 1; p <= kPlayers; ++p) put16(out, clampCount(s.armies[c][p]));
    return out;
}

RecordHeader recordHeaderOf(const GameState& g) {
    RecordHeader h;
    // The header counts one snapshot per recorded round.
    h.snapshots = g.recordRound;
    h.powers = g.powers();
    for (int p = 1; p <= kPlayers; ++p) {
        h.flag[p] = g.settings.flag[p];
        h.name[p] = g.settings.name[p];
        h.rankName[p] = g.rankName[p];
        h.rankCasualties[p] = g.rankCasualties[p];
    }
    return h;
}

Snapshot snapshotOf(const GameState& g) {
    Snapshot s;
    for (int c = 1; c <= kCountries; ++c)
        for (int p = 1; p <= kPlayers; ++p) s.armies[c][p] = g.armyTable[p + 1][c];
    return s;
}

int recordScenarioOf(const std::string& fileName) {
    // The last dot counts, and the extension is compared in upper case, so "0314.spe" gives
    // Europe; no dot or another extension gives 0.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return 0;
    const std::string ext = upperCase(fileName.substr(dot));
    if (ext == ".SPL" || ext == ".HST") return kWorld;
    if (ext == ".SPE" || ext == ".HSE") return kEurope;
    return 0;
}

std::string recordHeaderName(int month, int day, int hour, int minute, int scenario) {
    // Month 3, day 14, 9:05 in World gives "03140905.SPL"; any scenario other than kEurope gets
    // the World extension.
    return twoDigits(month) + twoDigits(day) + twoDigits(hour) + twoDigits(minute) +
           (scenario == kEurope ? ".SPE" : ".SPL");
}

std::string recordSnapshotName(const std::string& headerName, int scenario) {
    // Only the first 8 characters are kept, so the header's extension is replaced whatever it was.
    return headerName.substr(0, 8) + (scenario == kEurope ? ".HSE" : ".HST");
}

RecordFilesRead readRecordFiles(const std::filesystem::path& headerFile,
                                const std::filesystem::path& snapshotFile) {
    RecordFilesRead out;
    auto fail = [&](const std::filesystem::path& file, RecordError e, bool missing) {
        out.error = e;
        out.badFile = file.filename().string();
        out.missing = missing;
        out.header = RecordHeader{};
        out.snapshots.clear();
        return out;
    };

    const auto headerBytes = readBytes(headerFile, kLongestHeader);
    // A header that cannot be read is reported as missing, unlike one that is read but damaged.
    if (!headerBytes) return fail(headerFile, RecordError::kHeaderShort, true);
    HeaderRead header = decodeRecordHeader(*headerBytes);
    if (header.error != RecordError::kNone) return fail(headerFile, header.error, false);

    // At most 32767 * 336 bytes, so the product cannot overflow a size_t.
    const std::size_t wanted = static_cast<std::size_t>(header.header.snapshots) * kSnapshotBytes;
    const auto snapshotBytes = readBytes(snapshotFile, wanted);
    if (!snapshotBytes) return fail(snapshotFile, RecordError::kSnapshotsShort, true);
    SnapshotsRead snapshots = decodeSnapshots(*snapshotBytes, header.header);
    if (snapshots.error != RecordError::kNone) return fail(snapshotFile, snapshots.error, false);

    out.header = std::move(header.header);
    out.snapshots = std::move(snapshots.snapshots);
    return out;
}

RecordFilesRead readRecord(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const int scenario = recordScenarioOf(name);
    // Any extension starting with ".H", in any case, marks the snapshot file.
    const bool isSnapshotFile = upperCase(file.extension().string()).rfind(".H", 0) == 0;
    // An unknown extension gives scenario 0, which pairs the file with a World header name.
    const std::string header = name.substr(0, 8) + (scenario == kEurope ? ".SPE" : ".SPL");
    const std::string snapshots = recordSnapshotName(name, scenario);
    // The file beside `file` of the given name, in whatever letter case.
    auto beside = [&](const std::string& wanted) {
        const std::filesystem::path folder = file.parent_path();
        std::error_code ec;
        const auto entries = std::filesystem::directory_iterator(
            folder.empty() ? std::filesystem::path(".") : folder, ec);
        for (const auto& entry : entries)
            if (upperCase(entry.path().filename().string()) == upperCase(wanted))
                return entry.path();
        return folder / wanted;
    };
    // Whichever file was given is read as is; only its partner is looked up.
    if (isSnapshotFile) return readRecordFiles(beside(header), file);
    return readRecordFiles(file, beside(snapshots));
}

}  // namespace velkor
