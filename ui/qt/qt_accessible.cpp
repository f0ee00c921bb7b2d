/*
 * Supplies screen readers with interfaces for the game's own widgets through a factory that Qt
 * consults before its defaults. A canvas lists as its children its reading order, with hidden and
 * silent widgets filtered out by `heard`. Each group box lists its options from the canvas's
 * `frameOptions`, and each option names that box as its parent, so the two sides agree. Pictures
 * become buttons while their `pressable` says so. A menu of the menu bar gets an item that names
 * its key with a capital. Any widget that is not on a canvas falls back to Qt's own interfaces.
 */
#include "ui/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

namespace velkor::qt {

// Keeps the order of `widgets`, so a filtered reading order stays in reading order; an empty input
// gives an empty list.
std::vector<QWidget*> CanvasWidget::heard(const std::vector<QWidget*>& widgets) const {
    std::vector<QWidget*> shown;
    for (QWidget* w : widgets)
        if (!w->isHidden() && !silent.count(w)) shown.push_back(w);
    return shown;
}

// Searches every frame's list in turn; the keys are const, hence the cast back for callers that
// hand the frame to Qt.
QWidget* CanvasWidget::frameOf(const QWidget* option) const {
    for (const auto& [frame, options] : frameOptions)
        if (std::find(options.begin(), options.end(), option) != options.end())
            return const_cast<QWidget*>(frame);
    return nullptr;
}

namespace {

// Only the direct parent is checked, so a widget counts as a canvas control only when the canvas
// is its parent widget; null gives nullptr.
CanvasWidget* canvasOf(const QWidget* w) {
    return w ? dynamic_cast<CanvasWidget*>(w->parentWidget()) : nullptr;
}

// A widget's own name, else the text it shows.
QString nameOr(const QWidget* w, const QString& text) {
    return w->accessibleName().isEmpty() ? text : w->accessibleName();
}

// Children that are other widgets of the canvas, chosen by the canvas.
class ListedChildren : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    // The list is rebuilt on each call, so count, indexes and hit tests follow shows, hides and
    // silences as they happen.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> list = children();
        // An index outside the current list gives nullptr, not an error.
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> list = children();
        // Matched by the widget behind the interface, since interfaces themselves are not
        // compared.
        const auto it = std::find(list.begin(), list.end(), child->object());
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    // The topmost child on the screen at a point, not the first in reading
    // order: the map lies beneath the countries.
    QAccessibleInterface* childAt(int x, int y) const override {
        QWidget* top = nullptr;
        qsizetype topPlace = -1;
        for (QWidget* w : children()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            if (!face || !face->rect().contains(x, y)) continue;
            // A widget that comes later in its parent's child list is drawn above earlier ones.
            // For example, a map at place 0 and a country at place 3 both containing the point
            // give the country.
            const qsizetype place = w->parentWidget()->children().indexOf(w);
            if (place > topPlace) {
                top = w;
                topPlace = place;
            }
        }
        // No child containing the point gives nullptr.
        return top ? QAccessible::queryAccessibleInterface(top) : nullptr;
    }

  protected:
    // Each subclass decides which widgets are its children and in what order.
    virtual std::vector<QWidget*> children() const = 0;
};

class CanvasAccessible : public ListedChildren {
  public:
    explicit CanvasAccessible(CanvasWidget* canvas) : ListedChildren(canvas, QAccessible::Client) {}

  protected:
    std::vector<QWidget*> children() const override {
        // The cast holds because only `accessibleOf` builds this, and only for a CanvasWidget.
        const auto* canvas = static_cast<const CanvasWidget*>(widget());
        // A frame's options are not in `readingOrder`; they are reached through the frame's own
        // interface.
        return canvas->heard(canvas->readingOrder);
    }
};

// A frame that holds options: a named group.
class FrameAccessible : public ListedChildren {
  public:
    explicit FrameAccessible(QGroupBox* box) : ListedChildren(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return nameOr(widget(), static_cast<const QGroupBox*>(widget())->title());
        return ListedChildren::text(t);
    }

  protected:
    std::vector<QWidget*> children() const override {
        // A box that is not directly on a canvas, or has no entry in `frameOptions`, lists no
        // children.
        const CanvasWidget* canvas = canvasOf(widget());
        if (!canvas) return {};
        const auto it = canvas->frameOptions.find(widget());
        return it == canvas->frameOptions.end() ? std::vector<QWidget*>{}
                                                : canvas->heard(it->second);
    }
};

// One of several options: a radio button, inside its frame. (Qt would call
// it a check box, as the model, not Qt, keeps the options exclusive.)
class OptionAccessible : public QAccessibleWidget {
  public:
    explicit OptionAccessible(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}

