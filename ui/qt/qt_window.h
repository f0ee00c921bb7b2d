// One window model shown as a Qt top-level widget. The widgets follow the
// model: render() compares every control and menu command with the copy last
// applied and touches only what changed, so it is cheap enough for every pump.
// User actions go back to the logic only through the handlers of ui/events.h.
#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt/qt_look.h"
#include "ui/window_model.h"

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace velkor {
struct Session;
}

namespace velkor::qt {

class CanvasWidget;
class FrameWidget;

// Shared by all windows of one platform.
struct WindowContext {
    Session& session;
    PictureCache& pictures;
    // How many of our handler calls are running; a window closed from inside
    // one must outlive the call.
    int reporting = 0;
};

class QtWindow {
  public:
    QtWindow(WindowContext& context, WindowModel& model);
    ~QtWindow();
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    WindowModel& model() const { return model_; }
    QWidget* frame() const;
    QWidget* widgetOf(const Control& c) const;
    QMenuBar* menuBar() const { return menuBar_; }

    void render();
    void show(bool modal);
    // Hides the window for good: from now on it reports nothing and renders
    // nothing, as its model may be reset or gone.
    void retire();

    // Called by the frame widget.
    void closeRequested();
    bool keyPressed(QKeyEvent* e);
    bool filterEvent(QObject* watched, QEvent* e);

  private:
    struct ControlSlot {
        Control* model = nullptr;
        QWidget* widget = nullptr;
        Control applied;
        bool fresh = true;
    };
    struct MenuSlot {
        MenuCommand* model = nullptr;
        QAction* action = nullptr;
        QAction* separator = nullptr;
        MenuCommand applied;
        bool fresh = true;
    };
    struct FrameLook {
        std::string title;
        int clientWidth = -1, clientHeight = -1;
        bool hasBackColor = false;
        Rgb backColor;
        std::string icon;
        bool closeBox = true, showInTaskbar = true;
        bool operator==(const FrameLook&) const = default;
    };

    void build();
    // Centres the window on the screen's area; one the user may resize
    // opens no larger than the area less the frame's edges.
    void placeOnScreen(const QRect& area, const QMargins& frameEdges);
    void setTabOrder();
    void setReadingOrder();
    void renderFrame();
    void renderControl(ControlSlot& s);
    void renderMenu(MenuSlot& s);
    void applyLabel(ControlSlot& s);
    void applyImage(ControlSlot& s);
    void applyButton(ControlSlot& s);
    void applyTextBox(ControlSlot& s);
    void applyLine(ControlSlot& s);
    void applyChoice(ControlSlot& s);
    void applyFrame(ControlSlot& s);
    void applyList(ControlSlot& s);
    void applyShape(ControlSlot& s);
    void applyTextArea(ControlSlot& s);
    // The control's text colour, made to read on the ground it stands on.
    void applyTextColor(ControlSlot& s);
    // The colour the control's text stands on; none when that is a picture.
    std::optional<QColor> groundOf(const ControlSlot& s) const;
    ControlSlot* slotOf(const QObject* widget);
    ControlSlot* slotOf(const Control* c);
    // The option buttons of a group, in the window's order.
    std::vector<ControlSlot*> optionsOf(const std::string& group);
    // Makes one option of each group a Tab stop.
    void setOptionTabStops();
    // An arrow key on an option: selects the next of its group.
    bool optionKey(ControlSlot& s, int key);
    // Reports a click on a control, when it can be clicked at all.
    void press(ControlSlot& s);
    // Reports that the user selected an option or ticked or unticked a box.
    void changeValue(ControlSlot& s, bool on);
    // Reports the items the user selected in a list view.
    void changeSelection(ControlSlot& s);

    WindowContext& context_;
    WindowModel& model_;
    FrameWidget* frame_ = nullptr;    // owns every other widget
    CanvasWidget* canvas_ = nullptr;  // the client area
    QMenuBar* menuBar_ = nullptr;
    std::vector<ControlSlot> controls_;
    std::vector<MenuSlot> menus_;
    // The menus of the bar, in the order of model_.menus.
    std::vector<QMenu*> barMenus_;
    FrameLook frameApplied_;
    bool frameFresh_ = true;
    bool placed_ = false;
    bool retired_ = false;
    // An option was selected, enabled or shown or the other way round.
    bool optionsChanged_ = false;
};

}  // namespace velkor::qt
