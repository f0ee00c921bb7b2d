// The window "Course of the game" on Qt: opened through its menu command, the
// chart drawn from a well-formed SVG document at the screen's density, its
// text alternative, and Escape closing it. Runs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>

#include "core/course_report.h"
#include "core/turn_cycle.h"
#include "tests/qt/qt_app.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_platform.h"
#include "ui/wait.h"

namespace velkor {
namespace {

class QtCourseWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override {
        // Three powers after two rounds; Ben lost his last country in round 2.
        g.settings.powersMinusOne = 2;
        g.settings.name = {"", "Ann", "Ben", "Cid", ""};
        g.flagPicture = {"", "08.gif", "13.gif", "18.gif", "23.gif"};
        const std::int64_t countries[3][3] = {{14, 14, 14}, {20, 2, 20}, {21, 0, 21}};
        for (const auto& row : countries) {
            CoursePoint point;
            for (int p = 1; p <= 3; ++p) {
                point.countries[p] = row[p - 1];
                point.armies[p] = 2 * row[p - 1];
            }
            g.course.push_back(point);
        }
        q.platform.showWindow(q.session.w.spiel, false);
        q.platform.processEvents();
    }
    void TearDown() override { q.platform.closeAllWindows(); }

    // Chooses "Course of the game" in its menu as a user does, and runs it as
    // the game's pump does; `look` runs once the window is on screen, and
    // Escape then closes it.
    void openThroughTheMenu(std::function<void(QWidget* frame)> look) {
        auto* bar = q.platform.windowOf(q.session.w.spiel)->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QMenu* menu = bar->findChild<QMenu*>("mnuAnzeigen");
        ASSERT_NE(menu, nullptr);
        QAction* command = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove('&') == "Course of the game") command = a;
        ASSERT_NE(command, nullptr);
        ASSERT_EQ(menu->actions().last(), command) << "the last command of its menu";
        ASSERT_TRUE(command->isEnabled());
        command->trigger();

        // The pump handles the menu's event before it opens the window, so
        // the user looks until the window is there.
        bool looked = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* frame = q.platform.windowOf(q.session.w.course);
            if (!frame || !frame->isVisible()) return;
            user.stop();
            looked = true;
            look(frame);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(frame, &press);
        });
        user.start(10);
        pumpEvents(q.session);
        EXPECT_TRUE(looked);
        EXPECT_EQ(q.platform.windowOf(q.session.w.course), nullptr) << "Escape closes it";
    }

    QtSession q;
    GameState& g = q.session.g;
};

TEST_F(QtCourseWindow, OpensThroughItsMenuCommandWithAWellFormedChart) {
    openThroughTheMenu([&](QWidget* frame) {
        EXPECT_EQ(frame->windowTitle(), "Course of the game");
        EXPECT_TRUE(frame->isModal() || frame->windowModality() != Qt::NonModal)
            << "the game waits while it is open";
        auto* chart = frame->findChild<QSvgWidget*>("chart");
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->renderer()->isValid());
        EXPECT_TRUE(chart->isVisible());

        // The document parses from start to end.
        QXmlStreamReader xml(QByteArray::fromStdString(q.session.w.course.chart.caption));
        int polylines = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"polyline")
                ++polylines;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(polylines, 6);

        // Every text of the chart reads on its white ground.
        QXmlStreamReader texts(QByteArray::fromStdString(q.session.w.course.chart.caption));
        int shown = 0;
        while (!texts.atEnd()) {
            if (texts.readNext() != QXmlStreamReader::StartElement || texts.name() != u"text")
                continue;
            const QStringView fill = texts.attributes().value("fill");
            const QColor colour(fill.isEmpty() ? QStringLiteral("black") : fill.toString());
            ASSERT_TRUE(colour.isValid()) << fill.toString().toStdString();
            const QString text = texts.readElementText();
            EXPECT_GE(qt::contrastRatio(colour, Qt::white), 4.5) << text.toStdString();
            ++shown;
        }
        EXPECT_GT(shown, 10);

        // A screen reader hears what the chart shows, and meets it as a
        // picture.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Graphic);
        EXPECT_EQ(face->text(QAccessible::Name), chart->accessibleName());
        EXPECT_EQ(face->text(QAccessible::Description), chart->accessibleDescription());
        EXPECT_FALSE(chart->accessibleName().isEmpty());
        EXPECT_EQ(chart->accessibleDescription().toStdString(),
                  "Ann: 21 countries and 42 armies in round 2. "
                  "Ben: 0 countries and 0 armies in round 2, out in round 2. "
                  "Cid: 21 countries and 42 armies in round 2.");
        auto* ok = frame->findChild<QPushButton*>("cmdOK");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
    });
    EXPECT_FALSE(q.session.w.course.inUse);
}

