// The start of a game: the card deck, the automatic deal, the Start
// Situation Editor and the start summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/board.h"
#include "core/map_data.h"
#include "core/turn_cycle.h"
#include "rules/rules.h"
#include "tests/support.h"
#include "ui/events.h"
#include "ui/spiel_window.h"

namespace velkor {
namespace {

// The first two draws of 1..42 after a seed: the jokers' places as drawn.
std::pair<int, int> jokerDraws(std::uint32_t seed) {
    Random r;
    r.seed(seed);
    // The first draw is stored before the second is taken, so the pair keeps draw order.
    const int j1 = r.oneTo(42);
    return {j1, r.oneTo(42)};
}

// The search has no upper bound; it runs until a seed draws the same place twice.
std::uint32_t seedDrawingTwice(int place) {
    for (std::uint32_t seed = 1;; ++seed)
        if (jokerDraws(seed) == std::pair{place, place}) return seed;
}

TEST(CardDeck, FourteenOfEachKindAndTwoJokersApartAndNeverAtTheEnd) {
    test::ScriptedSession t;
    int ties = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        t.session.random.seed(seed);
        // A nonzero nextCard shows that laying the deck resets it to 0.
        t.g.nextCard = 17;
        layCardDeck(t.session);
        // Kinds run 1 to 4 with 4 the joker; index 0 stays unused.
        int count[5] = {};
        for (int pos = 1; pos <= kCards; ++pos) {
            ASSERT_TRUE(t.g.cardDeck[pos] >= 1 && t.g.cardDeck[pos] <= 4) << seed;
            ++count[t.g.cardDeck[pos]];
        }
        ASSERT_EQ(count[1], 14) << seed;
        ASSERT_EQ(count[2], 14) << seed;
        ASSERT_EQ(count[3], 14) << seed;
        ASSERT_EQ(count[4], 2) << seed;
        // 14 of each of three kinds and two jokers make kCards 44, and places 43 and 44 never hold
        // a joker since both draws stay within 1..42.
        ASSERT_NE(t.g.cardDeck[43], 4) << seed;
        ASSERT_NE(t.g.cardDeck[44], 4) << seed;
        ASSERT_EQ(t.g.nextCard, 0);
        // The jokers lie where the two draws put them; the same place drawn
        // twice moves the second joker seven places.
        const auto [j1, j2] = jokerDraws(seed);
        ASSERT_EQ(t.g.cardDeck[j1], 4) << seed;
        if (j1 == j2) {
            ++ties;
            // On a tie the second joker moves seven places, forward from 21 or below and back from
            // 22 or above, so it always lands within 8..35.
            ASSERT_EQ(t.g.cardDeck[j1 <= 21 ? j1 + 7 : j1 - 7], 4) << seed;
        } else {
            ASSERT_EQ(t.g.cardDeck[j2], 4) << seed;
        }
    }
    // Without a tie among the 3000 seeds the branch above would never have been checked.
    EXPECT_GT(ties, 0) << "some seed must draw one place twice";

