/*
 * Builds the texts of the airborne-assault dialog's three forms and shows them. Their lines are
 * joined with CR LF breaks. offerAirborneAssault first checks the option and the contingent, then
 * shows either the offer or the information modally through askLuftlande. Only an answer of 1 on
 * the offer spends one assault. The computer's assault is only announced, without a modal dialog,
 * for six seconds; showComputerAttack lowers its contingent before the announcement. yesNoAnswer
 * is shared with the dialog: it is zeroed before showing, read afterwards, and zeroed again by
 * offerAirborneAssault.
 */
#include "rules/airborne.h"

#include "core/session.h"
#include "ui/wait.h"

namespace velkor {

namespace {

const char* const kLineBreak = "\r\n";

// The break goes between lines and never after the last one; an empty string makes a blank line.
std::string joinLines(std::initializer_list<std::string> lines) {
    std::string text;
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) text += kLineBreak;
        text += line;
        first = false;
    }
    return text;
}

// The contingent as the dialog writes it: its last digit.
std::string lastDigit(int contingent) {
    // The number is shown by its final character only: 12 gives "2".
    const std::string text = std::to_string(contingent);
    return text.substr(text.size() - 1);
}

const std::string& playerName(const Session& s) {
    return s.g.settings.name[s.g.currentPlayer];
}

// Opens the dialog modally in a human form and waits for its answer, which
// stays in yesNoAnswer until the caller has read it.
int askLuftlande(Session& s, LuftlandeForm form, const std::string& text) {
    LuftlandeModel& dialog = s.w.luftlande;
    dialog.setForm(form, text);
    // Zeroed before the dialog opens, so the answer read afterwards is one given to this dialog.
    s.g.yesNoAnswer = 0;
    s.platform.beep();
    s.platform.showWindow(dialog, /*modal*/ true);
    // An hour without an answer counts as OK on the information and as "No
    // airborne assault !" on the offer: nothing is spent unasked.
    const int answer = waitForDialog(s, s.g.yesNoAnswer) ? s.g.yesNoAnswer : 2;
    s.platform.closeWindow(dialog);
    // Reset after closing, so the next setForm starts from an empty dialog.
    dialog.reset();
    return answer;
}

}  // namespace

bool airborneAvailable(const Session& s) {
    // The option must be exactly 1, and the current player needs at least one assault left.
    return s.g.settings.airborne == 1 && s.g.airborneLeft[s.g.currentPlayer] > 0;
}

std::string airborneInformationText(const Session& s, const std::string& reason) {
    // When the option is off, the text names the option as the reason; otherwise it names the
    // used-up contingent.
    const bool optionOff = s.g.settings.airborne != 1;
    return joinLines({
        reason,
        "",
        "Each general can order three airborne assaults",
        optionOff ? "in total during one game indeed, but the option"
                  : "in total during one game indeed, but your",
        optionOff ? "airborne assaults is not active." : "contingent is zero.",
        "",
        "Check the quality of your general staff officers,",
        playerName(s) + " !",
    });
}

std::string airborneOfferText(const Session& s, const std::string& reason) {
    return joinLines({
        reason,
        "",
        "But: each general can order three airborne assaults",
        "in total during one game.",
        "Your contingent is at the moment " + lastDigit(s.g.airborneLeft[s.g.currentPlayer]) +
            " of such operations,",
        playerName(s) + ".",
        "",
        "Decide, if you will order an airborne assault !",
    });
}

bool offerAirborneAssault(Session& s, const std::string& reason) {
    GameState& g = s.g;
    bool accepted = false;
    if (airborneAvailable(s)) {
        // Any answer other than 1 declines, including the 2 that counts for no answer within the
        // hour.
        accepted = askLuftlande(s, LuftlandeForm::kOffer, airborneOfferText(s, reason)) == 1;
        if (accepted) --g.airborneLeft[g.currentPlayer];
    } else {
        askLuftlande(s, LuftlandeForm::kInformation, airborneInformationText(s, reason));
    }
    // Zeroed on both paths, because the information form also leaves its answer in yesNoAnswer.
    g.yesNoAnswer = 0;
    return accepted;
}

void announceComputerAirborne(Session& s) {
    GameState& g = s.g;
    const std::string text = joinLines({
        g.countryNames[g.attackFrom] + " doesn't border directly to " + g.countryNames[g.attackTo] +
            " !",
        "",
        "But: each leader can order three airborne assaults",
        "in total during one game.",
        "Such an order will be given now by field marshal",
        playerName(s) + ".",
        "His resp. (politically correct...) her contingent after the attack",
        "is  " + lastDigit(g.airborneLeft[g.currentPlayer]) + " of such operations.",
    });
    LuftlandeModel& dialog = s.w.luftlande;
    dialog.setForm(LuftlandeForm::kComputerNotice, text);
    s.platform.beep();
    // Not modal, so the game goes on without an answer; the pause keeps the notice up for its six
    // seconds.
    s.platform.showWindow(dialog, /*modal*/ false);
    pauseWithEvents(s, 6);
    s.platform.closeWindow(dialog);
    dialog.reset();
}

}  // namespace velkor
