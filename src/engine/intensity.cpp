// Decrement laws of the insured and the co-insured (Makeham, cohort, survivor
// numbers, the two modified curves) and the co-insured's two-life columns.
#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/Grundform.h"
#include "engine/Intensitet.h"
#include "engine/IntensitetIntern.h"
#include "records/DecU.h"

long double PowerL(long double x, long double y) { return std::exp(y * std::log(x)); }

long double Pow10L(long double y) { return std::exp(y * std::numbers::ln10_v<long double>); }

// Total intensity A + 10^(B + C·x). The 10 carried by stored B values must already be subtracted,
// as FraG82 and FraGrundlag do.
long double MakehamIntensitet(const TMakeham& m, long double x) {
    return m.A + Pow10L(static_cast<long double>(m.B) + m.C * x);
}

long double MakehamOverlevelse(const TMakeham& m, long double x) {
    return TMakehamRaekke(m, x).Overlevelse();
}

TMakehamRaekke::TMakehamRaekke(const TMakeham& m, long double x0)
    : A_(m.A),
      bqx_(Pow10L(static_cast<long double>(m.B) + m.C * x0)),
      q_(Pow10L(m.C)),
      bq1_(Pow10L(static_cast<long double>(m.B) + m.C)),
      lnq_(static_cast<long double>(m.C) * std::numbers::ln10_v<long double>),
      x_(x0) {}

// Closed-form integral of the intensity from age 1 to x_, so survival is 1 at age 1 and later ages
// are relative to it.
long double TMakehamRaekke::Overlevelse() const {
    if (lnq_ == 0.0L) throw std::domain_error("Makeham uden aldersled");
    return std::exp(-(A_ * (x_ - 1.0L) + (bqx_ - bq1_) / lnq_));
}

// Weight of the late curve, rising from near 0 to near 1 around age 65: 63 gives 0.25, 65 gives
// 0.5 and 67 gives 0.75.
long double MervikVaegt(long double x) {
    return 0.5L + std::atan((x - 65.0L) / 2.0L) / std::numbers::pi_v<long double>;
}

namespace {

constexpr int Top = 125;

int TabelNr(int32_t t) { return t == 0 ? 1 : t; }

TMakeham FraG82(const TMakehamSaet& s) { return {s.A, s.B - 10.0, s.C}; }

// Death (d = 1) or disability (d = 0) set of sex s from the basis's own parameters.
TMakeham FraGrundlag(const TGrundlag& g, int d, int s) {
    return {static_cast<double>(g.Makeham[0][d][s]), static_cast<double>(g.Makeham[1][d][s]) - 10.0,
            static_cast<double>(g.Makeham[2][d][s])};
}

// Loading by p percent: the whole intensity times 1 + p/100.
void Stigning(TMakeham& m, int32_t p) {
    // Raising B by log10(f) multiplies 10^(B + C·x) by f at every age, so C stays. p = 100 gives f
    // = 2: A doubles and B grows by about 0.301. At p = -100 or lower the logarithm has no value,
    // hence the throw.
    const long double f = 1.0L + static_cast<long double>(p) / 100.0L;
    if (f <= 0.0L) throw std::domain_error("stigning på " + std::to_string(p) + " %");
    m.A = static_cast<double>(m.A * f);
    m.B = static_cast<double>(m.B + std::log10(f));
}

// Rebuilds Dx for ages 2..119 from the block's death intensity.
void DxFraMyDod(TKommutation& K, const TKolonne& my) {
    TKolonne H;
    IntegrateGregory119(my, H);
    const long double v = 1.0L / K.Rente;
    // Starts at v so the first pass, age 2, gets v². Dx[1] and ages from 120 up keep their earlier
    // values.
    long double va = v;
    for (int a = 2; a <= 119; ++a) {
        va *= v;
        K.Dx[a] = static_cast<double>(va * std::exp(static_cast<long double>(H[a]) - H[1]));
    }
}


}  // namespace

