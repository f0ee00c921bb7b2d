// The changes a turn makes to the board, each on its own: deploying,
// ordering an attack, a throw's losses, occupying, transferring, exchanging
// cards and a capitulation's hand-over. Each checks what it is given (a
// country, an owner, a neighbour, a count) before it touches the board, and
// changes the board only: what the player sees of it is drawn by the phase
// that called it. The human prompts and the computer's moves go through the
// same functions, so both are held to the same rules.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace velkor {

// Why a change was refused; kNone when it was made. A refused change leaves
// the game state as it was.
enum class Refusal : std::uint8_t {
    kNone,
    kNoSuchCountry,  // not a country of the map (1..42)
    kNoSuchPlayer,   // not a player slot (1..4)
    kNotOwn,         // the country belongs to another power
    kOwn,            // the country is the mover's own, where a foreign one is needed
    kSameCountry,    // a move from a country onto itself
    kTooFewArmies,   // fewer than two armies: one must always stay behind
    kNotNeighbour,   // the two countries do not border
    kBadNumber,      // a number of armies the move cannot take
    kNotConquered,   // the attacked country still has defenders
    kNoSet,          // no set of three cards to exchange
};

// What a player sees when a click or a number is refused is the phase's
// business; this names the reason for tests and logs.
const char* refusalName(Refusal r);

// The current player puts `armies` (1 or more) new armies on his own country.
Refusal deployArmies(GameState& g, int country, int armies);

// Whether the current player may start an attack from `country`: his own,
// with two armies or more. Whether an enemy is within reach is the order's
// question.
Refusal checkAttackSource(const GameState& g, int country);
// Whether `to` may be attacked from `from`: a foreign country, and a
// neighbour unless the attack comes from the air.
Refusal checkAttackTarget(const GameState& g, int from, int to, bool airborne);
// The order of an attack: `armies` of the armies on `from` (one stays
// behind) against `to`. Sets the attack fields of the turn: the countries,
// the attacking armies and both countries' strength as they stand.
Refusal orderAttackOn(GameState& g, int from, int to, int armies, bool airborne);

// The losses of one throw of the ordered battle, taken off the attacking
// armies and the defenders and off both countries. No side loses more than
// three armies in a throw, nor more than it has in the battle.
Refusal takeLosses(GameState& g, int attackerLoss, int defenderLoss);

// After a battle the defender lost: the attacked country changes hands, and
// `armies` move in from the attacking country, where one at least stays.
Refusal occupyConquered(GameState& g, int armies);

// The current player moves `armies` from one of his countries to a
// neighbouring one of his own; one army stays behind.
Refusal shiftArmies(GameState& g, int from, int to, int armies);

// The sets of card kinds in the order they are handed in: a joker (kind 4)
// only when no set of three plain kinds is held, and then with the lowest
// plain kinds.
inline constexpr std::array<std::array<int, 3>, 4> kCardSets{{
    {1, 2, 3},
    {1, 2, 4},
    {1, 3, 4},
    {2, 3, 4},
}};
// The first set the player holds (index into kCardSets), or -1 when he holds
// none or is no player.
int firstCardSetHeld(const GameState& g, int player);

// The player hands in the first set of cards he holds and the game's
// exchange count and value go up; the armies it brings are the caller's.
Refusal handInCardSet(GameState& g, int player);

// A capitulating power's conquer cards go to its conqueror. A loser holding
// no cards hands over nothing, and that is no refusal.
Refusal handOverCards(GameState& g, int loser, int conqueror);

}  // namespace velkor
