// Benefit obtainable from the reserve: at set birthdays and at the
// early-retirement date, which benefits the reserve of each tax category would
// buy if it were converted then.
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "calculation/Forlob.h"
#include "calculation/validation.h"
#include "calculation/fop.h"

TPrognoseAar FopAar{};

namespace {
using LD = long double;
size_t I(int c) { return static_cast<size_t>(c); }

enum class TEnhed { Vaerdi, Invalid, Nul, En, Sikker, Udskudt, Rate216, Rate965, Ukendt };

TEnhed EnhedFor(int kn) {
    if (ErEnAf(kn, {110, 160, 195, 213, 215, 217, 225, 231, 236, 265, 275, 510, 610, 612, 615, 617, 620, 630, 635,
                    645, 655, 660, 661, 666, 725, 801, 802, 810, 812, 823, 824, 840, 841, 842, 850, 940, 941, 942}) ||
        (kn >= 814 && kn <= 821))
        return TEnhed::Vaerdi;
    if (ErEnAf(kn, {943, 945, 946, 949})) return TEnhed::Invalid;
    if (ErEnAf(kn, {11, 115, 116, 117, 161, 162, 165, 235, 240, 250, 315, 365, 414, 415, 417, 418, 419, 429, 515,
                    530, 535, 715, 717}))
        return TEnhed::Nul;
    if (ErEnAf(kn, {123, 125, 126, 135, 136, 137, 525})) return TEnhed::En;
    if (ErEnAf(kn, {175, 185, 186, 187})) return TEnhed::Sikker;
    if (ErEnAf(kn, {210, 211, 212})) return TEnhed::Udskudt;
    if (kn == 216) return TEnhed::Rate216;
    if (kn == 965) return TEnhed::Rate965;
    return TEnhed::Ukendt;
}

bool BonusMaaned(const TKunde& K, int maaned) {
    switch (K.BonusTid) {
        case 1: return true;
        case 2: return maaned == 1 || maaned == 13;
        case 3: return maaned == K.RegManed;
        default: return false;
    }
}
}  // namespace

float CalcYdelsesFaktor(const TBeregning& b, int koncnr, int evt, int c, int alder, int k) {
    const TKommutation& km = b.Kommutation[k];
    auto F = [&](int art) -> LD { return b.Faktor(c, std::clamp(alder, 1, TFaktorTabel::Aldre), art, k); };
    // Ages beyond the columns read their last entry (0 in a built block).
    auto N = [&](long long x) -> LD { return km.Nx[std::clamp<long long>(x, KolonneFoerste, KolonneSidste)]; };
    auto D = [&]() -> LD { return km.Dx[std::clamp<long long>(alder, KolonneFoerste, KolonneSidste)]; };
    auto a = [&](long long n) -> LD { return km.AnnuitetSikker[std::max(n, 0LL)]; };

    switch (EnhedFor(koncnr)) {
        case TEnhed::Vaerdi: return F4(F(Vaerdi));
        case TEnhed::Invalid: return F4(F(VaerdiInvalid));
        case TEnhed::Nul: return 0.0f;
        case TEnhed::En: return 1.0f;
        case TEnhed::Sikker: return F4(a(evt));
        case TEnhed::Udskudt: {
            const TKunde& K = b.Kunde;
            if (K.MasseMode == 1 && K.SelskabKode != 70) return F4(DivideOverlevende(N(alder + 10LL), D()));
            // deferred by the years between this row's end and the guarantee row's
            long long d = 0;
            bool fundet = false;
            int sudl175 = 0;
            for (int r = 1; r <= RowCount(K); ++r)
                if (b.Ydelser[r].Koncnr == 175) {
                    fundet = true;
                    sudl175 = b.Ydelser[r].Sudl;
                }
            const int sudl = b.Ydelser[c].Sudl;
            if (fundet && sudl != sudl175) d = static_cast<long long>(sudl) - sudl175;
            return F4(DivideOverlevende(N(alder + d), D()));
        }
        case TEnhed::Rate216: return F4(DivideOverlevende(N(alder) - N(static_cast<long long>(alder) + evt), D()));
        case TEnhed::Rate965:
            if (evt < 1) return F4(DivideOverlevende(N(alder), D()));
            return F4(DivideOverlevende(N(static_cast<long long>(alder) + evt), D()) + a(evt));
        case TEnhed::Ukendt: break;
    }
    return 99999.0f;
}

