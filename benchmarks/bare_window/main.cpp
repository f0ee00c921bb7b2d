// The yardstick of the start-up benchmark: a bare Qt window of the main
// window's size with one menu and a label, started and noted the way the
// game is (ui/qt/first_window.h). It stays open until it is ended.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/qt/first_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velkor::qt::noteFirstWindow(app);
    QMainWindow window;
    window.menuBar()->addMenu("Game")->addAction("Quit", &app, &QApplication::quit);
    window.setCentralWidget(new QLabel("Velkor"));
    window.resize(614, 527);
    window.show();
    return app.exec();
}
