#pragma once
// Steps of the block build that live beside the decrement laws.

#include "engine/Grundform.h"
#include "engine/Intensitet.h"

struct TForsikredeParametre {
    TMakeham Dod, Inv;
    double BWRFaktor = 0.0;
};

// The insured's death and disability sets of the current basis.
TForsikredeParametre ForsikredesParametre(TGrundformKontekst& ctx);
// MyDod, MyInv (and their basis copies), Lx, Dx, PAktiv for ages 1..125.
void ForsikredesKolonner(TGrundformKontekst& ctx, const TForsikredeParametre& p);
// Survivor numbers of the "DK Stat død" presets in place of Makeham.
void Overlevelsestal(TGrundformKontekst& ctx);
// Mortality methods 1 and 2: rebuilt MyDod and Dx.
void ModificeretDod(TGrundformKontekst& ctx);
// Birth year of the generation shift.
long long GenerationsAar(const TGrundformKontekst& ctx);
