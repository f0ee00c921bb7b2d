// Network play, measured on this machine (benchmarks/measure.py network):
//
//   velkor-network-benchmark [--player PATH] [--data DIR] [--clicks N]
//       [--seeds N] [--only remote|local|bytes]
//
// remote  A click on an own country at a guest's window, until that
//         country's army label shows the new number: the host is a process
//         of velkor-net-player (two powers, both human, a fixed seed), the
//         guest this program's own Qt windows, offscreen, joined in-process
//         as the windowed game joins. Its general places every army one by
//         one (each "1" and Return, then the click), never attacks and
//         never transfers, so the host's scripted general wins in the end.
// local   The same click in a game at one machine: Qt's windows, no network,
//         a seeded game against the computer. Pauses pass at once here, so
//         that the computer's moves do not make the run long.
// bytes   What a four-power game's host sends each remote machine per round:
//         velkor-net-player host with two and with four human generals and
//         a velkor-net-player guest for each remote one, over a few seeds,
//         with the share of each kind of message and the transport's
//         writes (each a record of its own on the wire).
//
// Times are wall times of real clicks (QTest), median and 90th percentile.
// Nothing here is asserted: the figures are reported, and the README cites
// them.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/game_state.h"
#include "core/program.h"
#include "core/session.h"
#include "files/files.h"
#include "net/guest.h"
#include "net/messages.h"
#include "net/relay_platform.h"
#include "tests/net/host_codes.h"
#include "tests/support/game_setup.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/tls_network.h"
#include "ui/wait.h"

namespace velkor {
namespace {

// The version the scripted machines of velkor-net-player claim.
const std::string kVersion = "network test";

struct Options {
    QString player;
    QString data;
    int clicks = 300;
    int seeds = 5;
    QString only;
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (at - static_cast<double>(below));
}

// Qt's windows, with message boxes answered at once: an offscreen box
// would wait for a person who never comes. "No" ends the program where it
// asks for another game.
class QuietQtPlatform : public QtPlatform {
  public:
    using QtPlatform::QtPlatform;
    MsgResult messageBox(const std::string&, const std::string&, MsgIcon,
                         MsgButtons buttons) override {
        return buttons == MsgButtons::kYesNo ? MsgResult::kNo : MsgResult::kOk;
    }
    MsgResult askKeepingMenus(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons, const std::function<void()>&) override {
        return messageBox(text, title, icon, buttons);
    }
};

// The mouse at the middle of a widget, pressed and released through its
// window, as a person's click comes.
void clickOn(QWidget* w) {
    if (!w) return;
    QWidget* frame = w->window();
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(frame, w->rect().center()));
}

// A number typed into the main window's number box, and Return.
void typeNumber(QtPlatform& p, SpielModel& spiel, const char* number) {
    auto* box = qobject_cast<QLineEdit*>(p.widgetOf(spiel, spiel.ZahlArmeen));
    if (!box) return;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
}

// One click timed from the press until the army label of its country
// shows another number.
class ClickTimer {
  public:
    void start(QLabel* label) {
        label_ = label;
        before_ = label->text();
        clock_.start();
    }
    bool running() const { return label_ != nullptr; }
    // After the windows were brought up to date: whether the label changed.
    bool check() {
        if (!label_ || label_->text() == before_) return false;
        times.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        label_ = nullptr;
        return true;
    }
    // A click that showed nothing within `seconds` is counted as lost.
    bool expired(double seconds) {
        if (!label_ || static_cast<double>(clock_.nsecsElapsed()) / 1e9 < seconds) return false;
        ++lost;
        label_ = nullptr;
        return true;
    }
    std::vector<double> times;
    int lost = 0;

  private:
    QLabel* label_ = nullptr;
    QString before_;
    QElapsedTimer clock_;
};

// An own country of `general` on the World map; the clicks go round them.
int ownCountry(const GameState& g, int general, int& turn) {
    std::vector<int> own;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == general) own.push_back(c);
    if (own.empty()) return 0;
    return own[static_cast<std::size_t>(turn++) % own.size()];
}

// A velkor-net-player process, killed if it outlives its use.
class Machine {
  public:
    Machine(const QString& program, const QStringList& args) {
        process_.setProgram(program);
        process_.setArguments(args);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        process_.waitForStarted(5000);
    }
    ~Machine() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The output once it ended, or "" when it had to be killed.
    std::string finish(int seconds) {
        if (!process_.waitForFinished(seconds * 1000)) return "";
        return process_.readAllStandardOutput().toStdString();
    }

  private:
    QProcess process_;
};

