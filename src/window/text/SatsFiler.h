// Survivor numbers, zero-coupon curves and group-life schemes: small text
// files read in one go into the rate tables. The readers skip lines without
// the numbers they expect and never write outside the table's rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/DecU.h"

// No file of these kinds is anywhere near this size.
inline constexpr std::size_t SatsFilMaksBytes = 1u << 20;

// The file's text. A missing file gives "Kan ikke finde filen <name>", one that
// cannot be read (or is too large) "Kan ikke læse filen <name>", both as an
// error message; nothing else happens then.
std::optional<std::string> HentSatsFil(const std::string& navn);

// ---------------------------------------------------------------- survivor numbers

// The file name of the "DK Stat død" presets, in the working folder.
inline constexpr const char* StatDodFil = "my.txt";

// Survivor numbers: n = 1..5 for the "DK Stat død" presets (the standard basis
// at 5 %, basis 1's interest 1.01 + 0.0025 (n - 1), no cost loadings, the
// survivor fields cleared first), n = 0 for a *.LX file (code 45, nothing
// cleared). True when the file was read; false changes nothing.
bool LoadSatsFil(TSelskab& s, TKunde& k, int n, const std::string& navn);
bool LoadSatsFil(int n, const std::string& navn);
// The text of a survivor file that holds at least one survivor number; else
// its message ("Kan ikke finde filen", "Kan ikke læse filen" or "Kan ikke
// læse LX-værdier fra filen" and the name) and nothing.
std::optional<std::string> HentOverlevelsestal(const std::string& navn);
// The same on a text already read.
void LoadSatsFilTekst(TSelskab& s, TKunde& k, int n, std::string_view tekst);
// Lines after the first: age, l(x) of men (basis 1), of women (basis 2). Ages
// below 100 go to Knaekgraense[1] of row 1990 + x, 100..190 to Knaekgraense[2]
// of row 1900 + x; other ages, and lines without three numbers, are skipped.
// Returns the number of lines stored.
int LaesOverlevelsestal(std::string_view tekst, TSelskab& s);
// How many lines LaesOverlevelsestal would store.
int TaelOverlevelsestal(std::string_view tekst);
// The name (without its folder) of the *.LX file last read, while the records
// hold code 45 and that file's survivor numbers; empty otherwise.
std::string LxTavleIBrug(const TSelskab& s, const TKunde& k);
// A preset was chosen: no *.LX file is in use any more.
void GlemLxTavle();

// ---------------------------------------------------------------- zero-coupon curve

// Rates by term k = 1..70 (element 0 unused) and the longest term read.
struct TNulKuponKurve {
    std::array<float, 71> Rente{};
    int Laengste = 0;
};
// Lines of term and rate; terms strictly between 0.9 and 50 count, rounded to
// whole years (a later line of the same term wins); rates above 1.0 are per cent.
TNulKuponKurve LaesNulKuponKurve(std::string_view tekst);
// Into NulKuponRente of basis 1's rows 1991..2060, the last rate carried on;
// nothing when no line counted.
void GemNulKuponKurve(const TNulKuponKurve& kurve, TSelskab& s);
// Asks for a curve file and reads it into basis 1. Returns the text for the
// label nulkuponfil: the file's name when read; "Standard" when cancelled or
// when the file could not be read (after its message), the earlier curve kept.
std::string LoadNulKuponKurve(TSelskab& s);
std::string LoadNulKuponKurve();

// ---------------------------------------------------------------- group-life scheme

// Up to five whole numbers of a line: digits and '.' are kept (',' counts as
// '.'), anything else ends a number, each number is its leading digits,
// saturated at the 32-bit maximum. Positions past the numbers found keep their
// values. Returns how many numbers the line held (at most 5 are stored).
int SplitNumbers(std::string_view linje, std::array<int32_t, 5>& tal);
// Ages 14..70 of basis 1's rows get 0 in the three group-life values.
void ResetGruppeliv(TSelskab& s);
// Line 1 is the scheme's name (returned, as UTF-8), line 2 is not used, then
// age and three values per line, stored for ages 15..69; a short line takes
// the missing numbers from the line before. The last line counts too.
std::string LaesGruppeliv(std::string_view tekst, TSelskab& s);

// The box Cgruppeliv after the command.
struct TGruppelivBoks {
    bool Valgt = false;
    std::string Titel;
};
// Ticked: asks for a scheme file and reads it; cancelled or unreadable clears
// the scheme. Unticked: clears it.
TGruppelivBoks CgruppelivChange(bool valgt, TSelskab& s);
// The box as the records stand: ticked when basis 1 holds a scheme, captioned
// with the name of the file read when the scheme is still the one it gave.
TGruppelivBoks GruppelivBoks(const TSelskab& s);
