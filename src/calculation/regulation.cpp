// Regulation of benefits and premiums: the spreading of the index by the case's
// method, the reserve guarantee, the capital maximum and the 50 % limit on
// instalment pensions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "calculation/Forlob.h"
#include "calculation/regulation.h"

namespace {
using LD = long double;
using Satser = std::array<LD, 16>;

void Add(float& x, LD d) { x = F4(static_cast<LD>(x) + d); }

// Group-life value 3 of the basis-1 rate row of an age (row 1982 + age); rows
// outside the table read as 0.
LD Gruppeliv3(TForlob& f, long long alder) {
    const long long aar = 1982 + alder;
    if (aar < SatsFoersteAar || aar > SatsSidsteAar) return 0.0L;
    return f.GruppelivVaerdi(3, alder);
}

// The index base of row c in the current year; years after the last one read
// the last one.
LD IndeksBasis(TForlob& f, int c) {
    return f.SumAar(c, std::clamp(+f.Dato.year, SumAarFoerste, SumAarSidste));
}

LD PremieSum(TForlob& f) {
    LD p = f.StkOmkRate;
    for (int c = 1; c <= f.Antal(); ++c)
        if (!f.Skygge(c)) p += f.W(c)[ya::Prm];
    return p;
}

// Premium, benefit and paid-in premium of row c move by a premium change d and
// a benefit change s.
void Flyt(TForlob& f, int c, LD d, LD s, float andel) {
    TArbRaekke& w = f.W(c);
    Add(w[ya::Prm], d);
    Add(w[ya::Indbetalt], d * andel);
    Add(w[ya::Sum], s);
}

// The capital maximum: the yearly premium to capital-pension rows (tax
// category 3, with its share of the piece cost) is held to Kapitalmaximum by
// moving premium from the 125/135 row to the 175/185 row (or a 211/216 row).
void CheckKapitalmax(TForlob& f, const Satser& q, float andel) {
    const TKunde& K = f.B.Kunde;
    const int n = f.Antal();
    const LD S = f.StkOmkRate;
    LD T = 0.0L, T3 = 0.0L, T175 = 0.0L;
    bool h = false;
    for (int c = 1; c <= n; ++c) {
        const TYdelse& y = f.B.Ydelser[c];
        const LD p = f.W(c)[ya::Prm];
        T += p;
        if (y.Skattekode == 3) T3 += p;
        if (Er175(y.Koncnr)) T175 += p;
        if (Er125(y.Koncnr)) h = true;
    }
    LD s = T3;
    if (T > 0.0L) s = S * T3 / T + T3;
    const LD kmax = f.AarSats(1).Kapitalmaximum;
    if (!(kmax < K.PrmRate * s || (T175 > 0.1L && h))) return;

    const LD cmax = Divide(kmax, K.PrmRate);
    if (K.Premie > 0.0f) s = cmax - S * Divide(cmax, T + S);
    LD e = T3 - s;
    if (T175 < -e) e = -T175;

    auto sum = [&](int c, LD x) { return q[static_cast<size_t>(c)] == 0.0L ? 0.0L : x / q[static_cast<size_t>(c)]; };
    bool givet = false, taget = false;
    for (int c = 1; c <= n; ++c) {
        const int kn = f.B.Ydelser[c].Koncnr;
        if (!givet && Er125(kn)) {
            givet = true;
            Flyt(f, c, -e, -sum(c, e), andel);
        }
        if (!taget && Er175(kn)) {
            taget = true;
            Flyt(f, c, e, sum(c, e), andel);
        }
    }
    if (!taget && e > 0.0L)
        for (int c = 1; c <= n; ++c)
            if (Er211(f.B.Ydelser[c].Koncnr)) {
                Flyt(f, c, e, sum(c, e), andel);
                break;
            }
}

// The 50 % limit: from age 60 the instalment benefits (tax category 2) may grow
// by no more than the allowance set at 60; the excess value moves from the
// 175/185 row to a 211/216 row.
void CheckRatemax(TForlob& f, float andel) {
    const int n = f.Antal();
    const int P = f.Periode;
    LD L = 0.0L;
    bool z = true;
    for (int c = 1; c <= n; ++c) {
        if (f.B.Ydelser[c].Skattekode != 2) continue;
        float& rest = f.RatemaxRest[static_cast<size_t>(c)];
        rest = F4(static_cast<LD>(rest) - (static_cast<LD>(f.W(c)[ya::Sum]) - f.SumFoerReg[static_cast<size_t>(c)]));
        const LD v = f.V(c, Vaerdi, P);
        L += rest * v;
        if (v == 0.0L) z = false;
    }
    if (!(L < -1.0L)) return;

    // A zero factor makes that part of the change 0.
    const bool tog211 = FordelRatemax(f, L, [&](int c, LD x) {
        const LD v = f.V(c, Vaerdi, P), pf = f.V(c, PrmFaktor, P);
        Flyt(f, c, pf == 0.0L ? 0.0L : x / pf, v == 0.0L ? 0.0L : x / v, andel);
    });
    if (!tog211 && z) {
        f.Prog().FejlAntal = 1;
        SetFejlLinje(f.Prog(), 1, "Ratemax(50%) er overskredet, husk en livrente");
    }
}

// The guarantee paid from one savings row.
void TakeFromOpsparing(TForlob& f, int u, LD t, const Satser& q, float andel) {
    const auto& R = f.B.Rolle;
    const LD abst = std::fabs(t);
    int w = 0;
    if (R[14] != 0) {
        w = R[14];
    } else {
        w = R[2];
        const int r12 = R[12], r9 = R[9];
        if (r12 != 0) {
            if (f.W(r12)[ya::Prm] > abst)
                w = r12;
            else if (r9 != 0 && abst < f.W(r9)[ya::Prm])
                w = r9;
        }
    }
    auto Q = [&](int c) { return q[static_cast<size_t>(c)]; };
    if (w == 0 || u == 0 || !(Q(u) > 0.0L) || !(Q(w) > 0.0L)) return;

    Flyt(f, u, -t, -t / Q(u), andel);
    const int r10 = R[10];
    if (r10 != 0 && f.W(r10)[ya::Prm] > 0.01f && f.B.Ydelser[u].Koncnr == 162 && f.Alder() < 60) {
        const LD tiende = 0.1L * t;
        Flyt(f, r10, tiende, Q(r10) == 0.0L ? 0.0L : tiende / Q(r10), andel);
        t = 0.9L * t;
    }
    Flyt(f, w, t, t / Q(w), andel);
}

// The guarantee paid from all rows in proportion to their values.
void DistributeOpsparing(TForlob& f, int u, LD t, const Satser& q, float andel) {
    const int n = f.Antal();
    LD Bs = 0.0L;
    for (int c = 1; c <= n; ++c) Bs += static_cast<LD>(f.W(c)[ya::Sum]) * q[static_cast<size_t>(c)];
    const LD x = Bs != 0.0L ? t / Bs : 0.0L;
    if (u == 0 || q[static_cast<size_t>(u)] == 0.0L) return;
    Flyt(f, u, -t, -t / q[static_cast<size_t>(u)], andel);
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& w = f.W(c);
        const LD e = q[static_cast<size_t>(c)] * w[ya::Sum] * x;
        Add(w[ya::Prm], e);
        Add(w[ya::Indbetalt], e * andel);
        if (e != 0.0L) w[ya::Sum] = F4((x + 1.0L) * w[ya::Sum]);
    }
}

