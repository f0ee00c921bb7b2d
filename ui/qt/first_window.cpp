/*
 * Logs, once, the wall-clock and CPU time at which the program's first window is exposed. An
 * application-wide event filter watches every Expose event, writes the line for the first exposed
 * QWindow, then removes and deletes itself.
 */
#include "ui/qt/first_window.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>
#include <ctime>

namespace velkor::qt {

namespace {

// Only warnings and above are on by default, so the info line stays off unless enabled.
Q_LOGGING_CATEGORY(startupLog, "velkor.startup", QtWarningMsg)

class FirstWindowWatch : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every event go on to its receiver unchanged.
        if (event->type() != QEvent::Expose) return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed()) return false;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // User and system CPU time added together, as seconds plus microseconds.
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        qCInfo(startupLog, "first window at %.6f s, CPU %.6f s",
               static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9, cpu);
        // The filter is removed before deleteLater, so no later event reaches it.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }
};

}  // namespace

void noteFirstWindow(QCoreApplication& app) {
    if (!startupLog().isInfoEnabled()) return;
    app.installEventFilter(new FirstWindowWatch(&app));
}

}  // namespace velkor::qt
