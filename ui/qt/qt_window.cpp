#include "ui/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include "core/session.h"
#include "ui/events.h"
#include "ui/qt/qt_accessible.h"
#include "ui/qt/vector_picture.h"
#include "ui/qt/window_icon.h"

namespace velkor::qt {

// The top-level widget: routes the frame's close box, the window's keys and
// the filtered events of its controls to the QtWindow.
class FrameWidget : public QWidget {
  public:
    explicit FrameWidget(QtWindow& owner) : owner_(owner) {}

  protected:
    void closeEvent(QCloseEvent* e) override {
        // The logic decides whether the window goes; it closes it through the
        // platform if so.
        e->ignore();
        owner_.closeRequested();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!owner_.keyPressed(e)) QWidget::keyPressEvent(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        return owner_.filterEvent(watched, e) || QWidget::eventFilter(watched, e);
    }

  private:
    QtWindow& owner_;
};

// A filled rectangle, square or rounded, behind the controls that lie on it.
class ShapeWidget : public QWidget {
  public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setLook(const QColor& fill, bool rounded, const QColor& border) {
        fill_ = fill;
        rounded_ = rounded;
        border_ = border;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fill_);
        // Corners about as round as those of the frames of the time.
        const qreal radius = rounded_ ? std::min(width(), height()) / 4.0 : 0.0;
        if (border_.alpha() == 0) {
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(rect()), radius, radius);
        } else {
            // A one-pixel edge, drawn inside the shape.
            p.setPen(QPen(border_, 1));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
    }

  private:
    QColor fill_;
    QColor border_{Qt::transparent};
    bool rounded_ = false;
};

namespace {

// Whether a control moved or changed its size since it was last applied.
bool moved(const Control& c, const Control& old) {
    return c.left != old.left || c.top != old.top || c.width != old.width || c.height != old.height;
}

// Puts a widget where its control lies, when that is new.
void place(QWidget* w, const Control& c, const Control& old, bool all) {
    if (all || moved(c, old)) w->setGeometry(toPixelRect(c.left, c.top, c.width, c.height));
}

Qt::Alignment toAlignment(Align a) {
    switch (a) {
        case Align::kRight:
            return Qt::AlignRight;
        case Align::kCenter:
            return Qt::AlignHCenter;
        case Align::kLeft:
            break;
    }
    return Qt::AlignLeft;
}

// Texts use "\r\n" between lines, as the files and messages do.
QString captionText(const std::string& s) {
    QString text = toText(s);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Only the active and inactive groups get our colour, so that a disabled
// control still shows the toolkit's greyed text.
void setTextColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    w->setPalette(p);
}

// The palette roles of a control's text and of the ground beneath it.
std::pair<QPalette::ColorRole, QPalette::ColorRole> textRoles(ControlKind kind) {
    switch (kind) {
        case ControlKind::kButton:
        case ControlKind::kPictureButton:
            return {QPalette::ButtonText, QPalette::Button};
        case ControlKind::kTextBox:
            return {QPalette::Text, QPalette::Base};
        default:
            return {QPalette::WindowText, QPalette::Window};
    }
}

// Whether the game gives the control's text a colour of its own.
bool hasTextColor(ControlKind kind) {
    return kind != ControlKind::kImage && kind != ControlKind::kLine &&
           kind != ControlKind::kListView && kind != ControlKind::kShape;
}

// Greyed text stays greyed but readable on the ground it stands on (the
// toolkit's light grey hardly shows on the cyan name boxes).
void readableWhenDisabled(QWidget* w) {
    QPalette p = w->palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> roles[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& [text, ground] : roles)
        p.setColor(QPalette::Disabled, text, disabledTextOn(p.color(QPalette::Active, ground)));
    w->setPalette(p);
}

// Without a colour of its own a ground takes the designed one, never the
// desktop's: the texts on it were coloured for that.
void setBackColor(QWidget* w, QPalette::ColorRole role, bool has, Rgb back) {
    QPalette p = w->palette();
    p.setColor(role, has ? toColor(back) : designedPalette().color(role));
    w->setPalette(p);
}

}  // namespace

QtWindow::QtWindow(WindowContext& context, WindowModel& model) : context_(context), model_(model) {
    build();
    render();
}

QtWindow::~QtWindow() {
    delete frame_;
}

QWidget* QtWindow::frame() const {
    return frame_;
}

QWidget* QtWindow::widgetOf(const Control& c) const {
    for (const ControlSlot& s : controls_)
        if (s.model == &c) return s.widget;
    return nullptr;
}

QtWindow::ControlSlot* QtWindow::slotOf(const QObject* widget) {
    for (ControlSlot& s : controls_)
        if (s.widget == widget) return &s;
    return nullptr;
}

QtWindow::ControlSlot* QtWindow::slotOf(const Control* c) {
    for (ControlSlot& s : controls_)
        if (s.model == c) return &s;
    return nullptr;
}

