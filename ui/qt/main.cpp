// The windowed game. It reads its command line before any window exists, so
// that --help and --version work without a display, then plays in the
// per-user play folder with the installed data; runProgram drives everything, pumping Qt's events
// through the platform, so there is no app.exec() here.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/play_folder.h"
#include "core/program.h"
#include "net/join_code.h"
#include "net/network_play.h"
#include "ui/qt/first_window.h"
#include "ui/qt/networked_session.h"
#include "ui/qt/play_folder_claim.h"
#include "ui/qt/qt_platform.h"

namespace {

void nameTheProgram() {
    QCoreApplication::setOrganizationName("Velkor");
    QCoreApplication::setApplicationName("Velkor");
    QCoreApplication::setApplicationVersion(VELKOR_VERSION);
}

// The options Qt's windowing takes from every program's command line (as
// "-name" or "--name"), and which of them take a value. The first pass,
// which runs before Qt looks for a display, sets them aside so that they are
// not refused as unknown; QApplication takes them out for the second one.
const QStringList kQtOptionsWithValue{
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "icon",   "name",
    "qmljsdebugger"};
const QStringList kQtSwitches{"reverse", "widgetcount", "nograb", "dograb", "testability"};

QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (i == 0 || !a.startsWith('-') || a == "--") {
            kept << a;
            continue;
        }
        QString name = a.mid(a.startsWith("--") ? 2 : 1);
        const qsizetype equals = name.indexOf('=');
        if (equals >= 0) name.truncate(equals);
        if (kQtSwitches.contains(name)) continue;
        if (kQtOptionsWithValue.contains(name)) {
            if (equals < 0) ++i;  // the value follows as an argument of its own
            continue;
        }
        kept << a;
    }
    return kept;
}

// A refused command line: one line on stderr and exit status 2, as the
// manual page says, whether or not there is a display.
[[noreturn]] void refuse(const QString& why) {
    std::fprintf(stderr, "velkor: %s (velkor --help lists the options)\n",
                 why.toLocal8Bit().constData());
    std::exit(2);
}

struct Options {
    QCommandLineParser parser;
    QCommandLineOption seed{"seed",
                            "Plays reproducible games: the deal, the dice and the card deck "
                            "follow from <N> (0 to 4294967295).",
                            "N"};

    QCommandLineOption host{"host",
                            "Hosts the first game for generals at other machines; they join at "
                            "the port given after the option (47291 when none is)."};
    QCommandLineOption join{"join",
                            "Joins the game hosted at <HOST[:PORT]>, with the join code given "
                            "after the option.",
                            "HOST[:PORT]"};

