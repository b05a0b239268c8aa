/*
 * Builds the text that breaks one cell of the yearly account grid down into covers and, where it
 * applies, into calculation bases. DepotKlik decides what a click means: nothing, a recalculation
 * from a year, or a text to show. For a text it calls OpdelingTekst, which checks the year and
 * lets a short-lived Opdeling object write the column. Most columns share one layout and are
 * described in a table, while the rest have a method of their own. KopierOpdeling sends a finished
 * text on to the Excel export.
 */
#include "window/text/Opdeling.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "exchange/Eksport.h"
#include "format/Format.h"

namespace {

// The highest year index accepted. It is checked before the year records are touched, both for a
// click and for a direct call.
constexpr int kMaxAar = 65;
// The test against this is strict, so rows 1 to 49 can start a recalculation.
constexpr int kGenberegnRaekker = 50;
constexpr int kGruppeliv = 12;
constexpr const char* kGruppelivTekst = " Gruppelivspræmie pr. grundform kan ikke beregnes";

// A value of a cover block, shown negated when Minus.
struct TVaerdi {
    // Index of the value within a cover's year record. For per-basis values it is the index of the
    // first basis, from which ya::Grl finds the others.
    int Felt;
    bool Minus = false;
};
// Chooses the lines below a cover: none, the basis lines alone, or the basis lines under a
// heading.
enum class Grundlag { Ingen, Jaevn, Overskrift };

// A builder of the common form.
struct TBygger {
    int Kolonne;
    const char* Titel;
    std::vector<TVaerdi> Daekning;
    Grundlag Art;
    std::vector<TVaerdi> PrGrundlag;  // the first index of the eight per-basis values
};

// Columns 2, 11, 13, 14, 15 and 18 are missing because they need sums, labels or values from
// another year, and Kolonne sends them to their own methods. A column moved into this table takes
// precedence over such a method.
const std::vector<TBygger>& Byggere() {
    using namespace ya;
    static const std::vector<TBygger> b = {
        {1, "Primokonto", {{Konto}}, Grundlag::Jaevn, {{KontoGrl}}},
        {3, " Rente og overrente", {{Rente}, {Overrente}}, Grundlag::Ingen, {}},
        {4, " Præmie for invalidedækning", {{InvPrm, true}, {RisikoSumInv}}, Grundlag::Jaevn,
         {{InvPrmGrl, true}, {RisikoSumInvGrl}}},
        {5, "Betaling for præmiefritagelse", {{PrmFritagBetaling, true}}, Grundlag::Jaevn,
         {{PrmFritagBetalingGrl, true}}},
        {6, "Præmie for dødsfaldsdækning", {{DodPrm, true}, {RisikoSumDod}}, Grundlag::Jaevn,
         {{DodPrmGrl, true}, {RisikoSumDodGrl}}},
        {7, " Præmie og stk omkostninger", {{PrmOmk, true}, {StkOmk, true}}, Grundlag::Ingen, {}},
        {8, "AMB", {{AMB, true}}, Grundlag::Ingen, {}},
        {9, "Udbetalt", {{Udbetalt, true}}, Grundlag::Ingen, {}},
        {10, "Ultimo konto", {{UltimoKonto}}, Grundlag::Overskrift, {{UltimoKontoGrl}}},
        {16, "Tilført reserve p.g.a. negativ bonus", {{NegBonusTilskud}}, Grundlag::Ingen, {}},
        {17, "Skyldig præmie", {{SkyldigPrm}}, Grundlag::Ingen, {}},
        {19, "Reserve før bonustilskrivning pr grundform", {{ResForBonus}}, Grundlag::Overskrift, {{ResForBonusGrl}}},
        {20, "Primo 1-ordens konto pr grundform", {{Konto1}}, Grundlag::Ingen, {}},
        {21, "1-ordens invaliderisiko", {{InvRisiko1, true}}, Grundlag::Jaevn, {{InvRisiko1Grl, true}}},
        {22, "1-ordens døds-risiko", {{DodRisiko1, true}}, Grundlag::Jaevn, {{DodRisiko1Grl, true}}},
        {23, "1-ordens omkostninger", {{Omk1, true}}, Grundlag::Ingen, {}},
        {24, "1-ordens rentetilskrivning(grundlagsrente)", {{Rente1}}, Grundlag::Ingen, {}},
    };
    return b;
}

class Opdeling {
public:
    // Keeps references to its arguments and to the record of year y, so these must outlive the
    // object and y must be checked beforehand. At most 15 covers are shown, even if the year holds
    // more.
    Opdeling(int y, long double f, const TPrognose& p, const TKunde& k, const TYdelser& yd, const TSelskab& s)
        : y_(y), f_(f), p_(p), k_(k), yd_(yd), s_(s), a_(p.Aar[y]),
          daekninger_(std::min<int>(p.Aar[y].Total.AntalYdelser(), 15)), grundlag_(BasisCount(k)) {}

