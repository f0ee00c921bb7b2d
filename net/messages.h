// The messages of a network game and their bytes. A message travels as a
// 4-byte length (little-endian) and that many bytes: a type byte and the
// fields. The decoder works on bytes only, checks every count, length, index
// and value before it is used, and gives either the message or a named error;
// the game, the tests and the fuzzer share it.
//
// A joining machine (the guest) sends little: its greeting and a person's
// inputs. Those messages are small, so the host refuses anything longer than
// kGuestMessageLimit before it reads it. What the host sends (the windows'
// controls, the board) may be longer, up to kHostMessageLimit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/controls.h"

namespace velkor::net {

// Raised whenever a message changes its meaning; a host and a guest of
// different protocols refuse each other by name.
inline constexpr std::uint16_t kProtocolVersion = 1;

inline constexpr std::size_t kGuestMessageLimit = 1024;
inline constexpr std::size_t kHostMessageLimit = 512 * 1024;
// Longest texts a message may carry.
inline constexpr std::size_t kNameLimit = 64;
inline constexpr std::size_t kShortTextLimit = 256;
inline constexpr std::size_t kTextLimit = 64 * 1024;
inline constexpr std::size_t kItemLimit = 1024;

// ---- From the guest ----

struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string gameVersion;
    bool operator==(const Hello&) const = default;
};

// One event of a window the guest shows for the host: which window (its
// WindowId) and which control (its place among the window's controls).
struct GuestInput {
    enum class Kind : std::uint8_t { kClick, kText, kValue, kSelection, kCloseBox };
    Kind kind = Kind::kClick;
    std::uint8_t window = 0;
    std::uint16_t control = 0;
    std::int32_t value = 0;                // kValue: 0 or 1
    std::string text;                      // kText: at most kShortTextLimit bytes
    std::vector<std::uint16_t> selection;  // kSelection: at most kItemLimit
    bool operator==(const GuestInput&) const = default;
};

// The answer to a message box the host asked at the guest: 0 OK, 1 Yes, 2 No.
struct BoxAnswer {
    std::uint8_t result = 0;
    bool operator==(const BoxAnswer&) const = default;
};

// ---- From the host ----

// The guest is in: the general it plays.
struct Welcome {
    std::uint8_t general = 0;  // 1..4
    std::string name;
    bool operator==(const Welcome&) const = default;
};

// The host will not take this guest.
struct Refusal {
    enum class Reason : std::uint8_t { kVersion, kCodeInUse, kGameOver, kRemoved, kCount };
    Reason reason = Reason::kVersion;
    bool operator==(const Refusal&) const = default;
};

// A window of the host appears at the guest or goes away, with its frame.
struct WindowShown {
    std::uint8_t window = 0;
    bool modal = false;
    std::string title;
    std::int32_t clientWidth = 0, clientHeight = 0;
    bool operator==(const WindowShown&) const = default;
};
struct WindowClosed {
    std::uint8_t window = 0;
    bool operator==(const WindowClosed&) const = default;
};

// The fields of a control that changed: a bit for each (kControlFields)
// and the control that holds their new values.
struct ControlPatch {
    std::uint16_t index = 0;  // the control's place in its window
    // Not 0: the control goes back to the state it had that many states
    // ago (of the last kRecalledStates sent), as a blinking country or the
    // status panel between battles does, and nothing else follows.
    std::uint8_t recall = 0;
    std::uint64_t fields = 0;
    Control value;
    // Not 0: the caption, or the name for screen readers, is the kept text
    // of this number (from 1), not sent again: headings, prompts and names
    // come back turn after turn.
    std::uint32_t captionWord = 0;
    std::uint32_t nameWord = 0;
    bool operator==(const ControlPatch&) const = default;
};
// The texts both sides keep for naming again, numbered in the order they
// went: every caption and name of at least kShortestWord bytes sent in
// full (caption before name within a control), the first kWordsKept.
inline constexpr std::size_t kWordsKept = 4096;
inline constexpr std::size_t kShortestWord = 6;
inline constexpr std::size_t kCaptionBit = 1;
inline constexpr std::size_t kNameBit = 30;
inline constexpr int kControlFields = 33;
inline constexpr int kRecalledStates = 3;
// The fields in which `after` differs from `before`.
std::uint64_t changedFields(const Control& before, const Control& after);
// Copies the patch's fields into the control.
void applyPatch(Control& c, const ControlPatch& patch);

// Controls of a shown window that changed.
struct ControlsChanged {
    std::uint8_t window = 0;
    std::vector<ControlPatch> controls;
    bool operator==(const ControlsChanged&) const = default;
};

// What the host waits for and from whom: the guest acts only on its own.
struct PromptOpen {
    std::uint8_t prompt = 0;    // the main window's Prompt
    std::uint8_t waitKind = 0;  // WaitKind + 1, or 0 when the game waits for nothing
    std::uint8_t general = 0;   // whose input it is, 0 for none
    // Counts the prompts the host opened, and opens one anew after each
    // input it took from a guest, so a guest answers each prompt once.
    std::uint32_t serial = 0;
    bool operator==(const PromptOpen&) const = default;
};

