/*
 * Frames, encodes and decodes the messages between host and guest. encodeMessage writes a
 * four-byte little-endian length, a type byte (the message's place in the variant plus one) and
 * the body through Encode; decodeMessage checks the size and the direction, then decodeBody reads
 * the body through a Reader whose first error sticks, and leftover bytes are refused. Controls and
 * game facts travel as patches: a bit mask from changedFields, then only the marked fields in
 * kFields or kFactMembers order, which applyPatch copies over. MessageStream gathers incoming
 * bytes and cuts them into frames, and it stops for good at the first bad one.
 */
#include "net/messages.h"

#include <cmath>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace velkor::net {

namespace {

// Type bytes: the place of the message in the variant, from 1. A new
// message goes at the end, and a changed one raises kProtocolVersion.
constexpr std::uint8_t kFirstHostType = 4;  // Welcome

template <class T>
constexpr std::uint8_t typeOf() {
    // The fold runs over every index of the variant at compile time, so the case labels of
    // decodeBody follow the variant's order; a type that is not in Message gives 0.
    constexpr std::size_t n = std::variant_size_v<Message>;
    std::uint8_t found = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::is_same_v<T, std::variant_alternative_t<I, Message>> ? (found = I + 1) : 0), ...);
    }
    (std::make_index_sequence<n>{});
    return found;
}
// Types below 4 are sent by guests and those from 4 on by the host; the direction check in
// decodeMessage depends on this split.
static_assert(typeOf<Welcome>() == kFirstHostType);