    // Reports the frame as parent to match the frame's child list; an option in no frame keeps
    // Qt's parent, the canvas.
    QAccessibleInterface* parent() const override {
        if (const CanvasWidget* canvas = canvasOf(widget()))
            if (QWidget* frame = canvas->frameOf(widget()))
                return QAccessible::queryAccessibleInterface(frame);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString text = button()->text();
            // Strips the mnemonic marks so the reader does not speak them.
            text.remove(QLatin1Char('&'));
            return nameOr(widget(), text);
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Always checkable; the checked state is read live from the button.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // The toggle action is offered first, and only while the button is enabled.
        if (button()->isEnabled()) names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString& name) override {
        // Both toggle and press click the button, which runs its usual handlers; on a disabled
        // button they fall through to the base.
        if ((name == toggleAction() || name == pressAction()) && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(PictureWidget* p) : QAccessibleWidget(p, QAccessible::Graphic) {}

    // The role follows `pressable` live, so the same picture can switch between graphic and
    // button.
    QAccessible::Role role() const override {
        return pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // A press on a picture that is not pressable is swallowed rather than passed to the
            // base.
            if (pressable()) picture()->press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

  private:
    PictureWidget* picture() const { return static_cast<PictureWidget*>(widget()); }
    // An unset `pressable` function counts as not pressable.
    bool pressable() const { return picture()->pressable && picture()->pressable(); }
};

// A menu of the menu bar. Qt's own item reads the key that opens it as the
// marked letter stands in the caption ("Alt+r" for "Game &records..."); this
// one names it as the other keys are named, with a capital ("Alt+R").
class BarMenuAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Both pointers clear themselves when their object is deleted, which turns `isValid` false and
    // empties every answer.
    BarMenuAccessible(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

    bool isValid() const override { return bar_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_);
    }
    // The only child is the menu's popup.
    int childCount() const override { return menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && menu() ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && menu() && child->object() == menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* popup = child(0);
        return popup && popup->rect().contains(x, y) ? popup : nullptr;
    }
    // For a name, "Game &records..." gives "Game records..." and "A && B" gives "A & B".
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QString caption = action_->text();
        const qsizetype mark = markAt(caption);
        if (t == QAccessible::Name) {
            // The caption without its mark; "&&" stands for an "&".
            QString name;
            for (qsizetype i = 0; i < caption.size(); ++i) {
                // Skips the "&" and keeps the character after it; a lone "&" at the end ends the
                // loop.
                if (caption.at(i) == QLatin1Char('&') && ++i == caption.size()) break;
                name += caption.at(i);
            }
            return name;
        }
        if (t == QAccessible::Accelerator && mark >= 0) {
            // With "Game &records..." the mark is at 5, so "r" becomes "R", the Alt+R combination,
            // shown in the platform's own wording.
            const auto key = Qt::Key(caption.at(mark + 1).toUpper().unicode());
            return QKeySequence(QKeyCombination(Qt::AltModifier, key))
                .toString(QKeySequence::NativeText);
        }
        return {};
    }
    // Captions come from the action; writes through accessibility are ignored.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // The action's geometry is relative to the bar, so it is moved by the bar's screen origin.
        const QRect at = bar_->actionGeometry(action_);
        return at.translated(bar_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.invisible = !bar_->isVisible() || !action_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focused = bar_->activeAction() == action_;
        s.hasPopup = menu() != nullptr;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only the action interface is offered; every other cast gives nullptr.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override {
        return isValid() && action_->isEnabled() ? QStringList{showMenuAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !action_->isEnabled() || name != showMenuAction()) return;
        // Acts as a toggle: an open popup is hidden, otherwise the item becomes the bar's active
        // action.
        if (menu() && menu()->isVisible())
            menu()->hide();
        else
            bar_->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        const QString key = text(QAccessible::Accelerator);
        // A key is reported only for the show-menu action and only when the caption has a mark.
        return name == showMenuAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
    }

  private:
    QMenu* menu() const { return action_ ? action_->menu<QMenu*>() : nullptr; }
    // Where the "&" that marks the key stands; -1 when there is none.
    static qsizetype markAt(const QString& caption) {
        // With "A&&B &C", the "&&" at 1 is skipped and 4 is returned. A "&" in last place is never
        // a mark, since a letter must follow it.
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption.at(i) != QLatin1Char('&')) continue;
            if (caption.at(i + 1) != QLatin1Char('&')) return i;
            ++i;  // "&&" is an "&" of the caption
        }
        return -1;
    }

    QPointer<QMenuBar> bar_;
    QPointer<QAction> action_;
};

// Returning nullptr lets Qt build its own interface. The class-name argument is not used.
QAccessibleInterface* accessibleOf(const QString&, QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object); action && action->menu<QMenu*>()) {
        // An action with a menu counts only when it sits on a menu bar; a submenu's action gets
        // Qt's own item.
        for (QObject* owner : action->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                return new BarMenuAccessible(bar, action);
        return nullptr;
    }
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // The canvas is checked before `canvasOf`, since its own parent is the window, not a canvas.
    if (auto* canvas = dynamic_cast<CanvasWidget*>(w)) return new CanvasAccessible(canvas);
    // Everything below applies only to direct children of a canvas.
    if (!canvasOf(w)) return nullptr;
    if (auto* picture = dynamic_cast<PictureWidget*>(w)) return new PictureAccessible(picture);
    if (auto* box = qobject_cast<QGroupBox*>(w)) return new FrameAccessible(box);
    if (auto* option = qobject_cast<QRadioButton*>(w)) return new OptionAccessible(option);
    // A drawing (the course of the game) is a picture, read with its name
    // and its description; Qt would offer a bare widget.
    if (w->inherits("QSvgWidget")) return new QAccessibleWidget(w, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void installAccessibleFactory() {
    // A function-local static is initialised once, so the factory is installed a single time,
    // whatever the number of calls.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

}  // namespace velkor::qt
