// Company presets.
#include "window/text/presets.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {
using Punkt = std::pair<int, double>;

// A curve given by points (age: value): linear between them, the first value
// below the first point and the last above the last.
double Kurve(std::initializer_list<Punkt> punkter, int alder) {
    const Punkt* forrige = nullptr;
    for (const Punkt& p : punkter) {
        // The points must stand in rising order of age, since the search stops at the first one
        // not below alder. An age exactly on a point gets that point's own value.
        if (alder <= p.first) {
            if (!forrige) return p.second;
            // The cast keeps this from being a whole-number division. Age 27 between 25: 0.7 and
            // 30: 0.5 gives t = 2/5 = 0.4 and the value 0.62.
            const double t = static_cast<double>(alder - forrige->first) / (p.first - forrige->first);
            return forrige->second + t * (p.second - forrige->second);
        }
        forrige = &p;
    }
    return forrige ? forrige->second : 0.0;
}

void SaetMakeham(TGrundlag& g, int d, int s, double a, double b, double c) {
    g.Makeham[0][d][s] = static_cast<float>(a);
    g.Makeham[1][d][s] = static_cast<float>(b);
    g.Makeham[2][d][s] = static_cast<float>(c);
}
}  // namespace

void SetStandardGrundlag(TSelskab& selskab, TKunde& kunde, float x) {
    TGrundlag& g1 = selskab.Grundlag[1];
    SaetMakeham(g1, 0, 1, 0.0004, 4.54, 0.06);
    SaetMakeham(g1, 0, 2, 0.0006, 4.71609, 0.06);
    SaetMakeham(g1, 1, 1, 0.0005, 5.88, 0.038);
    SaetMakeham(g1, 1, 2, 0.0005, 5.728, 0.038);
    g1.Rente = 1.015143;
    kunde.AltGrundlag = 0;

    for (int k = 1; k <= 3; ++k)
        for (int aar = 1991; aar <= 2089; ++aar) {
            TSats& s = selskab.Grundlag[k].Satser[aar];
            // Runs from 9 in row 1991 to 107 in row 2089.
            const int a = aar - 1982;
            for (int kon = 1; kon <= 2; ++kon) {
                s.DodAar[kon] = 1.0f;
                s.InvAar[kon] = 1.0f;
            }
            double dod1 = Kurve({{25, 0.7}, {30, 0.5}, {40, 0.5}, {60, 0.7}, {65, 0.8}, {85, 1.0}}, a);
            double dod2 = Kurve({{25, 0.4}, {30, 0.3}, {35, 0.3}, {40, 0.45}, {45, 0.55}, {60, 0.7}, {65, 0.8},
                                 {85, 1.0}},
                                a);
            // The curves would hold 1.0 from 85 onwards, so the rows from 2082 need this cut to 0.
            if (a >= 100) dod1 = dod2 = 0.0;
            // Rises by 0.01 a row, from 0.29 at 9 to 0.79 at 59, and meets the flat 0.8 at 60
            // without a jump.
            const double inv = a < 60 ? (a + 20) * 0.8 / 80.0 : 0.8;
            s.DodAlder[1] = static_cast<float>(dod1);
            s.DodAlder[2] = static_cast<float>(dod2);
            s.InvAlder[1] = static_cast<float>(inv);
            s.InvAlder[2] = static_cast<float>(inv);
            // Held at 0.75 up to a = 35, then 0.01 more per row until it reaches 1.0 at 60.
            s.FellesDod = static_cast<float>(std::clamp(0.4 + 0.01 * a, 0.75, 1.0));
            s.FellesInv = 0.95f;
            // FellesAar must be set in the case before this call; the row of that year itself
            // takes 0.95.
            s.PrmFritagInv = aar < kunde.FellesAar ? 0.8f : 0.95f;
            s.PrmFradrag = x;
        }
}

void SetStandardGrundlag(float x) { SetStandardGrundlag(Selskab, Kunde, x); }
