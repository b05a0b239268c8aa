#pragma once
// Company presets: ready-made technical bases written into the rate tables.
// Each routine writes the company record and the case's AltGrundlag (the
// unit-link one also OmkReserveArt) and reads the case's FellesAar; none reads
// the window. The full presets write bases 1 to 3, rows 1991 to 2089.
#include <string>

#include "records/DecU.h"

// The standard basis: Makeham values and interest of basis 1, and in bases 1 to
// 3 the risk factors by year and age, the group-agreement and premium-waiver
// factors, and x as the premium deduction. Sets AltGrundlag to 0.
void SetStandardGrundlag(TSelskab& selskab, TKunde& kunde, float x);
// The same on the global records.
void SetStandardGrundlag(float x);

void SetBrovaG82Grundlag(TSelskab& selskab, TKunde& kunde);
void SetBrovaUnisexGrundlag(TSelskab& selskab, TKunde& kunde);
void SetMervikG82Grundlag(TSelskab& selskab, TKunde& kunde);
void SetMervikUnisexGrundlag(TSelskab& selskab, TKunde& kunde);
void SetHaldoGrundlag(TSelskab& selskab, TKunde& kunde);
void SetHaldoTaskelGrundlag(TSelskab& selskab, TKunde& kunde);
// Known presets that the list does not offer.
void SetLintraGlG82Makeham(TSelskab& selskab, TKunde& kunde);
void SetLintraNytG82Makeham(TSelskab& selskab, TKunde& kunde);
void SetLintraUnisexMakeham(TSelskab& selskab, TKunde& kunde);
void SetLintraUnitLinkGrundlag(TSelskab& selskab, TKunde& kunde);

// The code of a company-list text (27 known texts), 99 for any other.
int SelskabKodeForTekst(const std::string& tekst);

// What choosing a company did, for the window to finish the command.
enum class TSelskabUdfald {
    Anvendt,   // the preset's code stored and its values written
    Ukendt,    // no preset for the code: its message shown, the list goes back to row 0
    IngenFil,  // the survivor file of a "DK Stat død" row is missing or holds no number: nothing changed
};
// The records' side of choosing a text in the company list: the code into
// SelskabKode, the rate tables reset (not for codes 20 and 60) with the cost
// loadings 11 and 7, then the code's preset. A zero-coupon curve in use
// (NulKupon 1) stays in basis 1 across the reset.
TSelskabUdfald SelectSelskab(const std::string& listeTekst, TSelskab& selskab, TKunde& kunde);
