// Year parameters and rate helpers of the projection, and the interpolated
// factors and intensities of its months.
#include <algorithm>
#include <cmath>

#include "calculation/Forlob.h"
#include "calculation/regulation.h"

// ------------------------------------------------------------ year parameters

double TForlob::CalcMonthlyFaktor(double x) {
    // The test is written as a negation so that NaN is refused as well as 0 and negative values,
    // for which the logarithm gives no usable result.
    if (!(x > 0.0)) throw std::domain_error("rentefaktor uden for definitionsomraadet");
    // The twelfth root, so that twelve months compound to the yearly factor: 1.06 gives about
    // 1.004868.
    return std::exp(std::log(x) / 12.0);
}

// One table serves two keys: callers pass a calendar year, or 1982 + age for values that depend on
// age, so age 40 reads row 2022.
const TSats& TForlob::SatsRaekke(const TGrundlag& g, long long aar) {
    // Years outside the table (a projection past its last year, ages whose age
    // row would lie before it) read the nearest row.
    return g.Satser[std::clamp<long long>(aar, SatsFoersteAar, SatsSidsteAar)];
}

float TForlob::GruppelivVaerdi(int n, long long alder) {
    // Value 3 can be switched off from a given age up to and including 67; a negative
    // GruppelivNulFraAlder means no such age is set.
    if (n == 3 && GruppelivNulFraAlder >= 0 && alder >= GruppelivNulFraAlder && alder <= 67) return 0.0f;
    // A scheme holds the ages of the table's rows; ages outside it have no group life.
    const long long aar = 1982 + alder;
    if (aar < SatsFoersteAar || aar > SatsSidsteAar) return 0.0f;
    return Selsk().Grundlag[1].Satser[aar].Gruppeliv[n];
}

void TForlob::AssignGrundlag(int aar) {
    for (int c = 1; c <= Antal(); ++c) {
        TYdelse& y = B.Ydelser[c];
        for (int k = AntalGrl(); k >= 1; --k)
            if (Selsk().Grundlag[k].Grunddag.year <= aar) y.Grundlag = static_cast<std::uint8_t>(k);
        if (y.Grundlag == 0) y.Grundlag = 1;
    }
}

// Loads the year's rates and turns them into the form the months use. It must run once per year,
// since the index factors are multiplied on each call. The rows are copied into AarSats, so the
// changes made here do not reach the shared table.
void TForlob::LoadAarSats(int aar, int alder) {
    const TKunde& K = B.Kunde;
    if (AntalGrl() > 1) AssignGrundlag(aar);
    const bool mdlMargin = SkatOver5 == 1 || K.SelskabKode == 50;
    for (int k = 1; k <= AntalGrl(); ++k) {
        TSats& s = AarSats(k);
        s = SatsRaekke(Selsk().Grundlag[k], aar);
        // Must come before the conversions: a blank rate of -1 would make 1 + rate equal to 0, and
        // CalcMonthlyFaktor would throw.
        NulBlankeRater(s);
        const double konto = s.Kontorente;
        // The margin over the account rate is monthly or yearly, to suit how often CalcOverrente
        // applies it. Rates of 6 % and 5 % give 0.01 for the year, but 1.004868 - 1.004074 =
        // 0.000794 for the month.
        if (mdlMargin)
            s.Overrente = static_cast<float>(CalcMonthlyFaktor(1.0 + s.Overrente) - CalcMonthlyFaktor(1.0 + konto));
        else
            s.Overrente = static_cast<float>(static_cast<long double>(s.Overrente) - konto);
        // From here on Kontorente is a monthly rate, which is why the yearly one was saved in
        // konto.
        s.Kontorente = static_cast<float>(CalcMonthlyFaktor(1.0 + konto) - 1.0);
    }

    TSats& s1 = AarSats(1);
    // The indices take the plain price rates, so they must be updated before PristalPremie is
    // overwritten further down.
    DodIndeks = static_cast<float>(DodIndeks * (1.0L + s1.PristalDod));
    InvIndeks = static_cast<float>(InvIndeks * (1.0L + s1.PristalInv));
    PremieIndeks = static_cast<float>(PremieIndeks * (1.0L + s1.PristalPremie));
    if (s1.PristalInflation > -1.0f)
        KobekraftFaktor = static_cast<float>(KobekraftFaktor / (1.0L + s1.PristalInflation));

    // The premium development rate becomes the rate premiums move by this year.
    const TGrundlag& g1 = Selsk().Grundlag[1];
    // Both years are read from the table itself, since AarSats holds only the current year and has
    // already been converted.
    const TSats& dette = SatsRaekke(g1, aar);
    const TSats& forrige = SatsRaekke(g1, aar - 1);
    long double pp = s1.PristalPremie;
    if (K.Pensordning == 1) {
        // A blank contribution rate counts as 0 % here as in the year's rates.
        auto amb = [](float v) { return v == -1.0f ? 0.0L : static_cast<long double>(v); };
        // What counts is the change in the share left after the contribution: with pp 0.02 and a
        // rate going from 0.08 to 0.09 the result is 1.02 * 0.91 / 0.92 - 1, about 0.0089. The two
        // steps below chain the changes in pension percentage by year and by age in the same way.
        pp = (1.0L + pp) * Divide(1.0L - amb(dette.AMB), 1.0L - amb(forrige.AMB)) - 1.0L;
    }
    pp = (1.0L + pp) * Divide(dette.PensionsPctAar, forrige.PensionsPctAar) - 1.0L;
    pp = (1.0L + pp) *
             Divide(SatsRaekke(g1, 1982 + alder).PensionsPctAlder, SatsRaekke(g1, 1981 + alder).PensionsPctAlder) -
         1.0L;
    s1.PristalPremie = static_cast<float>(pp);
    // The row was loaded by calendar year, but this value depends on age, so it is replaced here.
    s1.Gruppeliv[3] = GruppelivVaerdi(3, alder);
}

