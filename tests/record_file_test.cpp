// The bytes of game records: what the recorder writes and what the reader
// accepts or refuses.
#include "files/record_file.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header of a two-power record with four snapshots. Each array is indexed by slot 1 to 4, with
// slot 0 unused. All four slots carry a name and a flag, but only slots 1 and 2 play. The ranks
// put Lord Hestwick (slot 2) first and Zoë second.
RecordHeader twoPowersWon() {
    RecordHeader h;
    h.snapshots = 4;
    h.powers = 2;
    h.flag = {0, 1, 3, 1, 2};
    h.name = {"", "Zo\u00eb", "Lord Hestwick", "Ivo Drabenko", "H.T. Ambrose"};
    h.rankName = {"", "Lord Hestwick", "Zo\u00eb", "", ""};
    h.rankCasualties = {0, 12, 30, 0, 0};
    return h;
}

// Concatenated snapshots 1 to `count`. In snapshot n, country c holds n + c armies of power 1 + c
// % powers and none of any other power. With two powers, snapshot 2 gives country 3 five armies of
// power 2.
Bytes snapshotsOf(int count, int powers) {
    Bytes out;
    for (int n = 1; n <= count; ++n) {
        Snapshot s;
        for (int c = 1; c <= kCountries; ++c) s.armies[c][1 + c % powers] = n + c;
        const Bytes one = encodeSnapshot(s);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// Reads a little-endian 16-bit value. The cast through int16_t makes a set top bit read as
// negative.
int at16(const Bytes& b, std::size_t offset) {
    return static_cast<std::int16_t>(b[offset] | (b[offset + 1] << 8));
}

TEST(RecordFile, HeaderLayoutAndRoundTrip) {
    const RecordHeader h = twoPowersWon();
    const Bytes bytes = encodeRecordHeader(h);
    // 31 bytes and the characters of the eight texts, "Zoë" in one byte each.
    ASSERT_EQ(bytes.size(), 31u + 3 + 13 + 12 + 12 + 13 + 3);
    EXPECT_EQ(at16(bytes, 0), 4);
    EXPECT_EQ(bytes[2], 1) << "powers minus one";
    EXPECT_EQ((Bytes{bytes[3], bytes[4], bytes[5], bytes[6]}), (Bytes{1, 3, 1, 2}));
    // The first text: its length 3 as two bytes, then Zoë, with ë as the single byte 0xEB.
    EXPECT_EQ((Bytes{bytes[7], bytes[8], bytes[9], bytes[10], bytes[11]}),
              (Bytes{3, 0, 'Z', 'o', 0xEB}));
    // The casualties close the header: rank 1 starts eight bytes from the end, rank 2 six.
    EXPECT_EQ(at16(bytes, bytes.size() - 8), 12);
    EXPECT_EQ(at16(bytes, bytes.size() - 6), 30);

    const HeaderRead read = decodeRecordHeader(bytes);
    ASSERT_EQ(read.error, RecordError::kNone) << describeRecordError(read.error);
    EXPECT_EQ(read.header, h);
}

TEST(RecordFile, SnapshotLayoutAndRoundTrip) {
    RecordHeader h = twoPowersWon();
    h.snapshots = 2;
    const Bytes bytes = snapshotsOf(2, 2);
    // A snapshot is 336 bytes: 42 countries of eight bytes, one 16-bit count per power. Country c
    // of snapshot n starts at 8 * (42 * (n - 1) + c - 1), here 8 * 44, and power 2 adds 2 bytes.
    ASSERT_EQ(bytes.size(), 2u * 336);
    // Snapshot 2, country 3: record 42 + 3, the armies of player 1 + 3 % 2.
    EXPECT_EQ(at16(bytes, 8 * (42 + 3 - 1) + 2 * (1 + 3 % 2 - 1)), 2 + 3);
    const SnapshotsRead read = decodeSnapshots(bytes, h);
    ASSERT_EQ(read.error, RecordError::kNone);
    ASSERT_EQ(read.snapshots.size(), 2u);
    EXPECT_EQ(read.snapshots[1].armies[3][2], 5);
    EXPECT_EQ(read.snapshots[1].armies[3][1], 0);
}

// Values outside 0..32767 are written as the nearer end. 40000, 70000 and 32768 become 32767,
// while -5 and -1 become 0.
TEST(RecordFile, WideCountsAreClampedNeverWrapped) {
    RecordHeader h = twoPowersWon();
    h.snapshots = 40000;
    h.rankCasualties = {0, 70000, 32768, -5, 0};
    const Bytes header = encodeRecordHeader(h);
    EXPECT_EQ(at16(header, 0), 32767);
    EXPECT_EQ(at16(header, header.size() - 8), 32767);
    EXPECT_EQ(at16(header, header.size() - 6), 32767);
    EXPECT_EQ(at16(header, header.size() - 4), 0);

    Snapshot s;
    s.armies[1][1] = 1'800'000;
    s.armies[2][2] = 32767;
    s.armies[3][3] = -1;
    const Bytes snapshot = encodeSnapshot(s);
    // Offsets 0, 8 + 2 and 16 + 4 are country 1 power 1, country 2 power 2 and country 3 power 3.
    EXPECT_EQ(at16(snapshot, 0), 32767);
    EXPECT_EQ(at16(snapshot, 8 + 2), 32767);
    EXPECT_EQ(at16(snapshot, 16 + 4), 0);
}

// Month, day, hour and minute take two digits each. The extension tells the scenario: SPL or SPE
// for the header, HST or HSE for the snapshots, read in either case. Any other name gives scenario
// 0.
TEST(RecordFile, NamesOfTheFiles) {
    EXPECT_EQ(recordHeaderName(3, 14, 14, 35, kWorld), "03141435.SPL");
    EXPECT_EQ(recordHeaderName(12, 1, 0, 5, kEurope), "12010005.SPE");
    EXPECT_EQ(recordSnapshotName("03141435.SPL", kWorld), "03141435.HST");
    EXPECT_EQ(recordSnapshotName("03141435.spe", kEurope), "03141435.HSE");
    EXPECT_EQ(recordScenarioOf("03141435.spl"), kWorld);
    EXPECT_EQ(recordScenarioOf("03141435.HSE"), kEurope);
    EXPECT_EQ(recordScenarioOf("03141435.SVD"), 0);
    EXPECT_EQ(recordScenarioOf("SPL"), 0);
}

// Every way a header can be damaged, each refused with its own reason.
TEST(RecordFile, DamagedHeadersAreRefused) {
    const Bytes good = encodeRecordHeader(twoPowersWon());
    // `changed` edits the encoded bytes directly. `withHeader` edits the header before encoding,
    // so the encoder itself writes the damage consistently.
    auto changed = [&](std::function<void(Bytes&)> f) {
        Bytes b = good;
        f(b);
        return b;
    };
    auto withHeader = [](std::function<void(RecordHeader&)> f) {
        RecordHeader h = twoPowersWon();
        f(h);
        return encodeRecordHeader(h);
    };
    // Byte 1 is the high byte of the snapshot count and byte 2 the powers minus one. Bytes 5 and 6
    // are the flags of slots 3 and 4, checked although those slots do not play. Size - 7 is the
    // high byte of rank 1's casualties.
    const struct {
        const char* what;
        Bytes bytes;
        RecordError error;
    } cases[] = {
        {"empty", {}, RecordError::kHeaderShort},
        {"cut in the counts", Bytes(good.begin(), good.begin() + 5), RecordError::kHeaderShort},
        {"cut in a text", Bytes(good.begin(), good.begin() + 9), RecordError::kHeaderShort},
        {"cut in a length", Bytes(good.begin(), good.begin() + 8), RecordError::kHeaderShort},
        {"cut in the casualties", Bytes(good.begin(), good.end() - 1), RecordError::kHeaderShort},
        {"a byte behind", changed([](Bytes& b) { b.push_back(0); }), RecordError::kHeaderLong},
        {"no snapshots", changed([](Bytes& b) { b[0] = b[1] = 0; }),
         RecordError::kBadSnapshotCount},
        {"negative count", changed([](Bytes& b) { b[1] = 0x80; }), RecordError::kBadSnapshotCount},
        {"one power", changed([](Bytes& b) { b[2] = 0; }), RecordError::kBadPowers},
        {"five powers", changed([](Bytes& b) { b[2] = 4; }), RecordError::kBadPowers},
        {"flag 0", changed([](Bytes& b) { b[5] = 0; }), RecordError::kBadFlag},
        {"flag 5", changed([](Bytes& b) { b[6] = 5; }), RecordError::kBadFlag},
        {"a name longer than its field",
         withHeader([](RecordHeader& h) { h.name[4] = std::string(15, 'x'); }), RecordError::kNone},
        {"16 characters", changed([](Bytes& b) {
             // The length is raised to 16 and 13 characters are added to the three of Zoë. The
             // text then truly holds 16, so the refusal is for its length, not for bytes running
             // out.
             b[7] = 16;
             b.insert(b.begin() + 9, 13, 'x');
         }),
         RecordError::kTextTooLong},
        {"a length beyond the file", changed([](Bytes& b) { b[8] = 0xFF; }),
         RecordError::kHeaderShort},
        {"a control character", changed([](Bytes& b) { b[10] = '\n'; }), RecordError::kBadText},
        {"a rank of nobody", withHeader([](RecordHeader& h) { h.rankName[2] = "Stranger"; }),
         RecordError::kUnknownRank},
        {"a rank of a slot that does not play",
         withHeader([](RecordHeader& h) { h.rankName[3] = "Ivo Drabenko"; }),
         RecordError::kUnknownRank},
        {"two ranks of one power",
         withHeader([](RecordHeader& h) { h.rankName[2] = h.rankName[1]; }),
         RecordError::kUnknownRank},
        {"negative casualties", changed([](Bytes& b) { b[b.size() - 7] = 0xFF; }),
         RecordError::kBadCasualties},
    };
    for (const auto& c : cases) {
        const HeaderRead read = decodeRecordHeader(c.bytes);
        EXPECT_EQ(read.error, c.error) << c.what << ": " << describeRecordError(read.error);
    }
}

TEST(RecordFile, DamagedSnapshotsAreRefused) {
    const RecordHeader h = twoPowersWon();  // 4 snapshots of two powers
    const Bytes good = snapshotsOf(4, 2);
    auto changed = [&](std::function<void(Bytes&)> f) {
        Bytes b = good;
        f(b);
        return b;
    };
    // Offset 336 * 3 + 1 is the high byte of the first count of snapshot 4. Offset 336 * 2 + 8 * 5
    // + 4 is power 3's count in country 6 of snapshot 3.
    const struct {
        const char* what;
        Bytes bytes;
        RecordError error;
    } cases[] = {
        {"whole", good, RecordError::kNone},
        {"a snapshot more, from an earlier record", snapshotsOf(6, 2), RecordError::kNone},
        {"a byte less", changed([](Bytes& b) { b.pop_back(); }), RecordError::kSnapshotsShort},
        {"three snapshots", Bytes(good.begin(), good.begin() + 3 * 336),
         RecordError::kSnapshotsShort},
        {"empty", {}, RecordError::kSnapshotsShort},
        {"negative armies", changed([](Bytes& b) { b[336 * 3 + 1] = 0x80; }),
         RecordError::kNegativeArmies},
        {"armies of player 3 of two", changed([](Bytes& b) { b[336 * 2 + 8 * 5 + 4] = 1; }),
         RecordError::kArmiesOfAbsentPower},
    };
    for (const auto& c : cases) {
        const SnapshotsRead read = decodeSnapshots(c.bytes, h);
        EXPECT_EQ(read.error, c.error) << c.what;
        // A damaged file yields no snapshots at all, and a longer one yields only the four the
        // header names.
        EXPECT_EQ(read.snapshots.size(), c.error == RecordError::kNone ? 4u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace velkor
