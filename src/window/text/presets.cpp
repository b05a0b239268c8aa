// Company presets.
#include "window/text/presets.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "format/Format.h"
#include "window/text/SatsFiler.h"

namespace {
using Punkt = std::pair<int, double>;

// A curve given by points (age: value): linear between them, the first value
// below the first point and the last above the last.
double Kurve(std::initializer_list<Punkt> punkter, int alder) {
    // The last point passed, or nullptr while the age is still at or before the first one. Points
    // must be given by rising age.
    const Punkt* forrige = nullptr;
    for (const Punkt& p : punkter) {
        if (alder <= p.first) {
            if (!forrige) return p.second;
            // The age is above the previous point and at most this one, so the divisor cannot be
            // 0. For age 27 between (25, 0.7) and (30, 0.5), t is 0.4 and the result 0.62.
            const double t = static_cast<double>(alder - forrige->first) / (p.first - forrige->first);
            return forrige->second + t * (p.second - forrige->second);
        }
        forrige = &p;
    }
    // The age is past the last point, whose value is held. An empty list gives 0.
    return forrige ? forrige->second : 0.0;
}

// A death factor's curve: nothing from age 100 on.
double DodKurve(std::initializer_list<Punkt> punkter, int alder) { return alder >= 100 ? 0.0 : Kurve(punkter, alder); }

// The first index picks the constant A, B or C, d is 0 for disability and 1 for death, and s is
// the sex, 1 or 2.
void SaetMakeham(TGrundlag& g, int d, int s, double a, double b, double c) {
    g.Makeham[0][d][s] = static_cast<float>(a);
    g.Makeham[1][d][s] = static_cast<float>(b);
    g.Makeham[2][d][s] = static_cast<float>(c);
}

// Both sexes alike: disability A, B, C; death A, B, C.
void SaetMakehamBegge(TGrundlag& g, double ia, double ib, double ic, double da, double db, double dc) {
    for (int s = 1; s <= 2; ++s) {
        SaetMakeham(g, 0, s, ia, ib, ic);
        SaetMakeham(g, 1, s, da, db, dc);
    }
}

void StandardMakeham(TGrundlag& g1) {
    SaetMakeham(g1, 0, 1, 0.0004, 4.54, 0.06);
    SaetMakeham(g1, 0, 2, 0.0006, 4.71609, 0.06);
    SaetMakeham(g1, 1, 1, 0.0005, 5.88, 0.038);
    SaetMakeham(g1, 1, 2, 0.0005, 5.728, 0.038);
}

// Uses the second sex's disability constants from StandardMakeham for both sexes; just the death
// constants differ by sex.
void LintraNytMakeham(TGrundlag& g1) {
    for (int s = 1; s <= 2; ++s) SaetMakeham(g1, 0, s, 0.0006, 4.71609, 0.06);
    SaetMakeham(g1, 1, 1, 0.0005, 5.4, 0.042);
    SaetMakeham(g1, 1, 2, 0.0005, 5.1, 0.043);
}

double StandardDodMand(int a) {
    return DodKurve({{25, 0.7}, {30, 0.5}, {40, 0.5}, {60, 0.7}, {65, 0.8}, {85, 1.0}}, a);
}
double StandardDodKvinde(int a) {
    return DodKurve({{25, 0.4}, {30, 0.3}, {35, 0.3}, {40, 0.45}, {45, 0.55}, {60, 0.7}, {65, 0.8}, {85, 1.0}}, a);
}
// Rises by 0.01 a year and meets the fixed 0.8 at age 60 without a jump, as (60 + 20) * 0.8 / 80
// is 0.8.
double StandardInv(int a) { return a < 60 ? (a + 20) * 0.8 / 80.0 : 0.8; }

// What one full preset writes per row; a field without a rule is not written.
struct TFuldPreset {
    // These rules take the age. They and the two below must all be set before SkrivFuldPreset,
    // because calling an empty std::function throws.
    std::function<double(int)> DodMand, DodKvinde, InvMand, InvKvinde;
    std::function<double(int)> FellesInv;
    // Premium waiver before FellesAar from the row's disability factor of
    // women (age a), and from FellesAar on.
    std::function<double(double inv)> PrmFritagFoer;
    double PrmFritagFra = 0.95;
    double Kontorente = -1;   // -1: not written
    bool Kontorente2001 = false;  // 0.085 in row 2001
    double PrmFradrag = -1;   // -1: not written
};

// Returns its argument, so as PrmFritagFoer it makes the premium waiver equal to the women's
// disability factor.
double Fast(double v) { return v; }

// Writes the same rows to all three bases. Makeham constants and Rente are not touched here; the
// presets that need them set them on basis 1. The customer's FellesAar must be in place already.
void SkrivFuldPreset(TSelskab& selskab, const TKunde& kunde, const TFuldPreset& p) {
    for (int k = 1; k <= 3; ++k) {
        for (int aar = 1991; aar <= 2089; ++aar) {
            TSats& s = selskab.Grundlag[k].Satser[aar];
            // A row serves both as calendar year and as age: 1991 is age 9, 2042 is age 60 and
            // 2082 is age 100.
            const int a = aar - 1982;
            for (int kon = 1; kon <= 2; ++kon) {
                s.DodAar[kon] = 1.0f;
                s.InvAar[kon] = 1.0f;
            }
            s.DodAlder[1] = static_cast<float>(p.DodMand(a));
            s.DodAlder[2] = static_cast<float>(p.DodKvinde(a));
            s.InvAlder[1] = static_cast<float>(p.InvMand(a));
            s.InvAlder[2] = static_cast<float>(p.InvKvinde(a));
            // Stays at 0.75 up to age 35, rises by 0.01 a year and stops at 1.0 from age 60.
            s.FellesDod = static_cast<float>(std::clamp(0.4 + 0.01 * a, 0.75, 1.0));
            s.FellesInv = static_cast<float>(p.FellesInv(a));
            // Reads InvAlder[2] of the same row, so it must come after that has been written. This
            // split goes by calendar year, not age.
            s.PrmFritagInv =
                static_cast<float>(aar < kunde.FellesAar ? p.PrmFritagFoer(s.InvAlder[2]) : p.PrmFritagFra);
            if (p.Kontorente != -1) s.Kontorente = static_cast<float>(p.Kontorente);
            if (p.PrmFradrag != -1) s.PrmFradrag = p.PrmFradrag;
        }
        // Must follow the loop, which would otherwise overwrite row 2001 with the general
        // Kontorente.
        if (p.Kontorente2001) selskab.Grundlag[k].Satser[2001].Kontorente = 0.085f;
    }
}

// Kontorente and PrmFradrag stay at -1, so the caller sets them or the rows keep what they have.
TFuldPreset StandardKurver() {
    TFuldPreset p;
    p.DodMand = StandardDodMand;
    p.DodKvinde = StandardDodKvinde;
    p.InvMand = p.InvKvinde = StandardInv;
    p.FellesInv = [](int) { return 0.95; };
    p.PrmFritagFoer = [](double) { return 0.8; };
    return p;
}

// Both sexes get the same straight lines from age 20 to 60, flat outside. The death line uses
// Kurve and not DodKurve, so it keeps its last value from age 100 on instead of dropping to 0.
TFuldPreset HaldoKurver(double dod20, double dod60, double inv20, double inv60) {
    TFuldPreset p;
    // Captured by value, because the lambdas are called after this function has returned.
    p.DodMand = p.DodKvinde = [=](int a) { return Kurve({{20, dod20}, {60, dod60}}, a); };
    p.InvMand = p.InvKvinde = [=](int a) { return Kurve({{20, inv20}, {60, inv60}}, a); };
    p.FellesInv = [](int) { return 0.9; };
    p.PrmFritagFoer = Fast;
    p.PrmFritagFra = 0.9;
    p.Kontorente = 0.045;
    p.Kontorente2001 = true;
    p.PrmFradrag = 0.04;
    return p;
}

}  // namespace

