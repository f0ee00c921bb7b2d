// The computer's decisions allocate nothing: a global operator new that
// counts shows it for a deployment, a further attack and a transfer on a
// mid-game board of the World map.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace velkor {
namespace {

using OpponentAllocations = test::BoardFixture;

TEST_F(OpponentAllocations, DecisionsAllocateNothing) {
    test::midGameWorld(g);
    const auto board = g.armyTable;

    // The counter sees what the heap hands out.
    long before = allocations;
    const std::string text = g.countryNames[2] + " and a text too long to stay inline";
    EXPECT_GT(allocations - before, 0) << text;

    before = allocations;
    planDeployment(s.g, test::QuietPlacement());
    EXPECT_EQ(allocations - before, 0) << "deployment";
    EXPECT_EQ(g.aiAttacks, 1);
    EXPECT_NE(g.armyTable, board);

    resetAiChoice(s.g);
    before = allocations;
    chooseNextAttack(s.g);
    EXPECT_EQ(allocations - before, 0) << "next attack";
    EXPECT_EQ(g.aiAttacks, 1);

    const auto deployed = g.armyTable;
    before = allocations;
    aiTransfer(s.g, ShownComputerMoves(s));
    EXPECT_EQ(allocations - before, 0) << "transfer";
    EXPECT_NE(g.armyTable, deployed);
}

}  // namespace
}  // namespace velkor
