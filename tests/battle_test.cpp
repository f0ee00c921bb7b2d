// Dice, battles fought to the end with their display, the conquer card of a
// turn, the occupation and the end of a power or of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/board.h"
#include "core/map_data.h"
#include "rules/rules.h"
#include "tests/board_invariants.h"
#include "tests/support.h"
#include "ui/spiel_window.h"

namespace velkor {
namespace {

// The scripted platform, with a look at the board whenever the game waits.
class WatchingPlatform : public ScriptedPlatform {
  public:
    // Called with the kind of each wait before the scripted platform answers it. It lets a test
    // read the window model at the moment the game pauses. While the function is empty, waits pass
    // through unobserved.
    std::function<void(WaitKind)> onWait;
    void waitForEvents(double until, WaitKind kind) override {
        // The hook runs before the base wait, so the test sees the board as the game left it,
        // before the script's next key or click is applied.
        if (onWait) onWait(kind);
        ScriptedPlatform::waitForEvents(until, kind);
    }
};

// What a battle comes to by the rules: each throw up to three dice a side,
// attacker first, compared highest with highest, ties to the defender.
struct Outcome {
    // The armies each side still has when the battle stops. Exactly one of the two is 0.
    int attackLeft, defendLeft;
};
// The generator is taken by value, so the caller's copy is not advanced. Its draws must match
// fightBattle: all attacker dice, then all defender dice, on every throw. Example: 3 against 1
// throws attacker 5,3,2 and defender 4. Only one pair is compared, 5 beats 4, and the battle ends
// at {3, 0}.
Outcome referenceBattle(Random r, int attacking, int defending) {
    while (attacking > 0 && defending > 0) {
        // Each side throws as many dice as it has armies, capped at three. This holds for the
        // defender too.
        std::vector<int> a(std::min(attacking, 3)), d(std::min(defending, 3));
        for (int& die : a) die = r.oneTo(6);
        for (int& die : d) die = r.oneTo(6);
        // Reverse iterators sort the dice highest first, so index 0 holds the best die.
        std::sort(a.rbegin(), a.rend());
        std::sort(d.rbegin(), d.rend());
        // Only as many pairs as the smaller side threw are compared. The defender loses an army
        // only on a strictly higher attacker die, so a tie costs the attacker.
        for (std::size_t k = 0; k < std::min(a.size(), d.size()); ++k)
            (a[k] > d[k] ? defending : attacking)--;
    }
    return {attacking, defending};
}

// The first seed from 1 on whose battle ends as `fits` wants.
unsigned seedWhere(int attacking, int defending, const std::function<bool(Outcome)>& fits) {
    // The loop has no exit but the return. A predicate that no battle can satisfy keeps it
    // searching for ever.
    for (unsigned seed = 1;; ++seed) {
        // Each seed gets a fresh generator, so one probe's draws cannot shift the next.
        Random r;
        r.seed(seed);
        if (fits(referenceBattle(r, attacking, defending))) return seed;
    }
}

// World; Alice (1, human) attacks from Peru (11) against Brazil (12) of Bob
// (2, computer); Carl (3, computer) holds the countries from 30 on.
struct Battles : ::testing::Test {
    // Rebuilds the whole game and window from scratch. Tests that loop over cases call it again to
    // start each case from the same board.
    void SetUp() override {
        platform.attach(s);
        platform.useDataFolder(test::shippedData());
        resetGameState(g);
        g.settings.scenario = kWorld;
        discardSpielWindow(s);
        loadSpielWindow(s);
        platform.showWindow(s.w.spiel, false);
        disableOtherScenarioImages(s);
        loadCountryNames(g);
        loadContinentNames(g);
        loadMapData(g, platform.dataFolder());
        g.settings.name = {"", "Alice", "Bob", "Carl", "Dora"};
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        g.settings.flag = {0, 1, 1, 1, 1};
        g.settings.powersMinusOne = 2;
        g.settings.sound = 0;
        g.settings.blitzkrieg = 1;
        loadFlagPictures(s);
        // The deck cycles card kinds 2, 3, 1 from card 1 on, so the kind of card k is k % 3 + 1.
        // For example, card 18 is kind 1.
        for (int k = 1; k <= kCards; ++k) g.cardDeck[k] = static_cast<std::uint8_t>(k % 3 + 1);
        // Bob gets every country below 30 and Carl every one from 30 on, each with one army. Peru
        // is then handed to Alice.
        for (int c = 1; c <= kCountries; ++c) own(c, c < 30 ? 2 : 3, 1);
        own(11, 1, 1);
        drawBoard(s);
    }

