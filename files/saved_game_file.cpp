/*
 * Converts a saved game between three forms: the game state, the SavedGame struct and the bytes of
 * the file. savedGameOf and applySavedGame copy fields between GameState and SavedGame.
 * encodeSavedGame writes the fields in their fixed order with the put helpers, and decodeSavedGame
 * reads them back in the same order through a Cursor, then checkValues tests their ranges. Reader
 * and writer must agree, field by field, on the order and on whether each field is tagged or bare;
 * moving a field in one and not the other shifts every later read.
 */
#include "files/saved_game_file.h"

#include <algorithm>
#include <cstdio>

#include "files/settings_file.h"

namespace velkor {

namespace {

// Texts longer than a name may be are refused on reading and cut on writing.
constexpr int kMaxText = kMaxNameLength;
// The largest value a signed 16-bit field holds; putCount clamps to it.
constexpr std::int32_t kMaxField = 32767;

// ---- reading ----

// Walks the bytes; the first error sticks and every later read gives 0.
class Cursor {
  public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Holds only the first fault, because fail never overwrites one already set.
    SavedGameError error = SavedGameError::kNone;

    void fail(SavedGameError e) {
        if (error == SavedGameError::kNone) error = e;
    }
    bool failed() const { return error != SavedGameError::kNone; }
    bool atEnd() const { return pos_ == size_; }