void TForlob::CalcYdelseFromReserve(int alder, int mdr) {
    const TKunde& K = B.Kunde;
    const TKommutation& K1 = B.Kommutation[1];
    const int n = Antal();
    const int nG = AntalGrl();
    // R[s][k] reserve, V[s][k] value (then the ratio) of tax category s on basis
    // k; U[c][k] value of one unit of benefit of cover c.
    std::array<std::array<float, 9>, 8> R{}, Vs{};
    std::array<std::array<float, 9>, 16> U{};
    auto sk = [&](int c) -> int {
        const int s = B.Ydelser[c].Skattekode;
        return s >= 1 && s <= 7 ? s : 0;
    };

    // 1: basis 1 holds what the other bases do not
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& w = W(c);
        LD s1 = w[ya::Sum], p1 = w[ya::Prm];
        for (int k = 2; k <= nG; ++k)
            if (!SkyggeGrl(k)) {
                s1 -= w.Grl(ya::SumGrl, k);
                p1 -= w.Grl(ya::PrmGrl, k);
            }
        w.Grl(ya::SumGrl, 1) = F4(s1);
        w.Grl(ya::PrmGrl, 1) = F4(p1);
    }

    // 2
    // (a date in January is held as month 13 of the year before, the month
    // between December and the year change)
    const bool fopMaaned = K.FopDato.year == Dato.year && K.FopDato.month == Dato.month;
    const bool bonusMaaned = BonusMaaned(K, Dato.month);
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& w = W(c);
        const TYdelse& y = B.Ydelser[c];
        const int s = sk(c);
        for (int k = 1; k <= nG; ++k) {
            // the reserve one month on
            const LD fv = FaktorVaerdi(c, Vaerdi, k) + FaktorTilvaekst(c, Vaerdi, k);
            const LD fp = FaktorVaerdi(c, PrmFaktor, k) + FaktorTilvaekst(c, PrmFaktor, k);
            w.Grl(ya::ResGrl, k) = F4(fv * w.Grl(ya::SumGrl, k) - fp * w.Grl(ya::PrmGrl, k));
        }
        if (s == 0) continue;
        LD bonus = w[ya::Delbonus];
        if (K.UseFopRes == 1 && !bonusMaaned) bonus = 0.0L;
        if (bonus < 0.0L) bonus = 0.0L;
        for (int k = 1; k <= nG; ++k) {
            float& u = U[I(c)][I(k)];
            if (mdr == 0) u = CalcYdelsesFaktor(B, y.Koncnr, y.Evt, c, alder, k);
            if (fopMaaned)
                u = F4(((12 - mdr) * static_cast<LD>(CalcYdelsesFaktor(B, y.Koncnr, y.Evt, c, alder, k)) +
                        mdr * static_cast<LD>(CalcYdelsesFaktor(B, y.Koncnr, y.Evt, c, alder + 1, k))) /
                       12.0L);
            if (!SkyggeGrl(k)) {
                Vs[I(s)][I(k)] = F4(static_cast<LD>(Vs[I(s)][I(k)]) + static_cast<LD>(w.Grl(ya::SumGrl, k)) * u);
                R[I(s)][I(k)] = F4(static_cast<LD>(R[I(s)][I(k)]) + w.Grl(ya::ResGrl, k));
            }
            if (k == y.Grundlag) R[I(s)][I(k)] = F4(static_cast<LD>(R[I(s)][I(k)]) + bonus);
        }
    }

    // 3: ratios; a category without benefits hands its reserve down
    for (int k = 1; k <= nG; ++k)
        for (int s = 7; s >= 1; --s) {
            float& v = Vs[I(s)][I(k)];
            float& r = R[I(s)][I(k)];
            if (v <= 0.01f || r <= 0.0f) {
                if (v == 0.0f && s > 1)
                    R[I(s - 1)][I(k)] = F4(static_cast<LD>(R[I(s - 1)][I(k)]) + r);
                else
                    v = 0.0f;
            } else {
                v = F4(static_cast<LD>(r) / v);
            }
        }

    // 4
    LD r1 = 0.0L;
    for (int k = 1; k <= nG; ++k) r1 += R[1][I(k)];
    if (r1 < 0.0L)
        for (int k = 1; k <= nG; ++k) Vs[1][I(k)] = 0.0f;

    // 5: at a birthday into the work rows; at the early-retirement date into its
    // own record, also when that date falls in the month of a birthday
    TPrognoseAar* fop = fopMaaned ? B.FopAarRef : nullptr;
    if (fop) {
        // dated like the year records: month 13 is January of the next year
        fop->Dag = Dato.day;
        fop->Maaned = Dato.month == 13 ? 1 : Dato.month;
        fop->Aar = Dato.month == 13 ? Dato.year + 1 : Dato.year;
        fop->AlderDage = K1.AlderDage;
        fop->AlderMaaneder = K1.AlderMaaneder;
        fop->AlderAar = K1.Alder;
    }
    for (int c = 1; c <= n; ++c) {
        const TArbRaekke& w = W(c);
        const int s = sk(c);
        float sum = 0.0f;
        std::array<float, 9> ydelse{}, reserve{};
        const bool omregn = s != 0 && U[I(c)][1] > 0.0f;
        if (omregn)
            for (int k = 1; k <= nG; ++k) {
                ydelse[I(k)] = F4(static_cast<LD>(w.Grl(ya::SumGrl, k)) * Vs[I(s)][I(k)]);
                reserve[I(k)] = F4(static_cast<LD>(ydelse[I(k)]) * U[I(c)][I(k)]);
                // the benefit is a single field, rounded as each basis is added
                if (!SkyggeGrl(k)) sum = F4(static_cast<LD>(sum) + ydelse[I(k)]);
            }
        if (fop) {
            TYdelseAar& f = fop->Ydelse[c];
            f[ya::FopYdelse] = sum;
            if (omregn)
                for (int k = 1; k <= nG; ++k) {
                    f[ya::Grl(ya::FopYdelseGrl, k)] = ydelse[I(k)];
                    f[ya::Grl(ya::FopReserveGrl, k)] = reserve[I(k)];
                }
        }
        if (mdr == 0) {
            TArbRaekke& ww = W(c);
            ww[ya::FopYdelse] = sum;
            if (omregn)
                for (int k = 1; k <= nG; ++k) {
                    ww.Grl(ya::FopYdelseGrl, k) = ydelse[I(k)];
                    ww.Grl(ya::FopReserveGrl, k) = reserve[I(k)];
                }
        }
    }

    // 6: the December row carries them into the year record
    for (int c = 1; c <= n; ++c) {
        const TArbRaekke& w = W(c);
        TArbRaekke& dec = Maaned(c, 11);
        dec[ya::FopYdelse] = w[ya::FopYdelse];
        dec[ya::UdbPeriode] = w[ya::UdbPeriode];
        for (int k = 1; k <= 8; ++k) {
            dec.Grl(ya::FopYdelseGrl, k) = w.Grl(ya::FopYdelseGrl, k);
            dec.Grl(ya::FopReserveGrl, k) = w.Grl(ya::FopReserveGrl, k);
        }
    }
}
