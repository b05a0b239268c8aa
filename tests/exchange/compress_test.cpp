/*
 * Pins the compressed format byte by byte and checks that neither direction leaves its buffer. A
 * stream starts with a flag, 0x80 for stored and 0x40 for coded. Coded data comes in groups: a
 * 16-bit control word, high byte first, then up to 16 items, whose bits are 0 for a literal and 1
 * for a copy or run. StreamBuilder writes this form independently of the compressor, and the
 * golden cases use it in both directions. Random buffers then test the round trip, and damaged
 * streams test the failures of DecompressBuffer.
 */
#include "exchange/Compress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Compress(const Bytes& in) {
    // The compressor wants CompressSlack bytes more than the input even when the result is
    // shorter. The EE filling makes a byte that was counted but not written stand out.
    Bytes out(in.size() + CompressSlack, 0xEE);
    const std::size_t len = CompressBuffer(in, out);
    out.resize(len);
    return out;
}

Bytes Repeat(std::uint8_t v, std::size_t n) { return Bytes(n, v); }

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes r;
    for (const Bytes& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Writes a coded stream from a list of items, so that the expected streams
// below read as the items they consist of.
struct StreamBuilder {
    Bytes s{StreamFlagCoded, 0, 0};
    // Index of the open control word. Its two bytes are reserved at once and filled in by Flush,
    // when the bits of the group are known.
    std::size_t control = 1;
    unsigned items = 0;
    std::uint16_t bits = 0;

    // Must run before the bytes of an item are added, because a new control word belongs between
    // the sixteenth item and the seventeenth. It is opened only when that item comes, so exactly
    // 16 items leave no empty word behind them.
    void Next(bool coded) {
        if (items == 16) {
            Flush();
            control = s.size();
            s.push_back(0);
            s.push_back(0);
            items = 0;
            bits = 0;
        }
        bits = static_cast<std::uint16_t>((bits << 1) | (coded ? 1 : 0));
        ++items;
    }
    void Flush() {
        // The first item belongs in the top bit, so a group that is not full is shifted up. Three
        // literals and a copy give the bits 0001, shifted by 12 to 0x1000.
        const auto w = static_cast<std::uint16_t>(bits << (16 - items));
        s[control] = static_cast<std::uint8_t>(w >> 8);
        s[control + 1] = static_cast<std::uint8_t>(w & 0xFF);
    }
    StreamBuilder& Lit(std::uint8_t v) {
        Next(false);
        s.push_back(v);
        return *this;
    }
    StreamBuilder& Lits(const Bytes& v) {
        for (auto b : v) Lit(b);
        return *this;
    }
    // Two bytes hold 12 bits of distance and 4 bits of length less 3, which allows lengths from 3
    // to 18 and distances up to 4095. Distance 3 with length 6 gives 3 * 16 + 3 = 0x33.
    StreamBuilder& Copy(unsigned distance, unsigned length) {
        Next(true);
        const unsigned w = distance * 16 + (length - 3);
        s.push_back(static_cast<std::uint8_t>(w >> 8));
        s.push_back(static_cast<std::uint8_t>(w & 0xFF));
        return *this;
    }
    // Four bytes: a zero, the count less 16 in two bytes, and the value. For counts up to 4111 the
    // first two bytes read as a copy with distance 0, which no real copy has. A run of 20 is 00 00
    // 04 and the value.
    StreamBuilder& Run(std::uint8_t v, unsigned count) {
        Next(true);
        s.push_back(0);
        s.push_back(static_cast<std::uint8_t>((count - 16) >> 8));
        s.push_back(static_cast<std::uint8_t>((count - 16) & 0xFF));
        s.push_back(v);
        return *this;
    }
    // The last group is usually not full, so its control word is still to be written.
    Bytes Done() {
        Flush();
        return s;
    }
};

struct GoldenCase {
    const char* name;
    Bytes input;
    Bytes stream;
};

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    // Coding three literals would take six bytes against four stored.
    cases.push_back({"three bytes are stored", Text("abc"), {0x80, 0x61, 0x62, 0x63}});
    cases.push_back({"empty input is stored", {}, {0x80}});
    cases.push_back({"repeat after three literals", Text("abcabcabc"),
                     {0x40, 0x10, 0x00, 0x61, 0x62, 0x63, 0x00, 0x33}});
    cases.push_back({"twenty equal bytes are one run", Repeat('a', 20),
                     {0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x61}});
    // A run item stops at 4095, so one byte is left over and goes out as a literal.
    cases.push_back({"run of 4096 is 4095 and a literal", Repeat(7, 4096),
                     {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 0x07, 0x07}});
    cases.push_back({"run of 4095 fills one run item", Repeat(9, 4095),
                     {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 0x09}});
    cases.push_back({"run of 16 is the shortest run", Cat({Repeat(5, 16), Repeat(6, 16)}),
                     StreamBuilder().Run(5, 16).Run(6, 16).Done()});
    // Too short for a run: one literal, then a copy from distance 1 with length 14, which reads
    // bytes it has just written. The copy is 1 * 16 + 11 = 0x1B.
    cases.push_back({"fifteen equal bytes are a literal and a copy", Repeat('a', 15),
                     {0x40, 0x40, 0x00, 0x61, 0x00, 0x1B}});
    // 24 letters are 3 literals, 18 copied and 3 more. The last copy points back 18 to where the
    // first copy began, and not 3 to the nearest repeat.
    cases.push_back({"copy length stops at 18, its start enters the table", Text("abcabcabcabcabcabcabcabc"),
                     StreamBuilder().Lits(Text("abc")).Copy(3, 18).Copy(18, 3).Done()});
    {
        // 17 items: the 17th opens a second control word right after the 16th item.
        Bytes in;
        StreamBuilder sb;
        for (int i = 0; i < 17; ++i) {
            // The value changes with every run, so that neighbouring runs cannot merge.
            const auto v = static_cast<std::uint8_t>(i % 2 ? 0xAA : 0x55);
            const Bytes part = Repeat(v, 16);
            in.insert(in.end(), part.begin(), part.end());
            sb.Run(v, 16);
        }
        Bytes expected = sb.Done();
        EXPECT_EQ(expected[1], 0xFF);
        EXPECT_EQ(expected[2], 0xFF);
        // Sixteen runs of four bytes follow the first three bytes, so the second control word is
        // at 67. It holds a single coded item, hence 0x8000.
        EXPECT_EQ(expected[3 + 64], 0x80);
        EXPECT_EQ(expected[3 + 64 + 1], 0x00);
        cases.push_back({"seventeenth item starts a new group", in, expected});
    }
    {
        // The distance is 3 + 4000, within the 4095 that 12 bits can hold; 5003 in the next case
        // is not, and the letters are written again.
        const Bytes xyz = Text("XYZ");
        cases.push_back({"repeat 4003 back is a copy", Cat({xyz, Repeat(0, 4000), xyz}),
                         StreamBuilder().Lits(xyz).Run(0, 4000).Copy(4003, 3).Done()});
        cases.push_back({"repeat 5003 back is out of reach", Cat({xyz, Repeat(0, 5000), xyz}),
                         StreamBuilder().Lits(xyz).Run(0, 4095).Run(0, 905).Lits(xyz).Done()});
    }
    {
        // An earlier copy at 32757 is found again; one at 32768 reads back negative.
        const Bytes xyz = Text("XYZ");
        // Seven runs of 4095 and one of 4092 make 32757, where the first XYZ starts. The second
        // comes 3 + 100 bytes later.
        const Bytes below = Cat({Repeat(0, 32757), xyz, Repeat(1, 100), xyz});
        cases.push_back({"source below 32768 is found", below,
                         StreamBuilder()
                             .Run(0, 4095).Run(0, 4095).Run(0, 4095).Run(0, 4095)
                             .Run(0, 4095).Run(0, 4095).Run(0, 4095).Run(0, 4092)
                             .Lits(xyz).Run(1, 100).Copy(103, 3).Done()});
        const Bytes above = Cat({Repeat(0, 32768), xyz, Repeat(1, 100), xyz});
        cases.push_back({"source at 32768 is never found", above,
                         StreamBuilder()
                             .Run(0, 4095).Run(0, 4095).Run(0, 4095).Run(0, 4095)
                             .Run(0, 4095).Run(0, 4095).Run(0, 4095).Run(0, 4095)
                             .Lit(0).Copy(1, 7)
                             .Lits(xyz).Run(1, 100).Lits(xyz).Done()});
    }
    {
        // Incompressible input of more than 32 KB falls back to the stored form.
        std::mt19937 rng(7);
        // Literals cost their own byte and a control bit, so random data would grow when coded;
        // the stored form adds just the flag.
        Bytes in(40000);
        for (auto& b : in) b = static_cast<std::uint8_t>(rng());
        Bytes stored{StreamFlagStored};
        stored.insert(stored.end(), in.begin(), in.end());
        cases.push_back({"incompressible input is stored", in, stored});
    }
    return cases;
}

