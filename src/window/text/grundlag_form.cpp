/*
 * Moves one basis, numbered 1 to 8, between TSelskab and the customer form, and copies tables from
 * one basis to another. Reading and showing use the basis chosen in Rgrund unless the caller names
 * one, and a number outside the range changes nothing. Both directions depend on the same makeham
 * row order, and the calculation method decides what rows 7 to 10 of that grid mean. The row count
 * set when showing also limits the next reading, so the two must be changed together.
 */
#include "window/text/GrundlagForm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "format/Format.h"

namespace {

const char* const kStartdatoEtiket = "Startdato for grundlag 1";

// A makeham row 1..6 as its parameter and decrement.
struct TMakehamRaekke {
    int p;
    int d;
};
// Rows 1 to 3 belong to decrement 0 and rows 4 to 6 to decrement 1; row 5 gives p = 4 % 3 = 1 and
// d = 1.
TMakehamRaekke MakehamRaekke(int r) { return {(r - 1) % 3, r <= 3 ? 0 : 1}; }

// Rows of makeham, heading row included, by method.
int MakehamRaekker(int metode) {
    switch (metode) {
        case 0: return 7;
        case 1: return 11;
        case 2: return 10;
        default: return -1;  // the layout stays
    }
}

std::string DatoMaske(const TDato& d) {
    // A date without a month counts as not filled in and is shown as the empty mask.
    if (d.month <= 0) return TomDatoMaske;
    std::string t = DatoStr(d);
    std::replace(t.begin(), t.end(), '.', '-');
    return t;
}

// The field is 16 bits wide, so 40000 parses as a number but is reported through TalFejl and
// becomes -1 instead of wrapping to a negative radix.
int16_t LaesRadix(const std::string& tekst) {
    const int32_t v = TextToInt(tekst);
    if (v >= INT16_MIN && v <= INT16_MAX) return static_cast<int16_t>(v);
    TalFejl(tekst);
    return -1;
}

float Single(const std::string& tekst) { return static_cast<float>(TextToFloat(tekst)); }

// PrmGodsRente is stored as a float while the rate it is compared with is computed in double;
// exact equality would miss values such as 4.3.
bool Naer(double a, double b) { return std::fabs(a - b) < 0.0001; }

}  // namespace

int GrundlagPaaSiden(const TKundeForm& f) {
    // The choice counts from 0 and the bases from 1; no valid choice means basis 1.
    const int item = f.V("Rgrund");
    return item >= 0 && item < 8 ? item + 1 : 1;
}

std::string GrundlagNavn(int grundlag) { return "Grundlag " + std::to_string(grundlag); }

void ReadGrundlagForm(const TKundeForm& f, TSelskab& s) { ReadGrundlagForm(f, s, GrundlagPaaSiden(f)); }

