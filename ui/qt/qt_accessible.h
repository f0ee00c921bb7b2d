// What a screen reader gets of a window's client area: the controls in the
// order a person reads them, without the hidden ones and those that only
// repeat another; the options of a group inside their named frame, as radio
// buttons; and every picture that takes clicks as a button it can press.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velkor::qt {

// The client area of a window, the parent of every control's widget.
class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}

    // The controls as a screen reader meets them, each once: a frame's
    // options follow in `frameOptions`, not here.
    std::vector<QWidget*> readingOrder;
    std::unordered_map<const QWidget*, std::vector<QWidget*>> frameOptions;
    // Skipped whether shown or not: they only repeat what another says.
    std::unordered_set<const QWidget*> silent;

    // Of `widgets`, those a screen reader reads now: shown and not silent.
    std::vector<QWidget*> heard(const std::vector<QWidget*>& widgets) const;
    // The frame an option lies in; nullptr when it lies in none.
    QWidget* frameOf(const QWidget* option) const;
};

// A picture of a window; while it takes clicks a screen reader sees a
// button and can press it.
class PictureWidget : public QLabel {
  public:
    explicit PictureWidget(QWidget* parent) : QLabel(parent) {}

    std::function<bool()> pressable;
    std::function<void()> press;
};

// Has Qt ask us first for the accessible side of these widgets; the first
// call does it, later calls do nothing.
void installAccessibleFactory();

}  // namespace velkor::qt