long long GenerationsAar(const TGrundformKontekst& ctx) {
    const TKunde& ku = ctx.Kunde;
    // Without a birth day the year is worked back from the expiry: Udlob in 2040 with Slutalder 65
    // gives 1975. Block 1 is used whatever the current basis.
    if (ku.Fodt1.day != 0) return ku.Fodt1.year;
    return static_cast<long long>(ku.Udlob.year) - ctx.Kommutation[1].Slutalder;
}

void ApplyKohorteSkift(TGrundformKontekst& ctx, double& B, double C, int k) {
    const long long d = GenerationsAar(ctx) - ctx.Selskab.Grundlag[k].G82Radix;
    // Lowering B by d·C equals reading the curve d years younger: birth year 1960 against radix
    // 1950 gives d = 10, so age 60 gets the exponential term of age 50. Differences below 1 or
    // from 100 up change nothing.
    if (d >= 1 && d < 100) B = static_cast<double>(B - static_cast<long double>(d) * C);
}

void FindKohorteMakeham(TGrundformKontekst& ctx, double& A, double& B, double& C, long long aar, int kon) {
    IndlaesKohorteTabel(KohorteTabel);
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    const long double forskel =
        static_cast<long double>(g.Makeham[1][1][1]) - static_cast<long double>(g.Makeham[1][1][2]);
    // When the basis has practically the same death B for both sexes, the third triple of the row
    // is used for either sex.
    if (std::fabs(forskel) < 0.001L) kon = 3;
    const TMakehamSaet s = KohorteTabel.Hent(aar, kon);
    A = s.A;
    B = s.B - 10.0;
    C = s.C;
}

// Builds the two laws in a fixed order: base set, table additions, percentage loading, cohort
// step. The loading therefore also covers the table additions.
TForsikredeParametre ForsikredesParametre(TGrundformKontekst& ctx) {
    const TKunde& ku = ctx.Kunde;
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    const int s = ku.Lbr1;
    const int ti = TabelNr(ku.ITavle);
    TForsikredeParametre p;
    if (ku.AltGrundlag == 1 || ku.NulKupon == 1) {
        p.Dod = FraGrundlag(g, 1, s);
        p.Inv = FraGrundlag(g, 0, s);
        p.BWRFaktor = g.KolGr[s][17];
    } else {
        p.Dod = FraG82(G82Tabel(s, 1).Dod);
        p.Inv = FraG82(G82Tabel(s, ti).Inv);
        p.BWRFaktor = s == 1 ? 0.05 : 0.3;
    }
    const int td = TabelNr(ku.DTavle1);
    if (td > 1) {
        p.Dod.A = static_cast<double>(static_cast<long double>(p.Dod.A) + DodTillaeg(td));
        // Raising B by 2(td - 1)·C ages the insured: table 3 reads the exponential term four years
        // older.
        p.Dod.B = static_cast<double>(p.Dod.B + 2.0L * (td - 1) * p.Dod.C);
    }
    if (ti > 1) {
        // Changes something only when the basis's own parameters were chosen above, as the other
        // branch already took table ti. C keeps the basis's value.
        const TMakeham t = FraG82(G82Tabel(s, ti).Inv);
        p.Inv.A = t.A;
        p.Inv.B = t.B;
    }
    Stigning(p.Dod, ku.DodStign);
    Stigning(p.Inv, ku.InvStign);
    // Method 3 overwrites all three death parameters, so table additions and DodStign don't reach
    // the cohort law; the radix shift keeps them and moves only B.
    if (ctx.Selskab.BeregnMetode[ctx.k] == 3)
        FindKohorteMakeham(ctx, p.Dod.A, p.Dod.B, p.Dod.C, ku.Fodt1.year, s);
    else if (g.G82Radix > 1900)
        ApplyKohorteSkift(ctx, p.Dod.B, p.Dod.C, ctx.k);
    return p;
}