    // 21 drawn twice moves on to 28, 30 drawn twice back to 23.
    const std::pair<int, int> cases[] = {{21, 28}, {30, 23}, {1, 8}, {42, 35}};
    for (const auto& [drawn, second] : cases) {
        t.session.random.seed(seedDrawingTwice(drawn));
        layCardDeck(t.session);
        EXPECT_EQ(t.g.cardDeck[drawn], 4) << drawn;
        EXPECT_EQ(t.g.cardDeck[second], 4) << drawn;
    }
}

TEST(Deal, EqualSharesWithOneArmyEachAndTheTwoElevensApart) {
    struct Case {
        int powers;
        std::vector<int> shares;  // sorted, largest first
    };
    // 42 countries split evenly: 21 each for two, 14 for three, and 11, 11, 10, 10 for four.
    const Case cases[] = {{2, {21, 21}}, {3, {14, 14, 14}}, {4, {11, 11, 10, 10}}};
    test::ScriptedSession t;
    GameState& g = t.g;
    for (const Case& c : cases) {
        g.settings.powersMinusOne = c.powers - 1;
        std::map<int, int> firstOwners;
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            // The state is reset for each seed so no owner or army is left from the previous deal.
            resetGameState(g);
            t.session.random.seed(seed);
            dealCountries(t.session);
            placeFirstArmies(t.session);
            int held[5] = {};
            for (int k = 1; k <= kCountries; ++k) {
                const int owner = g.countryOwner[k];
                ASSERT_TRUE(owner >= 1 && owner <= c.powers) << c.powers << " seed " << seed;
                ++held[owner];
                // Row 1 of armyTable holds the country numbers; row p + 1 holds slot p's armies,
                // one on each country dealt to p and none elsewhere.
                ASSERT_EQ(g.armyTable[1][k], k);
                for (int p = 1; p <= kPlayers; ++p)
                    ASSERT_EQ(g.armyTable[p + 1][k], p == owner ? 1 : 0) << "country " << k;
            }
            // held[1..powers] are copied and sorted largest first to compare with the expected
            // shares.
            std::vector<int> shares(held + 1, held + 1 + c.powers);
            std::sort(shares.rbegin(), shares.rend());
            ASSERT_EQ(shares, c.shares) << c.powers << " powers, seed " << seed;
            // With four powers, countries 41 and 42 go to different powers, and those two are the
            // ones that end with eleven.
            if (c.powers == 4) {
                const int o41 = g.countryOwner[41], o42 = g.countryOwner[42];
                ASSERT_NE(o41, o42) << seed;
                ASSERT_EQ(held[o41], 11) << seed;
                ASSERT_EQ(held[o42], 11) << seed;
            }
            // Across 400 seeds each power must own country 1 at least once, which shows the deal
            // depends on the seed.
            ++firstOwners[g.countryOwner[1]];
        }
        // The deal is chance: every power gets the first country now and then.
        EXPECT_EQ(static_cast<int>(firstOwners.size()), c.powers) << c.powers;
    }
}

// ---- the Start Situation Editor ----

// A scripted user who can also click the war-flag buttons: the flag given
// for a number of occupied countries is clicked while the editor waits for
// the next country. What the editor shows is noted at every wait.
class EditorPlatform : public ScriptedPlatform {
  public:
    // A snapshot of the editor at a click wait: the locating leader, which flags could be clicked,
    // and both panel labels.
    struct Seen {
        int leader = 0;
        std::array<bool, 5> flagEnabled{};
        std::string laend;
        Rgb laendColour;
        std::string karten;
    };

    // Must point at the running session before the editor starts; SetUp sets it.
    Session* s = nullptr;
    std::map<int, int> flagWhenOccupied;
    // try_emplace keeps the first snapshot per count, so later waits at the same count (after a
    // flag click or an error) do not replace it.
    std::map<int, Seen> atClick;  // by countries occupied, the first wait
    std::vector<std::array<bool, 5>> flagsAtNumber;

    void waitForEvents(double until, WaitKind kind) override {
        SpielModel& w = s->w.spiel;
        std::array<bool, 5> flags{};
        // A flag counts as usable only when it is both visible and enabled; index 0 stays unused.
        for (int k = 1; k <= 4; ++k) flags[k] = w.cmdFlg[k].visible && w.cmdFlg[k].enabled;
        if (kind == WaitKind::kNumber) flagsAtNumber.push_back(flags);
        if (kind == WaitKind::kClick) {
            int occupied = 0;
            for (int c = 1; c <= kCountries; ++c) occupied += s->g.countryOwner[c] != 0;
            atClick.try_emplace(occupied, Seen{s->g.currentPlayer, flags, w.LabelLaend.caption,
                                               w.LabelLaend.foreColor, w.LabelKarten.caption});
            const auto flag = flagWhenOccupied.find(occupied);
            if (flag != flagWhenOccupied.end()) {
                const int k = flag->second;
                // The entry is erased before clicking so the flag is clicked once; the next wait
                // at the same count then falls through to the scripted actions.
                flagWhenOccupied.erase(flag);
                // A scheduled click on a disabled flag stops the run, as a real user could not
                // click it.
                if (!flags[k])
                    throw ScriptExhausted("flag button " + std::to_string(k) + " is off");
                // Returning after the click uses no scripted action, so the editor sees the flag
                // change and waits again.
                onClick(*s, w, w.cmdFlg[k]);
                return;
            }
        }
        ScriptedPlatform::waitForEvents(until, kind);
    }
};

