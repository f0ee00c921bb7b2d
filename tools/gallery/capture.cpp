// Pictures of the game for the README: a seeded game played by the scripted
// general and the computer, its windows drawn by the real Qt windows and
// grabbed at chosen moments.
//
//   velkor-gallery --data DIR --out DIR [--seed N] [--only NAME]
//
// The game runs on the scripted platform (virtual clock, no waiting); a Qt
// platform beside it shows the same window models and is only brought up to
// date when a picture is taken. Each picture is one row of `shots` below:
// its file name and the moment it is taken. Add a row for a new window. A
// window the game does not open by itself is asked for through its menu
// command, as a click on the menu would, and closed again after the picture.
//
// The host's window of a network game ("host") is taken apart from the game:
// a host of its own listens on 127.0.0.1 and one guest really joins it.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/session.h"
#include "files/files.h"
#include "net/host.h"
#include "net/messages.h"
#include "net/relay_platform.h"
#include "tests/support/game_setup.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/tls_network.h"
#include "ui/scripted/human_bot.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {
namespace {

// Thrown once every picture asked for is taken: the game need not go on.
struct AllTaken {};

struct Shot {
    std::string name;  // file name without ".png"
    // The window to grab when the game waits now, or nullptr to wait on.
    std::function<WindowModel*(Session&, WaitKind, int battles)> moment;
    // After the picture: what the person would do to close the window.
    std::function<void(Session&)> dismiss = nullptr;
    bool taken = false;
};

ScriptedPlatform& scripted(Session& s) {
    return static_cast<ScriptedPlatform&>(s.platform);
}

// The dialog `d` once it is up; until then, while the general is asked to
// attack a few battles into the game and no other command runs, its menu
// command.
WindowModel* byMenu(Session& s, WaitKind kind, int battles, WindowModel& d,
                    PendingCommand command) {
    if (scripted(s).topDialog() == &d) return &d;
    if (kind == WaitKind::kQuestion && battles >= 12 && s.pending == PendingCommand::kNone &&
        s.commandDepth == 0 && !scripted(s).topDialog())
        s.pending = command;
    return nullptr;
}

std::vector<Shot> shots() {
    return {
        {"configuration",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             return kind == WaitKind::kDialog ? &s.w.konfig : nullptr;
         }},
        // A few battles into the game, when the general is asked to attack.
        {"map",
         [](Session& s, WaitKind kind, int battles) -> WindowModel* {
             return kind == WaitKind::kQuestion && battles >= 12 && s.w.spiel.cmdJa.visible
                        ? &s.w.spiel
                        : nullptr;
         }},
        // The dice of a throw on the panel.
        {"battle",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             const SpielModel& w = s.w.spiel;
             return kind == WaitKind::kPause && w.LabelKont[1].visible &&
                            w.LabelKont[1].caption.rfind("Dice pips ", 0) == 0 &&
                            !w.Zahl[1].caption.empty() && !w.lblEingabe.visible
                        ? &s.w.spiel
                        : nullptr;
         }},
        {"cards",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             ScriptedPlatform& p = static_cast<ScriptedPlatform&>(s.platform);
             return kind == WaitKind::kDialog && p.topDialog() == &s.w.cards ? &s.w.cards : nullptr;
         }},
        // The end of the game: the final result, then the hall of fame with
        // the winner entered.
        {"report",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             return kind == WaitKind::kDialog && s.g.gameOver == 1 &&
                            scripted(s).topDialog() == &s.w.spielstd
                        ? &s.w.spielstd
                        : nullptr;
         }},
        // The course of the whole game, asked for while the final result is
        // up: every elimination and the winner are on the chart.
        {"course",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             if (scripted(s).topDialog() == &s.w.course) return &s.w.course;
             if (kind == WaitKind::kDialog && s.g.gameOver == 1 &&
                 scripted(s).topDialog() == &s.w.spielstd && s.pending == PendingCommand::kNone &&
                 s.commandDepth == 0)
                 s.pending = PendingCommand::kZeigeVerlauf;
             return nullptr;
         },
         [](Session& s) { s.w.course.closeRequested = 1; }},
        {"halloffame",
         [](Session& s, WaitKind kind, int) -> WindowModel* {
             return kind == WaitKind::kDialog && scripted(s).topDialog() == &s.w.highscor
                        ? &s.w.highscor
                        : nullptr;
         }},
        {"help",
         [](Session& s, WaitKind kind, int battles) {
             return byMenu(s, kind, battles, s.w.showdoc, PendingCommand::kDocVelkor);
         },
         [](Session& s) { s.w.showdoc.closeRequested = 1; }},
        // The file manager with a game saved a moment before.
        {"files",
         [](Session& s, WaitKind kind, int battles) {
             const bool saved = !s.platform.listFiles("*.SVD").empty();
             return byMenu(
                 s, kind, battles, s.w.dateimanag,
                 saved ? PendingCommand::kGesSpieleLaden : PendingCommand::kSpielSpeichern);
         },
         [](Session& s) { s.w.dateimanag.request = kDateimanagCancel; }},
    };
}

