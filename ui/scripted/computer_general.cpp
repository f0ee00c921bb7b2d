#include "ui/scripted/computer_general.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "opponent/opponent.h"
#include "rules/rules.h"

namespace velkor {

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string& text, const char* part) {
    return text.rfind(part, 0) == 0;
}

template <typename F>
void forNeighbours(const GameState& g, int c, F f) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[c].neighbour(slot);
        if (n == 0) return;
        f(n);
    }
}

using Armies = std::array<int, kCountries + 1>;

Armies armiesOf(const GameState& g) {
    Armies a{};
    for (int c = 1; c <= kCountries; ++c) a[c] = g.armiesOn(c);
    return a;
}

// The copy only needs the placement on its board, not on a screen.
void placeQuietly(Session& s) {
    GameState& g = s.g;
    for (int c = 1; c <= kCountries; ++c)
        if (g.deploymentPlan[c] > 0 && g.countryOwner[c] == g.currentPlayer)
            g.armiesRef(c) += g.deploymentPlan[c];
    g.deploymentPlan.fill(0);
}

// The armies from `now` to `target` as transfers between neighbours, in an
// order in which every source can give what it is asked for. Each set of own
// countries joined by borders is routed along a tree of its borders: the
// surplus below a border crosses it. A set whose totals differ cannot be
// evened out by transfers and is left as it is; `undone` counts its armies.
std::deque<ComputerGeneral::Move> routeTransfers(const GameState& g, Armies now,
                                                 const Armies& target, int& undone) {
    const int me = g.currentPlayer;
    std::deque<ComputerGeneral::Move> moves;
    std::array<bool, kCountries + 1> seen{};
    for (int root = 1; root <= kCountries; ++root) {
        if (seen[root] || g.countryOwner[root] != me) continue;
        // 1. The set and its tree, breadth first from the lowest number.
        std::vector<int> order{root};
        std::array<int, kCountries + 1> parent{};
        seen[root] = true;
        for (std::size_t i = 0; i < order.size(); ++i)
            forNeighbours(g, order[i], [&](int n) {
                if (seen[n] || g.countryOwner[n] != me) return;
                seen[n] = true;
                parent[n] = order[i];
                order.push_back(n);
            });
        long have = 0, want = 0;
        for (int c : order) have += now[c], want += target[c];
        if (have != want) {
            for (int c : order) undone += std::abs(now[c] - target[c]);
            continue;
        }
        // 2. What crosses the border to the parent: the surplus of the
        // subtree, upwards when positive.
        std::array<long, kCountries + 1> flow{};
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            flow[*it] += now[*it] - target[*it];
            if (parent[*it]) flow[parent[*it]] += flow[*it];
        }
        // 3. Send what can go now until nothing is left; a set always has a
        // country that receives nothing more and so can give its part.
        for (bool moved = true; moved;) {
            moved = false;
            for (int c : order) {
                if (!parent[c] || flow[c] == 0) continue;
                const int from = flow[c] > 0 ? c : parent[c];
                const int to = flow[c] > 0 ? parent[c] : c;
                const long n = std::min<long>(std::labs(flow[c]), now[from] - 1);
                if (n <= 0) continue;
                moves.push_back({from, to, static_cast<int>(n)});
                now[from] -= static_cast<int>(n);
                now[to] += static_cast<int>(n);
                flow[c] += flow[c] > 0 ? -n : n;
                moved = true;
            }
        }
    }
    return moves;
}

}  // namespace

ComputerGeneral::ComputerGeneral(Session& s, ScriptedPlatform& p) : s_(s), p_(p) {
    shadowPlatform_.attach(shadow_);
    shadowPlatform_.keepLog = false;
    p_.whenIdle = [this](WaitKind kind) { act(kind); };
    p_.answerQuestion = [this](const std::string&) -> std::optional<MsgResult> {
        return wantsAnotherGame ? MsgResult::kYes : MsgResult::kNo;
    };
}

// ---- the decisions, on the copy ----

GameState& ComputerGeneral::shadow() {
    GameState& c = shadow_.g;
    c = s_.g;
    const int me = c.currentPlayer;
    c.settings.kind[me] = kComputer;
    c.currentKind = kComputer;
    c.settings.level = level;
    // The copy's moves are never shown.
    c.settings.blitzkrieg = 1;
    c.settings.sound = 0;
    return c;
}

ComputerGeneral::Attack ComputerGeneral::attackOf(const GameState& c) const {
    Attack a;
    a.chosen = c.aiAttacks == 1 && c.attackFrom >= 1 && c.attackTo >= 1;
    a.airborne = a.chosen && c.aiAirborne == 1;
    a.from = a.chosen ? c.attackFrom : 0;
    a.to = a.chosen ? c.attackTo : 0;
    a.armies = a.chosen ? c.attackArmies : 0;
    return a;
}

ComputerGeneral::Attack ComputerGeneral::planDeploymentFor(int armies,
                                                           std::deque<Placement>& placements) {
    GameState& c = shadow();
    c.newArmies = armies;
    const Armies before = armiesOf(c);
    resetAiChoice(shadow_);
    planDeployment(shadow_, placeQuietly);
    placements.clear();
    for (int k = 1; k <= kCountries; ++k)
        if (c.armiesOn(k) > before[k]) placements.push_back({k, c.armiesOn(k) - before[k]});
    return attackOf(c);
}

