/*
 * Turns the rate tables into Danish sentences for the text on assumptions. SatsLinje describes one
 * column and tries the wordings in a fixed order: constant, a few steps, a constant yearly ratio,
 * the first five years, and last the course year by year. BuildSatsTekst joins the sentences of
 * the bases, and BuildForudsetningTekst those of the kinds that fit the customer. The kinds must
 * be taken in rising order, because some of them search or cut the text built so far.
 */
#include "window/text/Forudsaetning.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/CelleTekst.h"
#include "window/text/SatserGrid.h"

namespace {

constexpr int kFoersteAar = 1991;  // element 1 of a column
constexpr int kSidsteAar = 2070;   // the text reads no later year
constexpr int kKvoteSlut = 2050;   // the constant-ratio test looks no further
constexpr int kAlderRaekke = 1982; // an age kind keeps age a in the row of year a + 1982
constexpr int kFoersteAlder = 16;  // the ages an age table holds
constexpr int kSidsteAlderRaekke = kFoersteAar + 89;  // the last row a column carries (2080)

using celle::Trim;

// The n-th character (1-based) of a UTF-8 text, or 0 when the text is shorter.
char32_t TegnNr(std::string_view s, std::size_t n) {
    std::size_t tael = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Continuation bytes do not start a character: in "Kæ%" the percent sign is the fourth
        // byte but character 3.
        if ((b & 0xC0) == 0x80) continue;
        // Only the lead byte is returned, which is enough for a comparison with an ASCII sign.
        if (++tael == n) return b;
    }
    return 0;
}

std::string Aarstal(int aar) { return FormatFixed(aar, 4, 0); }

TSatsAarKolonne Kolonne(const TSelskab& s, TSatsArt art, int grundlag) {
    TSatsAarKolonne v{};
    ReadSatsKolonne(s, art, grundlag, v);
    return v;
}

int StartAar(const TKunde& k) {
    const int aar = k.Begynd.year;  // a copy: the packed field is no place for a reference
    return std::clamp(aar, kFoersteAar, kSidsteAar);
}

}  // namespace

std::string SatsLinje(TSatsArt art, const TSatsAarKolonne& kol, int startAar) {
    const std::string caption = Trim(SatsArtTekst(art));
    const bool aldersArt = SatsAlderRaekker(art);
    // The rows walked: calendar years from the start year, or every age the table holds.
    const int fra = aldersArt ? kAlderRaekke + kFoersteAlder : std::clamp(startAar, kFoersteAar, kSidsteAar);
    const int til = aldersArt ? kSidsteAlderRaekke : kSidsteAar;
    // Row 1991 is element 1 and row 2080 is element 90.
    auto v = [&kol](int raekke) -> long double { return kol[raekke - kFoersteAar + 1]; };
    // Row 1998 of an age kind is shown as age 16.
    auto vist = [aldersArt](int raekke) { return aldersArt ? raekke - kAlderRaekke : raekke; };
    // A caption with a percent sign means that the column holds fractions: 0.05 is written as
    // 5.00.
    const long double skala = caption.find('%') != std::string::npos ? 100.0L : 1.0L;

    // Counts runs of equal values, the first included: 5, 5, 6, 6 gives 2.
    int skift = 0;
    std::optional<long double> forrige;
    for (int y = fra; y <= til; ++y)
        if (!forrige || v(y) != *forrige) {
            ++skift;
            forrige = v(y);
        }

    if (skift == 1) {
        const long double vaerdi = v(fra);
        // A constant 0 or 1 gets no sentence, nor does a constant whose caption has a percent sign
        // as its ninth character.
        if (vaerdi == 0.0L || vaerdi == 1.0L || TegnNr(caption, 9) == U'%') return {};
        return caption + " er " + FormatFixed(static_cast<double>(skala * vaerdi), 13, 2) + " i hele perioden.";
    }

    if (skift <= 5) {
        std::string l = caption;
        std::optional<long double> listet;
        for (int y = fra; y <= til; ++y) {
            // Compared with the last value listed, not with the neighbour, so small steps add up:
            // after 1.0000 the value 1.0006 is passed over, but 1.0012 is listed.
            if (listet && std::fabs(v(y) - *listet) <= 0.001L) continue;
            listet = v(y);
            l += " fra " + Aarstal(vist(y)) + "=" + Trim(FormatFixed(static_cast<double>(skala * v(y)), 13, 2)) + ",";
        }
        // The first year is always listed, so the last character is a comma.
        l.back() = ' ';
        return l;
    }

    // A constant yearly ratio? A zero value leaves no ratio and counts as a change.
    // (A plain value and a flag: GCC 12 sees an optional's value as maybe unset here.)
    bool harKvote = v(fra) != 0.0L;
    long double kvote = harKvote ? v(fra + 1) / v(fra) : 0.0L;
    int aendringer = 0;
    for (int y = fra + 1; y <= std::min(kKvoteSlut, til); ++y) {
        if (v(y - 1) == 0.0L) {
            harKvote = false;
            ++aendringer;
            continue;
        }
        // 100, 102, 104.04 keeps the ratio 1.02 and is written as a regulation of 2.00%.
        const long double r = v(y) / v(y - 1);
        if (!harKvote || std::fabs(r - kvote) > 0.001L) {
            kvote = r;
            harKvote = true;
            ++aendringer;
        }
    }
    if (aendringer == 0 && harKvote)
        return caption + " er i " + Aarstal(vist(fra)) + " = " + FloatStr9_0n(static_cast<float>(skala * v(fra))) +
               ", og reguleres med " + FormatFixed(static_cast<double>((kvote - 1.0L) * 100.0L), 13, 2) + "%";

    if (art == 12 || art == 14 || art == 15 || art == 28) {
        std::string l = caption + " er i ";
        for (int y = fra; y <= fra + 4; ++y)
            l += Aarstal(y) + "=" + Trim(FloatStr9_0n(static_cast<float>(v(y)))) + ", ";
        return l + "o.s.v." + "\n";
    }

    // A course year by year: where the yearly difference changes.
    auto w = [&](int y) { return skala == 1.0L ? static_cast<long double>(std::nearbyint(v(y))) : v(y); };
    // The last row gets difference 0, so no row after til is read.
    auto d = [&](int y) { return y < til ? w(y + 1) - w(y) : 0.0L; };
    std::string l = caption;
    std::optional<long double> taget;
    int m = 0;
    for (int y = fra; y <= til; ++y) {
        // y is a row number here too: for an age kind, 2015 stands for age 33.
        if (y > 2015 && m > 8) {
            l += "\nfortsættende tendensen indtil udløb,";
            break;
        }
        // A line is written only where the difference changes. For 10, 12, 14, 15 the differences
        // are 2, 2, 1, so the first and third rows get one.
        if (taget && std::fabs(d(y) - *taget) <= 0.0001L) continue;
        taget = d(y);
        ++m;
        l += "\n fra " + Aarstal(vist(y)) + " er det " + FloatStr3_0n(static_cast<float>(skala * w(y)));
        if (d(y) > 0.00001L) l += " stigende med " + FloatStr3_0n(static_cast<float>(skala * d(y)));
        if (d(y) < -0.00001L) l += " faldende med " + FloatStr3_0n(static_cast<float>(-skala * d(y)));
        l += ",";
    }
    // Both ways out of the loop leave a comma at the end.
    l.back() = '.';
    return l;
}

