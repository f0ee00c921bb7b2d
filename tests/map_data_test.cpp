// The shipped map files against every rule the game relies on.
#include "core/map_data.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/game_state.h"
#include "opponent/gateways.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Each instantiation pairs a scenario with the number of distinct borders its map must have: 82
// for kWorld and 85 for kEurope, as given below.
struct MapCase {
    int scenario;
    int borders;
};

class MapFiles : public ::testing::TestWithParam<MapCase> {
  protected:
    // The scenario is set before loadMapData so that the tables each test reads belong to the
    // parameter's scenario.
    void SetUp() override {
        g.settings.scenario = GetParam().scenario;
        loadMapData(g, *test::shippedData());
    }
    test::PlayFolder folder;
    GameState g;
};

TEST_P(MapFiles, NeighbourRecordsArePackedAndSymmetric) {
    std::set<std::pair<int, int>> borders;
    for (int k = 1; k <= kCountries; ++k) {
        const NeighbourRecord& r = g.neighbourTable[k];
        // Once an empty slot is seen, any later neighbour fails, so neighbours must fill the slots
        // from 1 upwards; slots 3, 0, 7 fail at slot 3.
        bool gap = false;
        int count = 0;
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = r.neighbour(slot);
            if (n == 0) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap) << "country " << k << " has a gap before slot " << slot;
            EXPECT_NE(n, k);
            EXPECT_LE(n, kCountries);
            EXPECT_TRUE(isNeighbour(g, n, k)) << k << " borders " << n << " but not back";
            // Each border is stored as (smaller, larger), so the two records listing it count once
            // and the set size is the number of borders.
            borders.insert({std::min(k, n), std::max(k, n)});
            ++count;
        }
        EXPECT_GT(count, 0) << "country " << k;
    }
    EXPECT_EQ(static_cast<int>(borders.size()), GetParam().borders);
}

TEST_P(MapFiles, PairsOfEachCountryAreItsBordersInItsRange) {
    int next = 1;
    for (int k = 1; k <= kCountries; ++k) {
        const NeighbourRecord& r = g.neighbourTable[k];
        // Pair ranges must follow each other with no hole: country 1 starts at 1, and each later
        // country at the previous pairLast plus one.
        ASSERT_EQ(r.pairFirst(), next) << "pairs of country " << k << " are not packed";
        std::set<int> fromPairs, fromSlots;
        for (int i = r.pairFirst(); i <= r.pairLast(); ++i) {
            EXPECT_EQ(g.borderPairs[i].from, k);
            fromPairs.insert(g.borderPairs[i].to);
        }
        // Stopping at the first empty slot relies on the packing checked in the test above.
        for (int slot = 1; slot <= kNeighbourSlots && r.neighbour(slot); ++slot)
            fromSlots.insert(r.neighbour(slot));
        EXPECT_EQ(fromPairs, fromSlots) << "country " << k;
        next = r.pairLast() + 1;
    }
    // Every border has one pair from each side, so the last used pair is twice the border count,
    // 164 for the World map.
    EXPECT_EQ(next - 1, 2 * GetParam().borders);
    // Every pair after the last range up to kMaxPairs must stay empty.
    for (int i = next; i <= kMaxPairs; ++i) EXPECT_EQ(g.borderPairs[i].from, 0) << i;
}

TEST_P(MapFiles, MapIsConnected) {
    // Depth-first walk from country 1; insert().second is true only for a new country, so each is
    // pushed once.
    std::set<int> reached{1};
    std::vector<int> open{1};
    while (!open.empty()) {
        const int c = open.back();
        open.pop_back();
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[c].neighbour(slot);
            if (n != 0 && reached.insert(n).second) open.push_back(n);
        }
    }
    EXPECT_EQ(reached.size(), 42u);
}

TEST_P(MapFiles, BordersBetweenRangesAreExactlyTheGateways) {
    std::set<std::pair<int, int>> fromMap, fromTables;
    for (int k = 1; k <= kCountries; ++k)
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[k].neighbour(slot);
            // Neighbour lists are symmetric, so each crossing border is collected in both
            // directions, and the gateway tables must list it once from each side.
            if (n != 0 && rangeOf(n) != rangeOf(k)) fromMap.insert({n, k});
        }
    for (const Gateway& gw : gateways(GetParam().scenario)) {
        // The inside country must lie in the gateway's range and the outside one must not.
        EXPECT_EQ(rangeOf(gw.inside), gw.range);
        EXPECT_NE(rangeOf(gw.outside), gw.range);
        fromTables.insert({gw.outside, gw.inside});
    }
    EXPECT_EQ(fromMap, fromTables);
}

// The name lambda gives each instance a readable suffix instead of a number.
INSTANTIATE_TEST_SUITE_P(BothScenarios, MapFiles,
                         ::testing::Values(MapCase{kWorld, 82}, MapCase{kEurope, 85}),
                         [](const auto& info) {
                             return info.param.scenario == kWorld ? "World" : "Europe";
                         });

// Loading again after a scenario change overwrites the names under the same country and continent
// numbers.
TEST(MapNames, FollowTheScenarioAndKeepTheirNumbers) {
    GameState g;
    g.settings.scenario = kEurope;
    loadCountryNames(g);
    loadContinentNames(g);
    EXPECT_EQ(g.countryNames[7], "France");
    EXPECT_EQ(g.countryNames[42], "Turkey");
    EXPECT_EQ(g.continentNames[5], "N.M. Europe");
    g.settings.scenario = kWorld;
    loadCountryNames(g);
    loadContinentNames(g);
    EXPECT_EQ(g.countryNames[11], "Peru");
    EXPECT_EQ(g.continentNames[5], "Europe");
    EXPECT_EQ(g.continentNames[3], "Africa");
    // Any other scenario leaves the tables as they are.
    g.settings.scenario = 3;
    loadCountryNames(g);
    // Country 11 still holds the name loaded for kWorld.
    EXPECT_EQ(g.countryNames[11], "Peru");
}

}  // namespace
}  // namespace velkor