// The reserve guarantee: the death benefits must cover the guaranteed share of
// the reserve. With bogfoer, its own change of each row goes to the basis in
// force; inside a regulation that books every change itself it does not.
void Reservesikring(TForlob& f, float andel, bool bogfoer) {
    TKunde& K = f.B.Kunde;
    const int n = f.Antal();
    const int P = f.Periode;
    // Most months return early below: the quotients wait until then (the
    // factors are read and compared here, as a fault there must still show).
    Satser pf{};
    std::array<bool, 16> medQ{};
    for (int c = 1; c <= n; ++c) {
        const auto i = static_cast<size_t>(c);
        pf[i] = f.V(c, PrmFaktor, P);
        medQ[i] = pf[i] > 0.00001L;
    }
    const LD p = K.RegResPct > 0.0f ? K.RegResPct / 100.0L : 1.0L;

    LD D = 0.0L;
    if (K.Ressikring == 1 || K.Ressikring == 2) {
        for (int c = 1; c <= n; ++c) {
            if (f.Skygge(c)) continue;
            const int sk = f.B.Ydelser[c].Skattekode;
            if (K.Ressikring == 2 && sk != 2 && sk != 3) continue;
            const TArbRaekke& w = f.W(c);
            for (int k = 1; k <= f.AntalGrl(); ++k)
                if (!f.SkyggeGrl(k)) D += static_cast<LD>(w.Grl(ya::SumGrl, k)) * f.V(c, VaerdiDod, k);
            D -= static_cast<LD>(w[ya::Res]) * p;
        }
    }
    if (f.GruppelivSats > 0.0f) D += static_cast<LD>(f.GruppelivSats) * f.DodIndeks;
    if (!(D < 0.0L)) return;

    std::array<float, 16> foerSum{}, foerPrm{};
    Satser q{};
    for (int c = 1; c <= n; ++c) {
        const auto i = static_cast<size_t>(c);
        foerSum[i] = f.W(c)[ya::Sum];
        foerPrm[i] = f.W(c)[ya::Prm];
        q[i] = medQ[i] ? f.V(c, Vaerdi, P) / pf[i] : 0.0L;
    }

    int u = f.B.Rolle[1];
    if (u > n) u = 0;
    LD t = 0.0L;
    if (u != 0) {
        const LD vd = f.V(u, VaerdiDod, P);
        if (vd > 0.0L) t = q[static_cast<size_t>(u)] * D / vd;
    }
    if (K.SelskabKode == 50 && K.Regulering == 1 && K.Ressikring > 0)
        DistributeOpsparing(f, u, t, q, andel);
    else
        TakeFromOpsparing(f, u, t, q, andel);
    K.Premie = F4(PremieSum(f));
    if (K.KapCheck != 1 && K.KapCheck != 3) CheckKapitalmax(f, q, andel);

    if (P > 1)
        for (int c = 1; c <= n; ++c) {
            const auto i = static_cast<size_t>(c);
            TYdelse& y = f.B.Ydelser[c];
            TArbRaekke& w = f.W(c);
            y.Sum = w[ya::Sum];
            y.Prm = w[ya::Prm];
            if (!bogfoer) continue;
            y.SumGrl[P] += static_cast<LD>(w[ya::Sum]) - foerSum[i];
            y.PrmGrl[P] += static_cast<LD>(w[ya::Prm]) - foerPrm[i];
            w.Grl(ya::SumGrl, P) = y.SumGrl[P];
            w.Grl(ya::PrmGrl, P) = y.PrmGrl[P];
        }
}

}  // namespace

