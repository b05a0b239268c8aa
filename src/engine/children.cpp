// The children's pension model: a fertility curve of the insured on a half-year
// grid and a half-year annuity-certain up to the children's age limit.

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/Born.h"
#include "engine/Egtefelle.h"
#include "records/DecU.h"

namespace {

constexpr int GitterTop = 250;  // half years 1..250
// Sixty half years are 30 years, so an age limit above 30 makes AnnOf throw once the insured's age
// passes 30.
constexpr int AnnTop = 60;      // half-year terms 0..60

struct Parametre {
    double p, X, c, w;
};

// Kol 1 and 2 pick built-in set 1 or 2 whatever the sex, and a Kol below 1 goes by sex. Above 2
// all four values are replaced from KolGr, indexed by the insured's own sex.
Parametre FertilitetsParametre(const TGrundlag& g, int s0) {
    const int m = g.Kol;
    int s = s0;
    if (m == 1 || m == 4 || m == 5) s = 1;
    if (m == 2) s = 2;
    Parametre r = s == 1 ? Parametre{0.15, 15, 28, 11} : Parametre{0.13, 12, 24, 7};
    if (m > 2) {
        // Rounded because the grid starts at 2X + 1 and the age loops start at X, so X must be a
        // whole age.
        r.X = std::nearbyint(static_cast<double>(g.KolGr[s0][4]));
        r.p = g.KolGr[s0][14];
        r.c = g.KolGr[s0][15];
        r.w = g.KolGr[s0][16];
    }
    return r;
}

// Expected births at half-year h (Simpson weights folded in), 0 up to the start age.
struct Beta {
    std::array<double, GitterTop + 1> v{};
    double operator()(long long h) const {
        if (h < 1 || h > GitterTop) throw std::out_of_range("fertilitetsgitter " + std::to_string(h));
        return v[static_cast<std::size_t>(h)];
    }
};

Beta Fertilitet(const Parametre& q) {
    Beta b;
    const int X = static_cast<int>(q.X);
    // Starts half a year past X: at t = X the exponent would divide by zero.
    for (int h = 2 * X + 1; h <= GitterTop; ++h) {
        const long double t = h / 2.0L;
        // Simpson with step 1/2 gives interior weights 4/6 at odd and 2/6 at even points. An even
        // end point should weigh 1/6, so the sums that use the grid take half of it off again.
        const long double vaegt = (h % 2 == 0) ? q.p / 3.0L : 2.0L * q.p / 3.0L;
        b.v[static_cast<std::size_t>(h)] =
            static_cast<double>(vaegt * std::pow(10.0L, -Divide((t - q.c) * (t - q.c), (t - X) * q.w)));
    }
    return b;
}

// Half-year terms the sums at insured age a run over: 2e, or 2a - 1 for a young
// insured. In 64 bits: the age limit is the row's own, whatever it holds.
long long Halvaar(long long a, long long e) { return 2 * a <= 2 * e ? 2 * a - 1 : 2 * e; }

double AnnOf(const std::array<double, AnnTop + 1>& ann, long long n) {
    if (n < 0 || n > AnnTop) throw std::out_of_range("annuitet i halvaar " + std::to_string(n));
    return ann[static_cast<std::size_t>(n)];
}

void Born1Kolonne(const Beta& beta, const std::array<double, AnnTop + 1>& ann, int X, int e, TKolonne& born1) {
    for (int a = 1; a <= 125; ++a) born1[a] = 0.0;
    for (int a = X; a <= 120; ++a) {
        const long long H = 2 * a, n = Halvaar(a, e);
        long double sum = 0.0L;
        for (long long u = 0; u <= n; ++u) sum += static_cast<long double>(beta(H - u)) * AnnOf(ann, n - u);
        // Takes off half the point u = 0. The far end needs no such step, since the annuity of
        // term 0 is 0.
        born1[a] = static_cast<double>(sum - 0.5L * beta(H) * AnnOf(ann, n));
    }
}

}  // namespace

