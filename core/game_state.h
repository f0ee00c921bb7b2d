// The one record that holds the whole game: map, board, players' settings,
// the turn in progress, the input fields the window fills, and the shared
// work tables. Every table is fixed-size and 1-based (index 0 unused), so the
// code reads like the rules: country 1..42, player 1..4, continent 1..6.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

using CountryId = std::uint8_t;    // 1..42, 0 = none
using PlayerId = std::uint8_t;     // 1..4, 0 = none
using ContinentId = std::uint8_t;  // 1..6

inline constexpr int kCountries = 42;
inline constexpr int kPlayers = 4;
inline constexpr int kContinents = 6;
inline constexpr int kCards = 44;
inline constexpr int kMaxPairs = 170;
inline constexpr int kNeighbourSlots = 13;
inline constexpr int kSortEntries = 170;
// Groups of countries the computer opponent plans for; higher numbers are left out.
inline constexpr int kAiGroups = 21;

enum Scenario : int { kWorld = 1, kEurope = 2 };
enum PlayerKind : int { kHuman = 1, kComputer = 2, kOut = 3 };
enum Level : int { kEasy = 1, kMedium = 2, kHard = 3 };

// 1-based fixed array: a[1]..a[N]; a[0] exists but is never used.
template <typename T, int N>
using Table = std::array<T, N + 1>;

// One record of a neighbour file: slots 1..13 hold neighbours (packed,
// 0 = empty), slot 14 is pairFirst and slot 15 pairLast.
struct NeighbourRecord {
    std::array<std::uint8_t, 16> b{};  // b[1]..b[15]
    std::uint8_t neighbour(int slot) const { return b[slot]; }
    std::uint8_t pairFirst() const { return b[14]; }
    std::uint8_t pairLast() const { return b[15]; }
};

struct BorderPair {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
};

// Keys are often army counts or casualties, so they are as wide as those.
struct SortEntry {
    std::int32_t item = 0;
    std::int64_t key = 0;
};

// The twenty values kept in the settings file. Names are at most 15
// characters, held as UTF-8 like every text the windows show; the settings
// file stores them in its single-byte code page.
struct Settings {
    int sound = 0;
    int blitzkrieg = 0;
    int airborne = 0;
    int scenario = kWorld;
    int powersMinusOne = 3;
    int level = kMedium;
    int startSituation = 2;  // 1 = placed by hand, 2 = dealt automatically
    int recorder = 1;
    Table<int, kPlayers> kind{0, kHuman, kComputer, kComputer, kComputer};
    Table<int, kPlayers> flag{0, 1, 3, 1, 2};
    Table<std::string, kPlayers> name{"", "Corvin Malde", "Lord Hestwick", "Ivo Drabenko",
                                      "H.T. Ambrose"};

    int powers() const { return powersMinusOne + 1; }
    bool operator==(const Settings&) const = default;
};

// The forms a saved game stores a setting in, behind its type code: one byte
// for a value as read from the settings file, two bytes for one set by a
// control of the configuration or flag dialog; a value read from a saved game
// keeps the form it had there.
inline constexpr int kFormByte = 17;
inline constexpr int kFormInteger = 2;
struct SettingForms {
    int powers = kFormByte;
    Table<int, kPlayers> kind{0, kFormByte, kFormByte, kFormByte, kFormByte};
    Table<int, kPlayers> flag{0, kFormByte, kFormByte, kFormByte, kFormByte};
    bool operator==(const SettingForms&) const = default;
};

// The board as it stood before a move that spans pauses began (a battle with
// its occupation, the computer's transfer): a game saved during the move is
// saved as this board, so that no army is lost or created on the way.
struct SettledBoard {
    Table<std::uint8_t, kCountries> countryOwner{};
    std::array<std::array<std::int32_t, kCountries + 1>, 6> armyTable{};
    std::array<std::array<std::int32_t, 5>, 5> cardsHeld{};
    Table<std::int64_t, kPlayers> casualties{};
    int eliminatedCount = 0;
    Table<std::string, kPlayers> rankName;
};

// Each power's countries and armies at one moment of the game, for the
// chart of its course.
struct CoursePoint {
    Table<std::int64_t, kPlayers> countries{};
    Table<std::int64_t, kPlayers> armies{};
    bool operator==(const CoursePoint&) const = default;
};