void QtWindow::build() {
    frame_ = new FrameWidget(*this);
    auto* layout = new QVBoxLayout(frame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The frame takes exactly the menu bar plus the client area; together with
    // the fixed client size this makes the frame non-resizable. A window the
    // user may resize only keeps its minimum.
    layout->setSizeConstraint(model_.resizable ? QLayout::SetMinimumSize : QLayout::SetFixedSize);

    if (!model_.menus.empty()) {
        menuBar_ = new QMenuBar(frame_);
        layout->setMenuBar(menuBar_);
        // The window is as wide as it was designed; under a larger desktop
        // font the last menus would slip behind the bar's overflow button.
        // The popups are windows of their own and keep the desktop's font.
        if (!model_.menuFont.family.empty() || model_.menuFont.points > 0)
            menuBar_->setFont(toFont(model_.menuFont, menuBar_->font()));
        // F10 opens the first menu that can be opened, as on most desktops;
        // the arrow keys go on from there.
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), frame_);
        QObject::connect(f10, &QShortcut::activated, frame_, [this] {
            if (retired_) return;
            for (QMenu* menu : barMenus_)
                if (menu->menuAction()->isEnabled()) {
                    menuBar_->setActiveAction(menu->menuAction());
                    return;
                }
        });
        for (const Menu& m : model_.menus) {
            QMenu* menu = menuBar_->addMenu(toText(m.caption));
            menu->setObjectName(QString::fromStdString(m.name));
            barMenus_.push_back(menu);
            for (std::size_t k = 0; k < m.commands.size(); ++k) {
                MenuSlot slot;
                slot.model = m.commands[k];
                slot.action = menu->addAction(QString());
                // A separator after the last command would only add a gap.
                if (k + 1 < m.commands.size()) slot.separator = menu->addSeparator();
                const std::size_t index = menus_.size();
                QObject::connect(slot.action, &QAction::triggered, frame_, [this, index] {
                    if (retired_) return;
                    MenuSlot& s = menus_[index];
                    ++context_.reporting;
                    onMenu(context_.session, model_, *s.model);
                    --context_.reporting;
                    // Qt flips a checkable action by itself; the mark is the
                    // model's to set.
                    s.action->setChecked(s.model->checked);
                });
                menus_.push_back(slot);
            }
        }
    }

    installAccessibleFactory();
    canvas_ = new CanvasWidget(frame_);
    canvas_->setObjectName("client");
    // Every control takes the designed colours from here, whatever the
    // desktop's palette; the ground is always painted.
    canvas_->setPalette(designedPalette());
    canvas_->setAutoFillBackground(true);
    layout->addWidget(canvas_);
    // A new size of the client area goes to the model, which lays out its
    // controls for it.
    if (model_.resizable) canvas_->installEventFilter(frame_);

    controls_.reserve(model_.controls.size());
    for (auto& [name, control] : model_.controls) {
        QWidget* w = nullptr;
        const std::size_t index = controls_.size();
        switch (control->kind) {
            case ControlKind::kLabel: {
                auto* l = new QLabel(canvas_);
                l->setTextFormat(Qt::PlainText);
                // Clicks go through to what lies beneath, e.g. a country's
                // army count must not hide the country.
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = l;
                break;
            }
            case ControlKind::kImage: {
                auto* l = new PictureWidget(canvas_);
                l->pressable = [this, index] {
                    if (retired_) return false;
                    const Control& c = *controls_[index].model;
                    return c.visible && c.enabled && c.clickable;
                };
                // A screen reader's press is a click.
                l->press = [this, index] {
                    if (!retired_) press(controls_[index]);
                };
                l->installEventFilter(frame_);
                // Qt leaves a widget without focus out of the tab order;
                // render() takes focus away again from pictures that take
                // no clicks.
                l->setFocusPolicy(Qt::TabFocus);
                w = l;
                break;
            }
            case ControlKind::kButton:
            case ControlKind::kPictureButton: {
                auto* b = new QPushButton(canvas_);
                QObject::connect(b, &QPushButton::clicked, frame_, [this, index] {
                    if (!retired_) press(controls_[index]);
                });
                w = b;
                break;
            }
            case ControlKind::kTextBox: {
                if (control->multiLine) {
                    auto* e = new QPlainTextEdit(canvas_);
                    e->installEventFilter(frame_);
                    // Tab moves on to the next control, so that the buttons
                    // beneath the text can be reached with the keyboard.
                    e->setTabChangesFocus(true);
                    QObject::connect(e, &QPlainTextEdit::textChanged, frame_, [this, index] {
                        if (retired_) return;
                        ControlSlot& s = controls_[index];
                        auto* box = static_cast<QPlainTextEdit*>(s.widget);
                        // Our own setPlainText reports too; only the user's
                        // changes go to the logic.
                        QString text = box->toPlainText();
                        if (text == captionText(s.model->caption)) return;
                        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
                        const std::string typed = text.toStdString();
                        ++context_.reporting;
                        onTextChanged(context_.session, model_, *s.model, typed);
                        --context_.reporting;
                        s.applied.caption = typed;
                    });
                    w = e;
                    break;
                }
                auto* e = new QLineEdit(canvas_);
                e->installEventFilter(frame_);
                // Every character must pass the key filter: no pasting by
                // menu or by dropping text.
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setAcceptDrops(false);
                QObject::connect(e, &QLineEdit::textEdited, frame_,
                                 [this, index](const QString& text) {
                                     if (retired_) return;
                                     ControlSlot& s = controls_[index];
                                     const std::string typed = text.toStdString();
                                     ++context_.reporting;
                                     onTextChanged(context_.session, model_, *s.model, typed);
                                     --context_.reporting;
                                     // The widget shows this text already;
                                     // render() touches it only if the
                                     // logic makes it something else.
                                     s.applied.caption = typed;
                                 });
                w = e;
                break;
            }
            case ControlKind::kLine: {
                w = new QWidget(canvas_);
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
                w->setAutoFillBackground(true);
                break;
            }
            case ControlKind::kOptionButton:
            case ControlKind::kCheckBox: {
                QAbstractButton* b = nullptr;
                if (control->kind == ControlKind::kOptionButton) {
                    auto* r = new QRadioButton(canvas_);
                    // The model keeps the options of a group exclusive, so
                    // that a selection by the program and one by the user
                    // look alike.
                    r->setAutoExclusive(false);
                    b = r;
                } else {
                    b = new QCheckBox(canvas_);
                }
                // `clicked` comes from the user only (mouse or space bar),
                // never from setChecked.
                QObject::connect(b, &QAbstractButton::clicked, frame_, [this, index](bool on) {
                    if (!retired_) changeValue(controls_[index], on);
                });
                // The arrow keys choose within a group of options.
                if (control->kind == ControlKind::kOptionButton) b->installEventFilter(frame_);
                w = b;
                break;
            }
            case ControlKind::kFrame: {
                // Drawn behind the controls inside it, which lie on the
                // canvas beside it; it takes no clicks of its own.
                w = new QGroupBox(canvas_);
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
                break;
            }
            case ControlKind::kListView: {
                auto* l = new QListWidget(canvas_);
                l->setTextElideMode(Qt::ElideNone);
                // Only the user's selections are reported: render() blocks
                // the signals while it applies the model's.
                QObject::connect(l, &QListWidget::itemSelectionChanged, frame_, [this, index] {
                    if (!retired_) changeSelection(controls_[index]);
                });
                w = l;
                break;
            }
            case ControlKind::kShape:
                w = new ShapeWidget(canvas_);
                break;
            case ControlKind::kVectorPicture:
                w = makeVectorPicture(canvas_);
                break;
        }
        w->setObjectName(QString::fromStdString(name));
        controls_.push_back({control, w, Control{}, true});
    }
    setTabOrder();
    setReadingOrder();
}

