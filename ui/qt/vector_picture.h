// A control of kind kVectorPicture: an SVG document drawn by Qt SVG, so it is
// sharp at every scale factor, with its text alternative for screen readers.
#pragma once

class QWidget;

namespace velkor {
struct Control;
}

namespace velkor::qt {

QWidget* makeVectorPicture(QWidget* parent);
// Brings the widget up to date with the control; `all` after it was made.
void applyVectorPicture(QWidget* widget, const Control& c, const Control& old, bool all);

}  // namespace velkor::qt
