/*
 * Each function checks its arguments against the game state and, only when every check passes,
 * changes the board and returns Refusal::kNone; the first failed check returns its reason and
 * nothing is written. An attack runs in this order. orderAttackOn stores the two countries, the
 * attacking armies and both strengths in the attack fields. takeLosses then reads and lowers them
 * throw by throw. occupyConquered moves in once the attacked country holds no armies. Card
 * exchange pairs firstCardSetHeld, which picks the set, with handInCardSet, which removes that set
 * and raises the game's exchange count and value.
 */
#include "core/board_changes.h"

namespace velkor {

namespace {

// Countries are numbered from 1, so 0 and anything above kCountries are refused.
bool isCountry(int c) {
    return c >= 1 && c <= kCountries;
}

// Player slots run 1..kPlayers; 0, the owner of an unowned country, is not a player.
bool isPlayer(int p) {
    return p >= 1 && p <= kPlayers;
}

// The current player's own country, checked in the order a refusal is
// worth telling: no country at all, then a foreign one.
Refusal ownCountry(const GameState& g, int c) {
    // The current player is checked before the owner comparison, so with currentPlayer 0 an
    // unowned country (owner 0) is not taken as the player's own.
    if (!isCountry(c)) return Refusal::kNoSuchCountry;
    if (!isPlayer(g.currentPlayer)) return Refusal::kNoSuchPlayer;
    if (g.countryOwner[c] != g.currentPlayer) return Refusal::kNotOwn;
    return Refusal::kNone;
}

}  // namespace

const char* refusalName(Refusal r) {
    switch (r) {
        case Refusal::kNone:
            return "none";
        case Refusal::kNoSuchCountry:
            return "no such country";
        case Refusal::kNoSuchPlayer:
            return "no such player";
        case Refusal::kNotOwn:
            return "not own";
        case Refusal::kOwn:
            return "own";
        case Refusal::kSameCountry:
            return "same country";
        case Refusal::kTooFewArmies:
            return "too few armies";
        case Refusal::kNotNeighbour:
            return "not a neighbour";
        case Refusal::kBadNumber:
            return "bad number";
        case Refusal::kNotConquered:
            return "not conquered";
        case Refusal::kNoSet:
            return "no set";
    }
    // Reached only for a value outside the listed enumerators, since each of those returns above.
    return "?";
}

Refusal deployArmies(GameState& g, int country, int armies) {
    if (const Refusal r = ownCountry(g, country); r != Refusal::kNone) return r;
    // Zero or negative armies are refused rather than deploying nothing.
    if (armies < 1) return Refusal::kBadNumber;
    // The new total is written back through armiesRef, so deploying 3 onto a country holding 4
    // leaves 7.
    g.armiesRef(country) = static_cast<int>(g.armiesOn(country) + armies);
    return Refusal::kNone;
}

Refusal checkAttackSource(const GameState& g, int country) {
    if (const Refusal r = ownCountry(g, country); r != Refusal::kNone) return r;
    // One army must stay behind, so a country with a single army cannot attack.
    if (g.armiesOn(country) < 2) return Refusal::kTooFewArmies;
    return Refusal::kNone;
}

Refusal checkAttackTarget(const GameState& g, int from, int to, bool airborne) {
    if (!isCountry(from) || !isCountry(to)) return Refusal::kNoSuchCountry;
    if (to == from) return Refusal::kSameCountry;
    // The target is compared with the current player, so an unowned country (owner 0) counts as
    // foreign.
    if (g.countryOwner[to] == g.currentPlayer) return Refusal::kOwn;
    // An airborne attack skips the border test and may reach any foreign country.
    if (!airborne && !isNeighbour(g, to, from)) return Refusal::kNotNeighbour;
    return Refusal::kNone;
}

Refusal orderAttackOn(GameState& g, int from, int to, int armies, bool airborne) {
    if (const Refusal r = checkAttackSource(g, from); r != Refusal::kNone) return r;
    if (const Refusal r = checkAttackTarget(g, from, to, airborne); r != Refusal::kNone) return r;
    // With 5 armies on `from` the order may take 1 to 4, as one stays behind.
    if (armies < 1 || armies > g.armiesOn(from) - 1) return Refusal::kBadNumber;
    g.attackFrom = from;
    g.attackTo = to;
    g.attackArmies = armies;
    // Both strengths are copied as they stand when the order is given; takeLosses lowers these
    // copies in step with the board.
    g.attackerArmies = g.armiesOn(from);
    g.defenderArmies = g.armiesOn(to);
    return Refusal::kNone;
}

Refusal takeLosses(GameState& g, int attackerLoss, int defenderLoss) {
    // The countries come from the attack fields set by orderAttackOn; if those fields hold no
    // country numbers, the throw is refused.
    if (!isCountry(g.attackFrom) || !isCountry(g.attackTo)) return Refusal::kNoSuchCountry;
    // Each loss is 0..3 and no more than that side has left in the battle: with 2 attacking armies
    // left, an attacker loss of 3 is refused.
    if (attackerLoss < 0 || attackerLoss > 3 || attackerLoss > g.attackArmies || defenderLoss < 0 ||
        defenderLoss > 3 || defenderLoss > g.defenderArmies)
        return Refusal::kBadNumber;
    g.attackArmies -= attackerLoss;
    g.defenderArmies -= defenderLoss;
    // The board loses the same armies as the battle counters, so the two stay in step.
    g.armiesRef(g.attackFrom) = static_cast<int>(g.armiesOn(g.attackFrom) - attackerLoss);
    g.armiesRef(g.attackTo) = static_cast<int>(g.armiesOn(g.attackTo) - defenderLoss);
    return Refusal::kNone;
}

Refusal occupyConquered(GameState& g, int armies) {
    const int from = g.attackFrom;
    const int to = g.attackTo;
    if (!isCountry(from) || !isCountry(to)) return Refusal::kNoSuchCountry;
    if (from == to) return Refusal::kSameCountry;
    // The conqueror is the owner of the attacking country rather than the current player.
    const int conqueror = g.countryOwner[from];
    if (!isPlayer(conqueror)) return Refusal::kNoSuchPlayer;
    if (g.countryOwner[to] == conqueror) return Refusal::kOwn;
    // takeLosses must first have emptied the country; any army left on it refuses the occupation.
    if (g.armiesOn(to) != 0) return Refusal::kNotConquered;
    if (armies < 1 || armies > g.armiesOn(from) - 1) return Refusal::kBadNumber;
    // The loser's row for the country is empty already and stays so.
    g.armyTable[g.countryOwner[to] + 1][to] = 0;
    // isPlayer above keeps the conqueror within 1..kPlayers, so the narrowing to uint8 loses
    // nothing.
    g.countryOwner[to] = static_cast<std::uint8_t>(conqueror);
    g.armiesRef(from) = static_cast<int>(g.armiesOn(from) - armies);
    // The country held 0 armies, so its count is set to the moving armies rather than added to.
    g.armiesRef(to) = static_cast<int>(armies);
    return Refusal::kNone;
}

Refusal shiftArmies(GameState& g, int from, int to, int armies) {
    // Both ends must belong to the current player, so a transfer into a foreign country is refused
    // as kNotOwn.
    if (const Refusal r = ownCountry(g, from); r != Refusal::kNone) return r;
    if (const Refusal r = ownCountry(g, to); r != Refusal::kNone) return r;
    if (from == to) return Refusal::kSameCountry;
    if (!isNeighbour(g, to, from)) return Refusal::kNotNeighbour;
    if (armies < 1 || armies > g.armiesOn(from) - 1) return Refusal::kBadNumber;
    g.armiesRef(from) = static_cast<int>(g.armiesOn(from) - armies);
    g.armiesRef(to) = static_cast<int>(g.armiesOn(to) + armies);
    return Refusal::kNone;
}

int firstCardSetHeld(const GameState& g, int player) {
    if (!isPlayer(player)) return -1;
    // Sets are tried in kCardSets order and the first fully held one wins: holding kinds 1, 3, 3
    // and 4 fails {1,2,3} and {1,2,4} and returns 2 for {1,3,4}.
    for (int set = 0; set < static_cast<int>(kCardSets.size()); ++set) {
        bool held = true;
        // One card of each kind in the set is enough; extra cards of a kind make no difference.
        for (int kind : kCardSets[set])
            if (g.cardsHeld[player][kind] == 0) held = false;
        if (held) return set;
    }
    return -1;
}

Refusal handInCardSet(GameState& g, int player) {
    if (!isPlayer(player)) return Refusal::kNoSuchPlayer;
    const int set = firstCardSetHeld(g, player);
    // Without a set nothing is handed in and nothing is gained, so no count
    // can fall below zero.
    if (set < 0) return Refusal::kNoSet;

    // The count rises before the value is worked out, so the first exchange sees 1 and adds 4.
    ++g.exchangeCount;
    for (int kind : kCardSets[set]) --g.cardsHeld[player][kind];
    // The value counts over the whole game, whichever powers exchange:
    // 4, 6, 8, 10, 12, 15, 20, 25 ...
    if (g.exchangeCount == 1)
        g.exchangeArmies += 4;
    else if (g.exchangeCount <= 5)
        g.exchangeArmies += 2;
    else if (g.exchangeCount == 6)
        g.exchangeArmies += 3;
    else
        g.exchangeArmies += 5;
    return Refusal::kNone;
}

Refusal handOverCards(GameState& g, int loser, int conqueror) {
    if (!isPlayer(loser) || !isPlayer(conqueror)) return Refusal::kNoSuchPlayer;
    // Handing cards to oneself is refused; otherwise the loop would add the hand to itself and
    // then zero it.
    if (loser == conqueror) return Refusal::kOwn;
    // Kinds 1..4 include the joker; each of the loser's counts is added to the conqueror's before
    // it is zeroed.
    for (int kind = 1; kind <= 4; ++kind) {
        g.cardsHeld[conqueror][kind] += g.cardsHeld[loser][kind];
        g.cardsHeld[loser][kind] = 0;
    }
    return Refusal::kNone;
}

}  // namespace velkor
