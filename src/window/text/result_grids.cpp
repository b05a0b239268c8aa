/*
 * Turns a calculated prognosis into cell texts for the grids prognose, opdelt, depot, tarif and
 * fortid and into the line Tp1, or into Fejl when there are no years. Byg sets the counts and
 * clears old rows, then lets Daekning fill one cover at a time, and last runs Kontosummer and
 * FopGrid per year. The clearing has to come first, since the later steps write only the cells
 * they have values for. Besides its result a run changes Skyggegrundlag and may set the case's
 * AntalGrundlag from 0 to 1.
 */
#include "window/text/ResultGrids.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "format/Format.h"

// 1 marks a basis whose Skygge is 2. Byg writes the marks before Kontosummer uses them to pick the
// amounts for columns 30 and 33 to 36.
Arr<std::uint8_t, 1, 8> Skyggegrundlag{};

// A position outside the grid is dropped silently, so callers may work out a column or row without
// testing it.
void TGridSkrivning::Skriv(int kolonne, int raekke, std::string tekst) {
    if (kolonne < 0 || kolonne >= kolonner_ || raekke < 0 || raekke >= raekker_) return;
    celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)] = std::move(tekst);
}

// The static empty value gives the returned reference something lasting to point at. An empty
// optional differs from a cell blanked by TomRaekker, which holds an empty text.
const std::optional<std::string>& TGridSkrivning::Celle(int kolonne, int raekke) const {
    static const std::optional<std::string> ingen;
    if (kolonne < 0 || kolonne >= kolonner_ || raekke < 0 || raekke >= raekker_) return ingen;
    return celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)];
}

namespace {

// Only 65 year records exist, whatever the count says.
constexpr int kMaxAar = 65;
constexpr int kResultatRaekker = 158;
constexpr int kPrognoseDaekninger = 9;
constexpr int kTarifDaekninger = 9;  // row 10 is the totals row
constexpr int kFortidDaekninger = 8;
constexpr int kTarifIalt = 10;
constexpr int kEfterAarSlut = 50;

std::string Kr(long double v) { return DoubleStr10_0n(static_cast<double>(v)); }

TDato DatoAf(const TPrognoseAar& a) { return TDato{a.Dag, a.Maaned, a.Aar}; }

void TomRaekker(TGridSkrivning& g, int fra, int til) {
    for (int r = std::max(fra, 1); r <= til; ++r)
        for (int k = 0; k < g.Kolonner(); ++k) g.Skriv(k, r, "");
}

int AntalDaekninger(const TPrognoseAar& a) { return std::min<int>(a.Total.AntalYdelser(), 15); }

// One showing of one prognosis. It keeps references to its arguments, so they must outlive it, and
// Byg moves the result out, so an object serves one call.
class Visning {
public:
    Visning(const TPrognose& p, const TPrognoseAar& fop, TKunde& k, const TYdelser& y, const TSelskab& s,
            bool kobekraft)
        : p_(p), fop_(fop), k_(k), y_(y), s_(s), kobekraft_(kobekraft) {}

    TPrognoseVisning Byg();

private:
    const TPrognoseAar& A(int aar) const { return p_.Aar[aar]; }
    long double Faktor(int aar) const { return kobekraft_ ? static_cast<long double>(A(aar).Total.Kobekraft()) : 1.0L; }

    void Daekning(int c);
    void Kontosummer(int aar);
    void FopGrid(int aar);
    void FopNuOpsat(int kolonne, int aar, int c);

