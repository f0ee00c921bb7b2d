#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace velkor {

QtPlatform::QtPlatform(Session& session)
    : pictures_(std::make_unique<qt::PictureCache>(
          [this](const std::string& name) { return dataFile(name); })),
      context_{session, *pictures_} {
    clock_.start();
}

QtPlatform::~QtPlatform() {
    for (auto& w : windows_) w->retire();
}

void QtPlatform::render() {
    for (auto& w : windows_) w->render();
}

void QtPlatform::discardClosed() {
    if (context_.reporting > 0) return;
    closed_.clear();
    // Objects Qt itself hands to deleteLater() would wait for an exec() loop,
    // which this program never runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qt::QtWindow* QtPlatform::find(const WindowModel& w) const {
    for (const auto& window : windows_)
        if (&window->model() == &w) return window.get();
    return nullptr;
}

QWidget* QtPlatform::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->frame()->isVisible()) return (*it)->frame();
    return nullptr;
}

void QtPlatform::processEvents() {
    discardClosed();
    render();
    QCoreApplication::processEvents();
    // The handlers may have changed the models.
    render();
}

void QtPlatform::waitForEvents(double until, WaitKind) {
    discardClosed();
    render();
    const double ms = std::ceil((until - now()) * 1000.0);
    if (ms <= 0) {
        QCoreApplication::processEvents();
    } else {
        // Blocks in the event loop until something happens; the timer only
        // guarantees a wake-up at the deadline.
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.start(static_cast<int>(std::min(ms, static_cast<double>(INT_MAX))));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    render();
}

double QtPlatform::now() {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

LocalTime QtPlatform::localTime() {
    const QDateTime t = QDateTime::currentDateTime();
    LocalTime lt;
    lt.year = t.date().year();
    lt.month = t.date().month();
    lt.day = t.date().day();
    lt.hour = t.time().hour();
    lt.minute = t.time().minute();
    lt.secondsSinceMidnight = t.time().msecsSinceStartOfDay() / 1000.0;
    return lt;
}

namespace {

// A message box as the game shows them: plain text, Yes the default of a
// question (Escape or closing the box answers No), OK of a message.
std::unique_ptr<QMessageBox> makeMessageBox(const std::string& text, const std::string& title,
                                            MsgIcon icon, MsgButtons buttons, QWidget* parent) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case MsgIcon::kError:
            qicon = QMessageBox::Critical;
            break;
        case MsgIcon::kQuestion:
            qicon = QMessageBox::Question;
            break;
        case MsgIcon::kInformation:
            qicon = QMessageBox::Information;
            break;
        case MsgIcon::kExclamation:
            qicon = QMessageBox::Warning;
            break;
        case MsgIcon::kNone:
            break;
    }
    const bool yesNo = buttons == MsgButtons::kYesNo;
    QString body = qt::toText(text);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    auto box = std::make_unique<QMessageBox>(
        qicon, qt::toText(title), body,
        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    return box;
}

}  // namespace

MsgResult QtPlatform::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) {
    discardClosed();
    // What the logic changed just before asking must be visible behind the box.
    render();
    const auto box = makeMessageBox(text, title, icon, buttons, dialogParent());
    box->setWindowModality(Qt::ApplicationModal);
    const int answer = box->exec();
    if (buttons != MsgButtons::kYesNo) return MsgResult::kOk;
    return answer == QMessageBox::Yes ? MsgResult::kYes : MsgResult::kNo;
}

MsgResult QtPlatform::askKeepingMenus(const std::string& text, const std::string& title,
                                      MsgIcon icon, MsgButtons buttons,
                                      const std::function<void()>& pump) {
    discardClosed();
    render();
    // The box is shown without modality and answered in our own wait loop,
    // never in a nested exec(): a menu command that ends the game throws out
    // of `pump`, through this frame only, and the box goes with it. Its
    // parent may be discarded meanwhile (a new game discards the main
    // window), which deletes the box; the pointer notices.
    QPointer<QMessageBox> box =
        makeMessageBox(text, title, icon, buttons, dialogParent()).release();
    struct Discard {
        QPointer<QMessageBox>& box;
        ~Discard() { delete box.data(); }
    } discard{box};
    box->setWindowModality(Qt::NonModal);
    box->show();
    box->raise();
    box->activateWindow();
    // Answered once a button is clicked (closing the box clicks No); a box
    // that went away otherwise says No too.
    const auto answered = [&] { return !box || !box->isVisible() || box->clickedButton(); };
    for (;;) {
        pump();
        if (answered()) break;
        // Blocks until an event arrives; the deadline only wakes it hourly.
        waitForEvents(now() + 3600.0, WaitKind::kQuestion);
    }
    if (buttons != MsgButtons::kYesNo) return MsgResult::kOk;
    return box && box->clickedButton() == box->button(QMessageBox::Yes) ? MsgResult::kYes
                                                                        : MsgResult::kNo;
}

void QtPlatform::showWindow(WindowModel& w, bool modal) {
    discardClosed();
    qt::QtWindow* window = find(w);
    if (!window) {
        windows_.push_back(std::make_unique<qt::QtWindow>(context_, w));
        window = windows_.back().get();
    }
    window->show(modal);
}

void QtPlatform::closeWindow(WindowModel& w) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [&](const auto& window) { return &window->model() == &w; });
    if (it == windows_.end()) return;
    (*it)->retire();
    // A button's handler may close its own window; the widgets must survive
    // until that handler has returned.
    closed_.push_back(std::move(*it));
    windows_.erase(it);
    discardClosed();
}

void QtPlatform::closeAllWindows() {
    for (auto& window : windows_) {
        window->retire();
        closed_.push_back(std::move(window));
    }
    windows_.clear();
    discardClosed();
}

void QtPlatform::playWav(const std::string& file) {
    const std::string real = dataFile(file);
    if (real.empty()) return;
    // Loaded once, at the first sound; without it the game is silent.
    if (!soundLoaded_) {
        soundLoaded_ = true;
        sound_ = qt::loadSoundOutput();
    }
    if (sound_) sound_->play(real);
}

bool QtPlatform::canDecode(const std::string& file) {
    // The structure first (it also finds a picture cut short, which Qt's
    // decoder may show half drawn), then the picture decoded as the window
    // will decode it. Sounds are played by the media backend, which tells
    // nothing before it plays: their structure has to do.
    if (!Platform::canDecode(file)) return false;
    const std::string real = dataFile(file);
    const QString lower = QString::fromStdString(real).toLower();
    if (!lower.endsWith(".gif") && !lower.endsWith(".ico")) return true;
    QImageReader reader(QString::fromStdString(real));
    return !reader.read().isNull();
}

void QtPlatform::beep() {
    QApplication::beep();
}

QWidget* QtPlatform::windowOf(const WindowModel& w) const {
    const qt::QtWindow* window = find(w);
    return window ? window->frame() : nullptr;
}

QWidget* QtPlatform::widgetOf(const WindowModel& w, const Control& c) const {
    const qt::QtWindow* window = find(w);
    return window ? window->widgetOf(c) : nullptr;
}

}  // namespace velkor