// x goes into PrmFradrag in every row. Kontorente is not written, so it stays as the rows had it.
void SetStandardGrundlag(TSelskab& selskab, TKunde& kunde, float x) {
    TGrundlag& g1 = selskab.Grundlag[1];
    StandardMakeham(g1);
    g1.Rente = 1.015143;
    kunde.AltGrundlag = 0;
    TFuldPreset p = StandardKurver();
    p.PrmFradrag = x;
    SkrivFuldPreset(selskab, kunde, p);
}

void SetStandardGrundlag(float x) { SetStandardGrundlag(Selskab, Kunde, x); }

// Leaves Rente on basis 1 as it is, unlike SetStandardGrundlag and the unisex variant.
void SetBrovaG82Grundlag(TSelskab& selskab, TKunde& kunde) {
    StandardMakeham(selskab.Grundlag[1]);
    kunde.AltGrundlag = 1;
    TFuldPreset p = StandardKurver();
    p.Kontorente = 0.05;
    p.Kontorente2001 = true;
    p.PrmFradrag = 0.06226;
    SkrivFuldPreset(selskab, kunde, p);
}

void SetBrovaUnisexGrundlag(TSelskab& selskab, TKunde& kunde) {
    TGrundlag& g1 = selskab.Grundlag[1];
    SaetMakehamBegge(g1, 0.0004, 5.26, 0.048, 0.0006, 5.6, 0.04);
    g1.Rente = 1.018;
    kunde.AltGrundlag = 1;
    TFuldPreset p;
    p.DodMand = p.DodKvinde = [](int a) {
        return DodKurve({{25, 0.7}, {30, 0.5}, {35, 0.5}, {50, 0.8}, {60, 0.9}, {65, 1.0}}, a);
    };
    p.InvMand = p.InvKvinde = [](int a) {
        double g;
        if (a <= 45)
            g = 0.65;
        else if (a <= 55)
            g = 0.65 + 0.01 * (a - 45);
        else if (a <= 67)
            g = 0.75 + 0.02 * (a - 55);
        else if (a <= 99)
            g = 1.0;
        else
            g = 0.0;
        // Below 60 the level g is scaled by (a + 20) / 80. At age 50, g is 0.70 and the factor
        // 0.6125; at 60 it is g itself, 0.85.
        return a < 60 ? (a + 20) * g / 80.0 : g;
    };
    // Grows with age and reaches 0.95 exactly at 60, so the two branches meet.
    p.FellesInv = [](int a) { return a < 60 ? 0.95 * (a + 35) / 95.0 : 0.95; };
    p.PrmFritagFoer = [](double) { return 0.8; };
    p.Kontorente = 0.045;
    p.Kontorente2001 = true;
    p.PrmFradrag = 0.06226;
    SkrivFuldPreset(selskab, kunde, p);
}