float TForlob::CalcKnaekrabat(float x) {
    const TSats& s = AarSats(1);
    long double r = 0.0L;
    // Without a premium there is no part above a limit to rebate.
    if (x <= 0.0f) return 0.0f;
    // Each limit passed gives its rebate on the part above it, expressed as a share of the whole
    // premium. For x = 1000, a limit of 400 at 0.02 gives 0.6 * 0.02 = 0.012, and a second limit
    // of 800 at 0.01 adds 0.002.
    for (int i = 1; i <= 3; ++i)
        if (x > s.Knaekgraense(i)) r += (1.0L - static_cast<long double>(s.Knaekgraense(i)) / x) * s.Knaekrabat(i);
    return static_cast<float>(r);
}

// ------------------------------------------------------------ factors and intensities

namespace {
// The factor table holds ages 1..110; older ages (extra years) read its last age.
long long FaktorAlder(long long a) { return std::clamp<long long>(a, 1, TFaktorTabel::Aldre); }
// Past the last age both ends of an interpolation land on the same column, so the increment
// becomes 0 and the intensity stays level.
long long KolonneAlder(long long a) { return std::clamp<long long>(a, ForlobFoersteAlder, ForlobSidsteAlder); }
}  // namespace

// Fills the per-age intensities, plain in B and adjusted in the Just arrays, from fraAlder
// onwards. With kunMedforsikret only the second life's columns are rewritten and the others stay
// as they are.
void TForlob::JusterIntensiteter(int k, int fraAlder, bool kunMedforsikret) {
    const TKunde& K = B.Kunde;
    const TKommutation& blok = B.Kommutation[k];
    TAlderIntensitet& ai = AlderInt(k);
    const int a0 = Alder();
    // One age beyond the end is filled, because the interpolation for age a also reads a + 1.
    const int til = std::min(Slutalder() + Ekstraaar + 1, ForlobSidsteAlder);
    for (int x = std::max(fraAlder, ForlobFoersteAlder); x <= til; ++x) {
        const TSats& r = SatsRaekke(Selsk().Grundlag[k], 1982 + std::min(x, 100));
        // The calendar year in which age x is reached: at age 40 in 2020, age 45 falls in 2025.
        // That year decides whether the rates by Lbr or the common ones apply.
        const long long aar = static_cast<long long>(Dato.year) + x - a0;
        if (!kunMedforsikret) {
            ai.B(x, 0) = static_cast<float>(blok.MyInv[x]);
            ai.B(x, 1) = static_cast<float>(blok.MyDod[x]);
        }
        ai.B(x, 2) = static_cast<float>(blok.MyDody[x]);
        double fInv, fDod, fDody = 1.0;
        if (aar < K.FellesAar) {
            fInv = r.InvAlder[K.Lbr1];
            fDod = r.DodAlder[K.Lbr1];
            if (K.Lbr2 > 0) fDody = r.DodAlder[K.Lbr2];
        } else {
            fInv = r.FellesInv;
            fDod = r.FellesDod;
            if (K.Lbr2 > 0) fDody = r.FellesDod;
        }
        if (!kunMedforsikret) {
            ai.JustInv[x] = blok.MyInv[x] * fInv;
            ai.JustDod[x] = blok.MyDod[x] * fDod;
        }
        ai.JustDody[x] = blok.MyDody[x] * fDody;
    }
}

