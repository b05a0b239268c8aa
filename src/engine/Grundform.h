#pragma once
// The dispatcher's context that the member routines and the engine's helpers run
// in, the member table, and the routines the members share.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Kommutation.h"
#include "engine/passivU.h"

// Three rows (kinds 0..2) of 105 Singles for ages 1..105, where a composite
// member keeps the factors of its first component. Checked.
struct TArbejdsBuffer {
    std::array<float, 3 * 105> V{};
    static std::size_t Pos(long long art, long long alder) {
        if (art < 0 || art > 2 || alder < 1 || alder > 105)
            throw std::out_of_range("arbejdsbuffer [" + std::to_string(art) + "," + std::to_string(alder) + "]");
        return static_cast<std::size_t>(art * 105 + alder - 1);
    }
    float& operator()(long long art, long long alder) { return V[Pos(art, alder)]; }
    float operator()(long long art, long long alder) const { return V[Pos(art, alder)]; }
    void Clear() { V.fill(0.0f); }
};

struct TGrundformKontekst {
    TGrundformKontekst(TKommutationer& kommutation, TFaktorTabel& faktor, TKunde& kunde, TYdelser& ydelser,
                       TPrognose& prognose, TSelskab& selskab)
        : Kommutation(kommutation), Faktor(faktor), Kunde(kunde), Ydelser(ydelser), Prognose(prognose),
          Selskab(selskab) {}

    int k = 1;                 // current basis 1..8
    std::uint8_t Raekke = 1;   // current benefit row 1..15
    TKommutationer& Kommutation;
    TFaktorTabel& Faktor;
    TKunde& Kunde;             // the case copy
    TYdelser& Ydelser;         // the benefit rows of the copy
    TPrognose& Prognose;       // for its message list
    TSelskab& Selskab;
    TArbejdsBuffer Buffer;
    int ArbejdsAar = 0;        // work year of ApplyNulKuponRente
    double RenteK = 0.0;       // interest factor of basis k, used where the block is built

    TKommutation& Blok() { return Kommutation[k]; }
    const TKommutation& Blok() const { return Kommutation[k]; }
    TYdelse& Ydelse(long long c) { return Ydelser[c]; }
    // Factor of row c, age a, kind art for the current basis.
    float& F(long long c, long long a, int art) { return Faktor(c, a, art, k); }
};

// A member routine values row c for the current basis k of the context.
using TMedlemRutine = void (*)(TGrundformKontekst& ctx, std::uint8_t c);

// Facts about one concession number that has a member.
struct TMedlemInfo {
    int Koncnr;
    TMedlemRutine Rutine;
};

// nullptr: the number has no member (the dispatcher's missing-routine message).
const TMedlemInfo* FindMedlem(int koncnr);

// Quotient that ends the calculation on a zero divisor (std::domain_error) or a
// result beyond the range of a Double (std::overflow_error).
long double Divide(long double a, long double b);
// Quotient by a survivor column (Dx, DxAktiv, Lx): 0 where the column is 0,
// past the end of a survivor table; otherwise as Divide.
long double DivideOverlevende(long double a, long double b);

// Commutation block of the context's current basis (zero-coupon flag as
// TKunde.NulKupon), and the co-insured's columns of that block.
void BuildGrundlagTabel(TGrundformKontekst& ctx, int nulKupon);
void BuildDodTavle(TGrundformKontekst& ctx);

// Disability loading of row c for the current basis (50 % disability, 301..499).
void Invalidetillaeg(TGrundformKontekst& ctx, std::uint8_t c);

// Cohort parameters of basis k: A, B - 10 and C of the birth year and sex.
void FindKohorteMakeham(TGrundformKontekst& ctx, double& A, double& B, double& C, long long aar, int kon);
// Generation shift of a death parameter set of basis k (B as entered or reduced).
void ApplyKohorteSkift(TGrundformKontekst& ctx, double& B, double C, int k);

// Premium factors (kind PrmFaktor) of row c for the current basis.
void CalcPremieFaktor(TGrundformKontekst& ctx, std::uint8_t c);
void CalcPremieFaktorFrac(TGrundformKontekst& ctx, std::uint8_t c, std::uint8_t d, float phi);
void CalcPremieFaktorTolivs(TGrundformKontekst& ctx, std::uint8_t c);
void CalcExtraColumn136(TGrundformKontekst& ctx, std::uint8_t c);
void CalcExtraColumn137(TGrundformKontekst& ctx, std::uint8_t c);

// Zero-coupon values with the year rates of basis 1 (years clamped to 1991..2090).
double CalcNulKuponAnnuity(TGrundformKontekst& ctx, int years, int Y0);
double CalcNulKuponA(TGrundformKontekst& ctx, int a);  // current row
double CalcNulKuponB(TGrundformKontekst& ctx, int a);
double CalcNulKuponC(TGrundformKontekst& ctx, int a);
void ApplyNulKuponRente(TGrundformKontekst& ctx);       // current row
