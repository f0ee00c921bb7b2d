// The game recorder: the files it writes, when it writes them, and what
// happens when it cannot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "core/session.h"
#include "files/files.h"
#include "files/record_file.h"
#include "tests/support.h"
#include "ui/menu_commands.h"

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Recorder : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        prepare();
        // 14 March is out of the scripted clock's reach; the time is 14:35.
        p.clock = 14 * 3600 + 35 * 60 + 10;
    }
    // A two-power board in an open main window.
    void prepare() {
        if (!s.w.spielOpen) loadScenario(kWorld);
        g.settings.powersMinusOne = 1;
        g.settings.name = {"", "Ann", "Ben", "Cid", "Dee"};
        std::array<int, 43> owners{};
        for (int c = 1; c <= kCountries; ++c) owners[c] = 1 + c % 2;
        setOwners(owners);
    }
    RecordHeader header() {
        const HeaderRead read = decodeRecordHeader(readAll(g.recordFileName));
        EXPECT_EQ(read.error, RecordError::kNone) << describeRecordError(read.error);
        return read.header;
    }
    int snapshotsInHeader() { return header().snapshots; }
    std::string snapshotFile() { return recordSnapshotName(g.recordFileName, kWorld); }
};

TEST_F(Recorder, StartAndSnapshotsFollowTheBoard) {
    startRecord(s);
    EXPECT_EQ(g.recordFileName, "12131435.SPL");
    EXPECT_EQ(g.recordRow, 1);
    EXPECT_EQ(g.recordRound, 1);
    EXPECT_EQ(readAll("12131435.HST").size(), 336u);
    EXPECT_EQ(snapshotsInHeader(), 1);

    g.armyTable[2][1] = 0;  // country 1 changes hands with 7 armies
    g.armyTable[3][1] = 7;
    g.countryOwner[1] = 2;
    addSnapshot(s);
    EXPECT_EQ(g.recordRow, 43);
    EXPECT_EQ(g.recordRound, 2);
    const Bytes bytes = readAll("12131435.HST");
    ASSERT_EQ(bytes.size(), 672u);
    // Snapshot 2 starts at byte 336: country 1, players 1..4.
    EXPECT_EQ(Bytes(bytes.begin() + 336, bytes.begin() + 344), (Bytes{0, 0, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 336, bytes.end()), encodeSnapshot(snapshotOf(g)));
    // A game in progress has no result yet.
    const RecordHeader h = header();
    EXPECT_EQ(h.snapshots, 2);
    EXPECT_EQ(h.name[1], "Ann");
    EXPECT_EQ(h.rankName[1], "");
    EXPECT_EQ(h.rankCasualties, (Table<std::int64_t, kPlayers>{}));
}

TEST_F(Recorder, TheHeaderTakesTheResultAtTheEnd) {
    startRecord(s);
    g.rankName[1] = "Ben";
    g.rankName[2] = "Ann";
    g.rankCasualties = {0, 5, 40000, 0, 0};
    addSnapshot(s);
    const RecordHeader h = header();
    EXPECT_EQ(h.rankName[1], "Ben");
    EXPECT_EQ(h.rankName[2], "Ann");
    EXPECT_EQ(h.rankCasualties[1], 5);
    EXPECT_EQ(h.rankCasualties[2], 32767) << "clamped to the field";
}

TEST_F(Recorder, ARecordStartedAgainInTheSameMinuteStartsFromScratch) {
    startRecord(s);
    addSnapshot(s);
    addSnapshot(s);
    p.clock += 20;
    startRecord(s);
    EXPECT_EQ(g.recordFileName, "12131435.SPL");
    EXPECT_EQ(readAll(snapshotFile()).size(), 336u);
    EXPECT_EQ(snapshotsInHeader(), 1);
}

// The menu's moments for a snapshot, and the ones without.
TEST_F(Recorder, MenuCommandsThatCloseTheRecord) {
    const struct {
        PendingCommand command;
        bool confirmed;
        int snapshotsAdded;
        bool gameEnds;
    } cases[] = {
        {PendingCommand::kAufzchngAn, true, 1, false},  // switched off
        {PendingCommand::kCloseBox, true, 1, true},
        {PendingCommand::kCloseBox, false, 0, false},
        {PendingCommand::kNeuesSpiel, true, 1, true},
        {PendingCommand::kNeuesSpiel, false, 0, false},
        {PendingCommand::kProgrammEnde, true, 0, true},
    };
    for (const auto& c : cases) {
        g.settings.recorder = 1;
        startRecord(s);
        if (c.command != PendingCommand::kAufzchngAn)
            p.answerMessageBox(c.confirmed ? MsgResult::kYes : MsgResult::kNo);
        bool ended = false;
        try {
            runMenuCommand(s, c.command);
        } catch (const GameEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.gameEnds) << static_cast<int>(c.command);
        EXPECT_EQ(snapshotsInHeader(), 1 + c.snapshotsAdded) << static_cast<int>(c.command);
        prepare();
        p.clock += 60;  // the next record gets a name of its own
    }
}

TEST_F(Recorder, ASwitchedOffRecordIsClosedOnceMoreByNewGame) {
    g.settings.recorder = 0;
    runMenuCommand(s, PendingCommand::kAufzchngAn);  // on: a new record
    EXPECT_EQ(g.settings.recorder, 1);
    EXPECT_EQ(snapshotsInHeader(), 1);
    runMenuCommand(s, PendingCommand::kAufzchngAn);  // off: closed
    EXPECT_EQ(snapshotsInHeader(), 2);
    p.answerMessageBox(MsgResult::kYes);
    EXPECT_THROW(runMenuCommand(s, PendingCommand::kNeuesSpiel), GameEnded);
    EXPECT_EQ(snapshotsInHeader(), 3) << "the board at the new game";
}

TEST_F(Recorder, AFailedWriteIsToldOnceAndKeepsTheRecordAsItWas) {
    startRecord(s);
    addSnapshot(s);
    const Bytes header = readAll(g.recordFileName);
    const Bytes snapshots = readAll(snapshotFile());
    const RecordFilesRead before = readRecord(g.recordFileName);
    ASSERT_EQ(before.error, RecordError::kNone);
    // Where the new header would be written, a folder stands.
    std::filesystem::create_directory(g.recordFileName + ".tmp");

    addSnapshot(s);
    addSnapshot(s);
    const auto messages = test::linesStartingWith(p.log, "msgbox Error:");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Cannot write the game record 12131435.SPL !"), std::string::npos);
    EXPECT_EQ(readAll(g.recordFileName), header);
    // The snapshot written before the header failed lies behind the two the
    // header names, where no reader looks; those two are untouched.
    const Bytes now = readAll(snapshotFile());
    ASSERT_GE(now.size(), snapshots.size());
    EXPECT_EQ(Bytes(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(snapshots.size())),
              snapshots);
    const RecordFilesRead after = readRecord(g.recordFileName);
    EXPECT_EQ(after.error, RecordError::kNone);
    EXPECT_EQ(after.header, before.header);
    EXPECT_EQ(after.snapshots, before.snapshots);
    EXPECT_TRUE(std::filesystem::is_directory(g.recordFileName + ".tmp"));
}

// A long game must not write its record again every round: each snapshot
// adds its own 336 bytes and a new header, and the file written on is the
// one that was there (the earlier snapshots are neither copied nor moved).
TEST_F(Recorder, EachSnapshotWritesOnlyItselfAndTheHeader) {
    startRecord(s);
    const auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(snapshotFile().c_str(), &st), 0);
        return st.st_ino;
    };
    const auto firstInode = inode();
    const auto written = [] {
        // The bytes this process has handed to write() so far.
        std::ifstream io("/proc/self/io");
        std::string key;
        std::uint64_t value = 0;
        while (io >> key >> value)
            if (key == "wchar:") return std::optional<std::uint64_t>(value);
        return std::optional<std::uint64_t>();
    };
    const std::optional<std::uint64_t> start = written();

    constexpr int kRounds = 100;
    for (int round = 1; round <= kRounds; ++round) {
        g.armyTable[2 + round % 2][1 + round % kCountries] += round;
        addSnapshot(s);
    }
    const std::optional<std::uint64_t> end = written();

    EXPECT_EQ(inode(), firstInode);
    const RecordFilesRead read = readRecord(g.recordFileName);
    ASSERT_EQ(read.error, RecordError::kNone);
    ASSERT_EQ(read.snapshots.size(), std::size_t{kRounds + 1});
    EXPECT_EQ(read.snapshots.back(), snapshotOf(g));
    EXPECT_EQ(readAll(snapshotFile()).size(), std::size_t{(kRounds + 1) * kSnapshotBytes});
    if (!start || !end) GTEST_SKIP() << "no /proc/self/io to count the bytes written";
    const std::uint64_t headerBytes = readAll(g.recordFileName).size();
    // wchar counts every write of the process: the sanitizers' runtime
    // probes memory with a few 16-byte writes to a pipe of its own. A
    // record written again each round would write some 1.7 MB here.
    constexpr std::uint64_t kOtherWrites = 4096;
    EXPECT_LE(*end - *start,
              std::uint64_t{kRounds} * (kSnapshotBytes + headerBytes) + kOtherWrites);
}

// What the recorder wrote, read back from either of its files, as the
// simulator reads records.
TEST_F(Recorder, ARecordIsReadBackFromEitherFile) {
    startRecord(s);
    addSnapshot(s);
    std::filesystem::rename(snapshotFile(), "12131435.hst");
    for (const std::string file : {"12131435.SPL", "12131435.hst"}) {
        const RecordFilesRead read = readRecord(folder.path() / file);
        ASSERT_EQ(read.error, RecordError::kNone) << file << ": " << read.badFile;
        EXPECT_EQ(read.header, recordHeaderOf(g)) << file;
        ASSERT_EQ(read.snapshots.size(), 2u) << file;
        EXPECT_EQ(read.snapshots[1], snapshotOf(g)) << file;
    }
    std::filesystem::remove("12131435.hst");
    const RecordFilesRead missing = readRecord("12131435.SPL");
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.badFile, "12131435.HST");
}

}  // namespace
}  // namespace velkor