QStringList hostArgs(const QTemporaryDir& dir, const Options& o, int seed, int powers, int humans) {
    QDir().mkpath(dir.filePath("host"));
    return {"host",
            "--folder",
            dir.filePath("host"),
            "--data",
            o.data,
            "--seed",
            QString::number(seed),
            "--powers",
            QString::number(powers),
            "--humans",
            QString::number(humans),
            "--codes",
            dir.filePath("codes"),
            "--out",
            dir.filePath("host.out")};
}

// ---- remote ----

// The windowed game's session as network play builds it (see
// ui/qt/networked_session.h), with quiet message boxes.
struct GuestScene {
    GuestScene() : session(*&relay), relay(platform, &network, true), platform(session) {}
    Session session;
    RelayPlatform relay;
    QuietQtPlatform platform;
    qt::TlsNetwork network;
};

ClickTimer remoteClicks(const Options& o, int seed) {
    ClickTimer timer;
    QTemporaryDir dir;
    Machine host(o.player, hostArgs(dir, o, seed, 2, 2));
    const test::HostCodes codes = test::waitForHostCodes(dir.filePath("codes").toStdString());
    if (codes.code.count(2) == 0) {
        std::fprintf(stderr, "velkor-network-benchmark: the host gave no code\n");
        return timer;
    }
    QDir::setCurrent(dir.path());
    GuestScene scene;
    Session& s = scene.session;
    auto data = std::make_shared<DataFolder>(o.data.toStdString());
    scene.platform.useDataFolder(data);
    scene.relay.useDataFolder(data);
    net::Connection c =
        scene.network.connect("127.0.0.1", codes.port, *net::parseJoinCode(codes.code.at(2)), 10.0);
    if (!c.link) {
        std::fprintf(stderr, "velkor-network-benchmark: could not join the host\n");
        return timer;
    }
    resetGameState(s.g);
    loadSettings(s);
    net::NetworkGuest guest(s, scene.relay, std::move(c.link), kVersion);
    SpielModel& spiel = s.w.spiel;
    std::uint32_t acted = 0;
    int turn = 0;
    // The loop of net::runGuest, with a person's hand in it.
    using Phase = net::NetworkGuest::Phase;
    while ((guest.phase() == Phase::kGreeting || guest.phase() == Phase::kPlaying) &&
           static_cast<int>(timer.times.size()) < o.clicks) {
        pumpEvents(s);
        timer.check();
        timer.expired(5.0);
        if (!timer.running() && guest.promptIsMine() && guest.promptSerial() != acted) {
            acted = guest.promptSerial();
            const WaitKind kind = guest.promptKind();
            if (kind == WaitKind::kClick && spiel.prompt == Prompt::kDeploymentCountry) {
                const int country = ownCountry(s.g, guest.general(), turn);
                auto* label =
                    qobject_cast<QLabel*>(scene.platform.widgetOf(spiel, spiel.z[country]));
                QWidget* picture = scene.platform.widgetOf(spiel, spiel.img[country]);
                if (label && picture) {
                    timer.start(label);
                    clickOn(picture);
                }
            } else if (kind == WaitKind::kNumber) {
                typeNumber(scene.platform, spiel, "1");
            } else if (kind == WaitKind::kQuestion) {
                clickOn(scene.platform.widgetOf(spiel, spiel.cmdNein));
            } else if (kind == WaitKind::kAcknowledge) {
                clickOn(scene.platform.widgetOf(spiel, spiel.cmdWeiter));
            }
        }
        const WaitKind kind = guest.promptIsMine() ? guest.promptKind() : WaitKind::kPause;
        s.platform.waitForEvents(s.platform.now() + 0.5, kind);
    }
    return timer;
}

// ---- local ----

struct Enough {};

// Qt's windows for a game at one machine, with the person's hand in every
// wait: the configuration taken as it is, every army placed one by one, no
// attacks and no transfers.
class LocalPlatform : public QuietQtPlatform {
  public:
    LocalPlatform(Session& s, int clicks) : QuietQtPlatform(s), s_(s), clicks_(clicks) {}

    double now() override { return QtPlatform::now() + skipped_; }
    void waitForEvents(double until, WaitKind kind) override {
        // The windows as the wait would bring them up to date first.
        QtPlatform::processEvents();
        timer.check();
        timer.expired(5.0);
        if (static_cast<int>(timer.times.size()) >= clicks_ || s_.g.gameOver != 0) throw Enough{};
        act(kind);
        if (kind == WaitKind::kPause && until > now()) skipped_ += until - now();
        // Never sleeps: the game asks again at once until its input came.
        QtPlatform::waitForEvents(now(), kind);
    }
    ClickTimer timer;

