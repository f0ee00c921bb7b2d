// The saved-game file (MMDDhhmm.SVD for World, .SVE for Europe): one stream
// from byte 0, little-endian, no header, fields 1..29 in a fixed order. Some
// fields stand behind a 16-bit type code: 2 and a signed 16-bit number, 17
// and one byte, 8 and a text (16-bit length, Windows-1252 bytes).
//
// The reader works on bytes only and either gives the whole game or names
// what is wrong; it never reads past the bytes it has. The game, the tests
// and the fuzzer share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace velkor {

inline constexpr int kTagInteger = kFormInteger;  // 2
inline constexpr int kTagByte = kFormByte;        // 17
inline constexpr int kTagText = 8;
// The longest saved game: every text at its longest (15 characters).
inline constexpr std::size_t kLongestSavedGame = 723;

// Everything a saved game holds, as it stands in the file: the turn order as
// stored (rotated), the names in UTF-8 like every text the program holds.
struct SavedGame {
    int powersMinusOne = 3;
    SettingForms forms;
    Table<int, kPlayers> kind{0, kHuman, kComputer, kComputer, kComputer};
    Table<int, kPlayers> flag{0, 1, 3, 1, 2};
    Table<std::string, kPlayers> name;
    Table<std::uint8_t, kCountries> countryOwner{};
    Table<std::uint8_t, kCards> cardDeck{};
    int eliminatedCount = 0;
    Table<std::string, kPlayers> rankName;  // 2..4 are stored
    int exchangeCount = 0;
    int exchangeArmies = 0;
    Table<int, kPlayers> airborneLeft{0, 3, 3, 3, 3};
    // [row 1..5][country 1..42]: row 1 the country's number, row p + 1 the
    // armies of player p.
    std::array<std::array<std::int32_t, kCountries + 1>, 6> armyTable{};
    // As wide as the game holds them; the file stores a byte and a signed
    // 16-bit number and clamps what does not fit.
    std::array<std::array<std::int32_t, 5>, 5> cardsHeld{};  // [player][kind]
    Table<std::int64_t, kPlayers> casualties{};
    Table<std::uint8_t, kPlayers> turnOrder{};

    bool operator==(const SavedGame&) const = default;
};

// Why a file is not a saved game we can resume.
enum class SavedGameError {
    kNone,
    kTruncated,         // the file ends inside a field
    kTrailingBytes,     // bytes behind the last field
    kUnknownTypeCode,   // a tag other than 2 / 17 for a number, 8 for a text
    kTextTooLong,       // a name longer than a name may be
    kTextUnprintable,   // a control character in a name
    kNameInvalid,       // a general without a name, or one ending in a blank
    kPowersOutOfRange,  // not two, three or four powers
    kKindOutOfRange,    // not human or computer
    kFlagOutOfRange,    // not 1..4
    kOwnerOutOfRange,   // an owner above the number of powers
    kCardOutOfRange,    // a deck position without a card kind 1..4
    kCountOutOfRange,   // eliminations, exchanges, airborne counters, cards held
    kArmiesOutOfRange,  // a negative count, a wrong country number, armies of a non-owner
    kCasualtiesOutOfRange,
    kTurnOrderInvalid,  // neither unsettled (0) nor a permutation of the powers
};

// A short English name of the error, for tests and tools.
const char* savedGameErrorName(SavedGameError e);
// What the error means, in words for the player (no full stop).
const char* describeSavedGameError(SavedGameError e);

struct SavedGameRead {
    SavedGame game;
    SavedGameError error = SavedGameError::kNone;
    bool ok() const { return error == SavedGameError::kNone; }
};

SavedGameRead decodeSavedGame(const std::uint8_t* data, std::size_t size);
inline SavedGameRead decodeSavedGame(const std::vector<std::uint8_t>& bytes) {
    return decodeSavedGame(bytes.data(), bytes.size());
}

// The file's bytes. Counts that outgrew the 16-bit fields are written as
// the largest number the field holds, never wrapped round to negative.
std::vector<std::uint8_t> encodeSavedGame(const SavedGame& game);

// The game in memory as it is saved: the settled board while a move is under
// way, and the turn order, once it is settled, rotated by one position (the
// second power first).
SavedGame savedGameOf(const GameState& g);

// Puts what a saved game holds into the game state: the number of powers,
// kinds, flags and names with their forms, the board, the deck, the
// eliminated powers, the exchanges, the airborne counters, the casualties
// and the turn order as stored.
void applySavedGame(const SavedGame& game, GameState& g);

// The file name for a save made at this moment: MMDDhhmm and the scenario's
// extension.
std::string savedGameFileName(int month, int day, int hour, int minute, int scenario);

}  // namespace velkor
