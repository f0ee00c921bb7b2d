#include "ui/scripted/computer_general.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "opponent/opponent.h"
#include "rules/rules.h"

namespace velkor {

ComputerGeneral::ComputerGeneral(Session& s, ScriptedPlatform& p) : ScriptedPlayer(s, p) {}

// ---- the decisions ----

ComputerGeneral::Attack ComputerGeneral::planDeploymentFor(int armies,
                                                           std::deque<Placement>& placements) {
    if (advisor) {
        const Advice a = advisor->deployment(s_.g, armies);
        placements.assign(a.placements.begin(), a.placements.end());
        return a.attack;
    }
    std::vector<Placement> plan;
    const Attack attack = computer_.deployment(s_.g, armies, level, plan);
    placements.assign(plan.begin(), plan.end());
    return attack;
}

ComputerGeneral::Attack ComputerGeneral::planNextAttack() {
    if (advisor) return advisor->nextAttack(s_.g).attack;
    return computer_.nextAttack(s_.g, level);
}

std::deque<ComputerGeneral::Move> ComputerGeneral::planTransfer() {
    if (advisor) return advisor->transfer(s_.g).moves;
    return routeTransfers(s_.g, armyCounts(s_.g), computer_.transferTarget(s_.g, level),
                          transfersLeftUndone);
}

void ComputerGeneral::ensureAttack() {
    if (attackKnown_ && attackPlayer_ == s_.g.currentPlayer) return;
    // After a capitulation the computer plans as at the start of a turn,
    // with the armies of the cards it took (here: none left to place).
    std::deque<Placement> none;
    attack_ = afterCapitulation_ ? planDeploymentFor(0, none) : planNextAttack();
    afterCapitulation_ = false;
    attackKnown_ = true;
    attackPlayer_ = s_.g.currentPlayer;
}

// ---- the answers, at the mouse ----

void ComputerGeneral::beforeAction(WaitKind kind) {
    const SpielModel& w = s_.w.spiel;
    // A refused click comes back as the same prompt, at most with a message
    // or a dialog in between; the heading and the line tell it from the next
    // prompt of the same kind (the next placement says how many are left).
    again_ = false;
    if (kind == WaitKind::kClick || kind == WaitKind::kNumber) {
        const std::string input = std::to_string(static_cast<int>(kind)) + "|" +
                                  w.lblUeberschrift.caption + "|" + w.lblEingabe.caption;
        again_ = input == lastInput_;
        lastInput_ = input;
        if (again_ && ++refusals > kRefusalsBeforeGivingUp)
            throw ScriptExhausted("the game refuses the computer policy's answers again and again");
    }
}

// The plan did not fit the board: any country the prompt accepts, and the
// rest of a transfer plan is dropped.
void ComputerGeneral::clickAnyAccepted() {
    const GameState& g = s_.g;
    const int me = g.currentPlayer;
    const Prompt asked = prompt();
    auto own = [&](int c) { return g.countryOwner[c] == me; };
    auto borders = [&](int c, auto&& fits) {
        bool any = false;
        forNeighbours(g, c, [&](int n) { any |= fits(n); });
        return any;
    };
    std::function<bool(int)> accepted = own;
    if (asked == Prompt::kAttackSource) {
        accepted = [&](int c) {
            return own(c) && g.armiesOn(c) >= 2 && borders(c, [&](int n) { return !own(n); });
        };
    } else if (asked == Prompt::kAirborneSource) {
        accepted = [&](int c) { return own(c) && g.armiesOn(c) >= 2; };
    } else if (asked == Prompt::kAttackTarget) {
        accepted = [&](int c) {
            return !own(c) && c != g.attackFrom &&
                   (g.airborneAttack == 1 || isNeighbour(g, c, g.attackFrom));
        };
    } else if (asked == Prompt::kTransferSource) {
        moves_.clear();
        accepted = [&](int c) { return own(c) && g.armiesOn(c) >= 2 && borders(c, own); };
    } else if (asked == Prompt::kTransferDestination) {
        moves_.clear();
        accepted = [&](int c) {
            return own(c) && c != transferSource_ && isNeighbour(g, c, transferSource_);
        };
    } else if (asked == Prompt::kStartEditorCountry) {
        accepted = [&](int c) { return g.countryOwner[c] == 0; };
    }
    int country = 1;
    for (int c = kCountries; c >= 1; --c)
        if (accepted(c)) country = c;
    if (asked == Prompt::kTransferSource) transferSource_ = country;
    p_.clickCountry(country);
}

int ComputerGeneral::ownCountry() const {
    const GameState& g = s_.g;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == g.currentPlayer) return c;
    return 1;
}