namespace {

// The columns of one pair of laws that do not depend on the interest.
struct TLovKolonner {
    bool Gyldig = false;
    std::array<double, 6> Noegle{};  // death A, B, C, disability A, B, C
    std::array<double, Top + 1> MyDod{}, MyInv{}, PAktiv{};
    std::array<long double, Top + 1> S{};
};

// Saves and clears the floating-point flags; on leaving, the saved flags are
// back beside those raised meanwhile.
class TFlagVagt {
public:
    TFlagVagt() {
        std::fegetexceptflag(&foer_, FE_ALL_EXCEPT);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    ~TFlagVagt() {
        // Read first, because restoring the saved state would wipe the flags raised since the
        // constructor.
        const int rejst = std::fetestexcept(FE_ALL_EXCEPT);
        std::fesetexceptflag(&foer_, FE_ALL_EXCEPT);
        std::feraiseexcept(rejst);
    }
    TFlagVagt(const TFlagVagt&) = delete;
    TFlagVagt& operator=(const TFlagVagt&) = delete;

private:
    std::fexcept_t foer_;
};

// The same laws come back in every basis and every calculation: the columns of
// the last few are kept. A computation that raised a flag that ends a
// calculation is not kept, so that a reuse never lacks that flag.
class TLovLager {
public:
    // The reference points into the cache and a later miss can overwrite its slot, so the caller
    // copies the columns at once.
    const TLovKolonner& Hent(const TForsikredeParametre& p) {
        const std::array<double, 6> noegle = {p.Dod.A, p.Dod.B, p.Dod.C, p.Inv.A, p.Inv.B, p.Inv.C};
        for (const TLovKolonner& l : plads_)
            if (l.Gyldig && std::memcmp(l.Noegle.data(), noegle.data(), sizeof noegle) == 0) return l;
        TLovKolonner& l = plads_[naeste_];
        // Cleared before the key changes: Overlevelse can throw halfway, and a half-filled slot
        // must not match this key later.
        l.Gyldig = false;
        l.Noegle = noegle;
        TFlagVagt vagt;
        TMakehamRaekke dod(p.Dod, 1.0L), inv(p.Inv, 1.0L);
        for (int a = 1; a <= Top; ++a, dod.Naeste(), inv.Naeste()) {
            l.MyDod[a] = static_cast<double>(dod.Intensitet());
            l.MyInv[a] = static_cast<double>(inv.Intensitet());
            l.S[a] = dod.Overlevelse();
            l.PAktiv[a] = static_cast<double>(inv.Overlevelse());
        }
        // A flagged result is still returned, but its slot stays invalid and is the first to be
        // overwritten at the next miss.
        if (!std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) {
            l.Gyldig = true;
            naeste_ = (naeste_ + 1) % plads_.size();
        }
        return l;
    }

private:
    std::array<TLovKolonner, 8> plads_{};
    std::size_t naeste_ = 0;
};

TLovLager lovLager;

}  // namespace

void ForsikredesKolonner(TGrundformKontekst& ctx, const TForsikredeParametre& p) {
    TKommutation& K = ctx.Blok();
    const TLovKolonner& l = lovLager.Hent(p);
    const long double v = 1.0L / K.Rente;
    // Rente is the yearly interest factor: at 1.05, Dx[2] is the survival to age 2 divided by
    // 1.1025.
    long double va = 1.0L;
    for (int a = 1; a <= Top; ++a) {
        va *= v;
        K.MyDod[a] = l.MyDod[a];
        K.MyDodBasis[a] = l.MyDod[a];
        K.MyInv[a] = l.MyInv[a];
        K.MyInvBasis[a] = l.MyInv[a];
        K.Lx[a] = static_cast<double>(l.S[a]);
        K.Dx[a] = static_cast<double>(va * l.S[a]);
        K.PAktiv[a] = l.PAktiv[a];
    }
    if (ctx.Kunde.PrmFritag == 0)
        for (int a = 1; a <= Top; ++a) K.MyInv[a] = 0.0;
}

void Overlevelsestal(TGrundformKontekst& ctx) {
    TKommutation& K = ctx.Blok();
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.Kunde.Lbr1];
    std::array<long double, Top + 2> l{};
    l[1] = 1.0L;
    // The survivor numbers sit in yearly rate rows: age 2 in 1992 up to age 99 in 2089 through
    // argument 1, then age 100 in 2000 up to 125 in 2025 through argument 2.
    for (int a = 2; a <= 99; ++a) l[static_cast<size_t>(a)] = g.Satser[1990 + a].Knaekgraense(1);
    for (int a = 100; a <= Top; ++a) l[static_cast<size_t>(a)] = g.Satser[1900 + a].Knaekgraense(2);
    const long double v = 1.0L / K.Rente;
    long double va = v;
    for (int a = 2; a <= Top; ++a) {
        va *= v;
        K.Lx[a] = static_cast<double>(l[static_cast<size_t>(a)]);
        K.Dx[a] = static_cast<double>(l[static_cast<size_t>(a)] * va);
    }
    // Blends the death rates of the year before and the year after age a. Survivors 1.00, 0.98 and
    // 0.95 give 0.45·0.02 + 0.55·0.0306, about 0.0258. Beyond the end of the table MyDod keeps its
    // earlier value.
    for (int a = 2; a <= Top - 1; ++a) {
        const long double foer = l[static_cast<size_t>(a - 1)], nu = l[static_cast<size_t>(a)],
                          efter = l[static_cast<size_t>(a + 1)];
        // At the table's last age (l(a) = 0 after l(a - 1) > 0) death is certain.
        if (foer > 0.0L)
            K.MyDod[a] = nu == 0.0L ? 1.0
                                    : static_cast<double>(0.45L * (1.0L - nu / foer) + 0.55L * (1.0L - efter / nu));
    }
    K.MyDod[Top] = 0.0;
}

