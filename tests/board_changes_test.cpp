// The board changes of a turn on their own, without a window: what each
// refuses, that a refused change leaves the game as it was, and that an
// accepted one moves exactly the armies it names.
#include "core/board_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/board_invariants.h"
#include "tests/support.h"

namespace velkor {
namespace {

using BoardChanges = test::BoardFixture;

// Player 1 holds Alaska (1), N.W. Territories (2), Alberta (4) and
// Argentine (13); player 2 the rest, Kamschatka (33) among them.
constexpr int kAlaska = 1, kNWTerritories = 2, kAlberta = 4, kArgentine = 13, kKamschatka = 33,
              kQueensland = 42;

// Every slot, index 0 included, starts as player 2's, and only the four named countries go to
// player 1, so Kamschatka, Queensland and every other country are enemy ground for player 1.
std::array<int, 43> lineUp() {
    std::array<int, 43> owners{};
    owners.fill(2);
    for (int c : {kAlaska, kNWTerritories, kAlberta, kArgentine}) owners[c] = 1;
    return owners;
}

// What a change may touch, compared as a whole.
struct Snapshot {
    // Copies everything a board change may write: the owners, the army rows, the cards, the five
    // battle fields and the two exchange counters. Fields left out, such as currentPlayer or
    // newArmies, may differ without the comparison noticing.
    explicit Snapshot(const GameState& g)
        : owner(g.countryOwner),
          armies(g.armyTable),
          cards(g.cardsHeld),
          attack{g.attackFrom, g.attackTo, g.attackArmies, g.attackerArmies, g.defenderArmies},
          exchanges{g.exchangeCount, g.exchangeArmies} {}
    // Defaulted, so two snapshots are equal only when every member compares equal.
    bool operator==(const Snapshot&) const = default;
    Table<std::uint8_t, kCountries> owner;
    // Row owner + 1 holds a player's armies, as the sound-board check reads it: player 1's Alberta
    // is row 2 in the accepted-change test.
    std::array<std::array<std::int32_t, kCountries + 1>, 6> armies;
    std::array<std::array<std::int32_t, 5>, 5> cards;
    // attackFrom, attackTo, attackArmies, attackerArmies and defenderArmies, in that order and
    // widened to 64 bits.
    std::array<std::int64_t, 5> attack;
    std::array<std::int64_t, 2> exchanges;
};

// Summed in 64 bits over countries 1..kCountries. A change that only moves armies between
// countries keeps the sum; deployment and losses alter it.
std::int64_t armiesOfAll(const GameState& g) {
    std::int64_t sum = 0;
    for (int c = 1; c <= kCountries; ++c) sum += g.armiesOn(c);
    return sum;
}

// Every case starts from the same reset board and runs its setup. It then snapshots, runs one
// change, and checks the refusal and that the snapshot stayed equal exactly when the change was
// refused.
TEST_F(BoardChanges, EachRefusesWhatTheRulesForbidAndThenChangesNothing) {
    // These pin the map's borders, so the far-away cases fail on the rule they name rather than on
    // a changed map.
    ASSERT_TRUE(isNeighbour(g, kAlaska, kKamschatka));
    ASSERT_TRUE(isNeighbour(g, kAlaska, kNWTerritories));
    ASSERT_FALSE(isNeighbour(g, kAlaska, kQueensland));
    ASSERT_FALSE(isNeighbour(g, kAlaska, kArgentine));

    // The battle's state after an order of 3 of Alaska's 5 armies against
    // Kamschatka's 2.
    auto ordered = [](GameState& s) {
        // attackerArmies is left at the zero the loop resets it to.
        s.attackFrom = kAlaska;
        s.attackTo = kKamschatka;
        s.attackArmies = 3;
        s.defenderArmies = 2;
    };
    // Kamschatka after the defenders' last army fell.
    auto conquered = [&](GameState& s) {
        ordered(s);
        // The defender's armies reach zero while player 2 still owns the country, the state
        // occupyConquered accepts; with 'ordered' alone it refuses with kNotConquered.
        s.armiesRef(kKamschatka) = 0;
    };
    auto noSetup = [](GameState&) {};
    using Change = std::function<Refusal(GameState&)>;
    struct Case {
        const char* what;
        std::function<void(GameState&)> setup;
        Change change;
        Refusal expected;
    };
    // The counts trace the loop's board. Alaska holds 5, so 4 may attack, shift or move in, while
    // 5 is refused because one army must stay. Kamschatka's 2 defenders make a loss of 3 too many.
    // With no battle ordered, a loss is refused with kNoSuchCountry. The airborne flag lets Alaska
    // reach Queensland, which is refused by land.
    const Case cases[] = {
        {"deploy on an own country", noSetup,
         [](GameState& s) { return deployArmies(s, kAlaska, 3); }, Refusal::kNone},
        {"deploy on a foreign one", noSetup,
         [](GameState& s) { return deployArmies(s, kKamschatka, 3); }, Refusal::kNotOwn},
        {"deploy on no country", noSetup, [](GameState& s) { return deployArmies(s, 0, 3); },
         Refusal::kNoSuchCountry},
        {"deploy beyond the map", noSetup, [](GameState& s) { return deployArmies(s, 43, 3); },
         Refusal::kNoSuchCountry},
        {"deploy nothing", noSetup, [](GameState& s) { return deployArmies(s, kAlaska, 0); },
         Refusal::kBadNumber},
        {"deploy for no player", [](GameState& s) { s.currentPlayer = 0; },
         [](GameState& s) { return deployArmies(s, kAlaska, 1); }, Refusal::kNoSuchPlayer},

        {"attack a neighbour", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kKamschatka, 4, false); },
         Refusal::kNone},
        {"attack with every army", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kKamschatka, 5, false); },
         Refusal::kBadNumber},
        {"attack with none", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kKamschatka, 0, false); },
         Refusal::kBadNumber},
        {"attack from a single army", noSetup,
         [](GameState& s) { return orderAttackOn(s, kArgentine, 12, 1, false); },
         Refusal::kTooFewArmies},
        {"attack from a foreign country", noSetup,
         [](GameState& s) { return orderAttackOn(s, kKamschatka, kAlaska, 1, false); },
         Refusal::kNotOwn},
        {"attack an own country", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kNWTerritories, 1, false); },
         Refusal::kOwn},
        {"attack the country itself", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kAlaska, 1, false); },
         Refusal::kSameCountry},
        {"attack far away by land", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kQueensland, 1, false); },
         Refusal::kNotNeighbour},
        {"attack far away from the air", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, kQueensland, 1, true); },
         Refusal::kNone},
        {"attack no country", noSetup,
         [](GameState& s) { return orderAttackOn(s, kAlaska, 200, 1, true); },
         Refusal::kNoSuchCountry},

        {"a throw's losses", ordered, [](GameState& s) { return takeLosses(s, 1, 1); },
         Refusal::kNone},
        {"more than three lost in a throw", ordered,
         [](GameState& s) { return takeLosses(s, 4, 0); }, Refusal::kBadNumber},
        {"more defenders lost than fight", ordered,
         [](GameState& s) { return takeLosses(s, 0, 3); }, Refusal::kBadNumber},
        {"a negative loss", ordered, [](GameState& s) { return takeLosses(s, -1, 1); },
         Refusal::kBadNumber},
        {"losses with no battle ordered", noSetup, [](GameState& s) { return takeLosses(s, 1, 0); },
         Refusal::kNoSuchCountry},

        {"move into the conquered country", conquered,
         [](GameState& s) { return occupyConquered(s, 4); }, Refusal::kNone},
        {"leave the attacking country empty", conquered,
         [](GameState& s) { return occupyConquered(s, 5); }, Refusal::kBadNumber},
        {"move in with nothing", conquered, [](GameState& s) { return occupyConquered(s, 0); },
         Refusal::kBadNumber},
        {"move in while defenders stand", ordered,
         [](GameState& s) { return occupyConquered(s, 1); }, Refusal::kNotConquered},

        {"transfer to an own neighbour", noSetup,
         [](GameState& s) { return shiftArmies(s, kAlaska, kNWTerritories, 4); }, Refusal::kNone},
        {"transfer every army", noSetup,
         [](GameState& s) { return shiftArmies(s, kAlaska, kNWTerritories, 5); },
         Refusal::kBadNumber},
        {"transfer to an enemy", noSetup,
         [](GameState& s) { return shiftArmies(s, kAlaska, kKamschatka, 1); }, Refusal::kNotOwn},
        {"transfer far away", noSetup,
         [](GameState& s) { return shiftArmies(s, kAlaska, kArgentine, 1); },
         Refusal::kNotNeighbour},
        {"transfer onto itself", noSetup,
         [](GameState& s) { return shiftArmies(s, kAlaska, kAlaska, 1); }, Refusal::kSameCountry},
        {"transfer from an enemy", noSetup,
         [](GameState& s) { return shiftArmies(s, kKamschatka, kAlaska, 1); }, Refusal::kNotOwn},

        {"hand in a set",
         [](GameState& s) {
             // One card each of kinds 1 and 2 plus one of kind 4, the joker, as the card test
             // below shows.
             s.cardsHeld[1] = {0, 1, 1, 0, 1};
         },
         [](GameState& s) { return handInCardSet(s, 1); }, Refusal::kNone},
        {"three of a kind are no set",
         [](GameState& s) {
             // Three cards of kind 1 are refused with kNoSet, so identical kinds do not make a set
             // here.
             s.cardsHeld[1] = {0, 3, 0, 0, 0};
         },
         [](GameState& s) { return handInCardSet(s, 1); }, Refusal::kNoSet},
        {"no player hands in", noSetup, [](GameState& s) { return handInCardSet(s, 5); },
         Refusal::kNoSuchPlayer},

        {"cards go to the conqueror",
         [](GameState& s) {
             // Player 2's cards, to be handed over to player 1: the first argument is the giver,
             // the second the receiver.
             s.cardsHeld[2] = {0, 1, 0, 2, 0};
         },
         [](GameState& s) { return handOverCards(s, 2, 1); }, Refusal::kNone},
        {"to oneself", noSetup, [](GameState& s) { return handOverCards(s, 1, 1); }, Refusal::kOwn},
        {"from no player", noSetup, [](GameState& s) { return handOverCards(s, 0, 1); },
         Refusal::kNoSuchPlayer},
    };
    // g is shared by all cases, so each pass resets everything an earlier case or its setup may
    // have changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOwners(lineUp());
        g.armiesRef(kAlaska) = 5;
        g.armiesRef(kKamschatka) = 2;
        g.currentPlayer = 1;
        // Emptied so the card cases see only the hands their setup gives.
        g.cardsHeld = {};
        // Zeroed so the battle cases see an order only when 'ordered' or 'conquered' writes one.
        // 'losses with no battle ordered' relies on attackFrom being 0.
        g.attackFrom = g.attackTo = g.attackArmies = 0;
        g.attackerArmies = g.defenderArmies = 0;
        c.setup(g);
        // Taken after the setup, so only the change itself is compared.
        const Snapshot before(g);
        const Refusal r = c.change(g);
        EXPECT_EQ(r, c.expected) << refusalName(r);
        // A refused change must leave the snapshot equal; an accepted one must change at least one
        // snapshotted field.
        if (c.expected != Refusal::kNone)
            EXPECT_TRUE(Snapshot(g) == before) << "a refused change touched the game";
        else
            EXPECT_FALSE(Snapshot(g) == before) << "an accepted change changed nothing";
    }
}

