// How the plain window models turn into Qt values: twips into pixels, our
// colours and fonts into Qt's, texts into QString, picture files into
// pixmaps.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <unordered_map>

#include "ui/controls.h"

namespace velkor::qt {

// 1 twip = 1/15 pixel at 96 dpi. These are device-independent pixels; Qt's
// high-dpi scaling enlarges them on dense screens.
int toPixels(int twips);
QRect toPixelRect(int left, int top, int width, int height);

QColor toColor(Rgb c);
// A text colour: colour::buttonFace stands for the designed button colour.
QColor toTextColor(Rgb c);

// The light colours the windows were designed in: grounds, texts, edges and
// selections. The client areas take them whatever the desktop's palette, so
// that every colour the game gives a text stands on the ground it was meant
// for; the menu bar and message boxes keep the desktop's own.
const QPalette& designedPalette();

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 (equal) to 21 (black on white); 4.5 reads well.
double contrastRatio(const QColor& a, const QColor& b);
// The grey of a disabled text on `back`: still greyed, but readable (a
// contrast of 4.5 at least), unlike the toolkit's light grey on cyan.
QColor disabledTextOn(const QColor& back);
// `text` itself when it reads on `back` (a contrast of 4.5 at least), else
// the nearest shade of it that does: darker on a light ground, lighter on a
// dark one. Pure red, for one, reaches no more than 4.0 even on white.
QColor readableOn(const QColor& text, const QColor& back);

// Model texts are UTF-8; a text that is not valid UTF-8 came straight from a
// file in the Windows-1252 code page and is read as such.
QString toText(const std::string& s);

// The models name Windows fonts; each is mapped to the closest family this
// machine has. An empty family or a size of 0 keeps what `base` has.
QFont toFont(const Font& f, const QFont& base);

// Decoded pictures by file name, each file read once. Names are matched
// without regard to letter case, through `resolve` (name -> name on disk, ""
// when missing).
class PictureCache {
  public:
    explicit PictureCache(std::function<std::string(const std::string&)> resolve)
        : resolve_(std::move(resolve)) {}

    // A null pixmap when the name is empty or the file is missing or unreadable.
    // On a screen with a device-pixel ratio above 1 it is the picture drawn
    // at twice the size (doubleSizeName), where there is one.
    const QPixmap& get(const std::string& name);

    // "01.gif" -> "01@2x.png", "01.ICO" -> "01_ico@2x.png": the names the
    // art tools give the pictures drawn at twice their size.
    static std::string doubleSizeName(const std::string& name);

  private:
    std::function<std::string(const std::string&)> resolve_;
    std::unordered_map<std::string, QPixmap> byLowerName_;
};

}  // namespace velkor::qt
