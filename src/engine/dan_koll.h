#pragma once
// The computed collective spouse table of a basis in collective mode 3: a
// population model of three generations of marriages on a half-year grid.

#include "engine/Egtefelle.h"
#include "records/Kunde.h"
#include "records/Selskab.h"

// Writes row 1 (P(a)) and rows a (spouse-age weights) for the insured ages
// X + 1 .. 120 of `Tabel`, from KolGr of basis `Basis` for the insured's sex and
// the spouse's death parameters of that basis. Rows with P(a) = 0 and everything
// up to the start age are left as they were. Parameters that leave a division
// undefined throw (std::domain_error), a start age outside 1..120 throws
// std::out_of_range.
void CalcKollTabel(const TKunde& Kunde, int Basis, const TSelskab& Selskab, TEgtefelleMatrix& Tabel);
