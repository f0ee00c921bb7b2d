// Clicks on the map as a person makes them: at a point of the window, to
// whatever widget lies there. The two maps' countries lie over one another,
// so the countries of the map not in play must neither catch a click nor be
// heard by a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tests/qt/qt_game.h"

namespace velkor {
namespace {

class QtCountryClicks : public test::QtGameTest {
  protected:
    // A fresh main window with a game on the map, set up the way Main does
    // it after the configuration.
    QWidget* openGame(int scenario) {
        q.platform.closeAllWindows();
        q.platform.processEvents();
        spiel.reset();
        spiel.Karte.caption = scenario == kEurope ? "02.gif" : "01.gif";
        dealBoard(scenario);
        disableOtherScenarioImages(q.session);
        q.platform.showWindow(spiel, false);
        q.platform.processEvents();
        QWidget* frame = q.platform.windowOf(spiel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        return frame;
    }
};

TEST_F(QtCountryClicks, AClickOnTheMiddleOfEveryCountryReachesThatCountry) {
    for (const int scenario : {kWorld, kEurope}) {
        SCOPED_TRACE(scenario == kEurope ? "Europe" : "World");
        QWidget* frame = openGame(scenario);
        ASSERT_NE(frame, nullptr);
        const int first = scenario == kEurope ? 43 : 1;
        for (int c = 1; c <= kCountries; ++c) {
            QWidget* picture = widget(spiel, spiel.img[first + c - 1]);
            ASSERT_NE(picture, nullptr);
            const QPoint middle = picture->mapTo(frame, picture->rect().center());
            g.clickedCountry = 0;
            QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
            q.platform.processEvents();
            EXPECT_EQ(g.clickedCountry, c) << g.countryNames[c];
        }
    }
}

TEST_F(QtCountryClicks, TheOtherMapsCountriesAreHiddenFromMouseAndScreenReader) {
    for (const int scenario : {kWorld, kEurope}) {
        SCOPED_TRACE(scenario == kEurope ? "Europe" : "World");
        QWidget* frame = openGame(scenario);
        ASSERT_NE(frame, nullptr);
        QAccessibleInterface* client =
            QAccessible::queryAccessibleInterface(frame->findChild<QWidget*>("client"));
        ASSERT_NE(client, nullptr);
        const int other = scenario == kEurope ? 1 : 43;
        for (int k = other; k < other + kCountries; ++k) {
            for (const Control* c : {&spiel.img[k], &spiel.z[k]}) {
                QWidget* w = widget(spiel, *c);
                EXPECT_TRUE(w->isHidden()) << spiel.nameOf(c);
                EXPECT_EQ(client->indexOfChild(QAccessible::queryAccessibleInterface(w)), -1)
                    << spiel.nameOf(c);
            }
        }
        // The map itself reports nothing, even where no country lies.
        QWidget* map = widget(spiel, spiel.Karte);
        g.clickedCountry = 0;
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          map->mapTo(frame, QPoint(4, map->height() - 4)));
        q.platform.processEvents();
        EXPECT_EQ(g.clickedCountry, 0);
    }
}

}  // namespace
}  // namespace velkor
