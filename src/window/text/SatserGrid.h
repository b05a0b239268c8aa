// The rate-table grid of the basis page: one kind of one basis's yearly rate
// table as a column of texts, the reading back, the per-kind column used by
// the assumptions text and the fill of one general value into a run of rows.
#pragma once

#include <string>

#include "records/DecU.h"
#include "window/text/KundeForm.h"

// How a kind is shown in the grid.
enum class TSatsFormat { F7_5, F10_0, F9_8 };

// The 48 kinds that can be chosen (0..47).
inline constexpr int SatsArtAntal = 48;
// Rows of the grid that carry values (the grid itself has 200).
inline constexpr int SatsGridVisteRaekker = 85;

// True for the kinds kept by age (row of the year age + 1982).
bool SatsAlderRaekker(TSatsArt art);
TSatsFormat SatsFormat(TSatsArt art);
// True for the kinds edited under basis 1 only (10 and above, except 31).
bool SatsKunGrundlag1(TSatsArt art);
// The message shown when such a kind is chosen under another basis.
std::string Grundlag1Besked(TSatsArt art);

// A stored value as the grid shows it ("" for the blank value -1).
std::string SatsCelleTekst(TSatsArt art, double v);
// The table row (year) of a grid row label: a year as it stands, an age
// 15..100 raised by 1982; -1 for a label that is no whole number.
int SatsRaekkeAar(const std::string& etiket);

// Fills the grid (2 columns, column 0 and row 0 headings) with kind art of
// basis grundlag; titel is the basis's text ("Grundlag 1").
void ShowSatserGrid(TTekstGrid& grid, const TSelskab& s, TSatsArt art, int grundlag, const std::string& titel);
// Reads the grid back into kind art of basis grundlag (table rows 1991..2088).
// A bad cell is reported by the number parser and stored as -1.
void ReadSatserGrid(const TTekstGrid& grid, TSelskab& s, TSatsArt art, int grundlag);

// The kind's values of a basis for the years 1991..2080 in elements 1..90
// (kind 10 converted to single).
using TSatsKolonne = Arr<float, 1, 90>;
void ReadSatsKolonne(const TSelskab& s, TSatsArt art, int grundlag, TSatsKolonne& ud);
void ReadSatsKolonne(TSatsArt art, int grundlag, TSatsKolonne& ud);

// The "Opdater" fill: writes generelt into the shown rows from fraAar on
// (empty: from 1996 for a year kind, every age for an age kind); with
// reguleret on a year kind each following year is raised by basis 1's
// inflation index of that year (age kinds are not regulated). True when a
// value was written (the caller then empties Generelt); the grid is not read.
bool Bopdater(TTekstGrid& grid, const TSelskab& s, const std::string& generelt, const std::string& fraAar,
              bool reguleret);
