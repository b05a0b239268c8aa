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
// records of its own; when that loads, the image saved from those records
// loads back without a message to the same bytes.
bool FuzzKundeFil(std::span<const std::uint8_t> data);
// Reads the bytes as a data file and runs it as the run without windows does:
// its codes applied to the default case in the global records, one
// calculation, the result text. The counts stay within what the records hold,
// the status line is the calculation's, and status 0 gives no nan or inf.
bool FuzzDataFil(std::span<const std::uint8_t> data);
// The clipboard text of a mass calculation on the default case: every row is
// read into the global case and calculated. One result line per row, and the
// counts add up.
bool FuzzMasse(std::span<const std::uint8_t> data);
// Four bytes give a block of a grid (0..15 each), the rest is pasted from its
// top-left cell: only cells inside the block are written, each of digits, '-'
// and '.' only.
bool FuzzGridPaste(std::span<const std::uint8_t> data);
// The interval run over numbered event files in a folder of its own that
// holds EV001.hen .. EV004.hen: the first line is the chosen file's name in
// that folder, the rest the reply to the interval question. The run stays
// within the file numbers and gives the chosen name back.
bool FuzzInterval(std::span<const std::uint8_t> data);