bool FordelRatemax(TForlob& f, long double x, const std::function<void(int, long double)>& flyt) {
    const int n = f.Antal();
    for (int c = 1; c <= n; ++c)
        if (f.B.Ydelser[c].Skattekode == 2) f.RatemaxRest[static_cast<size_t>(c)] = 0.0001f;
    bool tog175 = false, tog211 = false;
    for (int c = 1; c <= n; ++c) {
        const int kn = f.B.Ydelser[c].Koncnr;
        if (!tog175 && Er175(kn)) {
            tog175 = true;
            flyt(c, x);
        }
        if (!tog211 && Er211(kn)) {
            tog211 = true;
            flyt(c, -x);
        }
    }
    return tog211;
}

void NulBlankeRater(TSats& s) {
    auto nul = [](float v) { return v == -1.0f ? 0.0f : v; };
    s.Kontorente = nul(s.Kontorente);
    s.Overrente = nul(s.Overrente);
    s.PristalInflation = nul(s.PristalInflation);
    s.PristalPremie = nul(s.PristalPremie);
    s.PristalDod = nul(s.PristalDod);
    s.PristalInv = nul(s.PristalInv);
    s.AMB = nul(s.AMB);
    // The deductions are shares of the payment: a blank one would be a cost of -100 %.
    if (s.PrmFradrag == -1.0) s.PrmFradrag = 0.0;
    s.IndsFradrag = nul(s.IndsFradrag);
}