    // Searches the table first and then the special columns. A number found in neither gives empty
    // text.
    std::string Kolonne(int j) const {
        for (const TBygger& b : Byggere())
            if (b.Kolonne == j) return Faelles(b);
        switch (j) {
            case 2: return Indbetalt();
            case 11: return Bonus();
            case 13: return Omfordeling();
            case 14: return OverfortPrm();
            case 15: return IkkeAnvBonus();
            case 18: return PrimoReserve();
            default: return {};
        }
    }

private:
    // An amount that rounds to nothing reads 0.00, not -0.00 (a cover without the cost negated).
    std::string Kr(long double v) const {
        // Scales by f_ before rounding, so the zero test applies to the amount as shown. -0.004
        // becomes -0.4 hundredths, rounds to zero and is replaced by a plain 0; -0.006 rounds to
        // -1 hundredth and keeps its sign.
        const float x = static_cast<float>(f_ * v);
        return FloatStr13_2(std::nearbyint(static_cast<double>(x) * 100.0) == 0.0 ? 0.0f : x);
    }
    std::string Nr(int c) const { return FloatStr3_0n(static_cast<float>(yd_[c].Koncnr)); }
    // The basis stores its interest as a growth factor, so 1.03 is shown as 3 percent.
    std::string RenteTekst(int k) const { return FloatStr7_5(static_cast<float>((s_.Grundlag[k].Rente - 1.0) * 100.0)); }
    static std::string Titel(const char* t) { return std::string("\n") + t + "\n"; }
    const TYdelseAar& D(int c) const { return a_.Ydelse[c]; }
    long double V(int c, const TVaerdi& v) const {
        const long double x = D(c)[v.Felt];
        return v.Minus ? -x : x;
    }
    // The basis lines: rate, then the values; headed or plain.
    std::string GrundlagLinjer(int c, Grundlag art, const std::vector<TVaerdi>& vaerdier, bool nulAlle = false) const {
        // With a single basis the lines would just repeat the cover's own figures, so they are
        // left out together with the heading and the closing blank line.
        if (art == Grundlag::Ingen || grundlag_ <= 1) return {};
        std::string t = art == Grundlag::Overskrift ? "\nFordelt på grundlag:\n" : "";
        for (int k = 1; k <= grundlag_; ++k) {
            t += RenteTekst(k);
            for (const TVaerdi& v : vaerdier) {
                // nulAlle prints zeros in place of the stored values but keeps the lines and their
                // rates.
                const long double x = nulAlle ? 0.0L : static_cast<long double>(D(c)[ya::Grl(v.Felt, k)]);
                t += Kr(v.Minus ? -x : x);
            }
            t += "\n";
        }
        return t + "\n";
    }
    // Writes one block per cover: its number, the values side by side with their signs, and then
    // the basis lines if the column has them.
    std::string Faelles(const TBygger& b) const {
        std::string t = Titel(b.Titel);
        for (int c = 1; c <= daekninger_; ++c) {
            t += Nr(c);
            for (const TVaerdi& v : b.Daekning) t += Kr(V(c, v));
            t += "\n" + GrundlagLinjer(c, b.Art, b.PrGrundlag);
        }
        return t;
    }
    // Indbetalt includes the deposit, so the premium is the difference: 1200 paid in with a
    // deposit of 200 shows 1000 and 200. The subtraction is done in long double before the result
    // is scaled and rounded.
    std::string Indbetalt() const {
        std::string t = Titel("indbetalt præmie, indskud og AMB");
        for (int c = 1; c <= daekninger_; ++c)
            t += Nr(c) + " ; " + Kr(static_cast<long double>(D(c).Indbetalt) - D(c).Indskud) + " ; " + Kr(D(c).Indskud) +
                 " ;" + Kr(D(c).AMB) + "\n";
        return t;
    }
    std::string Bonus() const {
        std::string t = Titel("Bonus");
        for (int c = 1; c <= daekninger_; ++c) {
            t += Nr(c) + Kr(D(c).Bonus) + "\n" + GrundlagLinjer(c, Grundlag::Overskrift, {{ya::DelbonusGrl}});
            // The amount comes from the year before, so the first year has none to show.
            if (y_ > 1) t += "FriRen=" + Kr(p_.Aar[y_ - 1].Ydelse[c].Overrente);
            t += "\n";
        }
        return t;
    }
    std::string Omfordeling() const {
        std::string t = Titel("Bonus omfordeling mellem grundformerne");
        for (int c = 1; c <= daekninger_; ++c)
            t += Nr(c) + Kr(static_cast<long double>(D(c).BonusOmfordeling) + D(c).Omfordeling) + "\n";
        return t;
    }
    std::string OverfortPrm() const {
        std::string t = Titel("Overført præmie pr. grundform");
        for (int c = 1; c <= daekninger_; ++c)
            t += Nr(c) + "Overført prm =" + Kr(D(c).OverfortPrm) + "\n" + "Ristorno prm =" + Kr(D(c).RistornoPrm) +
                 "\n" + "Ristorno omk =" + Kr(D(c).RistornoOmk) + "\n" + "Ristorno stk =" + Kr(D(c).RistornoStk) +
                 "\n" + "Ristorno AMB =" + Kr(D(c).RistornoAMB) + "\n" + "\n";
        return t;
    }
    // When a cover's own amount is exactly 0 its basis lines are printed as zeros, whatever the
    // per-basis fields contain. The bonus column shows the same fields as they are.
    std::string IkkeAnvBonus() const {
        std::string t = Titel("Opsamlet bonus som ikke er anvendt til forsikringsdækning.");
        for (int c = 1; c <= daekninger_; ++c)
            t += Nr(c) + Kr(D(c).Delbonus) + "\n" +
                 GrundlagLinjer(c, Grundlag::Overskrift, {{ya::DelbonusGrl}}, D(c).Delbonus == 0.0f);
        return t;
    }
    std::string Enhed(long double taeller, long double divisor) const {
        // Guards the division: a sum or premium of 0.01 or less, including negative ones, gives 0.
        // Otherwise 50 over 200 gives 0.25.
        if (divisor <= 0.01L) return FloatStr13_2(0.0f);
        return FloatStr7_6(static_cast<float>(taeller / divisor));
    }
    std::string PrimoReserve() const {
        std::string t = Titel("Primo Reserve pr grundform");
        // A zero-coupon case lists five bases regardless of the number BasisCount gives.
        const int vist = k_.NulKupon == 1 ? 5 : grundlag_;
        // At the regulation month the divisors are the year before's.
        const bool forrige = y_ >= 2 && a_.Maaned - 1 == k_.RegManed;
        for (int c = 1; c <= daekninger_; ++c) {
            const TYdelseAar& d = D(c);
            const TYdelseAar& div = forrige ? p_.Aar[y_ - 1].Ydelse[c] : d;
            t += Nr(c) + " =;" + Kr(d.Res) + "\n";
            if (k_.AntalGrundlag > 0) {
                t += "grundlag;sum;præmie;reserve;passiv;aktiv;enhedspassiv;enhedsaktiv\n";
                for (int k = 1; k <= vist; ++k) {
                    t += RenteTekst(k) + "; ";
                    for (float v : {d.SumGrl[k], d.PrmGrl[k], d.ResGrl[k], d.PassivGrl[k], d.AktivGrl[k]})
                        t += Kr(v) + "; ";
                    // The unit values are ratios and do not go through Kr, so the purchasing-power
                    // factor changes the amounts before them but not these. The dividend is from
                    // the row's own year even when the divisor is from the year before.
                    t += Enhed(d.PassivGrl[k], div.SumGrl[k]) + "; ";
                    t += Enhed(static_cast<long double>(s_.Grundlag[k].PrmDivisor()) * d.AktivGrl[k], div.PrmGrl[k]) +
                         "; ";
                    t += "\n";
                }
            }
            t += "\n";
        }
        return t;
    }