class Writer {
  public:
    void u8(std::uint8_t v) { out.push_back(v); }
    // Low byte first.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    // Numbers take as many bytes as they need, seven bits in each; most
    // counts and coordinates of a game fit one or two.
    void u64(std::uint64_t v) {
        // For example, 300 goes out as 0xAC (its low seven bits, 44, with the continuation bit
        // set) and then 0x02.
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) { u64(v); }
    // Small negative numbers stay short too: 0, -1, 1, -2, 2 ...
    void i64(std::int64_t v) {
        // Zigzag: -1 becomes 1, 1 becomes 2, and -2 becomes 3, so the sign costs one bit instead
        // of ten bytes.
        u64((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void i32(std::int32_t v) { i64(v); }
    void flag(bool v) { u8(v ? 1 : 0); }
    // The length comes first and is followed by the raw bytes, with no terminator.
    void text(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void colour(const Rgb& c) {
        u8(c.r);
        u8(c.g);
        u8(c.b);
    }
    // encodeMessage reserves the first four bytes of this for the frame length.
    std::vector<std::uint8_t> out;
};

// Every read checks that the bytes are there; the first failure sticks and
// every later read gives zero, so a decoder reads on and looks once at the end.
class Reader {
  public:
    // The Reader keeps only pointers, so the bytes must outlive it.
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return *p_++;
    }
    std::uint16_t u16() {
        // The low byte goes into its own variable first because the operands of | are not
        // sequenced, and the two reads must happen in order.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | u8() << 8);
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        // At most ten bytes are read, at shifts 0, 7, ... 63.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8();
            // After truncation u8 gives 0, which would otherwise look like a final byte.
            if (error != DecodeError::kNone) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                // The shortest form only, and no bits beyond 64.
                if ((b == 0 && shift > 0) || (shift == 63 && b > 1)) fail(DecodeError::kBadValue);
                return v;
            }
        }
        // This is reached after ten bytes that all had the continuation bit set.
        fail(DecodeError::kBadValue);
        return 0;
    }
    std::uint32_t u32() {
        const std::uint64_t v = u64();
        if (v > 0xFFFFFFFFu) fail(DecodeError::kBadValue);
        return static_cast<std::uint32_t>(v);
    }
    std::int64_t i64() {
        const std::uint64_t v = u64();
        // Undoes the zigzag: 3 becomes 1 ^ -1, which is -2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::int32_t i32() {
        const std::int64_t v = i64();
        if (v < INT32_MIN || v > INT32_MAX) fail(DecodeError::kBadValue);
        return static_cast<std::int32_t>(v);
    }
    bool flag() {
        const std::uint8_t v = u8();
        if (v > 1) fail(DecodeError::kBadValue);
        return v == 1;
    }
    // A number 0..limit.
    std::uint8_t below(std::uint8_t limit) {
        const std::uint8_t v = u8();
        // Any value from limit up fails, so below(5) accepts 0 to 4.
        if (v >= limit) fail(DecodeError::kBadValue);
        return v;
    }
    Rgb colour() {
        Rgb c;
        c.r = u8();
        c.g = u8();
        c.b = u8();
        return c;
    }
    // A text of at most `limit` bytes of UTF-8; `lines` lets it hold line
    // breaks and tabs, no other control characters in either case.
    std::string text(std::size_t limit, bool lines) {
        const std::uint32_t n = u32();
        if (error != DecodeError::kNone) return {};
        // The length is checked before the bytes, so a huge length reports kTextTooLong rather
        // than kTruncated.
        if (n > limit) {
            fail(DecodeError::kTextTooLong);
            return {};
        }
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        // The bytes are consumed even when the text is refused, and the error then sticks.
        if (!validText(s, lines)) fail(DecodeError::kBadText);
        return s;
    }
    // A count of items that each take at least `itemBytes`: never more than
    // the bytes left could hold, so no count makes us reserve in vain.
    std::size_t count(std::size_t limit, std::size_t itemBytes) {
        const std::uint32_t n = u32();
        if (n > limit) {
            fail(DecodeError::kTooMany);
            return 0;
        }
        // n is at most limit, so the product stays small; for example, 100 items of 2 bytes with
        // 50 bytes left fail here without reserving anything.
        if (n * itemBytes > static_cast<std::size_t>(end_ - p_)) {
            fail(DecodeError::kTruncated);
            return 0;
        }
        // On failure the result is 0, so callers' loops do not run.
        return n;
    }
    void fail(DecodeError e) {
        // Only the first error is kept, so the reported cause is the earliest one.
        if (error == DecodeError::kNone) error = e;
    }
    bool atEnd() const { return p_ == end_; }

    DecodeError error = DecodeError::kNone;

  private:
    bool need(std::size_t n) {
        if (error != DecodeError::kNone) return false;
        if (static_cast<std::size_t>(end_ - p_) < n) {
            fail(DecodeError::kTruncated);
            return false;
        }
        return true;
    }
    static bool validText(const std::string& s, bool lines) {
        std::size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                // ASCII control characters and DEL are refused unless `lines` allows CR, LF or
                // tab.
                const bool allowedControl = lines && (c == '\r' || c == '\n' || c == '\t');
                if ((c < 0x20 || c == 0x7F) && !allowedControl) return false;
                ++i;
                continue;
            }
            // The length of the sequence and the smallest code point it may
            // carry, so overlong forms and surrogates are refused.
            int len = 0;
            // For example, C3 A9 gives len 2 and cp = 3 << 6 | 0x29 = 0xE9, which passes; C0 80
            // gives cp 0, below least 0x80, and is refused as overlong.
            char32_t cp = 0, least = 0;
            if ((c & 0xE0) == 0xC0)
                len = 2, cp = c & 0x1F, least = 0x80;
            else if ((c & 0xF0) == 0xE0)
                len = 3, cp = c & 0x0F, least = 0x800;
            else if ((c & 0xF8) == 0xF0)
                len = 4, cp = c & 0x07, least = 0x10000;
            else
                return false;
            // A sequence cut off by the end of the text is refused.
            if (i + static_cast<std::size_t>(len) > s.size()) return false;
            for (int k = 1; k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((cc & 0xC0) != 0x80) return false;
                cp = cp << 6 | (cc & 0x3F);
            }
            // This also refuses anything past U+10FFFF and the surrogates D800..DFFF.
            if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            i += static_cast<std::size_t>(len);
        }
        return true;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// The number of enum values, so below() takes every kind up to the last one.
constexpr std::uint8_t kControlKinds = static_cast<std::uint8_t>(ControlKind::kVectorPicture) + 1;
constexpr std::uint8_t kAligns = static_cast<std::uint8_t>(Align::kCenter) + 1;
// Coordinates must lie within ±16777216.
constexpr std::int32_t kCoordinateLimit = 1 << 24;
constexpr std::size_t kCaptionLimit = 4 * kTextLimit;

// The fields of a control in the order of their bits.
// The two texts that may come as words: the caption (bit 1) and the name
// for screen readers (bit 30).
constexpr auto kFields = std::make_tuple(
    &Control::kind, &Control::caption, &Control::visible, &Control::enabled, &Control::left,
    &Control::top, &Control::width, &Control::height, &Control::autoSize, &Control::align,
    &Control::foreColor, &Control::hasBackColor, &Control::backColor, &Control::hasGroundColor,
    &Control::groundColor, &Control::border, &Control::font, &Control::maxLength,
    &Control::clickable, &Control::stretch, &Control::value, &Control::group,
    &Control::selectAllOnClick, &Control::multiLine, &Control::readOnly,
    &Control::verticalScrollBar, &Control::rounded, &Control::items, &Control::selected,
    &Control::multiSelect, &Control::accessibleName, &Control::hiddenFromScreenReaders,
    &Control::accessibleDescription);
// These asserts tie the tuple's size and bit positions to the constants the header declares, so
// the writer, the reader and changedFields cannot drift apart.
static_assert(std::tuple_size_v<decltype(kFields)> == kControlFields);
static_assert(std::get<kCaptionBit>(kFields) == &Control::caption);
static_assert(std::get<kNameBit>(kFields) == &Control::accessibleName);

// Calls f(bit, member pointer) for every field.
template <class F>
void eachField(F&& f) {
    // Writer, reader and change detection all walk fields through this, so the bit number of a
    // field is the same everywhere.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(I, std::get<I>(kFields)), ...);
    }
    (std::make_index_sequence<kControlFields>{});
}