  private:
    void act(WaitKind kind) {
        SpielModel& spiel = s_.w.spiel;
        if (timer.running()) return;
        if (kind == WaitKind::kDialog && windowOf(s_.w.konfig) && s_.w.konfig.cmdStart.visible) {
            clickOn(widgetOf(s_.w.konfig, s_.w.konfig.cmdStart));
        } else if (kind == WaitKind::kDialog) {
            throw Enough{};  // the game's end, or a window not asked for
        } else if (kind == WaitKind::kClick && spiel.prompt == Prompt::kDeploymentCountry) {
            const int country = ownCountry(s_.g, s_.g.currentPlayer, turn_);
            auto* label = qobject_cast<QLabel*>(widgetOf(spiel, spiel.z[country]));
            if (!label) throw Enough{};
            timer.start(label);
            clickOn(widgetOf(spiel, spiel.img[country]));
        } else if (kind == WaitKind::kNumber) {
            typeNumber(*this, spiel, "1");
        } else if (kind == WaitKind::kQuestion) {
            clickOn(widgetOf(spiel, spiel.cmdNein));
        } else if (kind == WaitKind::kAcknowledge) {
            clickOn(widgetOf(spiel, spiel.cmdWeiter));
        }
    }

    Session& s_;
    int clicks_;
    double skipped_ = 0;
    int turn_ = 0;
};

struct LocalScene {
    explicit LocalScene(int clicks) : session(*&platform), platform(session, clicks) {}
    Session session;
    LocalPlatform platform;
};

ClickTimer localClicks(const Options& o, int seed) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    LocalScene scene(o.clicks);
    Session& s = scene.session;
    auto data = std::make_shared<DataFolder>(o.data.toStdString());
    scene.platform.useDataFolder(data);
    test::GameSetup{.powers = 2,
                    .humans = 1,
                    .blitzkrieg = 1,
                    .recorder = 0,
                    .seed = static_cast<std::uint32_t>(seed)}
        .apply(s);
    try {
        runProgram(s);
    } catch (const Enough&) {
    }
    scene.platform.closeAllWindows();
    return scene.platform.timer;
}

// ---- bytes ----

// The kinds of message, in the order of net::Message, as the host counts
// them.
const char* const kKinds[] = {"Hello",      "GuestInput",   "BoxAnswer",    "Welcome",
                              "Refusal",    "WindowShown",  "WindowClosed", "ControlsChanged",
                              "PromptOpen", "BoardChanged", "FactsChanged", "Box",
                              "Sound",      "GameOver",     "CourseGrew"};
constexpr std::size_t kKindCount = std::variant_size_v<net::Message>;
static_assert(std::size(kKinds) == kKindCount, "a name for every kind of message");

struct Bytes {
    double perGuestAndRound = 0;
    // The transport's writes, each a record of its own on the wire.
    double writesPerGuestAndRound = 0;
    int rounds = 0;
    std::array<double, kKindCount> byKind{};  // bytes of all guests together
};

Bytes bytesOfGame(const Options& o, int seed, int humans) {
    QTemporaryDir dir;
    Machine host(o.player, hostArgs(dir, o, seed, 4, humans));
    const test::HostCodes codes = test::waitForHostCodes(dir.filePath("codes").toStdString());
    std::vector<std::unique_ptr<Machine>> guests;
    for (const auto& [general, code] : codes.code) {
        const QString name = "guest" + QString::number(general);
        QDir().mkpath(dir.filePath(name));
        guests.push_back(std::make_unique<Machine>(
            o.player, QStringList{"join", "--folder", dir.filePath(name), "--data", o.data,
                                  "--address", "127.0.0.1:" + QString::number(codes.port), "--code",
                                  QString::fromStdString(code), "--seed",
                                  QString::number(seed * 10 + general), "--out",
                                  dir.filePath(name + ".out")}));
    }
    const std::string out = host.finish(600);
    for (auto& g : guests) g->finish(30);
    unsigned long long bytes = 0;
    int writes = 0;
    int rounds = 0;
    const auto at = out.find("bytes sent ");
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "bytes sent %llu in %d writes in %d rounds", &bytes, &writes,
                    &rounds) != 3 ||
        rounds == 0 || codes.code.empty()) {
        std::fprintf(stderr, "velkor-network-benchmark: no count from the host of seed %d\n", seed);
        return {};
    }
    const double remote = static_cast<double>(codes.code.size());
    Bytes b{static_cast<double>(bytes) / remote / rounds, writes / remote / rounds, rounds};
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t kind = 0;
        unsigned long long n = 0;
        if (std::sscanf(line.c_str(), "kind %zu: %llu bytes", &kind, &n) == 2 && kind < kKindCount)
            b.byKind[kind] = static_cast<double>(n);
    }
    return b;
}

