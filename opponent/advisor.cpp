#include "opponent/advisor.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "core/session.h"
#include "core/turn_cycle.h"
#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "rules/rules.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {

namespace {

AttackChoice attackOf(const GameState& c) {
    AttackChoice a;
    a.chosen = c.aiAttacks == 1 && c.attackFrom >= 1 && c.attackTo >= 1;
    a.airborne = a.chosen && c.aiAirborne == 1;
    a.from = a.chosen ? c.attackFrom : 0;
    a.to = a.chosen ? c.attackTo : 0;
    a.armies = a.chosen ? c.attackArmies : 0;
    return a;
}

int countriesHeld(const GameState& g, int player) {
    int n = 0;
    for (int c = 1; c <= kCountries; ++c) n += g.countryOwner[c] == player;
    return n;
}

// What a look-ahead that ends undecided is worth to the seat: its share of
// the countries and of the armies on the board, half and half, so that
// holding everything is worth as much as a won game.
double holdValue(const GameState& g, int seat) {
    double own = 0, all = 0;
    for (int c = 1; c <= kCountries; ++c) {
        const double a = g.armiesOn(c);
        all += a;
        if (g.countryOwner[c] == seat) own += a;
    }
    const double countries = static_cast<double>(countriesHeld(g, seat)) / kCountries;
    return 0.5 * countries + 0.5 * (all > 0 ? own / all : 0);
}

// FNV-1a over what the player sees of the position, so that the same
// position and seed give the same look-ahead.
std::uint32_t positionSeed(const GameState& g, std::uint32_t tag, std::uint32_t seed) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (int c = 1; c <= kCountries; ++c) {
        mix(g.countryOwner[c]);
        mix(static_cast<std::uint64_t>(g.armiesOn(c)));
    }
    // The player sees the kinds of his own cards, of the others' only how
    // many they hold.
    for (int p = 1; p <= kPlayers; ++p) {
        std::uint64_t held = 0;
        for (int kind = 1; kind <= 4; ++kind) {
            if (p == g.currentPlayer) mix(static_cast<std::uint64_t>(g.cardsHeld[p][kind]));
            held += static_cast<std::uint64_t>(g.cardsHeld[p][kind]);
        }
        mix(held);
    }
    mix(static_cast<std::uint64_t>(g.currentPlayer));
    mix(tag);
    mix(seed);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t playoutSeed(std::uint32_t base, int i) {
    std::uint64_t z = base + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(i + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// The seat was beaten: the look-ahead need not go on.
struct SeatOut {};
// The look-ahead reached something only a person answers.
struct NeedsAPerson {};

struct SeatWatch : GameObserver {
    int seat = 0;
    void battleFought(Session& s) override {
        if (s.g.gameOver == 0 && countriesHeld(s.g, seat) == 0) throw SeatOut{};
    }
};

}  // namespace

ArmyCounts armyCounts(const GameState& g) {
    ArmyCounts a{};
    for (int c = 1; c <= kCountries; ++c) a[c] = g.armiesOn(c);
    return a;
}

// A transfer from a to b is accepted when b's neighbour list holds a, which
// the map files do not always give both ways, so the armies go along the
// shortest path of such steps from a country with too many to one with too
// few, hop by hop; every hop leaves at least one army behind. What no path
// can reach is left as it is.
std::deque<ArmyMove> routeTransfers(const GameState& g, ArmyCounts now, const ArmyCounts& target,
                                    int& undone) {
    const int me = g.currentPlayer;
    std::deque<ArmyMove> moves;
    for (;;) {
        // 1. Breadth first from every country with armies to spare.
        std::array<int, kCountries + 1> from{};  // the step before; -1 at a start
        std::vector<int> queue;
        for (int c = 1; c <= kCountries; ++c)
            if (g.countryOwner[c] == me && now[c] > target[c]) {
                from[c] = -1;
                queue.push_back(c);
            }
        if (queue.empty()) break;
        int reached = 0;
        for (std::size_t i = 0; i < queue.size() && !reached; ++i) {
            const int u = queue[i];
            bool bordersOwn = false;
            forNeighbours(g, u, [&](int n) { bordersOwn |= g.countryOwner[n] == me; });
            if (!bordersOwn) continue;
            for (int v = 1; v <= kCountries && !reached; ++v) {
                if (from[v] != 0 || g.countryOwner[v] != me || !isNeighbour(g, v, u)) continue;
                from[v] = u;
                queue.push_back(v);
                if (now[v] < target[v]) reached = v;
            }
        }
        if (!reached) {
            for (int c = 1; c <= kCountries; ++c)
                if (g.countryOwner[c] == me && now[c] < target[c]) undone += target[c] - now[c];
            break;
        }
        // 2. As many as the start can spare and the end still needs.
        std::vector<int> path{reached};
        while (from[path.back()] > 0) path.push_back(from[path.back()]);
        const int start = path.back();
        const int n = std::min(now[start] - target[start], target[reached] - now[reached]);
        for (std::size_t k = path.size() - 1; k > 0; --k) {
            moves.push_back({path[k], path[k - 1], n});
            now[path[k]] -= n;
            now[path[k - 1]] += n;
        }
    }
    return moves;
}

// ---- the computer's own decisions, on a copy ----

struct ComputerAdvice::Impl {
    Impl() {
        platform.attach(session);
        platform.keepLog = false;
    }
    ScriptedPlatform platform;
    Session session{platform};
};

ComputerAdvice::ComputerAdvice() : impl_(std::make_unique<Impl>()) {}
ComputerAdvice::~ComputerAdvice() = default;

Session& ComputerAdvice::copyOf(const GameState& g, int level) {
    Session& s = impl_->session;
    GameState& c = s.g;
    c = g;
    const int me = c.currentPlayer;
    c.settings.kind[me] = kComputer;
    c.currentKind = kComputer;
    c.settings.level = level;
    // The copy's moves are never shown.
    c.settings.blitzkrieg = 1;
    c.settings.sound = 0;
    return s;
}

AttackChoice ComputerAdvice::deployment(const GameState& g, int armies, int level,
                                        std::vector<Placement>& placements) {
    Session& s = copyOf(g, level);
    GameState& c = s.g;
    c.newArmies = armies;
    const ArmyCounts before = armyCounts(c);
    resetAiChoice(s.g);
    planDeployment(c);
    placements.clear();
    for (int k = 1; k <= kCountries; ++k)
        if (c.armiesOn(k) > before[k]) placements.push_back({k, c.armiesOn(k) - before[k]});
    return attackOf(c);
}

AttackChoice ComputerAdvice::nextAttack(const GameState& g, int level, bool gated) {
    Session& s = copyOf(g, level);
    resetAiChoice(s.g);
    if (gated) {
        chooseNextAttack(s.g);
    } else {
        // The computer's best attack, even where it would rather keep its
        // armies at home.
        evaluateThreats(s.g);
        chooseAttack(s.g, isEndGame(s.g) ? 4 : 3);
        s.g.threatTable = {};
        s.g.defenceNeed = {};
        clearWorkTables(s.g);
    }
    return attackOf(s.g);
}

ArmyCounts ComputerAdvice::transferTarget(const GameState& g, int level) {
    Session& s = copyOf(g, level);
    aiTransfer(s.g, ShownComputerMoves(s));
    return armyCounts(s.g);
}

// ---- the look-ahead ----

struct Advisor::Candidate {
    enum class Then {
        kAttacks,        // the attack phase goes on from `advice.attack`
        kTransferAfter,  // the attacks end; the transfer follows
        kTurnOver,       // the turn is over
    };
    Advice advice;
    Then then = Then::kAttacks;
    double total = 0;
    int played = 0;
    double mean() const { return played ? total / played : 0; }
};

struct Advisor::Lookahead {
    Lookahead() {
        platform.attach(session);
        platform.keepLog = false;
        platform.whenIdle = [](WaitKind) { throw NeedsAPerson{}; };
        platform.answerUnscriptedYes = true;
        session.observer = &watch;
        session.keepUnfinishedGame = false;
    }
    ScriptedPlatform platform;
    Session session{platform};
    SeatWatch watch;
    // The position the candidates start from, without what the look-ahead
    // does not need.
    GameState start;
};

Advisor::Advisor(AdvisorBudget budget) : budget_(budget), look_(std::make_unique<Lookahead>()) {}
Advisor::~Advisor() = default;

double Advisor::playout(const GameState& start, const Candidate& cand, std::uint32_t seed) {
    if (betweenPlayouts && playoutsPlayed_ > 0) betweenPlayouts();
    ++playoutsPlayed_;
    Session& s = look_->session;
    s.g = start;
    GameState& g = s.g;
    const int seat = g.currentPlayer;
    s.random.seed(seed);
    s.humansPlayedByComputer = true;
    look_->watch.seat = seat;

    // The cards the player cannot see, dealt anew by the look-ahead's own
    // generator: the other powers' hands (only how many cards each holds is
    // known) and the deck still to come, in an order of its own.
    std::vector<std::uint8_t> unseen;
    for (int p = 1; p <= 4; ++p) {
        if (p == seat) continue;
        for (int kind = 1; kind <= 4; ++kind)
            unseen.insert(unseen.end(), static_cast<std::size_t>(g.cardsHeld[p][kind]),
                          static_cast<std::uint8_t>(kind));
    }
    for (int i = g.nextCard + 1; i <= kCards; ++i) unseen.push_back(g.cardDeck[i]);
    // Sorted first, so that only which cards are unseen counts, never
    // where they lay.
    std::sort(unseen.begin(), unseen.end());
    for (std::size_t i = unseen.size(); i > 1; --i)
        std::swap(unseen[i - 1],
                  unseen[static_cast<std::size_t>(s.random.upTo(static_cast<int>(i) - 1))]);
    std::size_t next = 0;
    for (int p = 1; p <= 4; ++p) {
        if (p == seat) continue;
        std::int32_t held = 0;
        for (int kind = 1; kind <= 4; ++kind) held += g.cardsHeld[p][kind];
        g.cardsHeld[p] = {};
        for (std::int32_t k = 0; k < held; ++k) ++g.cardsHeld[p][unseen[next++]];
    }
    for (int i = g.nextCard + 1; i <= kCards; ++i) g.cardDeck[i] = unseen[next++];

    int position = 1;
    for (int p = 1; p <= g.powers(); ++p)
        if (g.turnOrder[p] == seat) position = p;

    try {
        // 1. The rest of the seat's turn.
        const Advice& a = cand.advice;
        for (const Placement& p : a.placements)
            if (g.countryOwner[p.country] == seat) g.armiesRef(p.country) += p.armies;
        for (const ArmyMove& m : a.moves) {
            g.armiesRef(m.from) -= m.armies;
            g.armiesRef(m.to) += m.armies;
        }
        g.currentKind = kComputer;
        if (cand.then == Candidate::Then::kAttacks) {
            resetAiChoice(s.g);
            g.aiAttacks = a.attack.chosen ? 1 : 0;
            g.aiAirborne = a.attack.airborne ? 1 : 0;
            g.attackFrom = a.attack.from;
            g.attackTo = a.attack.to;
            g.attackArmies = a.attack.armies;
            computerAttackPhase(s);
        } else if (cand.then == Candidate::Then::kTransferAfter) {
            checkTransferPossible(s);
            if (g.transferPossible == 1) aiTransfer(g, ShownComputerMoves(s));
        }
        // 2. The others' turns, and whole rounds after.
        for (int round = 0; round <= budget_.rounds && g.gameOver == 0; ++round)
            for (int p = round == 0 ? position + 1 : 1; p <= g.powers() && g.gameOver == 0; ++p)
                playTurn(s, p);
    } catch (const SeatOut&) {
        return 0;
    } catch (const NeedsAPerson&) {
    } catch (const ScriptExhausted&) {
    }
    if (g.gameOver != 0) return g.countryOwner[1] == seat ? 1 : 0;
    return holdValue(g, seat);
}

Advice Advisor::choose(const GameState& g, std::vector<Candidate>& candidates, std::uint32_t tag) {
    // The same move twice would only halve its share of the budget.
    std::vector<Candidate> unique;
    for (Candidate& c : candidates) {
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const Candidate& u) {
            return u.then == c.then && u.advice.attack == c.advice.attack &&
                   u.advice.placements.size() == c.advice.placements.size() &&
                   std::equal(u.advice.placements.begin(), u.advice.placements.end(),
                              c.advice.placements.begin(),
                              [](const Placement& x, const Placement& y) {
                                  return x.country == y.country && x.armies == y.armies;
                              }) &&
                   u.advice.moves.size() == c.advice.moves.size();
        });
        if (!seen) unique.push_back(std::move(c));
    }
    const int n = static_cast<int>(unique.size());
    if (n == 1 || budget_.playouts < n) {
        Advice a = unique.front().advice;
        a.candidates = n;
        return a;
    }

