// What a screen reader and a keyboard get from the Qt windows: the names of
// the controls as Qt's accessibility interface reports them, the way Tab,
// Space and Enter reach the buttons and the countries, readable greyed text,
// and texts over the map that stand out from it. Runs on Qt's offscreen
// platform, in the folder of the shipped pictures.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/map_data.h"
#include "tests/qt/qt_game.h"

namespace velkor {
namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

class QtAccessibility : public test::QtGameTest {
  protected:
    // Every control a person would perceive: shown, and with something to
    // show (a text or a picture). Lines and the frames behind a group of
    // controls only decorate.
    std::vector<std::string> unnamedControls(const WindowModel& m) {
        std::vector<std::string> unnamed;
        for (const auto& [name, c] : m.controls) {
            QWidget* w = widget(m, *c);
            if (!w || !w->isVisible() || c->kind == ControlKind::kLine ||
                c->kind == ControlKind::kShape)
                continue;
            if ((c->kind == ControlKind::kLabel || c->kind == ControlKind::kImage) &&
                c->caption.empty())
                continue;
            if (accessibleName(w).trimmed().isEmpty()) unnamed.push_back(name);
        }
        return unnamed;
    }

    // The two answers of the attack question.
    void showQuestion() {
        spiel.cmdJa.caption = "Attack !";
        spiel.cmdJa.visible = true;
        spiel.cmdNein.caption = "No attacks !";
        spiel.cmdNein.visible = true;
    }
};

TEST_F(QtAccessibility, CountriesFlagsAndMapAreNamedForAScreenReader) {
    dealBoard(kWorld);
    spiel.Karte.caption = "01.gif";
    spiel.Karte.accessibleName = "Map of the World";
    g.currentPlayer = 1;
    spiel.AmZug.caption = g.flagPicture[1];
    spiel.AmZug.accessibleName = playerFlagDescription(g, 1);
    spiel.AmZug.visible = true;
    q.platform.showWindow(spiel, false);
    q.platform.processEvents();

    ASSERT_EQ(g.countryNames[11], "Peru");
    EXPECT_EQ(accessibleName(widget(spiel, spiel.img[11])), "Peru: Corvin Malde, 5 armies");
    EXPECT_EQ(accessibleName(widget(spiel, spiel.img[12])), "Brazil: Lord Hestwick, 1 army");
    EXPECT_EQ(accessibleName(widget(spiel, spiel.Karte)), "Map of the World");
    EXPECT_EQ(accessibleName(widget(spiel, spiel.AmZug)).toStdString(),
              "War flag of Corvin Malde: " + flagDescription(g.flagPicture[1]));

    // A name set later reaches the widget at the next render; an emptied one
    // gives the control's own text back.
    spiel.lblLevel.caption = "Level: easy";
    spiel.lblLevel.accessibleName = "Level of the computer: easy";
    q.platform.processEvents();
    EXPECT_EQ(accessibleName(widget(spiel, spiel.lblLevel)), "Level of the computer: easy");
    spiel.lblLevel.accessibleName.clear();
    q.platform.processEvents();
    EXPECT_EQ(accessibleName(widget(spiel, spiel.lblLevel)), "Level: easy");

    EXPECT_EQ(unnamedControls(spiel), std::vector<std::string>{});
}

TEST_F(QtAccessibility, EveryShownControlOfTheDialogsHasAName) {
    dealBoard(kWorld);
    struct Case {
        WindowModel* window;
        std::string what;
    };
    Windows& w = q.session.w;
    fillDialogs();
    const Case cases[] = {
        {&w.konfig, "configuration"},
        {&w.flgwahl, "flag choice"},
        {&w.cards, "conquer cards"},
        {&w.luftlande, "airborne assault"},
        {&w.aussch, "capitulation"},
        {&w.intro, "splash window"},
        {&w.spielstd, "situation report"},
        {&w.highscor, "hall of fame"},
        {&w.dateimanag, "file manager"},
        {&w.showdoc, "help window"},
        {&w.info, "about box"},
    };
    for (const Case& c : cases) {
        q.platform.showWindow(*c.window, false);
        q.platform.processEvents();
        EXPECT_EQ(unnamedControls(*c.window), std::vector<std::string>{}) << c.what;
        q.platform.closeWindow(*c.window);
    }
    q.platform.showWindow(w.konfig, false);
    q.platform.processEvents();
    EXPECT_EQ(accessibleName(widget(w.konfig, w.konfig.Sp[2])), "Name of general 2");
    q.platform.showWindow(w.highscor, false);
    q.platform.processEvents();
    EXPECT_EQ(accessibleName(widget(w.highscor, w.highscor.lblName[1])),
              "Place 1, general: Corvin Malde");
    EXPECT_EQ(accessibleName(widget(w.highscor, w.highscor.lblSco[2])).toStdString(),
              "Place 2, score: " + numberText(4321));
    // Each place says who played it, though only the computer's shows a word.
    EXPECT_EQ(accessibleName(widget(w.highscor, w.highscor.lblComp[1])),
              "Place 1, played by the computer");
    EXPECT_EQ(accessibleName(widget(w.highscor, w.highscor.lblComp[2])),
              "Place 2, played by a human");
}

// What a screen reader lists at the top of the client area, in its order.
std::vector<QAccessibleInterface*> readerChildren(QWidget* frame) {
    std::vector<QAccessibleInterface*> list;
    QAccessibleInterface* client =
        QAccessible::queryAccessibleInterface(frame->findChild<QWidget*>("client"));
    for (int i = 0; client && i < client->childCount(); ++i) list.push_back(client->child(i));
    return list;
}

// An empty place of the hall of fame is heard once, as such, not as its
// number and then seven blank texts.
TEST_F(QtAccessibility, AnEmptyPlaceOfTheHallOfFameIsHeardOnce) {
    dealBoard(kWorld);
    fillDialogs();  // places 1 and 2 taken, the others empty
    HighscorModel& h = q.session.w.highscor;
    q.platform.showWindow(h, false);
    q.platform.processEvents();
    std::vector<QString> heard;
    for (QAccessibleInterface* face : readerChildren(q.platform.windowOf(h)))
        heard.push_back(face->text(QAccessible::Name));
    auto starting = [&](const QString& prefix) {
        return std::count_if(heard.begin(), heard.end(),
                             [&](const QString& name) { return name.startsWith(prefix); });
    };
    auto exactly = [&](const QString& name) {
        return std::count(heard.begin(), heard.end(), name);
    };
    for (int place = 3; place <= 10; ++place) {
        const QString number = QString("Place %1").arg(place);
        EXPECT_EQ(exactly(number + ", empty"), 1) << place;
        EXPECT_EQ(starting(number + ","), 1) << place;
    }
    EXPECT_EQ(exactly(QString()), 0) << "no blank text";
    // A taken place is heard with its number, then each of its values.
    EXPECT_EQ(exactly("Place 1"), 1);
    EXPECT_EQ(starting("Place 1,"), 7);
}

TEST_F(QtAccessibility, OptionsAreRadioButtonsInNamedGroups) {
    KonfigModel& k = q.session.w.konfig;
    k.optSpC[2].value = 1;
    q.platform.showWindow(k, false);
    q.platform.processEvents();
    const std::vector<QAccessibleInterface*> top = readerChildren(q.platform.windowOf(k));

    struct Case {
        const Control* option;
        QString group;
    };
    const Case cases[] = {
        {&k.optScenEur, "Scenario (I)"},
        {&k.optM3, "Scenario (II)"},
        {&k.optLevS, "Level"},
        {&k.optSpM[1], "General 1 is played by"},
        {&k.optSpC[2], "General 2 is played by"},
        {&k.optSpC[4], "General 4 is played by"},
        {&k.optAusgLgm, "Start situation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(k.nameOf(c.option));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget(k, *c.option));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::RadioButton);
        EXPECT_EQ(face->state().checked, c.option->value == 1);
        QAccessibleInterface* group = face->parent();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), c.group);
        EXPECT_GE(group->indexOfChild(face), 0);
        EXPECT_EQ(std::count(top.begin(), top.end(), face), 0) << "heard once, in its group";
        EXPECT_EQ(std::count(top.begin(), top.end(), group), 1);
    }
    // Each group holds its own options and no others.
    QAccessibleInterface* general2 =
        QAccessible::queryAccessibleInterface(widget(k, k.optSpM[2]))->parent();
    ASSERT_EQ(general2->childCount(), 2);
    EXPECT_EQ(general2->child(0)->text(QAccessible::Name), "Human");
    EXPECT_EQ(general2->child(1)->text(QAccessible::Name), "Computer");
    EXPECT_TRUE(general2->child(1)->state().checked);