void ReadGrundlagForm(const TKundeForm& f, TSelskab& s, int k) {
    if (k < 1 || k > 8) return;
    TGrundlag& g = s.Grundlag[k];
    // The method before this reading, kept because the makeham grid is still laid out for it when
    // the user has just picked another in BeregnMetode.
    const int vist = s.BeregnMetode[k];

    g.Grunddag = MaskToDato(f.T("TGrunddag1"), kStartdatoEtiket);
    // A choice outside 0..3 leaves the stored value alone. ShowGrundlagForm shows an unknown value
    // as -1, so it survives a round trip through the form.
    if (const int kol = f.V("kol1"); kol >= 0 && kol <= 3) g.Kol = static_cast<uint8_t>(kol);
    g.Rente = TextToFloat(f.T("Cgrundlag"));
    g.G82Radix = LaesRadix(f.T("TG82_radix"));
    g.G82Leve() = Single(f.T("TG82_leve"));
    g.Skygge = f.F("Skyggegrund") ? 2 : 0;
    if (const int m = f.V("BeregnMetode"); m >= 0 && m <= 3) s.BeregnMetode[k] = static_cast<uint8_t>(m);

    for (int r = 1; r <= 6; ++r) {
        const TMakehamRaekke mr = MakehamRaekke(r);
        for (int sex = 1; sex <= 2; ++sex) g.Makeham[mr.p][mr.d][sex] = Single(f.makeham.Celle(sex, r));
    }
    if (vist >= 1 && vist <= 3) {
        for (int sex = 1; sex <= 2; ++sex) {
            // Row 7 is the age shift under method 1 only. Under methods 2 and 3 the cell is shown
            // blank, and reading it would overwrite the stored shift.
            if (vist == 1) g.Alderskift[sex] = TextToInt(f.makeham.Celle(sex, 7));
            // Method 2 shows 10 rows including the heading, so rows 8 and 9 are read and
            // Makeham2[2] keeps its value.
            for (int r = 8; r <= 10 && r < f.MakehamRaekker; ++r)
                g.Makeham2[r - 8][sex] = Single(f.makeham.Celle(sex, r));
        }
    }

    for (int r = 1; r <= 17; ++r)
        for (int sex = 1; sex <= 2; ++sex) g.KolGr[sex][r] = Single(f.Kol_gr.Celle(sex, r));

    s.TegnOmk = Single(f.T("ttegnomk"));
    s.IndsOmk = Single(f.T("tindsomk"));

    // Must follow the reading of Rente above, since the chosen basis may be the one just read. A
    // rate of 1.045 gives 4.5; choice 3 is the fixed 9, and no choice leaves the old value.
    const int gods = f.V("Cprmgods");
    if (gods >= 0 && gods <= 2)
        s.PrmGodsRente = static_cast<float>((s.Grundlag[gods + 1].Rente - 1.0) * 100.0);
    else if (gods == 3)
        s.PrmGodsRente = 9.0f;
}

void ShowGrundlagForm(TKundeForm& f, const TSelskab& s) { ShowGrundlagForm(f, s, GrundlagPaaSiden(f)); }

void ShowGrundlagForm(TKundeForm& f, const TSelskab& s, int k) {
    if (k < 1 || k > 8) return;
    const TGrundlag& g = s.Grundlag[k];
    const int metode = s.BeregnMetode[k];
    auto item = [](int v) { return v >= 0 && v <= 3 ? v : -1; };

    f.Tekst["TGrunddag1"] = DatoMaske(g.Grunddag);
    f.Tekst["Cgrundlag"] = DoubleStr9_8(g.Rente);
    f.Valg["kol1"] = item(g.Kol);
    f.Flueben["Skyggegrund"] = g.Skygge == 2;
    f.Valg["BeregnMetode"] = item(metode);
    f.Tekst["TG82_radix"] = FloatStr10_0(static_cast<float>(g.G82Radix));
    f.Tekst["TG82_leve"] = FloatStr7_5(g.G82Leve());

    for (int r = 1; r <= 6; ++r) {
        const TMakehamRaekke mr = MakehamRaekke(r);
        for (int sex = 1; sex <= 2; ++sex) {
            const float v = g.Makeham[mr.p][mr.d][sex];
            f.makeham.SetCelle(sex, r, mr.p == 1 ? FloatStr7_6(v) : DoubleStr9_8(v));
        }
    }
    if (metode >= 1 && metode <= 3) {
        for (int sex = 1; sex <= 2; ++sex) {
            // Blanked first, so that an age shift from a basis shown earlier does not linger under
            // methods 2 and 3.
            f.makeham.SetCelle(sex, 7, "");
            for (int r = 8; r <= 10; ++r) f.makeham.SetCelle(sex, r, DoubleStr9_8(g.Makeham2[r - 8][sex]));
        }
    }
    if (metode == 1) {
        const char* const overskrift[] = {"Aldersskift", "Død A", "Død B", "Død C"};
        for (int r = 7; r <= 10; ++r) f.makeham.SetCelle(0, r, overskrift[r - 7]);
        for (int sex = 1; sex <= 2; ++sex) f.makeham.SetCelle(sex, 7, std::to_string(g.Alderskift[sex]));
    } else if (metode == 2) {
        const char* const overskrift[] = {"Mervik sats", "G", "H"};
        for (int r = 7; r <= 9; ++r) f.makeham.SetCelle(0, r, overskrift[r - 7]);
    }
    if (const int raekker = MakehamRaekker(metode); raekker > 0) f.MakehamRaekker = raekker;

    for (int r = 1; r <= 17; ++r) {
        if (r == 12 || r == 13) continue;
        for (int sex = 1; sex <= 2; ++sex) f.Kol_gr.SetCelle(sex, r, FloatStr7_5(g.KolGr[sex][r]));
    }

    f.Tekst["ttegnomk"] = FloatStr7_5(s.TegnOmk);
    f.Tekst["tindsomk"] = FloatStr7_5(s.IndsOmk);

    // The last match wins: if bases 1 and 3 have the same rate, basis 3 is chosen. A value that
    // matches nothing leaves the choice as it was.
    for (int b = 1; b <= 3; ++b)
        if (Naer(s.PrmGodsRente, (s.Grundlag[b].Rente - 1.0) * 100.0)) f.Valg["Cprmgods"] = b - 1;
    if (Naer(s.PrmGodsRente, 9.0)) f.Valg["Cprmgods"] = 3;
}