void put(Writer& w, ControlKind v) {
    w.u8(static_cast<std::uint8_t>(v));
}
void put(Writer& w, Align v) {
    w.u8(static_cast<std::uint8_t>(v));
}
void put(Writer& w, bool v) {
    w.flag(v);
}
void put(Writer& w, int v) {
    w.i32(v);
}
void put(Writer& w, const std::string& v) {
    w.text(v);
}
void put(Writer& w, const Rgb& v) {
    w.colour(v);
}
void put(Writer& w, const Font& v) {
    w.text(v.family);
    // Points travel in hundredths, rounded: 8.25 goes out as 825.
    w.i32(static_cast<std::int32_t>(std::lround(v.points * 100)));
    w.flag(v.bold);
}
void put(Writer& w, const std::vector<std::string>& v) {
    w.u32(static_cast<std::uint32_t>(v.size()));
    // The count comes first and then each text.
    for (const std::string& item : v) w.text(item);
}
void put(Writer& w, const std::vector<int>& v) {
    w.u32(static_cast<std::uint32_t>(v.size()));
    for (const int i : v) w.i32(i);
}

void take(Reader& r, ControlKind& v) {
    v = static_cast<ControlKind>(r.below(kControlKinds));
}
void take(Reader& r, Align& v) {
    v = static_cast<Align>(r.below(kAligns));
}
void take(Reader& r, bool& v) {
    v = r.flag();
}
void take(Reader& r, int& v) {
    v = r.i32();
}
void take(Reader& r, std::string& v) {
    // Every string field of a control is read with the caption limit, and line breaks are allowed.
    v = r.text(kCaptionLimit, true);
}
void take(Reader& r, Rgb& v) {
    v = r.colour();
}
void take(Reader& r, Font& v) {
    v.family = r.text(kNameLimit, false);
    const std::int32_t points = r.i32();
    // 0..10000 hundredths, that is up to 100 points.
    if (points < 0 || points > 100 * 100) r.fail(DecodeError::kBadValue);
    v.points = points / 100.0;
    v.bold = r.flag();
}
void take(Reader& r, std::vector<std::string>& v) {
    // Each item takes at least one byte, its length.
    const std::size_t n = r.count(kItemLimit, 1);
    for (std::size_t k = 0; k < n && r.error == DecodeError::kNone; ++k)
        v.push_back(r.text(kShortTextLimit, false));
}
void take(Reader& r, std::vector<int>& v) {
    const std::size_t n = r.count(kItemLimit, 1);
    for (std::size_t k = 0; k < n && r.error == DecodeError::kNone; ++k) {
        const std::int32_t i = r.i32();
        // Ascending, as the game keeps them.
        if (i < 0 || (!v.empty() && i <= v.back())) r.fail(DecodeError::kBadValue);
        v.push_back(i);
    }
}

