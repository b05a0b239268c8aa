// Spouse tables ("fx.ps", "fy.ps" or computed), the cache, the spouse's columns
// and the value columns of the collective spouse's pensions.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Egtefelle.h"
#include "engine/Intensitet.h"
#include "engine/dan_koll.h"
#include "records/DecU.h"

// Shared by all calculations in the process. The slots are indexed in two ways: the file tables by
// sex (1, 2, or 3, 4 when Kol is 4), the spouse columns by basis and then sex. One slot can
// therefore hold a table and columns that have nothing to do with each other.
TEgtefelleCache EgtefelleTabel;

// Only the flags are dropped. Old tables and columns stay in memory, but the next use reads or
// builds them again.
void ResetEgtefelleTabel() {
    for (TEgtefelleTabel& slot : EgtefelleTabel.Slot) {
        slot.TabelHentet = 0;
        slot.EgtefelleKolonneKlar.fill(0);
        slot.BornKolonneKlar.fill(0);
    }
}

// On false the table is untouched, because nothing is stored until the whole block has been read.
// A longer file is accepted and its tail ignored. Cells are 4-byte floats in the machine's own
// byte order, row after row.
bool LaesEgtefelleFil(const std::string& filnavn, TEgtefelleMatrix& tabel) {
    // Only a plain file: opening a FIFO of that name would block the calculation for ever.
    std::error_code fejl;
    if (!std::filesystem::is_regular_file(filnavn, fejl)) return false;
    std::ifstream f(filnavn, std::ios::binary);
    if (!f) return false;
    std::vector<char> buf(EgtefelleFilBytes);
    f.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    if (static_cast<std::size_t>(f.gcount()) != buf.size()) return false;
    for (int r = 1; r <= 120; ++r)
        for (int c = 1; c <= TEgtefelleMatrix::N; ++c) {
            float v;
            std::memcpy(&v, buf.data() + ((r - 1) * TEgtefelleMatrix::N + (c - 1)) * 4, sizeof v);
            tabel.set(r, c, v);
        }
    // The file ends at row 120; the rest is zeroed so that a reused slot keeps nothing from an
    // earlier load.
    for (int r = 121; r <= TEgtefelleMatrix::N; ++r)
        for (int c = 1; c <= TEgtefelleMatrix::N; ++c) tabel.set(r, c, 0.0f);
    return true;
}

