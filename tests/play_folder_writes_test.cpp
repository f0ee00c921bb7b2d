// The writes of the play folder. Every one survives a power cut: the new
// contents are forced onto the disk before they take the old file's place,
// and the folder right after, so that the name stands for the new file on
// the disk too; removals and renames sync the folder, and only the
// simulator's private folder is never forced.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "files/autosave.h"
#include "files/files.h"
#include "files/replace_file.h"
#include "tests/support.h"

namespace velkor {
namespace {

struct Step {
    FileStep what;
    std::string name;
};

// A two-power board at 14:35 of 12/13, every file step noted.
struct PlayFolderWrites : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        p.clock = 14 * 3600 + 35 * 60 + 10;
        std::array<int, 43> owners{};
        for (int c = 1; c <= kCountries; ++c) owners[c] = 1 + c % 2;
        setOwners(owners);
        g.settings.powersMinusOne = 1;
        g.settings.name = {"", "Ann", "Ben", "", ""};
        setFileStepHook([this](FileStep what, const std::string& name) {
            steps.push_back({what, name});
        });
    }
    void TearDown() override {
        setFileStepHook({});
        setPlayFolderDurability(Durability::kSynced);
    }
    std::vector<Step> steps;
};

// Each rename into place comes right after its file was synced and right
// before its folder is; a removal is followed by the folder's sync.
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

}  // namespace
}  // namespace velkor