// Before the first round is over the chart says so, on screen and to a
// screen reader, instead of showing two empty frames.
TEST_F(QtCourseWindow, SaysWhenNoRoundHasBeenPlayed) {
    g.course.resize(1);
    openThroughTheMenu([&](QWidget* frame) {
        auto* chart = frame->findChild<QSvgWidget*>("chart");
        ASSERT_NE(chart, nullptr);
        const std::string& svg = q.session.w.course.chart.caption;
        EXPECT_NE(svg.find(">No round has been played yet.<"), std::string::npos);
        EXPECT_NE(svg.find("3 powers, 0 rounds<"), std::string::npos);
        EXPECT_TRUE(chart->accessibleDescription().startsWith(
            "No round has been played yet. Ann: 14 countries and 28 armies at the start."));
    });
}

// The window opens no larger than the screen has room for, title bar
// included, and no larger than the chart needs; the user resizes it and
// the chart and OK follow.
TEST_F(QtCourseWindow, FitsTheScreenAndTheChartFollowsTheWindowsSize) {
    openThroughTheMenu([&](QWidget* frame) {
        const QRect area = frame->screen()->availableGeometry();
        const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_TRUE(area.contains(frame->frameGeometry()));
        EXPECT_LE(frame->height() + title, area.height());
        const int edges = frame->frameGeometry().width() - frame->width();
        EXPECT_EQ(frame->width(), std::min(776, area.width() - edges)) << "the chart's own width";
        EXPECT_LE(frame->height(), 609);
        EXPECT_LT(frame->minimumSize().width(), frame->maximumSize().width());
        EXPECT_LT(frame->minimumSize().height(), frame->maximumSize().height());
        EXPECT_FALSE(frame->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);

        auto* chart = frame->findChild<QSvgWidget*>("chart");
        auto* ok = frame->findChild<QPushButton*>("cmdOK");
        QWidget* client = frame->findChild<QWidget*>("client");
        ASSERT_TRUE(chart && ok && client);
        // The chart fills the client area but for the margins and OK, and
        // OK keeps to the bottom right corner.
        auto expectLaidOut = [&] {
            EXPECT_EQ(chart->geometry(),
                      QRect(8, 8, client->width() - 16, client->height() - 24 - ok->height()));
            EXPECT_EQ(client->width() - ok->geometry().right() - 1, 8);
            EXPECT_EQ(client->height() - ok->geometry().bottom() - 1, 8);
        };
        expectLaidOut();

        // The window system resizes the frame: smaller, then larger than
        // it opened.
        const QSize opened = chart->size();
        for (const QSize by : {QSize(-100, -80), QSize(300, 250)}) {
            const QSize before = chart->size();
            frame->resize(frame->size() + by);
            QApplication::processEvents();
            EXPECT_EQ(chart->size(), before + by);
            expectLaidOut();
            // The drawing fills its new room.
            const QImage drawn = chart->grab().toImage();
            EXPECT_EQ(drawn.size(), chart->size() * drawn.devicePixelRatio());
        }
        EXPECT_GT(chart->width(), opened.width());

        // No smaller than a quarter of the chart.
        frame->resize(10, 10);
        QApplication::processEvents();
        EXPECT_EQ(chart->size(), QSize(190, 140));
        expectLaidOut();
    });
}

QMessageBox* shownBox(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

// A click as the window system delivers it, into the window that holds the
// widget: a window that a modal one blocks never gets it.
void clickThroughItsWindow(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, at));
}