    // A screen reader selects an option as a click does.
    QAccessibleInterface* human = general2->child(0);
    ASSERT_TRUE(human->actionInterface());
    human->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    q.platform.processEvents();
    EXPECT_EQ(k.optSpM[2].value, 1);
    EXPECT_EQ(k.optSpC[2].value, 0);
    EXPECT_FALSE(general2->child(1)->state().checked);
}

TEST_F(QtAccessibility, ACountryIsOneObjectAScreenReaderCanPress) {
    dealBoard(kWorld);
    disableOtherScenarioImages(q.session);
    q.platform.showWindow(spiel, false);
    q.platform.processEvents();
    const std::vector<QAccessibleInterface*> top = readerChildren(q.platform.windowOf(spiel));

    std::vector<QAccessibleInterface*> peru;
    for (QAccessibleInterface* face : top)
        if (face->text(QAccessible::Name) == "Peru: Corvin Malde, 5 armies") peru.push_back(face);
    ASSERT_EQ(peru.size(), 1u) << "the army count is not read a second time";
    QAccessibleInterface* country = peru.front();
    EXPECT_EQ(country->object(), widget(spiel, spiel.img[11]));
    EXPECT_EQ(country->role(), QAccessible::Button);
    EXPECT_TRUE(country->state().focusable);
    ASSERT_TRUE(country->actionInterface());
    EXPECT_TRUE(country->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    g.clickedCountry = 0;
    country->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g.clickedCountry, 11);

    // A country that takes no clicks offers nothing to press.
    spiel.img[11].enabled = false;
    q.platform.processEvents();
    EXPECT_NE(country->role(), QAccessible::Button);
    EXPECT_FALSE(country->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    g.clickedCountry = 0;
    country->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g.clickedCountry, 0);
}