std::int32_t coordinate(Reader& r) {
    const std::int32_t v = r.i32();
    if (v < -kCoordinateLimit || v > kCoordinateLimit) r.fail(DecodeError::kBadValue);
    return v;
}

void writePatch(Writer& w, const ControlPatch& p) {
    w.u16(p.index);
    // A non-zero recall tells the guest to reuse one of its recent states for this control, and no
    // fields follow it.
    w.u8(p.recall);
    if (p.recall != 0) return;
    w.u64(p.fields);
    eachField([&](std::size_t bit, auto member) {
        if ((p.fields >> bit & 1) == 0) return;
        // Caption and name first carry a word number: non-zero means the guest already keeps that
        // text under this number, so the text is left out, and zero means the full text follows.
        if (bit == kCaptionBit || bit == kNameBit) {
            const std::uint32_t word = bit == kCaptionBit ? p.captionWord : p.nameWord;
            w.u32(word);
            if (word != 0) return;
        }
        put(w, p.value.*member);
    });
}

ControlPatch readPatch(Reader& r) {
    ControlPatch p;
    p.index = r.u16();
    p.recall = r.u8();
    // At most kRecalledStates back.
    if (p.recall > kRecalledStates) r.fail(DecodeError::kBadValue);
    if (p.recall != 0) return p;
    p.fields = r.u64();
    // Bits beyond the known fields are refused.
    if (p.fields >> kControlFields != 0) r.fail(DecodeError::kBadValue);
    eachField([&](std::size_t bit, auto member) {
        if ((p.fields >> bit & 1) == 0) return;
        if (bit == kCaptionBit || bit == kNameBit) {
            std::uint32_t& word = bit == kCaptionBit ? p.captionWord : p.nameWord;
            word = r.u32();
            // A word number above kWordsKept is refused.
            if (word > kWordsKept) r.fail(DecodeError::kBadValue);
            if (word != 0) return;
        }
        take(r, p.value.*member);
    });
    const Control& c = p.value;
    // The checks cover all of p.value, so fields that were not sent are checked at their defaults
    // too.
    for (const int v : {c.left, c.top, c.width, c.height})
        if (v < -kCoordinateLimit || v > kCoordinateLimit) r.fail(DecodeError::kBadValue);
    // maxLength must be 0..kTextLimit and value must be 0 or 1.
    if (c.maxLength < 0 || c.maxLength > static_cast<int>(kTextLimit) || c.value < 0 || c.value > 1)
        r.fail(DecodeError::kBadValue);
    return p;
}

// The fields of the facts in the order of their bits.
constexpr auto kFactMembers = std::make_tuple(
    &GameFacts::powers, &GameFacts::scenario, &GameFacts::airborne, &GameFacts::level,
    &GameFacts::blitzkrieg, &GameFacts::currentPlayer, &GameFacts::attackFrom,
    &GameFacts::numberLimit, &GameFacts::kind, &GameFacts::flag, &GameFacts::airborneLeft,
    &GameFacts::turnOrder, &GameFacts::name, &GameFacts::rankName, &GameFacts::cardsHeld,
    &GameFacts::casualties, &GameFacts::eliminated, &GameFacts::exchangeCount,
    &GameFacts::exchangeArmies);
