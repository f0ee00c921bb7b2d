// A guest's real window, offscreen: joined to a host process, it shows the
// host's main window, and a person's keys and clicks in it reach the host,
// which answers with the changed picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "net/guest.h"
#include "tests/qt/network_machines.h"
#include "tests/qt/qt_app.h"
#include "ui/qt/networked_session.h"

namespace velkor {
namespace {

const std::string kVersion = "network test";

// The guest's machine: the game's own session and window, joined.
struct GuestWindow {
    GuestWindow() {
        const auto data = std::make_shared<DataFolder>(VELKOR_DATA_DIR);
        program.platform.useDataFolder(data);
        program.relay.useDataFolder(data);
    }
    // Runs events and the network until `done` or `seconds` pass.
    template <typename Done>
    bool pumpUntil(Done done, double seconds = 20) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > seconds * 1000) return false;
            program.relay.processEvents();
            program.network.waitForActivity(0.02);
        }
        return true;
    }
    bool myPrompt(Prompt p) {
        return guest && guest->promptIsMine() && program.session.w.spiel.prompt == p;
    }
    QWidget* widget(const Control& c) {
        return program.platform.widgetOf(program.session.w.spiel, c);
    }

    qt::NetworkedSession program{kVersion};
    std::unique_ptr<net::NetworkGuest> guest;
};

TEST(NetworkWindow, AClickOnACountryInTheGuestsWindowPlacesAnArmyAtTheHost) {
    test::ensureQApplication();
    test::WorkFolder folder("network-window");
    std::filesystem::create_directories("host");
    const auto here = [](const char* name) {
        return QString::fromStdString(std::filesystem::absolute(name).string());
    };
    test::Machine host({"host", "--folder", here("host"), "--data", VELKOR_DATA_DIR, "--seed", "5",
                        "--powers", "2", "--humans", "2", "--codes", here("codes"), "--out",
                        here("host.out")});
    const test::Codes codes = test::waitForCodes(here("codes").toStdString());
    ASSERT_EQ(codes.code.size(), 1u);

    GuestWindow w;
    net::Connection c = w.program.network.connect("127.0.0.1", codes.port,
                                                  *net::parseJoinCode(codes.code.at(2)), 10);
    ASSERT_TRUE(c.link);
    w.guest = std::make_unique<net::NetworkGuest>(w.program.session, w.program.relay,
                                                  std::move(c.link), kVersion);
    SpielModel& spiel = w.program.session.w.spiel;

    // The first deployment asks how many armies: typed into the host's box
    // in the guest's window, and Enter.
    ASSERT_TRUE(w.pumpUntil([&] { return w.myPrompt(Prompt::kFirstDeploymentArmies); }));
    auto* number = qobject_cast<QLineEdit*>(w.widget(spiel.ZahlArmeen));
    ASSERT_TRUE(number && number->isVisible());
    number->setFocus();
    QTest::keyClicks(number, "1");
    QTest::keyClick(number, Qt::Key_Return);

    // Then where: a click on one of the guest's own countries.
    ASSERT_TRUE(w.pumpUntil([&] { return w.myPrompt(Prompt::kDeploymentCountry); }));
    const GameState& g = w.program.session.g;
    int country = 0;
    for (int k = 1; k <= kCountries && !country; ++k)
        if (g.countryOwner[k] == w.guest->general()) country = k;
    ASSERT_NE(country, 0);
    auto* armies = qobject_cast<QLabel*>(w.widget(spiel.z[country]));
    QWidget* picture = w.widget(spiel.img[country]);
    ASSERT_TRUE(armies && picture && picture->isVisible());
    const int before = armies->text().toInt();
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    EXPECT_TRUE(w.pumpUntil([&] { return armies->text().toInt() == before + 1; }))
        << armies->text().toStdString() << " after " << before;
}

}  // namespace
}  // namespace velkor
