// The byte-oriented compressed stream of case files: an LZRW1-style dictionary
// coder with two-byte copy items, four-byte run items and a stored fall-back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr std::uint8_t StreamFlagCoded = 0x40;
inline constexpr std::uint8_t StreamFlagStored = 0x80;

// The coder may run this many bytes past the input length before it notices
// that coding does not pay, so its output area holds n + CompressSlack bytes.
inline constexpr std::size_t CompressSlack = 6;

// 4096 recent positions, kept in 16 bits and read back signed (-1 = empty).
using TMatchTable = std::array<std::uint16_t, 4096>;

// Looks up position x and always enters it. On a match of 3..18 bytes sets
// source and length and returns true.
bool FindMatch(std::span<const std::uint8_t> in, std::size_t x, TMatchTable& table,
               std::size_t& source, std::size_t& length);

// Codes in into out and returns the stream length (at most in.size() + 1).
// out must hold at least in.size() + CompressSlack bytes; a smaller area
// returns 0 and leaves out untouched.
std::size_t CompressBuffer(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

// Decodes a stream into out and returns the number of bytes written, or
// nothing when the stream is damaged: a copy reaching before the first output
// byte, an item cut off by the end of the stream, or output beyond out.size().
std::optional<std::size_t> DecompressBuffer(std::span<const std::uint8_t> stream,
                                            std::span<std::uint8_t> out);