static_assert(std::tuple_size_v<decltype(kFactMembers)> == kFactFields);

template <class F>
void eachFact(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(I, std::get<I>(kFactMembers)), ...);
    }
    (std::make_index_sequence<kFactFields>{});
}

void put(Writer& w, std::uint8_t v) {
    w.u8(v);
}
void put(Writer& w, std::int64_t v) {
    w.i64(v);
}
template <class T>
void put(Writer& w, const std::array<T, 5>& v) {
    // Arrays of five are indexed by general; entry 0 is not sent, only entries 1..4.
    for (std::size_t p = 1; p < v.size(); ++p) put(w, v[p]);
}
void take(Reader& r, std::uint8_t& v) {
    v = r.u8();
}
void take(Reader& r, std::int64_t& v) {
    v = r.i64();
}
void takeName(Reader& r, std::string& v) {
    v = r.text(kNameLimit, false);
}
template <class T>
void take(Reader& r, std::array<T, 5>& v) {
    for (std::size_t p = 1; p < v.size(); ++p) {
        // String arrays hold names, read with the name limit and without line breaks.
        if constexpr (std::is_same_v<T, std::string>)
            takeName(r, v[p]);
        else
            take(r, v[p]);
    }
}

void writeFacts(Writer& w, const FactsChanged& m) {
    w.u32(m.fields);
    eachFact([&](std::size_t bit, auto member) {
        if (m.fields >> bit & 1) put(w, m.value.*member);
    });
}

FactsChanged readFacts(Reader& r) {
    FactsChanged m;
    m.fields = r.u32();
    // Bits beyond kFactFields are refused.
    if (m.fields >> kFactFields != 0) r.fail(DecodeError::kBadValue);
    eachFact([&](std::size_t bit, auto member) {
        if (m.fields >> bit & 1) take(r, m.value.*member);
    });
    // The fields not sent keep their defaults, which are in range too.
    const GameFacts& f = m.value;
    bool fits = f.powers >= 2 && f.powers <= 4 && f.scenario >= 1 && f.scenario <= 2 &&
                f.airborne <= 1 && f.level >= 1 && f.level <= 3 && f.blitzkrieg <= 1 &&
                f.currentPlayer <= 4 && f.attackFrom <= 42 && f.numberLimit >= 0 &&
                f.eliminated <= 4 && f.exchangeCount >= 0 && f.exchangeArmies >= 0;
    for (int p = 1; p <= 4; ++p) {
        fits =
            fits && f.kind[p] <= 3 && f.flag[p] <= 4 && f.turnOrder[p] <= 4 && f.casualties[p] >= 0;
        // Every general's card count for each kind 1..4 must be non-negative.
        for (int k = 1; k <= 4; ++k) fits = fits && f.cardsHeld[p][k] >= 0;
    }
    if (!fits) r.fail(DecodeError::kBadValue);
    return m;
}

