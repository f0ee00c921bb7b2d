// The windowed game. The working directory is the play folder with the data
// files; runProgram drives everything, pumping Qt's events through the
// platform, so there is no app.exec() here.
#include <QApplication>

#include "core/program.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velkor");
    QCoreApplication::setApplicationName("Velkor");
    velkor::QtSession program;
    return velkor::runProgram(program.session);
}
