// A new policy from the preset of a kind of scheme (11..17) or from the rows of
// a framework agreement (18), on the person and the settings of the case.
#pragma once

#include "exchange/KundeFil.h"

inline constexpr int NyPoliceFoersteArt = 11;
inline constexpr int NyPoliceRammeArt = 18;

// Builds the new case in the records; kind 18 asks for the framework agreement
// with the open dialog. Events, a pending change, the bases and the results are
// not touched (kind 18's loader replaces the bases and events with the file's).
void CreateNyPolice(int art);
void CreateNyPolice(int art, const KundeRecords& r);