    // Row 1 of the army table holds the country number, and player p keeps his armies in row p +
    // 1. Clearing rows 2 to 5 first leaves no armies from an earlier owner. For example, own(11,
    // 1, 4) leaves armyTable[2][11] = 4 and the other player rows at 0.
    void own(int country, int player, int armies) {
        for (int row = 2; row <= 5; ++row) g.armyTable[row][country] = 0;
        g.armyTable[1][country] = static_cast<std::int16_t>(country);
        g.countryOwner[country] = static_cast<std::uint8_t>(player);
        g.armyTable[player + 1][country] = static_cast<std::int16_t>(armies);
    }

    // The order as the attack orders leave it.
    void order(int from, int fromArmies, int to, int toArmies, int attacking) {
        // Both countries keep their present owners and only get new army counts.
        own(from, g.countryOwner[from], fromArmies);
        own(to, g.countryOwner[to], toArmies);
        // The current player and his kind come from the attacker's owner and the settings. A test
        // must therefore change settings.kind before calling order for it to take effect.
        g.currentPlayer = g.countryOwner[from];
        g.currentKind = g.settings.kind[g.currentPlayer];
        g.attackFrom = from;
        g.attackTo = to;
        // attackArmies is the number sent into battle. attackerArmies is the whole stack on the
        // attacking country.
        g.attackArmies = attacking;
        g.attackerArmies = static_cast<std::int16_t>(fromArmies);
        g.defenderArmies = static_cast<std::int16_t>(toArmies);
    }