TEST_F(QtAccessibility, TheQuestionIsReadBeforeTheMapAndThePanel) {
    dealBoard(kWorld);
    disableOtherScenarioImages(q.session);
    g.currentPlayer = 1;
    refreshStatusPanel(q.session);
    showStatusPanel(q.session);
    spiel.lblUeberschrift.caption = "Deployment of 5 new armies";
    spiel.lblUeberschrift.visible = true;
    spiel.lblEingabe.caption = "Please click a country !";
    spiel.lblEingabe.visible = true;
    spiel.ZahlArmeen.visible = true;
    spiel.cmdOK.visible = true;
    showQuestion();
    q.platform.showWindow(spiel, false);
    q.platform.processEvents();
    const std::vector<QAccessibleInterface*> top = readerChildren(q.platform.windowOf(spiel));
    auto at = [&](const Control& c) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget(spiel, c));
        return std::find(top.begin(), top.end(), face) - top.begin();
    };
    const Control* order[] = {&spiel.lblUeberschrift, &spiel.lblEingabe,   &spiel.ZahlArmeen,
                              &spiel.cmdOK,           &spiel.cmdJa,        &spiel.cmdNein,
                              &spiel.Karte,           &spiel.img[1],       &spiel.img[42],
                              &spiel.LabelLaend,      &spiel.LabelKont[1], &spiel.lblArmKart};
    for (const Control* c : order)
        EXPECT_LT(at(*c), static_cast<std::ptrdiff_t>(top.size())) << spiel.nameOf(c) << " heard";
    for (std::size_t k = 1; k < std::size(order); ++k)
        EXPECT_LT(at(*order[k - 1]), at(*order[k]))
            << spiel.nameOf(order[k - 1]) << " before " << spiel.nameOf(order[k]);
}