const char* const kOpeningText =
    "First each leader has to occupy\r\none country, after that you can\r\n"
    "locate armies as you like.";
// The hint after the opening and the hint on resume differ only in where the line breaks.
const char* const kHintAfterOpening = "Click the war flags to change\r\nthe locating leader.";
const char* const kHintOnResume = "Click the war flags to\r\nchange the locating leader.";

struct StartEditor : ::testing::Test {
    void SetUp() override {
        // The order matters: the window and scenario images are loaded before the country,
        // continent and map data, and the flag pictures last.
        p.attach(s);
        p.useDataFolder(test::shippedData());
        p.s = &s;
        // A fixed seed keeps any chance the editor uses the same in every run.
        s.fixedSeed = 1;
        resetGameState(g);
        g.settings.scenario = kWorld;
        g.settings.name = {"", "Ann", "Bea", "Cid", "Dan"};
        loadSpielWindow(s);
        p.showWindow(w, false);
        disableOtherScenarioImages(s);
        loadCountryNames(g);
        loadContinentNames(g);
        loadMapData(g, p.dataFolder());
        loadFlagPictures(s);
    }
    void setPowers(int n) { g.settings.powersMinusOne = n - 1; }
    // Occupies the free countries in number order with `armies` each.
    void scriptTheRest(int from, const std::string& armies = "1") {
        // Each free country from `from` to kCountries is clicked in number order and given the
        // same army count.
        for (int c = from; c <= kCountries; ++c) p.clickCountry(c).typeNumber(armies);
    }

    test::PlayFolder folder;
    EditorPlatform p;
    // The session is declared after the platform it takes, and g and w after the session they
    // refer into; this order of members is what builds them in the right order.
    Session s{p};
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
};

