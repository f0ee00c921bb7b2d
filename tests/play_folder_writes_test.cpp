// The writes of the play folder. Every one survives a power cut: the new
// contents are forced onto the disk before they take the old file's place,
// and the folder right after, so that the name stands for the new file on
// the disk too; removals and renames sync the folder, and only the
// simulator's private folder is never forced. And a save or a new record in
// the same minute as a file of that name writes over it, unless that file
// is damaged: then it is kept under its damaged-copy name first and the
// player is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "files/autosave.h"
#include "files/files.h"
#include "files/record_file.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"
#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Step {
    FileStep what;
    std::string name;
};

// A two-power game at 14:35 of 12/13, every file step noted.
struct PlayFolderWrites : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        p.clock = 14 * 3600 + 35 * 60 + 10;
        std::array<int, 43> owners{};
        for (int c = 1; c <= kCountries; ++c) owners[c] = 1 + c % 2;
        setOwners(owners);
        g.settings.powersMinusOne = 1;
        g.settings.name = {"", "Ann", "Ben", "Cid", "Dee"};
        g.turnOrder = {0, 2, 1, 0, 0};
        layCardDeck(s);
        setFileStepHook([this](FileStep what, const std::string& name) {
            steps.push_back({what, name});
        });
    }
    void TearDown() override {
        setFileStepHook({});
        setPlayFolderDurability(Durability::kSynced);
    }
    std::vector<std::string> damagedBoxes() const {
        return test::linesStartingWith(p.log, "msgbox Damaged file:");
    }
    std::vector<std::string> files(const std::string& pattern) { return p.listFiles(pattern); }
    std::vector<Step> steps;
};

// Each rename into place comes right after its file was synced and right
// before its folder is; a write in place is synced; a removal is followed by
// the folder's sync.
void expectEveryStepSynced(const std::vector<Step>& steps) {
    int renames = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.what == FileStep::kWriteTemporary) {
            ASSERT_LT(i + 3, steps.size() + 0) << s.name << ": the write stops short";
            EXPECT_EQ(steps[i + 1].what, FileStep::kSyncFile) << s.name;
            EXPECT_EQ(steps[i + 2].what, FileStep::kRenameIntoPlace) << s.name;
            EXPECT_EQ(steps[i + 3].what, FileStep::kSyncFolder) << s.name;
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(steps[i + k].name, s.name);
            ++renames;
            i += 3;
        } else if (s.what == FileStep::kWriteInPlace) {
            // Written where it stands (a snapshot behind the earlier ones):
            // synced before whatever counts it is written, and its folder
            // too when the write made the file.
            ASSERT_LT(i + 1, steps.size()) << s.name << ": the write is not synced";
            EXPECT_EQ(steps[i + 1].what, FileStep::kSyncFile) << s.name;
            EXPECT_EQ(steps[i + 1].name, s.name);
            ++i;
            if (i + 1 < steps.size() && steps[i + 1].what == FileStep::kSyncFolder &&
                steps[i + 1].name == s.name)
                ++i;
        } else if (s.what == FileStep::kRemove) {
            ASSERT_LT(i + 1, steps.size()) << s.name;
            EXPECT_EQ(steps[i + 1].what, FileStep::kSyncFolder) << s.name;
            ++i;
        } else {
            ADD_FAILURE() << "a step out of place for " << s.name;
        }
    }
    EXPECT_GT(renames, 0);
}

TEST_F(PlayFolderWrites, EveryWriterSyncsTheFileAndThenItsFolder) {
    const struct {
        const char* what;
        std::function<void(Session&)> write;
    } writers[] = {
        {"settings", [](Session& s) { saveSettings(s); }},
        {"hall of fame", [](Session& s) { createHallOfFame(s); }},
        {"saved game", [](Session& s) { saveGame(s); }},
        {"the same saved game again", [](Session& s) { saveGame(s); }},
        {"unfinished game", [](Session& s) { writeAutosave(s); }},
        {"new record", [](Session& s) { startRecord(s); }},
        {"snapshot", [](Session& s) { addSnapshot(s); }},
        {"record again in the same minute", [](Session& s) { startRecord(s); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        steps.clear();
        w.write(s);
        expectEveryStepSynced(steps);
    }
}

TEST_F(PlayFolderWrites, RenamesAndRemovalsOfThePlatformSyncTheFolder) {
    saveGame(s);
    const std::string saved = p.listFiles("*.SVD").front();
    steps.clear();
    ASSERT_TRUE(p.renameFile(saved, "kept.SVD"));
    ASSERT_TRUE(p.deleteFile("kept.SVD"));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].what, FileStep::kSyncFolder);
    EXPECT_EQ(steps[0].name, "kept.SVD");
    EXPECT_EQ(steps[1].what, FileStep::kSyncFolder);
}

