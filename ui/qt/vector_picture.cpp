/*
 * Makes an SVG picture widget and keeps it in step with its control: the caption holds the SVG
 * document itself, and each property is passed on only when it differs from the old control, or
 * when `all` is set, so an unchanged picture is never parsed again.
 */
#include "ui/qt/vector_picture.h"

#include <QByteArray>
#include <QSvgRenderer>
#include <QSvgWidget>

#include "ui/controls.h"
#include "ui/qt/qt_look.h"

namespace velkor::qt {

QWidget* makeVectorPicture(QWidget* parent) {
    auto* w = new QSvgWidget(parent);
    // The picture keeps its proportions in whatever room the layout gives it.
    w->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    return w;
}

void applyVectorPicture(QWidget* widget, const Control& c, const Control& old, bool all) {
    // The widget must be one made by makeVectorPicture; the static cast checks nothing.
    auto* w = static_cast<QSvgWidget*>(widget);
    if (all || c.caption != old.caption) {
        w->load(QByteArray::fromStdString(c.caption));
        w->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    if (all || c.accessibleDescription != old.accessibleDescription)
        w->setAccessibleDescription(toText(c.accessibleDescription));
    if (all || c.left != old.left || c.top != old.top || c.width != old.width ||
        c.height != old.height)
        w->setGeometry(toPixelRect(c.left, c.top, c.width, c.height));
}

}  // namespace velkor::qt