TEST(CompressBuffer, GoldenStreams) {
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compress(c.input), c.stream);
        // Ten bytes more than needed, so the returned length must come from the stream and not
        // from the size of the buffer.
        Bytes back(c.input.size() + 10, 0xEE);
        const auto n = DecompressBuffer(c.stream, back);
        ASSERT_TRUE(n.has_value());
        back.resize(*n);
        EXPECT_EQ(back, c.input);
    }
}

TEST(CompressBuffer, NeverWritesBeyondSlack) {
    // Worst case for the overrun: a run item starting at y = n.
    for (std::size_t n : {0u, 1u, 3u, 17u, 18u, 19u, 20u, 33u, 64u}) {
        SCOPED_TRACE(n);
        Bytes in(n);
        for (std::size_t i = 0; i < n; ++i) in[i] = static_cast<std::uint8_t>(i < n / 2 ? i : 0);
        Bytes out(n + CompressSlack + 8, 0xEE);
        // The compressor sees the input size and the slack, while eight more bytes behind them
        // must keep their filling.
        const std::size_t len = CompressBuffer(in, std::span(out).first(n + CompressSlack));
        // The stored form, one flag and the input, is the upper limit for any result.
        EXPECT_LE(len, n + 1);
        for (std::size_t i = n + CompressSlack; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE);
    }
    // Five bytes of room beyond the input are too few, and the call gives 0 without a stream. That
    // differs from empty input, which gives one byte.
    Bytes in(10, 1), small(15);
    EXPECT_EQ(CompressBuffer(in, small), 0u);
}