void QtWindow::setReadingOrder() {
    std::vector<const ControlSlot*> order;
    for (const Control* c : model_.readingOrder)
        if (const ControlSlot* s = slotOf(c)) order.push_back(s);
    for (const ControlSlot& s : controls_)
        if (std::find(order.begin(), order.end(), &s) == order.end()) order.push_back(&s);

    // An option lies in the frame around it and is read with the frame's
    // name ("General 1 is played by"). Frames do not move.
    auto inside = [](const Control& c, const Control& frame) {
        const int x = c.left + c.width / 2, y = c.top + c.height / 2;
        return x >= frame.left && x < frame.left + frame.width && y >= frame.top &&
               y < frame.top + frame.height;
    };
    for (const ControlSlot* s : order) {
        const ControlKind kind = s->model->kind;
        // Lines and shapes only decorate.
        if (kind == ControlKind::kLine || kind == ControlKind::kShape) continue;
        if (kind == ControlKind::kOptionButton) {
            const ControlSlot* frame = nullptr;
            for (const ControlSlot* f : order)
                if (f->model->kind == ControlKind::kFrame && inside(*s->model, *f->model))
                    frame = f;
            if (frame) {
                canvas_->frameOptions[frame->widget].push_back(s->widget);
                continue;
            }
        }
        canvas_->readingOrder.push_back(s->widget);
    }
}

void QtWindow::setTabOrder() {
    // The keyboard reaches the buttons, boxes and options first, in the
    // order the window lists them, and only then the clickable pictures (the
    // countries of the map), so that a question is never 42 tabs away.
    std::vector<QWidget*> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (const ControlSlot& s : controls_) {
            const ControlKind kind = s.model->kind;
            if (kind == ControlKind::kLabel || kind == ControlKind::kLine ||
                kind == ControlKind::kFrame)
                continue;
            if ((kind == ControlKind::kImage) == (pass == 1)) order.push_back(s.widget);
        }
    }
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void QtWindow::render() {
    if (retired_) return;
    renderFrame();
    for (ControlSlot& s : controls_) renderControl(s);
    if (optionsChanged_) setOptionTabStops();
    for (MenuSlot& s : menus_) renderMenu(s);
    for (std::size_t k = 0; k < barMenus_.size() && k < model_.menus.size(); ++k)
        if (barMenus_[k]->menuAction()->isEnabled() != model_.menus[k].enabled)
            barMenus_[k]->menuAction()->setEnabled(model_.menus[k].enabled);
}

