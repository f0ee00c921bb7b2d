/*
 * Lays out the configuration dialog and routes its input. reset gives every control a fresh value
 * from the small builders below, and the constructor then registers the controls under their
 * dialog names. A flag button or OK only records a number in request, Standard values runs
 * applyStandardValues at once, and value changes go to konfigValueChanged. Name boxes filter typed
 * keys through isNameCharacter and whole texts through toNameText.
 */
#include "ui/konfig_model.h"

#include <string>

#include "ui/fonts.h"
#include "ui/konfig.h"

namespace velkor {

namespace {

Control frame(int left, int top, int width, int height, const std::string& caption) {
    Control c;
    c.kind = ControlKind::kFrame;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.font = kSans;
    return c;
}

// Every option is 255 high; options that share a group string, such as scenario or kind2, form one
// set of alternatives.
Control option(int left, int top, int width, const std::string& caption, const std::string& group) {
    Control c;
    c.kind = ControlKind::kOptionButton;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = 255;
    c.caption = caption;
    c.group = group;
    c.font = kSans;
    return c;
}

// A check box is an option with an empty group, so it belongs to no set, and then takes the
// check-box kind.
Control checkBox(int left, int top, int width, const std::string& caption) {
    Control c = option(left, top, width, caption, {});
    c.kind = ControlKind::kCheckBox;
    return c;
}

Control line(int top) {
    Control c;
    c.kind = ControlKind::kLine;
    c.left = 120;
    c.top = top;
    c.width = 4590;
    c.height = 0;
    c.foreColor = colour::black;
    return c;
}

Control button(int left, int top, int width, const std::string& caption) {
    return makeButton(left, top, width, 375, caption, kSansBold);
}

// The four slot rows lie below one another.
constexpr int kRowTop[5] = {0, 2190, 2880, 3570, 4260};

}  // namespace

KonfigModel::KonfigModel() {
    id = WindowId::kKonfig;
    reset();
    // Frames first: each is drawn behind the controls inside it.
    add("frmContintent", frmContintent);
    add("optScenWelt", optScenWelt);
    add("optScenEur", optScenEur);
    add("frmMächte", frmMächte);
    add("optM2", optM2);
    add("optM3", optM3);
    add("optM4", optM4);
    add("frmLevel", frmLevel);
    add("optLevL", optLevL);
    add("optLevM", optLevM);
    add("optLevS", optLevS);
    add("Line1", Line1);
    add("chkSound", chkSound);
    add("chkBk", chkBk);
    add("chkLL", chkLL);
    add("Line2", Line2);
    add("Label1", Label1);
    // Slot controls are named with their slot number, so slot 3 gives cmdFlg3, Sp3, frmSp3,
    // optSp3M and optSp3C; index 0 of each array is never registered.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        add("cmdFlg" + n, cmdFlg[k]);
        add("Sp" + n, Sp[k]);
        add("frmSp" + n, frmSp[k]);
        add("optSp" + n + "M", optSpM[k]);
        add("optSp" + n + "C", optSpC[k]);
    }
    add("Line3", Line3);
    add("frmAusgLg", frmAusgLg);
    add("optAusgLga", optAusgLga);
    add("optAusgLgm", optAusgLgm);
    add("chkAufzchg", chkAufzchg);
    add("cmdStandard", cmdStandard);
    add("cmdStart", cmdStart);
    // Only OK is named as the default button; no cancel button is set here, and reset switches the
    // close box off.
    defaultButton = &cmdStart;
}

