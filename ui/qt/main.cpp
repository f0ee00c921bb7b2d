// The windowed game. It reads its command line before any window exists, so
// that --help and --version work without a display, then plays in the
// per-user play folder with the installed data; runProgram drives everything, pumping Qt's events
// through the platform, so there is no app.exec() here.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/play_folder.h"
#include "core/program.h"
#include "ui/qt/first_window.h"
#include "ui/qt/qt_platform.h"

namespace {

void nameTheProgram() {
    QCoreApplication::setOrganizationName("Velkor");
    QCoreApplication::setApplicationName("Velkor");
    QCoreApplication::setApplicationVersion(VELKOR_VERSION);
}

struct Options {
    QCommandLineParser parser;
    QCommandLineOption seed{"seed",
                            "Plays reproducible games: the deal, the dice and the card deck "
                            "follow from <N> (0 to 4294967295).",
                            "N"};

    Options() {
        parser.setApplicationDescription(
            "Velkor, a turn-based strategy game of world conquest.\n"
            "It keeps its settings, saved games, records and hall of fame in the folder "
            "${XDG_DATA_HOME:-~/.local/share}/velkor.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(seed);
    }

    // The seed given, nothing when none is given; exits with status 2 on a
    // seed that is no whole number in range.
    std::optional<std::uint32_t> seedValue() const {
        if (!parser.isSet(seed)) return std::nullopt;
        bool ok = false;
        const qulonglong n = parser.value(seed).toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull) {
            std::fprintf(stderr, "velkor: --seed takes a whole number from 0 to 4294967295\n");
            std::exit(2);
        }
        return static_cast<std::uint32_t>(n);
    }
};

}  // namespace

int main(int argc, char** argv) {
    nameTheProgram();
    Options options;
    std::filesystem::path programFolder;
    {
        // 1. --help and --version print and end here, before Qt looks for a
        // display. Options of Qt's own (-platform, -style ...) are unknown
        // to this pass; QApplication takes them out for the second one.
        const QCoreApplication commandLine(argc, argv);
        const bool understood = options.parser.parse(QCoreApplication::arguments());
        if (options.parser.isSet("help") || options.parser.isSet("help-all"))
            options.parser.showHelp(0);
        if (options.parser.isSet("version")) options.parser.showVersion();
        if (understood) options.seedValue();
        programFolder = QCoreApplication::applicationDirPath().toStdString();
    }

    // 2. The windows, and whatever else the command line holds.
    QApplication app(argc, argv);
    velkor::qt::noteFirstWindow(app);
    nameTheProgram();
    // Lets the desktop match the window with the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velkor.Velkor");
    options.parser.process(app);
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

    velkor::QtSession program;
    program.platform.useDataFolder(std::make_shared<velkor::DataFolder>(
        velkor::shippedDataFolder(programFolder, VELKOR_SOURCE_DATA_DIR)));
    program.session.fixedSeed = seed;
    return velkor::runProgram(program.session);
}
