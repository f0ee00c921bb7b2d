// Every window under a dark desktop palette: each text the game colours
// must read on the ground actually painted behind it, as under a light
// palette. The grounds are taken from the rendered window, the text colours
// from the palette the text is drawn with. Texts over the map are measured
// against the map's pixels in accessibility_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "tests/qt/qt_game.h"

namespace velkor {
namespace {

// A dark desktop colour scheme: light grey texts on #424245.
QPalette darkPalette() {
    const QColor ground(0x42, 0x42, 0x45), text(0xe0, 0xe0, 0xe0);
    QPalette p(text, ground, QColor(0x5a, 0x5a, 0x5e), QColor(0x20, 0x20, 0x22),
               QColor(0x33, 0x33, 0x36), text, QColor(Qt::white), QColor(0x30, 0x30, 0x32), ground);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return p;
}

// The colour most pixels of `r` have, the text's own left aside: the ground.
QColor groundColour(const QImage& shot, QRect r, const QColor& text) {
    if (r.width() > 6 && r.height() > 6) r.adjust(2, 2, -2, -2);
    r &= shot.rect();
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(shot.pixel(x, y)) != text) ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) best = rgb, most = n;
    return QColor(best);
}

class QtDarkPalette : public test::QtGameTest {
  protected:
    void SetUp() override {
        QtGameTest::SetUp();
        desktop_ = QApplication::palette();
        QApplication::setPalette(darkPalette());
    }
    void TearDown() override {
        QtGameTest::TearDown();
        QApplication::setPalette(desktop_);
    }

    // Shows the window as it is now and measures every shown text the game
    // colours; returns "name: contrast" of those that do not read.
    std::vector<std::string> unreadable(WindowModel& m) {
        q.platform.showWindow(m, false);
        q.platform.processEvents();
        QWidget* client = q.platform.windowOf(m)->findChild<QWidget*>("client");
        const QImage shot = client->grab().toImage();
        const double scale = shot.devicePixelRatio();
        std::vector<std::string> found;
        for (const auto& [name, c] : m.controls) {
            QWidget* w = widget(m, *c);
            if (!w || w->isHidden()) continue;
            QPalette::ColorRole role = QPalette::WindowText;
            switch (c->kind) {
                case ControlKind::kLabel:
                case ControlKind::kOptionButton:
                case ControlKind::kCheckBox:
                case ControlKind::kFrame:
                    break;
                case ControlKind::kButton:
                    role = QPalette::ButtonText;
                    break;
                case ControlKind::kTextBox:
                    role = QPalette::Text;
                    break;
                default:
                    continue;  // pictures, lines, shapes, lists
            }
            if (c->caption.empty()) continue;
            if (overAPicture(m, *c, w)) continue;
            const QPalette::ColorGroup group = !w->isEnabled()       ? QPalette::Disabled
                                               : w->isActiveWindow() ? QPalette::Active
                                                                     : QPalette::Inactive;
            const QColor text = w->palette().color(group, role);
            const QRect r = w->geometry();
            const QColor ground = groundColour(
                shot, QRect((r.topLeft() * scale), r.size() * scale).adjusted(0, 0, -1, -1), text);
            const double ratio = qt::contrastRatio(text, ground);
            if (ratio < 4.5)
                found.push_back(name + ": " + text.name().toStdString() + " on " +
                                ground.name().toStdString() + " " + std::to_string(ratio));
        }
        q.platform.closeWindow(m);
        q.platform.processEvents();
        return found;
    }

    // Whether the control stands on a picture that lies beneath it.
    bool overAPicture(const WindowModel& m, const Control& c, QWidget* w) {
        for (const auto& [name, below] : m.controls) {
            if (below == &c) return false;
            QWidget* b = widget(m, *below);
            if (below->kind == ControlKind::kImage && b && !b->isHidden() &&
                b->geometry().contains(w->geometry().center()))
                return true;
        }
        return false;
    }

    Windows& w = q.session.w;
    QPalette desktop_;
};

TEST_F(QtDarkPalette, TheMainWindowsTextsReadOnTheirGrounds) {
    SpielModel& s = w.spiel;
    s.Karte.caption = "01.gif";
    dealBoard(kWorld);
    // General 1 holds South America too, so that its line is not greyed.
    for (const int c : {10, 12}) {
        g.armyTable[3][c] = 0;
        g.armyTable[2][c] = 1;
        g.countryOwner[c] = 1;
        drawCountry(q.session, c);
    }
    disableOtherScenarioImages(q.session);
    g.currentPlayer = 1;

    // A turn: "Turn of ...", the black heading, the prompt with its box and
    // buttons, the blue status panel with greyed and held continents.
    s.lblSpAmZug.caption = "Turn of Corvin Malde";
    s.lblSpAmZug.visible = true;
    s.lblUeberschrift.caption = "Deployment of 7 new armies";
    s.lblUeberschrift.visible = true;
    s.lblEingabe.visible = true;
    s.ZahlArmeen.caption = "3";
    s.ZahlArmeen.visible = s.cmdOK.visible = true;
    s.cmdJa.caption = "Attack !";
    s.cmdNein.caption = "No attacks !";
    s.cmdJa.visible = s.cmdNein.visible = true;
    refreshStatusPanel(q.session);
    showStatusPanel(q.session);
    EXPECT_EQ(unreadable(s), std::vector<std::string>{}) << "a turn";

    // Between turns: the start situation's lines, the red heading of an
    // attack and the red hint of the start editor.
    hideStatusPanel(q.session);
    s.LabelLaend.visible = true;
    for (int k = 1; k <= 2; ++k) {
        s.lblSp[k].caption = std::to_string(k) + ".  21  countries occupied  by  General";
        s.lblSp[k].visible = true;
    }
    s.lblUeberschrift.caption = "Decide, if you will attack !";
    s.lblUeberschrift.foreColor = colour::red;
    s.LabelLaend.caption = "First each leader has to occupy\r\none country.";
    s.LabelLaend.foreColor = colour::red;
    EXPECT_EQ(unreadable(s), std::vector<std::string>{}) << "start and attack";

    // A battle: the first row of the panel turns red.
    setBattlePanelLayout(q.session, 0);
    s.LabelKont[1].caption = "Dice pips Corvin Malde:";
    s.Zahl[1].caption = " 6";
    s.LabelKont[4].caption = "Dice pips Lord Hestwick:";
    s.Zahl[4].caption = " 2";
    EXPECT_EQ(unreadable(s), std::vector<std::string>{}) << "a battle";
}

TEST_F(QtDarkPalette, TheDialogsTextsReadOnTheirGrounds) {
    dealBoard(kWorld);
    fillDialogs();
    // Slots 3 and 4 do not play: their rows are greyed.
    for (Control* c : {&w.konfig.Sp[3], &w.konfig.optSpM[3], &w.konfig.optSpC[4]})
        c->enabled = false;
    // The standings in their colours, the slots that did not play greyed.
    for (int r = 1; r <= 4; ++r) {
        w.spielstd.lblInfo[r].foreColor = r == 1 ? colour::yellow : colour::red;
        w.spielstd.lblInfo[r].enabled = r <= 2;
    }

    WindowModel* windows[] = {&w.konfig,     &w.flgwahl, &w.cards,    &w.luftlande,
                              &w.aussch,     &w.intro,   &w.spielstd, &w.highscor,
                              &w.dateimanag, &w.showdoc, &w.info};
    for (WindowModel* m : windows)
        EXPECT_EQ(unreadable(*m), std::vector<std::string>{}) << m->title;
}

}  // namespace
}  // namespace velkor