    test::PlayFolder folder;
    // Members are built in declaration order, so the platform exists before the session that takes
    // it.
    WatchingPlatform platform;
    Session s{platform};
    // g and w are references into the session. They stay valid across repeated SetUp calls because
    // s itself is never replaced.
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
};

// rollDice must fill exactly n places and leave the rest at 0. Over 200 rounds every face from 1
// to 6 must show up at least once.
TEST(Dice, EachSideThrowsItsDiceSortedHighestFirst) {
    test::ScriptedSession t;
    Session& s = t.session;
    std::array<int, 7> seen{};
    for (int round = 0; round < 200; ++round) {
        // round % 7 cycles the dice count through 0 to 6. This includes 0 and counts above the
        // three a side may throw.
        const int n = round % 7;
        rollDice(s, n);
        for (int place = 1; place <= 6; ++place) {
            const int die = t.g.diceRolled[place];
            if (place > n) {
                EXPECT_EQ(die, 0) << "place " << place << " of " << n;
                continue;
            }
            ASSERT_TRUE(die >= 1 && die <= 6) << die;
            ++seen[die];
        }
        // throwDice is checked only for one to three dice. Even rounds throw for the attacker
        // (side 1), odd rounds for the defender (side 2).
        if (n < 1 || n > 3) continue;
        const int side = round % 2 + 1;
        throwDice(s, side, n);
        const auto& dice = side == 1 ? t.g.attackerDice : t.g.defenderDice;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(dice[k] == 0, k > n);
        EXPECT_TRUE(dice[1] >= dice[2] && dice[2] >= dice[3]);
        // The first three rolled places, sorted highest first, must equal the side's dice. With
        // fewer than three dice the empty places are 0 and sort last. For example, rolled {2, 5,
        // 0} becomes {5, 2, 0}.
        std::vector<int> rolled(t.g.diceRolled.begin() + 1, t.g.diceRolled.begin() + 4);
        std::sort(rolled.rbegin(), rolled.rend());
        EXPECT_EQ(rolled, std::vector<int>(dice.begin() + 1, dice.end()));
        EXPECT_EQ(t.g.sortTable[1].key, 0) << "the sort table is cleared";
    }
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 0) << face;
}

// One to three dice a side, every size of battle: the board, the casualties
// and the winner come out as the rules say, and exactly one side ends at 0.
TEST_F(Battles, EveryBattleEndsAsTheDiceSay) {
    // 5 × 5 sizes × 3 seeds give 75 battles. Each is rebuilt by SetUp.
    for (int attacking = 1; attacking <= 5; ++attacking) {
        for (int defending = 1; defending <= 5; ++defending) {
            for (unsigned seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(std::to_string(attacking) + " vs " + std::to_string(defending) +
                             ", seed " + std::to_string(seed));
                SetUp();
                // A card counts as already earned this turn, so a conquest here deals none and the
                // board checks stay about the battle.
                g.cardEarned = 1;
                g.settings.kind[1] = kComputer;  // no questions in between
                // Two more armies than attack keep the attacking country occupied. For example, 3
                // attacking leaves 5 on Peru.
                const int fromArmies = attacking + 2;
                order(11, fromArmies, 12, defending, attacking);
                s.random.seed(seed);
                // The generator is seeded before referenceBattle copies it, so fightBattle then
                // consumes the very same sequence.
                const Outcome expected = referenceBattle(s.random, attacking, defending);
                fightBattle(s);

                EXPECT_EQ(g.attackArmies, expected.attackLeft);
                EXPECT_EQ(g.defenderArmies, expected.defendLeft);
                EXPECT_TRUE((g.attackArmies == 0) != (g.defenderArmies == 0));
                EXPECT_EQ(g.casualties[1], attacking - expected.attackLeft);
                EXPECT_EQ(g.casualties[2], defending - expected.defendLeft);
                // Peru keeps its stack minus the attacker's losses. For example, 5 armies with 3
                // attacking and 1 lost leaves 4.
                const int left = fromArmies - (attacking - expected.attackLeft);
                if (expected.defendLeft > 0) {
                    EXPECT_EQ(g.countryOwner[12], 2);
                    EXPECT_EQ(g.armiesOn(12), expected.defendLeft);
                    EXPECT_EQ(g.armiesOn(11), left);
                } else {
                    // A computer in World moves all but one in.
                    EXPECT_EQ(g.countryOwner[12], 1);
                    EXPECT_EQ(g.attackerArmies, left);
                    // With 4 left on Peru, 3 move into Brazil and 1 stays behind.
                    EXPECT_EQ(g.armiesOn(12), left - 1);
                    EXPECT_EQ(g.armiesOn(11), 1);
                }
                EXPECT_EQ(w.z[11].caption, armyLabelText(g, 11));
                EXPECT_EQ(w.z[12].caption, armyLabelText(g, 12));
                EXPECT_TRUE(test::boardIsSound(g));
            }
        }
    }
}

// One army against one is a single throw of one die each. The copied generator gives the
// attacker's die first, then the defender's.
TEST_F(Battles, OneArmyAgainstOneWinsOnlyWithTheHigherDie) {
    int ties = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SetUp();
        g.settings.kind[1] = kComputer;
        g.cardEarned = 1;
        order(11, 2, 12, 1, 1);
        s.random.seed(seed);
        Random draw = s.random;
        const int attackerDie = draw.oneTo(6), defenderDie = draw.oneTo(6);
        // Ties are counted to make sure the defender-wins-ties case is actually exercised.
        ties += attackerDie == defenderDie;
        fightBattle(s);
        EXPECT_EQ(g.countryOwner[12], attackerDie > defenderDie ? 1 : 2)
            << attackerDie << " against " << defenderDie;
        EXPECT_TRUE(test::boardIsSound(g));
    }
    EXPECT_GT(ties, 0) << "the seeds must include a tie";
}