void QtWindow::renderFrame() {
    const FrameLook look{model_.title,        model_.clientWidth,  model_.clientHeight,
                         model_.hasBackColor, model_.backColor,    model_.icon,
                         model_.closeBox,     model_.showInTaskbar};
    if (!frameFresh_ && look == frameApplied_) return;
    const FrameLook& old = frameApplied_;
    const bool all = frameFresh_;

    if (all || look.title != old.title) frame_->setWindowTitle(toText(look.title));
    if (model_.resizable) {
        // The client size follows the user; it opens at the model's (show).
        if (all)
            canvas_->setMinimumSize(toPixels(model_.minimumClientWidth),
                                    toPixels(model_.minimumClientHeight));
    } else if (all || look.clientWidth != old.clientWidth ||
               look.clientHeight != old.clientHeight) {
        canvas_->setFixedSize(toPixels(look.clientWidth), toPixels(look.clientHeight));
    }
    if (all || look.hasBackColor != old.hasBackColor || look.backColor != old.backColor)
        setBackColor(canvas_, QPalette::Window, look.hasBackColor, look.backColor);
    if (all || look.icon != old.icon) {
        const QPixmap& picture = context_.pictures.get(look.icon);
        const bool main = model_.id == WindowId::kSpiel;
        const QIcon icon = main ? gameIcon(picture) : picture.isNull() ? QIcon() : QIcon(picture);
        frame_->setWindowIcon(icon);
        // Message boxes and dialogs without an icon of their own show the
        // main window's.
        if (main && !icon.isNull()) QApplication::setWindowIcon(icon);
    }
    if (all || look.closeBox != old.closeBox || look.showInTaskbar != old.showInTaskbar) {
        // No minimise or maximise buttons on any window. Qt has no hint for a
        // frame that cannot be moved, so `movable` goes unused.
        Qt::WindowFlags flags = model_.id == WindowId::kSpiel ? Qt::Window : Qt::Dialog;
        if (!look.showInTaskbar) flags = Qt::Tool;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (!model_.resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
        if (look.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        const bool wasVisible = frame_->isVisible();
        frame_->setWindowFlags(flags);
        if (wasVisible) frame_->show();
    }
    frameApplied_ = look;
    frameFresh_ = false;
}

void QtWindow::renderMenu(MenuSlot& s) {
    const MenuCommand& m = *s.model;
    const bool all = s.fresh;
    if (all || m.caption != s.applied.caption) s.action->setText(toText(m.caption));
    if (all || m.shortcut != s.applied.shortcut)
        s.action->setShortcut(QKeySequence(toText(m.shortcut), QKeySequence::PortableText));
    // A command of a menu that cannot be opened is out of reach: greyed, and
    // its shortcut does nothing either.
    const Menu* menu = model_.menuOf(&m);
    const bool enabled = m.enabled && (!menu || menu->enabled);
    if (all || enabled != s.action->isEnabled()) s.action->setEnabled(enabled);
    // Only a checked command is checkable: an unchecked one shows no box, as
    // on the platform the game was designed for.
    if (all || m.checked != s.applied.checked || s.action->isChecked() != m.checked) {
        s.action->setCheckable(m.checked);
        s.action->setChecked(m.checked);
    }
    if (s.separator && (all || m.separatorAfter != s.applied.separatorAfter))
        s.separator->setVisible(m.separatorAfter);
    s.applied = m;
    s.fresh = false;
}

void QtWindow::renderControl(ControlSlot& s) {
    Control& c = *s.model;
    if (!s.fresh && c == s.applied) return;
    switch (c.kind) {
        case ControlKind::kLabel:
            applyLabel(s);
            break;
        case ControlKind::kImage:
            applyImage(s);
            break;
        case ControlKind::kButton:
        case ControlKind::kPictureButton:
            applyButton(s);
            break;
        case ControlKind::kTextBox:
            if (c.multiLine)
                applyTextArea(s);
            else
                applyTextBox(s);
            break;
        case ControlKind::kLine:
            applyLine(s);
            break;
        case ControlKind::kOptionButton:
        case ControlKind::kCheckBox:
            applyChoice(s);
            break;
        case ControlKind::kFrame:
            applyFrame(s);
            break;
        case ControlKind::kListView:
            applyList(s);
            break;
        case ControlKind::kShape:
            applyShape(s);
            break;
        case ControlKind::kVectorPicture:
            applyVectorPicture(s.widget, c, s.applied, s.fresh);
            break;
    }
    if (s.fresh || c.foreColor != s.applied.foreColor || c.hasBackColor != s.applied.hasBackColor ||
        c.backColor != s.applied.backColor || c.hasGroundColor != s.applied.hasGroundColor ||
        c.groundColor != s.applied.groundColor) {
        if (hasTextColor(c.kind)) applyTextColor(s);
        readableWhenDisabled(s.widget);
    }
    if (s.fresh || c.hiddenFromScreenReaders != s.applied.hiddenFromScreenReaders) {
        if (c.hiddenFromScreenReaders)
            canvas_->silent.insert(s.widget);
        else
            canvas_->silent.erase(s.widget);
    }
    // A disabled picture keeps its look; the image just stops reporting clicks.
    if (c.kind != ControlKind::kImage && (s.fresh || c.enabled != s.applied.enabled))
        s.widget->setEnabled(c.enabled);
    if (s.fresh || c.visible != s.applied.visible) s.widget->setVisible(c.visible);
    // An empty name lets Qt fall back on the control's own text.
    if (s.fresh || c.accessibleName != s.applied.accessibleName)
        s.widget->setAccessibleName(toText(c.accessibleName));

    // One-shot requests: carried out once, then cleared in the model.
    if (c.focusRequested) {
        if (c.visible && c.enabled) s.widget->setFocus(Qt::OtherFocusReason);
        c.focusRequested = false;
    }
    if (c.selectAllRequested) {
        if (auto* e = qobject_cast<QLineEdit*>(s.widget)) e->selectAll();
        if (auto* e = qobject_cast<QPlainTextEdit*>(s.widget)) e->selectAll();
        c.selectAllRequested = false;
    }
    s.applied = c;
    s.fresh = false;
}

std::optional<QColor> QtWindow::groundOf(const ControlSlot& s) const {
    const Control& c = *s.model;
    const QPalette::ColorRole ground = textRoles(c.kind).second;
    const bool ownGround = c.kind == ControlKind::kLabel || c.kind == ControlKind::kTextBox ||
                           c.kind == ControlKind::kButton || c.kind == ControlKind::kPictureButton;
    if (ownGround && c.hasBackColor) return toColor(c.backColor);
    if (ground != QPalette::Window) return designedPalette().color(ground);
    if (c.hasGroundColor) return toColor(c.groundColor);
    // Otherwise the text stands on what lies beneath its middle: a shape
    // or a coloured label, or a picture, whose colours are its own (the
    // map's are made to set off the texts on it).
    const QPoint middle = s.widget->geometry().center();
    for (auto it = std::make_reverse_iterator(controls_.begin() + (&s - controls_.data()));
         it != controls_.rend(); ++it) {
        const Control& below = *it->model;
        if (!it->widget->geometry().contains(middle)) continue;
        if (below.kind == ControlKind::kImage) return std::nullopt;
        if ((below.kind == ControlKind::kShape || below.kind == ControlKind::kLabel) &&
            below.hasBackColor)
            return toColor(below.backColor);
    }
    return model_.hasBackColor ? toColor(model_.backColor)
                               : designedPalette().color(QPalette::Window);
}

void QtWindow::applyTextColor(ControlSlot& s) {
    const QColor colour = toTextColor(s.model->foreColor);
    const std::optional<QColor> ground = groundOf(s);
    setTextColor(s.widget, textRoles(s.model->kind).first,
                 ground ? readableOn(colour, *ground) : colour);
}

void QtWindow::applyLabel(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* l = static_cast<QLabel*>(s.widget);
    bool resize = all || moved(c, old);

    if (all || c.caption != old.caption) {
        l->setText(captionText(c.caption));
        resize = true;
    }
    if (all || c.font != old.font) {
        l->setFont(toFont(c.font, canvas_->font()));
        resize = true;
    }
    if (all || c.border != old.border) {
        l->setFrameStyle(c.border ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        l->setLineWidth(1);
        // Qt would indent a framed text by half an "x"; the text sits close
        // to the frame in the designed layouts.
        l->setIndent(c.border ? 1 : 0);
        resize = true;
    }
    if (all || c.autoSize != old.autoSize) {
        // A label of fixed size wraps its text at its width.
        l->setWordWrap(!c.autoSize);
        resize = true;
    }
    if (all || c.align != old.align) {
        l->setAlignment(toAlignment(c.align) | Qt::AlignTop);
        // A right-aligned label sized to its text hangs from the other edge.
        resize = resize || c.autoSize;
    }
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor) {
        l->setAutoFillBackground(c.hasBackColor);
        setBackColor(l, QPalette::Window, c.hasBackColor, c.backColor);
    }
    if (resize) {
        if (c.autoSize) {
            // The left of a right-aligned label names where its text ends:
            // columns of numbers and the battle's "name:" lines stay flush
            // on the right and grow leftwards when the text gets longer.
            const QSize size = l->sizeHint();
            int x = toPixels(c.left);
            if (c.align == Align::kRight) x -= size.width();
            l->setGeometry(QRect(QPoint(x, toPixels(c.top)), size));
        } else {
            l->setGeometry(toPixelRect(c.left, c.top, c.width, c.height));
        }
    }
}

void QtWindow::applyImage(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* l = static_cast<QLabel*>(s.widget);
    bool reposition = all || moved(c, old);
    const QPixmap& picture = context_.pictures.get(c.caption);

    if (all || c.caption != old.caption) {
        if (picture.isNull())
            l->clear();
        else
            l->setPixmap(picture);
        reposition = true;
    }
    if (all || c.stretch != old.stretch) {
        l->setScaledContents(c.stretch);
        reposition = true;
    }
    // A picture that takes clicks takes the keyboard too: Tab reaches it,
    // Space or Enter presses it. A click leaves the focus where it is, so
    // that a number being typed keeps its box.
    if (all || c.clickable != old.clickable || c.enabled != old.enabled)
        l->setFocusPolicy(c.clickable && c.enabled ? Qt::TabFocus : Qt::NoFocus);
    if (all || c.border != old.border) {
        l->setFrameStyle(c.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        l->setLineWidth(1);
        reposition = true;
    }
    if (reposition) {
        if (c.stretch || picture.isNull()) {
            l->setGeometry(toPixelRect(c.left, c.top, c.width, c.height));
        } else {
            // An image that does not stretch takes the size of its picture.
            const int frame = 2 * l->frameWidth();
            const QSize size = picture.deviceIndependentSize().toSize() + QSize(frame, frame);
            l->setGeometry(QRect(QPoint(toPixels(c.left), toPixels(c.top)), size));
        }
    }
}

void QtWindow::applyButton(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* b = static_cast<QPushButton*>(s.widget);
    const bool sized = all || c.width != old.width || c.height != old.height;

    if (c.kind == ControlKind::kButton && (all || c.caption != old.caption))
        b->setText(captionText(c.caption));
    if (c.kind == ControlKind::kPictureButton && (all || c.caption != old.caption || sized)) {
        const QPixmap& picture = context_.pictures.get(c.caption);
        b->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
        // The picture keeps its own size as long as it fits the button.
        const QSize room(std::max(1, toPixels(c.width) - 6), std::max(1, toPixels(c.height) - 6));
        QSize size = picture.isNull() ? room : picture.deviceIndependentSize().toSize();
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        b->setIconSize(size);
    }
    if (all || c.font != old.font) b->setFont(toFont(c.font, canvas_->font()));
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor)
        setBackColor(b, QPalette::Button, c.hasBackColor, c.backColor);
    if (all || sized || c.left != old.left || c.top != old.top)
        b->setGeometry(toPixelRect(c.left, c.top, c.width, c.height));
}

void QtWindow::applyTextBox(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* e = static_cast<QLineEdit*>(s.widget);

    if (all || c.caption != old.caption) {
        const QString text = captionText(c.caption);
        // Setting the same text again would move the user's cursor.
        if (e->text() != text) e->setText(text);
    }
    if (all || c.maxLength != old.maxLength) e->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
    if (all || c.font != old.font) e->setFont(toFont(c.font, canvas_->font()));
    if (all || c.align != old.align) e->setAlignment(toAlignment(c.align) | Qt::AlignVCenter);
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor)
        setBackColor(e, QPalette::Base, c.hasBackColor, c.backColor);
    place(e, c, old, all);
}

void QtWindow::applyTextArea(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* e = static_cast<QPlainTextEdit*>(s.widget);

    if (all || c.caption != old.caption) {
        // Always plain text: nothing a file holds is taken as markup.
        const QString text = captionText(c.caption);
        if (e->toPlainText() != text) e->setPlainText(text);
    }
    if (all || c.readOnly != old.readOnly) {
        e->setReadOnly(c.readOnly);
        // Read-only text can still be marked with mouse and keyboard and
        // copied, from the box's own context menu too.
        e->setTextInteractionFlags(c.readOnly
                                       ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::TextEditorInteraction);
    }
    if (all || c.verticalScrollBar != old.verticalScrollBar)
        e->setVerticalScrollBarPolicy(c.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    if (all || c.font != old.font) e->setFont(toFont(c.font, canvas_->font()));
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor)
        setBackColor(e, QPalette::Base, c.hasBackColor, c.backColor);
    place(e, c, old, all);
}

void QtWindow::applyShape(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* shape = static_cast<ShapeWidget*>(s.widget);
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor ||
        c.rounded != old.rounded || c.border != old.border || c.foreColor != old.foreColor) {
        shape->setLook(c.hasBackColor ? toColor(c.backColor) : QColor(Qt::transparent), c.rounded,
                       c.border ? toColor(c.foreColor) : QColor(Qt::transparent));
    }
    place(shape, c, old, all);
}

