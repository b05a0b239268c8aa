#pragma once
// Company presets: ready-made technical bases written into the rate tables.
#include "records/DecU.h"

// The standard basis: Makeham values and interest of basis 1, and in bases 1 to
// 3, rows 1991 to 2089, the risk factors by year and age, the group-agreement
// and premium-waiver factors, and x as the premium deduction. Reads the case's
// FellesAar and sets its AltGrundlag to 0.
void SetStandardGrundlag(TSelskab& selskab, TKunde& kunde, float x);
// The same on the global records.
void SetStandardGrundlag(float x);