    Options() {
        parser.setApplicationDescription(
            "Velkor, a turn-based strategy game of world conquest.\n"
            "It keeps its settings, saved games, records and hall of fame in the folder "
            "${XDG_DATA_HOME:-~/.local/share}/velkor.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(seed);
        parser.addOption(host);
        parser.addOption(join);
        parser.addPositionalArgument("PORT", "With --host: the port to listen on.", "[PORT]");
        parser.addPositionalArgument("CODE", "With --join: the join code the host gave out.",
                                     "[CODE]");
    }

    // Reads `arguments`, refusing what is no option of the game's.
    void read(const QStringList& arguments) {
        if (!parser.parse(arguments)) refuse(parser.errorText());
        const QStringList rest = parser.positionalArguments();
        if (parser.isSet(host) && parser.isSet(join))
            refuse("--host and --join cannot go together.");
        // The port of --host and the code of --join stand after them.
        const qsizetype allowed = parser.isSet(host) || parser.isSet(join) ? 1 : 0;
        if (rest.size() > allowed) refuse("Unexpected argument '" + rest.at(allowed) + "'.");
        if (parser.isSet(join) && rest.isEmpty()) refuse("--join needs the join code after it.");
    }

    // The port to host the first game at, nothing when not hosting; refuses
    // a port that is none.
    std::optional<int> hostPort() const {
        if (!parser.isSet(host)) return std::nullopt;
        if (parser.positionalArguments().isEmpty()) return velkor::net::kDefaultPort;
        bool ok = false;
        const int port = parser.positionalArguments().first().toInt(&ok);
        if (!ok || port < 1 || port > 65535) refuse("--host takes a port from 1 to 65535.");
        return port;
    }

    struct Joining {
        std::string host;
        int port;
        velkor::net::JoinCode code;
    };
    // The host and code to join first, nothing when not joining.
    std::optional<Joining> joining() const {
        if (!parser.isSet(join)) return std::nullopt;
        const auto address = velkor::net::parseHostAddress(parser.value(join).toStdString());
        if (!address) refuse("--join takes the host's address, as HOST or HOST:PORT.");
        const auto code =
            velkor::net::parseJoinCode(parser.positionalArguments().first().toStdString());
        if (!code) refuse("A join code has 16 letters and digits, like 7K4M-Q2XD-9HPA-3RTW.");
        return Joining{address->first, address->second, *code};
    }

    // The seed given, nothing when none is given; refuses a seed that is no
    // whole number in range.
    std::optional<std::uint32_t> seedValue() const {
        if (!parser.isSet(seed)) return std::nullopt;
        bool ok = false;
        const qulonglong n = parser.value(seed).toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull) refuse("--seed takes a whole number from 0 to 4294967295.");
        return static_cast<std::uint32_t>(n);
    }
};

}  // namespace

int main(int argc, char** argv) {
    nameTheProgram();
    Options options;
    std::filesystem::path programFolder;
    {
        // 1. --help and --version print and end here, and a refused command
        // line is refused here, before Qt looks for a display (without one,
        // QApplication would abort the program).
        const QCoreApplication commandLine(argc, argv);
        options.read(withoutQtOptions(QCoreApplication::arguments()));
        if (options.parser.isSet("help") || options.parser.isSet("help-all"))
            options.parser.showHelp(0);
        if (options.parser.isSet("version")) options.parser.showVersion();
        options.seedValue();
        options.hostPort();
        options.joining();
        programFolder = QCoreApplication::applicationDirPath().toStdString();
    }

    // 2. The windows, and whatever else the command line holds.
    QApplication app(argc, argv);
    velkor::qt::noteFirstWindow(app);
    nameTheProgram();
    // Lets the desktop match the window with the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velkor.Velkor");
    options.read(QApplication::arguments());
    const std::optional<std::uint32_t> seed = options.seedValue();

    // 3. The play folder, which holds only what the game writes; the data
    // are read where they are installed (or from the source tree, for a game
    // started from the build folder), so an upgrade reaches every player.
    const std::filesystem::path folder =
        velkor::playFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string error =
        folder.empty() ? std::string("(no home folder)") : velkor::makePlayFolder(folder);
    if (!error.empty() || !QDir::setCurrent(QString::fromStdString(folder.string()))) {
        QMessageBox box(QMessageBox::Critical, "Velkor",
                        "The play folder cannot be created:\n" +
                            QString::fromStdString(error.empty() ? folder.string() : error));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    // 4. One game per play folder: a second one would remove the first's
    // temporary files at its start and write over its files.
    const std::unique_ptr<velkor::PlayFolderLock> claim = velkor::qt::claimPlayFolder(folder);
    if (!claim) return 1;

    velkor::qt::NetworkedSession program(VELKOR_VERSION);
    const auto data = std::make_shared<velkor::DataFolder>(
        velkor::shippedDataFolder(programFolder, VELKOR_SOURCE_DATA_DIR));
    program.platform.useDataFolder(data);
    program.relay.useDataFolder(data);
    program.session.fixedSeed = seed;
    if (const auto port = options.hostPort()) program.games.hostFirstGame(*port);
    if (const auto joining = options.joining())
        program.games.joinFirst(joining->host, joining->port, joining->code);
    return velkor::runProgram(program.session);
}
