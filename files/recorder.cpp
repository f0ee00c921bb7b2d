// The game recorder: a header file with the players and the result so far,
// rewritten with every snapshot, and a snapshot file with the board after
// every round, which grows by one snapshot at its end each time.
#include <fstream>
#include <optional>

#include "core/session.h"
#include "files/damaged_file.h"
#include "files/files.h"
#include "files/record_file.h"
#include "files/replace_file.h"

namespace velkor {

namespace {

// An existing file keeps the letter case it has on disk.
std::string onDisk(Session& s, const std::string& name) {
    const std::string found = s.platform.findFile(name);
    return found.empty() ? name : found;
}

// A new snapshot file whole: the bytes of the snapshots before this one,
// then this one. Whatever lay behind them (a longer record of the same name
// begun earlier) is not taken over.
std::vector<std::uint8_t> snapshotFileBytes(const GameState& g, const std::string& name) {
    const std::size_t keep = static_cast<std::size_t>(g.recordRow - 1) * kRecordRowBytes;
    std::vector<std::uint8_t> bytes(keep, 0);
    if (keep > 0) {
        // Snapshots that are missing (the file was deleted meanwhile) stay
        // zero: no armies anywhere, which the replay passes over.
        std::ifstream in(name, std::ios::binary);
        if (in) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(keep));
    }
    const std::vector<std::uint8_t> snapshot = encodeSnapshot(snapshotOf(g));
    bytes.insert(bytes.end(), snapshot.begin(), snapshot.end());
    return bytes;
}

// A record must stay readable whenever the program is killed, between any
// two of its file steps. The file manager lists a record by its snapshot
// file, so the rule is: while a snapshot file is there, the header beside
// it is the one written for it and names no more snapshots than it holds.
// The header is replaced whole (temporary file and rename); the order of
// the steps keeps the rule:
// - a further snapshot: written behind the earlier ones in the snapshot
//   file itself, then the header that counts it. A snapshot file written
//   whole every round would make a long game write the square of its
//   length. Killed during the write, the file holds bytes behind the last
//   snapshot the header names, which the reader never reaches and the next
//   snapshot writes over;
// - a new record (or one whose header has gone meanwhile): the snapshot
//   file under that name goes first, then the header comes, then the
//   snapshot file whole. Killed in between, a header stands alone, which is
//   no record: it is not listed and the next record of that name replaces
//   it.
// Both reach the disk as the play folder's other files do.
bool writeFiles(Session& s) {
    GameState& g = s.g;
    const std::string header = onDisk(s, g.recordFileName);
    const std::string snapshots =
        onDisk(s, recordSnapshotName(g.recordFileName, g.settings.scenario));
    const bool fresh = g.recordRound == 1 || s.platform.findFile(header).empty();
    // The header's count stops at 32767, and so do the snapshots; the
    // header still takes the result at the end.
    const bool withSnapshot = g.recordRound <= kMaxSnapshots;
    const std::vector<std::uint8_t> headerBytes = encodeRecordHeader(recordHeaderOf(g));

    if (fresh) {
        std::optional<std::vector<std::uint8_t>> bytes;
        if (withSnapshot) bytes = snapshotFileBytes(g, snapshots);
        // A record of the same minute is written over, a damaged one only
        // once it is kept.
        if (g.recordRound == 1 && !keepDamagedRecordAside(s, header, snapshots)) return false;
        if (!s.platform.findFile(snapshots).empty() && !removeFile(snapshots)) return false;
        return replaceFile(header, headerBytes) && (!bytes || replaceFile(snapshots, *bytes));
    }
    const std::uint64_t offset = static_cast<std::uint64_t>(g.recordRow - 1) * kRecordRowBytes;
    return (!withSnapshot || writeInPlace(snapshots, offset, encodeSnapshot(snapshotOf(g)))) &&
           replaceFile(header, headerBytes);
}

void writeRecord(Session& s) {
    GameState& g = s.g;
    if (g.recordWriteFailed != 0) return;
    if (writeFiles(s)) return;
    // Told once; a message every round would only nag. What was written
    // before stays readable.
    g.recordWriteFailed = 1;
    s.platform.messageBox("Cannot write the game record " + g.recordFileName +
                              " !\r\nThe game goes on without recording; the snapshots "
                              "written before are kept.",
                          "Error", MsgIcon::kError, MsgButtons::kOk);
}

}  // namespace

void startRecord(Session& s) {
    GameState& g = s.g;
    const LocalTime t = s.platform.localTime();
    g.recordFileName = recordHeaderName(t.month, t.day, t.hour, t.minute, g.settings.scenario);
    g.recordRow = 1;
    g.recordRound = 1;
    g.recordWriteFailed = 0;
    writeRecord(s);
}

void addSnapshot(Session& s) {
    GameState& g = s.g;
    g.recordRow += kCountries;
    g.recordRound += 1;
    writeRecord(s);
}

}  // namespace velkor
