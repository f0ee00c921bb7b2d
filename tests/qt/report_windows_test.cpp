// The situation report and the hall of fame on Qt: where their labels stand,
// their colours, texts from files shown as plain text, and OK closing them.
// Runs on Qt's offscreen platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/situation_report.h"
#include "files/files.h"
#include "files/hall_of_fame_file.h"
#include "files/replace_file.h"
#include "tests/qt/qt_app.h"
#include "ui/menu_commands.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

class QtReportWindows : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("velkor-qt-reports-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        q.platform.closeAllWindows();
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs `look` once the dialog is on screen, then presses its OK button
    // the way a user does.
    void whenShown(const WindowModel& dialog, const Control& ok, std::function<void()> look) {
        QTimer::singleShot(0, [this, &dialog, &ok, look] {
            ASSERT_NE(q.platform.windowOf(dialog), nullptr);
            look();
            auto* button = qobject_cast<QPushButton*>(q.platform.widgetOf(dialog, ok));
            ASSERT_NE(button, nullptr);
            button->click();
        });
    }
    QLabel* label(const WindowModel& w, const Control& c) {
        return qobject_cast<QLabel*>(q.platform.widgetOf(w, c));
    }
    static QColor textColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

    QtSession q;
    GameState& g = q.session.g;
    fs::path dir_, previous_;
};

TEST_F(QtReportWindows, SituationReport) {
    SpielstdModel& d = q.session.w.spielstd;
    g.settings.powersMinusOne = 2;
    g.settings.name[2] = "<b>x</b>";
    g.casualties = {0, 12, 3, 1, 0};
    bool looked = false;
    whenShown(d, d.cmdOK, [&] {
        looked = true;
        QWidget* frame = q.platform.windowOf(d);
        EXPECT_EQ(frame->windowTitle(), "Current casualties");
        EXPECT_EQ(frame->findChild<QWidget*>("client")->size(), QSize(457, 193));  // 6855 x 2895

        QLabel* row1 = label(d, d.lblSp[1]);
        ASSERT_NE(row1, nullptr);
        // Ivo (1 army), then the name that looks like markup (3), then Corvin (12).
        EXPECT_EQ(row1->text(),
                  QString("1 ") + QString(8, ' ') + " 1  army lost by   Ivo Drabenko");
        QLabel* row2 = label(d, d.lblSp[2]);
        EXPECT_EQ(row2->text(), QString("2 ") + QString(8, ' ') + " 3  armies lost by  <b>x</b>");
        EXPECT_EQ(row2->textFormat(), Qt::PlainText);
        EXPECT_EQ(row1->pos(), QPoint(48, 24));                     // (720, 360)
        EXPECT_EQ(label(d, d.lblInfo[3])->pos(), QPoint(352, 88));  // (5280, 1320)
        EXPECT_EQ(textColour(row1), QColor(255, 255, 0));
        EXPECT_EQ(textColour(row2), QColor(0, 255, 255));

        // Row 4 plays no part with three powers: greyed, without its flag.
        EXPECT_EQ(label(d, d.lblInfo[4])->text(), "inactive");
        EXPECT_FALSE(label(d, d.lblInfo[4])->isEnabled());
        EXPECT_FALSE(label(d, d.lblSp[4])->isEnabled());
        EXPECT_FALSE(q.platform.widgetOf(d, d.LSp[4])->isVisible());
        EXPECT_TRUE(q.platform.widgetOf(d, d.LSp[3])->isVisible());
        EXPECT_EQ(q.platform.widgetOf(d, d.Umrandg)->geometry(), QRect(40, 8, 409, 145));
    });
    showSituationReport(q.session);
    EXPECT_TRUE(looked);
    EXPECT_EQ(q.platform.windowOf(d), nullptr) << "OK closes the report";
}

// At the end of a game the main window shows the trophy where the flag of
// the general whose turn it was stood; a screen reader names it as what it
// shows.
TEST_F(QtReportWindows, TheTrophyIsNamedAsWhatItShows) {
    SpielModel& w = q.session.w.spiel;
    SpielstdModel& d = q.session.w.spielstd;
    g.settings.powersMinusOne = 1;
    g.gameOver = 1;
    g.eliminatedCount = 1;
    g.rankName[1] = "Lord Hestwick";
    g.rankName[2] = "Corvin Malde";
    w.AmZug.caption = "08.gif";
    w.AmZug.accessibleName = "War flag of Lord Hestwick: red";
    w.AmZug.visible = true;
    q.platform.showWindow(w, false);
    bool looked = false;
    whenShown(d, d.cmdOK, [&] {
        looked = true;
        QAccessibleInterface* trophy =
            QAccessible::queryAccessibleInterface(q.platform.widgetOf(w, w.AmZug));
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->text(QAccessible::Name),
                  "Trophy of Lord Hestwick: a golden cup in a laurel wreath");
        EXPECT_EQ(trophy->role(), QAccessible::Graphic);
    });
    showSituationReport(q.session);
    EXPECT_TRUE(looked);
}