void ModificeretDod(TGrundformKontekst& ctx) {
    const int metode = ctx.Selskab.BeregnMetode[ctx.k];
    if (metode != 1 && metode != 2) return;
    TKommutation& K = ctx.Blok();
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    const int s = ctx.Kunde.Lbr1;
    const TMakeham dod = FraGrundlag(g, 1, s);
    if (metode == 2) {
        // the late curve 10^(G - 10 + H·x) takes the second set's first two values
        const long double G = g.Makeham2[0][s], H = g.Makeham2[1][s];
        TMakehamRaekke tidlig(dod, 1.0L), sen(TMakeham{0.0, static_cast<double>(G - 10.0L), static_cast<double>(H)}, 1.0L);
        for (int a = 1; a <= Top; ++a, tidlig.Naeste(), sen.Naeste()) {
            const long double w = MervikVaegt(a);
            K.MyDod[a] = static_cast<double>((1.0L - w) * tidlig.Intensitet() + w * sen.Intensitet());
        }
    } else {
        const TMakeham dod2{static_cast<double>(g.Makeham2[0][s]), static_cast<double>(g.Makeham2[1][s]) - 10.0,
                            static_cast<double>(g.Makeham2[2][s])};
        // First age on the second law: with 60, age 59 uses the first set and 60 the second.
        const int skift = g.Alderskift[s];
        TMakehamRaekke foer(dod, 1.0L), efter(dod2, 1.0L);
        for (int a = 1; a <= Top; ++a, foer.Naeste(), efter.Naeste())
            K.MyDod[a] = static_cast<double>(a < skift ? foer.Intensitet() : efter.Intensitet());
    }
    // Dx must follow the new intensity; Lx and MyDodBasis stay as they were.
    DxFraMyDod(K, K.MyDod);
}

