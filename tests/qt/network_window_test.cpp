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

#include "core/program.h"
#include "net/guest.h"
#include "net/network_play.h"
#include "tests/qt/network_machines.h"
#include "tests/qt/qt_app.h"
#include "tests/support/game_setup.h"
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

namespace velkor {
namespace {

// The host's machine as a person plays it: Qt's windows, with his hand in
// every wait for one of his own prompts (real keys and clicks on the
// widgets), and pauses that pass at once so a whole game takes seconds.
class HostHand : public QtPlatform {
  public:
    explicit HostHand(Session& s) : QtPlatform(s), s_(s) {}

    double now() override { return QtPlatform::now() + skipped_; }
    void waitForEvents(double until, WaitKind kind) override {
        QtPlatform::processEvents();
        if (kind != WaitKind::kPause) act(kind);
        if (kind == WaitKind::kPause && until > now()) skipped_ += until - now();
        QtPlatform::waitForEvents(now(), kind);
    }
    // The question at the game's end, "Start a new game ?", gets No; the
    // game's notices are acknowledged unseen (offscreen, a box would wait
    // for a person who is not there).
    MsgResult messageBox(const std::string&, const std::string&, MsgIcon,
                         MsgButtons buttons) override {
        return buttons == MsgButtons::kYesNo ? MsgResult::kNo : MsgResult::kOk;
    }
    MsgResult askKeepingMenus(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons, const std::function<void()>&) override {
        return messageBox(text, title, icon, buttons);
    }
    int answers = 0;

  private:
    void click(WindowModel& w, const Control& c) {
        QWidget* widget = widgetOf(w, c);
        if (!widget || !widget->isVisible() || !widget->isEnabled()) return;
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        ++answers;
    }
    void act(WaitKind kind) {
        Windows& w = s_.w;
        SpielModel& spiel = w.spiel;
        const GameState& g = s_.g;
        if (kind == WaitKind::kDialog) {
            for (WindowModel* dialog :
                 std::initializer_list<WindowModel*>{&w.konfig, &w.host, &w.cards, &w.luftlande,
                                                     &w.aussch, &w.spielstd, &w.highscor}) {
                if (!windowOf(*dialog)) continue;
                for (const char* name :
                     {"cmdStart", "cmdTausch", "cmdOK", "cmdLLNein", "cmdNichtTausch"}) {
                    const Control* button = dialog->find(name);
                    QWidget* widget = button ? widgetOf(*dialog, *button) : nullptr;
                    if (widget && widget->isVisible() && widget->isEnabled()) {
                        click(*dialog, *button);
                        return;
                    }
                }
            }
            return;
        }
        const int me = g.currentPlayer;
        if (kind == WaitKind::kNumber) {
            auto* number = qobject_cast<QLineEdit*>(widgetOf(spiel, spiel.ZahlArmeen));
            if (!number || !number->isVisible()) return;
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, QString::number(g.numberLimit >= 9999 ? 1 : g.numberLimit));
            QTest::keyClick(number, Qt::Key_Return);
            ++answers;
        } else if (kind == WaitKind::kClick) {
            const Front front = bestFront(g, me);
            int country = spiel.prompt == Prompt::kAttackTarget ? 0 : front.from;
            if (spiel.prompt == Prompt::kAttackTarget)
                forNeighbours(g, g.attackFrom, [&](int n) {
                    if (g.countryOwner[n] != me &&
                        (!country || g.armiesOn(n) < g.armiesOn(country)))
                        country = n;
                });
            if (country) click(spiel, spiel.img[country]);
        } else if (kind == WaitKind::kQuestion) {
            const bool attack = spiel.prompt == Prompt::kAttackQuestion ||
                                spiel.prompt == Prompt::kContinueAttackQuestion;
            const bool yes =
                attack ? bestFront(g, me).margin >= 2 : spiel.prompt != Prompt::kTransferQuestion;
            click(spiel, yes ? spiel.cmdJa : spiel.cmdNein);
        } else if (kind == WaitKind::kAcknowledge) {
            click(spiel, spiel.cmdWeiter);
        }
    }

    Session& s_;
    double skipped_ = 0;
};

// The windowed game as the host: its session, relay and transport as the
// program wires them, with the person's hand above; its pauses pass at once,
// so a wait for the other machine sleeps on the network.
struct HostWindow : qt::BasicNetworkedSession<HostHand> {
    HostWindow() : BasicNetworkedSession(kVersion, /*waitsForReal*/ false) {}
};

// A whole game hosted by the game's own windows: the host's general is
// played by real keys and clicks on them, the other general joins from a
// process of its own, and the guest ends with what the host's window shows.
TEST(NetworkHostWindow, AHostPlaysAWholeGameThroughItsWindows) {
    test::ensureQApplication();
    test::WorkFolder folder("network-host-window");
    const auto here = [](const char* name) {
        return QString::fromStdString(std::filesystem::absolute(name).string());
    };
    std::filesystem::create_directories("guest");
    HostWindow h;
    Session& s = h.session;
    const auto data = std::make_shared<DataFolder>(VELKOR_DATA_DIR);
    h.platform.useDataFolder(data);
    h.relay.useDataFolder(data);
    test::GameSetup{.powers = 2, .humans = 2, .blitzkrieg = 1, .recorder = 0, .seed = 8}.apply(s);
    std::unique_ptr<test::Machine> guest;
    h.games.hostFirstGame(0);
    h.games.onGathering = [&](net::NetworkHost& host) {
        std::string code;
        for (const net::Seat& seat : host.seats())
            if (seat.remote) code = seat.code.text();
        guest = std::make_unique<test::Machine>(
            QStringList{"join", "--folder", here("guest"), "--data", VELKOR_DATA_DIR, "--address",
                        "127.0.0.1:" + QString::number(host.port()), "--code",
                        QString::fromStdString(code), "--seed", "92", "--out", here("guest.out")});
    };
    EXPECT_EQ(runProgram(s), 0);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->finish(), 0);
    EXPECT_GT(h.platform.answers, 10);
    const std::string seen = test::readText(here("guest.out").toStdString());
    for (const auto& [name, control] : s.w.spiel.controls) {
        if (!control->visible || control->caption.empty()) continue;
        EXPECT_NE(seen.find("spiel " + name + " " + control->caption + "\n"), std::string::npos)
            << name;
    }
}

}  // namespace
}  // namespace velkor