// The scripted platform, mirrored on Qt windows and watched for the moments
// of the pictures.
class GalleryPlatform : public ScriptedPlatform, public GameObserver {
  public:
    GalleryPlatform(std::vector<Shot> wanted, QString out) : shots_(std::move(wanted)), out_(out) {}

    void connect(Session& s) {
        session_ = &s;
        s.observer = this;
        qt_ = std::make_unique<QtPlatform>(s);
    }
    int missing() const {
        int n = 0;
        for (const Shot& shot : shots_)
            if (!shot.taken) {
                std::fprintf(stderr, "velkor-gallery: no moment for %s\n", shot.name.c_str());
                ++n;
            }
        return n;
    }

    void showWindow(WindowModel& w, bool modal) override {
        ScriptedPlatform::showWindow(w, modal);
        qt_->showWindow(w, false);
    }
    void closeWindow(WindowModel& w) override {
        qt_->closeWindow(w);
        ScriptedPlatform::closeWindow(w);
    }
    void closeAllWindows() override {
        qt_->closeAllWindows();
        ScriptedPlatform::closeAllWindows();
    }
    void waitForEvents(double until, WaitKind kind) override {
        bool all = true;
        for (Shot& shot : shots_) {
            if (!shot.taken) {
                if (WindowModel* w = shot.moment(*session_, kind, battles_)) take(shot, *w);
            }
            all = all && shot.taken;
        }
        if (all) throw AllTaken{};
        ScriptedPlatform::waitForEvents(until, kind);
    }
    void battleFought(Session&) override { ++battles_; }

  private:
    void take(Shot& shot, WindowModel& w) {
        qt_->processEvents();
        QWidget* frame = qt_->windowOf(w);
        if (!frame) return;
        const QString file = out_ + "/" + QString::fromStdString(shot.name) + ".png";
        if (!frame->grab().save(file)) {
            std::fprintf(stderr, "velkor-gallery: cannot write %s\n", qPrintable(file));
            return;
        }
        std::printf("%s\n", qPrintable(file));
        shot.taken = true;
        if (shot.dismiss) shot.dismiss(*session_);
    }

    std::vector<Shot> shots_;
    QString out_;
    Session* session_ = nullptr;
    std::unique_ptr<QtPlatform> qt_;
    int battles_ = 0;
};

// The windowed game's session as network play builds it: Qt's platform
// behind the relay, and the transport on 127.0.0.1 only.
struct HostScene {
    explicit HostScene(const qt::TlsNetwork::Options& options)
        : network(options), session(*&relay), relay(platform, &network, true), platform(session) {}
    qt::TlsNetwork network;
    Session session;
    RelayPlatform relay;
    QtPlatform platform;
};