namespace {

// Birth years outside this range share the columns of the nearest end year.
constexpr int KohorteFra = 1850, KohorteTil = 2060;

void TabelFejl(TPrognose& p, const std::string& linje1) {
    SetFejlLinje(p, 1, linje1);
    SetFejlLinje(p, 2, "Ægtefællepensioner kan ikke regnes");
    p.FejlAntal = 2;
}

// Both sexes lie side by side for each age: age 1 gives 0 and 1, age 30 with sex 2 gives 59.
// IntPos starts at age 10 instead, so age 119 with sex 2 gives 219.
std::size_t AnnPos(int alder, int s) { return static_cast<std::size_t>((alder - 1) * 2 + (s - 1)); }
std::size_t IntPos(int alder, int s) { return static_cast<std::size_t>((alder - 10) * 2 + (s - 1)); }

// Spouse death parameters for sex s of the insured (B reduced by 10).
TMakeham EgtefelleParametre(TGrundformKontekst& ctx, int s) {
    const int k = ctx.k;
    const TGrundlag& g = ctx.Selskab.Grundlag[k];
    // Used for every Kol except 3 and 4, which take the basis's own parameters for the opposite
    // sex (3 - s).
    double A = 0.0005, B = s == 1 ? 5.728 : 5.88, C = 0.038;
    if (g.Kol == 3 || g.Kol == 4) {
        const int sp = 3 - s;
        A = g.Makeham[0][1][sp];
        B = g.Makeham[1][1][sp];
        C = g.Makeham[2][1][sp];
    }
    // The cohort shift works on the unreduced B, so it has to come before the 10 is taken off.
    if (g.G82Radix > 1900) ApplyKohorteSkift(ctx, B, C, k);
    return {A, B - 10.0, C};
}

// Discounted survivors of a spouse from age 1 and their Gregory integral.
void SpouseColumns(const TMakeham& m, double rente, TKolonne& D, TKolonne& N) {
    // The interest is a factor, not a rate: 1.03 discounts age j by 1.03 to the power -j. The
    // level of D does not matter, as later steps use only ratios of N to D.
    const long double v = Divide(1.0L, rente);
    for (int j = 1; j <= 125; ++j)
        D[j] = static_cast<double>(std::pow(v, static_cast<long double>(j)) * MakehamOverlevelse(m, j));
    IntegrateGregory110(D, N);
}

// The block's columns must be filled on every call, also on a cache hit, because
// CalcEgtefellePension overwrites the integral column with annuity factors. The cache is saved
// here, before that happens.
void SpouseColumnsOfBasis(TGrundformKontekst& ctx, int s) {
    TKommutation& blk = ctx.Blok();
    TEgtefelleTabel& slot = EgtefelleTabel[ctx.k];
    const TMakeham m = EgtefelleParametre(ctx, s);
    const TEgtefelleNoegle noegle{ctx.Selskab.Grundlag[ctx.k].Kol, m.A, m.B, m.C, blk.Rente};
    // The key holds everything the columns depend on, so a changed interest or parameter forces a
    // rebuild without a reset.
    if (slot.EgtefelleKolonneKlar[s - 1] == 1 && slot.EgtefelleNoegle[s - 1] == noegle) {
        for (int j = 1; j <= 125; ++j) blk.EgtefelleAnnuitet[j] = slot.EgtefelleAnnuitet[AnnPos(j, s)];
        for (int j = 10; j <= 119; ++j) blk.EgtefelleIntegral[j] = slot.EgtefelleIntegral[IntPos(j, s)];
        return;
    }
    SpouseColumns(m, blk.Rente, blk.EgtefelleAnnuitet, blk.EgtefelleIntegral);
    for (int j = 1; j <= 125; ++j) slot.EgtefelleAnnuitet[AnnPos(j, s)] = blk.EgtefelleAnnuitet[j];
    for (int j = 10; j <= 119; ++j) slot.EgtefelleIntegral[IntPos(j, s)] = blk.EgtefelleIntegral[j];
    slot.EgtefelleNoegle[s - 1] = noegle;
    slot.EgtefelleKolonneKlar[s - 1] = 1;
}

// The numbers that have value columns of their own. Derived members ask under one of these: 801
// and 802 as 814, 812 as 815 and then 810.
bool ErVaerdiNummer(int nr) {
    return nr == 810 || nr == 814 || nr == 815 || nr == 816 || nr == 820 || nr == 830;
}

// The trapezoid over the spouse ages lo..hi of f(j)·T(a, j); nothing for an
// empty window.
template <class F>
long double Trapez(const TEgtefelleMatrix& T, int a, int lo, int hi, F f) {
    // Sums every age in full, then takes off half of each end. Products 2, 3, 4 give 9 - 3 = 6; a
    // window of one age gives 0.
    if (hi < lo) return 0.0L;
    long double sum = 0.0L;
    for (int j = lo; j <= hi; ++j) sum += f(j) * T.get(a, j);
    return sum - 0.5L * (f(hi) * T.get(a, hi) + f(lo) * T.get(a, lo));
}

// The spouse-age window of insured age a for the row's number; an empty window
// (hi < lo) ends at lo - 1. The row's ages are taken in 64 bits, whatever they hold.
void Vindue(int nr, long long n, int a, int& lo, int& hi) {
    // For a = 40 the window is 10..102, for a = 80 it is 18..119. With 815 and n = 60 it stops at
    // 60, with 816 and n = 10 at 109.
    lo = std::max(a - 62, 10);
    long long h = std::min(a + 62, 119);
    if (nr == 815) h = std::min(h, n);
    if (nr == 816) h = std::min(h, 119 - n);
    // With 815 and n = 5 the upper end would be 5; it becomes 9, one below lo, which Trapez takes
    // as empty.
    hi = static_cast<int>(std::max<long long>(h, lo - 1));
}

// 814, and 816 unless its limit age is 110, value per spouse left.
bool DelesMedP(int nr, long long L) { return nr == 814 || (nr == 816 && L != 110); }

// Steps from W(a) (in EgtefelleVaerdi2, ages x0 - 1 .. 119) to the value columns.
void ValueColumns(TGrundformKontekst& ctx, const TYdelse& row, const TEgtefelleMatrix& T, const TKolonne& W) {
    TKommutation& blk = ctx.Blok();
    const int x0 = blk.Alder, nr = row.Koncnr;
    const long long L = row.Sudl;
    const bool delP = DelesMedP(nr, L);

    TKolonne g;
    for (int a = x0 - 1; a <= 119; ++a) {
        long double v = static_cast<long double>(blk.MyDodBasis[a]) * blk.Dx[a] * W[a] * T.P(a);
        // Up to age L the share P cancels out; above it P(a) / P(L) remains. With L = 65, P(65) =
        // 0.75 and P(70) = 0.6, age 70 keeps 0.8.
        if (delP) v = Divide(v, L < a ? T.P(L) : T.P(a));
        g[a] = static_cast<double>(v);
    }
    IntegrateGregory110(g, blk.EgtefelleVaerdi1);

    if (nr != 830) {
        // Turns the integral into a value per survivor at age a. Above 105 both columns keep their
        // raw contents.
        for (int a = x0 - 1; a <= 105; ++a) {
            blk.EgtefelleVaerdi1[a] = static_cast<double>(DivideOverlevende(blk.EgtefelleVaerdi1[a], blk.Dx[a]));
            long double v = static_cast<long double>(W[a]) * T.P(a);
            if (delP) {
                if (L < a)
                    v = Divide(v, T.P(L));
                else if (T.P(a) > 0)
                    v /= T.P(a);
            }
            blk.EgtefelleVaerdi2[a] = static_cast<double>(v);
        }
    } else {
        // An unmarried insured's cover up to the end age e.
        const long long e = L;
        const TKolonne &Nx = blk.Nx, &Dx = blk.Dx, &Da = blk.DxAktiv;
        if (e == 67) {
            TKolonne w;
            // Same expression as in CalcGrundform414; the drop from w(t) to w(t + 1) is the part
            // belonging to disability within that year of age.
            for (int t = x0 - 1; t <= 67; ++t)
                w[t] = static_cast<double>(static_cast<long double>(Nx[t]) * blk.PAktiv[t] - blk.NxAktiv[t]);
            // Share by age: 0 up to 60, 0.4 at 64, 0.6 at 65 and 1.0 at 67, rising twice as fast
            // after 64.
            const auto u = [](int t) {
                long double r = 0.0L;
                if (t > 60) r += 0.1L * (t - 60);
                if (t > 64) r += 0.1L * (t - 64);
                return r;
            };
            // The part for an insured still active at 67, to which the yearly disability parts are
            // added before dividing by the active survivors at a.
            const long double Xv = DivideOverlevende((1.0L - T.P(67)) * Da[67] * Nx[67], Dx[67]);
            for (int a = 16; a <= 67; ++a) {
                long double sum = 0.0L;
                // Each year uses the mean of u and of 1 - P at its two ends; for t = 66 the mean
                // share is (0.8 + 1.0) / 2 = 0.9. The final division by 2 belongs to the mean of
                // u. At a = 67 the loop is empty.
                for (int t = std::max(60, a); t <= 66; ++t)
                    sum += (u(t) + u(t + 1)) * (1.0L - (static_cast<long double>(T.P(t)) + T.P(t + 1)) / 2) *
                           (static_cast<long double>(w[t]) - w[t + 1]) / 2;
                const double v = static_cast<double>(DivideOverlevende(Xv + sum, Da[a]));
                blk.EgtefelleVaerdi1[a] = v;
                blk.EgtefelleVaerdi2[a] = v;
                if (a >= 60)
                    blk.EgtefelleVaerdi2[a] = static_cast<double>(
                        blk.EgtefelleVaerdi2[a] + DivideOverlevende((1.0L - T.P(a)) * u(a) * Nx[a], Dx[a]));
            }
        } else {
            // A life annuity deferred to age e, weighted with the unmarried share at e; both
            // columns get the same value.
            for (long long a = x0 - 1; a <= e; ++a) {
                const double v = static_cast<double>(DivideOverlevende((1.0L - T.P(e)) * Nx[e], Dx[a]));
                blk.EgtefelleVaerdi1[a] = v;
                blk.EgtefelleVaerdi2[a] = v;
            }
        }
        // Starts after e because the ages up to e already hold finished values; above e the column
        // is still the undivided integral.
        for (long long a = e + 1; a <= 105; ++a)
            blk.EgtefelleVaerdi1[a] = static_cast<double>(DivideOverlevende(blk.EgtefelleVaerdi1[a], Dx[a]));
    }

    const float samlev = ctx.Kunde.Samlev;
    // A percentage on the first column only: 10 multiplies it by 1.1. EgtefelleVaerdi2 is not
    // raised.
    if (samlev > 0)
        for (int a = x0 - 1; a <= 100; ++a)
            blk.EgtefelleVaerdi1[a] = static_cast<double>(blk.EgtefelleVaerdi1[a] * (1.0L + samlev / 100.0L));
}

void CalcEgtefellePension(TGrundformKontekst& ctx, const TYdelse& row, const TEgtefelleMatrix& T) {
    TKommutation& blk = ctx.Blok();
    const int x0 = blk.Alder, nr = row.Koncnr;
    const long long n = row.Evt, L = row.Sudl;
    // Other numbers leave the value columns as they were.
    if (!ErVaerdiNummer(nr)) return;

    // The spouse's annuity factors replace the integral column.
    const TKolonne D = blk.EgtefelleAnnuitet, N = blk.EgtefelleIntegral;
    // An alias of the block's integral column, overwritten below; N is a copy taken first because
    // the differences need the integral at other ages too.
    TKolonne& aa = blk.EgtefelleIntegral;
    if (nr == 810 || nr == 814 || nr == 830) {
        for (int j = 10; j <= 119; ++j) aa[j] = static_cast<double>(Divide(N[j], D[j]));
    } else if (nr == 815) {
        // Annuity that ends at spouse age n. Cells above n keep the integral, but Vindue ends at n
        // too, so they are not read.
        if (n > 9)
            for (long long j = 10; j <= n; ++j)
                aa[j] = static_cast<double>(Divide(static_cast<long double>(N[j]) - N[n], D[j]));
    } else if (nr == 816) {
        // Annuity for n years from the spouse's age j. The limit keeps j + n within 119: n = 10
        // stops at j = 109.
        if (119 - n > 9)
            for (long long j = 10; j <= 119 - n; ++j)
                aa[j] = static_cast<double>(Divide(static_cast<long double>(N[j]) - N[j + n], D[j]));
    }

    TKolonne& W = blk.EgtefelleVaerdi2;
    for (int a = x0 - 1; a <= 119; ++a) {
        int lo, hi;
        Vindue(nr, n, a, lo, hi);
        long double v;
        // With L = 60 and n = 10 the deferment is 10 years at a = 55, 7 at a = 63 and 0 from a =
        // 70.
        if (nr == 820) {
            // Deferred by m years: n before the limit age L, the rest of n after it.
            long long m = a < L ? n : (a < L + n ? L + n - a : 0);
            const auto f = [&](long long j, long long mm) { return Divide(N[j + mm], D[j]); };
            v = 0.0L;
            for (long long j = lo; j <= hi - m; ++j) v += f(j, m) * T.get(a, j);
            // Keeps the index hi + m within 119.
            m = std::min(m, 119LL - hi);
            v -= 0.5L * (f(hi, m) * T.get(a, hi) + f(lo, m) * T.get(a, lo));
        } else {
            v = Trapez(T, a, lo, hi, [&](int j) { return static_cast<long double>(aa[j]); });
        }
        W[a] = static_cast<double>(v);
    }
    // W refers to EgtefelleVaerdi2, which ValueColumns writes while still reading W, so it gets a
    // copy.
    const TKolonne Wk = W;
    ValueColumns(ctx, row, T, Wk);
}

// Spouse columns D and N of one spouse birth year under the cohort parameters.
struct KohorteKolonner {
    TKolonne D, N;
};

// Here the spouse's mortality depends on birth year, so each pair of ages needs its own columns
// and no single annuity column can be prepared in advance.
void CalcEgtefellePensionMode3(TGrundformKontekst& ctx, const TYdelse& row, const TEgtefelleMatrix& T) {
    TKommutation& blk = ctx.Blok();
    const int x0 = blk.Alder, nr = row.Koncnr;
    const long long n = row.Evt;
    TKolonne& W = blk.EgtefelleVaerdi2;
    const bool medW = nr == 810 || nr == 814 || nr == 815 || nr == 816;
    // 820 and 830 end here with both columns at zero, without going through ValueColumns.
    if (!medW) {
        // No spouse's annuity for these numbers: their values are 0.
        for (int a = x0 - 1; a <= 119; ++a) W[a] = 0.0;
        TKolonne nul;
        IntegrateGregory110(nul, blk.EgtefelleVaerdi1);
        return;
    }

    // Columns of the spouse birth years asked for, built on first use.
    const int sp = 3 - ctx.Kunde.Lbr1;
    const double rente = blk.Rente;
    // Lives for this call only; an empty pointer means the year has not been built.
    std::vector<std::unique_ptr<KohorteKolonner>> aar(KohorteTil - KohorteFra + 1);
    const auto kolonner = [&](long long Y) -> const KohorteKolonner& {
        Y = std::clamp<long long>(Y, KohorteFra, KohorteTil);
        auto& p = aar[static_cast<std::size_t>(Y - KohorteFra)];
        if (!p) {
            p = std::make_unique<KohorteKolonner>();
            TMakeham m;
            FindKohorteMakeham(ctx, m.A, m.B, m.C, Y, sp);
            SpouseColumns(m, rente, p->D, p->N);
        }
        return *p;
    };

    const long long fodt = ctx.Kunde.Fodt1.year;
    for (int a = x0 - 1; a <= 119; ++a) {
        int lo, hi;
        Vindue(nr, n, a, lo, hi);
        W[a] = static_cast<double>(Trapez(T, a, lo, hi, [&](int j) -> long double {
            // A spouse aged j when the insured is a was born in fodt + a - j: 1960 + 65 - 62 =
            // 1963. Ages 66 and 63 give the same year, so its columns are reused.
            const KohorteKolonner& c = kolonner(fodt + a - j);
            long double N = c.N[j];
            if (nr == 815) N -= c.N[n];
            if (nr == 816) N -= c.N[j + n];
            return Divide(N, c.D[j]);
        }));
    }
    const TKolonne Wk = W;
    ValueColumns(ctx, row, T, Wk);
}

}  // namespace

