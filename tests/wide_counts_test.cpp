// Counts that grow with a game: the board check knows their widths, and a
// file field narrower than the count is written clamped, never wrapped.
#include <gtest/gtest.h>

#include "core/board_invariants.h"
#include "core/stored_width.h"

namespace velkor {
namespace {

TEST(WideCounts, TheBoardCheckTakesLargeCountsAndFindsNegativeOnes) {
    GameState g;
    g.cardsHeld[2][1] = 300;
    // More than a 32-bit int holds; the check must still report no fault.
    g.casualties[1] = 5'000'000'000;
    g.exchangeCount = 40000;
    g.exchangeArmies = 200000;
    // No fault text for these counts, which are large but never negative.
    EXPECT_EQ(boardFault(g), "");

    struct Case {
        const char* what;
        void (*damage)(GameState&);
        const char* fault;
    };
    const Case cases[] = {
        {"cards", [](GameState& g) { g.cardsHeld[3][4] = -1; },
         "player 3 holds a negative count of cards of kind 4"},
        {"casualties", [](GameState& g) { g.casualties[2] = -7; },
         "player 2 has negative casualties -7"},
        {"exchanges", [](GameState& g) { g.exchangeCount = -32768; },
         "the card exchanges count -32768 with 200000 armies"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so only its one fault shows against the sound state.
        GameState damaged = g;
        c.damage(damaged);
        EXPECT_EQ(boardFault(damaged), c.fault) << c.what;
    }
}

TEST(WideCounts, NarrowFieldsAreWrittenClampedNeverWrapped) {
    struct Case {
        long long count;
        std::int16_t asInt16;
        std::uint8_t asByte;
    };
    // Values past a field's top stay at the top: 256 stays 256 as int16 but becomes 255 as a byte
    // rather than 0, 32768 becomes 32767, and -1 becomes 0 in both.
    const Case cases[] = {
        {0, 0, 0},       {127, 127, 127},     {128, 128, 128},     {255, 255, 255},
        {256, 256, 255}, {32767, 32767, 255}, {32768, 32767, 255}, {5'000'000'000, 32767, 255},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storedInt16(c.count), c.asInt16) << c.count;
        EXPECT_EQ(storedByte(c.count), c.asByte) << c.count;
    }
}

}  // namespace
}  // namespace velkor