    // Once anything has failed, byte, word and the readers built on them return 0 or an empty
    // text. The decoder can therefore read all 29 fields without a check after each one and test
    // once at the end.
    int byte() {
        if (!need(1)) return 0;
        return data_[pos_++];
    }
    int word() {  // unsigned 16-bit
        if (!need(2)) return 0;
        // Little-endian: the bytes 0x34 0x12 give 0x1234.
        const int v = data_[pos_] | (data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    int signedWord() {
        const int v = word();
        // Two's complement by hand: 0xFFFF gives -1 and 0x8000 gives -32768.
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    // A tagged number; `form` gets the tag it stood behind.
    int number(int* form = nullptr) {
        const int tag = word();
        if (failed()) return 0;
        // The tag is handed out before it is checked, so the writer can repeat the form in which
        // each field arrived.
        if (form) *form = tag;
        if (tag == kTagInteger) return signedWord();
        if (tag == kTagByte) return byte();
        fail(SavedGameError::kUnknownTypeCode);
        return 0;
    }
    // A tagged text, as UTF-8.
    std::string text() {
        const int tag = word();
        if (failed()) return {};
        if (tag != kTagText) {
            fail(SavedGameError::kUnknownTypeCode);
            return {};
        }
        const int length = word();
        if (failed()) return {};
        // Checked before need, so an oversized length is reported as too long rather than as a
        // truncated file.
        if (length > kMaxText) {
            fail(SavedGameError::kTextTooLong);
            return {};
        }
        if (!need(static_cast<std::size_t>(length))) return {};
        std::string bytes(reinterpret_cast<const char*>(data_ + pos_),
                          static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // A control byte records the failure, but the loop and the return go on; the error
            // sticks, and the decoder then discards the game.
            if (b < 32 || b == 127) fail(SavedGameError::kTextUnprintable);
        }
        return fromWindows1252(bytes);
    }

  private:
    // pos_ never passes size_, so size_ - pos_ cannot wrap. Comparing it with n avoids the
    // overflow that pos_ + n could cause.
    bool need(std::size_t n) {
        if (failed()) return false;
        if (size_ - pos_ < n) {
            fail(SavedGameError::kTruncated);
            return false;
        }
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Example with three powers: {2, 3, 1, 0} and {2, 3, 1, 4} pass. {2, 2, 1, 0} fails on the
// repeated 2, and {2, 3, 4, 1} fails because 4 stands inside the first three positions.
bool isPermutationOfPowers(const Table<std::uint8_t, kPlayers>& order, int powers) {
    bool allZero = true;
    for (int p = 1; p <= kPlayers; ++p)
        if (order[p] != 0) allZero = false;
    // Saved before the dice fixed the order.
    if (allZero) return true;
    bool seen[kPlayers + 1] = {};
    for (int p = 1; p <= kPlayers; ++p) {
        const int player = order[p];
        // The positions behind the powers hold the slots not in play, or 0.
        const bool fits = p <= powers ? player >= 1 && player <= powers
                                      : player == 0 || (player > powers && player <= kPlayers);
        if (!fits) return false;
        if (player != 0) {
            if (seen[player]) return false;
            seen[player] = true;
        }
    }
    return true;
}

// What no writer of ours produces, once every field has been read.
SavedGameError checkValues(const SavedGame& g) {
    using E = SavedGameError;
    // The checks run in a fixed order and the first failing one is returned, so a file with
    // several faults names only one of them. powersMinusOne 1..3 means two to four powers.
    if (g.powersMinusOne < 1 || g.powersMinusOne > 3) return E::kPowersOutOfRange;
    const int powers = g.powersMinusOne + 1;
    for (int p = 1; p <= kPlayers; ++p) {
        if (g.kind[p] != kHuman && g.kind[p] != kComputer) return E::kKindOutOfRange;
        if (g.flag[p] < 1 || g.flag[p] > 4) return E::kFlagOutOfRange;
        // The configuration dialog lets no game start without four names.
        if (g.name[p].empty() || g.name[p].back() == ' ') return E::kNameInvalid;
    }
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] > powers) return E::kOwnerOutOfRange;
    for (int k = 1; k <= kCards; ++k)
        if (g.cardDeck[k] < 1 || g.cardDeck[k] > 4) return E::kCardOutOfRange;
    // With n powers, at most n - 1 can be out.
    if (g.eliminatedCount < 0 || g.eliminatedCount >= powers) return E::kCountOutOfRange;
    if (g.exchangeCount < 0 || g.exchangeArmies < 0) return E::kCountOutOfRange;
    // Cards held are not bounded by the deck: the deck is dealt round and
    // round, and a long game leaves a power with a hundred cards of one kind.
    for (int p = 1; p <= kPlayers; ++p)
        if (g.airborneLeft[p] < 0 || g.airborneLeft[p] > 3) return E::kCountOutOfRange;
    for (int c = 1; c <= kCountries; ++c) {
        // Row 1 must hold the country's own number, 1..42 in order.
        if (g.armyTable[1][c] != c) return E::kArmiesOutOfRange;
        for (int p = 1; p <= kPlayers; ++p) {
            const std::int32_t armies = g.armyTable[p + 1][c];
            // Since only the owner may have armies, a country with owner 0 must carry no armies at
            // all.
            if (armies < 0) return E::kArmiesOutOfRange;
            // Only the owner has armies on a country.
            if (armies != 0 && g.countryOwner[c] != p) return E::kArmiesOutOfRange;
        }
    }
    for (int p = 1; p <= kPlayers; ++p)
        if (g.casualties[p] < 0) return E::kCasualtiesOutOfRange;
    if (!isPermutationOfPowers(g.turnOrder, powers)) return E::kTurnOrderInvalid;
    return E::kNone;
}

// ---- writing ----

void putByte(std::vector<std::uint8_t>& out, int v) {
    // Only the low eight bits are kept; callers clamp first where a value may not fit.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void putWord(std::vector<std::uint8_t>& out, int v) {
    // Low byte first, matching Cursor::word.
    putByte(out, v);
    putByte(out, v >> 8);
}

// A count as a signed 16-bit field: never wrapped round to negative.
void putCount(std::vector<std::uint8_t>& out, std::int64_t v) {
    // Clamped before the cut to 16 bits. For example, 40000 becomes 32767 (bytes 0xFF 0x7F)
    // instead of wrapping to -25536. -1 is written as 0xFF 0xFF, which signedWord reads back as
    // -1.
    putWord(out, static_cast<int>(std::clamp<std::int64_t>(v, -32768, kMaxField)));
}

void putNumber(std::vector<std::uint8_t>& out, int form, std::int64_t v) {
    // Any form other than the byte tag, including one never set, is written with the integer tag.
    // A byte field clamps to 0..255, so 300 is stored as 255.
    if (form == kTagByte) {
        putWord(out, kTagByte);
        putByte(out, static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)));
    } else {
        putWord(out, kTagInteger);
        putCount(out, v);
    }
}

void putText(std::vector<std::uint8_t>& out, const std::string& utf8) {
    std::string bytes = toWindows1252(utf8);
    // Cut to kMaxText bytes so that the reader's length check accepts it.
    if (bytes.size() > static_cast<std::size_t>(kMaxText)) bytes.resize(kMaxText);
    putWord(out, kTagText);
    putWord(out, static_cast<int>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

// A value outside the listed enumerators, which only a cast can produce, falls through to "?".
const char* savedGameErrorName(SavedGameError e) {
    switch (e) {
        case SavedGameError::kNone:
            return "none";
        case SavedGameError::kTruncated:
            return "truncated";
        case SavedGameError::kTrailingBytes:
            return "trailing bytes";
        case SavedGameError::kUnknownTypeCode:
            return "unknown type code";
        case SavedGameError::kTextTooLong:
            return "text too long";
        case SavedGameError::kTextUnprintable:
            return "text unprintable";
        case SavedGameError::kNameInvalid:
            return "name invalid";
        case SavedGameError::kPowersOutOfRange:
            return "powers out of range";
        case SavedGameError::kKindOutOfRange:
            return "kind out of range";
        case SavedGameError::kFlagOutOfRange:
            return "flag out of range";
        case SavedGameError::kOwnerOutOfRange:
            return "owner out of range";
        case SavedGameError::kCardOutOfRange:
            return "card out of range";
        case SavedGameError::kCountOutOfRange:
            return "count out of range";
        case SavedGameError::kArmiesOutOfRange:
            return "armies out of range";
        case SavedGameError::kCasualtiesOutOfRange:
            return "casualties out of range";
        case SavedGameError::kTurnOrderInvalid:
            return "turn order invalid";
    }
    return "?";
}

// Same cases as savedGameErrorName, worded for a message to the player.
const char* describeSavedGameError(SavedGameError e) {
    switch (e) {
        case SavedGameError::kNone:
            return "no fault";
        case SavedGameError::kTruncated:
            return "the file ends too early";
        case SavedGameError::kTrailingBytes:
            return "the file is longer than its contents";
        case SavedGameError::kUnknownTypeCode:
            return "a value is of an unknown type";
        case SavedGameError::kTextTooLong:
            return "a name is longer than a name may be";
        case SavedGameError::kTextUnprintable:
            return "a name holds a control character";
        case SavedGameError::kNameInvalid:
            return "a general has no usable name";
        case SavedGameError::kPowersOutOfRange:
            return "the number of powers is out of range";
        case SavedGameError::kKindOutOfRange:
            return "a general is neither human nor computer";
        case SavedGameError::kFlagOutOfRange:
            return "a war flag is out of range";
        case SavedGameError::kOwnerOutOfRange:
            return "a country belongs to no power of the game";
        case SavedGameError::kCardOutOfRange:
            return "a conquer card is of no known kind";
        case SavedGameError::kCountOutOfRange:
            return "a count is out of range";
        case SavedGameError::kArmiesOutOfRange:
            return "a number of armies is out of range";
        case SavedGameError::kCasualtiesOutOfRange:
            return "a number of casualties is out of range";
        case SavedGameError::kTurnOrderInvalid:
            return "the order of play is not valid";
    }
    return "unknown fault";
}

// Every field is read even after a failure, since the cursor then yields zeros; a single test
// afterwards decides the result.
SavedGameRead decodeSavedGame(const std::uint8_t* data, std::size_t size) {
    SavedGameRead r;
    SavedGame& g = r.game;
    Cursor in(data, size);
    // 1. - 13. The players.
    g.powersMinusOne = in.number(&g.forms.powers);
    for (int p = 1; p <= kPlayers; ++p) g.kind[p] = in.number(&g.forms.kind[p]);
    for (int p = 1; p <= kPlayers; ++p) g.flag[p] = in.number(&g.forms.flag[p]);
    for (int p = 1; p <= kPlayers; ++p) g.name[p] = in.text();
    // 14. - 16. The owners, the card deck and how many powers are out.
    for (int c = 1; c <= kCountries; ++c) g.countryOwner[c] = static_cast<std::uint8_t>(in.byte());
    for (int k = 1; k <= kCards; ++k) g.cardDeck[k] = static_cast<std::uint8_t>(in.byte());
    g.eliminatedCount = in.byte();
    // 17. - 19. The generals in ranks 2 to 4.
    for (int rank = 2; rank <= kPlayers; ++rank) g.rankName[rank] = in.text();
    // 20. - 25. Cards exchanged so far, their armies next time, and the airborne assaults left.
    g.exchangeCount = in.signedWord();
    // The exchange count stands bare without a tag, while the armies for the next exchange are
    // tagged; encodeSavedGame writes them the same way.
    g.exchangeArmies = in.number();
    for (int p = 1; p <= 3; ++p) g.airborneLeft[p] = in.number();
    // The fourth airborne counter is a bare byte, unlike the three tagged ones before it.
    g.airborneLeft[4] = in.byte();
    // 26. Country by country, rows 1..5.
    for (int c = 1; c <= kCountries; ++c)
        for (int row = 1; row <= 5; ++row) g.armyTable[row][c] = in.signedWord();
    // 27. Kind by kind, players 1..4.
    for (int kind = 1; kind <= 4; ++kind)
        for (int p = 1; p <= kPlayers; ++p) g.cardsHeld[p][kind] = in.byte();
    // 28. - 29. The casualties and the turn order.
    for (int p = 1; p <= kPlayers; ++p) g.casualties[p] = in.signedWord();
    for (int p = 1; p <= kPlayers; ++p) g.turnOrder[p] = static_cast<std::uint8_t>(in.byte());

    // Trailing bytes are looked for only when the fields read cleanly, so a short file reports
    // kTruncated rather than a later fault.
    if (!in.failed() && !in.atEnd()) in.fail(SavedGameError::kTrailingBytes);
    // The value checks run only on a game that parsed in full.
    r.error = in.failed() ? in.error : checkValues(g);
    // On any error the partial game is replaced by the defaults, so a caller never sees half a
    // file.
    if (!r.ok()) r.game = SavedGame{};
    return r;
}

std::vector<std::uint8_t> encodeSavedGame(const SavedGame& g) {
    std::vector<std::uint8_t> out;
    // Reserves room for the longest file, so the pushes below need not reallocate as it grows.
    out.reserve(kLongestSavedGame);
    // 1. - 13. The configuration: powers, kinds, flags and names of the generals.
    putNumber(out, g.forms.powers, g.powersMinusOne);
    for (int p = 1; p <= kPlayers; ++p) putNumber(out, g.forms.kind[p], g.kind[p]);
    for (int p = 1; p <= kPlayers; ++p) putNumber(out, g.forms.flag[p], g.flag[p]);
    for (int p = 1; p <= kPlayers; ++p) putText(out, g.name[p]);
    // 14. - 16. The owners, the card deck and how many powers are out.
    for (int c = 1; c <= kCountries; ++c) putByte(out, g.countryOwner[c]);
    for (int k = 1; k <= kCards; ++k) putByte(out, g.cardDeck[k]);
    putByte(out, g.eliminatedCount);
    // 17. - 19. The generals in ranks 2 to 4.
    for (int rank = 2; rank <= kPlayers; ++rank) putText(out, g.rankName[rank]);
    // 20. - 25. The exchange armies and three airborne counters always in
    // the two-byte form.
    putCount(out, g.exchangeCount);
    // Always the integer tag here, whatever form these fields had when read.
    putNumber(out, kTagInteger, g.exchangeArmies);
    for (int p = 1; p <= 3; ++p) putNumber(out, kTagInteger, g.airborneLeft[p]);
    putByte(out, g.airborneLeft[4]);
    // 26. - 29. The armies, the cards held, the casualties and the turn order.
    for (int c = 1; c <= kCountries; ++c)
        for (int row = 1; row <= 5; ++row) putCount(out, g.armyTable[row][c]);
    // Cards held are clamped to a byte, so a count above 255 is saved as 255.
    for (int kind = 1; kind <= 4; ++kind)
        for (int p = 1; p <= kPlayers; ++p)
            putByte(out, std::clamp<std::int32_t>(g.cardsHeld[p][kind], 0, 255));
    for (int p = 1; p <= kPlayers; ++p) putCount(out, g.casualties[p]);
    for (int p = 1; p <= kPlayers; ++p) putByte(out, g.turnOrder[p]);
    return out;
}

// Settings, deck, exchanges and airborne counters come straight from the state; only the board
// part depends on boardMoving.
SavedGame savedGameOf(const GameState& g) {
    SavedGame out;
    const Settings& set = g.settings;
    out.powersMinusOne = set.powersMinusOne;
    out.forms = g.settingForm;
    out.kind = set.kind;
    out.flag = set.flag;
    out.name = set.name;
    out.cardDeck = g.cardDeck;
    out.exchangeCount = g.exchangeCount;
    out.exchangeArmies = g.exchangeArmies;
    for (int p = 1; p <= kPlayers; ++p) out.airborneLeft[p] = g.airborneLeft[p];

    // A battle or a transfer in progress is saved as the board before it.
    const bool moving = g.boardMoving;
    const SettledBoard& settled = g.boardBeforeMove;
    // While a battle or transfer is moving armies, the copy taken before it is saved. Owners,
    // armies, cards, casualties, eliminations and ranks therefore all describe the same moment.
    out.countryOwner = moving ? settled.countryOwner : g.countryOwner;
    out.armyTable = moving ? settled.armyTable : g.armyTable;
    out.cardsHeld = moving ? settled.cardsHeld : g.cardsHeld;
    out.casualties = moving ? settled.casualties : g.casualties;
    out.eliminatedCount = moving ? settled.eliminatedCount : g.eliminatedCount;
    out.rankName = moving ? settled.rankName : g.rankName;

    // The settled order is stored rotated by one position: (t2, t1),
    // (t2, t3, t1) or (t2, t3, t4, t1); the positions behind stay as they are.
    out.turnOrder = g.turnOrder;
    // An order not yet set (first entry 0) is stored unchanged. The power count is clamped to
    // 2..4, so the modulo always has a valid divisor. With three powers and order {3, 1, 2, 4}:
    // position 1 gets t2 = 1, position 2 gets t3 = 2, position 3 gets t1 = 3, and position 4 keeps
    // 4, giving {1, 2, 3, 4}.
    if (g.turnOrder[1] != 0) {
        const int powers = std::clamp(g.powers(), 2, kPlayers);
        for (int p = 1; p <= powers; ++p) out.turnOrder[p] = g.turnOrder[p % powers + 1];
    }
    return out;
}

// Takes the turn order as stored, with no rotation applied here. rankName[1] keeps its current
// value, since the file holds only ranks 2 to 4.
void applySavedGame(const SavedGame& game, GameState& g) {
    Settings& set = g.settings;
    set.powersMinusOne = game.powersMinusOne;
    set.kind = game.kind;
    set.flag = game.flag;
    set.name = game.name;
    g.settingForm = game.forms;
    g.countryOwner = game.countryOwner;
    g.cardDeck = game.cardDeck;
    g.eliminatedCount = game.eliminatedCount;
    for (int rank = 2; rank <= kPlayers; ++rank) g.rankName[rank] = game.rankName[rank];
    // Narrowed to the game state's types. The exchange count came from a signed 16-bit field, and
    // for a decoded game checkValues has bounded the airborne counters to 0..3.
    g.exchangeCount = static_cast<std::int16_t>(game.exchangeCount);
    g.exchangeArmies = game.exchangeArmies;
    for (int p = 1; p <= kPlayers; ++p)
        g.airborneLeft[p] = static_cast<std::uint8_t>(game.airborneLeft[p]);
    g.armyTable = game.armyTable;
    g.cardsHeld = game.cardsHeld;
    g.casualties = game.casualties;
    g.turnOrder = game.turnOrder;
}

std::string savedGameFileName(int month, int day, int hour, int minute, int scenario) {
    char buf[32];
    // Each part is taken modulo 100 so that, for values of zero or more, it fills exactly two
    // digits. Month 3, day 7 at 14:05 in Europe gives 03071405.SVE; any other scenario gets .SVD.
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%s", month % 100, day % 100, hour % 100,
                  minute % 100, scenario == kEurope ? ".SVE" : ".SVD");
    return buf;
}

}  // namespace velkor