// Without Blitzkrieg every throw blinks and shows its dice; the result and
// the losses follow, and the panel is given back afterwards.
TEST_F(Battles, ThrowsAndResultAreShownOnThePanel) {
    // With Blitzkrieg off every throw is shown, and with sound on the sound calls are recorded in
    // platform.sounds.
    g.settings.blitzkrieg = 0;
    g.settings.sound = 1;
    // 4 on Peru, 1 on Brazil, 3 attacking. Alice stays human here, so the occupation asks her how
    // many armies to move.
    order(11, 4, 12, 1, 3);
    g.airborneAttack = 1;
    // One throw: three dice against one, and the one falls.
    const unsigned seed =
        seedWhere(3, 1, [](Outcome o) { return o.attackLeft == 3 && o.defendLeft == 0; });
    s.random.seed(seed);
    // The throw is drawn again from a copy, so the displayed dice can be predicted.
    Random draw = s.random;
    std::vector<int> a{draw.oneTo(6), draw.oneTo(6), draw.oneTo(6)};
    const int d = draw.oneTo(6);
    std::sort(a.rbegin(), a.rend());

    std::vector<std::string> pictures12;
    bool sawDice = false, sawLosses = false;
    // The caption of Brazil's picture is logged at every wait, to trace the blinking and the
    // paratroopers afterwards.
    platform.onWait = [&](WaitKind kind) {
        pictures12.push_back(w.img[12].caption);
        if (kind == WaitKind::kPause && w.LabelKont[1].caption == "Dice pips Alice:" &&
            !w.Zahl[1].caption.empty()) {
            sawDice = true;
            EXPECT_EQ(w.Zahl[1].caption, numberText(a[0]));
            EXPECT_EQ(w.LabelKont[2].caption, numberText(a[1]));
            EXPECT_EQ(w.Zahl[2].caption, numberText(a[2]));
            EXPECT_EQ(w.LabelKont[3].caption, " 0");
            EXPECT_EQ(w.Zahl[3].caption, "armies lost");
            EXPECT_EQ(w.LabelKont[4].caption, "Dice pips Bob:");
            EXPECT_EQ(w.Zahl[4].caption, numberText(d));
            EXPECT_EQ(w.LabelKont[5].caption, "");
            EXPECT_EQ(w.Zahl[5].caption, "");
            EXPECT_EQ(w.LabelKont[6].caption, " 1");
            EXPECT_EQ(w.Zahl[6].caption, "army lost");
            EXPECT_EQ(w.LabelKont[1].top, 960);
            EXPECT_EQ(w.LabelKont[1].foreColor, colour::red);
            EXPECT_EQ(w.LabelKont[4].top, 1200);
            EXPECT_EQ(w.LabelKont[4].foreColor, colour::blue);
            EXPECT_FALSE(w.lblEingabe.visible) << "the closing pause";
            const Control& picture = w.LSp[3];
            EXPECT_TRUE(picture.visible);
            EXPECT_EQ(picture.caption, "29.gif");
            EXPECT_EQ(picture.left, 6960);
            EXPECT_EQ(picture.top, 6800);
            EXPECT_FALSE(picture.border);
        }
        // The acknowledge wait is where the battle's result and losses are shown.
        if (kind == WaitKind::kAcknowledge) {
            sawLosses = true;
            EXPECT_EQ(w.lblUeberschrift.caption, "Alice occupies Brazil !");
            EXPECT_TRUE(w.lblUeberschrift.visible);
            EXPECT_EQ(w.LabelKont[1].caption, "Losses Alice:");
            EXPECT_EQ(w.Zahl[1].caption, " 0");
            EXPECT_EQ(w.Zahl[2].caption, "armies");
            EXPECT_EQ(w.LabelKont[4].caption, "Losses Bob:");
            EXPECT_EQ(w.Zahl[4].caption, " 1");
            EXPECT_EQ(w.Zahl[5].caption, "army");
            EXPECT_FALSE(w.LabelKont[2].visible);
            EXPECT_EQ(w.Zahl[5].left, 7040);
            EXPECT_FALSE(w.LSp[3].visible);
            EXPECT_EQ(w.img[12].caption, g.flagPicture[1]) << "the conqueror's flag";
        }
    };
    w.lblUeberschrift.foreColor = colour::red;
    // The script presses OK at the result and then types 2 as the number of armies Alice moves
    // into Brazil.
    platform.pressOk().typeNumber("2");
    fightBattle(s);
    EXPECT_TRUE(sawDice);
    EXPECT_TRUE(sawLosses);

    // The paratroopers come first, then the battle blinks once per throw.
    EXPECT_EQ(g.airborneAttack, 0);
    // The first 28.gif on Brazil marks the first battle blink. 03.gif is searched for only before
    // it, so the paratroopers must come earlier.
    const auto firstBlink = std::find(pictures12.begin(), pictures12.end(), "28.gif");
    EXPECT_NE(std::find(pictures12.begin(), firstBlink, "03.gif"), firstBlink);
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{"04.WAV", "02.WAV", "03.WAV", "01.WAV"}));

    // Afterwards: the panel as designed, the heading hidden and black.
    SpielModel designed;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(w.LabelKont[k], designed.LabelKont[k]) << k;
        EXPECT_EQ(w.Zahl[k], designed.Zahl[k]) << k;
    }
    EXPECT_FALSE(w.lblUeberschrift.visible);
    // Two of Peru's four armies moved in, leaving 2 on each country.
    EXPECT_EQ(g.armiesOn(12), 2);
    EXPECT_EQ(g.armiesOn(11), 2);
    EXPECT_EQ(test::linesStartingWith(platform.log, "lblUeberschrift: Occupation").size(), 1u);
    EXPECT_EQ(platform.log.back(), "lblEingabe:  with 2 armies ! ");
    EXPECT_TRUE(test::boardIsSound(g));
}

