/*
 * Writes the text of a FØP calculation: a policy summary followed by the amounts at certain ages.
 * BuildFopTekst joins the result of BuildPoliceResume with one FormatFopPeriode block per chosen
 * year, and the last overload runs it on the global records. The summary also writes to its input:
 * with more than one basis it stores the remainder for basis 1 in the benefit rows and prints it
 * from there.
 */
#include "window/text/FopTekst.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calculation/fop.h"
#include "exchange/DataFilNavne.h"
#include "format/Format.h"
#include "records/DecU.h"

namespace {

constexpr char TAB = '\t';

std::string Tal(long long v) { return std::to_string(v); }

// A basis's interest in per cent as the tables write it: "4.50000".
std::string RenteTekst(const TSelskab& s, int k) {
    // An interest from a case file that no single holds is left out, not shown as inf.
    const long double pct = 100.0L * s.Grundlag[k].Rente - 100.0L;
    // NaN fails this comparison as well and gives the empty text. A factor of 1.045 gives 4.5 per
    // cent.
    return std::fabs(pct) <= FLT_MAX ? StripBlanke(FloatStr7_5(static_cast<float>(pct))) : std::string();
}

bool ErSkygge(const TSelskab& s, int k) { return s.Grundlag[k].Skygge == 2; }

int Grundlag(const TKunde& k) { return BasisCount(k); }

std::string BetalingsOrd(int32_t prmRate) {
    switch (prmRate) {
        case 1: return " hel-årlig";
        case 2: return " halv-årlig";
        case 4: return " kvart-årlig";
        case 12: return " månedlig";
        default: return "";
    }
}

}  // namespace

// y is not const because the split by basis at the end fills SumGrl[1] and PrmGrl[1]. sep ends the
// lines, so the caller decides what a line break is.
std::string BuildPoliceResume(char sep, const TKunde& k, TYdelser& y, const TPrognose& p, const TSelskab& s) {
    const int raekker = RowCount(k);
    const int grundlag = Grundlag(k);
    // The cast makes a policy number with its top bit set print as a large positive number instead
    // of a negative one.
    std::string t = "Policenummer=" + Tal(static_cast<uint32_t>(k.Policenummer)) + " Ver=" + Tal(k.Ver) +
                    ", Navn=" + k.Navn.str() + ", CPR=" + DatoStr6(k.Fodt1) + "-" + Tal(k.Lbr1);
    // One operand must be a std::string: sep plus a bare literal would be pointer arithmetic, and
    // sep plus sep an integer sum.
    t += sep + std::string("Beregningsdato=") + DatoStr(k.Begynd) + ", Udløb = " + DatoStr(k.Udlob);

    t += sep + std::string("Præmie=") + FloatStr13_2(p.PremieIalt) + " med " + BetalingsOrd(k.PrmRate) +
         " forfald og reguleringsdato i måned " + Tal(k.Forfald);
    // Values other than 0 and 1 add neither of the two endings.
    if (k.Pensordning == 1) {
        t += " incl AMB";
    } else if (k.Pensordning == 0) {
        float stk = 0.0f;
        for (int i = 1; i <= raekker; ++i) stk += y[i].Stk;
        t += ", Stk=" + StripBlanke(FloatStr13_2(stk));
    }

    t += sep;
    if (k.PrmFritag == 0) {
        t += "Der er INGEN præmiefritagelse";
    } else if (k.Faktor50 != 0) {
        t += "Der er præmiefritagelse ved 50% invalidiet";
        if (k.Fak429 == 1) t += "og dette tages via bonus";
    } else {
        t += "Der er præmiefritagelse ved 2/3 invalidiet";
    }

    t += sep + std::string("Reguleringskode=") + Tal(k.Regulering);
    if (k.Ressikring > 0) t += " med reservesikringskode=" + Tal(k.Ressikring);

    t += sep;
    // The headings are padded to 13 characters to stand over amounts formatted 13 wide.
    t += sep + std::string("Koncnr") + TAB + "       Ydelse" + TAB + "       Præmie" + TAB + "Evt" + TAB + "Sudl" +
         TAB + "Pudl";
    for (int i = 1; i <= raekker; ++i) {
        const TYdelse& r = y[i];
        t += sep + Tal(r.Koncnr) + TAB + FloatStr13_2(r.Sum) + TAB + FloatStr13_2(r.Prm) + TAB +
             FloatStr3_0n(static_cast<float>(r.Evt)) + TAB + FloatStr3_0n(static_cast<float>(r.Sudl)) + TAB +
             FloatStr3_0n(static_cast<float>(r.Pudl));
    }

    t += sep + std::string(1, sep) + "Koncnr" + TAB + "      Reserve" + TAB + "        Konto" + TAB + "     Delbonus";
    for (int i = 1; i <= raekker; ++i) {
        const TYdelse& r = y[i];
        // Delbonus comes from the first prognosis year, while the other amounts come from the
        // benefit row.
        t += sep + Tal(r.Koncnr) + TAB + FloatStr13_2(r.Reserve) + TAB + FloatStr13_2(r.Konto) + TAB +
             FloatStr13_2(p.Aar[1].Ydelse[i].Delbonus);
    }

    if (grundlag > 1) {
        t += sep + std::string(1, sep) + "Opdeling i grundlag:";
        t += sep + std::string("Koncnr(rente)") + TAB + "       Ydelse" + TAB + "       Præmie";
        for (int i = 1; i <= raekker; ++i) {
            TYdelse& r = y[i];
            float sum = r.Sum;
            float prm = r.Prm;
            for (int g = 2; g <= grundlag; ++g) {
                // A shadow basis does not reduce the remainder for basis 1, yet it gets its own
                // line below. With a sum of 1000, 300 in basis 2 and 200 in a shadow basis 3,
                // basis 1 gets 700.
                if (ErSkygge(s, g)) continue;
                sum -= r.SumGrl[g];
                prm -= r.PrmGrl[g];
            }
            r.SumGrl[1] = sum;
            r.PrmGrl[1] = prm;
            for (int g = 1; g <= grundlag; ++g)
                t += sep + Tal(r.Koncnr) + "(" + RenteTekst(s, g) + ")" + TAB + FloatStr13_2(r.SumGrl[g]) + TAB +
                     FloatStr13_2(r.PrmGrl[g]);
            t += sep;
        }
    }
    return t;
}

