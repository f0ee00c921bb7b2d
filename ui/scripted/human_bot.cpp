/*
 * A seeded, rule-of-thumb player that reads the current prompt and the board and answers each wait
 * by queuing one input on the ScriptedPlatform. planAttack finds the own country with the largest
 * army margin over an enemy neighbour and keeps it in planFrom_ and planTo_. clickCountry uses
 * that plan for the source and target clicks and clears it after the target. When the same prompt
 * comes back in a row, clickCountry treats its last click as refused and picks at random through
 * pickOwn, so it does not repeat the click. All chance comes from rng_, so one seed replays the
 * same choices.
 */
#include "ui/scripted/human_bot.h"

#include "core/session.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {

HumanBot::HumanBot(Session& s, ScriptedPlatform& p, std::uint32_t seed)
    : ScriptedPlayer(s, p), rng_(seed) {}

// An own country, at random among the fitting ones: with an enemy neighbour
// when `front`, with at least `minArmies` armies.
int HumanBot::pickOwn(bool front, int minArmies) {
    const GameState& g = s_.g;
    int chosen = 0, seen = 0;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) < minArmies) continue;
        bool enemy = false;
        forNeighbours(g, c, [&](int n) { enemy |= g.countryOwner[n] != g.currentPlayer; });
        if (front && !enemy) continue;
        // Reservoir choice in one pass: the k-th fitting country replaces the pick with chance
        // 1/k, so every fitting country ends up chosen equally often. With three fits, the third
        // is kept with 1/3, and the first survives with 1/2 · 2/3 = 1/3. The result is 0 when
        // nothing fits.
        if (std::uniform_int_distribution<int>(0, seen++)(rng_) == 0) chosen = c;
    }
    return chosen;
}

// The attack with the best odds: most attackers against fewest defenders.
bool HumanBot::planAttack() {
    const GameState& g = s_.g;
    // Starts below any real margin, so the first enemy neighbour found is always recorded.
    int best = -1000;
    planFrom_ = planTo_ = 0;
    for (int c = 1; c <= kCountries; ++c) {
        // Only countries with at least 2 armies count as sources here.
        if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) < 2) continue;
        forNeighbours(g, c, [&](int n) {
            if (g.countryOwner[n] == g.currentPlayer) return;
            const int margin = g.armiesOn(c) - g.armiesOn(n);
            if (margin > best) {
                best = margin;
                planFrom_ = c;
                planTo_ = n;
            }
        });
    }
    // Only attacks with a clear edge: two armies more than the defenders.
    return planFrom_ != 0 && best >= 2;
}

void HumanBot::answerQuestion() {
    const Prompt asked = prompt();
    if (asked == Prompt::kAttackQuestion || asked == Prompt::kContinueAttackQuestion) {
        // Yes only when planAttack finds a clear edge; the call also refreshes the plan for the
        // source and target clicks that follow.
        p_.answer(planAttack());
    } else if (asked == Prompt::kTransferQuestion) {
        // Yes about one time in three: the draw is 0, 1 or 2, and only 0 means yes.
        p_.answer(std::uniform_int_distribution<int>(0, 2)(rng_) == 0);
    } else {
        p_.answer(true);
    }
}