// A screen reader hears whose die shows what, who lost how much, and every
// country with its owner and armies as the map shows them.
TEST_F(Battles, DiceAndCountriesCarryNamesForScreenReaders) {
    g.settings.blitzkrieg = 0;
    order(11, 4, 12, 1, 3);
    // The board is drawn again because order changed the army counts after SetUp's drawing. The
    // accessible names are read from that drawing.
    drawBoard(s);
    const unsigned seed =
        seedWhere(3, 1, [](Outcome o) { return o.attackLeft == 3 && o.defendLeft == 0; });
    s.random.seed(seed);
    Random draw = s.random;
    std::vector<int> a{draw.oneTo(6), draw.oneTo(6), draw.oneTo(6)};
    const int d = draw.oneTo(6);
    std::sort(a.rbegin(), a.rend());

    EXPECT_EQ(w.img[11].accessibleName, "Peru: Alice, 4 armies");
    EXPECT_TRUE(w.z[11].hiddenFromScreenReaders) << "the country's name says its armies";
    EXPECT_EQ(w.img[12].accessibleName, "Brazil: Bob, 1 army");
    bool sawDice = false, sawLosses = false;
    // The same wait points as on the panel test are checked, this time for what a screen reader is
    // given.
    platform.onWait = [&](WaitKind kind) {
        if (kind == WaitKind::kPause && !w.Zahl[1].caption.empty() &&
            w.LabelKont[1].caption == "Dice pips Alice:") {
            sawDice = true;
            EXPECT_EQ(w.Zahl[1].accessibleName, "First die of Alice:" + numberText(a[0]));
            EXPECT_EQ(w.LabelKont[2].accessibleName, "Second die of Alice:" + numberText(a[1]));
            EXPECT_EQ(w.Zahl[2].accessibleName, "Third die of Alice:" + numberText(a[2]));
            EXPECT_EQ(w.LabelKont[3].accessibleName, "Alice lost 0 armies");
            EXPECT_EQ(w.Zahl[4].accessibleName, "First die of Bob:" + numberText(d));
            EXPECT_EQ(w.LabelKont[5].accessibleName, "") << "Bob threw one die only";
            EXPECT_EQ(w.LabelKont[6].accessibleName, "Bob lost 1 army");
            // The words "armies lost" beside each loss would only repeat it.
            EXPECT_TRUE(w.Zahl[3].hiddenFromScreenReaders);
            EXPECT_TRUE(w.Zahl[6].hiddenFromScreenReaders);
            EXPECT_FALSE(w.LabelKont[6].hiddenFromScreenReaders);
            EXPECT_EQ(w.LSp[3].accessibleName, "Battle: Alice attacks Brazil of Bob");
        }
        if (kind == WaitKind::kAcknowledge) {
            sawLosses = true;
            EXPECT_EQ(w.Zahl[1].accessibleName, "Losses of Alice: 0 armies");
            EXPECT_EQ(w.Zahl[4].accessibleName, "Losses of Bob: 1 army");
            // Each loss is heard once: its title and the word "armies"
            // beside it are skipped.
            for (int k : {1, 4}) {
                EXPECT_FALSE(w.Zahl[k].hiddenFromScreenReaders) << k;
                EXPECT_TRUE(w.LabelKont[k].hiddenFromScreenReaders) << k;
                EXPECT_TRUE(w.Zahl[k + 1].hiddenFromScreenReaders) << k;
            }
        }
    };
    // OK at the result, then 2 armies moved into Brazil.
    platform.pressOk().typeNumber("2");
    fightBattle(s);
    EXPECT_TRUE(sawDice);
    EXPECT_TRUE(sawLosses);
    // The continent lines are heard again once the battle is over.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(w.LabelKont[k].hiddenFromScreenReaders) << k;
        EXPECT_FALSE(w.Zahl[k].hiddenFromScreenReaders) << k;
    }
    // After the occupation both countries' names carry Alice and the new army counts.
    EXPECT_EQ(w.img[12].accessibleName, "Brazil: Alice, 2 armies");
    EXPECT_EQ(w.img[11].accessibleName, "Peru: Alice, 2 armies");
    EXPECT_EQ(w.Zahl[1].accessibleName, "") << "the panel is back as designed";
}