std::optional<std::string> KopierGrundlag(TSelskab& s, int tag, int fra, int til) {
    if (fra < 1 || fra > 8 || til < 1 || til > 8)
        return "Kan ikke kopiere grundlag " + std::to_string(fra) + " til " + std::to_string(til);
    if (til == 1) return std::string("Man kan ikke kopiere til grundlag 1");
    // Copying a basis to itself is no error but gives no message either.
    if (til == fra) return std::nullopt;

    const TGrundlag& kilde = s.Grundlag[fra];
    auto kopierTabel = [&s, &kilde](int maal) {
        // The copy to all bases also reaches the source, which is passed over.
        if (&s.Grundlag[maal] == &kilde) return;
        TGrundlag& m = s.Grundlag[maal];
        for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar) {
            TSats ny = kilde.Satser[aar];
            const TSats& gammel = m.Satser[aar];
            // The new row is the source's except for what stays with the target: the deduction in
            // 2040 to 2042, and the group life and zero coupon values in each year.
            if (aar >= 2040 && aar <= 2042) ny.PrmFradrag = gammel.PrmFradrag;
            ny.Gruppeliv = gammel.Gruppeliv;
            ny.NulKuponRente = gammel.NulKuponRente;
            m.Satser[aar] = ny;
        }
    };
    const std::string fraNavn = GrundlagNavn(fra), tilNavn = GrundlagNavn(til);
    switch (tag) {
        case 1: {
            TGrundlag& m = s.Grundlag[til];
            // Makeham2, Alderskift and the calculation method are not part of this copy and stay
            // the target's own.
            m.Makeham = kilde.Makeham;
            m.Kol = kilde.Kol;
            m.KolGr = kilde.KolGr;
            return "Kopieret 1-ordens grundlag " + fraNavn + " til " + tilNavn;
        }
        case 2:
            kopierTabel(til);
            return "Kopieret 2-ordens grundlag " + fraNavn + " til " + tilNavn;
        case 3:
            for (int g = 1; g <= 8; ++g) kopierTabel(g);
            return "Kopieret 2-ordens grundlag " + fraNavn + " til alle grundlag";
        case 4:
            for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar) {
                TSats& m = s.Grundlag[til].Satser[aar];
                m.Kontorente = kilde.Satser[aar].Kontorente;
                m.Overrente = kilde.Satser[aar].Overrente;
            }
            return "Kopieret renter grundlag " + fraNavn + " til " + tilNavn;
        default:
            return "Kan ikke kopiere grundlag " + std::to_string(fra) + " til " + std::to_string(til);
    }
}
