// A window as plain data: its frame, its named controls and its menus. Each
// window of the game derives from WindowModel, declares its controls as
// members and registers them by name, so the toolkit can render any window
// the same way and report events by control.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/controls.h"

namespace velkor {

struct Session;

enum class WindowId {
    kSpiel,
    kIntro,
    kKonfig,
    kFlgWahl,
    kCards,
    kSpielstd,
    kAussch,
    kHighscor,
    kDateimanag,
    kShowDoc,
    kInfo,
    kLuftlande,
    kCourse,
    kHost,
    kJoin,
};

struct Menu {
    std::string name;
    // The "&" marks the letter that opens the menu with Alt; it is not shown.
    std::string caption;
    std::vector<MenuCommand*> commands;
    // A disabled menu cannot be opened; its commands are out of reach.
    bool enabled = true;
};

struct WindowModel {
    WindowModel() = default;
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;
    virtual ~WindowModel() = default;

    WindowId id = WindowId::kSpiel;
    std::string title;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    bool hasBackColor = false;
    Rgb backColor = colour::white;
    std::string icon;      // picture file for the frame, empty = none
    bool closeBox = true;  // frame with a close box
    bool movable = true;
    // The user may resize the window down to the minimum client size; it
    // opens at clientWidth x clientHeight where the screen has room for that.
    bool resizable = false;
    int minimumClientWidth = 0;   // twips
    int minimumClientHeight = 0;  // twips
    bool showInTaskbar = true;
    Control* defaultButton = nullptr;  // pressed by Enter
    Control* cancelButton = nullptr;   // pressed by Escape

    // Controls in creation order; later ones lie on top of earlier ones.
    std::vector<std::pair<std::string, Control*>> controls;
    // The order in which a screen reader reads the controls, when it is not
    // the order in which they lie on one another; controls left out follow
    // in creation order.
    std::vector<const Control*> readingOrder;
    std::vector<Menu> menus;
    // The menu bar's font: the window's own, so that the bar keeps the width
    // it was laid out for whatever font the desktop uses.
    Font menuFont;

    Control* find(const std::string& name) const {
        for (auto& [n, c] : controls)
            if (n == name) return c;
        return nullptr;
    }
    // What a click on one of the window's controls does. Like every window
    // handler it only sets input fields (of the game state or the model).
    virtual void onControlClick(Session&, Control&) {}
    // The frame's close box; windows without one never get it.
    virtual void onCloseBox(Session&) {}
    // An option button or check box the user changed; `value` is already set.
    virtual void onControlValue(Session&, Control&) {}
    // Whether a typed character may enter one of the window's text boxes.
    virtual bool acceptsKey(Session&, Control&, char32_t) { return true; }
    // A text box's text after the user changed it; `caption` holds it already.
    virtual void onControlText(Session&, Control&) {}
    // Places the controls for the client size; for windows the user resizes.
    virtual void layOut() {}

    Menu* menuNamed(const std::string& name) {
        for (Menu& m : menus)
            if (m.name == name) return &m;
        return nullptr;
    }
    // The menu a command belongs to.
    const Menu* menuOf(const MenuCommand* command) const {
        for (const Menu& m : menus)
            for (const MenuCommand* c : m.commands)
                if (c == command) return &m;
        return nullptr;
    }

    std::string nameOf(const Control* c) const {
        for (auto& [n, p] : controls)
            if (p == c) return n;
        return {};
    }

  protected:
    Control& add(const std::string& name, Control& c) {
        controls.emplace_back(name, &c);
        return c;
    }
};

}  // namespace velkor