void KonfigModel::reset() {
    title = "Velkor Configuration";
    clientWidth = 4830;
    clientHeight = 6390;
    closeBox = false;
    movable = true;
    showInTaskbar = false;

    frmContintent = frame(120, 60, 1455, 1095, "Scenario (I)");
    optScenWelt = option(240, 330, 1215, "World", "scenario");
    optScenEur = option(240, 600, 1215, "Europe", "scenario");

    frmMächte = frame(1680, 60, 1575, 1095, "Scenario (II)");
    optM2 = option(1800, 330, 1395, "Two powers", "powers");
    optM3 = option(1800, 600, 1395, "Three powers", "powers");
    optM4 = option(1800, 870, 1395, "Four powers", "powers");

    frmLevel = frame(3360, 60, 1350, 1095, "Level");
    optLevL = option(3480, 330, 1110, "easy", "level");
    optLevM = option(3480, 600, 1110, "medium", "level");
    optLevS = option(3480, 870, 1110, "hard", "level");

    Line1 = line(1275);
    chkSound = checkBox(240, 1380, 1335, "Sound");
    chkBk = checkBox(1800, 1380, 1395, "Blitzkrieg");
    chkLL = checkBox(3480, 1380, 1230, "Airborne ops");
    Line2 = line(1755);

    Label1 = makeLabel(120, 1860, "Choice of war flags and names", kSansBold);

    for (int k = 1; k <= 4; ++k) {
        // Each slot row hangs on kRowTop: for slot 2, with top 2880, the name box sits at 2925,
        // its frame at 2775 and the two kind options at 3030.
        const int top = kRowTop[k];
        const std::string group = "kind" + std::to_string(k);
        cmdFlg[k] = Control{};
        cmdFlg[k].kind = ControlKind::kPictureButton;
        cmdFlg[k].left = 240;
        cmdFlg[k].top = top;
        cmdFlg[k].width = 375;
        cmdFlg[k].height = 375;
        cmdFlg[k].accessibleName = "Choose the war flag of general " + std::to_string(k);

        Sp[k] = Control{};
        Sp[k].kind = ControlKind::kTextBox;
        Sp[k].left = 780;
        Sp[k].top = top + 45;
        Sp[k].width = 1695;
        Sp[k].height = 285;
        Sp[k].hasBackColor = true;
        Sp[k].backColor = colour::cyan;
        Sp[k].maxLength = 15;
        Sp[k].selectAllOnClick = true;
        Sp[k].font = kSans;
        Sp[k].accessibleName = "Name of general " + std::to_string(k);

        frmSp[k] = frame(2640, top - 105, 2070, 585, "");
        frmSp[k].accessibleName = "General " + std::to_string(k) + " is played by";
        optSpM[k] = option(2760, top + 150, 900, "Human", group);
        optSpC[k] = option(3660, top + 150, 1020, "Computer", group);
    }

    Line3 = line(4890);
    frmAusgLg = frame(120, 4980, 2895, 615, "Start situation");
    optAusgLga = option(240, 5250, 1335, "automatically", "start");
    optAusgLgm = option(1680, 5250, 1215, "manually", "start");
    chkAufzchg = checkBox(3240, 5250, 1470, "Game records");

    cmdStandard = button(120, 5820, 2175, "Standard values");
    cmdStart = button(2535, 5820, 2175, "OK");

    request = 0;
}

// Matches by address, not by name; a slot's frame and every control outside the four rows give 0.
int KonfigModel::slotOf(const Control& c) const {
    for (int k = 1; k <= 4; ++k)
        if (&c == &cmdFlg[k] || &c == &Sp[k] || &c == &optSpM[k] || &c == &optSpC[k]) return k;
    return 0;
}

void KonfigModel::onControlClick(Session& s, Control& c) {
    // A flag button click turns its slot into request 1..4, so slot 3 gives 1 + 3 - 1 = 3; a click
    // on a slot's name box or kind option falls through to the checks below and matches neither.
    if (const int slot = slotOf(c); slot != 0 && &c == &cmdFlg[slot]) {
        request = kKonfigFlagRequest + slot - 1;
    } else if (&c == &cmdStart) {
        request = kKonfigOkRequest;
    } else if (&c == &cmdStandard) {
        applyStandardValues(s);
    }
}

void KonfigModel::onControlValue(Session& s, Control& c) {
    konfigValueChanged(s, c);
}

// Only controls of a slot filter keys through isNameCharacter; every other control takes any
// character.
bool KonfigModel::acceptsKey(Session&, Control& c, char32_t ch) {
    return slotOf(c) == 0 || isNameCharacter(ch);
}

// A slot's text is rebuilt after each change and cut to maxLength, 15 for the name boxes, so
// "Max#1" becomes "Max1".
void KonfigModel::onControlText(Session&, Control& c) {
    if (slotOf(c) != 0) c.caption = toNameText(c.caption, c.maxLength);
}

bool isNameCharacter(char32_t ch) {
    if (ch == U' ' || ch == U'-' || ch == U'.') return true;
    if ((ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z'))
        return true;
    switch (ch) {
        case U'Ä':
        case U'Ö':
        case U'Ü':
        case U'ä':
        case U'ö':
        case U'ü':
        case U'ß':
            return true;
        default:
            return false;
    }
}

// Decodes each UTF-8 sequence from its lead byte: under 0x80 one byte, under 0xE0 two, under 0xF0
// three, else four, keeping 0xFF >> (length + 1) of the lead's bits and six bits of each following
// byte. For example C3 A4 gives 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x24 = 0xE4, which is ä and
// is kept as its two bytes.
std::string toNameText(const std::string& utf8, int maxChars) {
    std::string out;
    int chars = 0;
    // chars counts only the kept characters, so dropped ones never use up maxChars.
    for (std::size_t i = 0; i < utf8.size() && chars < maxChars;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t ch = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        if (isNameCharacter(ch)) {
            out += utf8.substr(i, length);
            ++chars;
        }
        i += length;
    }
    return out;
}

}  // namespace velkor