TEST(FlagDescriptions, EveryWarFlagIsDescribedAndNothingElse) {
    for (int number = 8; number <= 27; ++number) {
        // Numbers below 10 get a leading zero, so 8 becomes "08.gif".
        const std::string file = (number < 10 ? "0" : "") + std::to_string(number) + ".gif";
        EXPECT_FALSE(flagDescription(file).empty()) << file;
    }
    EXPECT_EQ(flagDescription("08.GIF"), "red with a white cross");
    // Names outside 08 to 27, a name without the leading zero, another extension and the empty
    // name must all get no description.
    for (const char* other : {"", "07.gif", "28.gif", "01.ico", "8.gif", "x8.gif"})
        EXPECT_EQ(flagDescription(other), "") << other;
    GameState g;
    g.settings.name[2] = "Bob";
    g.flagPicture[2] = "12.gif";
    EXPECT_EQ(playerFlagDescription(g, 2), "War flag of Bob: green with a white stripe");
    // Player 5 has no flag picture set, so no description is given.
    EXPECT_EQ(playerFlagDescription(g, 5), "");
}

TEST_F(Battles, BlitzkriegBlinksOnceAndShowsNoDice) {
    g.settings.sound = 1;
    g.settings.kind[1] = kComputer;
    g.cardEarned = 1;
    // 9 on Peru against 8 on Brazil, all 8 attacking. This takes several throws, yet the battle
    // sound 02.WAV must play once.
    order(11, 9, 12, 8, 8);
    bool sawDice = false, sawLosses = false;
    // The flags accumulate over every wait, so a single dice display anywhere in the battle would
    // count.
    platform.onWait = [&](WaitKind) {
        sawDice |= w.LabelKont[1].caption.starts_with("Dice pips");
        sawLosses |= w.LabelKont[1].caption == "Losses Alice:";
    };
    fightBattle(s);
    EXPECT_FALSE(sawDice);
    EXPECT_TRUE(sawLosses);
    EXPECT_EQ(std::count(platform.sounds.begin(), platform.sounds.end(), "02.WAV"), 1);
    EXPECT_TRUE(test::boardIsSound(g));
}

