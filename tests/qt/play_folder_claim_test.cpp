// The second start of the game on Qt: a box says that Velkor is already
// running, is closed with a click on OK, and the game gets no claim; once
// the first game has gone, the claim is taken without a word.
#include "ui/qt/play_folder_claim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/play_folder.h"
#include "tests/qt/qt_app.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

TEST(PlayFolderClaimQt, ASecondGameIsToldAndGetsNoClaim) {
    test::ensureQApplication();
    const fs::path dir =
        fs::temp_directory_path() / ("velkor-qt-claim-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        auto first = std::make_unique<PlayFolderLock>(dir);
        ASSERT_EQ(first->state(), PlayFolderLock::State::kHeld);

        QString title, text;
        int boxes = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            ++boxes;
            title = box->windowTitle();
            text = box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        poll.start(10);
        EXPECT_EQ(qt::claimPlayFolder(dir), nullptr);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(title.toStdString(), "Velkor");
        EXPECT_TRUE(text.startsWith("Velkor is already running for this user."))
            << text.toStdString();

        first.reset();
        const std::unique_ptr<PlayFolderLock> claim = qt::claimPlayFolder(dir);
        poll.stop();
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->state(), PlayFolderLock::State::kHeld);
        EXPECT_EQ(boxes, 1);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velkor