void ComputerGeneral::answerQuestion() {
    const Prompt asked = prompt();
    if (asked == Prompt::kAttackQuestion) {
        // A new attack phase: no transfer plan of an earlier one is left.
        moves_.clear();
        transferPlanned_ = false;
    }
    if (asked == Prompt::kAttackQuestion || asked == Prompt::kContinueAttackQuestion) {
        ensureAttack();
        if (!attack_.chosen) attackKnown_ = false;
        p_.answer(attack_.chosen);
    } else if (asked == Prompt::kTransferQuestion) {
        if (!transferPlanned_) {
            moves_ = planTransfer();
            transferPlanned_ = true;
        }
        // "No changes !" ends the phase; the next one plans afresh.
        if (moves_.empty()) transferPlanned_ = false;
        p_.answer(!moves_.empty());
    } else {
        p_.answer(true);
    }
}

void ComputerGeneral::clickCountry() {
    if (again_) {
        clickAnyAccepted();
        return;
    }
    const Prompt asked = prompt();
    int country = 0;
    if (asked == Prompt::kStartEditorCountry) {
        country = firstFreeCountry();
    } else if (asked == Prompt::kAttackSource || asked == Prompt::kAirborneSource) {
        ensureAttack();
        country = attack_.from;
    } else if (asked == Prompt::kAttackTarget) {
        country = attack_.to;
    } else if (asked == Prompt::kTransferSource) {
        if (!moves_.empty()) country = moves_.front().from;
        transferSource_ = country;
    } else if (asked == Prompt::kTransferDestination) {
        if (!moves_.empty()) country = moves_.front().to;
    } else if (asked == Prompt::kDeploymentCountry) {
        if (!placements_.empty()) {
            country = placements_.front().country;
            placements_.pop_front();
        }
    }
    if (!country) {
        // Nothing planned for this prompt: let the refusal lead to a country
        // it accepts.
        clickAnyAccepted();
        return;
    }
    p_.clickCountry(country);
}

void ComputerGeneral::enterNumber() {
    const GameState& g = s_.g;
    const Prompt asked = prompt();
    const int limit = g.numberLimit;
    int n = limit;
    if (asked == Prompt::kFirstDeploymentArmies || asked == Prompt::kDeploymentArmies) {
        if (asked == Prompt::kFirstDeploymentArmies) {
            // 1. The whole deployment and the attack after it, at once.
            attack_ = planDeploymentFor(limit, placements_);
            moves_.clear();
            transferPlanned_ = false;
            attackKnown_ = true;
            attackPlayer_ = g.currentPlayer;
            afterCapitulation_ = false;
            // 2. Every army must be placed: what the plan leaves over goes
            // where the attack starts (or the largest placement), what it
            // asks beyond the number is dropped from the last ones.
            int planned = 0;
            for (const Placement& p : placements_) planned += p.armies;
            while (planned > limit && !placements_.empty()) {
                Placement& last = placements_.back();
                const int cut = std::min(last.armies, planned - limit);
                last.armies -= cut;
                planned -= cut;
                if (last.armies == 0) placements_.pop_back();
            }
            if (planned < limit) {
                int where = attack_.chosen && g.countryOwner[attack_.from] == g.currentPlayer
                                ? attack_.from
                                : 0;
                if (!where && !placements_.empty())
                    where = std::max_element(placements_.begin(), placements_.end(),
                                             [](const Placement& a, const Placement& b) {
                                                 return a.armies < b.armies;
                                             })
                                ->country;
                if (!where) where = ownCountry();
                placements_.push_back({where, limit - planned});
            }
        }
        if (placements_.empty()) placements_.push_back({ownCountry(), limit});
        n = placements_.front().armies;
    } else if (asked == Prompt::kAttackArmies) {
        n = attack_.armies;
        attackKnown_ = false;
    } else if (asked == Prompt::kOccupationArmies) {
        n = computerOccupationArmies(g, g.airborneAttack == 1);
    } else if (asked == Prompt::kTransferArmies) {
        if (!moves_.empty()) {
            n = moves_.front().armies;
            moves_.pop_front();
        }
    } else if (limit >= 9999) {
        // The start editor: one army at a time.
        n = 1;
    }
    p_.typeNumber(std::to_string(std::clamp(n, 1, std::max(limit, 1))));
}

void ComputerGeneral::pressDialogButton() {
    WindowModel* dialog = p_.topDialog();
    if (!dialog) return;
    auto shown = [&](const char* name) {
        Control* c = dialog->find(name);
        return c && c->visible && c->enabled;
    };
    auto press = [&](const char* name) { p_.pressDialogButton(dialog->title, name); };

    if (dialog == &s_.w.aussch) {
        // A power capitulated: the next attack is chosen afresh.
        afterCapitulation_ = true;
        attackKnown_ = false;
    }
    if (dialog == &s_.w.luftlande && shown("cmdLLNein")) {
        // The offer of an airborne assault: taken when the computer chose one.
        ensureAttack();
        press(attack_.chosen && attack_.airborne ? "cmdOK" : "cmdLLNein");
        return;
    }
    // The computer always exchanges its cards.
    for (const char* name : {"cmdTausch", "cmdOK", "cmdStart", "cmdNichtTausch"})
        if (shown(name)) {
            press(name);
            return;
        }
}

}  // namespace velkor