void BuildDodTavle(TGrundformKontekst& ctx) {
    TKunde& ku = ctx.Kunde;
    TKommutation& K = ctx.Blok();
    if (ku.Lbr2 == 3) ku.Lbr2 = 1;
    const int s2 = ku.Lbr2;
    if (s2 <= 0) {
        // Without a co-insured only the intensity is cleared; the other co-insured columns are
        // left alone.
        for (int a = 1; a <= Top; ++a) K.MyDody[a] = 0.0;
        return;
    }
    const TGrundlag& g = ctx.Selskab.Grundlag[ctx.k];
    TMakeham m = ku.AltGrundlag == 1 ? FraGrundlag(g, 1, s2) : FraG82(G82Tabel(s2, TabelNr(ku.DTavle2)).Dod);
    if (ctx.Selskab.BeregnMetode[ctx.k] == 3)
        FindKohorteMakeham(ctx, m.A, m.B, m.C, ku.Fodt2.year, s2);
    else if (g.G82Radix > 1900)
        ApplyKohorteSkift(ctx, m.B, m.C, ctx.k);

    const long double d = K.AlderForskel;
    const long double v = 1.0L / K.Rente;
    const long double delta = std::log(static_cast<long double>(K.Rente));
    // Columns are indexed by the insured's age a, the co-insured being a - d: with d = 3, index 60
    // is age 57 and vy is v^57.
    TMakehamRaekke raekke(m, 1.0L - d);
    long double vy = PowerL(v, -d);
    for (int a = 1; a <= Top; ++a, raekke.Naeste()) {
        vy *= v;
        const long double S = raekke.Overlevelse();
        K.MyDody[a] = static_cast<double>(raekke.Intensitet());
        K.Py[a] = static_cast<double>(S);
        K.Dy[a] = static_cast<double>(vy * S);
        // Uses Py, not Dy, so that interest is counted once, through Dx.
        K.Dxy[a] = static_cast<double>(static_cast<long double>(K.Dx[a]) * K.Py[a]);
        K.DxyAktiv[a] = static_cast<double>(static_cast<long double>(K.DxAktiv[a]) * K.Py[a]);
    }
    if (ctx.Selskab.BeregnMetode[ctx.k] == 1) {
        for (int a = 1; a <= Top; ++a) {
            const long double t = a - d;
            if (t < 1.0L) continue;
            const long double w = MervikVaegt(t);
            K.MyDody[a] = static_cast<double>((1.0L - w) * (0.0002258426L + 7.68163e-05L * PowerL(1.0824504059L, t)) +
                                              w * 1.57785e-05L * PowerL(1.1043645818L, t));
        }
        TKolonne H;
        IntegrateGregory119(K.MyDody, H);
        long double va = v;
        for (int a = 2; a <= 119; ++a) {
            va *= v;
            const long double S = std::exp(static_cast<long double>(H[a]) - H[1]);
            K.Dy[a] = static_cast<double>(va * S);
            K.Dxy[a] = static_cast<double>(K.Dx[a] * S);
            K.DxyAktiv[a] = static_cast<double>(K.DxAktiv[a] * S);
        }
    }
    if (ku.NulKupon == 1) {
        const int x0 = K.Alder;
        // Ages x0 - 5 to x0 first get the plain survival; the next loop then overwrites x0 with
        // the discounted value. Earlier ages keep the ordinary discounting.
        for (int a = std::max(1, x0 - 5); a <= x0 && a <= Top; ++a) K.Dy[a] = K.Py[a];
        for (int a = std::max(1, x0); a <= Top; ++a)
            K.Dy[a] = static_cast<double>(static_cast<long double>(K.Py[a]) * K.DiskontNulKupon[a]);
    }
    // Integrated last, after every replacement of the D columns above, because Ny, Nxy and Mxy
    // must agree with them.
    IntegrateGregory110(K.Dy, K.Ny);
    IntegrateGregory110(K.Dxy, K.Nxy);
    IntegrateGregory110(K.DxyAktiv, K.NxyAktiv);
    for (int a = 10; a <= 90; ++a)
        K.Mxy[a] = static_cast<double>(static_cast<long double>(K.Dxy[a]) - delta * K.Nxy[a]);
}