    const TPrognose& p_;
    const TPrognoseAar& fop_;  // kept apart from year slot 65, which a pending change shares
    TKunde& k_;
    const TYdelser& y_;
    const TSelskab& s_;
    bool kobekraft_;
    TPrognoseVisning v_;
    int N_ = 0, Y_ = 0, G_ = 0;
    bool skygge_ = false;
    double totalPrm_ = 0, totalRes_ = 0, totalKonto_ = 0;
};

TPrognoseVisning Visning::Byg() {
    // 1. shadow bases
    G_ = BasisCount(k_);
    for (int k = 1; k <= G_; ++k) {
        Skyggegrundlag[k] = s_.Grundlag[k].Skygge == 2 ? 1 : 0;
        if (Skyggegrundlag[k] == 1) skygge_ = true;
    }

    // A negative count becomes 0 and a count of 80 becomes 65, which keeps the year index within
    // the records.
    N_ = std::clamp(p_.AntalAar, 0, std::min(kResultatRaekker, kMaxAar));
    // 2. nothing to show
    if (N_ == 0) {
        const std::string besked = "Der er ingen prognosetal at fremvise\n" + FejlLinje(p_, 1);
        v_.Fejl = std::string(Utf8Cut(besked, 117));
        return std::move(v_);
    }
    // 3.
    if (k_.AntalGrundlag == 0) k_.AntalGrundlag = 1;
    G_ = BasisCount(k_);
    Y_ = RowCount(k_);

    // 4. clear what this showing rewrites
    TomRaekker(v_.prognose, 1, kMaxAar);
    TomRaekker(v_.opdelt, 1, kMaxAar);
    // Clearing starts at the last year's row here; earlier rows are left to be overwritten, by
    // Daekning for the date and by Kontosummer for the amounts.
    TomRaekker(v_.depot, N_, kMaxAar);
    // The rows below the last cover; the covers' own rows keep columns 4-6
    // when a recalculation does not rewrite them.
    if (Y_ <= kTarifDaekninger) TomRaekker(v_.tarif, Y_ + 1, kTarifDaekninger);
    TomRaekker(v_.fortid, 1, kFortidDaekninger);

    // 5.-11. per cover
    for (int c = 1; c <= Y_; ++c) Daekning(c);

    // 12. totals
    v_.tarif.Skriv(0, kTarifIalt, "Ialt");
    v_.tarif.Skriv(2, kTarifIalt, Kr(totalPrm_));
    v_.tarif.Skriv(3, kTarifIalt, Kr(totalRes_));
    if (k_.GenberegnAar == 0) v_.tarif.Skriv(6, kTarifIalt, Kr(totalKonto_));

    // 13. premium total to a multiple of 0.02
    const long double R = std::nearbyint(static_cast<long double>(p_.PremieIalt) * 50.0L + 0.005L);
    // R counts steps of 0.02. The added 0.005 lifts a half step over the tie that nearbyint would
    // otherwise round to even: 0.01 gives 0.505, so 1 step and 0.02 instead of 0.
    v_.Tp1 = "Præmie ialt =" + FloatStr13_2(static_cast<float>(R * 0.02L));

    // 14.-18. per year
    for (int aar = 1; aar <= N_; ++aar) {
        // For year 1 this may replace Tp1, so it has to run after the premium total is written.
        Kontosummer(aar);
        FopGrid(aar);
    }
    return std::move(v_);
}

void Visning::Daekning(int c) {
    const int32_t koncnr = y_[c].Koncnr;
    const std::string knr = std::to_string(koncnr);
    const bool iPrognose = c <= kPrognoseDaekninger;

    // 6. headings
    if (iPrognose) {
        // Column 0 is the date, so cover 2 owns columns 4, 5 and 6.
        v_.prognose.Skriv(3 * c - 2, 0, "  Sum  " + knr);
        v_.prognose.Skriv(3 * c - 1, 0, "  Prm  " + knr);
        v_.prognose.Skriv(3 * c, 0, "  Res  " + knr);
    }
    // A cover's block in opdelt is 4G columns wide; blocks past the grid's end are dropped whole.
    const int blok = 4 * G_ * (c - 1);
    // With two bases cover 3 has blok 16 and fills columns 17 to 22; 23 and 24 stay unused before
    // cover 4 starts at 25.
    const bool iOpdelt = blok + 3 * G_ < OpdeltGrid.Kolonner;
    if (iOpdelt) {
        for (int k = 1; k <= G_; ++k) {
            // An interest from a case file that no single holds is left out, not shown as inf.
            const long double pct = 100.0L * s_.Grundlag[k].Rente - 100.0L;
            // Rente is a growth factor: 1.045 is shown as 4.5 percent.
            const std::string rente =
                "(" + (std::fabs(pct) <= FLT_MAX ? FloatStr7_5(static_cast<float>(pct)) : std::string()) + ")";
            v_.opdelt.Skriv(blok + 3 * k - 2, 0, " Sum" + knr + rente);
            v_.opdelt.Skriv(blok + 3 * k - 1, 0, " Prm" + knr + rente);
            v_.opdelt.Skriv(blok + 3 * k, 0, " Res" + knr + rente);
        }
    }

    // 7. year rows
    for (int aar = 1; aar <= N_; ++aar) {
        const TPrognoseAar& a = A(aar);
        if (AntalDaekninger(a) < c) continue;
        const TYdelseAar& d = a.Ydelse[c];
        const long double f = Faktor(aar);
        if (iPrognose) {
            v_.prognose.Skriv(3 * c - 2, aar, Kr(f * d.Sum + 0.1L));
            v_.prognose.Skriv(3 * c - 1, aar, Kr(f * d.Prm + 0.1L));
            // A row shows the reserve at its year's end, which is the next record's opening
            // reserve; the last row takes the closing account instead. The row's own year gives
            // the factor in both cases.
            const long double res = aar < N_ ? f * A(aar + 1).Ydelse[c].Res : f * d.UltimoKonto;
            v_.prognose.Skriv(3 * c, aar, Kr(res));
        }
        if (c == 1) {
            const std::string dato = "->" + DatoStr(DatoAf(a));
            v_.prognose.Skriv(0, aar, dato);
            v_.opdelt.Skriv(0, aar, dato);
            v_.depot.Skriv(0, aar, dato);
        }
        if (iOpdelt) {
            // The reserve as prognose shows it, split by basis: the next year's opening
            // reserve, in the last row the closing account. A year record's own ResGrl
            // is its opening reserve, a year before the row's date.
            const TYdelseAar* naeste = aar < N_ ? &A(aar + 1).Ydelse[c] : nullptr;
            for (int k = 1; k <= G_; ++k) {
                v_.opdelt.Skriv(blok + 3 * k - 2, aar, Kr(f * d.SumGrl[k] + 0.1L));
                v_.opdelt.Skriv(blok + 3 * k - 1, aar, Kr(f * d.PrmGrl[k] + 0.1L));
                const long double res = naeste ? f * naeste->ResGrl[k] : f * d.UltimoKontoGrl[k];
                v_.opdelt.Skriv(blok + 3 * k, aar, Kr(res));
            }
        }
    }

    // 8. the records after the last counted year
    if (k_.GenberegnAar == 0 && iPrognose) {
        // These rows continue the cover's columns until the first record with neither sum nor
        // premium, at most to row 50. The reserve is the record's own opening one here, not the
        // next year's.
        for (int r = N_ + 1; r <= kEfterAarSlut; ++r) {
            const TYdelseAar& d = A(r).Ydelse[c];
            if (d.Sum == 0 && d.Prm == 0) break;
            const long double f = Faktor(r);
            v_.prognose.Skriv(0, r, DatoStr(DatoAf(A(r))));
            v_.prognose.Skriv(3 * c - 2, r, Kr(f * d.Sum + 0.01L));
            v_.prognose.Skriv(3 * c - 1, r, Kr(f * d.Prm + 0.01L));
            v_.prognose.Skriv(3 * c, r, Kr(f * d.Res));
        }
    }

    // 9., 10. tariffing result; a tenth cover would share the totals row
    const TYdelseAar& forst = A(1).Ydelse[c];
    const TYdelseAar& sidst = A(N_).Ydelse[c];
    if (c <= kTarifDaekninger) {
        // Number and tax code are joined without a space: 126 with code 1 becomes 1261.
        const std::string navn = knr + std::to_string(y_[c].Skattekode);
        v_.tarif.Skriv(0, c, navn);
        if (c <= kFortidDaekninger) v_.fortid.Skriv(0, c, navn);
        v_.tarif.Skriv(1, c, Kr(forst.Sum));
        v_.tarif.Skriv(2, c, Kr(forst.Prm));
        v_.tarif.Skriv(3, c, Kr(forst.Res));
        if (k_.GenberegnAar == 0) {
            v_.tarif.Skriv(4, c, Kr(sidst.Sum));
            // Column 5 is the last year's sum in purchasing power whether or not kobekraft_ is
            // set, beside the plain sum in column 4.
            v_.tarif.Skriv(5, c, Kr(static_cast<long double>(sidst.Sum) * A(N_).Total.Kobekraft()));
            v_.tarif.Skriv(6, c, Kr(static_cast<long double>(sidst.UltimoKonto) + sidst.Udbetalt));
        }
    }

    // 11. totals without the shadow covers
    if (y_[c].Skygge == 0) {
        // Covers beyond the ninth have no row of their own but still count here, so Ialt can
        // differ from the sum of the visible rows.
        totalPrm_ += forst.Prm;
        totalRes_ += forst.Res;
        totalKonto_ += static_cast<double>(sidst.UltimoKonto) + sidst.Udbetalt;
    }
}

void Visning::Kontosummer(int aar) {
    const TPrognoseAar& a = A(aar);
    // The index is the depot column. Money leaving the account is stored negated, and indexes 0
    // and 29 are not used.
    std::array<float, 37> s{};
    for (int c = 1; c <= AntalDaekninger(a); ++c) {
        const TYdelseAar& d = a.Ydelse[c];
        s[1] += d.Konto;
        s[2] += d.Indbetalt + d.AMB;
        s[3] += d.Rente;
        s[4] += -d.InvPrm;
        s[5] += -d.PrmFritagBetaling;
        s[6] += -d.DodPrm;
        s[7] += -(d.PrmOmk + d.StkOmk);
        s[8] += -d.AMB;
        s[9] += -d.Udbetalt;
        s[10] += d.UltimoKonto;
        s[11] += d.Bonus;
        s[13] += d.BonusOmfordeling + d.Omfordeling;
        s[14] += d.OverfortPrm;
        s[15] += d.Delbonus;
        s[16] += d.NegBonusTilskud;
        s[17] += d.SkyldigPrm;
        s[18] += d.Res;
        s[19] += d.ResForBonus;
        s[20] += d.Konto1;
        s[21] += -d.InvRisiko1;
        s[22] += -d.DodRisiko1;
        s[23] += -d.Omk1;
        s[24] += d.Rente1;
        s[28] += d.Konto1Ultimo;
        // Columns 31 and 32 take the cover's whole amounts, while the others add up the marked
        // bases alone. Without a marked basis 30 to 36 stay 0.
        if (skygge_) {
            for (int k = 1; k <= G_; ++k) {
                if (Skyggegrundlag[k] != 1) continue;
                s[30] += d.KontoGrl[k];
                s[33] += -(d.InvPrmGrl[k] + d.PrmFritagBetalingGrl[k]);
                s[34] += -d.DodPrmGrl[k];
                s[35] += d.RenteGrl[k];
                s[36] += d.UltimoKontoGrl[k];
            }
            s[31] += d.Indbetalt;
            s[32] += -(d.PrmOmk + d.StkOmk);
        }
    }
    // The group premium belongs to the year, not to a cover, so it is set after the loop. With
    // PrmRate 12 a premium of 100 gives 1200; in a recalculation it counts once.
    s[12] = a.Total.GruppePrm() * static_cast<float>(k_.GenberegnAar > 0 ? 1 : k_.PrmRate);
    s[20] -= s[11];
    s[25] = s[2];
    s[26] = s[8];
    s[27] = s[9] + s[11];

    // 17. no year values when the insured is over 99 in the first result year
    if (A(1).AlderAar <= 99) {
        const long double f = Faktor(aar);
        for (int kol = 1; kol <= 36; ++kol) {
            if (kol == 29) continue;
            v_.depot.Skriv(kol, aar, Kr(std::nearbyint(f * s[kol])));
        }
    }
    // 18. a single-payment case shows its deposit instead of a premium
    if (aar == 1 && p_.PremieIalt == 0 && s[2] > 1.0f) v_.Tp1 = "Indskud ialt =" + Kr(s[2]);
}

void Visning::FopGrid(int aar) {
    const TPrognoseAar& a = A(aar);
    int kolonne = 0;
    switch (a.AlderAar) {
        case 60: kolonne = 1; break;
        case 62: kolonne = 2; break;
        case 65: kolonne = 3; break;
        case 67: kolonne = 4; break;
        default: kolonne = 0;
    }
    // Being within two years of FopDato beats the age: with FopDato in 2000 the years up to 2001
    // go to column 5. The 64-bit subtraction cannot overflow on extreme years.
    if (static_cast<int64_t>(a.Aar) - k_.FopDato.year < 2) kolonne = 5;
    if (kolonne == 0) return;

    const long double f = Faktor(aar);
    const TPrognoseAar& fop = fop_;
    for (int c = 1; c <= AntalDaekninger(a); ++c) {
        if (c <= kFortidDaekninger) v_.fortid.Skriv(kolonne, c, Kr(f * a.Ydelse[c].FopYdelse));
        if (y_[c].Koncnr == 126) FopNuOpsat(kolonne, aar, c);
        if (kolonne == 5) {
            v_.fortid.Skriv(5, 0,
                            DatoStr6(k_.FopDato) + "(" + std::to_string(fop.AlderAar) + "." +
                                std::to_string(fop.AlderMaaneder) + ")");
            if (c <= kFortidDaekninger) v_.fortid.Skriv(5, c, Kr(f * fop.Ydelse[c].FopYdelse));
        }
    }
}

// The benefit now and deferred of a 126 cover, from the cover above it. A basis
// whose reserve or liability is 0 has no ratio: the cell is then left empty
// rather than filled from a division by zero.
void Visning::FopNuOpsat(int kolonne, int aar, int c) {
    const TPrognoseAar& a = A(aar);
    // The first cover has none above it, so the year's total stands in.
    const TYdelseAar& P = c > 1 ? a.Ydelse[c - 1] : a.Total;
    const TYdelseAar& Q = a.Ydelse[c];
    double nu = 0, opsat = 0;
    bool nuGyldig = true, opsatGyldig = true;
    for (int k = 1; k <= G_; ++k) {
        if (!(P.FopYdelseGrl[k] > 0 && P.SumGrl[k] > 0)) continue;
        // The ratio is reserve per unit of benefit. With benefit 100 and reserve 1500 it is 15; a
        // reserve of 300 in the 126 cover then takes 300 / 15 = 20 and leaves 80.
        const double forholdNu = static_cast<double>(P.FopReserveGrl[k]) / P.FopYdelseGrl[k];
        const double forholdOpsat = static_cast<double>(P.PassivGrl[k]) / P.SumGrl[k];
        if (forholdNu == 0)
            nuGyldig = false;
        else
            nu += P.FopYdelseGrl[k] - Q.FopReserveGrl[k] / forholdNu;
        if (forholdOpsat == 0)
            opsatGyldig = false;
        else
            opsat += P.SumGrl[k] - Q.FopReserveGrl[k] / forholdOpsat;
    }
    const long double f = Faktor(aar);
    v_.fortid.Skriv(kolonne, 5, nuGyldig ? Kr(f * nu) : std::string());
    if (kolonne != 4) v_.fortid.Skriv(kolonne, 6, opsatGyldig ? Kr(f * opsat) : std::string());
    v_.fortid.Skriv(0, 5, "Nu");
    v_.fortid.Skriv(0, 6, "Opsat");
}

}  // namespace

TPrognoseVisning ShowPrognoseTekster(const TPrognose& p, const TPrognoseAar& fop, TKunde& k, const TYdelser& y,
                                     const TSelskab& s, bool kobekraft) {
    return Visning(p, fop, k, y, s, kobekraft).Byg();
}
