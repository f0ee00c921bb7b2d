// The configuration dialog `Konfig` ("Velkor Configuration"): scenario,
// number of powers, level, the switches, the start situation and, for each
// of the four player slots, the war flag, the general's name and whether a
// person or the computer leads him.
#pragma once

#include <array>
#include <string>

#include "ui/window_model.h"

namespace velkor {

// What the dialog asks the logic to do (`KonfigModel::request`).
inline constexpr int kKonfigFlagRequest = 1;  // 1..4: the flag button of that slot
inline constexpr int kKonfigOkRequest = 5;

struct KonfigModel : WindowModel {
    KonfigModel();

    // Puts every control back as the dialog is designed: the dialog is
    // discarded after each use and built afresh for the next one.
    void reset();

    void onControlClick(Session& s, Control& c) override;
    void onControlValue(Session& s, Control& c) override;
    bool acceptsKey(Session& s, Control& c, char32_t ch) override;
    void onControlText(Session& s, Control& c) override;

    // The slot (1..4) a name box, flag button or kind option belongs to, or 0.
    int slotOf(const Control& c) const;

    Control frmContintent, optScenWelt, optScenEur;
    Control frmMächte, optM2, optM3, optM4;
    Control frmLevel, optLevL, optLevM, optLevS;
    Control Line1, Line2, Line3;
    Control chkSound, chkBk, chkLL;
    Control Label1;
    // Slots 1..4; index 0 is unused.
    std::array<Control, 5> cmdFlg, Sp, frmSp, optSpM, optSpC;
    Control frmAusgLg, optAusgLga, optAusgLgm;
    Control chkAufzchg;
    Control cmdStandard, cmdStart;

    // Set by the flag buttons (the slot) and by OK; the logic clears it.
    int request = 0;
};

// Whether a name box takes a typed character: the blank, "-", ".", digits,
// the letters A..Z and a..z, and the umlauts and sharp s.
bool isNameCharacter(char32_t ch);

// A name box's text kept to the characters a name may hold, at most
// `maxChars` of them (texts are UTF-8; the settings file converts them).
std::string toNameText(const std::string& utf8, int maxChars);

}  // namespace velkor
