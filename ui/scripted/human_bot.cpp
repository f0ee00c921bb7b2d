#include "ui/scripted/human_bot.h"

#include "core/session.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

HumanBot::HumanBot(Session& s, ScriptedPlatform& p, std::uint32_t seed) : s_(s), p_(p), rng_(seed) {
    p_.whenIdle = [this](WaitKind kind) { act(kind); };
    p_.answerQuestion = [this](const std::string&) -> std::optional<MsgResult> {
        return wantsAnotherGame ? MsgResult::kYes : MsgResult::kNo;
    };
}

void HumanBot::act(WaitKind kind) {
    ++actions;
    switch (kind) {
        case WaitKind::kAcknowledge:
            p_.pressOk();
            break;
        case WaitKind::kQuestion:
            answerQuestion();
            break;
        case WaitKind::kClick:
            clickCountry();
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
        if (std::uniform_int_distribution<int>(0, seen++)(rng_) == 0) chosen = c;
    }
    return chosen;
}

// The attack with the best odds: most attackers against fewest defenders.
bool HumanBot::planAttack() {
    const GameState& g = s_.g;
    int best = -1000;
    planFrom_ = planTo_ = 0;
    for (int c = 1; c <= kCountries; ++c) {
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
    const SpielModel& w = s_.w.spiel;
    const std::string& yes = w.cmdJa.caption;
    if (yes == "Attack !" || yes == "Continue attacks !") {
        p_.answer(planAttack());
    } else if (yes == "Transfer !") {
        p_.answer(std::uniform_int_distribution<int>(0, 2)(rng_) == 0);
    } else {
        p_.answer(true);
    }
}

void HumanBot::clickCountry() {
    const GameState& g = s_.g;
    const std::string& prompt = s_.w.spiel.lblEingabe.caption;
    sameprompt_ = prompt == lastPrompt_ ? sameprompt_ + 1 : 0;
    lastPrompt_ = prompt;
    const bool retry = sameprompt_ > 0;
    int country = 0;

    if (contains(prompt, "you'll occupy")) {
        // The start editor: the first free country.
        for (int c = 1; c <= kCountries && !country; ++c)
            if (g.countryOwner[c] == 0) country = c;
    } else if (contains(prompt, "attack starts") || contains(prompt, "airborne assault starts")) {
        if (!planFrom_ || retry) planAttack();
        country = planFrom_ && !retry ? planFrom_ : pickOwn(false, 2);
    } else if (contains(prompt, "you will attack")) {
        const int from = g.attackFrom;
        const bool airborneLeft = g.settings.airborne == 1 && g.airborneLeft[g.currentPlayer] > 0;
        if (!retry && planTo_ && isNeighbour(g, from, planTo_)) country = planTo_;
        // Now and then a weak enemy country further away: an airborne assault.
        if (!retry && likesAirborne && airborneLeft &&
            std::uniform_int_distribution<int>(0, 5)(rng_) == 0) {
            for (int c = 1; c <= kCountries; ++c)
                if (g.countryOwner[c] != g.currentPlayer && !isNeighbour(g, from, c) &&
                    g.armiesOn(c) < g.armiesOn(from)) {
                    country = c;
                    break;
                }
        }
        if (!country)
            forNeighbours(g, from, [&](int n) {
                if (!country && g.countryOwner[n] != g.currentPlayer) country = n;
            });
        // An airborne assault may hit any enemy country.
        for (int c = 1; c <= kCountries && !country; ++c)
            if (g.countryOwner[c] != g.currentPlayer) country = c;
        planFrom_ = planTo_ = 0;
    } else if (contains(prompt, "transfer starts")) {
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
    } else if (contains(prompt, "destination")) {
        forNeighbours(g, transferSource_, [&](int n) {
            if (!country && g.countryOwner[n] == g.currentPlayer) country = n;
        });
    } else if (!retry) {
        // Deployment: everything on the front country with the best prospect
        // against its weakest enemy neighbour.
        int best = -100000;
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
    if (!country) country = pickOwn(false, 1);
    if (!country) country = 1;
    p_.clickCountry(country);
}

void HumanBot::enterNumber() {
    const GameState& g = s_.g;
    // The start editor's limit is 9999: one army at a time there.
    const int n = g.numberLimit >= 9999 ? 1 : g.numberLimit;
    p_.typeNumber(std::to_string(n < 1 ? 1 : n));
}

void HumanBot::pressDialogButton() {
    WindowModel* dialog = p_.topDialog();
    if (!dialog) return;
    // Exchange when it may; accept offers; otherwise the first button shown.
    for (const char* name : {"cmdTausch", "cmdOK", "cmdStart", "cmdLLNein", "cmdNichtTausch"}) {
        Control* c = dialog->find(name);
        if (c && c->visible && c->enabled) {
            if (std::string(name) == "cmdOK" && dialog->find("cmdLLNein") && !likesAirborne)
                continue;
            p_.pressDialogButton(dialog->title, name);
            return;
        }
    }
}

}  // namespace velkor