// Visitor that writes each message body; its field order must match decodeBody case by case.
struct Encode {
    Writer& w;
    void operator()(const Hello& m) {
        w.u16(m.protocol);
        w.text(m.gameVersion);
    }
    void operator()(const GuestInput& m) {
        w.u8(static_cast<std::uint8_t>(m.kind));
        w.u8(m.window);
        w.u16(m.control);
        w.i32(m.value);
        w.text(m.text);
        w.u32(static_cast<std::uint32_t>(m.selection.size()));
        // The selection count comes first, then each index as two bytes.
        for (const std::uint16_t i : m.selection) w.u16(i);
    }
    void operator()(const BoxAnswer& m) { w.u8(m.result); }
    void operator()(const Welcome& m) {
        w.u8(m.general);
        w.text(m.name);
    }
    void operator()(const Refusal& m) { w.u8(static_cast<std::uint8_t>(m.reason)); }
    void operator()(const WindowShown& m) {
        w.u8(m.window);
        w.flag(m.modal);
        w.text(m.title);
        w.i32(m.clientWidth);
        w.i32(m.clientHeight);
    }
    void operator()(const WindowClosed& m) { w.u8(m.window); }
    void operator()(const ControlsChanged& m) {
        w.u8(m.window);
        w.u32(static_cast<std::uint32_t>(m.controls.size()));
        for (const ControlPatch& p : m.controls) writePatch(w, p);
    }
    void operator()(const PromptOpen& m) {
        w.u8(m.prompt);
        w.u8(m.waitKind);
        w.u8(m.general);
        w.u32(m.serial);
    }
    void operator()(const BoardChanged& m) {
        w.u32(static_cast<std::uint32_t>(m.countries.size()));
        for (const CountryState& c : m.countries) {
            w.u8(c.country);
            w.u8(c.owner);
            for (const std::int32_t a : c.armies) w.i32(a);
        }
    }
    void operator()(const FactsChanged& m) { writeFacts(w, m); }
    void operator()(const Box& m) {
        w.text(m.text);
        w.text(m.title);
        w.u8(m.icon);
        w.u8(m.buttons);
        w.flag(m.answer);
    }
    void operator()(const Sound& m) { w.text(m.file); }
    void operator()(const GameOver&) {}
    void operator()(const CourseGrew& m) {
        w.flag(m.sinceLoad);
        w.u32(static_cast<std::uint32_t>(m.points.size()));
        for (const auto& [countries, armies] : m.points) {
            // Each point is a pair of five-entry arrays, of which entries 1..4 are sent.
            put(w, countries);
            put(w, armies);
        }
    }
};

// The highest values of the enums the messages carry, as the game has them.
constexpr std::uint8_t kWindows = 15;     // WindowId
constexpr std::uint8_t kPrompts = 17;     // Prompt
constexpr std::uint8_t kWaitKinds = 6;    // WaitKind
constexpr std::uint8_t kIcons = 5;        // MsgIcon
constexpr std::uint8_t kButtonKinds = 2;  // MsgButtons

