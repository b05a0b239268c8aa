#pragma once
// Dates as the records hold them.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Three 32-bit integers: day, month, year.
struct TDato {
    int32_t day;
    int32_t month;
    int32_t year;
};

// Four bytes: day, month, 16-bit year.
struct TPakketDato {
    uint8_t day;
    uint8_t month;
    int16_t year;
};

#pragma pack(pop)

static_assert(sizeof(TDato) == 12);
static_assert(sizeof(TPakketDato) == 4);
static_assert(offsetof(TPakketDato, year) == 2);