// The armies a change names are the armies that move: none appear or vanish
// on the way, the owner's row holds them, and the board keeps its rules.
TEST_F(BoardChanges, AcceptedChangesMoveExactlyTheArmiesTheyName) {
    // One chain of accepted changes, each checked by its exact counts: deploy, shift, order, two
    // throws, then occupation.
    setOwners(lineUp());
    g.currentPlayer = 1;
    g.armiesRef(kAlaska) = 5;
    g.armiesRef(kKamschatka) = 2;
    std::int64_t total = armiesOfAll(g);

    // Alberta starts with 1 army, so deploying 6 leaves 7 in player 1's row 2 and raises the total
    // by 6.
    ASSERT_EQ(deployArmies(g, kAlberta, 6), Refusal::kNone);
    EXPECT_EQ(g.armyTable[2][kAlberta], 7);
    EXPECT_EQ(armiesOfAll(g), total += 6);

    // Shifting 6 leaves Alberta 7 - 6 = 1 and brings Alaska to 5 + 6 = 11; the total is unchanged.
    ASSERT_EQ(shiftArmies(g, kAlberta, kAlaska, 6), Refusal::kNone);
    EXPECT_EQ(g.armiesOn(kAlberta), 1);
    EXPECT_EQ(g.armiesOn(kAlaska), 11);
    EXPECT_EQ(armiesOfAll(g), total);

    // Ordering 10 of Alaska's 11 records the armies on both sides at the order: attackerArmies 11
    // and defenderArmies 2.
    ASSERT_EQ(orderAttackOn(g, kAlaska, kKamschatka, 10, false), Refusal::kNone);
    EXPECT_EQ(g.attackerArmies, 11);
    EXPECT_EQ(g.defenderArmies, 2);
    // Throws of (1, 1) and (0, 1) cost the attack 1 of its 10, leaving 9, and Alaska 11 - 1 = 10.
    // Kamschatka loses both defenders, so 3 armies leave the board.
    ASSERT_EQ(takeLosses(g, 1, 1), Refusal::kNone);
    ASSERT_EQ(takeLosses(g, 0, 1), Refusal::kNone);
    EXPECT_EQ(g.attackArmies, 9);
    EXPECT_EQ(g.defenderArmies, 0);
    EXPECT_EQ(g.armiesOn(kAlaska), 10);
    EXPECT_EQ(g.armiesOn(kKamschatka), 0);
    EXPECT_EQ(armiesOfAll(g), total -= 3);

    // Moving the 9 in gives Kamschatka to player 1, puts the 9 in row 2, empties row 3 and leaves
    // Alaska 10 - 9 = 1.
    ASSERT_EQ(occupyConquered(g, 9), Refusal::kNone);
    EXPECT_EQ(g.countryOwner[kKamschatka], 1);
    EXPECT_EQ(g.armyTable[2][kKamschatka], 9);
    EXPECT_EQ(g.armyTable[3][kKamschatka], 0);
    EXPECT_EQ(g.armiesOn(kAlaska), 1);
    EXPECT_EQ(armiesOfAll(g), total);
    EXPECT_TRUE(test::boardIsSound(g));
    // Won once, it is the conqueror's own: no second occupation.
    EXPECT_EQ(occupyConquered(g, 1), Refusal::kOwn);
}

