// Entry points that take arbitrary bytes as an outside file would bring them:
// the compressed stream, a case file and a data file. Each returns false when
// an invariant breaks; memory faults are left to the sanitizers. Used by the
// corpus replay test and by the libFuzzer drivers in fuzz/.
#pragma once

#include <cstdint>
#include <span>

// Decodes into a case-image area; what decodes must code and decode back.
bool FuzzDecompress(std::span<const std::uint8_t> data);
// Loads the bytes as a case file (first byte odd: framework agreement) into
// records of its own; saving those and loading the result gives them back.
bool FuzzKundeFil(std::span<const std::uint8_t> data);
// Reads the bytes as a data file, applies its codes to a default case and
// builds the result text; the counts stay within what the records hold.
bool FuzzDataFil(std::span<const std::uint8_t> data);