// medDato chooses between a heading with date and exact age and one with the age in years only.
// Amounts per basis follow a benefit only when there is more than one basis.
std::string FormatFopPeriode(const TPrognoseAar& aar, bool medDato, char sep, const TKunde& k, const TYdelser& y,
                             const TSelskab& s) {
    std::string t;
    if (medDato)
        t = "pr." + DatoStr6(TDato{aar.Dag, aar.Maaned, aar.Aar}) + ", alder " + Tal(aar.AlderAar) + " år og " +
            Tal(aar.AlderMaaneder) + " mdr" + sep;
    else
        t = "alder =" + Tal(aar.AlderAar) + sep;
    const int grundlag = Grundlag(k);
    for (int c = 1; c <= RowCount(k); ++c) {
        const TYdelseAar& d = aar.Ydelse[c];
        // Written as a negation so that NaN is left out together with zero and negative amounts.
        if (!(d.FopYdelse > 0.0f)) continue;
        const std::string koncnr = Tal(y[c].Koncnr);
        t += koncnr + "=" + TAB + DoubleStr10_0n(d.FopYdelse) + sep;
        if (grundlag <= 1) continue;
        t += std::string("   Pr. grundlag") + sep;
        for (int g = 1; g <= grundlag; ++g)
            t += "   " + koncnr + "(" + RenteTekst(s, g) + ")" + "=" + TAB + DoubleStr10_0n(d.FopYdelseGrl[g]) + TAB +
                 "Reserve/konto=" + TAB + DoubleStr10_0n(d.FopReserveGrl[g]) + sep;
    }
    return t;
}

std::string BuildFopTekst(const TKunde& k, TYdelser& y, const TPrognose& p, const TPrognoseAar& fopAar,
                          const TSelskab& s) {
    constexpr char sep = '\n';
    std::string t = sep + std::string("FØP beregning, beregnet på data=") + PoliceDataFil + sep + sep;
    t += BuildPoliceResume(sep, k, y, p, s) + sep;
    t += sep + std::string("Efter omregning til FØP:");
    // Only the low byte of AntalAar counts, and the cap keeps the loop within slots 1 to 65.
    const int antal = std::min<int>(p.AntalAar & 0xFF, 65);
    int sidsteAlder = 0;
    for (int aar = 1; aar <= antal; ++aar) {
        const int alder = p.Aar[aar].AlderAar;
        // Two neighbouring years can carry the same age; only the first of them is printed.
        if ((alder != 60 && alder != 62 && alder != 65 && alder != 67) || alder == sidsteAlder) continue;
        sidsteAlder = alder;
        const std::string blok = FormatFopPeriode(p.Aar[aar], false, sep, k, y, s);
        // A year without benefits gives only its heading: "alder =60" and a line break make 10
        // characters, so the block is dropped.
        if (blok.size() > 15) t += sep + blok;
    }
    // This block has no length test, so its heading appears even when no benefit is above zero.
    if (fopAar.AlderAar >= 60 && fopAar.AlderAar <= 70) t += sep + FormatFopPeriode(fopAar, true, sep, k, y, s);
    return t;
}

void BuildFopTekst(std::string& text) { text = BuildFopTekst(Kunde, Ydelser, Prognose, FopAar, Selskab); }