// Countries whose owner or armies changed: armies[p - 1] are the armies
// of power p on it, as the game holds them.
struct CountryState {
    std::uint8_t country = 1;  // 1..42
    std::uint8_t owner = 0;    // 0..4
    std::array<std::int32_t, 4> armies{};
    bool operator==(const CountryState&) const = default;
};
struct BoardChanged {
    std::vector<CountryState> countries;
    bool operator==(const BoardChanged&) const = default;
};

// The players and the turn as a person sees them, for the windows the guest
// opens itself (the situation, the cards) and for its own players.
struct GameFacts {
    std::uint8_t powers = 2;  // 2..4
    std::uint8_t scenario = 1;
    std::uint8_t airborne = 0;
    std::uint8_t level = 1;
    std::uint8_t blitzkrieg = 0;
    std::uint8_t currentPlayer = 0;
    std::uint8_t attackFrom = 0;
    std::int32_t numberLimit = 0;
    // [power 1..4]; [0] unused
    std::array<std::uint8_t, 5> kind{}, flag{}, airborneLeft{}, turnOrder{};
    std::array<std::string, 5> name, rankName;
    std::array<std::array<std::int32_t, 5>, 5> cardsHeld{};  // [power][kind 1..4]
    std::array<std::int64_t, 5> casualties{};
    std::uint8_t eliminated = 0;
    std::int32_t exchangeCount = 0;
    std::int32_t exchangeArmies = 0;
    bool operator==(const GameFacts&) const = default;
};
// The facts that changed: a bit for each field of GameFacts, in order.
struct FactsChanged {
    std::uint32_t fields = 0;
    GameFacts value;
    bool operator==(const FactsChanged&) const = default;
};
inline constexpr int kFactFields = 19;
std::uint32_t changedFields(const GameFacts& before, const GameFacts& after);
void applyPatch(GameFacts& f, const FactsChanged& patch);

// A message box the host shows; `answer` when the guest's person answers it.
struct Box {
    std::string text;
    std::string title;
    std::uint8_t icon = 0;     // MsgIcon
    std::uint8_t buttons = 0;  // MsgButtons
    bool answer = false;
    bool operator==(const Box&) const = default;
};

struct Sound {
    std::string file;  // a plain file name of the data folder
    bool operator==(const Sound&) const = default;
};

// The points of the course of the game noted since the last message (one
// as every round ends), for the guest's own chart of it.
struct CourseGrew {
    bool sinceLoad = false;
    // Each power's countries and armies, [power 1..4], [0] unused.
    std::vector<std::pair<std::array<std::int64_t, 5>, std::array<std::int64_t, 5>>> points;
    bool operator==(const CourseGrew&) const = default;
};

// The game at the host is over; the guest keeps its windows until closed.
struct GameOver {
    bool operator==(const GameOver&) const = default;
};

using Message = std::variant<Hello, GuestInput, BoxAnswer, Welcome, Refusal, WindowShown,
                             WindowClosed, ControlsChanged, PromptOpen, BoardChanged, FactsChanged,
                             Box, Sound, GameOver, CourseGrew>;

enum class DecodeError {
    kNone,
    kTooLong,         // the length announces more than the limit
    kTruncated,       // the message ends inside a field
    kTrailingBytes,   // bytes behind the last field
    kUnknownType,     // no message has this type byte
    kWrongDirection,  // a host's message from a guest, or the other way round
    kBadValue,        // a field outside its range
    kTextTooLong,
    kBadText,  // not UTF-8, or control characters where none belong
    kTooMany,  // a count beyond its limit
};
const char* decodeErrorName(DecodeError e);

// The bytes of one message, its length in front.
std::vector<std::uint8_t> encodeMessage(const Message& m);

// Decodes the body of one message (without the length). `fromHost` tells
// which side's messages are expected.
struct Decoded {
    std::optional<Message> message;
    DecodeError error = DecodeError::kNone;
};
Decoded decodeMessage(const std::uint8_t* data, std::size_t size, bool fromHost);

// Cuts a stream of bytes into messages. Bytes arrive in pieces of any size;
// a length beyond the limit is an error at once, before its bytes are read.
class MessageStream {
  public:
    MessageStream(bool fromHost) : fromHost_(fromHost) {}
    void feed(const std::uint8_t* data, std::size_t size);
    // The next whole message, nothing when more bytes are needed, or an
    // error after which the stream is dead.
    Decoded next();
    // Bytes received but not yet decoded.
    std::size_t pending() const { return buffer_.size() - start_; }

  private:
    bool fromHost_;
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    DecodeError failed_ = DecodeError::kNone;
};

}  // namespace velkor::net
