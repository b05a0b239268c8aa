// Helpers for the exchange tests: resetting the global case and comparing
// records byte for byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "records/DecU.h"
#include "format/Format.h"

namespace testrec {

// The bytes include any padding inside the record, so two records compare equal only when their
// padding matches as well as their fields.
template <class T>
std::vector<std::uint8_t> BytesOf(const T& r) {
    std::vector<std::uint8_t> b(sizeof(T));
    std::memcpy(b.data(), &r, sizeof(T));
    return b;
}

// Packed fields are compared by value (never bound to a reference).
template <class T>
T V(T v) {
    return v;
}

template <class T>
void Fill(T& r, std::uint8_t v) {
    std::memset(static_cast<void*>(&r), v, sizeof(T));
}

// One seed gives the same bytes on each run, because the output of mt19937 is fixed by the
// standard; the low byte of one draw goes into one byte of the record.
template <class T>
void FillRandom(T& r, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto* p = reinterpret_cast<unsigned char*>(&r);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(rng());
}

// The global case after a reset, no events, an empty message list, no window.
inline void ResetGlobals() {
    VisningsMode = 0;
    Fill(Kunde, 0);
    Fill(Ydelser, 0);
    Fill(Selskab, 0);
    Fill(Hendelser, 0);
    Fill(Prognose, 0);
    Fill(EndringAar, 0);
    // Comes after the fills, which would otherwise wipe what it sets.
    ResetKunde(Selskab);
}

inline std::vector<std::string> Messages() {
    std::vector<std::string> m;
    // Message lines count from 1. The cap of 70 matters because FejlAntal can be higher, such as
    // the 99 that a bad date leaves.
    for (int i = 1, n = Prognose.FejlAntal; i <= std::min(n, 70); ++i) m.push_back(FejlLinje(Prognose, i));
    return m;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The characters are written as they stand, with no line end added.
inline void WriteFile(const std::filesystem::path& p, const std::string& s) {
    WriteFile(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

}  // namespace testrec
