/*
 * Offers the advisor's recommendation as a menu command. An AdvicePrompt is held during each wait:
 * it records what the session waits for, and it enables the Advice menu item only while a human
 * player's prompt that the advisor can answer is open. openAdvicePrompt maps the wait kind and the
 * window's prompt to one of four advice kinds, adviseOn asks the advisor for that kind, and
 * adviceSentence and adviceCountries turn the result into words and a list of countries.
 * showAdvice runs these steps in order and borders the named countries' images, recording them in
 * adviceMarks so that clearAdviceMarks removes exactly those borders.
 */
#include "ui/advice_model.h"

#include <algorithm>

#include "core/session.h"

namespace velkor {

namespace {

std::string armies(int n) {
    // Gives "1 army" or "3 armies"; zero gives "0 armies".
    return std::to_string(n) + (n == 1 ? " army" : " armies");
}

int imageOf(const GameState& g, int country) {
    // In the kEurope scenario a country's image lies 42 slots further along img, so country 5 uses
    // img[47]; otherwise the country number is the index itself.
    return g.settings.scenario == kEurope ? country + 42 : country;
}

// The phrase starts with a lower-case "attack" so that callers can drop the first letter with
// substr(1) and begin a sentence with "A". The airborne clause is added only when a.airborne is
// set.
std::string attackWords(const GameState& g, const AttackChoice& a) {
    return "attack " + g.countryNames[a.to] + " from " + g.countryNames[a.from] + " with " +
           armies(a.armies) + (a.airborne ? " in an airborne assault" : "");
}

}  // namespace

// Saves the enclosing wait and the menu item's state first, so that nested prompts unwind
// correctly as their holders are destroyed in reverse order.
AdvicePrompt::AdvicePrompt(Session& s, WaitKind kind)
    : s_(s), outer_(s.waitingFor), outerEnabled_(s.w.spiel.mnuAdvice.enabled) {
    // This must come before the enabled test, because openAdvicePrompt reads s.waitingFor.
    s.waitingFor = kind;
    s.w.spiel.mnuAdvice.enabled = kind != WaitKind::kPause && s.g.currentKind == kHuman &&
                                  s.g.gameOver == 0 &&
                                  openAdvicePrompt(s) != AdvicePromptKind::kNone;
}

// Restores exactly the saved values, so when an inner wait ends, the outer prompt's menu state
// returns.
AdvicePrompt::~AdvicePrompt() {
    s_.waitingFor = outer_;
    s_.w.spiel.mnuAdvice.enabled = outerEnabled_;
}

AdvicePromptKind openAdvicePrompt(const Session& s) {
    const GameState& g = s.g;
    // There is no advice when nothing is awaited, when the current player is not human, or once
    // gameOver is non-zero.
    if (!s.waitingFor || g.currentKind != kHuman || g.gameOver != 0) return AdvicePromptKind::kNone;
    const SpielModel& w = s.w.spiel;
    switch (*s.waitingFor) {
        // Number entry and map clicks share the same prompts, so the prompt alone decides the
        // phase.
        case WaitKind::kNumber:
        case WaitKind::kClick:
            switch (w.prompt) {
                case Prompt::kFirstDeploymentArmies:
                case Prompt::kDeploymentArmies:
                case Prompt::kDeploymentCountry:
                    return AdvicePromptKind::kDeploy;
                case Prompt::kOccupationArmies:
                    return AdvicePromptKind::kOccupy;
                case Prompt::kAttackSource:
                case Prompt::kAirborneSource:
                case Prompt::kAttackTarget:
                case Prompt::kAttackArmies:
                    return AdvicePromptKind::kAttack;
                case Prompt::kTransferSource:
                case Prompt::kTransferDestination:
                case Prompt::kTransferArmies:
                    return AdvicePromptKind::kTransfer;
                default:
                    return AdvicePromptKind::kNone;
            }
        case WaitKind::kQuestion:
            // Only the window's own question buttons ask what the advisor answers.
            if (!w.cmdJa.visible) return AdvicePromptKind::kNone;
            if (w.prompt == Prompt::kAttackQuestion || w.prompt == Prompt::kContinueAttackQuestion)
                return AdvicePromptKind::kAttack;
            if (w.prompt == Prompt::kTransferQuestion) return AdvicePromptKind::kTransfer;
            return AdvicePromptKind::kNone;
        default:
            return AdvicePromptKind::kNone;
    }
}

// Occupation is a static call that uses neither the budget nor the callback. kNone returns a
// default-constructed Advice.
Advice adviseOn(AdvicePromptKind kind, const GameState& g, Advisor& advisor) {
    switch (kind) {
        case AdvicePromptKind::kDeploy:
            return advisor.deployment(g, g.numberLimit);
        case AdvicePromptKind::kAttack:
            return advisor.nextAttack(g);
        case AdvicePromptKind::kOccupy:
            return Advisor::occupation(g);
        case AdvicePromptKind::kTransfer:
            return advisor.transfer(g);
        case AdvicePromptKind::kNone:
            break;
    }
    return {};
}

std::string adviceSentence(const GameState& g, const Advice& a) {
    switch (a.kind) {
        case Advice::Kind::kDeploy: {
            std::string text;
            for (std::size_t k = 0; k < a.placements.size(); ++k) {
                const Placement& p = a.placements[k];
                // The first placement opens with "Place ", the last is joined with " and ", and
                // any others with ", ". Three placements read "Place 2 armies on A, 1 army on B
                // and 3 armies on C".
                text += k == 0 ? "Place " : k + 1 == a.placements.size() ? " and " : ", ";
                text += armies(p.armies) + " on " + g.countryNames[p.country];
            }
            // With no placements the attack alone opens the sentence with a capital "A"; otherwise
            // ", then a" joins it to the placements.
            if (a.attack.chosen)
                return (text.empty() ? "A" : text + ", then a") +
                       attackWords(g, a.attack).substr(1) + ".";
            return text.empty() ? "Make no attack." : text + ", and make no attack.";
        }
        case Advice::Kind::kAttack:
            if (!a.attack.chosen) return "End your attacks.";
            return "A" + attackWords(g, a.attack).substr(1) + ".";
        case Advice::Kind::kOccupy:
            // The countries come from the game's current attackFrom and attackTo, not from the
            // advice.
            return "Move " + armies(a.occupyArmies) + " from " + g.countryNames[g.attackFrom] +
                   " to " + g.countryNames[g.attackTo] + ".";
        case Advice::Kind::kTransfer: {
            if (a.moves.empty()) return "Leave your armies where they are.";
            std::string text = "Move ";
            for (std::size_t k = 0; k < a.moves.size(); ++k) {
                const ArmyMove& m = a.moves[k];
                // Two moves read "Move 2 armies from A to B, then 1 army from C to D."
                if (k > 0) text += k + 1 == a.moves.size() ? ", then " : ", ";
                text += armies(m.armies) + " from " + g.countryNames[m.from] + " to " +
                        g.countryNames[m.to];
            }
            return text + ".";
        }
        case Advice::Kind::kExchange:
            return "Exchange your cards.";
        case Advice::Kind::kNone:
            break;
    }
    return {};
}

std::vector<int> adviceCountries(const GameState& g, const Advice& a) {
    std::vector<int> named;
    auto add = [&](int c) {
        if (c >= 1 && c <= kCountries && std::find(named.begin(), named.end(), c) == named.end())
            named.push_back(c);
    };
    for (const Placement& p : a.placements) add(p.country);
    if (a.kind == Advice::Kind::kOccupy) {
        add(g.attackFrom);
        add(g.attackTo);
    }
    if (a.attack.chosen) {
        add(a.attack.from);
        add(a.attack.to);
    }
    for (const ArmyMove& m : a.moves) {
        add(m.from);
        add(m.to);
    }
    return named;
}

void showAdvice(Session& s) {
    const AdvicePromptKind kind = openAdvicePrompt(s);
    if (kind == AdvicePromptKind::kNone) return;
    AdvisorBudget budget;
    // A playout count of zero or less keeps the budget's default.
    if (s.advicePlayouts > 0) budget.playouts = s.advicePlayouts;
    // 1. The advisor thinks on a copy of the game, in slices: between its
    // look-ahead games the window handles its events, so it stays alive.
    const GameState position = s.g;
    Advisor advisor(budget);
    // The callback captures the session by reference, while the advisor itself reads only the
    // copied position.
    advisor.betweenPlayouts = [&s] { s.platform.processEvents(); };
    const Advice advice = adviseOn(kind, position, advisor);

    // 2. The countries it names are marked, and the move is said.
    clearAdviceMarks(s);
    SpielModel& w = s.w.spiel;
    for (int c : adviceCountries(s.g, advice)) {
        w.img[imageOf(s.g, c)].border = true;
        w.adviceMarks.push_back(imageOf(s.g, c));
    }
    // Events are handled once so that the new borders are drawn before the message box takes over.
    s.platform.processEvents();
    s.platform.messageBox(adviceSentence(s.g, advice), "Advice", MsgIcon::kInformation,
                          MsgButtons::kOk);
}

void clearAdviceMarks(Session& s) {
    SpielModel& w = s.w.spiel;
    // Only the images listed in adviceMarks are touched; a border that some other code set on one
    // of these images is cleared as well.
    for (int k : w.adviceMarks) w.img[k].border = false;
    w.adviceMarks.clear();
}

}  // namespace velkor