    GameState& start = look_->start;
    start = g;
    start.course.clear();
    start.settings.blitzkrieg = 1;
    start.settings.sound = 0;
    start.settings.recorder = 0;
    const std::uint32_t base = positionSeed(g, tag, budget_.seed);

    // Half the budget goes to every candidate alike, the other half to the
    // better half of them. Playout i of every candidate sees the same dice
    // and cards, so the candidates are compared on equal luck.
    std::vector<int> alive(n);
    std::iota(alive.begin(), alive.end(), 0);
    int next = 0;
    int spent = 0;
    auto play = [&](int games) {
        for (int i = 0; i < games; ++i, ++next)
            for (int k : alive) {
                unique[k].total += playout(start, unique[k], playoutSeed(base, next));
                ++unique[k].played;
                ++spent;
            }
    };
    play(std::max(1, budget_.playouts / 2 / n));
    auto better = [&](int a, int b) {
        // On a tie the earlier candidate (the computer's own choice first).
        return unique[a].mean() > unique[b].mean() ||
               (unique[a].mean() == unique[b].mean() && a < b);
    };
    // `better` breaks every tie, so a plain sort keeps the order stable.
    std::sort(alive.begin(), alive.end(), better);
    alive.resize(std::max<std::size_t>(1, (alive.size() + 1) / 2));
    if (alive.size() > 1) play((budget_.playouts - spent) / static_cast<int>(alive.size()));
    const int best =
        *std::min_element(alive.begin(), alive.end(), [&](int a, int b) { return better(a, b); });
    Advice a = unique[best].advice;
    a.candidates = n;
    a.playouts = spent;
    return a;
}