ComputerGeneral::Attack ComputerGeneral::planNextAttack() {
    shadow();
    resetAiChoice(shadow_);
    chooseNextAttack(shadow_);
    return attackOf(shadow_.g);
}

std::deque<ComputerGeneral::Move> ComputerGeneral::planTransfer() {
    GameState& c = shadow();
    const Armies before = armiesOf(c);
    aiTransfer(shadow_);
    return routeTransfers(c, before, armiesOf(c), transfersLeftUndone);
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

void ComputerGeneral::act(WaitKind kind) {
    ++actions;
    const SpielModel& w = s_.w.spiel;
    const std::string wait = std::to_string(static_cast<int>(kind)) + "|" +
                             w.lblUeberschrift.caption + "|" + w.lblEingabe.caption;
    const bool again = wait == lastWait_;
    lastWait_ = wait;
    if (again && (kind == WaitKind::kClick || kind == WaitKind::kNumber)) ++refusals;
    switch (kind) {
        case WaitKind::kAcknowledge:
            p_.pressOk();
            break;
        case WaitKind::kQuestion:
            answerQuestion();
            break;
        case WaitKind::kClick:
            if (again) {
                // The plan did not fit: any country the prompt accepts.
                const std::string& prompt = w.lblEingabe.caption;
                const bool foreign = contains(prompt, "you will attack");
                const bool source = contains(prompt, "starts");
                const int c = fallbackCountry(!foreign, source ? 2 : 1);
                p_.clickCountry(c ? c : 1);
            } else {
                clickCountry();
            }
            break;
        case WaitKind::kNumber:
            enterNumber();
            break;
        case WaitKind::kDialog:
            pressDialogButton();
            break;
        case WaitKind::kPause:
            break;
    }
}

int ComputerGeneral::fallbackCountry(bool own, int minArmies) const {
    const GameState& g = s_.g;
    const int me = g.currentPlayer;
    for (int c = 1; c <= kCountries; ++c) {
        if ((g.countryOwner[c] == me) != own || g.armiesOn(c) < minArmies) continue;
        if (own) {
            bool enemy = false;
            forNeighbours(g, c, [&](int n) { enemy |= g.countryOwner[n] != me; });
            if (minArmies > 1 && !enemy) continue;
        } else if (g.airborneAttack != 1 && !isNeighbour(g, c, g.attackFrom)) {
            continue;
        }
        return c;
    }
    return 0;
}

void ComputerGeneral::answerQuestion() {
    const std::string& yes = s_.w.spiel.cmdJa.caption;
    if (yes == "Attack !" || yes == "Continue attacks !") {
        ensureAttack();
        if (!attack_.chosen) attackKnown_ = false;
        p_.answer(attack_.chosen);
    } else if (yes == "Transfer !") {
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
    const GameState& g = s_.g;
    const std::string& prompt = s_.w.spiel.lblEingabe.caption;
    int country = 0;
    if (contains(prompt, "you'll occupy")) {
        // The start editor: the first free country.
        for (int c = 1; c <= kCountries && !country; ++c)
            if (g.countryOwner[c] == 0) country = c;
    } else if (contains(prompt, "attack starts") || contains(prompt, "airborne assault starts")) {
        ensureAttack();
        country = attack_.from;
    } else if (contains(prompt, "you will attack")) {
        country = attack_.to;
    } else if (contains(prompt, "transfer starts")) {
        if (!moves_.empty()) country = moves_.front().from;
    } else if (contains(prompt, "destination")) {
        if (!moves_.empty()) country = moves_.front().to;
    } else if (contains(prompt, "one of your countries")) {
        if (!placements_.empty()) {
            country = placements_.front().country;
            placements_.pop_front();
        }
    }
    if (!country) country = fallbackCountry(true, 1);
    p_.clickCountry(country ? country : 1);
}

void ComputerGeneral::enterNumber() {
    const GameState& g = s_.g;
    const std::string& heading = s_.w.spiel.lblUeberschrift.caption;
    const int limit = g.numberLimit;
    int n = limit;
    if (startsWith(heading, "Deployment of") || startsWith(heading, "Still to be stationed")) {
        if (startsWith(heading, "Deployment of")) {
            // 1. The whole deployment and the attack after it, at once.
            attack_ = planDeploymentFor(limit, placements_);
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
                if (!where) where = fallbackCountry(true, 1);
                placements_.push_back({where, limit - planned});
            }
        }
        if (placements_.empty()) placements_.push_back({fallbackCountry(true, 1), limit});
        n = placements_.front().armies;
    } else if (startsWith(heading, "Order the number of your attacking armies")) {
        n = attack_.armies;
        attackKnown_ = false;
    } else if (startsWith(heading, "Occupation of")) {
        n = computerOccupationArmies(g, g.airborneAttack == 1);
    } else if (startsWith(heading, "Order the number of armies to transfer")) {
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