TEST_F(Battles, DefenderHoldingTheFieldStillCountsBothSidesLosses) {
    g.settings.sound = 1;
    g.settings.kind[1] = kComputer;
    const unsigned seed =
        seedWhere(3, 4, [](Outcome o) { return o.attackLeft == 0 && o.defendLeft < 4; });
    s.random.seed(seed);
    // order does not use the generator, so the reference can be computed before the board is set
    // up.
    const Outcome expected = referenceBattle(s.random, 3, 4);
    order(11, 5, 12, 4, 3);
    // capitulationDue starts at 1 so the test can check that the battle clears it.
    g.capitulationDue = 1;
    std::string heading;
    Rgb headingColour;
    platform.onWait = [&](WaitKind) {
        if (w.lblUeberschrift.visible &&
            w.lblUeberschrift.caption.find("holds") != std::string::npos) {
            heading = w.lblUeberschrift.caption;
            // The heading is captured while it is visible. After the battle it must be back to
            // black.
            headingColour = w.lblUeberschrift.foreColor;
        }
    };
    fightBattle(s);
    EXPECT_EQ(heading, "Brazil holds the field vs. Alice !");
    EXPECT_EQ(headingColour, colour::blue);
    EXPECT_EQ(w.lblUeberschrift.foreColor, colour::black);
    EXPECT_EQ(platform.sounds.back(), "07.WAV");
    EXPECT_EQ(g.casualties[1], 3);
    EXPECT_EQ(g.casualties[2], 4 - expected.defendLeft);
    EXPECT_GT(g.casualties[2], 0);
    EXPECT_EQ(g.capitulationDue, 0);
    EXPECT_EQ(g.nextCard, 0) << "no card without a conquest";
    EXPECT_EQ(g.cardEarned, 0);
    EXPECT_TRUE(test::boardIsSound(g));
}

// The first conquest of a turn deals the next card of the ring deck; a
// second conquest in the same turn deals none.
TEST_F(Battles, OnlyTheFirstConquestOfATurnEarnsACard) {
    // One seed serves both conquests because the generator is seeded again before each battle.
    const unsigned seed = seedWhere(3, 1, [](Outcome o) { return o.defendLeft == 0; });
    for (int before : {0, 17, 44}) {
        SCOPED_TRACE(before);
        SetUp();
        g.nextCard = before;
        // From 0 and 17 the next card follows on. From 44 it wraps to card 1.
        const int dealt = before == 44 ? 1 : before + 1;
        // For example, before 17 deals card 18, whose kind is 18 % 3 + 1 = 1.
        const int kind = g.cardDeck[dealt];
        // The cards menu is disabled first so the test can see the dealt card enable it.
        w.mnuZeigeKarten.enabled = false;
        for (int conquest = 1; conquest <= 2; ++conquest) {
            // The second conquest, of country 13, comes in the same turn. nextCard, cardEarned and
            // the held count must stay as the first conquest left them.
            const int target = conquest == 1 ? 12 : 13;
            order(11, 6, target, 1, 3);
            s.random.seed(seed);
            platform.pressOk().typeNumber("1");
            fightBattle(s);
            ASSERT_EQ(g.countryOwner[target], 1);
            EXPECT_EQ(g.nextCard, dealt);
            EXPECT_EQ(g.cardEarned, 1);
            EXPECT_EQ(g.cardsHeld[1][kind], 1);
            EXPECT_TRUE(w.mnuZeigeKarten.enabled);
            EXPECT_TRUE(test::boardIsSound(g));
        }
    }
}

