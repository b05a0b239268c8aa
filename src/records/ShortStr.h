#pragma once
// String[n] of the records: one length byte and n cp1252 bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/Tekst.h"

#pragma pack(push, 1)

template <int N>
class ShortStr {
    static_assert(N >= 1 && N <= 255);
    uint8_t len_;
    char s_[N];

public:
    static constexpr int capacity = N;

    // Characters held; a stored length above N reads as N.
    int size() const { return std::min<int>(len_, N); }
    bool empty() const { return size() == 0; }
    uint8_t lengthByte() const { return len_; }

    // The cp1252 bytes as stored.
    std::string_view raw() const { return std::string_view(s_, static_cast<std::size_t>(size())); }
    // The text as UTF-8.
    std::string str() const { return Cp1252ToUtf8(raw()); }

    // Stores cp1252 bytes, cut to N; the unused tail is zeroed.
    void setRaw(std::string_view cp1252) {
        const std::size_t n = std::min<std::size_t>(cp1252.size(), N);
        std::memset(s_, 0, N);
        if (n) std::memcpy(s_, cp1252.data(), n);
        len_ = static_cast<uint8_t>(n);
    }
    // Stores a UTF-8 text cut to N characters.
    void set(std::string_view utf8) { setRaw(Utf8ToCp1252(Utf8Cut(utf8, N))); }
    void clear() { setRaw({}); }
};

#pragma pack(pop)

static_assert(sizeof(ShortStr<40>) == 41);
static_assert(sizeof(ShortStr<80>) == 81);