TEST_F(StartEditor, LeadersOccupyInTurnThenTheFlagsChooseTheLeader) {
    // Three powers: the opening gives Ann, Bea and Cid one country each, then Cid keeps locating
    // until Ann's flag is clicked at five occupied.
    setPowers(3);
    g.settings.sound = 1;
    // Alaska is clicked twice; after five countries the flag of Ann is
    // clicked, so she occupies the sixth and the rest.
    p.clickCountry(1).typeNumber("5");
    p.clickCountry(1).clickCountry(2).typeNumber("3");
    p.clickCountry(3).typeNumber("1");
    p.clickCountry(4).typeNumber("2");
    p.clickCountry(5).typeNumber("1");
    p.flagWhenOccupied[5] = 1;
    scriptTheRest(6);

    runStartEditor(s);

    EXPECT_EQ(p.actionsLeft(), 0u);
    // Countries 4 and 5 stay with Cid, who located the third; from country 6 Ann occupies all the
    // rest.
    const int expectedOwner[7] = {0, 1, 2, 3, 3, 3, 1};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(g.countryOwner[c], expectedOwner[c]) << c;
    for (int c = 7; c <= kCountries; ++c) ASSERT_EQ(g.countryOwner[c], 1) << c;
    EXPECT_EQ(g.armyTable[2][1], 5);
    EXPECT_EQ(g.armyTable[3][2], 3);
    EXPECT_EQ(g.armyTable[4][4], 2);
    EXPECT_EQ(w.z[1].caption, "  5");
    EXPECT_EQ(w.img[2].caption, g.flagPicture[2]);
    for (int c = 1; c <= kCountries; ++c) ASSERT_EQ(g.armyTable[1][c], c);
    EXPECT_EQ(g.currentPlayer, 1) << "the last locating leader stays";

    // The opening: leaders 1, 2, 3 in turn with the flags off and the red
    // text; then leader 3 again, the blue hint and the flags of the three
    // powers in play.
    const std::array<bool, 5> none{}, threeInPlay{false, true, true, true, false};
    // One snapshot for each of the first three countries: leaders 1, 2, 3 in turn with the opening
    // text and no flags.
    for (int occupied = 0; occupied <= 2; ++occupied) {
        const auto& seen = p.atClick.at(occupied);
        EXPECT_EQ(seen.leader, occupied + 1);
        EXPECT_EQ(seen.flagEnabled, none) << occupied;
        EXPECT_EQ(seen.laend, kOpeningText);
        EXPECT_EQ(seen.laendColour, colour::red);
    }
    EXPECT_EQ(p.atClick.at(0).karten, " 42  countries to occupy !");
    EXPECT_EQ(p.atClick.at(3).leader, 3);
    EXPECT_EQ(p.atClick.at(3).flagEnabled, threeInPlay);
    EXPECT_EQ(p.atClick.at(3).laend, kHintAfterOpening);
    EXPECT_EQ(p.atClick.at(3).laendColour, colour::blue);
    // The count text has no leading blank at one: "1  country" against " 42  countries".
    EXPECT_EQ(p.atClick.at(41).karten, "1  country to occupy !");
    for (const auto& flags : p.flagsAtNumber) ASSERT_EQ(flags, none) << "no flag during a number";

    const auto texts = p.log;
    auto has = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    };
    EXPECT_TRUE(has("lblUeberschrift: Start Situation Editor"));
    EXPECT_TRUE(has("lblSpAmZug: Turn of Ann"));
    EXPECT_TRUE(has("lblSpAmZug: Turn of Cid"));
    EXPECT_TRUE(has("lblEingabe:  Please click the country you'll occupy ! "));
    EXPECT_TRUE(has("lblEingabe: Please enter number !"));
    // The second click on Alaska gives the only message box, and the country keeps its first
    // owner.
    EXPECT_EQ(test::linesStartingWith(texts, "msgbox"),
              std::vector<std::string>{"msgbox Error: Alaska already occupied !"});
    EXPECT_EQ(texts.back(), "lblUeberschrift: Ready for combat... !");

    // The end: three seconds of "Ready for combat... !" with its sound, and
    // the panel labels back in their places.
    EXPECT_EQ(p.sounds, std::vector<std::string>{"06.WAV"});
    // The last wait is the pause that holds "Ready for combat... !" on screen.
    EXPECT_EQ(p.waits.back(), "pause");
    EXPECT_EQ(w.lblUeberschrift.left, kHeadingUsualLeft);
    EXPECT_TRUE(w.lblUeberschrift.visible);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(w.cmdFlg[k].visible || w.cmdFlg[k].enabled);
    EXPECT_FALSE(w.AmZug.visible || w.lblSpAmZug.visible || w.lblEingabe.visible);
    EXPECT_FALSE(w.ZahlArmeen.visible);
    EXPECT_FALSE(w.LabelLaend.visible || w.LabelKarten.visible);
    EXPECT_EQ(w.LabelLaend.caption, "Countries");
    EXPECT_EQ(w.LabelLaend.foreColor, colour::black);
    EXPECT_EQ(std::pair(w.LabelLaend.left, w.LabelLaend.top), std::pair(4560, 195));
    EXPECT_EQ(w.LabelKarten.caption, "Conquer cards");
    EXPECT_FALSE(w.LabelKarten.enabled);
    EXPECT_EQ(w.LabelKarten.left, 4560);
}

