// A game record killed in the middle of a write: whatever moment the kill
// comes, the folder lists only records that can be read, and an older
// record of the same name is either whole or gone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "core/session.h"
#include "files/files.h"
#include "files/left_temporary_files.h"
#include "files/record_file.h"
#include "files/replace_file.h"
#include "tests/support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Killed {};

// The program dies before its file step number `at` (from 0): the steps
// before are done, none after. Counts the steps either way.
class KillBeforeStep {
  public:
    explicit KillBeforeStep(std::optional<int> at) {
        setFileStepHook([this, at](FileStep step, const std::string&) {
            // A sync changes nothing a running program sees: a kill there
            // leaves what a kill before the next step leaves.
            if (step == FileStep::kSyncFile || step == FileStep::kSyncFolder) return;
            if (at && steps == *at) throw Killed{};
            ++steps;
        });
    }
    ~KillBeforeStep() { setFileStepHook({}); }
    KillBeforeStep(const KillBeforeStep&) = delete;
    KillBeforeStep& operator=(const KillBeforeStep&) = delete;
    int steps = 0;
};

struct RecordRead {
    RecordHeader header;
    std::vector<Snapshot> snapshots;
    bool operator==(const RecordRead&) const = default;
};

void PrintTo(const RecordRead& r, std::ostream* out) {
    *out << r.header.powers << " powers, " << r.header.snapshots << " snapshots named, "
         << r.snapshots.size() << " read, winner \"" << r.header.rankName[1] << "\"";
}

struct RecordInterrupted : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        p.clock = 14 * 3600 + 35 * 60 + 10;  // every record here is 12131435
    }

    // A game of `powers` powers, country c held by power 1 + c % powers.
    void newGame(int powers, const std::string& names) {
        g.settings.powersMinusOne = powers - 1;
        g.settings.name = {"", names.substr(0, 3), names.substr(3, 3), names.substr(6, 3),
                           names.substr(9, 3)};
        g.rankName = {};
        g.rankCasualties = {};
        std::array<int, 43> owners{};
        for (int c = 1; c <= kCountries; ++c) owners[c] = 1 + c % powers;
        setOwners(owners);
    }

    // Three snapshots of a three-power game, the last one closing it.
    void recordOldGame() {
        newGame(3, "AnnBenCidDee");
        startRecord(s);
        g.armyTable[2][1] += 4;
        addSnapshot(s);
        g.rankName = {"", "Ann", "Cid", "Ben", ""};
        g.rankCasualties = {0, 3, 9, 12, 0};
        addSnapshot(s);
    }

    // The new game's writes, with the board changing between them: a
    // record begun in the same minute, a round, and the closing snapshot.
    // `deleteMeanwhile` has the player delete the record in the file
    // manager after its start.
    void recordNewGame(bool deleteMeanwhile) {
        newGame(4, "EveFinGusHal");
        startRecord(s);
        if (deleteMeanwhile) {
            p.deleteFile("12131435.HST");
            p.deleteFile("12131435.SPL");
        }
        g.armyTable[5][4] += 2;
        addSnapshot(s);
        g.rankName = {"", "Hal", "Eve", "Gus", "Fin"};
        g.rankCasualties = {0, 1, 2, 3, 4};
        addSnapshot(s);
    }

    // The record the file manager lists under 12131435, read as the replay
    // reads it; none when no snapshot file is listed.
    std::optional<RecordRead> listedRecord() {
        const auto listed = p.listFiles("*.HST");
        if (listed.empty()) return std::nullopt;
        EXPECT_EQ(listed, std::vector<std::string>{"12131435.HST"});
        const RecordFilesRead read = readRecord(folder.path() / listed.front());
        EXPECT_EQ(read.error, RecordError::kNone)
            << read.badFile << ": " << describeRecordError(read.error)
            << (read.missing ? " (missing)" : "");
        EXPECT_FALSE(read.missing) << read.badFile;
        return RecordRead{read.header, read.snapshots};
    }

    void removeRecordFiles() {
        for (const std::string& name : p.listFiles("12131435.*")) fs::remove(name);
    }
};