struct GameState {
    // ---- map of the scenario in play ----
    Table<std::string, kCountries> countryNames;
    Table<std::string, kContinents> continentNames;
    Table<NeighbourRecord, kCountries> neighbourTable;
    Table<BorderPair, kMaxPairs> borderPairs;

    // ---- board ----
    Table<std::uint8_t, kCountries> countryOwner{};
    // armyTable[row][country]: row 1 holds the country numbers, row p + 1 the
    // armies of player p. Read a country's armies with armiesOn().
    // Held 32 bits wide: in long games a country can collect more armies
    // than 16 bits hold, and a count must never wrap round to negative.
    // Files that store 16-bit counts clamp when they write.
    std::array<std::array<std::int32_t, kCountries + 1>, 6> armyTable{};
    Table<std::uint8_t, kCards> cardDeck{};
    int nextCard = 0;
    // Cards per kind held 32 bits wide: in a long game a computer collects
    // hundreds of one kind.
    std::array<std::array<std::int32_t, 5>, 5> cardsHeld{};  // [player][kind 1..4]
    Table<std::uint8_t, kPlayers> turnOrder{};
    // Casualties add up over the whole game: 64 bits, so no game can wrap them.
    Table<std::int64_t, kPlayers> casualties{};
    Table<std::uint8_t, kPlayers> airborneLeft{};

    // ---- players' settings ----
    Settings settings;
    Settings settingsAsRead;
    SettingForms settingForm;
    int configuredLevel = kMedium;
    // The war flags as picture file names ("08.gif" ...), loaded once per
    // player; the window caches the decoded pictures by name.
    Table<std::string, kPlayers> flagPicture;
    std::string countryPicture;
    std::string cardPicture;

    // ---- turn state ----
    int currentPlayer = 0;
    int currentKind = 0;
    int cardEarned = 0;
    int cardArmies = 0;
    std::int32_t newArmies = 0;
    int canExchange = 0;
    int exchangeChosen = 0;
    std::int32_t exchangeCount = 0;
    int exchangeArmies = 0;
    int nextExchangeArmies = 0;
    int capitulationCards = 0;
    int attackPossible = 0;
    int attackChosen = 0;
    int airborneChosen = 0;
    int airborneAttack = 0;
    int aiAttacks = 0;
    int aiAirborne = 0;
    int aiAttackAgain = 0;
    int attackFrom = 0;
    int attackTo = 0;
    int attackArmies = 0;
    std::int32_t attackerArmies = 0;
    std::int32_t defenderArmies = 0;
    Table<int, 3> attackerDice{};
    Table<int, 3> defenderDice{};
    int transferPossible = 0;
    int transferChosen = 0;
    int capitulationDue = 0;
    int eliminatedCount = 0;
    int gameOver = 0;
    Table<std::string, kPlayers> rankName;
    Table<std::int64_t, kPlayers> rankCasualties{};

    // ---- input fields, set only by the main window's handlers ----
    int clickedCountry = 0;
    int yesNoAnswer = 0;
    int okPressed = 0;
    std::int32_t enteredNumber = 0;
    int numberLimit = 0;

    // ---- mode flags ----
    int startMode = 0;  // 0 new game, 1 load a saved game, 2 replay a record
    int placementUnfinished = 0;
    int introShown = 0;

    // ---- shared work tables ----
    Table<SortEntry, kSortEntries> sortTable{};
    std::array<std::array<std::int32_t, kCountries + 1>, 6> armyTableCopy{};
    Table<std::uint8_t, 6> diceRolled{};
    Table<std::int32_t, kCountries> deploymentPlan{};