Advice Advisor::deployment(const GameState& g, int armies) {
    const int me = g.currentPlayer;
    std::vector<Candidate> c;
    auto plan = [&](int level) {
        Candidate k;
        k.advice.kind = Advice::Kind::kDeploy;
        k.advice.attack = computer_.deployment(g, armies, level, k.advice.placements);
        return k;
    };
    // 1. The computer's own plan at the hard level comes first, then those
    // of the other levels.
    c.push_back(plan(kHard));
    c.push_back(plan(kMedium));
    c.push_back(plan(kEasy));
    // 2. The same, holding back the attack.
    if (c.front().advice.attack.chosen) {
        Candidate quiet = c.front();
        quiet.advice.attack = {};
        c.push_back(quiet);
    }
    // 3. Everything on one of the strongest fronts, and the best attack
    // from there.
    if (armies > 0) {
        std::vector<int> fronts;
        for (int k = 1; k <= kCountries; ++k) {
            if (g.countryOwner[k] != me) continue;
            bool front = false;
            forNeighbours(g, k, [&](int n) { front |= g.countryOwner[n] != me; });
            if (front) fronts.push_back(k);
        }
        // The strongest first; among equals the lower country number, as
        // they were found.
        std::sort(fronts.begin(), fronts.end(), [&](int a, int b) {
            return g.armiesOn(a) > g.armiesOn(b) || (g.armiesOn(a) == g.armiesOn(b) && a < b);
        });
        if (fronts.size() > 3) fronts.resize(3);
        for (int k : fronts) {
            Candidate all;
            all.advice.kind = Advice::Kind::kDeploy;
            all.advice.placements = {{k, armies}};
            GameState placed = g;
            placed.armiesRef(k) += armies;
            placed.newArmies = 0;
            all.advice.attack = computer_.nextAttack(placed, kHard, false);
            c.push_back(all);
        }
    }
    return choose(g, c, 1 + static_cast<std::uint32_t>(armies) * 8);
}