TEST_F(QtReportWindows, HallOfFame) {
    HighscorModel& d = q.session.w.highscor;
    HallOfFame table = emptyHallOfFame();
    Place& p = table[1];
    p.month = "03";
    p.day = "14";
    p.year = "99";
    p.kind = kComputer;
    p.general = "<b>x</b>       ";
    p.casualties = 120;
    p.level = kHard;
    p.opponents = 3;
    p.score = 120;
    ASSERT_TRUE(replaceFile(kHallOfFameFileName, encodeHallOfFame(table)));

    bool looked = false;
    whenShown(d, d.cmdOK, [&] {
        looked = true;
        QWidget* frame = q.platform.windowOf(d);
        EXPECT_EQ(frame->windowTitle(), "Hall of fame");
        EXPECT_EQ(frame->findChild<QWidget*>("client")->size(), QSize(471, 230));  // 7065 x 3450

        QLabel* name = label(d, d.lblName[1]);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "<b>x</b>       ");
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        EXPECT_EQ(label(d, d.lblDate[1])->text(), "03/14/99");
        EXPECT_EQ(label(d, d.lblComp[1])->text(), "Computer");
        EXPECT_EQ(label(d, d.lblLev[1])->text(), "hard");
        EXPECT_EQ(label(d, d.lblGegn[1])->text(), "3");
        EXPECT_EQ(label(d, d.lblSco[1])->text(), " 120");
        EXPECT_EQ(label(d, d.lblName[2])->text(), "") << "empty places stay blank";
        EXPECT_EQ(label(d, d.lbl[10])->text(), "10");
        EXPECT_EQ(label(d, d.lblUeschr[5])->text(), "Opponents");

        // Names and scores yellow, casualties red, "Computer" cyan. Pure
        // red does not read on the navy ground; it is drawn a lighter red.
        EXPECT_EQ(textColour(name), QColor(255, 255, 0));
        EXPECT_EQ(textColour(label(d, d.lblSco[1])), QColor(255, 255, 0));
        const QColor casualties = textColour(label(d, d.lblVerl[1]));
        EXPECT_EQ(casualties.red(), 255);
        EXPECT_EQ(casualties.green(), casualties.blue());
        EXPECT_GE(qt::contrastRatio(casualties, QColor(0, 0, 128)), 4.5);
        EXPECT_EQ(textColour(label(d, d.lblComp[1])), QColor(0, 255, 255));

        // Rows 240 twips apart; right-aligned columns end where they should.
        EXPECT_EQ(label(d, d.lblDate[2])->y() - label(d, d.lblDate[1])->y(), 16);
        const QRect score = label(d, d.lblSco[1])->geometry();
        EXPECT_EQ(score.x() + score.width(), 463);  // 6945 twips
        // The scores keep off the blue table's right edge by as much as the
        // first place keeps off its top.
        const QRect table = q.platform.widgetOf(d, d.Umrandg)->geometry();
        const int margin = label(d, d.lbl[1])->y() - table.y();
        EXPECT_EQ(margin, 4);
        EXPECT_GE(table.x() + table.width() - (score.x() + score.width()), margin);
        const QRect date = label(d, d.lblDate[1])->geometry();
        EXPECT_EQ(date.x() + date.width(), 78);  // 1170 twips
        // Every column keeps clear of the next on the heading line.
        const QRect opponents = label(d, d.lblUeschr[5])->geometry();
        const QRect scoreHeading = label(d, d.lblUeschr[6])->geometry();
        EXPECT_LE(opponents.right(), scoreHeading.left());
    });
    runMenuCommand(q.session, PendingCommand::kZeigeHighscore);
    EXPECT_TRUE(looked);
    EXPECT_EQ(q.platform.windowOf(d), nullptr) << "OK closes the hall of fame";
}

}  // namespace
}  // namespace velkor
