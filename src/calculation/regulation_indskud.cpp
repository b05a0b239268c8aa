// Regulation on single payments: a dated deposit or a single-payment event buys
// more benefit, spread by the case's regulation method, then held to the
// capital maximum and the 50 % limit on instalments.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>

#include "calculation/Forlob.h"
#include "calculation/regulation.h"

namespace {
using LD = long double;
using Raekker = std::array<float, 16>;

void Add(float& x, LD d) { x = F4(static_cast<LD>(x) + d); }
size_t I(int c) { return static_cast<size_t>(c); }

// x / v, or 0 when the factor is 0.
LD DelMed(LD x, LD v) { return v == 0.0L ? 0.0L : x / v; }

// The payments to capital-pension rows (tax category 3) in a year, premiums and
// single payments together, held to Kapitalmaximum: the part of the single
// payment above it moves from the 125/135 row to the 175/185 row. Only the
// single payment moves, and only when there is a row to take it.
void CheckKapitalmaxIndskud(TForlob& f, const Raekker& v) {
    const TKunde& K = f.B.Kunde;
    const int n = f.Antal();
    LD T = 0.0L, T3 = 0.0L, I3 = 0.0L;
    for (int c = 1; c <= n; ++c) {
        const TArbRaekke& w = f.W(c);
        T += w[ya::Prm];
        if (f.B.Ydelser[c].Skattekode == 3) {
            T3 += w[ya::Prm];
            I3 += w[ya::Indskud];
        }
    }
    if (T > 0.0L && T3 > 0.0L) T3 = f.StkOmkRate * T3 / T + T3;
    const LD kmax = f.AarSats(1).Kapitalmaximum;
    const LD aarlig = K.PrmRate * T3 + I3;
    if (!(kmax < aarlig)) return;
    const LD e = std::min(I3, aarlig - kmax);
    if (!(e > 0.0L)) return;

    int giver = 0, tager = 0;
    for (int c = 1; c <= n; ++c) {
        const int kn = f.B.Ydelser[c].Koncnr;
        if (giver == 0 && Er125(kn)) giver = c;
        if (tager == 0 && Er175(kn)) tager = c;
    }
    if (giver == 0 || tager == 0) return;
    TArbRaekke& g = f.W(giver);
    Add(g[ya::Indskud], -e);
    Add(g[ya::Sum], -DelMed(e, v[I(giver)]));
    TArbRaekke& t = f.W(tager);
    Add(t[ya::Indskud], e);
    Add(t[ya::Sum], DelMed(e, v[I(tager)]));
}

// The 50 % limit on instalment benefits (tax category 2), valued on basis 1.
void CheckRatemaxIndskud(TForlob& f, const Raekker& v, const Raekker& s0) {
    const int n = f.Antal();
    LD L = 0.0L;
    for (int c = 1; c <= n; ++c) {
        if (f.B.Ydelser[c].Skattekode != 2) continue;
        float& rest = f.RatemaxRest[I(c)];
        rest = F4(static_cast<LD>(rest) - (static_cast<LD>(f.W(c)[ya::Sum]) - s0[I(c)]));
        L += rest * f.V(c, Vaerdi, 1);
    }
    if (!(L < 0.0L)) return;

    const bool tog211 = FordelRatemax(f, L, [&](int c, LD x) {
        const LD s = DelMed(x, f.V(c, Vaerdi, 1));
        TArbRaekke& w = f.W(c);
        Add(w[ya::Indskud], s * v[I(c)]);
        Add(w[ya::Sum], s);
    });
    if (!tog211 && L < -1.0L) {
        f.Prog().FejlAntal = 1;
        SetFejlLinje(f.Prog(), 1, "Ratemax(50%) er overskredet, husk en livrente");
    }
}

}  // namespace