TEST(CompressBuffer, RoundTripsRandomBuffers) {
    std::mt19937 rng(20261218);
    for (int round = 0; round < 60; ++round) {
        // The last ten rounds may go far past 32768, where the search for earlier copies changes.
        const std::size_t n = rng() % (round < 50 ? 5000 : 200000);
        const unsigned alphabet = 1 + rng() % 8;
        Bytes in(n);
        for (std::size_t i = 0; i < n;) {
            // Mix literals, runs and repeats of earlier stretches.
            const unsigned kind = rng() % 3;
            std::size_t len = 1 + rng() % 40;
            if (kind == 1) len += rng() % 5000;
            for (std::size_t k = 0; k < len && i < n; ++k, ++i) {
                if (kind == 0) in[i] = static_cast<std::uint8_t>(rng() % alphabet);
                else if (kind == 1) in[i] = i ? in[i - 1] : 0;
                else in[i] = i > 100 ? in[i - 1 - (rng() % 100 == 0 ? 0 : len % 97)] : 3;
            }
        }
        SCOPED_TRACE(n);
        const Bytes stream = Compress(in);
        EXPECT_LE(stream.size(), n + 1);
        // Exactly the original size, so decoding must manage without spare room.
        Bytes back(n, 0xEE);
        const auto m = DecompressBuffer(stream, back);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(*m, n);
        EXPECT_TRUE(back == in);
    }
}

TEST(DecompressBuffer, StoredStreams) {
    // One flag and 196591 bytes, which fill the output completely. The longer stream further down
    // has one byte more and must be refused.
    Bytes stream(196592, 0x11);
    stream[0] = StreamFlagStored;
    Bytes out(196591);
    EXPECT_EQ(DecompressBuffer(stream, out), std::optional<std::size_t>(196591));
    Bytes flagOnly{StreamFlagStored};
    EXPECT_EQ(DecompressBuffer(flagOnly, out), std::optional<std::size_t>(0));
    Bytes tooLong(196593, 0x11);
    tooLong[0] = StreamFlagStored;
    EXPECT_EQ(DecompressBuffer(tooLong, out), std::nullopt);
}

TEST(DecompressBuffer, DamagedStreamsFailWithinTheirBuffers) {
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t capacity;
        std::optional<std::size_t> result;
    };
    // Streams of up to three bytes hold no item and give length 0, which is not a failure. A copy
    // that reaches before the start, an item that is cut off, or output beyond the capacity gives
    // no value. After 16 items a further control word must be complete and have an item behind it.
    const std::vector<Case> cases = {
        {"empty stream", {}, 100, 0},
        {"coded stream of three bytes", {0x40, 0xFF, 0xFF}, 100, 0},
        {"any flag but 0x80 is coded", {0x00, 0x00, 0x00, 0x41}, 100, 1},
        {"copy before the first byte", {0x40, 0x40, 0x00, 0x61, 0x00, 0x20}, 100, std::nullopt},
        {"copy of distance 1 at start", {0x40, 0x80, 0x00, 0x00, 0x10}, 100, std::nullopt},
        {"copy cut off", {0x40, 0x40, 0x00, 0x61, 0x00}, 100, std::nullopt},
        {"run cut off", {0x40, 0x80, 0x00, 0x00, 0x00, 0x04}, 100, std::nullopt},
        {"run beyond capacity", {0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x61}, 19, std::nullopt},
        {"run at capacity", {0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x61}, 20, 20},
        {"largest run beyond capacity", {0x40, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x61}, 4000, std::nullopt},
        {"copy beyond capacity", {0x40, 0x40, 0x00, 0x61, 0x00, 0x1F}, 10, std::nullopt},
        {"literal beyond capacity", {0x40, 0x00, 0x00, 0x61, 0x62}, 1, std::nullopt},
        {"second control word cut off",
         Cat({{0x40, 0x00, 0x00}, Repeat('q', 16), {0x00}}), 100, std::nullopt},
        {"second control word with no item",
         Cat({{0x40, 0x00, 0x00}, Repeat('q', 16), {0x00, 0x00}}), 100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As large as the stated capacity and no larger, so 20 bytes fit a run of 20 and 19 do
        // not.
        Bytes out(c.capacity);
        EXPECT_EQ(DecompressBuffer(c.stream, out), c.result);
    }
}

}  // namespace