// Sets neither Makeham constants nor Rente, so basis 1 keeps the ones it has.
void SetMervikG82Grundlag(TSelskab& selskab, TKunde& kunde) {
    kunde.AltGrundlag = 0;
    TFuldPreset p;
    p.DodMand = [](int a) { return DodKurve({{45, 0.55}, {60, 0.7}, {65, 0.8}, {85, 1.0}}, a); };
    p.DodKvinde = [](int a) { return DodKurve({{35, 0.35}, {45, 0.55}, {60, 0.7}, {65, 0.8}, {85, 1.0}}, a); };
    p.InvMand = p.InvKvinde = [](int a) { return std::clamp(0.29 + 0.012 * (a - 20), 0.29, 1.0); };
    p.FellesInv = [](int) { return 0.95; };
    p.PrmFritagFoer = [](double) { return 0.7; };
    p.Kontorente = 0.05;
    p.Kontorente2001 = true;
    p.PrmFradrag = 0.04;
    SkrivFuldPreset(selskab, kunde, p);
}

// PrmFradrag is not written. The death curve goes above 1, to 1.1 from age 75, and does not fall
// to 0 at age 100.
void SetMervikUnisexGrundlag(TSelskab& selskab, TKunde& kunde) {
    TGrundlag& g1 = selskab.Grundlag[1];
    SaetMakehamBegge(g1, 0.0004968797, 4.67236, 0.059, 0.00055, 5.7, 0.037);
    g1.Rente = 1.015143;
    kunde.AltGrundlag = 1;
    TFuldPreset p;
    p.DodMand = p.DodKvinde = [](int a) {
        return Kurve({{40, 0.65}, {45, 0.7}, {60, 1.0}, {65, 1.0}, {75, 1.1}}, a);
    };
    p.InvMand = p.InvKvinde = [](int a) { return Kurve({{20, 0.4}, {65, 0.85}}, a); };
    p.FellesInv = [](int) { return 0.95; };
    p.PrmFritagFoer = [](double) { return 0.7; };
    p.Kontorente = 0.045;
    SkrivFuldPreset(selskab, kunde, p);
}

void SetHaldoGrundlag(TSelskab& selskab, TKunde& kunde) {
    SaetMakehamBegge(selskab.Grundlag[1], 0.00055, 4.89, 0.055, 0.00055, 5.7, 0.037);
    kunde.AltGrundlag = 1;
    SkrivFuldPreset(selskab, kunde, HaldoKurver(0.5, 1.0, 0.3, 0.7));
}