// While "Start a new game ?" waits, the menu bar takes the mouse: the chart
// opens from its menu, holds the question until it is closed, and the
// question is answered after it.
TEST_F(QtCourseWindow, OpensFromTheMenuWhileTheNextGameIsAsked) {
    QPointer<QMessageBox> question;
    bool chartSeen = false, heldWhileChartOpen = false, answered = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* chart = q.platform.windowOf(q.session.w.course);
        if (!question) {
            question = shownBox("Start a new game ?");
            if (!question) return;
            EXPECT_EQ(question->windowTitle(), "New game or quit VELKOR ?");
            EXPECT_EQ(question->icon(), QMessageBox::Question);
            EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
            // The title of the menu in the bar, then the command in it.
            auto* bar = q.platform.windowOf(q.session.w.spiel)->findChild<QMenuBar*>();
            QMenu* menu = bar->findChild<QMenu*>("mnuAnzeigen");
            clickThroughItsWindow(bar, bar->actionGeometry(menu->menuAction()).center());
            QAction* command = menu->actions().last();
            EXPECT_TRUE(menu->isVisible()) << "the menu opens although the question waits";
            if (menu->isVisible())
                clickThroughItsWindow(menu, menu->actionGeometry(command).center());
            return;
        }
        if (!chartSeen) {
            if (!chart || !chart->isVisible()) return;
            chartSeen = true;
            // The modal chart holds the question.
            QAbstractButton* yes = question->button(QMessageBox::Yes);
            clickThroughItsWindow(yes, yes->rect().center());
            QTest::keyClick(question->windowHandle(), Qt::Key_Escape);
            heldWhileChartOpen = question && question->isVisible() && !question->clickedButton();
            QTest::keyClick(chart->windowHandle(), Qt::Key_Escape);
            return;
        }
        if (chart || answered) return;
        answered = true;
        QAbstractButton* yes = question->button(QMessageBox::Yes);
        clickThroughItsWindow(yes, yes->rect().center());
    });
    user.start(10);
    askNewGameOrQuit(q.session);  // Yes: no GameEnded, a new game follows
    user.stop();
    EXPECT_TRUE(chartSeen);
    EXPECT_TRUE(heldWhileChartOpen);
    EXPECT_TRUE(answered);
    EXPECT_EQ(question, nullptr) << "the box is gone once answered";
    EXPECT_EQ(g.startMode, 0);
}

// A command that ends the program, chosen while the question waits, ends it
// from there, and the question goes with it.
TEST_F(QtCourseWindow, QuitProgramWhileTheNextGameIsAsked) {
    QPointer<QMessageBox> question;
    bool asked = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!asked) {
            question = shownBox("Start a new game ?");
            if (!question) return;
            asked = true;
            for (QAction* a : q.platform.windowOf(q.session.w.spiel)->findChildren<QAction*>())
                if (a->text().remove('&') == "Quit program") a->trigger();
            return;
        }
        // The confirmation is a box of its own, modal over everything.
        if (QMessageBox* confirm = shownBox("Quit VELKOR ?")) {
            QAbstractButton* yes = confirm->button(QMessageBox::Yes);
            clickThroughItsWindow(yes, yes->rect().center());
        }
    });
    user.start(10);
    EXPECT_THROW(askNewGameOrQuit(q.session), GameEnded);
    user.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(question, nullptr) << "the question is closed on the way out";
}

// Run again at QT_SCALE_FACTOR=2 (QtHighDpi.atScale2): the chart is drawn
// for the screen's pixels, not scaled up from a picture of the usual size.
class QtHighDpiCourseWindow : public QtCourseWindow {};

// The window, designed 776 x 609, would be 1552 x 1218 pixels at scale 2;
// it fits into the screen (400 x 300 of the offscreen screen at scale 2),
// and the chart takes the room it has.
TEST_F(QtHighDpiCourseWindow, TheChartIsDrawnAtTheScreensDensity) {
    openThroughTheMenu([&](QWidget* frame) {
        auto* chart = frame->findChild<QSvgWidget*>("chart");
        ASSERT_NE(chart, nullptr);
        const qreal ratio = chart->devicePixelRatioF();
        const QPixmap drawn = chart->grab();
        EXPECT_EQ(drawn.devicePixelRatio(), ratio);
        EXPECT_EQ(drawn.width(), qRound(chart->width() * ratio));
        const QRect area = frame->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(frame->frameGeometry()));
        EXPECT_LE(chart->width(), 760);
        EXPECT_LE(chart->height(), 560);
        const QWidget* ok = frame->findChild<QPushButton*>("cmdOK");
        EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    });
}

}  // namespace
}  // namespace velkor
