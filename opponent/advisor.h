// The advisor: a player stronger than the computer opponent, for a human
// seat. For each decision it takes a few candidate moves (the computer's own
// choice among them), plays every candidate on with the game's own rules
// many times, with freshly sampled dice and every power deciding as the
// computer does, and proposes the candidate that wins most often or holds
// most at the end of its look-ahead.
//
// It sees only what the player sees: the board, the cards dealt, the
// settings. The order of the undealt cards and the dice of its look-ahead
// come from a generator of its own, seeded from the position and the
// budget's seed, so the same position and budget always give the same
// advice, and the game's own generator is never touched.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_state.h"

namespace velkor {

struct Session;

struct Placement {
    int country = 0;
    int armies = 0;
};
struct ArmyMove {
    int from = 0;
    int to = 0;
    int armies = 0;
};
struct AttackChoice {
    bool chosen = false;
    bool airborne = false;
    int from = 0;
    int to = 0;
    int armies = 0;
    bool operator==(const AttackChoice&) const = default;
};

struct AdvisorBudget {
    // Look-ahead games for one decision, shared among its candidates. The
    // window's default keeps one piece of advice within a second of one core.
    static constexpr int kWindowPlayouts = 240;
    int playouts = kWindowPlayouts;
    // Whole rounds each look-ahead plays after the current one, unless the
    // game ends first.
    int rounds = 2;
    std::uint32_t seed = 0;
};

// The computer opponent's own decisions for the current player on the board
// as it stands, taken on a copy where that seat is a computer thinking at
// `level`; the copy is the only thing they change.
class ComputerAdvice {
  public:
    ComputerAdvice();
    ~ComputerAdvice();
    ComputerAdvice(const ComputerAdvice&) = delete;
    ComputerAdvice& operator=(const ComputerAdvice&) = delete;

    // Where `armies` new armies go, and the first attack after them.
    AttackChoice deployment(const GameState& g, int armies, int level,
                            std::vector<Placement>& placements);
    // The attack after a battle; `gated` false takes the best attack even
    // where the computer would keep its armies home.
    AttackChoice nextAttack(const GameState& g, int level, bool gated = true);
    // The armies per country after the computer's transfer.
    std::array<int, kCountries + 1> transferTarget(const GameState& g, int level);

  private:
    Session& copyOf(const GameState& g, int level);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What the advisor proposes.
struct Advice {
    enum class Kind { kNone, kDeploy, kAttack, kTransfer, kOccupy, kExchange };
    Kind kind = Kind::kNone;
    // kDeploy: where the new armies go; then the first attack (or none).
    std::vector<Placement> placements;
    // kDeploy, kAttack: the attack, or chosen false to end the attacks.
    AttackChoice attack;
    // kTransfer: the moves between neighbouring own countries, in order;
    // none means "no changes".
    std::deque<ArmyMove> moves;
    // kOccupy: the armies that move from attackFrom into attackTo.
    int occupyArmies = 0;
    // What the look-ahead did.
    int candidates = 0;
    int playouts = 0;
};

class Advisor {
  public:
    explicit Advisor(AdvisorBudget budget = {});
    ~Advisor();
    Advisor(const Advisor&) = delete;
    Advisor& operator=(const Advisor&) = delete;

    const AdvisorBudget& budget() const { return budget_; }

    // The deployment of `armies` new armies by the current player, with the
    // first attack after it (armies 0: after a capitulation, only the attack).
    Advice deployment(const GameState& g, int armies);
    // Another attack after a battle, or the end of the attacks.
    Advice nextAttack(const GameState& g);
    // The transfer at the end of the turn.
    Advice transfer(const GameState& g);
    // The armies to move into a country just won (attackFrom, attackTo,
    // attackerArmies as the game holds them): the computer's own rule.
    static Advice occupation(const GameState& g);

    // Look-ahead games played since the advisor was made.
    long long playoutsPlayed() const { return playoutsPlayed_; }
    // Called between look-ahead games, so that a window can handle its
    // events while the advisor thinks; it must leave the game alone.
    std::function<void()> betweenPlayouts;

  private:
    struct Candidate;
    struct Lookahead;
    Advice choose(const GameState& g, std::vector<Candidate>& candidates, std::uint32_t tag);
    double playout(const GameState& g, const Candidate& c, std::uint32_t seed);

    AdvisorBudget budget_;
    ComputerAdvice computer_;
    std::unique_ptr<Lookahead> look_;
    long long playoutsPlayed_ = 0;
};

// The armies from `now` to `target` as transfers between neighbouring own
// countries of the current player, as a person gives them; `undone` counts
// the armies no chain of own countries can carry.
using ArmyCounts = std::array<int, kCountries + 1>;
std::deque<ArmyMove> routeTransfers(const GameState& g, ArmyCounts now, const ArmyCounts& target,
                                    int& undone);
ArmyCounts armyCounts(const GameState& g);

}  // namespace velkor
