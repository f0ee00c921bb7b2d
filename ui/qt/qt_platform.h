// The platform on Qt Widgets: windows drawn from the window models, waits in
// Qt's event loop, message boxes, sound through Qt Multimedia.
#pragma once

#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "core/session.h"
#include "ui/platform.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/sound_output.h"

class QWidget;

namespace velkor {

class QtPlatform : public Platform {
  public:
    // Only keeps the reference: the session may still be under construction
    // (see QtSession).
    explicit QtPlatform(Session& session);
    ~QtPlatform() override;

    void processEvents() override;
    void waitForEvents(double until, WaitKind kind) override;
    double now() override;
    LocalTime localTime() override;
    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    MsgResult askKeepingMenus(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons, const std::function<void()>& pump) override;
    void showWindow(WindowModel& w, bool modal) override;
    void closeWindow(WindowModel& w) override;
    void closeAllWindows() override;
    void playWav(const std::string& file) override;
    void beep() override;
    bool canDecode(const std::string& file) override;

    // The top-level widget of a shown window and the widget of one of its
    // controls; nullptr when the window is not open.
    QWidget* windowOf(const WindowModel& w) const;
    QWidget* widgetOf(const WindowModel& w, const Control& c) const;

  private:
    // Brings every open window up to date with its model.
    void render();
    // Deletes the widgets of closed windows once no handler of theirs runs.
    void discardClosed();
    qt::QtWindow* find(const WindowModel& w) const;
    QWidget* dialogParent() const;

    std::unique_ptr<qt::PictureCache> pictures_;
    qt::WindowContext context_;
    std::vector<std::unique_ptr<qt::QtWindow>> windows_;  // in the order shown
    std::vector<std::unique_ptr<qt::QtWindow>> closed_;
    QElapsedTimer clock_;
    std::unique_ptr<qt::SoundOutput> sound_;
    bool soundLoaded_ = false;
};

// A Session wired to a QtPlatform; each needs the other, and the platform
// goes first so its windows never outlive the models they show.
struct QtSession {
    // `*&` only takes the address: nothing of the platform is read before it
    // is built.
    QtSession() : session(*&platform), platform(session) {}
    Session session;
    QtPlatform platform;
};

}  // namespace velkor