void TForlob::SetMaanedsIntensitet(int k, int a, int m) {
    TAlderIntensitet& ai = AlderInt(k);
    TIntensitet& in = Intensitet(k);
    const long long x0 = KolonneAlder(a), x1 = KolonneAlder(a + 1);
    auto saet = [&](int art, long double v0, long double v1) {
        // A straight line between two ages: from 0.012 to 0.024 the step is 0.001, and 3 months
        // after the birthday the value is 0.015. The step is kept for AdvanceFaktorer.
        const long double d = (v1 - v0) * (1.0L / 12.0L);
        in.Tilvaekst[static_cast<size_t>(art)] = static_cast<float>(d);
        in.Vaerdi[static_cast<size_t>(art)] = static_cast<float>(v0 + m * d);
    };
    saet(MyInvGrl, ai.B(x0, 0), ai.B(x1, 0));
    saet(MyDodGrl, ai.B(x0, 1), ai.B(x1, 1));
    saet(MyDodyGrl, ai.B(x0, 2), ai.B(x1, 2));
    saet(MyInvJust, ai.JustInv[x0], ai.JustInv[x1]);
    saet(MyDodJust, ai.JustDod[x0], ai.JustDod[x1]);
    saet(MyDodyJust, ai.JustDody[x0], ai.JustDody[x1]);
}

// Places every factor and intensity at the current age and month and sets its monthly step;
// AdvanceFaktorer then moves them on month by month. The age table must be filled before
// SetMaanedsIntensitet reads it.
void TForlob::StartFaktorer() {
    const int a = Alder();
    const int m = AlderMdr();
    const TFaktorTabel& F = B.Faktor;
    for (int k = 1; k <= AntalGrl(); ++k) {
        for (int c = 1; c <= Antal(); ++c)
            for (int j = 0; j <= 3; ++j) {
                const long double f0 = F(c, FaktorAlder(a), j, k);
                const long double d = (F(c, FaktorAlder(a + 1), j, k) - f0) / 12.0L;
                FaktorTilvaekst(c, j, k) = static_cast<double>(d);
                FaktorVaerdi(c, j, k) = static_cast<double>(m * d + f0);
            }
        JusterIntensiteter(k, a, false);
        SetMaanedsIntensitet(k, a, m);
    }
    GruppelivSats = GruppelivVaerdi(2, a);
    if (B.Kunde.MVR == 1) {
        AktAar.Total()[ya::DodIntensitet] = Intensitet(1).Vaerdi[MyDodGrl];
        AktAar.Total()[ya::InvIntensitet] = Intensitet(1).Vaerdi[MyInvGrl];
    }
}

// Expects the age to have been moved to the new month already: on a birthday the last step of the
// old year is added first, and only then are new steps set towards the next age.
void TForlob::AdvanceFaktorer() {
    const int a = Alder();
    const bool foedselsdag = AlderMdr() == 0;
    const TFaktorTabel& F = B.Faktor;
    for (int k = 1; k <= AntalGrl(); ++k) {
        for (int c = 1; c <= Antal(); ++c)
            for (int j = 0; j <= 3; ++j) FaktorVaerdi(c, j, k) += FaktorTilvaekst(c, j, k);
        TIntensitet& in = Intensitet(k);
        for (size_t i = 0; i < 6; ++i)
            in.Vaerdi[i] = static_cast<float>(static_cast<long double>(in.Vaerdi[i]) + in.Tilvaekst[i]);

        if (foedselsdag) {
            if (k == 1 && a < 99) GruppelivSats = GruppelivVaerdi(2, a);
            // New increments from the running value, so that it meets the table
            // at the next birthday.
            for (int c = 1; c <= Antal(); ++c)
                for (int j = 0; j <= 3; ++j)
                    FaktorTilvaekst(c, j, k) = static_cast<double>(
                        (static_cast<long double>(F(c, FaktorAlder(a + 1), j, k)) - FaktorVaerdi(c, j, k)) *
                        (1.0L / 12.0L));
            const TAlderIntensitet& ai = AlderInt(k);
            const long long x1 = KolonneAlder(a + 1);
            // The order must match the indexes under which SetMaanedsIntensitet stores the values;
            // otherwise an intensity would drift towards another one's target.
            const long double maal[6] = {ai.B(x1, 0),    ai.B(x1, 1),    ai.JustInv[x1],
                                         ai.JustDod[x1], ai.JustDody[x1], ai.B(x1, 2)};
            for (size_t i = 0; i < 6; ++i)
                in.Tilvaekst[i] = static_cast<float>((maal[i] - in.Vaerdi[i]) * (1.0L / 12.0L));
            if (a == Slutalder())
                for (int c = 1; c <= Antal(); ++c)
                    if (B.Ydelser[c].Koncnr == 830) {
                        // From the end age the disability factor of this number follows Vaerdi.
                        // Both value and step are copied, after the new steps are set, so that the
                        // two run together in the months that follow.
                        FaktorVaerdi(c, VaerdiInvalid, k) = FaktorVaerdi(c, Vaerdi, k);
                        FaktorTilvaekst(c, VaerdiInvalid, k) = FaktorTilvaekst(c, Vaerdi, k);
                    }
        }
        const bool mvr = B.Kunde.MVR == 1;
        AktAar.Total()[ya::DodIntensitet] = in.Vaerdi[mvr ? MyDodGrl : MyDodJust];
        AktAar.Total()[ya::InvIntensitet] = in.Vaerdi[mvr ? MyInvGrl : MyInvJust];
    }
}