void TForlob::ApplyReguleringIndskud(int alder, double D, double Dk) {
    const TKunde& K = B.Kunde;
    const int n = Antal();
    const int P = Periode;

    // 1-3: the net payment, and its part for tax category 3
    float d = F4(static_cast<LD>(D) - Dk);
    if (IndskudNr < 9) IndskudNr += 1;
    LD dk = Dk;
    if (K.Pensordning == 1) {
        const LD a = AarSats(1).AMB;
        d = F4((1.0L - a) * d);
        dk = (1.0L - a) * dk;
    }
    const LD netto = 1.0L - Selsk().IndsOmk / 100.0L;
    const LD N = netto * d;
    LD Nk = netto * dk;

    // 4
    Raekker v{}, s0{};
    for (int c = 1; c <= n; ++c) {
        v[I(c)] = F4(V(c, Vaerdi, P));
        s0[I(c)] = W(c)[ya::Sum];
    }
    std::array<LD, 16> bogfoert{};
    auto bogfoerArb = [&](int c) {
        // the work row's part of the basis in force moves, the copy row follows
        TArbRaekke& w = W(c);
        const LD aend = static_cast<LD>(w[ya::Sum]) - s0[I(c)] - bogfoert[I(c)];
        Add(w.Grl(ya::SumGrl, P), aend);
        B.Ydelser[c].SumGrl[P] = w.Grl(ya::SumGrl, P);
        bogfoert[I(c)] += aend;
        return aend;
    };

    // 5: the spreading
    int m = static_cast<std::int8_t>(K.Regulering & 0xFF);
    if (m == 10) m = 1;
    const bool efterVaerdi = m >= 0 && m <= 2;
    switch (m) {
        case 0:
        case 1:
        case 2: {
            LD Bs = 0.0L;
            for (int c = 1; c <= n; ++c) {
                if (Skygge(c) || (Nk > 0.0L && B.Ydelser[c].Skattekode == 3)) continue;
                Bs += static_cast<LD>(W(c)[ya::Sum]) * v[I(c)];
            }
            const LD x = Bs != 0.0L ? N / Bs : 0.0L;
            for (int c = 1; c <= n; ++c) {
                TArbRaekke& w = W(c);
                const bool kat3 = Dk > 0.0 && B.Ydelser[c].Skattekode == 3;
                LD e = v[I(c)] * w[ya::Sum] * x;
                if (kat3) e = Nk;
                // a second payment in the month adds to the first
                Add(w[ya::Indskud], e);
                if (e != 0.0L) {
                    if (kat3) {
                        Add(w[ya::Sum], Divide(e, v[I(c)]));
                        Nk = 0.0L;  // only the first such row takes the category-3 part
                    } else {
                        w[ya::Sum] = F4((1.0L + x) * w[ya::Sum]);
                    }
                    const LD aend = bogfoerArb(c);
                    Add(w.Grl(ya::ResGrl, P), aend * V(c, Vaerdi, P));
                }
                if (e == 0.0L && K.Premie == 0.0f && c == 1) {
                    // nothing to spread by: the whole payment goes to row 1
                    Add(w[ya::Sum], Divide(N, v[1]));
                    bogfoerArb(1);
                    Add(w[ya::Indskud], N);
                }
            }
            break;
        }
        case 3:
        case 4: {
            LD Bs = 0.0L;
            for (int c = 1; c <= n; ++c)
                if (B.Ydelser[c].Art == 1 && !Skygge(c)) Bs += static_cast<LD>(W(c)[ya::Sum]) * v[I(c)];
            const LD x = Bs != 0.0L ? N / Bs : 0.0L;
            for (int c = 1; c <= n; ++c) {
                if (B.Ydelser[c].Art != 1) continue;
                TArbRaekke& w = W(c);
                const LD e = v[I(c)] * w[ya::Sum] * x;
                Add(w[ya::Indskud], e);
                if (e != 0.0L) w[ya::Sum] = F4((1.0L + x) * w[ya::Sum]);
            }
            break;
        }
        case 11:
            // Every row with a value is credited the whole payment.
            for (int c = 1; c <= n; ++c) {
                const LD vc = V(c, Vaerdi, P);
                if (!(vc > 0.0L)) continue;
                TArbRaekke& w = W(c);
                TYdelse& y = B.Ydelser[c];
                Add(w[ya::Sum], N / vc);
                Add(w[ya::Indskud], N);
                Add(w.Grl(ya::ResGrl, P), N);
                y.ResGrl[8] = CalcBlandetRente(c, w[ya::Res], w[ya::Indskud], y.ResGrl[8]);
            }
            break;
        case 15:
            break;
        default:
            // Not a message line: one would fail a calculation that is otherwise good.
            std::cerr << "Denne regulerings-situation er ikke kendt." << '\n';
            break;
    }

    // 6-7
    if (K.KapCheck != 1 && K.KapCheck != 3) CheckKapitalmaxIndskud(*this, v);
    if (K.KapCheck < 2 && alder > 59) CheckRatemaxIndskud(*this, v, s0);

    // 8: what is not booked yet goes to the basis in force, once
    if (K.SelskabKode != 20 && P > 0)
        for (int c = 1; c <= n; ++c) {
            TArbRaekke& w = W(c);
            const LD aend = static_cast<LD>(w[ya::Sum]) - s0[I(c)] - bogfoert[I(c)];
            if (efterVaerdi && aend == 0.0L) continue;
            TYdelse& y = B.Ydelser[c];
            y.SumGrl[P] += aend;
            w.Grl(ya::SumGrl, P) = y.SumGrl[P];
        }
}

void BetalValgIndskud(TForlob& f) {
    const TKunde& K = f.B.Kunde;
    const long long start = 12LL * K.Begynd.year + K.Begynd.month;
    for (int vagt = 0; vagt < 18; ++vagt) {
        const int k = f.IndskudNr;
        if (k < 1 || k > 9) return;
        const TDato d = K.ValgIndskudDato[k];
        if (d.year == f.Dato.year && d.month == f.Dato.month) {
            f.ApplyReguleringIndskud(f.Alder(), K.ValgIndskud[k], 0.0);
            // after the last slot the counter stays at 9
            if (k == 9 || f.IndskudNr == k) return;
            continue;
        }
        const bool tom = d.month < 1 || d.month > 12;
        if (k < 9 && (tom || 12LL * d.year + d.month < start)) {
            f.IndskudNr = k + 1;
            continue;
        }
        return;
    }
}
