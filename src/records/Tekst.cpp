/*
 * Converts text between cp1252 and UTF-8, and measures, checks and cuts UTF-8 by character. Bytes
 * going out pass through ToUnicode and AppendUtf8; the functions that read UTF-8 step through it
 * with Decode, so they agree on where a character ends and count an invalid byte as one. No state
 * is kept between calls.
 */
#include "records/Tekst.h"

#include <array>
#include <cstdint>

namespace {

// cp1252 bytes 0x80..0x9F; the undefined ones stand for the C1 control of the same number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t ToUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
    return b;
}

int FromUnicode(char32_t c) {
    // 0x80..0x9F is left to the table: U+0081 is found at index 1 and gives 0x81, while U+0080 is
    // not in it and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: U+00E6 becomes 0xC3 0xA6, the top five bits first and then the low six.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at s[i]; returns its length in bytes (1 for an invalid
// byte, with ok = false).
std::size_t Decode(std::string_view s, std::size_t i, char32_t& c, bool& ok) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    ok = true;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    // 0xC0 and 0xC1 are refused as lead bytes because they could only start an overlong form of an
    // ASCII character.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ok = false;
        return 1;
    }
    // Must come before the loop, which reads s[i + k] unchecked. A cut-off 0xE2 0x82 at the end
    // yields two invalid single bytes.
    if (i + len > s.size()) {
        ok = false;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ok = false;
            return 1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects what the lead byte alone lets through: overlong forms (0xE0 0x80 0x80 gives 0, below
    // 0x800), surrogates, and values past U+10FFFF such as 0xF4 0x90 0x80 0x80.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ok = false;
        return 1;
    }
    return len;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (char ch : cp1252) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        bool ok;
        i += Decode(utf8, i, c, ok);
        // c may be unset when ok is false, so ok is tested first.
        const int b = ok ? FromUnicode(c) : -1;
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        char32_t c;
        bool ok;
        i += Decode(utf8, i, c, ok);
    }
    return n;
}

bool GyldigUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t c;
        bool ok;
        i += Decode(s, i, c, ok);
        if (!ok) return false;
    }
    return true;
}

// The result points into the caller's text and is valid only as long as that is. ShortStr::set
// relies on n characters here becoming at most n cp1252 bytes.
std::string_view Utf8Cut(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k) {
        char32_t c;
        bool ok;
        i += Decode(utf8, i, c, ok);
    }
    return utf8.substr(0, i);
}