    // The computer opponent's work tables, private to it and cleared after
    // every decision it makes. Threats and needs are sums of armies over
    // many countries, weighted up to three times and tripled again for a
    // held continent: they are held in 64 bits, where no game reaches the end.
    // threatTable[field][country]: 1 own armies, 2 threat, 3 group number.
    std::array<Table<std::int64_t, kCountries>, 4> threatTable{};
    // groupMatrix[m][j] = m when country m belongs to set j.
    std::array<Table<std::uint8_t, kCountries>, kCountries + 1> groupMatrix{};
    int groupCount = 0;
    // attackOptions[field 1..11][border pair, or country for airborne targets].
    std::array<Table<int, kMaxPairs>, 12> attackOptions{};
    Table<std::int64_t, kCountries> defenceNeed{};
    Table<std::int64_t, kAiGroups> groupNeed{};
    // Percent of the need total, per group (1..21) or per country.
    Table<float, kCountries> shareOf{};
    // New armies per group (1..21) or per country; a transfer's planned armies.
    Table<int, kCountries> allotment{};
    Table<int, kContinents> continentValue{};
    // ownerCounts[player][0] = countries on the whole map, [player][n] in range n.
    std::array<std::array<int, kContinents + 1>, kPlayers + 1> ownerCounts{};
    std::int64_t needTotal = 0;
    std::int64_t spareArmies = 0;
    // The work values of a transfer.
    Table<std::int64_t, kAiGroups> groupSpare{};
    Table<float, kAiGroups> groupRatio{};
    Table<float, kCountries> allotmentRaw{};  // unrounded shares
    Table<std::int64_t, kAiGroups> groupPlanned{};
    Table<std::int64_t, kCountries> outflow{};
    Table<std::int64_t, kCountries> inflow{};
    std::int64_t outflowTotal = 0;
    std::int64_t inflowTotal = 0;

    // ---- the course of the game ----
    // The board at the start (or the load) and at the end of every round, kept
    // whether or not the recorder runs; in a replay, the record's.
    std::vector<CoursePoint> course;
    bool courseSinceLoad = false;

    // ---- recorder, file manager and level-rule bookkeeping ----
    int recordRound = 0;
    int recordRow = 0;
    std::string recordFileName;
    // A file of the current record could not be written: the player has been
    // told, and the record takes no more snapshots.
    int recordWriteFailed = 0;
    std::string selectedFile;
    int fileManagerMode = 0;
    int fileManagerCancelled = 0;
    Table<std::string, kPlayers> humanNames;
    Table<std::string, kPlayers> computerNames;
    int humanCount = 0;
    int creditedLevel = 0;
    int levelShown = 0;
    // Set while a move that spans pauses is under way; see SettledBoard.
    bool boardMoving = false;
    SettledBoard boardBeforeMove;

    // ---- helpers that only read ----
    int powers() const { return settings.powers(); }
    std::int32_t armiesOn(int country) const {
        return armyTable[countryOwner[country] + 1][country];
    }
    std::int32_t& armiesRef(int country) { return armyTable[countryOwner[country] + 1][country]; }
};

// The numbers of a continent's countries: first..last, its name index and bonus.
struct ContinentRange {
    int first;
    int last;
    int nameIndex;
    int bonus;
};
// In country order (the ranges 1..9, 10..13, 14..20, 21..26, 27..38, 39..42).
inline constexpr std::array<ContinentRange, 6> continentTable{{
    {1, 9, 1, 5},
    {10, 13, 2, 2},
    {14, 20, 5, 5},
    {21, 26, 3, 3},
    {27, 38, 4, 7},
    {39, 42, 6, 2},
}};

// Marks the start and the end of a move that spans pauses; see SettledBoard.
// Moves do not nest: the outermost one counts.
struct BoardMove {
    explicit BoardMove(GameState& g);
    ~BoardMove();
    BoardMove(const BoardMove&) = delete;
    BoardMove& operator=(const BoardMove&) = delete;
    GameState& g;
    bool outermost;
};

// The range (0..5 index into continentTable) a country belongs to.
int rangeOf(int country);

// Whether country b is among the neighbours of country a.
bool isNeighbour(const GameState& g, int a, int b);

// Clears the whole state for a new game, keeping the configuration, the
// configured level, the start mode, the splash flag, the file manager's choice
// and the loaded pictures.
void resetGameState(GameState& g);

// Stable bubble sort of sortTable entries 1..count; order 1 = descending.
void sortEntries(GameState& g, int count, int order);

// A number as it is built into texts: one leading blank when it is 0 or
// more, a leading "-" when negative.
std::string numberText(long n);

// Calls f with each neighbour of country c in the map in play, in the
// order of the neighbour table.
template <typename F>
void forNeighbours(const GameState& g, int c, F f) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[c].neighbour(slot);
        if (n == 0) return;
        f(n);
    }
}

}  // namespace velkor
