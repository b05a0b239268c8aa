// The assumptions of a projection in words: the rate tables of the technical
// bases told as Danish sentences, one per rate kind (shown before an offer is
// printed, sent to the spreadsheet with the case).
#pragma once

#include <string>

#include "records/Kunde.h"
#include "records/Selskab.h"
#include "window/text/SatserGrid.h"

// The whole assumptions text of the case: one line per rate kind described,
// each ending in a line feed; empty when nothing is worth telling.
std::string BuildForudsetningTekst(const TKunde& k, const TSelskab& s);
// The same on the global records, into text.
void BuildForudsetningTekst(std::string& text);

// The text of one rate kind (0..42) over the bases it covers; lines separated
// by line feeds, not trimmed.
std::string BuildSatsTekst(TSatsArt art, const TKunde& k, const TSelskab& s);

// The line of one basis's column (the years 1991..2080) of a rate kind as the text tells it: a kind
// kept by calendar year from the start year (clamped into 1991..2070) on, a
// kind kept by age (age a in the row of year a + 1982) over every age the
// column holds.
std::string SatsLinje(TSatsArt art, const TSatsAarKolonne& v, int startAar);