// The message is returned even after a failed read; the caller decides by r.error.
std::optional<Message> decodeBody(Reader& r, std::uint8_t type) {
    switch (type) {
        case typeOf<Hello>(): {
            Hello m;
            m.protocol = r.u16();
            m.gameVersion = r.text(kNameLimit, false);
            return m;
        }
        case typeOf<GuestInput>(): {
            GuestInput m;
            m.kind = static_cast<GuestInput::Kind>(
                r.below(static_cast<std::uint8_t>(GuestInput::Kind::kCloseBox) + 1));
            m.window = r.below(kWindows);
            m.control = r.u16();
            m.value = r.i32();
            // The value must be 0 or 1.
            if (m.value < 0 || m.value > 1) r.fail(DecodeError::kBadValue);
            m.text = r.text(kShortTextLimit, false);
            const std::size_t n = r.count(kItemLimit, 2);
            // Each index is two bytes, and count already checked n against the bytes left, so n
            // stays bounded even though the loop does not test the error.
            for (std::size_t k = 0; k < n; ++k) m.selection.push_back(r.u16());
            return m;
        }
        case typeOf<BoxAnswer>(): {
            BoxAnswer m;
            m.result = r.below(3);
            return m;
        }
        case typeOf<Welcome>(): {
            Welcome m;
            m.general = r.u8();
            if (m.general < 1 || m.general > 4) r.fail(DecodeError::kBadValue);
            m.name = r.text(kNameLimit, false);
            return m;
        }
        case typeOf<Refusal>(): {
            Refusal m;
            m.reason = static_cast<Refusal::Reason>(
                r.below(static_cast<std::uint8_t>(Refusal::Reason::kCount)));
            return m;
        }
        case typeOf<WindowShown>(): {
            WindowShown m;
            m.window = r.below(kWindows);
            m.modal = r.flag();
            m.title = r.text(kShortTextLimit, false);
            m.clientWidth = coordinate(r);
            m.clientHeight = coordinate(r);
            return m;
        }
        case typeOf<WindowClosed>(): {
            WindowClosed m;
            m.window = r.below(kWindows);
            return m;
        }
        case typeOf<ControlsChanged>(): {
            ControlsChanged m;
            m.window = r.below(kWindows);
            // A patch takes at least its place and one byte.
            const std::size_t n = r.count(kItemLimit, 3);
            for (std::size_t k = 0; k < n && r.error == DecodeError::kNone; ++k)
                m.controls.push_back(readPatch(r));
            return m;
        }
        case typeOf<PromptOpen>(): {
            PromptOpen m;
            m.prompt = r.below(kPrompts);
            // The + 1 lets waitKind take kWaitKinds itself.
            m.waitKind = r.below(kWaitKinds + 1);
            // The general is 0..4.
            m.general = r.below(5);
            m.serial = r.u32();
            return m;
        }
        case typeOf<BoardChanged>(): {
            BoardChanged m;
            // At most one entry for each of the 42 countries.
            const std::size_t n = r.count(42, 6);
            for (std::size_t k = 0; k < n && r.error == DecodeError::kNone; ++k) {
                CountryState c;
                c.country = r.u8();
                if (c.country < 1 || c.country > 42) r.fail(DecodeError::kBadValue);
                c.owner = r.below(5);
                for (std::int32_t& a : c.armies) {
                    a = r.i32();
                    if (a < 0) r.fail(DecodeError::kBadValue);
                }
                m.countries.push_back(c);
            }
            return m;
        }
        case typeOf<FactsChanged>():
            return readFacts(r);
        case typeOf<Box>(): {
            Box m;
            m.text = r.text(kTextLimit, true);
            m.title = r.text(kShortTextLimit, false);
            m.icon = r.below(kIcons);
            m.buttons = r.below(kButtonKinds);
            m.answer = r.flag();
            return m;
        }
        case typeOf<Sound>(): {
            Sound m;
            m.file = r.text(kNameLimit, false);
            // A plain name: the guest plays only files of its own data folder.
            if (m.file.empty() || m.file.find_first_of("/\\") != std::string::npos ||
                m.file[0] == '.')
                r.fail(DecodeError::kBadValue);
            return m;
        }
        case typeOf<GameOver>():
            return GameOver{};
        case typeOf<CourseGrew>(): {
            CourseGrew m;
            m.sinceLoad = r.flag();
            // Each point takes at least eight bytes: four numbers from each of its two arrays.
            const std::size_t n = r.count(kItemLimit, 8);
            for (std::size_t k = 0; k < n && r.error == DecodeError::kNone; ++k) {
                auto& [countries, armies] = m.points.emplace_back();
                take(r, countries);
                take(r, armies);
                for (int p = 1; p <= 4; ++p)
                    if (countries[p] < 0 || countries[p] > 42 || armies[p] < 0)
                        r.fail(DecodeError::kBadValue);
            }
            return m;
        }
        // Type 0 and types past the variant end here as kUnknownType.
        default:
            r.fail(DecodeError::kUnknownType);
            return std::nullopt;
    }
}

}  // namespace

std::uint64_t changedFields(const Control& before, const Control& after) {
    std::uint64_t fields = 0;
    eachField([&](std::size_t bit, auto member) {
        // Each differing member sets its bit; when only the caption differs the result is 1 <<
        // kCaptionBit.
        if (!(before.*member == after.*member)) fields |= std::uint64_t{1} << bit;
    });
    return fields;
}

void applyPatch(Control& c, const ControlPatch& patch) {
    eachField([&](std::size_t bit, auto member) {
        // Only marked fields are copied, and the rest of c stays as it was.
        if (patch.fields >> bit & 1) c.*member = patch.value.*member;
    });
}

std::uint32_t changedFields(const GameFacts& before, const GameFacts& after) {
    std::uint32_t fields = 0;
    eachFact([&](std::size_t bit, auto member) {
        if (!(before.*member == after.*member)) fields |= std::uint32_t{1} << bit;
    });
    return fields;
}