TEST_F(StartEditor, ResumedGameContinuesWithTheLeaderItsFreeCountriesGive) {
    struct Case {
        int powers;
        int free;
        int leader;
        const char* text;
        std::array<bool, 5> flags;
    };
    const Case cases[] = {
        {3, 40, 3, kOpeningText, {}},
        {3, 35, 1, kHintOnResume, {false, true, true, true, false}},
        {4, 39, 4, kOpeningText, {}},
        {2, 41, 2, kOpeningText, {}},
        {2, 40, 1, kHintOnResume, {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.powers) + " powers, " + std::to_string(c.free) + " free");
        // SetUp runs again for a fresh state per case; it does not clear the platform's maps,
        // hence the explicit clear of atClick.
        SetUp();
        setPowers(c.powers);
        const int placed = kCountries - c.free;
        // The saved game holds its first countries, in the owners' rows.
        for (int k = 1; k <= placed; ++k) {
            // Saved countries go round-robin: with three powers countries 1, 2, 3 belong to slots
            // 1, 2, 3, each with seven armies in its owner's row.
            g.countryOwner[k] = static_cast<std::uint8_t>((k - 1) % c.powers + 1);
            g.armyTable[g.countryOwner[k] + 1][k] = 7;
        }
        g.placementUnfinished = 1;
        p.atClick.clear();
        scriptTheRest(placed + 1, "2");

        runStartEditor(s);

        EXPECT_EQ(g.placementUnfinished, 0);
        const auto& first = p.atClick.at(placed);
        EXPECT_EQ(first.leader, c.leader);
        EXPECT_EQ(first.laend, c.text);
        EXPECT_EQ(first.flagEnabled, c.flags);
        // The leader follows the free countries: with fewer countries placed than powers the next
        // slot in turn locates (two placed of three gives leader 3); otherwise leader 1 locates
        // with the flags on.
        EXPECT_EQ(first.karten, numberText(c.free) + "  countries to occupy !");
        // What was placed before is drawn and kept; the rest is placed now.
        EXPECT_EQ(w.img[1].caption, g.flagPicture[1]);
        EXPECT_EQ(w.z[1].caption, "  7");
        EXPECT_EQ(g.armiesOn(placed + 1), 2);
        // Once each leader has occupied a country, the flags can be used.
        if (placed < c.powers) {
            EXPECT_FALSE(p.atClick.at(c.powers - 1).flagEnabled[1]);
        }
        EXPECT_TRUE(p.atClick.at(std::max(placed, c.powers)).flagEnabled[1]);
        EXPECT_NE(p.atClick.at(std::max(placed, c.powers)).laend, kOpeningText);
    }
}

// ---- the start summary ----

using StartSummary = test::BoardFixture;

TEST_F(StartSummary, OneLinePerSlotWithTheCountriesOccupied) {
    struct Case {
        int powers;
        std::array<int, 5> held;  // countries of slots 1..4
        std::array<const char*, 5> lines;
    };
    const Case cases[] = {
        {2,
         {0, 1, 41, 0, 0},
         {"", "   1  country occupied  by  Ann", " 41  countries occupied  by  Bea",
          "   0  countries occupied  by  Cid", "   0  countries occupied  by  Dan"}},
        {4,
         {0, 5, 21, 10, 6},
         {"", "   5  countries occupied  by  Ann", " 21  countries occupied  by  Bea",
          " 10  countries occupied  by  Cid", "   6  countries occupied  by  Dan"}},
        {3,
         {0, 9, 14, 19, 0},
         {"", "   9  countries occupied  by  Ann", " 14  countries occupied  by  Bea",
          " 19  countries occupied  by  Cid", "   0  countries occupied  by  Dan"}},
    };
    g.settings.name = {"", "Ann", "Bea", "Cid", "Dan"};
    loadFlagPictures(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.powers) + " powers");
        g.settings.powersMinusOne = c.powers - 1;
        // Index 0 is unused; countries are handed out in number order, slot 1's first.
        std::array<int, 43> owners{};
        int country = 1;
        for (int k = 1; k <= 4; ++k)
            for (int n = 0; n < c.held[k]; ++n) owners[country++] = k;
        setOwners(owners);
        p.log.clear();
        // The OK is queued before the call because the summary waits for acknowledgement.
        p.pressOk();

        showStartSituation(s);

        EXPECT_EQ(p.waits.back(), "acknowledge");
        // The summary leaves okPressed at 0 once its wait ends.
        EXPECT_EQ(g.okPressed, 0);
        EXPECT_EQ(t.w.lblUeberschrift.caption, "Start situation");
        for (int k = 1; k <= 4; ++k) {
            // Counts are right-aligned in three places, e.g. "   5" and " 21", and one country
            // takes the singular.
            EXPECT_EQ(t.w.lblSp[k].caption, c.lines[k]) << k;
            EXPECT_TRUE(t.w.lblSp[k].visible);
            // Slots past the number of powers still get a line with 0, but greyed and without a
            // flag.
            EXPECT_EQ(t.w.lblSp[k].enabled, k <= c.powers) << k;
            EXPECT_EQ(t.w.LSp[k].visible, k <= c.powers) << k;
            EXPECT_EQ(t.w.LSp[k].caption, g.flagPicture[k]);
        }
        // The turn sequence goes on with the same display.
        EXPECT_TRUE(t.w.cmdWeiter.visible);
        EXPECT_TRUE(t.w.lblUeberschrift.visible);
    }
}

}  // namespace
}  // namespace velkor