Advice Advisor::nextAttack(const GameState& g) {
    std::vector<Candidate> c;
    auto attack = [&](const AttackChoice& a) {
        Candidate k;
        k.advice.kind = Advice::Kind::kAttack;
        k.advice.attack = a;
        k.then = a.chosen ? Candidate::Then::kAttacks : Candidate::Then::kTransferAfter;
        return k;
    };
    c.push_back(attack(computer_.nextAttack(g, kHard)));
    c.push_back(attack(computer_.nextAttack(g, kHard, false)));
    c.push_back(attack(computer_.nextAttack(g, kEasy)));
    c.push_back(attack({}));
    return choose(g, c, 2);
}

Advice Advisor::transfer(const GameState& g) {
    std::vector<Candidate> c;
    Candidate planned;
    planned.advice.kind = Advice::Kind::kTransfer;
    planned.then = Candidate::Then::kTurnOver;
    int undone = 0;
    planned.advice.moves =
        routeTransfers(g, armyCounts(g), computer_.transferTarget(g, kHard), undone);
    c.push_back(planned);
    Candidate none = planned;
    none.advice.moves.clear();
    if (!planned.advice.moves.empty()) c.push_back(none);
    return choose(g, c, 3);
}

Advice Advisor::occupation(const GameState& g) {
    Advice a;
    a.kind = Advice::Kind::kOccupy;
    a.occupyArmies = computerOccupationArmies(g, g.airborneAttack == 1);
    return a;
}

}  // namespace velkor