    int y_;
    long double f_;
    const TPrognose& p_;
    const TKunde& k_;
    const TYdelser& yd_;
    const TSelskab& s_;
    const TPrognoseAar& a_;
    int daekninger_;
    int grundlag_;
};

}  // namespace

std::string OpdelingTekst(int y, int j, long double f, const TPrognose& p, const TKunde& k, const TYdelser& yd,
                          const TSelskab& s) {
    // Must come before the object is made, since its constructor takes a reference to the year
    // record straight away.
    if (y < 1 || y > kMaxAar) return {};
    return Opdeling(y, f, p, k, yd, s).Kolonne(j);
}

TOpdelingKlik DepotKlik(int y, int j, bool resultaterAktuelle, bool kontoSide, bool kobekraft, const TPrognose& p,
                        const TKunde& k, const TYdelser& yd, const TSelskab& s) {
    TOpdelingKlik klik;
    // Only a row with a result year: a row past them holds a longer calculation's
    // year records (or the rows after the last counted year), not this one's.
    if (!resultaterAktuelle || y < 1 || y > std::min(p.AntalAar, kMaxAar)) return klik;
    const TPrognoseAar& a = p.Aar[y];
    // Tested before kontoSide, so a click on the year column can start a recalculation whichever
    // side is showing. The year handed back is the one before the row's: a row for 2012 gives
    // 2011.
    if (y < kGenberegnRaekker && j == 0) {
        klik.Hvad = TOpdelingKlik::Genberegn;
        klik.GenberegnAar = a.Aar - 1;
        return klik;
    }
    if (!kontoSide) return klik;
    klik.Hvad = TOpdelingKlik::Vis;
    // Group life has no breakdown per cover, so this column gets a fixed message without the date
    // heading.
    if (j == kGruppeliv) {
        klik.Tekst = kGruppelivTekst;
        return klik;
    }
    // In purchasing-power view the amounts are multiplied by the year's factor; otherwise the
    // factor is 1 and they stay as calculated.
    const long double f = kobekraft ? static_cast<long double>(a.Total.Kobekraft()) : 1.0L;
    klik.Tekst = "Værdier pr. grundform frem til " + DatoStr(TDato{a.Dag, a.Maaned, a.Aar}) +
                 OpdelingTekst(y, j, f, p, k, yd, s);
    return klik;
}

void KopierOpdeling(const std::string& tekst) {
    // StartExcel belongs to the global customer record and holds the user's own choice. It is set
    // to 1 for the length of the export and then put back, so copying a breakdown does not change
    // what the form shows or saves.
    const uint8_t start = Kunde.StartExcel;
    Kunde.StartExcel = 1;
    ExportExcel(tekst, OpdelingTitel);
    Kunde.StartExcel = start;
}
