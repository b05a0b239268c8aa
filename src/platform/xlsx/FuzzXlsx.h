// Fuzz entry point of the .xlsx session: arbitrary bytes as the user's
// spreadsheet template. Replayed by the xlsx tests' corpus test and driven by
// fuzz/fuzz_xlsx.cpp.
#pragma once

#include <cstdint>
#include <span>

// Fills the bytes as a template the way the exports do (a sheet selected, a
// caption, blocks written to "forudset" and "data") and saves the workbook
// in a folder of its own; what was saved must open again as a template.
// False when that breaks; a template refused with a message is no fault.
bool FuzzXlsxSkabelon(std::span<const std::uint8_t> data);
