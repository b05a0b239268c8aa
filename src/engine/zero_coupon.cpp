// Values with the year-dependent zero-coupon rates of basis 1.
#include <stdexcept>
#include <cmath>

#include "engine/Grundform.h"
#include "engine/Intensitet.h"
#include "records/DecU.h"

namespace {

using L = long double;

// Rate of year Y, the year clamped to the rate table.
L Rate(const TGrundformKontekst& ctx, long long Y) {
    // Years outside the table take the rate at its nearest end, which also keeps the index below
    // in range.
    Y = std::clamp<long long>(Y, SatsFoersteAar, SatsSidsteAar);
    return ctx.Selskab.Grundlag[1].Satser[Y].NulKuponRente;
}

L Factor(const TGrundformKontekst& ctx, long long Y) {
    const L f = 1.0L + Rate(ctx, Y);
    // Callers divide by the factor and raise it to fractional powers, so it must be positive.
    if (f <= 0.0L) throw std::domain_error("nulkuponrente " + std::to_string(Y));
    return f;
}

// [integral from a to s of g] / den(a), g given for t = a..s-1 (and zero elsewhere).
template <class G>
double Integral(int a, int s, int gTil, const TKolonne& nevner, G g) {
    if (s < 0 || s > 255) throw std::out_of_range("slutalder " + std::to_string(s));
    TKolonne f, r;
    for (int t = std::max(a, 0); t <= gTil; ++t) f[t] = static_cast<double>(g(t));
    // The range check above makes this narrowing lossless.
    IntegrateGregoryFrom(f, r, static_cast<std::uint8_t>(s));
    return static_cast<double>(DivideOverlevende(r[a], nevner[a]));
}

}  // namespace

// Present value of one unit a year, each payment j discounted by the full factors of Y0+1 to
// Y0+j-1 and a part power of year Y0+j's own. With a flat rate of 0.02 and two years this gives
// 0.9902 + 0.9707 = 1.9609; a term of zero or less gives 0.
double CalcNulKuponAnnuity(TGrundformKontekst& ctx, int years, int Y0) {
    // A term read from a row's parameter can be anything; no payout runs for thousands of years,
    // and a loop to 2^31 would hang the calculation.
    if (years > 10000) throw std::out_of_range("annuity term");
    L sum = 0.0L, disc = 1.0L;
    for (int j = 1; j <= years; ++j) {
        const L f = Factor(ctx, static_cast<long long>(Y0) + j);
        sum += disc / PowerL(f, 0.5L / PowerL(f, 1.0L / 12.0L));
        disc /= f;
    }
    return static_cast<double>(sum);
}

// The term e does not shrink as t nears s, so unlike in B and C the integrand is tabulated beyond
// s.
double CalcNulKuponA(TGrundformKontekst& ctx, int a) {
    const TKommutation& K = ctx.Blok();
    const TYdelse& y = ctx.Ydelser[ctx.Raekke];
    const int s = y.Sudl, e = y.Evt;
    const long long YB = ctx.Kunde.Begynd.year;
    return Integral(a, s, s + 5, K.Dx, [&](int t) {
        return static_cast<L>(CalcNulKuponAnnuity(ctx, e, static_cast<int>(YB + t - a))) * K.MyDod[t] * K.Dx[t];
    });
}

double CalcNulKuponB(TGrundformKontekst& ctx, int a) {
    const TKommutation& K = ctx.Blok();
    const TYdelse& y = ctx.Ydelser[ctx.Raekke];
    const int s = y.Sudl;
    const long long YB = ctx.Kunde.Begynd.year;
    const int x0 = K.Alder;
    // At t = s the remaining term s - t is 0 and so is the annuity, hence the stop at s - 1.
    return Integral(a, s, s - 1, K.Lx, [&](int t) {
        return static_cast<L>(CalcNulKuponAnnuity(ctx, s - t, static_cast<int>(YB + t - x0))) *
               K.DiskontNulKupon[t] * K.MyDod[t] * K.Lx[t];
    });
}

double CalcNulKuponC(TGrundformKontekst& ctx, int a) {
    const TKommutation& K = ctx.Blok();
    const TYdelse& y = ctx.Ydelser[ctx.Raekke];
    const int s = y.Sudl, e = y.Evt;
    const long long YU = ctx.Kunde.Udlob.year;
    return Integral(a, s, s - 1, K.Lx, [&](int t) {
        // Starting at YU - m puts the last payment in year YU: with e = 10, s = 65, t = 60 and YU
        // = 2040, m is 5 and the payments use 2036 to 2040.
        const int m = std::min(e, s - t);
        return static_cast<L>(CalcNulKuponAnnuity(ctx, m, static_cast<int>(YU - m))) * K.DiskontNulKupon[t] *
               K.MyDod[t] * K.Lx[t];
    });
}

void ApplyNulKuponRente(TGrundformKontekst& ctx) {
    const TKommutation& K = ctx.Blok();
    const std::uint8_t c = ctx.Raekke;
    const TYdelse& y = ctx.Ydelser[c];
    const int s = y.Sudl, e = y.Evt, x0 = K.Alder, nr = y.Koncnr;
    ctx.ArbejdsAar = ctx.Kunde.Begynd.year;
    const long long W = ctx.ArbejdsAar;
    const L A = nr == 185 ? CalcNulKuponAnnuity(ctx, e, static_cast<int>(W + s - x0)) : 1.0L;
    for (int a = x0; a <= s; ++a) {
        // One year's rate covers the whole remaining span: with x0 = 60, s = 65 and W = 2024, age
        // 62 uses the 2026 factor to the power -3.
        const L d = a == s ? 1.0L : PowerL(Factor(ctx, W + a - x0), -static_cast<L>(s - a));
        const float v = static_cast<float>(A * d);
        for (int art = Vaerdi; art <= VaerdiDod; ++art) ctx.F(c, a, art) = v;
    }
    if (nr == 185 && e > 1)
        for (int j = 1; j <= e - 1; ++j) {
            const float v = static_cast<float>(CalcNulKuponAnnuity(ctx, e - j, static_cast<int>(W + s - x0 + j)));
            for (int art = Vaerdi; art <= VaerdiDod; ++art) ctx.F(c, j, art) = v;
        }
}
