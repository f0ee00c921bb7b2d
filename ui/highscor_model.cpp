/*
 * Lays out the hall of fame and fills it from a HallOfFame table. reset places the column
 * headings, a framed blue area and, for each place, eight labels at fixed column positions; every
 * value starts blank. fill writes the values of each stored place. It gives each value a spoken
 * name that names its place and column, and hides an empty place's values from screen readers. OK
 * sets closeRequested, and the dialog has no cancel button.
 */
#include "ui/highscor_model.h"

#include <string>

#include "core/game_state.h"
#include "ui/fonts.h"

namespace velkor {

namespace {

// Columns: where each begins, or for the right-aligned ones where it ends.
constexpr int kPlaceRight = 330;
constexpr int kDateRight = 1170;
constexpr int kCompLeft = 1260;
constexpr int kNameLeft = 2190;
constexpr int kVerlRight = 4680;
constexpr int kLevLeft = 4770;
constexpr int kOpponentsLeft = 5460;
constexpr int kGegnLeft = 5850;  // the digit stands under the middle of its heading

constexpr int kHeadingTop = 120;
constexpr int kFirstRowTop = 420;
constexpr int kRowPitch = 240;

// The blue table and the room between its edge and the texts inside it, the
// same at the top and at the right.
constexpr int kTableLeft = 60;
constexpr int kTableWidth = 6945;
constexpr int kTableMargin = 60;
// The score column ends 60 twips inside the frame's right edge: 60 + 6945 - 60 = 6945.
constexpr int kScoreRight = kTableLeft + kTableWidth - kTableMargin;

// Writes only the tens and units of n, so 7 gives "07" and 123 gives "23". These make control
// names such as "lbl07".
std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// A bold label with no text yet, placed from its left edge or, when right-aligned, from its right
// edge.
Control text(int left, int top, Rgb fore, Align align = Align::kLeft) {
    Control c = makeLabel(left, top, "", kSansBold, fore);
    c.align = align;
    return c;
}

// Names are stored padded with blanks to their field's width.
std::string trimmedRight(std::string s) {
    // A name that is all blanks becomes "": find_last_not_of gives npos, and npos + 1 wraps to 0.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

const char* levelWord(int level) {
    switch (level) {
        case kEasy:
            return "easy";
        case kMedium:
            return "medium";
        case kHard:
            return "hard";
    }
    // A level outside the three known ones shows no word.
    return "";
}

}  // namespace

HighscorModel::HighscorModel() {
    id = WindowId::kHighscor;
    reset();
    // The frame first: it lies behind the places.
    add("Umrandg", Umrandg);
    for (int k = 1; k <= 6; ++k) add("lblUeschr" + twoDigits(k), lblUeschr[k]);
    for (int k = 1; k <= kPlaces; ++k) {
        const std::string nn = twoDigits(k);
        add("lbl" + nn, lbl[k]);
        add("lblDate" + nn, lblDate[k]);
        add("lblComp" + nn, lblComp[k]);
        add("lblName" + nn, lblName[k]);
        add("lblVerl" + nn, lblVerl[k]);
        add("lblLev" + nn, lblLev[k]);
        add("lblGegn" + nn, lblGegn[k]);
        add("lblSco" + nn, lblSco[k]);
    }
    add("cmdOK", cmdOK);
}

void HighscorModel::reset() {
    title = "Hall of fame";
    clientWidth = 7065;
    clientHeight = 3450;
    closeBox = false;
    movable = true;

    Umrandg = Control{};
    Umrandg.kind = ControlKind::kShape;
    Umrandg.left = kTableLeft;
    // The frame begins 60 twips above the first row, at 360, and reaches 90 twips past the last.
    Umrandg.top = kFirstRowTop - kTableMargin;
    Umrandg.width = kTableWidth;
    Umrandg.height = kRowPitch * kPlaces + 90;
    Umrandg.foreColor = colour::blue;
    Umrandg.border = true;
    Umrandg.hasBackColor = true;
    Umrandg.backColor = colour::highlight;

    lblUeschr[1] = text(kDateRight, kHeadingTop, colour::black, Align::kRight);
    lblUeschr[1].caption = "Date";
    lblUeschr[2] = text(kNameLeft, kHeadingTop, colour::black);
    lblUeschr[2].caption = "General";
    lblUeschr[3] = text(kVerlRight, kHeadingTop, colour::black, Align::kRight);
    lblUeschr[3].caption = "Casualties";
    lblUeschr[4] = text(kLevLeft, kHeadingTop, colour::black);
    lblUeschr[4].caption = "Level";
    lblUeschr[5] = text(kOpponentsLeft, kHeadingTop, colour::black);
    lblUeschr[5].caption = "Opponents";
    lblUeschr[6] = text(kScoreRight, kHeadingTop, colour::black, Align::kRight);
    lblUeschr[6].caption = "Score";

    for (int k = 1; k <= kPlaces; ++k) {
        // Each place is one row pitch below the one before, so place 3 stands at 420 + 240 * 2 =
        // 900.
        const int top = kFirstRowTop + kRowPitch * (k - 1);
        lbl[k] = text(kPlaceRight, top, colour::highlightText, Align::kRight);
        lbl[k].caption = std::to_string(k);
        lbl[k].accessibleName = "Place " + std::to_string(k);
        lblDate[k] = text(kDateRight, top, colour::highlightText, Align::kRight);
        lblComp[k] = text(kCompLeft, top, colour::cyan);
        lblName[k] = text(kNameLeft, top, colour::yellow);
        lblVerl[k] = text(kVerlRight, top, colour::red, Align::kRight);
        lblLev[k] = text(kLevLeft, top, colour::highlightText);
        lblGegn[k] = text(kGegnLeft, top, colour::highlightText);
        lblSco[k] = text(kScoreRight, top, colour::yellow, Align::kRight);
    }
    cmdOK = makeButton(5655, 2955, 1335, 375, "OK", kSansBold);
    defaultButton = &cmdOK;
    cancelButton = nullptr;
    closeRequested = 0;
}

void HighscorModel::fill(const HallOfFame& table) {
    for (int k = 1; k <= kPlaces; ++k) {
        const Place& p = table[k];
        Control* row[] = {&lblDate[k], &lblComp[k], &lblName[k], &lblVerl[k],
                          &lblLev[k],  &lblGegn[k], &lblSco[k]};
        // An empty place is heard once, as such, not as seven blank texts.
        lbl[k].accessibleName = "Place " + std::to_string(k) + (p.empty() ? ", empty" : "");
        // Every value is cleared first, so refilling the dialog leaves nothing from a place that
        // has since become empty.
        for (Control* c : row) {
            c->caption.clear();
            c->accessibleName.clear();
            c->hiddenFromScreenReaders = p.empty();
        }
        if (p.empty()) continue;
        // The stored month, day and year strings are joined as they are, for example "03/14/97".
        lblDate[k].caption = p.month + "/" + p.day + "/" + p.year;
        // A human's place shows nothing in this column, but its spoken name still says it was
        // played by a human.
        if (p.kind == kComputer) lblComp[k].caption = "Computer";
        lblName[k].caption = p.general;
        lblVerl[k].caption = numberText(p.casualties);
        lblLev[k].caption = levelWord(p.level);
        // Only the last digit of the opponent count is shown, so 12 shows as "2".
        lblGegn[k].caption = std::to_string(p.opponents % 10);
        lblSco[k].caption = numberText(p.score);
        // The columns' headings stand far above; a screen reader hears the
        // place and the column with each value.
        const std::string place = "Place " + std::to_string(k) + ", ";
        lblDate[k].accessibleName = place + "date: " + lblDate[k].caption;
        lblComp[k].accessibleName =
            place + (p.kind == kComputer ? "played by the computer" : "played by a human");
        // Only the spoken name is trimmed; the caption shows the padded name as stored.
        lblName[k].accessibleName = place + "general: " + trimmedRight(p.general);
        lblVerl[k].accessibleName = place + "casualties: " + lblVerl[k].caption;
        lblLev[k].accessibleName = place + "level: " + lblLev[k].caption;
        lblGegn[k].accessibleName = place + "opponents: " + lblGegn[k].caption;
        lblSco[k].accessibleName = place + "score: " + lblSco[k].caption;
    }
}

void HighscorModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdOK && c.visible && c.enabled) closeRequested = 1;
}

}  // namespace velkor