// The result points either into the caller's beregnet or into the shared cache, so beregnet must
// outlive its use. Null means that a message has been set. On success the block also holds the
// spouse columns that the pension formulas read.
const TEgtefelleMatrix* LoadEgtefelleTabel(TGrundformKontekst& ctx, TEgtefelleMatrix& beregnet, std::uint8_t& s) {
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    const int kol = g.Kol;
    int sex = ctx.Kunde.Lbr1;
    // Kol 1 and 2 fix the sex whatever Lbr1 holds.
    if (kol == 1) sex = 1;
    if (kol == 2) sex = 2;
    if (sex < 1 || sex > 2) throw std::out_of_range("koen " + std::to_string(sex));
    s = static_cast<std::uint8_t>(sex);

    const TEgtefelleMatrix* tabel;
    if (kol == 3) {
        CalcKollTabel(ctx.Kunde, ctx.k, ctx.Selskab, beregnet);
        tabel = &beregnet;
    } else {
        // Kol 4 reads the same two files but keeps them in slots 3 and 4: sex 2 uses fy.ps in slot
        // 4.
        const int t = kol == 4 ? sex + 2 : sex;
        const std::string navn = sex == 1 ? "fx.ps" : "fy.ps";
        TEgtefelleTabel& slot = EgtefelleTabel[t];
        if (slot.TabelHentet != 1) {
            if (!LaesEgtefelleFil(navn, slot.Tabel)) {
                TabelFejl(ctx.Prognose, "Filen " + navn + " ser ud til at mangle.");
                return nullptr;
            }
            // Set before the content check, so a table that fails it is reported on each call
            // without reading the file again; a missing file is tried anew.
            slot.TabelHentet = 1;
        }
        // A NaN cell fails the check as well, without raising a floating-point flag.
        if (!std::isgreaterequal(slot.Tabel.get(30, 30), 0.01f)) {
            TabelFejl(ctx.Prognose, "Filen " + navn + ", kunne ikke indlæses");
            return nullptr;
        }
        tabel = &slot.Tabel;
    }
    SpouseColumnsOfBasis(ctx, sex);
    return tabel;
}

void CalcEgtefelleYdelse(TGrundformKontekst& ctx, const TYdelse& raekke) {
    const TYdelse row = raekke;
    auto beregnet = std::make_unique<TEgtefelleMatrix>();
    std::uint8_t s = 0;
    const TEgtefelleMatrix* T = LoadEgtefelleTabel(ctx, *beregnet, s);
    // An error count left by an earlier row stops the calculation too, even when the table itself
    // was found.
    if (T == nullptr || ctx.Prognose.FejlAntal != 0) return;
    if (ctx.Selskab.BeregnMetode[ctx.k] == 3)
        CalcEgtefellePensionMode3(ctx, row, *T);
    else
        CalcEgtefellePension(ctx, row, *T);
}