TEST_F(Battles, ComputerMovesInByScenarioTargetAndAirborneRule) {
    struct Case {
        int scenario;
        int target;
        int airborne;
        // Each case also gives the expected armies moved in (movesIn). World without paratroopers
        // moves all but one, 6 giving 5. The Europe targets listed with 1 get a single army, while
        // Europe 7 takes 5.
        int left;  // armies on the attacking country after the battle
        int movesIn;
    };
    const Case cases[] = {
        {kWorld, 12, 0, 6, 5},  {kWorld, 2, 0, 6, 5},   {kEurope, 7, 0, 6, 5},
        {kEurope, 2, 0, 6, 1},  {kEurope, 9, 0, 6, 1},  {kEurope, 12, 0, 6, 1},
        {kEurope, 13, 0, 6, 1}, {kEurope, 23, 0, 6, 1}, {kEurope, 24, 0, 6, 1},
        {kEurope, 26, 0, 9, 1}, {kWorld, 12, 1, 2, 1},  {kWorld, 12, 1, 3, 2},
        {kWorld, 12, 1, 5, 2},  {kWorld, 12, 1, 6, 3},  {kEurope, 26, 1, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenario) + ": " + std::to_string(c.target) + ", " +
                     std::to_string(c.left));
        SetUp();
        g.settings.scenario = c.scenario;
        // Country names are reloaded because the scenario changed, and the occupation heading uses
        // them.
        loadCountryNames(g);
        own(c.target, 1, 1);
        // Carl's country 30 is the attacking country, holding c.left armies.
        own(30, 3, c.left);
        g.currentPlayer = 3;
        g.currentKind = kComputer;
        g.aiAirborne = c.airborne;
        g.attackFrom = 30;
        g.attackTo = c.target;
        g.attackerArmies = static_cast<std::int16_t>(c.left);
        // The target's armies under Alice are zeroed, so the country is empty as a won battle
        // leaves it.
        g.armyTable[2][c.target] = 0;  // as the battle leaves it
        occupyCountry(s);
        EXPECT_EQ(g.countryOwner[c.target], 3);
        EXPECT_EQ(g.armiesOn(c.target), c.movesIn);
        EXPECT_EQ(g.armiesOn(30), c.left - c.movesIn);
        EXPECT_EQ(w.lblUeberschrift.caption, "Occupation of " + g.countryNames[c.target]);
        EXPECT_EQ(w.lblEingabe.caption,
                  " with" + numberText(c.movesIn) + (c.movesIn == 1 ? " army ! " : " armies ! "));
        EXPECT_FALSE(w.lblUeberschrift.visible || w.lblEingabe.visible);
        EXPECT_TRUE(test::boardIsSound(g));
    }
}

// The last country of a power: he capitulates and takes his rank; all 42
// countries in one hand end the game.
TEST_F(Battles, LosingTheLastCountryGivesARankAndMayEndTheGame) {
    struct Case {
        int powers;
        int eliminatedBefore;
        int rank;
        // The number of humans that the level rule reads.
        int humans;      // humanCount of the level rule
        // The level expected after the capitulation, starting from hard.
        int levelAfter;  // from level hard
    };
    // In these cases the level falls to easy only where a human is counted and more than two
    // powers were in play.
    const Case cases[] = {
        {2, 0, 2, 1, kHard}, {3, 0, 3, 1, kEasy}, {3, 1, 2, 0, kHard},
        {4, 0, 4, 2, kEasy}, {4, 1, 3, 1, kEasy}, {4, 2, 2, 0, kHard},
    };
    const unsigned seed = seedWhere(3, 1, [](Outcome o) { return o.defendLeft == 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.powers) + " powers, " + std::to_string(c.eliminatedBefore));
        SetUp();
        g.settings.powersMinusOne = c.powers - 1;
        g.settings.kind[1] = kComputer;
        g.settings.level = kHard;
        g.humanCount = c.humans;
        g.computerNames = {"", "Alice", "Bob", "Carl", "Dora"};
        g.eliminatedCount = c.eliminatedBefore;
        // Powers already out hold the lowest ranks, filled from the bottom. For example, with 4
        // powers and 2 out, ranks 4 and 3 are taken and Bob gets 2.
        for (int k = 0; k < c.eliminatedBefore; ++k)
            g.rankName[c.powers - k] = "Out" + std::to_string(k);
        // Every country goes to Alice except Brazil, Bob's last country. Above two powers Carl
        // keeps country 40, so the game goes on.
        for (int country = 1; country <= kCountries; ++country) own(country, 1, 1);
        own(12, 2, 1);
        if (c.powers > 2) own(40, 3, 1);
        order(11, 5, 12, 1, 3);
        s.random.seed(seed);
        fightBattle(s);
        EXPECT_EQ(g.capitulationDue, 1);
        EXPECT_EQ(g.eliminatedCount, c.eliminatedBefore + 1);
        EXPECT_EQ(g.rankName[c.rank], "Bob");
        EXPECT_EQ(g.settings.level, c.levelAfter);
        EXPECT_EQ(g.gameOver, c.powers == 2 ? 1 : 0);
        // With two powers Bob's fall leaves only Alice, who takes first rank as the game ends.
        EXPECT_EQ(g.rankName[1], c.powers == 2 ? "Alice" : "");
        EXPECT_TRUE(test::boardIsSound(g));
    }
}

}  // namespace
}  // namespace velkor