TEST_F(RecordInterrupted, AKillBetweenAnyTwoFileStepsLeavesOnlyReadableRecords) {
    recordOldGame();
    const Bytes oldHeader = test::fileBytes("12131435.SPL");
    const Bytes oldSnapshots = test::fileBytes("12131435.HST");
    const std::optional<RecordRead> oldRecord = listedRecord();
    ASSERT_TRUE(oldRecord);
    ASSERT_EQ(oldRecord->snapshots.size(), 3u);

    const struct {
        const char* what;
        bool oldRecordThere;
        bool deleteMeanwhile;
    } cases[] = {
        {"a record of the same name was there", true, false},
        {"the name was free", false, false},
        {"the record was deleted during the game", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto restore = [&] {
            removeRecordFiles();
            if (!c.oldRecordThere) return;
            test::writeFile("12131435.SPL", oldHeader);
            test::writeFile("12131435.HST", oldSnapshots);
        };

        // The whole run, unkilled.
        restore();
        int steps = 0;
        {
            KillBeforeStep count(std::nullopt);
            recordNewGame(c.deleteMeanwhile);
            steps = count.steps;
        }
        const std::optional<RecordRead> finished = listedRecord();
        ASSERT_TRUE(finished);
        ASSERT_EQ(finished->snapshots.size(), 3u);
        EXPECT_EQ(finished->header.rankName[1], "Hal");
        // What a reader may meet of the new record on the way: its first n
        // snapshots, and the result only in the closing header.
        auto newRecordOf = [&](int n) {
            RecordRead r = *finished;
            r.header.snapshots = n;
            r.snapshots.resize(static_cast<std::size_t>(n));
            if (n < 3) {
                r.header.rankName = {};
                r.header.rankCasualties = {};
            }
            return r;
        };

        int oldSeen = 0, noneSeen = 0, newSeen = 0;
        for (int k = 0; k <= steps; ++k) {
            SCOPED_TRACE("killed before file step " + std::to_string(k));
            restore();
            {
                KillBeforeStep kill(k);
                try {
                    recordNewGame(c.deleteMeanwhile);
                } catch (const Killed&) {
                }
            }
            const std::optional<RecordRead> listed = listedRecord();
            if (!listed) {
                ++noneSeen;
            } else if (*listed == *oldRecord) {
                ++oldSeen;
            } else {
                ++newSeen;
                ASSERT_LE(listed->header.snapshots, 3);
                EXPECT_EQ(*listed, newRecordOf(listed->header.snapshots));
            }

            // The next start clears what the kill left half done, and only
            // that.
            const Bytes header = test::fileBytes("12131435.SPL");
            const Bytes snapshots = test::fileBytes("12131435.HST");
            removeLeftTemporaryFiles(p);
            EXPECT_TRUE(p.listFiles("*.tmp").empty());
            EXPECT_EQ(test::fileBytes("12131435.SPL"), header);
            EXPECT_EQ(test::fileBytes("12131435.HST"), snapshots);
        }
        EXPECT_EQ(oldSeen > 0, c.oldRecordThere);
        EXPECT_GT(noneSeen, 0);
        EXPECT_GT(newSeen, 0);
    }
}

// A kill in the middle of writing a snapshot (or a power cut before all of
// it reached the disk) leaves part of it behind the snapshots the header
// names. The record reads as before, and the next snapshot takes that place.
TEST_F(RecordInterrupted, ASnapshotCutShortIsNeverReadAndIsWrittenOver) {
    newGame(2, "AnnBenCidDee");
    startRecord(s);
    addSnapshot(s);
    const std::optional<RecordRead> before = listedRecord();
    ASSERT_TRUE(before);
    for (const std::size_t torn : {std::size_t{1}, std::size_t{200}, std::size_t{335}}) {
        SCOPED_TRACE(std::to_string(torn) + " bytes of a snapshot written");
        Bytes bytes = test::fileBytes("12131435.HST");
        bytes.resize(2 * kSnapshotBytes);
        bytes.resize(bytes.size() + torn, 0x5A);
        test::writeFile("12131435.HST", bytes);
        EXPECT_EQ(listedRecord(), before);
    }

    g.armyTable[2][1] += 3;
    addSnapshot(s);
    const std::optional<RecordRead> after = listedRecord();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->snapshots.size(), 3u);
    EXPECT_EQ(after->snapshots[2], snapshotOf(g));
    EXPECT_EQ(test::fileBytes("12131435.HST").size(), std::size_t{3 * kSnapshotBytes});
}

}  // namespace
}  // namespace velkor
