// Plain descriptions of window controls. The logic sets these fields; the
// toolkit side only renders them and reports events. Positions and sizes are
// in twips from the top left of the window's client area (1 twip = 1/15 px
// at 96 dpi).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colour {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb cyan{0, 255, 255};
inline constexpr Rgb green{0, 255, 0};
inline constexpr Rgb darkGreen{0, 128, 0};
inline constexpr Rgb darkRed{128, 0, 0};
// Marks "the system's button-face colour" for text; the toolkit picks it.
inline constexpr Rgb buttonFace{192, 192, 192};
// The classic system colours of selected items, used by the report dialogs.
inline constexpr Rgb highlight{0, 0, 128};
inline constexpr Rgb highlightText{255, 255, 255};
}  // namespace colour

enum class Align { kLeft, kRight, kCenter };

enum class ControlKind {
    kLabel,
    kImage,
    kButton,
    kPictureButton,
    kTextBox,
    kLine,
    kOptionButton,  // exclusive within its group
    kCheckBox,
    kFrame,          // a titled box drawn behind the controls that lie inside it
    kListView,       // a list of text items, one or several of them selected
    kShape,          // a filled rectangle in backColor, drawn behind what lies on it;
                     // with `border`, edged in foreColor
    kVectorPicture,  // an SVG document in `caption`, drawn sharp at any scale
};

struct Font {
    std::string family;  // empty = the toolkit's default
    double points = 0;   // 0 = default size
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// One control. Labels size themselves to their caption when autoSize is set;
// the toolkit then ignores width and height, and a right-aligned one ends at
// `left` and grows leftwards.
struct Control {
    ControlKind kind = ControlKind::kLabel;
    std::string caption;  // text, or for images and picture buttons the picture file
    bool visible = true;
    bool enabled = true;
    int left = 0, top = 0, width = 0, height = 0;
    bool autoSize = false;
    Align align = Align::kLeft;
    Rgb foreColor = colour::black;
    bool hasBackColor = false;  // false = transparent
    Rgb backColor = colour::white;
    // A transparent text over a picture: the colour the picture has beneath
    // it, so that the text is drawn in a shade that reads there.
    bool hasGroundColor = false;
    Rgb groundColor = colour::black;
    bool border = false;
    Font font;
    // Lines: from (left, top) to (left + width, top + height).

    // Text boxes: requests the toolkit carries out once and then clears.
    bool focusRequested = false;
    bool selectAllRequested = false;
    int maxLength = 0;

    // Images: whether a click is reported (disabled images never report).
    bool clickable = false;
    // Images: scale the picture to the control's size.
    bool stretch = false;

    // Option buttons and check boxes: 1 = selected or ticked, 0 = not.
    int value = 0;
    // Option buttons: those with the same group are exclusive.
    std::string group;
    // Text boxes: a click into the box selects its whole text.
    bool selectAllOnClick = false;
    // Text boxes: several lines that wrap at the box's width ("\r\n" between
    // lines), shown but not changed by the user, with a vertical scroll bar.
    bool multiLine = false;
    bool readOnly = false;
    bool verticalScrollBar = false;

    // Shapes: the corners are rounded.
    bool rounded = false;

    // List views: the items' texts (shown as plain text), the indexes of the
    // selected ones in ascending order, and whether several may be selected.
    std::vector<std::string> items;
    std::vector<int> selected;
    bool multiSelect = false;

    // What the control is for, in words for a person who cannot see it
    // ("Peru: Corvin Malde, 5 armies"); screen readers announce it. Empty:
    // the caption of a text control says it well enough.
    std::string accessibleName;
    // Screen readers skip the control: it only repeats what another one
    // says, as a country's army count does, which the country's name holds.
    bool hiddenFromScreenReaders = false;
    // Vector pictures: the picture in words, read after the name.
    std::string accessibleDescription;

    bool operator==(const Control&) const = default;
};

// Builders for the designed layout of a window: a label that sizes itself to
// its text, an image, a command button.
inline Control makeLabel(int left, int top, std::string caption, Font font,
                         Rgb fore = colour::black) {
    Control c;
    c.kind = ControlKind::kLabel;
    c.left = left;
    c.top = top;
    c.caption = std::move(caption);
    c.font = std::move(font);
    c.foreColor = fore;
    c.autoSize = true;
    return c;
}

inline Control makeImage(int left, int top, int width, int height, std::string picture = {}) {
    Control c;
    c.kind = ControlKind::kImage;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = std::move(picture);
    return c;
}

inline Control makeButton(int left, int top, int width, int height, std::string caption,
                          Font font) {
    Control c;
    c.kind = ControlKind::kButton;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = std::move(caption);
    c.font = std::move(font);
    return c;
}

struct MenuCommand {
    std::string caption;
    // The key that runs the command from anywhere in the window, as written
    // beside it in the menu ("Ctrl+N", "F1"); empty = none. It obeys the
    // same enabled state as the command.
    std::string shortcut;
    bool enabled = true;
    bool checked = false;
    bool separatorAfter = false;
    bool operator==(const MenuCommand&) const = default;
};

}  // namespace velkor