// Kinds 1 to 3 are plain and kind 4 is the joker: player 1 holds two of kind 1 and one each of
// kind 2, kind 3 and the joker.
TEST_F(BoardChanges, CardsAreHandedInSetBySetAndHandedOverWhole) {
    g.cardsHeld[1] = {0, 2, 1, 1, 1};
    g.cardsHeld[3] = {0, 0, 0, 5, 2};
    // Plain kinds first; the joker is kept while a plain set is held.
    ASSERT_EQ(handInCardSet(g, 1), Refusal::kNone);
    // One each of kinds 1, 2 and 3 went. The second kind 1 and the joker stay, which is no set, so
    // the next hand-in is refused.
    EXPECT_EQ(g.cardsHeld[1], (std::array<std::int32_t, 5>{0, 1, 0, 0, 1}));
    EXPECT_EQ(handInCardSet(g, 1), Refusal::kNoSet);
    EXPECT_EQ(g.exchangeCount, 1);
    EXPECT_EQ(g.exchangeArmies, 4);

    // Player 3's whole hand goes to player 1: 5 of kind 3 and 2 jokers join player 1's 1 of kind 1
    // and 1 joker.
    ASSERT_EQ(handOverCards(g, 3, 1), Refusal::kNone);
    EXPECT_EQ(g.cardsHeld[1], (std::array<std::int32_t, 5>{0, 1, 0, 5, 3}));
    EXPECT_EQ(g.cardsHeld[3], (std::array<std::int32_t, 5>{}));
    // The joker now completes a set with kinds 1 and 3.
    ASSERT_EQ(firstCardSetHeld(g, 1), 2);
    ASSERT_EQ(handInCardSet(g, 1), Refusal::kNone);
    // The second exchange raises exchangeArmies from 4 to 6.
    EXPECT_EQ(g.exchangeArmies, 6);
}

}  // namespace
}  // namespace velkor