void HumanBot::clickCountry() {
    const GameState& g = s_.g;
    const Prompt asked = prompt();
    // Zero on the first call for a prompt, then 1, 2 and so on while the same prompt stays up, as
    // it does after the game refuses a click.
    sameprompt_ = asked == lastPrompt_ ? sameprompt_ + 1 : 0;
    lastPrompt_ = asked;
    const bool retry = sameprompt_ > 0;
    int country = 0;

    if (asked == Prompt::kStartEditorCountry) {
        country = firstFreeCountry();
    } else if (asked == Prompt::kAttackSource || asked == Prompt::kAirborneSource) {
        // Replans when no plan is held or on a retry. On a retry, though, the source comes from
        // pickOwn and not from the plan.
        if (!planFrom_ || retry) planAttack();
        country = planFrom_ && !retry ? planFrom_ : pickOwn(false, 2);
    } else if (asked == Prompt::kAttackTarget) {
        const int from = g.attackFrom;
        const bool airborneLeft = g.settings.airborne == 1 && g.airborneLeft[g.currentPlayer] > 0;
        // The plan's target is used only if it borders the source the game recorded in attackFrom.
        if (!retry && planTo_ && isNeighbour(g, from, planTo_)) country = planTo_;
        // Now and then a weak enemy country further away: an airborne assault.
        if (!retry && likesAirborne && airborneLeft &&
            std::uniform_int_distribution<int>(0, 5)(rng_) == 0) {
            // Takes the first weaker, non-neighbouring enemy in country order, which overrides the
            // planned target.
            for (int c = 1; c <= kCountries; ++c)
                if (g.countryOwner[c] != g.currentPlayer && !isNeighbour(g, from, c) &&
                    g.armiesOn(c) < g.armiesOn(from)) {
                    country = c;
                    break;
                }
        }
        // Falls back to the first enemy neighbour of the source.
        if (!country)
            forNeighbours(g, from, [&](int n) {
                if (!country && g.countryOwner[n] != g.currentPlayer) country = n;
            });
        // An airborne assault may hit any enemy country.
        for (int c = 1; c <= kCountries && !country; ++c)
            if (g.countryOwner[c] != g.currentPlayer) country = c;
        // The plan is cleared after every target, so the next source prompt replans on the board
        // as the battle left it.
        planFrom_ = planTo_ = 0;
    } else if (asked == Prompt::kTransferSource) {
        // Takes the first own country with 2 or more armies that has no enemy neighbour but does
        // have an own neighbour.
        transferSource_ = 0;
        for (int c = 1; c <= kCountries && !transferSource_; ++c) {
            if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) < 2) continue;
            bool enemy = false, friendNear = false;
            forNeighbours(g, c, [&](int n) {
                enemy |= g.countryOwner[n] != g.currentPlayer;
                friendNear |= g.countryOwner[n] == g.currentPlayer;
            });
            if (!enemy && friendNear) transferSource_ = c;
        }
        if (!transferSource_ || retry) transferSource_ = pickOwn(false, 2);
        country = transferSource_;
    } else if (asked == Prompt::kTransferDestination) {
        // The destination is the first own neighbour of the remembered source. If there is none,
        // the pickOwn fallback below applies.
        forNeighbours(g, transferSource_, [&](int n) {
            if (!country && g.countryOwner[n] == g.currentPlayer) country = n;
        });
    } else if (!retry) {
        // Deployment: everything on the front country with the best prospect
        // against its weakest enemy neighbour.
        int best = -100000;
        // The comparison is strict, so on a tie the lower-numbered country wins. For example, 5
        // armies against 2 (prospect 3) beats 8 against 6 (prospect 2).
        for (int c = 1; c <= kCountries; ++c) {
            if (g.countryOwner[c] != g.currentPlayer) continue;
            forNeighbours(g, c, [&](int n) {
                if (g.countryOwner[n] == g.currentPlayer) return;
                const int prospect = g.armiesOn(c) - g.armiesOn(n);
                if (prospect > best) {
                    best = prospect;
                    country = c;
                }
            });
        }
    } else {
        country = pickOwn(false, 1);
    }
    // A click is always sent: any own country, and country 1 as a last resort.
    if (!country) country = pickOwn(false, 1);
    if (!country) country = 1;
    p_.clickCountry(country);
}

void HumanBot::enterNumber() {
    const GameState& g = s_.g;
    // The start editor's limit is 9999: one army at a time there.
    const int n = g.numberLimit >= 9999 ? 1 : g.numberLimit;
    // Never below 1, so a limit of 0 still types "1".
    p_.typeNumber(std::to_string(n < 1 ? 1 : n));
}

void HumanBot::pressDialogButton() {
    WindowModel* dialog = p_.topDialog();
    // With no dialog shown, nothing is queued.
    if (!dialog) return;
    // Exchange when it may; accept offers; otherwise the first button shown.
    for (const char* name : {"cmdTausch", "cmdOK", "cmdStart", "cmdLLNein", "cmdNichtTausch"}) {
        Control* c = dialog->find(name);
        if (c && c->visible && c->enabled) {
            // If the dialog has cmdLLNein, cmdOK is passed over unless likesAirborne is set, so
            // the loop goes on to the later names.
            if (std::string(name) == "cmdOK" && dialog->find("cmdLLNein") && !likesAirborne)
                continue;
            p_.pressDialogButton(dialog->title, name);
            return;
        }
    }
}

}  // namespace velkor
