// The policy wording: for each benefit row the Danish lines that say what is
// paid, when and for how long, in the words of its concession number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/DecU.h"

// An expiry held as an age (day 0) becomes a date: the first of the month after
// the birth month, in the birth year plus the age. A date stays as it is.
void UdlobSomDato(TKunde& k);

// True when the concession number has a wording of its own.
bool HarPoliceTekst(int32_t koncnr);
// Every concession number with a wording, in ascending order.
const std::vector<int32_t>& PoliceTekstNumre();

// The wording of one row with the expiry date udlob, each line cut to 80
// characters; the line for a missing wording when the number has none. Without
// the empty line that follows each row.
std::vector<std::string> PoliceTekstLinjer(const TDato& udlob, const TYdelse& y);

// Appends the wording of rows 1..AntalYdelser to the line buffer of p after the
// FejlAntal lines already there, with an empty line after each row; converts an
// expiry age in k first. The buffer ends at line 70: what does not fit is
// dropped and the count stops there.
void BuildPoliceTekst(TKunde& k, const TYdelser& y, TPrognose& p);
// The same on the global case.
void BuildPoliceTekst();
