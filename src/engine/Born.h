#pragma once
// Collective children's pensions: the fertility model that fills the block's
// columns Born1 (B1: value at each age of the pensions to children then alive and
// under the age limit) and Born2 (B2: the value column each concession number
// needs).

#include "engine/Grundform.h"

// Fills Born1 (ages 1..125) and Born2 (ages 10..119) of the context's block k for
// the row (a copy is taken; Koncnr, Evt = the children's age limit 18..24, Sudl =
// the end age). Born1 of (basis, sex, age limit) is cached in EgtefelleTabel and
// built again when its interest or parameters change. Divisions the model leaves
// undefined throw std::domain_error.
void CalcBornerenteModel(TGrundformKontekst& ctx, const TYdelse& raekke);
