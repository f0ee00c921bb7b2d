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

// A host process of a game of two human generals, and this process's
// window joined to it as the second.
class NetworkWindow : public ::testing::Test {
  protected:
    void join(int seed) {
        std::filesystem::create_directories("host");
        const auto here = [](const char* name) {
            return QString::fromStdString(std::filesystem::absolute(name).string());
        };
        host = std::make_unique<test::Machine>(
            QStringList{"host", "--folder", here("host"), "--data", VELKOR_DATA_DIR, "--seed",
                        QString::number(seed), "--powers", "2", "--humans", "2", "--codes",
                        here("codes"), "--out", here("host.out")});
        const test::Codes codes = test::waitForCodes(here("codes").toStdString());
        ASSERT_EQ(codes.code.size(), 1u);
        net::Connection c = w.program.network.connect("127.0.0.1", codes.port,
                                                      *net::parseJoinCode(codes.code.at(2)), 10);
        ASSERT_TRUE(c.link);
        w.guest = std::make_unique<net::NetworkGuest>(w.program.session, w.program.relay,
                                                      std::move(c.link), kVersion);
    }

    bool app = (test::ensureQApplication(), true);
    test::WorkFolder folder{"network-window"};
    std::unique_ptr<test::Machine> host;
    GuestWindow w;
};

TEST_F(NetworkWindow, AClickOnACountryInTheGuestsWindowPlacesAnArmyAtTheHost) {
    join(5);
    if (HasFatalFailure()) return;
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

// The guest's general's will: its strongest country on the front and the
// weakest enemy beside it.
struct Front {
    int from = 0, to = 0, margin = -1000000;
};
Front bestFront(const GameState& g, int me) {
    Front best;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != me) continue;
        forNeighbours(g, c, [&](int n) {
            if (g.countryOwner[n] == me) return;
            const int margin = g.armiesOn(c) - g.armiesOn(n);
            if (margin > best.margin) best = {c, n, margin};
        });
    }
    return best;
}

// A whole game at the guest's real window: every answer of its general is a
// key or a click on a widget: everything on its strongest front, an attack
// whenever it has two armies more, never a transfer.
TEST_F(NetworkWindow, AGuestPlaysAWholeGameThroughItsWindow) {
    join(8);
    if (HasFatalFailure()) return;
    Session& s = w.program.session;
    SpielModel& spiel = s.w.spiel;
    const auto click = [&](WindowModel& window, const Control& control) {
        QWidget* widget = w.program.platform.widgetOf(window, control);
        ASSERT_TRUE(widget && widget->isVisible()) << window.nameOf(&control);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    };
    std::uint32_t answered = 0;
    int answers = 0;
    using Phase = net::NetworkGuest::Phase;
    const auto over = [&] {
        return w.guest->phase() != Phase::kGreeting && w.guest->phase() != Phase::kPlaying;
    };
    while (!over()) {
        ASSERT_TRUE(w.pumpUntil(
            [&] {
                return over() || (w.guest->promptIsMine() && w.guest->promptSerial() != answered);
            },
            60));
        if (over()) break;
        answered = w.guest->promptSerial();
        ++answers;
        // Let the window show what came with the prompt.
        w.program.relay.processEvents();
        const GameState& g = s.g;
        switch (w.guest->promptKind()) {
            case WaitKind::kNumber: {
                auto* number = qobject_cast<QLineEdit*>(w.widget(spiel.ZahlArmeen));
                ASSERT_TRUE(number && number->isVisible());
                number->setFocus();
                number->selectAll();
                QTest::keyClicks(number,
                                 QString::number(g.numberLimit >= 9999 ? 1 : g.numberLimit));
                QTest::keyClick(number, Qt::Key_Return);
                break;
            }
            case WaitKind::kClick: {
                const Front front = bestFront(g, w.guest->general());
                int country = spiel.prompt == Prompt::kAttackTarget ? 0 : front.from;
                // The weakest enemy beside the country the attack starts from.
                if (spiel.prompt == Prompt::kAttackTarget)
                    forNeighbours(g, g.attackFrom, [&](int n) {
                        if (g.countryOwner[n] != w.guest->general() &&
                            (!country || g.armiesOn(n) < g.armiesOn(country)))
                            country = n;
                    });
                ASSERT_NE(country, 0);
                click(spiel, spiel.img[country]);
                break;
            }
            case WaitKind::kQuestion: {
                const bool attack = spiel.prompt == Prompt::kAttackQuestion ||
                                    spiel.prompt == Prompt::kContinueAttackQuestion;
                const bool yes = attack ? bestFront(g, w.guest->general()).margin >= 2
                                        : spiel.prompt != Prompt::kTransferQuestion;
                click(spiel, yes ? spiel.cmdJa : spiel.cmdNein);
                break;
            }
            case WaitKind::kAcknowledge:
                click(spiel, spiel.cmdWeiter);
                break;
            case WaitKind::kDialog: {
                bool pressed = false;
                for (WindowModel* dialog : std::initializer_list<WindowModel*>{
                         &s.w.cards, &s.w.luftlande, &s.w.aussch, &s.w.spielstd, &s.w.highscor})
                    for (const char* name : {"cmdTausch", "cmdOK", "cmdLLNein", "cmdNichtTausch"}) {
                        const Control* button = dialog->find(name);
                        QWidget* widget =
                            button ? w.program.platform.widgetOf(*dialog, *button) : nullptr;
                        if (pressed || !widget || !widget->isVisible() || !widget->isEnabled())
                            continue;
                        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
                        pressed = true;
                    }
                EXPECT_TRUE(pressed) << "a dialog without a button to press";
                break;
            }
            case WaitKind::kPause:
                break;
        }
    }
    EXPECT_EQ(w.guest->phase(), Phase::kOver) << w.guest->failure();
    EXPECT_GT(answers, 10);
    EXPECT_EQ(host->finish(), 0);
}

}  // namespace
}  // namespace velkor