TEST_F(PlayFolderWrites, APrivateFolderThatGoesWithTheRunIsNotForced) {
    setPlayFolderDurability(Durability::kUnsynced);
    saveSettings(s);
    startRecord(s);
    addSnapshot(s);
    saveGame(s);
    p.deleteFile(p.listFiles("*.SVD").front());
    for (const Step& step : steps) {
        EXPECT_NE(step.what, FileStep::kSyncFile) << step.name;
        EXPECT_NE(step.what, FileStep::kSyncFolder) << step.name;
    }
    EXPECT_FALSE(steps.empty());
}

TEST_F(PlayFolderWrites, ADamagedSavedGameOfTheSameMinuteIsKeptBeforeTheSave) {
    saveGame(s);
    ASSERT_EQ(files("*.SVD"), std::vector<std::string>{"12131435.SVD"});
    // A sound file of the minute is simply written over.
    saveGame(s);
    EXPECT_EQ(files("*.SVD"), std::vector<std::string>{"12131435.SVD"});
    EXPECT_TRUE(damagedBoxes().empty());

    const struct {
        const char* what;
        Bytes bytes;
        const char* keptAs;
    } damages[] = {
        {"cut short", Bytes{2, 0, 3}, "12131435-damaged.SVD"},
        {"empty", Bytes{}, "12131435-damaged-2.SVD"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        test::writeFile("12131435.SVD", d.bytes);
        p.log.clear();
        saveGame(s);
        EXPECT_EQ(test::fileBytes(d.keptAs), d.bytes);
        const SavedGameRead read = decodeSavedGame(test::fileBytes("12131435.SVD"));
        EXPECT_TRUE(read.ok()) << "the new save is sound";
        const std::vector<std::string> boxes = damagedBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("msgbox Damaged file: The saved game 12131435.SVD is damaged:", 0),
                  0u);
        EXPECT_NE(boxes[0].find(std::string("It is kept as ") + d.keptAs +
                                ", and the game is saved\r\nunder its name."),
                  std::string::npos)
            << boxes[0];
    }
    EXPECT_EQ(files("*.SVD").size(), 3u);
}

TEST_F(PlayFolderWrites, ADamagedRecordOfTheSameMinuteIsKeptAsAPairBeforeANewRecord) {
    // Two snapshots of an earlier record of this minute.
    startRecord(s);
    addSnapshot(s);
    const Bytes header = test::fileBytes("12131435.SPL");
    const Bytes snapshots = test::fileBytes("12131435.HST");
    ASSERT_EQ(snapshots.size(), 2u * 336u);

    const struct {
        const char* what;
        Bytes header;
        Bytes snapshots;
        bool damaged;
    } cases[] = {
        {"sound: written over", header, snapshots, false},
        {"a header cut short", Bytes(header.begin(), header.end() - 3), snapshots, true},
        {"fewer snapshots than the header names", header,
         Bytes(snapshots.begin(), snapshots.begin() + 336), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : files("12131435*")) p.deleteFile(name);
        test::writeFile("12131435.SPL", c.header);
        test::writeFile("12131435.HST", c.snapshots);
        p.log.clear();
        g.recordRow = 0;
        startRecord(s);
        const RecordFilesRead fresh = readRecord(folder.path() / "12131435.HST");
        EXPECT_EQ(fresh.error, RecordError::kNone);
        EXPECT_EQ(fresh.snapshots.size(), 1u);
        if (!c.damaged) {
            EXPECT_TRUE(damagedBoxes().empty());
            EXPECT_EQ(files("12131435*").size(), 2u);
            continue;
        }
        EXPECT_EQ(test::fileBytes("12131435-damaged.SPL"), c.header);
        EXPECT_EQ(test::fileBytes("12131435-damaged.HST"), c.snapshots);
        const std::vector<std::string> boxes = damagedBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("The game record 12131435.SPL is damaged:"), std::string::npos);
        EXPECT_NE(boxes[0].find("It is kept as 12131435-damaged.SPL and 12131435-damaged.HST, "
                                "and the new record\r\ntakes its name."),
                  std::string::npos)
            << boxes[0];
        // The game goes on recording.
        EXPECT_TRUE(test::linesStartingWith(p.log, "msgbox Error:").empty());
    }
}

TEST_F(PlayFolderWrites, AHeaderWithoutItsSnapshotsIsNoRecordAndIsWrittenOver) {
    // What a write cut short leaves: a header alone.
    startRecord(s);
    p.deleteFile("12131435.HST");
    p.log.clear();
    g.recordRow = 0;
    startRecord(s);
    EXPECT_TRUE(damagedBoxes().empty());
    EXPECT_EQ(files("12131435*").size(), 2u);
}

}  // namespace
}  // namespace velkor
