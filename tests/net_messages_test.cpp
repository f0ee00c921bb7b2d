// The messages of a network game, the join codes and the hosted game's
// file: what is written reads back the same, and whatever else arrives is
// refused by name before any of it is used.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "files/hosted_game_file.h"
#include "net/join_code.h"
#include "net/messages.h"
#include "net/network_play.h"

namespace velkor::net {
namespace {

// Strips the four length bytes that encodeMessage puts in front, leaving the body that
// decodeMessage reads; MessageStream is the one that reads those four bytes.
std::vector<std::uint8_t> bodyOf(const Message& m) {
    const std::vector<std::uint8_t> bytes = encodeMessage(m);
    return {bytes.begin() + 4, bytes.end()};
}

// fromHost tells the decoder which side sent the body; each message belongs to one side, and the
// decoder checks that.
Decoded decode(const std::vector<std::uint8_t>& body, bool fromHost) {
    return decodeMessage(body.data(), body.size(), fromHost);
}

// The label text carries CR LF and a non-ASCII letter, and the label is turned into a multi-select
// list view with a selection, so one control puts text, items and selection through the round
// trip.
Control sampleControl() {
    Control c =
        makeLabel(120, 240, "Corvin Malde, where do you attack ?\r\nÆ", {"Arial", 8.25, true});
    c.kind = ControlKind::kListView;
    c.items = {"one", "two", "three"};
    c.selected = {0, 2};
    c.multiSelect = true;
    c.accessibleName = "Peru: Corvin Malde, 5 armies";
    return c;
}

TEST(NetMessages, EveryMessageReadsBackAsWritten) {
    GuestInput text;
    text.kind = GuestInput::Kind::kText;
    text.window = 0;
    text.control = 201;
    text.text = "12";
    GuestInput selection;
    selection.kind = GuestInput::Kind::kSelection;
    selection.window = static_cast<std::uint8_t>(WindowId::kHighscor);
    selection.selection = {1, 3};
    // A mask with each of the low kControlFields bits set, so every field of a control is written;
    // with 5 fields it would be 0b11111 = 31.
    const std::uint64_t all = (std::uint64_t{1} << kControlFields) - 1;
    // The entries cover an id above one byte (300), an entry with mask 0 and an empty control, and
    // a second field of exactly kRecalledStates, the largest value accepted; one more is refused
    // in the next test.
    ControlsChanged controls{0,
                             {{7, 0, all, sampleControl()},
                              {300, 0, all, makeImage(0, 0, 10, 10, "ME01.GIF")},
                              {8, 0, 0, Control{}},
                              {9, kRecalledStates, 0, Control{}}}};
    // 100000 is too big for an int16, so the board numbers are written at more than one length.
    BoardChanged board{{{1, 2, {0, 7, 0, 0}}, {42, 4, {0, 0, 0, 100000}}}};
    GameFacts facts;
    facts.powers = 4;
    facts.scenario = 2;
    facts.currentPlayer = 3;
    facts.attackFrom = 42;
    facts.numberLimit = 120;
    // Index 0 is left empty and powers 1..4 carry names; casualties of 2^40 need more than 32
    // bits.
    facts.name = {"", "Corvin Malde", "Lord Hestwick", "Ivo Drabenko", "H.T. Ambrose"};
    facts.cardsHeld[3][4] = 300;
    facts.casualties[2] = std::int64_t{1} << 40;
    // Each row pairs a message with whether the host sends it. Hello, GuestInput and BoxAnswer
    // come from guests, and everything else comes from the host. FactsChanged appears once with
    // every field bit set and once with none.
    const std::vector<std::pair<Message, bool>> table = {
        {Hello{kProtocolVersion, "1.0.0"}, false},
        {text, false},
        {selection, false},
        {BoxAnswer{2}, false},
        {Welcome{4, "H.T. Ambrose"}, true},
        {Refusal{Refusal::Reason::kCodeInUse}, true},
        {WindowShown{static_cast<std::uint8_t>(WindowId::kCards), true, "Conquer cards", 6000,
                     4000},
         true},
        {WindowClosed{3}, true},
        {controls, true},
        {PromptOpen{8, 4, 2, 99}, true},
        {board, true},
        {FactsChanged{(std::uint32_t{1} << kFactFields) - 1, facts}, true},
        {FactsChanged{0, {}}, true},
        {Box{"Peru is no part of your empire !", "Error", 1, 0, true}, true},
        {Sound{"KANONE.WAV"}, true},
        {GameOver{}, true},
        {CourseGrew{true,
                    {{{0, 20, 22, 0, 0}, {0, 30, 41, 0, 0}}, {{0, 42, 0, 0, 0}, {0, 90, 0, 0, 0}}}},
         true},
    };
    // A body is decoded from its own side and must compare equal to the message. Decoded from the
    // other side, the same bytes must give kWrongDirection.
    for (const auto& [m, fromHost] : table) {
        const Decoded d = decode(bodyOf(m), fromHost);
        ASSERT_EQ(d.error, DecodeError::kNone) << "message " << m.index();
        EXPECT_TRUE(*d.message == m) << "message " << m.index();
        // A message of the other side is refused as such.
        EXPECT_EQ(decode(bodyOf(m), !fromHost).error, DecodeError::kWrongDirection);
    }
}

TEST(NetMessages, DamagedMessagesAreRefusedByName) {
    // The helpers take the body by value, so each row damages its own copy and the shared bodies
    // below stay intact.
    auto withByte = [](std::vector<std::uint8_t> body, std::size_t at, std::uint8_t value) {
        body.at(at) = value;
        return body;
    };
    auto cut = [](std::vector<std::uint8_t> body, std::size_t n) {
        body.resize(body.size() - n);
        return body;
    };
    auto grown = [](std::vector<std::uint8_t> body) {
        body.push_back(0);
        return body;
    };
    // Byte 0 of a body is its type. Type 200 is sent as if from the host, where a Hello would be
    // the wrong direction, and it still yields kUnknownType, so the type check comes before the
    // direction check.
    const std::vector<std::uint8_t> hello = bodyOf(Hello{1, "x"});
    const std::vector<std::uint8_t> sound = bodyOf(Sound{"A.WAV"});
    const std::vector<std::uint8_t> prompt = bodyOf(PromptOpen{1, 1, 1, 1});
    const std::vector<std::uint8_t> welcome = bodyOf(Welcome{1, "ab"});
    std::vector<std::uint8_t> manyItems = bodyOf(GuestInput{});
    // The selection's count, the last field, claims a million items.
    manyItems.pop_back();
    for (const std::uint8_t b : {0xC0, 0x84, 0x3D}) manyItems.push_back(b);
    // A number written longer than it needs to be.
    std::vector<std::uint8_t> overlong = bodyOf(PromptOpen{1, 1, 1, 1});
    overlong.back() = 0x81;
    overlong.push_back(0x00);
    // With mask 0 and an empty control, the recall field is the last byte written, so changing
    // back() changes only that field.
    std::vector<std::uint8_t> recallTooFar = bodyOf(ControlsChanged{0, {{1, 1, 0, {}}}});
    recallTooFar.back() = kRecalledStates + 1;
    GameFacts fivePowers;
    fivePowers.powers = 5;
    // One character over kNameLimit gives kTextTooLong rather than a cut name.
    std::vector<std::uint8_t> longText = bodyOf(Hello{1, std::string(kNameLimit + 1, 'a')});
    // Offsets in the rows follow the layouts above. In the prompt, byte 1 is changed. In the
    // Welcome, byte 1 is the general and byte 3 the first letter of the name. In the Sound, byte 5
    // is inside the file name, where 0xC3 starts a UTF-8 sequence that never completes.
    const struct {
        const char* what;
        std::vector<std::uint8_t> body;
        bool fromHost;
        DecodeError error;
    } table[] = {
        {"empty", {}, false, DecodeError::kTruncated},
        {"cut short", cut(hello, 1), false, DecodeError::kTruncated},
        {"a byte behind", grown(hello), false, DecodeError::kTrailingBytes},
        {"type 0", withByte(hello, 0, 0), false, DecodeError::kUnknownType},
        {"type 200", withByte(hello, 0, 200), true, DecodeError::kUnknownType},
        {"prompt beyond the game's", withByte(prompt, 1, 17), true, DecodeError::kBadValue},
        {"general 5", withByte(welcome, 1, 5), true, DecodeError::kBadValue},
        {"name too long", longText, false, DecodeError::kTextTooLong},
        {"not UTF-8", withByte(sound, 5, 0xC3), true, DecodeError::kBadText},
        {"a control character", withByte(welcome, 3, 0x07), true, DecodeError::kBadText},
        {"a sound with a folder", bodyOf(Sound{"../x"}), true, DecodeError::kBadValue},
        {"too many items", manyItems, false, DecodeError::kTooMany},
        {"an overlong number", overlong, true, DecodeError::kBadValue},
        {"a state never sent", recallTooFar, true, DecodeError::kBadValue},
        {"five powers", bodyOf(FactsChanged{1, fivePowers}), true, DecodeError::kBadValue},
    };
    // Every refusal must carry its expected error and no message at all, so nothing half-read
    // reaches the game.
    for (const auto& c : table) {
        const Decoded d = decode(c.body, c.fromHost);
        EXPECT_EQ(d.error, c.error) << c.what << ": " << decodeErrorName(d.error);
        EXPECT_FALSE(d.message) << c.what;
    }
}

TEST(NetMessages, AStreamCutsMessagesWhereverTheBytesBreak) {
    std::vector<std::uint8_t> bytes;
    // The three messages are laid end to end and fed one byte at a time. The test thus passes
    // through each possible cut point, including the middle of the length header.
    for (const Message& m : {Message(Welcome{2, "Ivo Drabenko"}), Message(PromptOpen{3, 2, 2, 5}),
                             Message(ControlsChanged{0, {{1, 0, 3, sampleControl()}}})}) {
        const auto b = encodeMessage(m);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    MessageStream stream(true);
    int messages = 0;
    for (const std::uint8_t b : bytes) {
        stream.feed(&b, 1);
        // While a message is still incomplete, next() must report kNone with no message, never an
        // error. messages counts only the completed ones.
        const Decoded d = stream.next();
        ASSERT_EQ(d.error, DecodeError::kNone);
        if (d.message) ++messages;
    }
    EXPECT_EQ(messages, 3);
    // pending() of 0 means no bytes were left over after the last message.
    EXPECT_EQ(stream.pending(), 0u);
}

TEST(NetMessages, ALengthBeyondTheLimitEndsTheStreamBeforeItsBytesCome) {
    // A guest may send only short messages; the host needs none of the
    // announced megabyte to refuse it, and the stream stays refused.
    MessageStream fromGuest(false);
    // These four length bytes announce about a megabyte, far above kGuestMessageLimit, so the
    // header alone is enough for kTooLong.
    const std::uint8_t header[] = {0x00, 0x00, 0x10, 0x00};
    fromGuest.feed(header, sizeof header);
    EXPECT_EQ(fromGuest.next().error, DecodeError::kTooLong);
    const auto hello = encodeMessage(Hello{1, "x"});
    fromGuest.feed(hello.data(), hello.size());
    // A valid Hello fed afterwards is still refused, because once a stream reports kTooLong it
    // stays refused.
    EXPECT_EQ(fromGuest.next().error, DecodeError::kTooLong);

    MessageStream fromHost(true);
    // A host message twice the guest limit is accepted, so the tighter limit applies only to
    // streams from guests.
    const auto big = encodeMessage(Box{std::string(kGuestMessageLimit * 2, 'x'), "t", 0, 0, false});
    fromHost.feed(big.data(), big.size());
    EXPECT_TRUE(fromHost.next().message);
}

TEST(JoinCodes, AreFourGroupsOfFourThatReadBackKindly) {
    std::set<std::string> seen;
    // The test makes 200 fresh codes and expects each to match the pattern, parse back to the same
    // code and differ from the others. The alphabet in the pattern leaves out I, L, O and U.
    for (int i = 0; i < 200; ++i) {
        const JoinCode code = newJoinCode();
        const std::string text = code.text();
        EXPECT_TRUE(
            std::regex_match(text, std::regex("[0-9A-HJKMNP-TV-Z]{4}(-[0-9A-HJKMNP-TV-Z]{4}){3}")))
            << text;
        ASSERT_EQ(parseJoinCode(text), code);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);

    const JoinCode code = *parseJoinCode("7K4M-Q2XD-9HPA-3RTW");
    EXPECT_EQ(code.text(), "7K4M-Q2XD-9HPA-3RTW");
    // Lower case, blanks, no dashes, and O, I and L for 0, 1 and 1.
    EXPECT_EQ(parseJoinCode(" 7k4m q2xd 9hpa 3rtw "), code);
    EXPECT_EQ(parseJoinCode("O1IL-0000-0000-0000"), parseJoinCode("0111-0000-0000-0000"));
    // The bad inputs are refused for these reasons: empty, one character short, one character too
    // many, U outside the alphabet, and * outside the alphabet.
    for (const char* bad : {"", "7K4M-Q2XD-9HPA-3RT", "7K4M-Q2XD-9HPA-3RTWX", "7K4M-Q2XD-9HPA-3RTU",
                            "7K4M-Q2XD-9HPA-3RT*"})
        EXPECT_FALSE(parseJoinCode(bad)) << bad;
}

// With no port given, kDefaultPort is used and surrounding blanks are dropped. An IPv6 address
// needs brackets to carry a port, so bare fe80::1 is read as an address only. A port must lie in
// 1..65535 and be all digits, and the host part may not be empty, unclosed or contain a blank.
TEST(HostAddresses, TakeANameOrAnAddressWithOrWithoutItsPort) {
    const struct {
        const char* text;
        std::optional<std::pair<std::string, int>> read;
    } table[] = {
        {"192.168.1.5", std::pair<std::string, int>{"192.168.1.5", kDefaultPort}},
        {" host.example:5000 ", std::pair<std::string, int>{"host.example", 5000}},
        {"[::1]:6000", std::pair<std::string, int>{"::1", 6000}},
        {"fe80::1", std::pair<std::string, int>{"fe80::1", kDefaultPort}},
        {"", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12x", std::nullopt},
        {":5000", std::nullopt},
        {"[::1", std::nullopt},
        {"a b", std::nullopt},
    };
    for (const auto& c : table) EXPECT_EQ(parseHostAddress(c.text), c.read) << c.text;
}

TEST(HostedGameFile, KeepsTheSeatsAndRefusesWhatItDidNotWrite) {
    HostedGame game;
    game.port = 47291;
    game.seats = {{2, *parseJoinCode("7K4M-Q2XD-9HPA-3RTW"), "Lord Hestwick"},
                  {4, *parseJoinCode("0000-1111-2222-3333"), "H.T. Ambrose"}};
    // The encoded seats and port must read back as an equal HostedGame.
    const auto bytes = encodeHostedGame(game);
    const HostedGameRead read = decodeHostedGame(bytes.data(), bytes.size());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.game, game);

    auto decodeText = [](const std::string& text) {
        return decodeHostedGame(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
            .error;
    };
    // A valid first line and port, to which each case below adds one faulty line.
    const std::string head = "VELKOR HOSTED GAME 1\nPORT 47291\n";
    EXPECT_EQ(decodeText("VELKOR\n"), HostedGameError::kNotHosted);
    EXPECT_EQ(decodeText("VELKOR HOSTED GAME 1\nPORT 70000\n"), HostedGameError::kBadPort);
    // The file is refused for seat 5, which is beyond four powers, and equally for a code with U
    // or for a seat given twice.
    EXPECT_EQ(decodeText(head + "SEAT 5 7K4M-Q2XD-9HPA-3RTW X\n"), HostedGameError::kBadSeat);
    EXPECT_EQ(decodeText(head + "SEAT 2 7K4M-Q2XD-9HPA-3RTU X\n"), HostedGameError::kBadSeat);
    EXPECT_EQ(decodeText(head + "SEAT 2 7K4M-Q2XD-9HPA-3RTW X\nSEAT 2 7K4M-Q2XD-9HPA-3RTW Y\n"),
              HostedGameError::kBadSeat);
    // 2000 extra bytes are reported as kTooLong rather than as a bad line, so the size is judged
    // before the junk is parsed.
    EXPECT_EQ(decodeText(head + std::string(2000, 'x')), HostedGameError::kTooLong);
}

}  // namespace
}  // namespace velkor::net