void report(const char* what, const ClickTimer& t) {
    std::printf("%-34s %6zu %9.2f %9.2f %6d\n", what, t.times.size(), quantile(t.times, 0.5),
                quantile(t.times, 0.9), t.lost);
}

// The clicks of one game after another, a seed each, until there are
// enough.
ClickTimer overSeeds(const Options& o, ClickTimer (*game)(const Options&, int)) {
    ClickTimer all;
    for (int seed = 1; seed <= o.seeds && static_cast<int>(all.times.size()) < o.clicks; ++seed) {
        Options rest = o;
        rest.clicks = o.clicks - static_cast<int>(all.times.size());
        const ClickTimer t = game(rest, seed);
        all.times.insert(all.times.end(), t.times.begin(), t.times.end());
        all.lost += t.lost;
    }
    return all;
}

int run(const Options& o) {
    const QString home = QDir::currentPath();
    const bool all = o.only.isEmpty();
    ClickTimer remote, local;
    if (all || o.only == "remote") remote = overSeeds(o, remoteClicks);
    if (all || o.only == "local") local = overSeeds(o, localClicks);
    QDir::setCurrent(home);
    if (!remote.times.empty() || !local.times.empty()) {
        std::printf("%-34s %6s %9s %9s %6s\n", "click to picture", "clicks", "median ms", "p90 ms",
                    "lost");
        if (!remote.times.empty()) report("remote (guest's window)", remote);
        if (!local.times.empty()) report("local (one machine)", local);
        if (!remote.times.empty() && !local.times.empty())
            std::printf("%-34s %6s %9.2f %9.2f\n", "remote minus local", "",
                        quantile(remote.times, 0.5) - quantile(local.times, 0.5),
                        quantile(remote.times, 0.9) - quantile(local.times, 0.9));
    }
    if (all || o.only == "bytes") {
        std::printf("\n%-34s %6s %9s %s\n", "four powers, bytes per round", "seeds", "median",
                    "per seed (bytes per guest and round / rounds)");

        for (const int humans : {2, 4}) {
            std::vector<double> perRound, writes;
            std::string each;
            std::array<double, kKindCount> byKind{};
            for (int seed = 1; seed <= o.seeds; ++seed) {
                const Bytes b = bytesOfGame(o, seed, humans);
                if (b.rounds == 0) continue;
                perRound.push_back(b.perGuestAndRound);
                writes.push_back(b.writesPerGuestAndRound);
                for (std::size_t k = 0; k < kKindCount; ++k) byKind[k] += b.byKind[k];
                each += " " + std::to_string(static_cast<long>(b.perGuestAndRound + 0.5)) + "/" +
                        std::to_string(b.rounds);
            }
            const std::string what = std::to_string(humans - 1) + " remote guest" +
                                     (humans > 2 ? "s" : "") + ", per guest";
            std::printf("%-34s %6zu %9.0f%s\n", what.c_str(), perRound.size(),
                        quantile(perRound, 0.5), each.c_str());
            // Where the bytes go, over all seeds: the kinds of 1 % or more.
            double total = 0;
            for (const double n : byKind) total += n;
            std::string shares;
            for (std::size_t k = 0; k < kKindCount; ++k)
                if (total > 0 && byKind[k] >= total / 100)
                    shares += std::string(shares.empty() ? "" : ", ") + kKinds[k] + " " +
                              std::to_string(static_cast<int>(100 * byKind[k] / total + 0.5)) +
                              " %";
            std::printf("%-34s %s\n", "  by kind", shares.c_str());
            std::printf("%-34s %6s %9.1f\n", "  writes per guest and round", "",
                        quantile(writes, 0.5));
        }
    }
    return remote.lost + local.lost > 0 ? 1 : 0;
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velkor::Options o;
    o.player = QCoreApplication::applicationDirPath() + "/velkor-net-player";
    o.data = QStringLiteral(VELKOR_DATA_DIR);
    const QStringList args = QCoreApplication::arguments();
    for (int k = 1; k + 1 < args.size(); k += 2) {
        if (args[k] == "--player")
            o.player = args[k + 1];
        else if (args[k] == "--data")
            o.data = args[k + 1];
        else if (args[k] == "--clicks")
            o.clicks = args[k + 1].toInt();
        else if (args[k] == "--seeds")
            o.seeds = args[k + 1].toInt();
        else if (args[k] == "--only")
            o.only = args[k + 1];
        else
            return 2;
    }
    o.data = QDir(o.data).absolutePath();
    o.player = QDir(o.player).absolutePath();
    return velkor::run(o);
}
