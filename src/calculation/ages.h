#pragma once
// Dates and ages on the 30/360 calendar, the age checks and the guarantee cost.
#include "calculation/Beregning.h"

// Basis 1, 2 or 3 that applies at the month and year of the date.
int FindGrundlagForDato(const TDato& dato, const TBeregning& b);
// 30/360 derivation: fills the output of a from its input.
void CalcAlderDato(TAlderDato& a, const TBeregning& b);
// Ages of both lives at the calculation date into the commutation heads; the
// expiry of the copy becomes a date.
void CalcAlder(TBeregning& b);
// Ages and dates against the system's limits; rows ending on the calculation
// date are converted. Leaves its line count in FejlAntal.
void CheckAlderInput(TBeregning& b);
// Cost of the guarantee cover 265 against 10 % of the premium, after the
// projection. Leaves its line count in FejlAntal.
void CheckGarantiPris(TBeregning& b);
