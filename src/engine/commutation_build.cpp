// The commutation block of one basis, in the order of its steps.
#include <cmath>

#include "engine/Grundform.h"
#include "engine/Intensitet.h"
#include "engine/IntensitetIntern.h"
#include "records/DecU.h"

namespace {

// Five ages beyond 120, because the Gregory corrections look up to five ages ahead.
constexpr int Top = 125;

long double Round6(long double x) { return std::nearbyint(x * 1e6L) / 1e6L; }

void PremieDivisor(TGrundformKontekst& ctx) {
    TKommutation& K = ctx.Blok();
    const long double g = ctx.Selskab.PrmGodsRente;
    if (1.0L + g / 100.0L <= 0.0L) throw std::domain_error("forudbetalingsrente");
    long double h = -std::log(1.0L + g / 100.0L);
    // With no interest both numerator and denominator would be 0. The tiny h gives the limit
    // instead: PrmRate 12 and TegnOmk 0 yield 0.083333, a twelfth of a year.
    if (h == 0.0L) h = 1e-12L;
    const long double m = ctx.Kunde.PrmRate;
    const long double den = 12.0L * (1.0L - std::exp(h / 12.0L)) *
                            (1.0L - static_cast<long double>(ctx.Selskab.TegnOmk) / 100.0L);
    const long double divisor = Round6(Divide(1.0L - std::exp(Divide(h, m)), den));
    const long double aarlig = Round6(Divide(1.0L - std::exp(h), den));
    const long double faktor = Divide(divisor, aarlig);
    // only finite values get this far, so the saved basis never holds inf or NaN
    K.PrmDivisor = static_cast<double>(divisor);
    K.PrmDivisorFaktor = static_cast<double>(faktor);
    // The divisor is also written back to the company's basis, in single precision.
    ctx.Selskab.Grundlag[ctx.k].PrmDivisor() = static_cast<float>(K.PrmDivisor);
}

void NulKuponDiskontering(TGrundformKontekst& ctx) {
    TKommutation& K = ctx.Blok();
    const int x0 = K.Alder;
    // Up to five ages below the current one are left undiscounted, so that corrections reaching
    // there find values. Age x0 itself is overwritten by the next loop.
    for (int a = std::max(1, x0 - 5); a <= x0 && a <= Top; ++a) K.Dx[a] = K.Lx[a];
    // Time from the start to each age: 6 months give -0.5 at x0 and 0.5 a year later. With 0
    // months the -1 becomes 0, so x0 is not discounted.
    long double t = static_cast<long double>(K.AlderMaaneder) / 12.0L - 1.0L;
    if (t == -1.0L) t = 0.0L;
    long long Y = static_cast<long long>(ctx.Kunde.Begynd.year) - 1;
    const TGrundlag& g1 = ctx.Selskab.Grundlag[1];
    for (int a = std::max(1, x0); a <= Top; ++a) {
        // Y advances with age and stops at the last rate year, so all later ages use that year's
        // rate. The rates come from basis 1 whatever k is.
        Y = std::min<long long>(Y + 1, SatsSidsteAar);
        const long double z = g1.Satser[std::max<long long>(Y, SatsFoersteAar)].NulKuponRente;
        if (1.0L + z <= 0.0L) throw std::domain_error("nulkuponrente " + std::to_string(Y));
        const long double disk = PowerL(1.0L + z, -t);
        K.DiskontNulKupon[a] = static_cast<double>(disk);
        t += 1.0L;
        K.Dx[a] = static_cast<double>(K.Lx[a] * disk);
    }
}

}  // namespace

void BuildGrundlagTabel(TGrundformKontekst& ctx, int nulKupon) {
    TKommutation& K = ctx.Blok();
    // Only the valid flag and the sex are compared. After any other change, such as a new rate or
    // zero-coupon flag, the caller must reset Gyldig to get a rebuild.
    if (!(K.Gyldig == 1 && K.Kon == ctx.Kunde.Lbr1)) {
        // Cleared first and set last, so an exception midway leaves the block marked invalid.
        K.Gyldig = 0;
        PremieDivisor(ctx);
        const TForsikredeParametre p = ForsikredesParametre(ctx);
        K.BWRFaktor = p.BWRFaktor;

        double rente = ctx.RenteK;
        if (rente == 0.0) rente = 1.00000001;
        if (rente < 0.0) throw std::domain_error("negativ rentefaktor");
        K.Rente = rente;
        K.MdrRente = static_cast<double>(PowerL(rente, 1.0L / 12.0L) - 1.0L);
        K.Kon = static_cast<std::uint8_t>(ctx.Kunde.Lbr1);

        ForsikredesKolonner(ctx, p);
        // The order matters: zero-coupon discounting multiplies Lx, so the survivor numbers must
        // be final before it runs.
        if (ctx.Kunde.SelskabKode >= 45 && ctx.Kunde.SelskabKode <= 49) Overlevelsestal(ctx);
        if (nulKupon == 1) NulKuponDiskontering(ctx);
        ModificeretDod(ctx);

        // Comes after the last step that changes Dx, since DxAktiv and the integrals below are
        // derived from it.
        for (int a = 1; a <= Top; ++a)
            K.DxAktiv[a] = static_cast<double>(static_cast<long double>(K.Dx[a]) * K.PAktiv[a]);
        IntegrateGregory110(K.Dx, K.Nx);
        IntegrateGregory110(K.DxAktiv, K.NxAktiv);

        const double v = 1.0 / rente;
        const double delta = static_cast<double>(std::log(static_cast<long double>(rente)));
        K.AnnuitetSikker.V = v;
        K.AnnuitetSikker.Delta = delta;
        K.AnnuitetSikker.set(0, 0.0);
        long double vn = 1.0L;
        for (int n = 1; n <= TAnnuitetSikker::Gemt; ++n) {
            vn *= v;
            K.AnnuitetSikker.set(n, v == 1.0 ? n : static_cast<double>(Divide(1.0L - vn, delta)));
        }

        // With a rate that varies by year the shortcut below does not hold, so Dx times the death
        // intensity is integrated directly, with Dxy holding the integrand.
        if (nulKupon == 1) {
            for (int a = 1; a <= Top; ++a)
                K.Dxy[a] = static_cast<double>(static_cast<long double>(K.Dx[a]) * K.MyDod[a]);
            IntegrateGregory110(K.Dxy, K.Mx);
        } else {
            const long double lnRente = std::log(static_cast<long double>(rente));
            // At a constant rate Mx = Dx - ln(rate) * Nx. With Dx = 1000, Nx = 15000 and rate 1.05
            // this is 1000 - 731.9 = 268.1.
            for (int a = 10; a <= 110; ++a)
                K.Mx[a] = static_cast<double>(static_cast<long double>(K.Dx[a]) - lnRente * K.Nx[a]);
        }
        K.Gyldig = 1;
    }
    // Outside the validity test, so the co-insured's columns are renewed on each call even when
    // the block is reused.
    if (ctx.Kunde.Lbr2 > 0)
        BuildDodTavle(ctx);
    else
        for (int a = 1; a <= Top; ++a) K.MyDody[a] = 0.0;
}