// Same constants as SetHaldoGrundlag, with each of the four curve values 0.2 lower.
void SetHaldoTaskelGrundlag(TSelskab& selskab, TKunde& kunde) {
    SaetMakehamBegge(selskab.Grundlag[1], 0.00055, 4.89, 0.055, 0.00055, 5.7, 0.037);
    kunde.AltGrundlag = 1;
    SkrivFuldPreset(selskab, kunde, HaldoKurver(0.3, 0.8, 0.1, 0.5));
}

// Like the next two functions, sets just the flag and the constants on basis 1; the yearly rows
// are left alone.
void SetLintraGlG82Makeham(TSelskab& selskab, TKunde& kunde) {
    kunde.AltGrundlag = 1;
    StandardMakeham(selskab.Grundlag[1]);
}

void SetLintraNytG82Makeham(TSelskab& selskab, TKunde& kunde) {
    kunde.AltGrundlag = 1;
    LintraNytMakeham(selskab.Grundlag[1]);
}

void SetLintraUnisexMakeham(TSelskab& selskab, TKunde& kunde) {
    kunde.AltGrundlag = 1;
    TGrundlag& g1 = selskab.Grundlag[1];
    SaetMakehamBegge(g1, 0.0006, 4.71609, 0.06, 0.00025, 6.3, 0.027);
}

// Writes the common rows first and then adds costs, premium deduction and interest by year. The
// rows must already hold PristalInflation, which the cost index is built from.
void SetLintraUnitLinkGrundlag(TSelskab& selskab, TKunde& kunde) {
    LintraNytMakeham(selskab.Grundlag[1]);
    kunde.AltGrundlag = 1;
    kunde.OmkReserveArt = 1.0f;
    // 64-bit, so that subtracting 5 cannot overflow.
    const int64_t fellesAar = kunde.FellesAar;
    TFuldPreset p;
    p.DodMand = [](int a) { return std::min(1.0, 0.032 * a); };
    p.DodKvinde = [](int a) { return std::min(1.0, 0.3 + 0.013 * a); };
    p.InvMand = [](int a) { return 0.42 * std::min(1.0, (a + 20) / 80.0); };
    p.InvKvinde = [](int a) { return 0.56 * std::min(1.0, (a + 20) / 80.0); };
    p.FellesInv = [](int) { return 0.95; };
    p.PrmFritagFoer = Fast;
    SkrivFuldPreset(selskab, kunde, p);
    for (int k = 1; k <= 3; ++k) {
        // Starts again for each basis, since each has its own inflation rows.
        double indeks = 1.0;
        for (int aar = 1991; aar <= 2089; ++aar) {
            TSats& s = selskab.Grundlag[k].Satser[aar];
            // Accumulates from five years before FellesAar, so the rows must be run in rising
            // order. With FellesAar 2005 and 2% inflation, the limit 265000 becomes 270300 in 2000
            // and 275706 in 2001.
            if (aar >= fellesAar - 5) indeks *= 1.0 + s.PristalInflation;
            const float pct[] = {0.0075f, 0.0065f, 0.0045f, 0.0035f, 0.0025f};
            const double graense[] = {0, 265000, 530000, 5300000, 26500000};
            for (int i = 1; i <= 5; ++i) {
                s.ResOmkPct[i] = pct[i - 1];
                s.ResOmkGraense[i] = static_cast<float>(graense[i - 1] * indeks);
            }
            s.MdlOmk = static_cast<float>(42 * indeks);
            s.StkPrm = 0.0f;
            s.RateOmk = 0.0f;
            // With FellesAar 2005 the deduction is 0.05 up to 2003 and 0 from 2004. The interest
            // change below is tied to the year 2004 itself.
            s.PrmFradrag = aar < fellesAar - 1 ? 0.05 : 0.0;
            s.Kontorente = aar < 2004 ? 0.07f : 0.0547f;
        }
    }
}