void QtWindow::applyLine(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    if (all || c.foreColor != old.foreColor) {
        QPalette p = s.widget->palette();
        p.setColor(QPalette::Window, toColor(c.foreColor));
        s.widget->setPalette(p);
    }
    if (all || moved(c, old)) {
        // Lines run from (left, top) to (left + width, top + height); a slanted
        // line is drawn as its bounding box, which none of our windows has.
        const int x1 = toPixels(c.left), x2 = toPixels(c.left + c.width);
        const int y1 = toPixels(c.top), y2 = toPixels(c.top + c.height);
        s.widget->setGeometry(std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)),
                              std::max(1, std::abs(y2 - y1)));
    }
}

std::vector<QtWindow::ControlSlot*> QtWindow::optionsOf(const std::string& group) {
    std::vector<ControlSlot*> options;
    for (ControlSlot& s : controls_)
        if (s.model->kind == ControlKind::kOptionButton && s.model->group == group)
            options.push_back(&s);
    return options;
}

void QtWindow::setOptionTabStops() {
    optionsChanged_ = false;
    // One Tab stop per group, as on the desktop: its selected option, or
    // its first one that can be reached when that one cannot.
    std::vector<std::string> groups;
    for (const ControlSlot& s : controls_)
        if (s.model->kind == ControlKind::kOptionButton &&
            std::find(groups.begin(), groups.end(), s.model->group) == groups.end())
            groups.push_back(s.model->group);
    for (const std::string& group : groups) {
        const std::vector<ControlSlot*> options = optionsOf(group);
        auto reachable = [](const ControlSlot* o) {
            return o->model->enabled && o->model->visible;
        };
        const ControlSlot* stop = nullptr;
        for (const ControlSlot* o : options)
            if (o->model->value == 1 && reachable(o)) stop = o;
        for (const ControlSlot* o : options)
            if (!stop && reachable(o)) stop = o;
        for (ControlSlot* o : options)
            o->widget->setFocusPolicy(o == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool QtWindow::optionKey(ControlSlot& s, int key) {
    int step = 0;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
    }
    // The next option of the group that can be chosen, round the end: it
    // takes the focus and is selected as a click would select it.
    const std::vector<ControlSlot*> options = optionsOf(s.model->group);
    const auto at = std::find(options.begin(), options.end(), &s);
    if (at == options.end()) return false;
    const int count = static_cast<int>(options.size());
    const int from = static_cast<int>(at - options.begin());
    for (int k = 1; k < count; ++k) {
        ControlSlot* next =
            options[static_cast<std::size_t>(((from + step * k) % count + count) % count)];
        if (!next->model->enabled || !next->model->visible) continue;
        next->widget->setFocus(Qt::TabFocusReason);
        changeValue(*next, true);
        break;
    }
    return true;
}

void QtWindow::applyChoice(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    if (c.kind == ControlKind::kOptionButton &&
        (all || c.value != old.value || c.enabled != old.enabled || c.visible != old.visible))
        optionsChanged_ = true;
    auto* b = static_cast<QAbstractButton*>(s.widget);
    if (all || c.caption != old.caption) b->setText(captionText(c.caption));
    // The widget may have been flipped by a click the model refused.
    if (b->isChecked() != (c.value == 1)) b->setChecked(c.value == 1);
    if (all || c.font != old.font) b->setFont(toFont(c.font, canvas_->font()));
    place(b, c, old, all);
}

void QtWindow::applyFrame(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* g = static_cast<QGroupBox*>(s.widget);
    if (all || c.caption != old.caption) g->setTitle(captionText(c.caption));
    if (all || c.font != old.font) g->setFont(toFont(c.font, canvas_->font()));
    place(g, c, old, all);
}

void QtWindow::applyList(ControlSlot& s) {
    const Control& c = *s.model;
    const Control& old = s.applied;
    const bool all = s.fresh;
    auto* l = static_cast<QListWidget*>(s.widget);
    const QSignalBlocker quiet(l);
    if (all || c.items != old.items) {
        l->clear();
        // QListWidgetItem shows its text as it is, never as markup.
        for (const std::string& item : c.items) l->addItem(captionText(item));
    }
    if (all || c.multiSelect != old.multiSelect)
        l->setSelectionMode(c.multiSelect ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
    if (all || c.items != old.items || c.selected != old.selected) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(std::find(c.selected.begin(), c.selected.end(), i) !=
                                    c.selected.end());
    }
    if (all || c.font != old.font) l->setFont(toFont(c.font, canvas_->font()));
    if (all || c.hasBackColor != old.hasBackColor || c.backColor != old.backColor)
        setBackColor(l, QPalette::Base, c.hasBackColor, c.backColor);
    place(l, c, old, all);
}

void QtWindow::changeSelection(ControlSlot& s) {
    const Control& c = *s.model;
    if (!c.visible || !c.enabled) return;
    auto* l = static_cast<QListWidget*>(s.widget);
    std::vector<int> selected;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) selected.push_back(i);
    ++context_.reporting;
    onListSelection(context_.session, model_, *s.model, selected);
    --context_.reporting;
    if (retired_) return;
    render();
}

void QtWindow::show(bool modal) {
    render();
    const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (frame_->windowModality() != modality) {
        // Qt takes a new modality only while the window is hidden.
        const bool wasVisible = frame_->isVisible();
        if (wasVisible) frame_->hide();
        frame_->setWindowModality(modality);
    }
    const QScreen* screen = frame_->screen() ? frame_->screen() : QGuiApplication::primaryScreen();
    const bool placing = !placed_;
    // Room for the title bar, which the window system adds above the window
    // once it is shown.
    const QMargins title(0, frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    if (placing) {
        frame_->layout()->activate();
        frame_->adjustSize();
        if (screen) placeOnScreen(screen->availableGeometry(), title);
        placed_ = true;
    }
    const bool wasVisible = frame_->isVisible();
    frame_->show();
    if (placing && screen) {
        // Framed now: where the frame is wider than guessed, the window is
        // placed again so that all of it stays on the screen.
        const QRect area = screen->availableGeometry();
        const QRect inner = frame_->geometry(), outer = frame_->frameGeometry();
        const QMargins edges(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (!area.contains(outer))
            placeOnScreen(area, QMargins(edges.left(), std::max(edges.top(), title.top()),
                                         edges.right(), edges.bottom()));
    }
    // Shown again while open: bring it to the front.
    if (wasVisible) frame_->raise();
    frame_->activateWindow();
}

void QtWindow::placeOnScreen(const QRect& area, const QMargins& frameEdges) {
    const QSize edges(frameEdges.left() + frameEdges.right(),
                      frameEdges.top() + frameEdges.bottom());
    if (model_.resizable) {
        // The designed size where the screen has room for it, else as much
        // as it has: the title and the buttons stay on it. The menu bar and
        // margins, if any, come on top of the client area.
        const QSize client(toPixels(model_.clientWidth), toPixels(model_.clientHeight));
        const QSize around = frame_->layout()->totalMinimumSize() - canvas_->minimumSize();
        frame_->resize(
            (client + around).boundedTo(area.size() - edges).expandedTo(frame_->minimumSize()));
    }
    const QSize outer = frame_->size() + edges;
    const QPoint corner = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    frame_->move(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
}

void QtWindow::retire() {
    retired_ = true;
    frame_->hide();
}

void QtWindow::closeRequested() {
    if (retired_) return;
    ++context_.reporting;
    onCloseRequested(context_.session, model_);
    --context_.reporting;
}

bool QtWindow::keyPressed(QKeyEvent* e) {
    if (retired_) return false;
    Control* target = nullptr;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused button takes Enter itself, as on the platform the
            // game was designed for; otherwise the default button.
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
                b && b->window() == frame_ && slotOf(b)) {
                b->click();
                return true;
            }
            target = model_.defaultButton;
            break;
        case Qt::Key_Escape:
            target = model_.cancelButton;
            break;
        default:
            return false;
    }
    if (ControlSlot* s = target ? slotOf(target) : nullptr) {
        press(*s);
        return true;
    }
    return false;
}

bool QtWindow::filterEvent(QObject* watched, QEvent* e) {
    if (retired_) return false;
    const QEvent::Type type = e->type();
    if (watched == canvas_) {
        if (type == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(e)->size();
            ++context_.reporting;
            onClientResized(context_.session, model_, size.width() * 15, size.height() * 15);
            --context_.reporting;
            render();
        }
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::KeyPress)
        return false;
    ControlSlot* s = slotOf(watched);
    if (!s) return false;

    if (s->model->kind == ControlKind::kImage && type != QEvent::KeyPress) {
        // The second press of a quick double click arrives as a double click;
        // it counts as a click of its own.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) press(*s);
        return true;
    }
    if (s->model->kind == ControlKind::kOptionButton)
        return type == QEvent::KeyPress && optionKey(*s, static_cast<QKeyEvent*>(e)->key());
    if (s->model->kind == ControlKind::kImage) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        press(*s);
        return true;
    }
    if (s->model->kind == ControlKind::kTextBox && type != QEvent::KeyPress &&
        s->model->selectAllOnClick && !s->model->multiLine) {
        // The click selects the whole text, so that typing replaces it; the
        // box must not place its cursor instead.
        auto* e = static_cast<QLineEdit*>(s->widget);
        if (!e->isEnabled()) return false;
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        return true;
    }
    if (s->model->kind == ControlKind::kTextBox && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        char32_t ch = 0;
        switch (k->key()) {
            case Qt::Key_Backspace:
                ch = U'\b';
                break;
            // Window keys and Delete are no typed characters: Enter and
            // Escape press buttons, Delete stays the way to erase in boxes
            // whose filter refuses Backspace.
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Delete:
                return false;
            default: {
                const QList<uint> chars = k->text().toUcs4();
                if (chars.isEmpty()) return false;  // cursor keys, modifiers
                ch = static_cast<char32_t>(chars.front());
            }
        }
        ++context_.reporting;
        const bool accepted = acceptsKey(context_.session, model_, *s->model, ch);
        --context_.reporting;
        return !accepted;
    }
    return false;
}

void QtWindow::changeValue(ControlSlot& s, bool on) {
    const Control& c = *s.model;
    // An option cannot be unselected by clicking it again; a disabled one
    // reports nothing.
    const bool refused = !c.visible || !c.enabled || (c.kind == ControlKind::kOptionButton && !on);
    if (!refused) {
        ++context_.reporting;
        onValueChanged(context_.session, model_, *s.model, on ? 1 : 0);
        --context_.reporting;
    }
    if (retired_) return;
    // A refused click must not leave the widget flipped; the other options
    // of the group follow at the render.
    static_cast<QAbstractButton*>(s.widget)->setChecked(s.model->value == 1);
    render();
}

void QtWindow::press(ControlSlot& s) {
    const Control& c = *s.model;
    if (!c.visible || !c.enabled) return;
    if (c.kind == ControlKind::kImage && !c.clickable) return;
    if (c.kind == ControlKind::kLabel || c.kind == ControlKind::kLine) return;
    ++context_.reporting;
    onClick(context_.session, model_, *s.model);
    --context_.reporting;
}

}  // namespace velkor::qt