void TForlob::InitSumAar() {
    for (auto& r : SumAarTabel) r.fill(0.0);
    const int fra = std::clamp(+Dato.year, SumAarFoerste, SumAarSidste);
    for (int c = 1; c <= Antal(); ++c)
        for (int aar = fra; aar <= SumAarSidste; ++aar) SumAar(c, aar) = B.Ydelser[c].Sum;
}

void TForlob::CheckReservesikring(float f) { Reservesikring(*this, f, true); }

void TForlob::ApplyRegulering(int alder, float f) {
    TKunde& K = B.Kunde;
    TSats& s1 = AarSats(1);
    const int n = Antal();
    const int P = Periode;
    const LD S = StkOmkRate;

    // 1: no inflation before the first change of calendar year
    if (KobekraftFaktor == 1.0f) s1.PristalInflation = 0.0f;
    const LD i = s1.PristalInflation, r = s1.PristalPremie, Kf = KobekraftFaktor;

    // 2: group-life premium per payment, this year's and last year's
    LD gAlt = Gruppeliv3(*this, alder - 1);
    if (gAlt == 0.0L && Gruppeliv3(*this, alder) > 0.0L) gAlt = Gruppeliv3(*this, alder);
    LD gNy = Divide(Divide(Gruppeliv3(*this, alder), Kf), K.PrmRate);
    LD gGl = Divide(Divide(gAlt, (1.0L + i) * Kf), K.PrmRate);
    AktAar.Total()[ya::GruppePrm] = F4(gNy);
    if (K.Pensordning == 1) {
        const LD a = s1.AMB;
        gNy *= 1.0L - a;
        gGl *= 1.0L - a;
    }

    // 3
    Satser q{};
    for (int c = 1; c <= n; ++c) {
        const auto ci = static_cast<size_t>(c);
        const TArbRaekke& w = W(c);
        const LD v = V(c, Vaerdi, P), pf = V(c, PrmFaktor, P);
        q[ci] = (pf <= 0.0001L || v < 0.0001L) ? 0.0L : v / pf;
        if (alder == 60 && B.Ydelser[c].Skattekode == 2 && RatemaxRest[ci] == 0.0f)
            RatemaxRest[ci] = F4(static_cast<LD>(w[ya::Sum]) / 2.0L);
        SumFoerReg[ci] = w[ya::Sum];
        PrmFoerReg[ci] = w[ya::Prm];
    }

    // 4
    int m = static_cast<std::int8_t>(K.Regulering & 0xFF);
    if (K.SelskabKode == 20) {
        if (m < 1) {
            if (K.RegKode > 2) m = 16;
        } else {
            m = (Dato.year == K.Begynd.year && K.RegForsteAar == 0) ? 15 : 14;
        }
    }

    // 5: the spreading
    const LD R = K.Premie;
    auto indeks = [&](int c) -> LD { return B.Ydelser[c].Art == 2 ? InvIndeks : DodIndeks; };
    switch (m) {
        case 0:
            break;
        case 1: {
            LD Bs = 0.0L;
            for (int c = 1; c <= n; ++c)
                if (!Skygge(c)) Bs += static_cast<LD>(W(c)[ya::Sum]) * q[static_cast<size_t>(c)];
            const LD x = Bs != 0.0L ? (((R + gGl) * (1.0L + r) - R) - gNy) / Bs : 0.0L;
            for (int c = 1; c <= n; ++c) {
                TArbRaekke& w = W(c);
                const LD d = q[static_cast<size_t>(c)] * w[ya::Sum] * x;
                Add(w[ya::Prm], d);
                Add(w[ya::Indbetalt], d * f);
                if (d != 0.0L) w[ya::Sum] = F4((1.0L + x) * w[ya::Sum]);
            }
            break;
        }
        case 2:
            for (int c = 1; c <= n; ++c) {
                const LD qc = q[static_cast<size_t>(c)];
                if (!(qc > 0.0L)) continue;
                const LD d = IndeksBasis(*this, c) * indeks(c) - W(c)[ya::Sum];
                Flyt(*this, c, qc * d, d, f);
            }
            break;
        case 3:
        case 4: {
            LD A = (R + gGl) * (1.0L + r) - gNy;
            LD Bs = 0.0L, Ps = 0.0L;
            for (int c = 1; c <= n; ++c) {
                const LD qc = q[static_cast<size_t>(c)];
                TArbRaekke& w = W(c);
                if (B.Ydelser[c].Art == 1) {
                    if (!Skygge(c)) {
                        Bs += static_cast<LD>(w[ya::Sum]) * qc;
                        Ps += w[ya::Prm];
                    }
                    continue;
                }
                LD d = IndeksBasis(*this, c) * indeks(c) - w[ya::Sum];
                // The guarantee's death row is never lowered by the index.
                if ((K.Ressikring > 0 && B.Rolle[1] == c && d < 0.0L) || qc == 0.0L) d = 0.0L;
                Flyt(*this, c, qc * d, d, f);
                if (!Skygge(c)) A -= w[ya::Prm];
            }
            const LD x = Bs != 0.0L ? ((A - Ps) - S) / Bs : 0.0L;
            for (int c = 1; c <= n; ++c) {
                if (B.Ydelser[c].Art != 1) continue;
                const LD qc = q[static_cast<size_t>(c)];
                TArbRaekke& w = W(c);
                LD e = static_cast<LD>(w[ya::Sum]) * x * qc;
                w[ya::Sum] = F4(static_cast<LD>(w[ya::Sum]) * x + w[ya::Sum]);
                if (x == 0.0L && qc > 0.0L) {
                    // Savings rows without benefit: the first one takes it all.
                    e = (A - Ps) - S;
                    Add(w[ya::Sum], e / qc);
                    A = S;
                    Ps = 0.0L;
                }
                Add(w[ya::Prm], e);
                Add(w[ya::Indbetalt], e * f);
            }
            break;
        }
        default:
            if (Prog().FejlAntal < 50)
                TilfoejFejl(Prog(), "Denne regulerings-situation er ikke kendt." + std::to_string(m));
            break;
    }

    // 6: the checks; the booking below takes their changes too
    const bool bogfoerer = K.SelskabKode != 20 && P > 0;
    if (K.Ressikring >= 1 && K.SelskabKode == 50) {
        Reservesikring(*this, f, !bogfoerer);
    } else if (K.KapCheck != 1 && K.KapCheck != 3) {
        if (K.Ressikring > 0) Reservesikring(*this, f, !bogfoerer);
        CheckKapitalmax(*this, q, f);
    }
    // the 50 % limit holds for every company
    if (K.KapCheck < 2 && alder > 59) CheckRatemax(*this, f);

    // 7
    K.Premie = F4(PremieSum(*this));

    // 8: every change of this call, once, to the basis in force
    if (bogfoerer)
        for (int c = 1; c <= n; ++c) {
            const auto ci = static_cast<size_t>(c);
            TYdelse& y = B.Ydelser[c];
            TArbRaekke& w = W(c);
            y.SumGrl[P] += static_cast<LD>(w[ya::Sum]) - SumFoerReg[ci];
            y.PrmGrl[P] += static_cast<LD>(w[ya::Prm]) - PrmFoerReg[ci];
            w.Grl(ya::SumGrl, P) = y.SumGrl[P];
            w.Grl(ya::PrmGrl, P) = y.PrmGrl[P];
        }
}
