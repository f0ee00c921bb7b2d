// The help window and the about box drawn by Qt: the read-only text with
// its scroll bar, the rounded frame under the tip, and Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

// Fixture for the help and about windows: the QApplication is created once for the whole suite,
// each test gets its own QtSession, and TearDown closes every window so no test starts with
// another's window still open.
class QtHelpWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }
    void TearDown() override { q.platform.closeAllWindows(); }

    ShowDocModel& help() { return q.session.w.showdoc; }
    QWidget* widget(const WindowModel& w, const Control& c) { return q.platform.widgetOf(w, c); }

    // Sends both press and release straight to the target, then processes events so the model has
    // seen the key before the test checks it.
    void key(QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        q.platform.processEvents();
    }

    QtSession q;
};

TEST_F(QtHelpWindow, TextIsPlainReadOnlyAndScrolls) {
    std::string text = "<b>not bold</b> & \u00e9t\u00e9\r\n";
    // The text is one leading line, 200 numbered lines and a final CRLF, so the document shows 1 +
    // 200 + 1 empty trailing block = 202 blocks, as checked below.
    for (int line = 1; line <= 200; ++line) text += "Line " + std::to_string(line) + "\r\n";
    help().open(text);
    q.platform.showWindow(help(), true);
    q.platform.processEvents();

    auto* box = qobject_cast<QPlainTextEdit*>(widget(help(), help().txtDoc));
    ASSERT_NE(box, nullptr);
    // The pixel rectangle is the commented layout divided by 15, e.g. 960 / 15 = 64 and 5775 / 15
    // = 385.
    EXPECT_EQ(box->geometry(), QRect(8, 64, 385, 337));  // (120, 960) 5775 x 5055
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0) << "200 lines do not fit";
    // The markup and entity stay literal and the CRLF arrives as a plain newline, which shows the
    // text is set as plain text, not rich text.
    EXPECT_TRUE(
        box->toPlainText().startsWith(QString::fromUtf8("<b>not bold</b> & \u00e9t\u00e9\n")));
    EXPECT_EQ(box->document()->blockCount(), 202);

    // Reading it does not change it: the renderer sets the text only once.
    box->verticalScrollBar()->setValue(50);
    q.platform.processEvents();
    EXPECT_EQ(box->verticalScrollBar()->value(), 50);
    EXPECT_EQ(help().txtDoc.caption, text);

    // The tip lies on its filled rounded frame.
    QWidget* frame = widget(help(), help().Umrandg);
    QWidget* tip = widget(help(), help().lblInfo);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(19, 9, 361, 46));  // (285, 135) 5415 x 690
    EXPECT_TRUE(frame->geometry().contains(tip->geometry().topLeft()));
    // Two newlines mean the tip's label holds three lines of text.
    EXPECT_EQ(static_cast<QLabel*>(tip)->text().count('\n'), 2);
}

TEST_F(QtHelpWindow, EnterAndEscapeInTheTextCloseTheWindow) {
    // The window is closed at the end of each pass, so the second key is tried on a newly opened
    // and shown window.
    for (const int k : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(k);
        help().open("Some help\r\n");
        q.platform.showWindow(help(), true);
        q.platform.processEvents();
        QWidget* box = widget(help(), help().txtDoc);
        box->setFocus();
        key(box, k);
        EXPECT_EQ(help().closeRequested, 1);
        q.platform.closeWindow(help());
    }
}

TEST_F(QtHelpWindow, AboutBoxAsLaidOut) {
    InfoModel& about = q.session.w.info;
    about.reset();
    q.platform.showWindow(about, true);
    q.platform.processEvents();
    QWidget* frame = q.platform.windowOf(about);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "About Velkor");
    // 5430 / 15 = 362 and 3225 / 15 = 215.
    EXPECT_EQ(frame->findChild<QWidget*>("client")->size(), QSize(362, 215));  // 5430 x 3225
    auto* ok = qobject_cast<QPushButton*>(widget(about, about.cmdOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(256, 176, 89, 25));  // (3840, 2640) 1335 x 375
    auto* title = qobject_cast<QLabel*>(widget(about, about.lblTitle));
    EXPECT_EQ(title->text(), "Velkor v3.1");
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 26.25);
    // Return goes to the frame itself, not to the OK button, and must still close the box.
    key(frame, Qt::Key_Return);
    EXPECT_EQ(about.closeRequested, 1);
}

}  // namespace
}  // namespace velkor