// The host's window as a host sees it while it waits for its players: four
// powers, three of them human, the second general's machine connected and
// the third's awaited. The codes come from a fixed byte source, so the
// picture shows no code a real game could have, and the address line shows a
// typical address of a home network in place of this machine's own.
bool takeHostWindow(const QString& out) {
    const std::string version = "gallery";
    qt::TlsNetwork::Options options;
    options.listenAddress = QHostAddress::LocalHost;
    HostScene scene(options);
    Session& s = scene.session;
    test::GameSetup{.powers = 4, .humans = 3}.apply(s);
    std::string error;
    // The port a host offers unless told otherwise, so that the picture
    // shows the one a person will see.
    std::unique_ptr<net::Listener> listener = scene.network.listen(net::kDefaultPort, error);
    if (!listener) {
        std::fprintf(stderr, "velkor-gallery: cannot listen at port %d: %s\n", net::kDefaultPort,
                     error.c_str());
        return false;
    }
    net::NetworkHost host(s, scene.relay, std::move(listener), version);
    std::uint8_t next = 0;
    host.seatHumanGenerals([&](std::uint8_t* bytes, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) bytes[k] = static_cast<std::uint8_t>(next++ * 73 + 29);
    });
    host.addresses = {"192.168.1.20"};

    const net::Seat& second = host.seats().at(1);
    net::Connection guest = scene.network.connect("127.0.0.1", host.port(), second.code, 10.0);
    if (!guest.link) {
        std::fprintf(stderr, "velkor-gallery: the guest could not join the host\n");
        return false;
    }
    guest.link->write(net::encodeMessage(net::Hello{net::kProtocolVersion, version}));
    for (int k = 0; k < 200 && !second.greeted; ++k) {
        scene.network.waitForActivity(0.05);
        host.pump();
    }
    host.gathering = true;
    host.refreshWindow();
    scene.platform.showWindow(s.w.host, false);
    scene.platform.processEvents();
    QWidget* frame = scene.platform.windowOf(s.w.host);
    const QString file = out + "/host.png";
    const bool saved = second.greeted && frame && frame->grab().save(file);
    if (saved)
        std::printf("%s\n", qPrintable(file));
    else
        std::fprintf(stderr, "velkor-gallery: no picture of the host's window\n");
    scene.platform.closeAllWindows();
    guest.link->close();
    return saved;
}

int run(int argc, char** argv) {
    QString data, out, only;
    std::uint32_t seed = 1;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string option = argv[k];
        if (option == "--data")
            data = argv[k + 1];
        else if (option == "--out")
            out = argv[k + 1];
        else if (option == "--seed")
            seed = static_cast<std::uint32_t>(std::stoul(argv[k + 1]));
        else if (option == "--only")
            only = argv[k + 1];
        else
            return 2;
    }
    if (data.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr,
                     "usage: velkor-gallery --data DIR --out DIR [--seed N] [--only NAME]\n");
        return 2;
    }
    out = QFileInfo(out).absoluteFilePath();
    QDir().mkpath(out);

    // The game plays in a scratch folder with copies of the data files.
    QTemporaryDir play;
    for (const QFileInfo& f : QDir(data).entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), play.filePath(f.fileName()));
    QDir::setCurrent(play.path());

    const bool withHost = only.isEmpty() || only == "host";
    if (withHost && !takeHostWindow(out)) return 1;
    std::vector<Shot> wanted;
    for (Shot& shot : shots())
        if (only.isEmpty() || QString::fromStdString(shot.name) == only) wanted.push_back(shot);
    if (wanted.empty()) return withHost ? 0 : 2;

    GalleryPlatform platform(wanted, out);
    Session session(platform);
    platform.attach(session);
    platform.connect(session);

    // Three powers: the scripted general against two computers, with the
    // dice shown throw by throw.
    test::GameSetup{.powers = 3, .airborne = 1, .recorder = 0, .seed = seed}.apply(session);
    HumanBot bot(session, platform, seed);
    platform.letTimePass = true;
    try {
        runProgram(session);
    } catch (const AllTaken&) {
        platform.closeAllWindows();
        return 0;
    } catch (const ScriptExhausted& e) {
        std::fprintf(stderr, "velkor-gallery: the scripted general got stuck: %s\n", e.what());
    }
    return platform.missing() > 0 ? 1 : 0;
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return velkor::run(argc, argv);
}