// The text must match exactly, including case and spaces. Anything else gives 99, which
// SelectSelskab treats as unknown.
int SelskabKodeForTekst(const std::string& tekst) {
    static const std::pair<const char*, int> kTekster[] = {
        {"Standard pension", 0},       {"Standard privat", 1},        {"Brova G82", 2},
        {"Brova unisex", 3},           {"Lintra gl. G82", 4},         {"Lintra nyt G82", 5},
        {"Lintra unisex", 6},          {"Lintra unit-link", 7},       {"Mervik Liv G82", 8},
        {"Mervik Pension G82", 9},     {"Mervik Liv unisex", 10},     {"Mervik Pension unisex", 11},
        {"Mervik unit-link", 12},      {"Haldo Liv G82", 13},         {"Haldo Pension G82", 14},
        {"Haldo Pension unisex", 15},  {"Haldo Pension Taskel", 16},  {"Ostra Unit link", 17},
        {"Ostra G82", 18},             {"Ferno", 20},                 {"DK Stat død 1.00%", 45},
        {"DK Stat død 1.25%", 46},     {"DK Stat død 1.50%", 47},     {"DK Stat død 1.75%", 48},
        {"DK Stat død 2.00%", 49},     {"Osmer", 50},                 {"Egne satser", 60},
    };
    for (const auto& [t, kode] : kTekster)
        if (tekst == t) return kode;
    return 99;
}

// Order matters: file check, saving the curve, reset, preset, then putting the curve back.
TSelskabUdfald SelectSelskab(const std::string& listeTekst, TSelskab& selskab, TKunde& kunde) {
    const int kode = SelskabKodeForTekst(listeTekst);
    // The survivor file is looked for before anything changes.
    std::optional<std::string> overlevelse;
    if (kode >= 45 && kode <= 49) {
        overlevelse = HentOverlevelsestal(StatDodFil);
        // Leaves before the customer or the rates are changed, so the earlier choice still stands.
        if (!overlevelse) return TSelskabUdfald::IngenFil;
    }
    kunde.SelskabKode = kode;
    GlemLxTavle();
    Arr<float, 1991, 2090> kurve{};
    // With NulKupon 1 the customer's zero-coupon curve on basis 1 must survive the change of
    // company, so it is copied before the reset and the preset can overwrite it.
    const bool beholdKurve = kunde.NulKupon == 1;
    if (beholdKurve)
        for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar)
            kurve[aar] = selskab.Grundlag[1].Satser[aar].NulKuponRente;
    // Codes 20 and 60 keep the present rates and costs. The other codes start from reset rates, so
    // fields a preset leaves unwritten do not carry over from the previous company.
    if (kode != 20 && kode != 60) {
        ResetSatser(selskab);
        selskab.TegnOmk = 11.0f;
        selskab.IndsOmk = 7.0f;
    }
    TSelskabUdfald udfald = TSelskabUdfald::Anvendt;
    switch (kode) {
        case 0: SetStandardGrundlag(selskab, kunde, 0.05f); break;
        case 1: SetStandardGrundlag(selskab, kunde, 0.07f); break;
        case 2: SetBrovaG82Grundlag(selskab, kunde); break;
        case 3: SetBrovaUnisexGrundlag(selskab, kunde); break;
        case 4: SetLintraGlG82Makeham(selskab, kunde); break;
        case 5: SetLintraNytG82Makeham(selskab, kunde); break;
        case 6: SetLintraUnisexMakeham(selskab, kunde); break;
        case 7: SetLintraUnitLinkGrundlag(selskab, kunde); break;
        case 8: case 9: case 12: SetMervikG82Grundlag(selskab, kunde); break;
        case 10: case 11: SetMervikUnisexGrundlag(selskab, kunde); break;
        case 13: case 14: case 15: SetHaldoGrundlag(selskab, kunde); break;
        case 16: SetHaldoTaskelGrundlag(selskab, kunde); break;
        case 17: SetStandardGrundlag(selskab, kunde, 0.05f); break;
        case 45: case 46: case 47: case 48: case 49:
            // Codes 45 to 49 become 1 to 5. The survivor text is present here, because the same
            // range of codes was loaded above.
            LoadSatsFilTekst(selskab, kunde, kode - 44, *overlevelse);
            break;
        // Nothing more to do: 50 stays with the reset rates, 60 with the rates that were there
        // before.
        case 50: case 60: break;
        default:
            ShowFejl("Dette selskab er ikke lavet endnu.\nSætter tilbage til standard", mtInformation);
            // Does not return at once, so a saved curve is put back in this case too.
            udfald = TSelskabUdfald::Ukendt;
    }
    if (beholdKurve)
        for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar)
            selskab.Grundlag[1].Satser[aar].NulKuponRente = kurve[aar];
    return udfald;
}
