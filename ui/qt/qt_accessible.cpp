#include "ui/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

namespace velkor::qt {

std::vector<QWidget*> CanvasWidget::heard(const std::vector<QWidget*>& widgets) const {
    std::vector<QWidget*> shown;
    for (QWidget* w : widgets)
        if (!w->isHidden() && !silent.count(w)) shown.push_back(w);
    return shown;
}

QWidget* CanvasWidget::frameOf(const QWidget* option) const {
    for (const auto& [frame, options] : frameOptions)
        if (std::find(options.begin(), options.end(), option) != options.end())
            return const_cast<QWidget*>(frame);
    return nullptr;
}

namespace {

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

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> list = children();
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> list = children();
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
            const qsizetype place = w->parentWidget()->children().indexOf(w);
            if (place > topPlace) {
                top = w;
                topPlace = place;
            }
        }
        return top ? QAccessible::queryAccessibleInterface(top) : nullptr;
    }

  protected:
    virtual std::vector<QWidget*> children() const = 0;
};

class CanvasAccessible : public ListedChildren {
  public:
    explicit CanvasAccessible(CanvasWidget* canvas) : ListedChildren(canvas, QAccessible::Client) {}

  protected:
    std::vector<QWidget*> children() const override {
        const auto* canvas = static_cast<const CanvasWidget*>(widget());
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

    QAccessibleInterface* parent() const override {
        if (const CanvasWidget* canvas = canvasOf(widget()))
            if (QWidget* frame = canvas->frameOf(widget()))
                return QAccessible::queryAccessibleInterface(frame);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString text = button()->text();
            text.remove(QLatin1Char('&'));
            return nameOr(widget(), text);
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled()) names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString& name) override {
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
            if (pressable()) picture()->press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

  private:
    PictureWidget* picture() const { return static_cast<PictureWidget*>(widget()); }
    bool pressable() const { return picture()->pressable && picture()->pressable(); }
};

QAccessibleInterface* accessibleOf(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (auto* canvas = dynamic_cast<CanvasWidget*>(w)) return new CanvasAccessible(canvas);
    if (!canvasOf(w)) return nullptr;
    if (auto* picture = dynamic_cast<PictureWidget*>(w)) return new PictureAccessible(picture);
    if (auto* box = qobject_cast<QGroupBox*>(w)) return new FrameAccessible(box);
    if (auto* option = qobject_cast<QRadioButton*>(w)) return new OptionAccessible(option);
    return nullptr;
}

}  // namespace

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

}  // namespace velkor::qt