TEST_F(QtAccessibility, ButtonsAndCountriesTakeTabSpaceAndEnter) {
    dealBoard(kWorld);
    showQuestion();
    q.platform.showWindow(spiel, false);
    q.platform.processEvents();
    QWidget* frame = q.platform.windowOf(spiel);

    // The buttons of the question come before the first country in the
    // chain of Tab.
    std::vector<QWidget*> chain;
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain())
        chain.push_back(w);
    auto at = [&](const Control& c) {
        return std::find(chain.begin(), chain.end(), widget(spiel, c)) - chain.begin();
    };
    EXPECT_LT(at(spiel.cmdJa), at(spiel.img[1]));
    EXPECT_LT(at(spiel.cmdNein), at(spiel.img[1]));
    EXPECT_LT(at(spiel.cmdOK), at(spiel.img[1]));
    EXPECT_TRUE(widget(spiel, spiel.cmdJa)->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(widget(spiel, spiel.img[1])->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(widget(spiel, spiel.Karte)->focusPolicy() & Qt::TabFocus) << "not clickable";
    EXPECT_FALSE(widget(spiel, spiel.img[1])->focusPolicy() & Qt::ClickFocus)
        << "a click on a country leaves the focus in the number box";

    auto key = [&](QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "");
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        q.platform.processEvents();
    };
    // Space presses a focused button, Enter one too.
    g.yesNoAnswer = 0;
    key(widget(spiel, spiel.cmdNein), Qt::Key_Space);
    EXPECT_EQ(g.yesNoAnswer, 2);
    g.yesNoAnswer = 0;
    widget(spiel, spiel.cmdJa)->setFocus();
    key(frame, Qt::Key_Return);
    EXPECT_EQ(g.yesNoAnswer, 1);
    // Space or Enter on a country is a click on it.
    g.clickedCountry = 0;
    key(widget(spiel, spiel.img[7]), Qt::Key_Space);
    EXPECT_EQ(g.clickedCountry, 7);
    g.clickedCountry = 0;
    key(widget(spiel, spiel.img[8]), Qt::Key_Enter);
    EXPECT_EQ(g.clickedCountry, 8);
}

TEST_F(QtAccessibility, GreyedTextStaysReadable) {
    KonfigModel& k = q.session.w.konfig;
    k.Sp[3].caption = "Ivo Drabenko";
    k.Sp[3].enabled = false;
    k.optSpM[3].enabled = false;
    q.platform.showWindow(k, false);
    q.platform.processEvents();
    for (const Control* c : {&k.Sp[3], &k.optSpM[3]}) {
        QWidget* w = widget(k, *c);
        ASSERT_FALSE(w->isEnabled());
        const QPalette& p = w->palette();
        const bool box = c->kind == ControlKind::kTextBox;
        const QColor text =
            p.color(QPalette::Disabled, box ? QPalette::Text : QPalette::WindowText);
        const QColor ground = p.color(QPalette::Disabled, box ? QPalette::Base : QPalette::Window);
        EXPECT_GE(qt::contrastRatio(text, ground), 4.5) << k.nameOf(c);
        // Still greyed: not the text of an enabled box.
        EXPECT_NE(text, p.color(QPalette::Active, box ? QPalette::Text : QPalette::WindowText));
    }
    EXPECT_EQ(widget(k, k.Sp[3])->palette().color(QPalette::Disabled, QPalette::Base),
              QColor(0, 255, 255));
}

