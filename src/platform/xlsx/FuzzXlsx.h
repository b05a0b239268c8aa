// Fuzz entry points of the .xlsx session: the user's spreadsheet template as
// arbitrary bytes, or as a valid template with parts put in from the bytes.
// Replayed by the xlsx tests' corpus test and driven by fuzz/fuzz_xlsx.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Fills the bytes as a template the way the exports do (a sheet selected, a
// caption, blocks written to "forudset" and "data") and saves the workbook
// in a folder of its own; what was saved must open again as a template.
// False when that breaks; a template refused with a message is no fault.
bool FuzzXlsxSkabelon(std::span<const std::uint8_t> data);

// The same on the template at skabelon (the shipped one) with parts replaced:
// the bytes are split at each 0xFF (never in UTF-8 text); each piece's first
// byte picks a part of the template (by its index in name order, modulo
// their number) and the rest of the piece replaces that part's contents. The
// parts are zipped again, so the checksums are right and the XML is parsed.
bool FuzzXlsxDele(std::span<const std::uint8_t> data, const std::string& skabelon);
