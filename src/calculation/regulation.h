#pragma once
// Regulation pieces the month loop and the year step call besides the members
// of TForlob.
#include <functional>

#include "calculation/Forlob.h"

// The dated deposits of the month, from the deposit counter IndskudNr on. A
// blank slot or one dated before the calculation's start month is passed over;
// the last slot is paid in its month too when the one before it was.
void BetalValgIndskud(TForlob& f);

// The rates of a year's row that are used as rates (interest, excess interest,
// the four index rates, the labour-market contribution): a blank (-1) counts as
// 0 %. Applied to the projection's copy of the row only.
void NulBlankeRater(TSats& s);

// Rows the capital-maximum and 50 % checks move amounts between.
inline bool Er175(int kn) { return kn == 175 || kn == 185; }
inline bool Er125(int kn) { return kn == 125 || kn == 135; }
inline bool Er211(int kn) { return kn == 211 || kn == 216; }

// The 50 % limit passed by the value x (< 0): every instalment row's allowance
// is spent, the first 175/185 row takes x and the first 211/216 row -x, each
// through flyt. False when no 211/216 row took it.
bool FordelRatemax(TForlob& f, long double x, const std::function<void(int, long double)>& flyt);
