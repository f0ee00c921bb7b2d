// Game records: a header file (".SPL" World, ".SPE" Europe) with the players
// and the result so far, and a snapshot file (".HST", ".HSE") with the armies
// of every player on every country after each round.
//
// Header, little-endian: the number of snapshots (signed 16-bit), the number
// of powers minus one (1 byte), the four war flags (1 byte each), then eight
// texts (an unsigned 16-bit length and that many Windows-1252 bytes): the
// names of slots 1..4 and the ranks 1..4, and last the casualties of ranks
// 1..4 (signed 16-bit each).
//
// Snapshot file: 336 bytes per snapshot, 42 records of 8 bytes, one per
// country in order, each the armies of players 1..4 (signed 16-bit each).
//
// The readers work on bytes only and never read past them; the game, the
// tests, velkor-sim and the fuzzer share them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace velkor {

inline constexpr int kRecordRowBytes = 8;
inline constexpr int kSnapshotBytes = kCountries * kRecordRowBytes;  // 336
// The header counts snapshots in a signed 16-bit field.
inline constexpr int kMaxSnapshots = 32767;
// Seven bytes of counts and flags, eight text lengths, four casualties.
inline constexpr int kRecordHeaderFixedBytes = 31;
// A 16-bit field never holds more; larger counts are written as this.
inline constexpr int kMax16 = 32767;

struct RecordHeader {
    int snapshots = 0;  // 1..32767
    int powers = 2;     // 2..4
    Table<int, kPlayers> flag{0, 1, 1, 1, 1};
    // Texts as the program holds them, UTF-8; the file holds Windows-1252.
    Table<std::string, kPlayers> name;
    Table<std::string, kPlayers> rankName;
    Table<std::int64_t, kPlayers> rankCasualties{};
    bool operator==(const RecordHeader&) const = default;
};

// armies[country 1..42][player 1..4]
struct Snapshot {
    std::array<Table<std::int32_t, kPlayers>, kCountries + 1> armies{};
    bool operator==(const Snapshot&) const = default;
};

// Why a record cannot be read. Each names one way a file can be damaged;
// none of them is ever produced by our writer.
enum class RecordError {
    kNone,
    kHeaderShort,          // ends before its last field
    kHeaderLong,           // bytes behind the last field
    kBadSnapshotCount,     // not 1..32767
    kBadPowers,            // not 2..4
    kBadFlag,              // a war flag outside 1..4
    kTextTooLong,          // a name longer than the name box allows
    kBadText,              // a control character in a name
    kUnknownRank,          // a rank names no power of the record, or one twice
    kBadCasualties,        // negative
    kSnapshotsShort,       // fewer snapshots than the header names
    kNegativeArmies,       // a negative army count
    kArmiesOfAbsentPower,  // armies of a slot above the number of powers
};

// One sentence for the player, without the file's name.
std::string describeRecordError(RecordError e);

struct HeaderRead {
    RecordError error = RecordError::kNone;
    RecordHeader header;  // valid only when error is kNone
};

struct SnapshotsRead {
    RecordError error = RecordError::kNone;
    std::vector<Snapshot> snapshots;  // header.snapshots of them
};

// The header file's bytes, exactly: a byte too few or too many is an error.
HeaderRead decodeRecordHeader(const std::vector<std::uint8_t>& bytes);

// The first header.snapshots snapshots of a snapshot file. Bytes behind them
// are allowed: a record started again under the same name leaves the older
// record's later snapshots there, never to be read.
SnapshotsRead decodeSnapshots(const std::vector<std::uint8_t>& bytes, const RecordHeader& header);

// The writer's side. Counts wider than the file's 16-bit fields are clamped
// to 0..32767, never wrapped; names are cut after 15 characters.
std::vector<std::uint8_t> encodeRecordHeader(const RecordHeader& header);
std::vector<std::uint8_t> encodeSnapshot(const Snapshot& snapshot);

// The header and snapshot as the game state holds them now.
RecordHeader recordHeaderOf(const GameState& g);
Snapshot snapshotOf(const GameState& g);

// ---- names ----

// The scenario a record's file name belongs to by its extension (.SPL/.HST
// World, .SPE/.HSE Europe, any letter case), or 0.
int recordScenarioOf(const std::string& fileName);
// MMDDhhmm + ".SPL" or ".SPE".
std::string recordHeaderName(int month, int day, int hour, int minute, int scenario);
// The snapshot file beside a header file: its first 8 characters + ".HST" or
// ".HSE".
std::string recordSnapshotName(const std::string& headerName, int scenario);

// ---- whole records from disk ----

struct RecordFilesRead {
    RecordError error = RecordError::kNone;
    // The file that is missing or damaged (header or snapshot file), as given.
    std::string badFile;
    bool missing = false;
    RecordHeader header;
    std::vector<Snapshot> snapshots;
};

// Reads and checks a whole record: the header file and the snapshot file.
// Reads no more of the snapshot file than the header names.
RecordFilesRead readRecordFiles(const std::filesystem::path& headerFile,
                                const std::filesystem::path& snapshotFile);

// Reads the record that `file` belongs to, its header file or its snapshot
// file: the other one is the file beside it with the same first 8 characters
// and the matching extension, found without regard to letter case.
RecordFilesRead readRecord(const std::filesystem::path& file);

}  // namespace velkor