// Each text over the map, in every colour the game gives it, as the window
// draws it, against every map pixel under it (at both sizes of the map
// pictures): a contrast of 4.5 at least. Dark green as the game names it
// reaches 4.09 on the level panel and no more; the window draws it a
// lighter green. The pixels under a country's flag do not count: the flag
// covers them.
TEST_F(QtAccessibility, TextsOverTheMapStandOutInEveryColour) {
    for (const int scenario : {kWorld, kEurope}) {
        dealBoard(scenario);
        for (int k = 1; k <= 84; ++k) spiel.z[k].caption = "1000";
        spiel.lblLevel.caption = "Level: medium";
        spiel.lblLevelAktiv.caption = "Level inactive";
        q.platform.showWindow(spiel, false);
        q.platform.processEvents();
        QWidget* map = widget(spiel, spiel.Karte);
        const QRect area = static_cast<QLabel*>(map)->contentsRect().translated(map->pos());

        struct Text {
            Control* label;
            std::vector<Rgb> given;            // by the game
            QRect cover;                       // the flag under the label, if any
            std::vector<QColor> colours = {};  // as drawn
        };
        std::vector<Text> texts{
            {&spiel.lblLevel, {colour::yellow, colour::darkGreen}, {}},
            {&spiel.lblLevelAktiv, {colour::green, colour::red}, {}},
        };
        for (int c = 1; c <= kCountries; ++c) {
            const int k = scenario == kEurope ? c + 42 : c;
            texts.push_back(
                {&spiel.z[k], {colour::yellow}, widget(spiel, spiel.img[k])->geometry()});
        }
        for (Text& t : texts) {
            for (const Rgb given : t.given) {
                t.label->foreColor = given;
                q.platform.processEvents();
                t.colours.push_back(widget(spiel, *t.label)->palette().color(QPalette::WindowText));
            }
        }
        // Dark green stays a green, only as light as it must be; the other
        // colours keep their shade.
        const QColor green = texts[0].colours[1];
        EXPECT_EQ(green.hue(), 120);
        EXPECT_LT(qt::contrastRatio(green, QColor(0, 128, 0)), 1.3);
        const QColor panel(0, 3, 14);  // under the level display
        EXPECT_GE(qt::contrastRatio(green, panel), 4.5);
        EXPECT_LT(qt::contrastRatio(green, panel), 4.55) << "the nearest green that reads";
        EXPECT_EQ(texts[0].colours[0], QColor(255, 255, 0));
        EXPECT_EQ(texts[1].colours, (std::vector<QColor>{QColor(0, 255, 0), QColor(255, 0, 0)}));
        const char* base = scenario == kEurope ? "02" : "01";
        for (const int scale : {1, 2}) {
            const QImage picture(QString(base) + (scale == 1 ? ".gif" : "@2x.png"));
            ASSERT_FALSE(picture.isNull()) << base << " at scale " << scale;
            const double sx = double(picture.width()) / area.width();
            const double sy = double(picture.height()) / area.height();
            for (const Text& t : texts) {
                const QRect r = widget(spiel, *t.label)->geometry();
                // The lowest contrast under the label, as a share of what
                // its colour needs.
                double worst = 21;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    for (int x = r.left(); x <= r.right(); ++x) {
                        if (!area.contains(x, y) || t.cover.contains(x, y)) continue;
                        // every picture pixel this screen pixel shows
                        const int px0 = int((x - area.left()) * sx);
                        const int py0 = int((y - area.top()) * sy);
                        const int px1 =
                            std::min(picture.width() - 1, int((x + 1 - area.left()) * sx - 1e-9));
                        const int py1 =
                            std::min(picture.height() - 1, int((y + 1 - area.top()) * sy - 1e-9));
                        for (int py = py0; py <= py1; ++py)
                            for (int px = px0; px <= px1; ++px)
                                for (const QColor& colour : t.colours)
                                    worst = std::min(
                                        worst,
                                        qt::contrastRatio(colour, picture.pixelColor(px, py)) /
                                            4.5);
                    }
                }
                EXPECT_GE(worst, 1.0) << spiel.nameOf(t.label) << " on map " << base << " at scale "
                                      << scale << ", label at " << r.x() << "," << r.y() << " "
                                      << r.width() << "x" << r.height();
            }
        }
        q.platform.closeAllWindows();
        q.platform.processEvents();
        spiel.reset();
    }
}

}  // namespace
}  // namespace velkor
