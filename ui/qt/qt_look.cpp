#include "ui/qt/qt_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

namespace velkor::qt {

int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

QRect toPixelRect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QColor toColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor disabledTextOn(const QColor& back) {
    // From the middle grey towards black on a light ground, towards white on
    // a dark one, until the text reads, with some room for the slight tints
    // a style gives the ground of group boxes and buttons.
    const bool light = relativeLuminance(back) > 0.18;
    for (int level = 128; level >= 0 && level <= 255; level += light ? -4 : 4) {
        const QColor grey(level, level, level);
        if (contrastRatio(grey, back) >= 4.75) return grey;
    }
    return light ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableOn(const QColor& text, const QColor& back) {
    if (contrastRatio(text, back) >= 4.5) return text;
    const QColor end = relativeLuminance(back) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Mixed towards black or white, so that the hue stays, and no further
    // than it takes: the contrast grows with the share of black or white,
    // so the least share that reads is found by halving.
    // In whole steps of each channel, as the screen shows it.
    auto mixed = [&](double t) {
        auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
        return QColor(channel(text.red(), end.red()), channel(text.green(), end.green()),
                      channel(text.blue(), end.blue()));
    };
    if (contrastRatio(end, back) < 4.5) return end;
    double low = 0, high = 1;  // unreadable at low, readable at high
    for (int step = 0; step < 16; ++step) {
        const double t = (low + high) / 2;
        (contrastRatio(mixed(t), back) >= 4.5 ? high : low) = t;
    }
    return mixed(high);
}

namespace {

QPalette makeDesignedPalette() {
    const QColor face(240, 240, 240);
    QPalette p(QColor(Qt::black), face, QColor(Qt::white), QColor(160, 160, 160),
               QColor(200, 200, 200), QColor(Qt::black), QColor(Qt::white), QColor(Qt::white),
               face);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Shadow, QColor(105, 105, 105));
    p.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    p.setColor(QPalette::Highlight, toColor(colour::highlight));
    p.setColor(QPalette::HighlightedText, toColor(colour::highlightText));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    p.setColor(QPalette::Link, QColor(0, 0, 238));
    p.setColor(QPalette::LinkVisited, QColor(85, 26, 139));
    // Greyed texts, readable on the grounds they stand on.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role,
                   disabledTextOn(role == QPalette::Text ? QColor(Qt::white) : face));
    return p;
}

}  // namespace

const QPalette& designedPalette() {
    static const QPalette palette = makeDesignedPalette();
    return palette;
}

QColor toTextColor(Rgb c) {
    if (c == colour::buttonFace) return designedPalette().color(QPalette::Button);
    return toColor(c);
}

namespace {

// Windows-1252 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Substitute {
    QString family;
    int stretch;  // percent of the normal width
};

// Families to try for each Windows font, best match first. The layouts were
// made for the narrow bitmap font "MS Sans Serif"; its stand-ins are drawn
// narrower so that texts keep within the places the windows give them.
const std::map<std::string, std::vector<Substitute>>& fontCandidates() {
    static const std::map<std::string, std::vector<Substitute>> table{
        {"ms sans serif",
         {{"MS Sans Serif", 100}, {"Liberation Sans", 90}, {"Arimo", 90}, {"DejaVu Sans", 80}}},
        {"small fonts",
         {{"Small Fonts", 100}, {"Liberation Sans", 90}, {"Arimo", 90}, {"DejaVu Sans", 80}}},
        {"arial", {{"Arial", 100}, {"Liberation Sans", 100}, {"Arimo", 100}, {"DejaVu Sans", 90}}},
        {"times new roman",
         {{"Times New Roman", 100},
          {"Liberation Serif", 100},
          {"Tinos", 100},
          {"DejaVu Serif", 88}}},
        {"courier new",
         {{"Courier New", 100},
          {"Liberation Mono", 100},
          {"Cousine", 100},
          {"DejaVu Sans Mono", 100}}},
    };
    return table;
}

Substitute availableFamily(const std::string& windowsName) {
    static std::map<std::string, Substitute> resolved;
    const std::string key = lowerCase(windowsName);
    if (auto it = resolved.find(key); it != resolved.end()) return it->second;

    Substitute found{QString::fromStdString(windowsName), 100};
    if (auto it = fontCandidates().find(key); it != fontCandidates().end()) {
        const QStringList installed = QFontDatabase::families();
        for (const Substitute& candidate : it->second) {
            if (installed.contains(candidate.family, Qt::CaseInsensitive)) {
                found = candidate;
                break;
            }
        }
    }
    resolved.emplace(key, found);
    return found;
}

}  // namespace

QString toText(const std::string& s) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    if (!utf8.hasError()) return text;
    text.clear();
    text.reserve(static_cast<qsizetype>(s.size()));
    for (unsigned char c : s)
        text.append(QChar(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t{c}));
    return text;
}

QFont toFont(const Font& f, const QFont& base) {
    QFont font = base;
    if (!f.family.empty()) {
        const Substitute substitute = availableFamily(f.family);
        font.setFamily(substitute.family);
        font.setStretch(substitute.stretch);
    }
    if (f.points > 0) font.setPointSizeF(f.points);
    font.setBold(f.bold);
    return font;
}

std::string PictureCache::doubleSizeName(const std::string& name) {
    const std::string lower = lowerCase(name);
    const std::size_t dot = lower.rfind('.');
    if (dot == std::string::npos) return {};
    const std::string ext = lower.substr(dot);
    if (ext != ".gif" && ext != ".ico") return {};
    return name.substr(0, dot) + (ext == ".ico" ? "_ico" : "") + "@2x.png";
}

const QPixmap& PictureCache::get(const std::string& name) {
    static const QPixmap none;
    if (name.empty()) return none;
    const std::string key = lowerCase(name);
    auto it = byLowerName_.find(key);
    if (it == byLowerName_.end()) {
        // A missing file is remembered too, so it is not searched on every pump.
        const std::string real = resolve_(name);
        QPixmap pixmap;
        if (!real.empty()) pixmap.load(QString::fromStdString(real));
        // A dense screen gets the picture drawn at twice the size; Qt shows
        // it at the size of the plain one, with every pixel of it used.
        const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        const std::string doubled = doubleSizeName(name);
        if (!pixmap.isNull() && app && app->devicePixelRatio() > 1.0 && !doubled.empty()) {
            const std::string sharp = resolve_(doubled);
            QPixmap big;
            if (!sharp.empty() && big.load(QString::fromStdString(sharp)) &&
                big.size() == pixmap.size() * 2) {
                big.setDevicePixelRatio(2.0);
                pixmap = big;
            }
        }
        it = byLowerName_.emplace(key, std::move(pixmap)).first;
    }
    return it->second;
}

}  // namespace velkor::qt