std::string BuildSatsTekst(TSatsArt art, const TKunde& k, const TSelskab& s) {
    // These kinds are read for each basis; the others are read from basis 1 only.
    const bool alleGrundlag = art <= 9 || (art >= 29 && art <= 31);
    const int grundlag = alleGrundlag ? std::max(1, BasisCount(k)) : 1;
    std::string t;
    for (int g = 1; g <= grundlag; ++g) {
        const std::string l = SatsLinje(art, Kolonne(s, art, g), StartAar(k));
        // When basis 2 reads exactly like basis 1, nothing is added. An empty sentence for basis 1
        // is skipped in the same way.
        if (l == t) continue;
        if (g > 1)
            t += "\n Specielt for rentegrundlag =>" +
                 Trim(FormatFixed(static_cast<double>((static_cast<long double>(s.Grundlag[g].Rente) - 1.0L) * 100.0L),
                                     13, 2));
        t += l;
    }
    return t;
}

std::string BuildForudsetningTekst(const TKunde& k, const TSelskab& s) {
    // In a Danish CPR number an even last digit belongs to a woman. Kinds 2 to 5 are then skipped,
    // and kinds 6 to 9 for a man.
    const bool kvinde = k.Lbr1 % 2 == 0;
    std::string tekst;
    for (TSatsArt art = 0; art <= 42; ++art) {
        if (art >= 2 && art <= 5 && kvinde) continue;
        if (art >= 6 && art <= 9 && !kvinde) continue;
        // The negated test also leaves the kind out when the amount is NaN.
        if (art == 1 && !(k.FriholdtRes >= 1.0f)) continue;
        if ((art == 11 || art == 13) && !(k.Indskud >= 1.0f)) continue;
        std::string t = Trim(BuildSatsTekst(art, k, s));
        if (art == 17 || art == 19 || art == 21) {
            const std::string graense = "Knækgrænse " + std::to_string((art - 15) / 2);
            // Kinds 17, 19 and 21 belong to limits 1, 2 and 3. If the text for the kind is short,
            // everything from that limit's heading onwards is cut from the text so far.
            if (Utf8Length(t) < 30)
                if (const auto pos = tekst.find(graense); pos != std::string::npos) tekst.erase(pos);
        }
        // Even kinds 34 to 42 belong to limits 1 to 5 and are kept only when an earlier kind has
        // already written that limit's heading.
        if (art >= 34 && art <= 42 && art % 2 == 0 &&
            tekst.find("end grænse" + std::to_string((art - 32) / 2)) == std::string::npos)
            t.clear();
        // The length is counted in characters, not bytes; a text of 30 or fewer is dropped.
        if (Utf8Length(t) > 30) tekst += t + "\n";
    }
    return tekst;
}

void BuildForudsetningTekst(std::string& text) { text = BuildForudsetningTekst(Kunde, Selskab); }
