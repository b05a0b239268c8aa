// Premium annuity factors and the extra premium columns that the members share.
#include <stdexcept>
#include <cmath>

#include "engine/Grundform.h"
#include "records/DecU.h"

namespace {

using L = long double;

// The single-life or two-life columns a premium factor is taken on.
struct Kolonner {
    const TKolonne &N, &D, &NA, &DA;
};

struct Slut {
    L N, NA;  // N and N-active at the premium end
};

void Skriv(TGrundformKontekst& ctx, std::uint8_t c, int a, L v) { ctx.F(c, a, PrmFaktor) = static_cast<float>(v); }

// Steps 1-4 of the premium factor: plain life annuity without waiver, active
// annuity with waiver to the end, or waiver to 67 and life annuity after it.
void PremieFaktor(TGrundformKontekst& ctx, std::uint8_t c, const Kolonner& k, const Slut& slut, bool udenFritagelse,
                  bool medTillaeg) {
    const TKommutation& K = ctx.Blok();
    const TKunde& ku = ctx.Kunde;
    const int x0 = K.Alder;
    const int n = ctx.Ydelser[c].Pudl;
    const L PD = K.PrmDivisor;
    if (udenFritagelse) {
        for (int a = x0; a <= n; ++a) Skriv(ctx, c, a, DivideOverlevende(k.N[a] - slut.N, k.D[a] * PD));
        return;
    }
    if (n < 68) {
        for (int a = x0; a <= n; ++a) Skriv(ctx, c, a, DivideOverlevende(k.NA[a] - slut.NA, k.DA[a] * PD));
    } else {
        const L efter67 = DivideOverlevende((k.N[67] - slut.N) * k.DA[67], k.D[67]);
        for (int a = x0; a <= 67; ++a)
            Skriv(ctx, c, a,
                  Divide(DivideOverlevende(k.NA[a] - k.NA[67], k.DA[a]) + DivideOverlevende(efter67, k.DA[a]), PD));
        for (int a = 67; a <= n; ++a) Skriv(ctx, c, a, DivideOverlevende(k.N[a] - slut.N, k.D[a] * PD));
    }
    if (medTillaeg && ku.Faktor50 == 1 && ku.Fak429 == 0) {
        L f = 1.0L + static_cast<L>(ku.Faktor429);
        const int nr = ctx.Ydelser[c].Koncnr;
        if (nr >= 301 && nr <= 399) f /= 1.2L;
        if (f < 1.0L) f = 1.0L;
        for (int a = x0; a <= n; ++a)
            Skriv(ctx, c, a,
                  Divide(f * DivideOverlevende(k.NA[a] - slut.NA, k.DA[a]) -
                             (f - 1.0L) * DivideOverlevende(k.N[a] - slut.N, k.D[a]),
                         PD));
    }
}

Kolonner EnLiv(const TKommutation& K) { return {K.Nx, K.Dx, K.NxAktiv, K.DxAktiv}; }

}  // namespace

void CalcPremieFaktor(TGrundformKontekst& ctx, std::uint8_t c) {
    const TKommutation& K = ctx.Blok();
    const int n = ctx.Ydelser[c].Pudl;
    const bool uden = ctx.Kunde.PrmFritag <= 0 || K.Alder >= 68;
    // the end columns are read only where a loop runs
    const bool tom = K.Alder > n && (uden || n < 68);
    const Slut slut = tom ? Slut{0, 0} : Slut{K.Nx[n], K.NxAktiv[n]};
    PremieFaktor(ctx, c, EnLiv(K), slut, uden, true);
}

void CalcPremieFaktorFrac(TGrundformKontekst& ctx, std::uint8_t c, std::uint8_t d, float phi) {
    const TKommutation& K = ctx.Blok();
    const int n = ctx.Ydelser[c].Pudl;
    // The end age comes from the row as entered: keep m and m + 1 inside int before they index.
    const long long m64 = static_cast<long long>(n) - d;
    if (m64 < -1000000 || m64 > 1000000) throw std::out_of_range("premium end age");
    const int m = static_cast<int>(m64);
    const L p = phi;
    const bool uden = ctx.Kunde.PrmFritag < 1;
    const bool tom = K.Alder > n && (uden || n < 68);
    const Slut slut = tom ? Slut{0, 0}
                          : Slut{p * K.Nx[m + 1] + (1.0L - p) * K.Nx[m], p * K.NxAktiv[m + 1] + (1.0L - p) * K.NxAktiv[m]};
    PremieFaktor(ctx, c, EnLiv(K), slut, uden, true);
}

void CalcPremieFaktorTolivs(TGrundformKontekst& ctx, std::uint8_t c) {
    const TKommutation& K = ctx.Blok();
    const int n = ctx.Ydelser[c].Pudl;
    const bool uden = ctx.Kunde.PrmFritag < 1;
    const bool tom = K.Alder > n && (uden || n < 68);
    const Slut slut = tom ? Slut{0, 0} : Slut{K.Nxy[n], K.NxyAktiv[n]};
    PremieFaktor(ctx, c, {K.Nxy, K.Dxy, K.NxyAktiv, K.DxyAktiv}, slut, uden, false);
}

void CalcExtraColumn136(TGrundformKontekst& ctx, std::uint8_t c) {
    const TKommutation& K = ctx.Blok();
    const int n = ctx.Ydelser[c].Pudl;
    const L PD = K.PrmDivisor;
    for (int a = K.Alder; a <= n - 1; ++a)
        Skriv(ctx, c, a,
              Divide(DivideOverlevende(K.NxAktiv[a] - K.NxAktiv[n], K.DxAktiv[a]) + K.AnnuitetSikker[n - a] -
                         DivideOverlevende(K.Nx[a] - K.Nx[n], K.Dx[a]),
                     PD));
    Skriv(ctx, c, n, 0.0L);
}

void CalcExtraColumn137(TGrundformKontekst& ctx, std::uint8_t c) {
    const TKommutation& K = ctx.Blok();
    const int n = ctx.Ydelser[c].Pudl;
    const L PD = K.PrmDivisor;
    for (int a = K.Alder; a <= n - 1; ++a) Skriv(ctx, c, a, Divide(K.AnnuitetSikker[n - a], PD));
    Skriv(ctx, c, n, 0.0L);
}