void applyPatch(GameFacts& f, const FactsChanged& patch) {
    eachFact([&](std::size_t bit, auto member) {
        if (patch.fields >> bit & 1) f.*member = patch.value.*member;
    });
}

// A short English name for each error; a value outside the enum gets "unknown".
const char* decodeErrorName(DecodeError e) {
    switch (e) {
        case DecodeError::kNone:
            return "none";
        case DecodeError::kTooLong:
            return "too long";
        case DecodeError::kTruncated:
            return "truncated";
        case DecodeError::kTrailingBytes:
            return "trailing bytes";
        case DecodeError::kUnknownType:
            return "unknown type";
        case DecodeError::kWrongDirection:
            return "wrong direction";
        case DecodeError::kBadValue:
            return "bad value";
        case DecodeError::kTextTooLong:
            return "text too long";
        case DecodeError::kBadText:
            return "bad text";
        case DecodeError::kTooMany:
            return "too many";
    }
    return "unknown";
}

std::vector<std::uint8_t> encodeMessage(const Message& m) {
    Writer w;
    w.out.assign(4, 0);  // the length, filled in below
    // The variant index plus one, so 0 never names a message.
    w.u8(static_cast<std::uint8_t>(m.index() + 1));
    std::visit(Encode{w}, m);
    const auto n = static_cast<std::uint32_t>(w.out.size() - 4);
    // The length is written little-endian and counts the type byte and the body but not these four
    // bytes, so a message with an empty body is framed as 01 00 00 00 before its type byte.
    for (int k = 0; k < 4; ++k)
        w.out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n >> 8 * k);
    return std::move(w.out);
}

Decoded decodeMessage(const std::uint8_t* data, std::size_t size, bool fromHost) {
    // Host messages and guest messages have separate size limits.
    if (size > (fromHost ? kHostMessageLimit : kGuestMessageLimit))
        return {std::nullopt, DecodeError::kTooLong};
    Reader r(data, size);
    const std::uint8_t type = r.u8();
    if (r.error != DecodeError::kNone) return {std::nullopt, r.error};
    // A known type sent in the wrong direction is refused before its body is read; unknown types
    // go on to the default in decodeBody.
    if (type != 0 && type <= std::variant_size_v<Message> && (type >= kFirstHostType) != fromHost)
        return {std::nullopt, DecodeError::kWrongDirection};
    std::optional<Message> m = decodeBody(r, type);
    // A well-formed body must use every byte of the frame.
    if (r.error == DecodeError::kNone && !r.atEnd()) r.fail(DecodeError::kTrailingBytes);
    if (r.error != DecodeError::kNone) return {std::nullopt, r.error};
    return {std::move(m), DecodeError::kNone};
}

void MessageStream::feed(const std::uint8_t* data, std::size_t size) {
    // Once the stream has failed, further bytes are ignored.
    if (failed_ != DecodeError::kNone || size == 0) return;
    // Drop what was decoded before the buffer grows, so it never holds more
    // than one message and the bytes of the next.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

Decoded MessageStream::next() {
    if (failed_ != DecodeError::kNone) return {std::nullopt, failed_};
    // Fewer than four bytes give neither a message nor an error: the caller waits for more.
    if (pending() < 4) return {};
    const std::uint8_t* p = buffer_.data() + start_;
    const std::uint32_t n =
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    // A zero length fails as truncated, and a length over the limit fails as too long; either
    // failure ends the stream.
    if (n > (fromHost_ ? kHostMessageLimit : kGuestMessageLimit) || n == 0) {
        failed_ = DecodeError::kTooLong;
        if (n == 0) failed_ = DecodeError::kTruncated;
        return {std::nullopt, failed_};
    }
    // Nothing is decoded until the whole frame has arrived.
    if (pending() < 4 + static_cast<std::size_t>(n)) return {};
    Decoded d = decodeMessage(p + 4, n, fromHost_);
    // The frame is consumed even when its decoding fails; failed_ then stops all later calls.
    start_ += 4 + n;
    if (d.error != DecodeError::kNone) failed_ = d.error;
    return d;
}

}  // namespace velkor::net