void CalcBornerenteModel(TGrundformKontekst& ctx, const TYdelse& raekke) {
    const TYdelse row = raekke;
    TKommutation& blk = ctx.Blok();
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    const int nr = row.Koncnr, e = row.Evt;
    const long long L = row.Sudl;  // the row's end age, of any size
    const int s0 = ctx.Kunde.Lbr1;
    if (s0 < 1 || s0 > 2) throw std::out_of_range("koen " + std::to_string(s0));

    const Parametre q = FertilitetsParametre(g, s0);
    // Written as a negated range so that a NaN start age is refused too.
    if (!(q.X >= 1 && q.X <= 120)) throw std::out_of_range("startalder for boernemodellen");
    const int X = static_cast<int>(q.X);
    const Beta beta = Fertilitet(q);

    TEgtefelleTabel& slot = EgtefelleTabel[ctx.k];
    // Made before a rate of 1 is nudged below, so the key holds the rate as the block had it on
    // entry.
    const TBornNoegle noegle{g.Kol, q.p, q.X, q.c, q.w, blk.Rente};
    // Age limits outside 18..24 are computed each time, never cached.
    const bool cachebar = e >= 18 && e <= 24;
    // Sex 2 with limit 20 gives 7 + 2 = 9; the range is 0..13.
    const std::size_t flag = cachebar ? static_cast<std::size_t>((s0 - 1) * 7 + (e - 18)) : 0;

    if (cachebar && slot.BornKolonneKlar[flag] == 1 && slot.BornNoegle[flag] == noegle) {
        for (int a = 1; a <= 125; ++a) blk.Born1[a] = slot.BornKolonner.Born1Vaerdi(a, s0, e);
    } else {
        // A rate of 1 has logarithm 0, on which Divide would throw. The nudged rate stays in the
        // block.
        if (blk.Rente == 1.0) blk.Rente = 1.000000001;
        std::array<double, AnnTop + 1> ann{};
        const long double v = Divide(1.0L, blk.Rente), delta = std::log(static_cast<long double>(blk.Rente));
        for (int n = 1; n <= AnnTop; ++n)
            ann[static_cast<std::size_t>(n)] =
                static_cast<double>(Divide(1.0L - std::pow(v, n / 2.0L), delta));
        Born1Kolonne(beta, ann, X, e, blk.Born1);
        if (cachebar) {
            TBornKolonner& bk = slot.BornKolonner;
            for (int h = 1; h <= GitterTop; ++h) bk.BetaVaerdi(h, s0) = beta(h);
            bk.Ann = ann;
            // Must be stored before the formulas below, because number 841 overwrites the block's
            // Born1 with values per family.
            for (int a = 1; a <= 125; ++a) bk.Born1Vaerdi(a, s0, e) = blk.Born1[a];
            slot.BornNoegle[flag] = noegle;
            slot.BornKolonneKlar[flag] = 1;
        }
    }

    // Ages the number's formulas leave unwritten hold 0.
    for (int a = 10; a <= 119; ++a) blk.Born2[a] = 0.0;
    // Starts as all zeros, so ages the branches skip add nothing to the integrals.
    TKolonne f;
    TKolonne &B1 = blk.Born1, &B2 = blk.Born2;
    const TKolonne &Dx = blk.Dx, &Da = blk.DxAktiv, &myD = blk.MyDodBasis, &myI = blk.MyInvBasis;
    const auto slutalder = [&]() {
        // The integral takes the end age as one byte; unchecked, 326 would wrap to 70.
        if (L < 0 || L > 255) throw std::out_of_range("slutalder " + std::to_string(L));
        return static_cast<std::uint8_t>(L);
    };

    if (nr == 841) {
        // Value per family with at least one child under the limit.
        std::array<long double, 121> Y{};
        for (int a = X; a <= 120; ++a) {
            const long long n = Halvaar(a, e);
            long double y = 0.0L;
            for (long long u = 0; u <= n; ++u) y += beta(2 * a - u);
            y -= 0.5L * beta(2 * a);
            // Halves the far end point as well, as no annuity factor removes it here. For a <= e
            // that point is half year 1, where the curve is 0.
            if (e < a) y -= 0.5L * beta(2 * a - n);
            Y[static_cast<std::size_t>(a)] = y;
        }
        // Runs five ages past the end age because the integral's correction at L reads the
        // integrand there. An end age above 115 therefore throws.
        for (int a = X; a <= L + 5; ++a) {
            if (a > 120) throw std::out_of_range("boernemodel til alder " + std::to_string(a));
            // Chance of at least one child when Y are expected: Y = 1 gives about 0.632. Y = 0
            // gives 0, and the value is then set to 0 instead of divided.
            const long double div = 1.0L - std::pow(2.7182817459106L, -Y[static_cast<std::size_t>(a)]);
            B1[a] = div > 0 ? static_cast<double>(B1[a] / div) : 0.0;
            f[a] = static_cast<double>(static_cast<long double>(B1[a]) * Dx[a] * myD[a]);
        }
        IntegrateGregoryFrom(f, B2, slutalder());
        for (int a = X; a <= 100; ++a) B2[a] = static_cast<double>(DivideOverlevende(B2[a], Dx[a]));
    } else if (nr == 840 || nr == 842 || nr == 850) {
        for (int a = 10; a <= 120; ++a) f[a] = static_cast<double>(static_cast<long double>(B1[a]) * Dx[a] * myD[a]);
        IntegrateGregory110(f, B2);
        for (int a = X; a <= 100; ++a) B2[a] = static_cast<double>(DivideOverlevende(B2[a], Dx[a]));
    } else if (nr >= 940 && nr <= 949) {
        // 941 pays on death and 942 on disability of an active insured, 945 on either, 946 on
        // death whether active or not. 949 follows 945 up to age 60 and 946 from 61; for 943 the
        // integrand stays 0.
        for (int a = X; a <= 120; ++a) {
            const long double b1 = B1[a];
            long double v = 0.0L;
            const bool som945 = nr == 945 || (nr == 949 && a < 61);
            const bool som946 = nr == 946 || (nr == 949 && a >= 61);
            if (nr == 941) v = b1 * Da[a] * myD[a];
            if (nr == 942) v = b1 * Da[a] * myI[a];
            if (som945) v = (static_cast<long double>(myD[a]) + myI[a]) * b1 * Da[a];
            if (som946) v = b1 * Dx[a] * myD[a];
            f[a] = static_cast<double>(v);
        }
        const std::uint8_t Lb = slutalder();
        IntegrateGregoryFrom(f, B2, Lb);
        if (nr == 941 || nr == 942) {
            for (int a = X; a <= L; ++a) B2[a] = static_cast<double>(DivideOverlevende(B2[a], Da[a]));
            for (long long a = L; a <= 100; ++a) B2[a] = 0.0;
        } else if (nr == 943 || nr == 945 || nr == 946) {
            const TKolonne& D = nr == 946 ? Dx : Da;
            // The integral leaves B2[L] at 0, so the end-age term alone counts there. With D[L] =
            // 50, B1[L] = 2, an integral of 20 and D[a] = 100 the value is (100 + 20) / 100 = 1.2.
            for (int a = X; a <= L; ++a)
                B2[a] = static_cast<double>(DivideOverlevende(static_cast<long double>(D[L]) * B1[L] + B2[a], D[a]));
            for (long long a = L; a <= 100; ++a) B2[a] = B1[a];
        } else if (nr == 949) {
            // The end-age term is carried from L back to 60 by Dx and from 60 to a by DxAktiv,
            // matching the change of integrand at 61.
            for (int a = X; a <= 60; ++a)
                B2[a] = static_cast<double>(
                    DivideOverlevende(DivideOverlevende(Dx[L], Dx[60]) * Da[60] * B1[L] + B2[a], Da[a]));
            for (int a = 61; a <= L; ++a)
                B2[a] = static_cast<double>(DivideOverlevende(static_cast<long double>(Dx[L]) * B1[L] + B2[a], Dx[a]));
            // Must come last: with an end age below 60 the first loop has also written the ages
            // from L to 60, which are replaced here.
            for (long long a = L; a <= 100; ++a) B2[a] = B1[a];
        }
    }
}
