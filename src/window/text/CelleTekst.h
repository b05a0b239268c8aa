// Small text helpers of the window's plain models.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/TextHelpers.h"

namespace celle {

// Blanks and control characters off both ends.
inline std::string Trim(std::string_view s) { return std::string(format_detail::Trim(s)); }

// A whole number in a cell read without a message (a double click must not
// answer with an input error): -1 for a blank or bad text.
inline int32_t StilleHeltal(std::string_view tekst) {
    const std::string t = Trim(tekst);
    if (t.empty()) return -1;
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    const char* e = t.data() + t.size();
    int32_t v = 0;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e ? v : -1;
}

}  // namespace celle
