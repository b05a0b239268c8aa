// Fuzz entry point of the survivor, curve and scheme readers: arbitrary bytes
// as such a file would bring them. Lives beside the readers (window_text),
// replayed by its corpus test and driven by fuzz/fuzz_satsfil.cpp.
#pragma once

#include <cstdint>
#include <span>

// The bytes read as a survivor-number file (the first byte picks n = 0..5),
// as a zero-coupon curve and as a group-life scheme, each into records of its
// own; false when a value read lands outside what the reader promises.
bool FuzzSatsFil(std::span<const std::uint8_t> data);
