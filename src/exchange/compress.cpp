/*
 * Packs bytes into a stream and unpacks them again. After a flag byte come either the plain bytes
 * or groups of up to 16 items, each group led by a big-endian control word whose bits, highest
 * first, mark an item as literal (0) or coded (1). CompressBuffer tries a run first, then a copy
 * found by FindMatch, then a literal, and falls back to the plain form when the coded one outgrows
 * the input. DecompressBuffer must agree with it on every bit of this layout.
 */
#include "exchange/Compress.h"

#include <algorithm>
#include <cstring>

namespace {

// A run stores its length less 16, at most 4079 = 0x0FEF, so the top twelve bits of its first two
// bytes stay 0. DecompressBuffer knows a run by that zero distance; a MaxRun above 4111 would
// break it.
constexpr std::size_t MaxRun = 4095;
constexpr std::size_t MinRun = 16;
constexpr std::size_t MaxCopy = 18;
constexpr std::size_t MinCopy = 3;
// Distances stay below 4096 and fit twelve bits; the copy length less 3 is at most 15 and fills
// the other four.
constexpr std::int64_t Window = 4096;

// Bytes past the end of the input count as 0 for the hash only.
std::uint32_t ByteAt(std::span<const std::uint8_t> in, std::size_t i) {
    return i < in.size() ? in[i] : 0u;
}

void PutWord(std::span<std::uint8_t> out, std::size_t at, std::uint16_t w) {
    out[at] = static_cast<std::uint8_t>(w >> 8);
    out[at + 1] = static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

// x must lie inside the input. The slot takes x even when no match results; source and length are
// set only on true. A hash collision does no harm, since the bytes themselves are compared.
bool FindMatch(std::span<const std::uint8_t> in, std::size_t x, TMatchTable& table,
               std::size_t& source, std::size_t& length) {
    std::uint32_t h = ((ByteAt(in, x) << 4) ^ ByteAt(in, x + 1)) << 4;
    h ^= ByteAt(in, x + 2);
    if (h > 50000) h = 0;
    const std::size_t slot = ((h * 40543u) % 65536u) >> 4;
    // Read as signed, the fill value 0xFFFF becomes -1, an empty slot. Positions from 32768 to
    // 65535 turn negative too, so they never serve as a source.
    const std::int64_t p = static_cast<std::int16_t>(table[slot]);
    table[slot] = static_cast<std::uint16_t>(x & 0xFFFF);

    const std::int64_t xs = static_cast<std::int64_t>(x);
    if (p < 0 || xs - p >= Window) return false;
    const std::size_t src = static_cast<std::size_t>(p);
    const std::size_t limit = std::min(MaxCopy, in.size() - x);
    std::size_t len = 0;
    while (len < limit && in[x + len] == in[src + len]) ++len;
    if (len < MinCopy) return false;
    source = src;
    length = len;
    return true;
}

std::size_t CompressBuffer(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    const std::size_t n = in.size();
    if (out.size() < n + CompressSlack) return 0;

    TMatchTable table;
    table.fill(0xFFFF);
    out[0] = StreamFlagCoded;
    std::size_t z = 1, y = 3, x = 0;
    unsigned b = 0;
    std::uint16_t c = 0;

    while (x < n && y <= n) {
        // The next control word gets its place only when another item follows, because
        // DecompressBuffer rejects one with nothing behind it.
        if (b == 16) {
            PutWord(out, z, c);
            z = y;
            y += 2;
            b = 0;
        }
        const std::uint8_t v = in[x];
        std::size_t r = 1;
        const std::size_t runLimit = std::min(MaxRun, n - x);
        while (r < runLimit && in[x + r] == v) ++r;

        std::size_t src = 0, len = 0;
        if (r >= MinRun) {
            const std::size_t k = r - MinRun;
            out[y] = 0;
            out[y + 1] = static_cast<std::uint8_t>(k >> 8);
            out[y + 2] = static_cast<std::uint8_t>(k & 0xFF);
            out[y + 3] = v;
            y += 4;
            x += r;
            c = static_cast<std::uint16_t>((c << 1) | 1);
        } else if (FindMatch(in, x, table, src, len)) {
            // Distance 5 and length 7 give 5 * 16 + 4 = 0x0054; the decoder reads back distance 5
            // and 4 + 3 = 7 bytes.
            PutWord(out, y, static_cast<std::uint16_t>((x - src) * 16 + (len - MinCopy)));
            y += 2;
            x += len;
            c = static_cast<std::uint16_t>((c << 1) | 1);
        } else {
            out[y] = v;
            y += 1;
            x += 1;
            c = static_cast<std::uint16_t>(c << 1);
        }
        ++b;
    }
    // Moves the last group's bits to the top: with b = 3 the shift by 13 also drops the bits left
    // from the group before.
    PutWord(out, z, static_cast<std::uint16_t>(c << (16 - b)));

    if (y > n) {
        out[0] = StreamFlagStored;
        if (n > 0) std::memcpy(out.data() + 1, in.data(), n);
        return n + 1;
    }
    return y;
}

std::optional<std::size_t> DecompressBuffer(std::span<const std::uint8_t> stream,
                                            std::span<std::uint8_t> out) {
    const std::size_t m = stream.size();
    if (m >= 1 && stream[0] == StreamFlagStored) {
        if (m - 1 > out.size()) return std::nullopt;
        if (m > 1) std::memcpy(out.data(), stream.data() + 1, m - 1);
        return m - 1;
    }
    if (m < 4) return 0;

    std::size_t y = 0, x = 3;
    std::uint16_t c = static_cast<std::uint16_t>((stream[1] << 8) | stream[2]);
    unsigned bits = 16;
    while (x < m) {
        if (bits == 0) {
            if (x + 2 > m) return std::nullopt;
            c = static_cast<std::uint16_t>((stream[x] << 8) | stream[x + 1]);
            x += 2;
            bits = 16;
            if (x >= m) return std::nullopt;  // a control word with no item behind it
        }
        const bool coded = (c & 0x8000) != 0;
        c = static_cast<std::uint16_t>(c << 1);
        --bits;
        if (!coded) {
            if (y >= out.size()) return std::nullopt;
            out[y++] = stream[x++];
            continue;
        }
        if (x + 2 > m) return std::nullopt;
        const std::size_t b1 = stream[x], b2 = stream[x + 1];
        const std::size_t distance = b1 * 16 + (b2 >> 4);
        if (distance == 0) {
            if (x + 4 > m) return std::nullopt;
            // A run of 300 is stored as 284 = 0x011C, read back as 1 * 256 + 28 + 16.
            const std::size_t count = stream[x + 1] * 256u + stream[x + 2] + MinRun;
            if (count > out.size() - y) return std::nullopt;
            std::memset(out.data() + y, stream[x + 3], count);
            y += count;
            x += 4;
        } else {
            const std::size_t count = (b2 & 15) + MinCopy;
            if (distance > y || count > out.size() - y) return std::nullopt;
            // Byte by byte: a distance shorter than the count repeats what was just written.
            for (std::size_t k = 0; k < count; ++k, ++y) out[y] = out[y - distance];
            x += 2;
        }
    }
    return y;
}
