// The base of the Qt tests that show the game's windows: a QtSession run in
// the folder of the shipped pictures, and a dealt board.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/map_data.h"
#include "files/hall_of_fame_file.h"
#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor::test {

class QtGameTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensureQApplication(); }

    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(VELKOR_DATA_DIR));
    }
    void TearDown() override {
        q.platform.closeAllWindows();
        q.platform.processEvents();
        QDir::setCurrent(previous_);
    }

    // A two-power game on the given map, every country dealt and drawn: the
    // odd countries to general 1, the even ones to general 2, one army on
    // each but five on country 11 (Peru in the World).
    void dealBoard(int scenario) {
        g.settings.scenario = scenario;
        g.settings.powersMinusOne = 1;
        loadCountryNames(g);
        loadContinentNames(g);
        loadFlagPictures(q.session);
        for (int c = 1; c <= kCountries; ++c) {
            const int owner = c % 2 == 1 ? 1 : 2;
            g.countryOwner[c] = static_cast<std::uint8_t>(owner);
            g.armyTable[1][c] = static_cast<std::int16_t>(c);
            g.armyTable[owner + 1][c] = static_cast<std::int16_t>(c == 11 ? 5 : 1);
        }
        drawBoard(q.session);
    }

    // Every dialog filled as the game fills it, for a two-power game whose
    // board is dealt; general 1 holds two conquer cards.
    void fillDialogs() {
        Windows& w = q.session.w;
        g.currentPlayer = 1;
        g.cardsHeld[1][1] = 2;
        w.cards.open(g);
        w.luftlande.setForm(LuftlandeForm::kOffer, "Text");
        for (int k = 1; k <= 4; ++k) {
            w.konfig.cmdFlg[k].caption = g.flagPicture[1];
            w.konfig.Sp[k].caption = "General";
            w.flgwahl.cmdFlg[k].caption = flagFile(1, k, kWorld);
        }
        w.aussch.lblTitle.caption = "Capitulation";
        // The situation report as the end of a two-power game fills it.
        w.spielstd.title = "Glory and honor to the conqueror of the world !";
        const char* standing[] = {"", "Winner !", "Looser !"};
        for (int r = 1; r <= 2; ++r) {
            w.spielstd.LSp[r].caption = g.flagPicture[r];
            w.spielstd.LSp[r].accessibleName = playerFlagDescription(g, r);
            w.spielstd.lblSp[r].caption =
                std::to_string(r) + "         3  armies lost by  " + g.settings.name[r];
            w.spielstd.lblInfo[r].caption = standing[r];
            w.spielstd.lblInfo[r].accessibleName =
                "Standing of " + g.settings.name[r] + ": " + standing[r];
        }
        for (int r = 3; r <= 4; ++r) {
            w.spielstd.lblSp[r].caption = std::to_string(r) + "         0  armies lost by  ";
            w.spielstd.lblInfo[r].caption = "inactive";
            w.spielstd.LSp[r].visible = false;
        }
        HallOfFame table = emptyHallOfFame();
        table[1] = {"12", "13", "26", kComputer, "Corvin Malde   ", 1234, kHard, 3, 98765};
        table[2] = {"12", "01", "26", 0, "Lord Hestwick  ", 17, kEasy, 1, 4321};
        w.highscor.fill(table);
        w.dateimanag.lblInfoText.caption = "Click the saved game you want to load.";
        w.dateimanag.cmdAction.caption = "Load";
        w.dateimanag.ListView.items = {"12/13/2026  14:32:05", "12/13/2026  14:40:51"};
        w.showdoc.open("Velkor\r\n\r\nThe rules of the game.");
    }

    QWidget* widget(const WindowModel& m, const Control& c) { return q.platform.widgetOf(m, c); }

    QtSession q;
    GameState& g = q.session.g;
    SpielModel& spiel = q.session.w.spiel;

  private:
    QString previous_;
};

}  // namespace velkor::test
