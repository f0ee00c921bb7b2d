// The question for the unfinished game on Qt: a question box with its two
// lines, answered by a click on its Yes button. Runs on Qt's offscreen
// platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include "files/autosave.h"
#include "files/file_manager.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"
#include "rules/rules.h"
#include "tests/opponent_boards.h"
#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

// Sends a press and then a release at the widget's centre straight to it. The release carries no
// held buttons, so the pair reaches the button as a complete left click through its mouse
// handling.
void clickWithMouse(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

TEST(UnfinishedGameQt, TheQuestionBoxShowsTheMomentAndYesTakesTheGameUp) {
    test::ensureQApplication();
    // Declared outside the inner block, so the session and its windows are destroyed before the
    // folder.
    const test::WorkFolder folder("unfinished");
    {
        QtSession q;
        GameState& g = q.session.g;
        layCardDeck(q.session);
        test::setBoard(g, 1, {{3, 2, 3}});
        g.settings.powersMinusOne = 1;
        ASSERT_TRUE(replaceFile("AUTOSAVE.SVD", encodeSavedGame(savedGameOf(g))));
        // The expected moment comes from the file's modification time as the platform reports it.
        // It is read back after the write, so the text matches whatever time the file was given.
        const std::optional<LocalTime> t = q.platform.fileModified("AUTOSAVE.SVD");
        ASSERT_TRUE(t);
        const std::string moment =
            entryText(savedGameFileName(t->month, t->day, t->hour, t->minute, kWorld));

        // The box is modal: it is looked at and answered from the event loop
        // it runs.
        QString title, text;
        bool answered = false;
        QTimer poll;
        // offerUnfinishedGame blocks in the box's own event loop, so the timer's 10 ms ticks are
        // the only place to see and answer it. `answered` keeps later ticks from clicking again.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || answered) return;
            answered = true;
            title = box->windowTitle();
            text = box->text();
            EXPECT_NE(box->button(QMessageBox::No), nullptr);
            clickWithMouse(box->button(QMessageBox::Yes));
        });
        poll.start(10);
        offerUnfinishedGame(q.session);
        // Stopped as soon as the call returns, so the timer answers no later box.
        poll.stop();

        ASSERT_TRUE(answered);
        EXPECT_EQ(title.toStdString(), "Velkor");
        EXPECT_EQ(text.toStdString(), "Continue the unfinished game\nof " + moment + " ?");
        EXPECT_EQ(g.startMode, 1);
        EXPECT_EQ(g.selectedFile, "AUTOSAVE.SVD");
        q.platform.closeAllWindows();
    }
}

}  // namespace
}  // namespace velkor
