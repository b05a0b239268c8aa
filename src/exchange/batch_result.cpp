/*
 * Turns a calculated case into the lines of the batch result: the identification, the number of
 * messages, and then either the amounts or the messages. Before anything is written the first
 * year's amounts are rounded to whole øre and made to add up to the total premium. That step
 * changes the forecast it is given and can itself add messages, so the message count is read again
 * after it. Amounts are written as a blank, a code, a blank and the value, strung together on one
 * line for each row and year.
 */
#include <cmath>
#include <algorithm>

#include "exchange/Batch.h"
#include "format/Format.h"

namespace {

// Whole øre (or kroner), nearest with halves to even, in 64 bits. An amount
// beyond them cannot be rounded: it is marked, never clamped, so that it does
// not pass as a result.
struct Oere {
    // Set by either method and never cleared, so one test after all the sums covers every amount.
    bool forStort = false;
    std::int64_t Nint(long double x) {
        const long double r = std::nearbyint(x);
        // 2^63 exactly: every value below it converts.
        constexpr long double graense = 9223372036854775808.0L;
        // Written as a negated range so that NaN, for which each comparison is false, is marked as
        // well.
        if (!(r > -graense && r < graense)) {
            forStort = true;
            return 0;
        }
        return static_cast<std::int64_t>(r);
    }
    std::int64_t Minus(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) forStort = true;
        return r;
    }
};

struct GrundformPost {
    const char* kode;
    int indeks;
};

// Items 201 to 235, in the order they stand on a line.
constexpr GrundformPost GrundformPoster[] = {
    {"201", ya::Konto},         {"202", ya::UltimoKonto},       {"203", ya::Rente},
    {"204", ya::StkOmk},        {"205", ya::PrmOmk},            {"206", ya::RisikoSumDod},
    {"207", ya::RisikoSumInv},  {"208", ya::InvPrm},            {"209", ya::PrmFritagBetaling},
    {"210", ya::DodPrm},        {"211", ya::Udbetalt},          {"213", ya::AMB},
    {"214", ya::InvTilgang},    {"215", ya::DodTilgang},        {"216", ya::HendelseTilgang},
    {"217", ya::TilbagekobSum}, {"218", ya::Bonus},             {"219", ya::Delbonus},
    {"220", ya::SkyldigPrm},    {"221", ya::Indbetalt},         {"223", ya::RistornoPrm},
    {"233", ya::RistornoAMB},   {"234", ya::RistornoStk},       {"235", ya::RistornoOmk},
};

std::string Post(std::string_view kode, const std::string& vaerdi) {
    std::string s(" ");
    s.append(kode).append(" ").append(vaerdi);
    return s;
}

// Record fields are read into values first: a reference to a packed field is unsafe.
int AntalAar(const TPrognose& p) {
    // Kept within the year slots 1..65, whatever the record says.
    const std::int32_t n = p.AntalAar;
    return std::clamp(n, 0, 65);
}

}  // namespace

std::string AddBatchKode(std::string_view kode, double vaerdi) {
    // Amounts that are no more than 0.0099 from zero are left out altogether, code included; NaN
    // fails the comparison and is left out too.
    if (!(std::fabs(vaerdi) > 0.0099)) return {};
    return Post(kode, FloatStr13_2(static_cast<float>(vaerdi)));
}

std::string BuildBatchAarTekst(const TPrognose& p, int aar, int g) {
    const TPrognoseAar& a = p.Aar[aar];
    const TYdelseAar& r = a.Ydelse[g];
    const TDato dato{a.Dag, a.Maaned, a.Aar};
    // Months are put in the two decimals, not as a fraction of a year: 45 years and 7 months
    // becomes 45.07.
    const long double alder = static_cast<long double>(a.AlderAar) + static_cast<long double>(a.AlderMaaneder) / 100;
    // The year record behind the last slot holds nothing.
    const float naesteRes = aar + 1 <= 65 ? p.Aar[aar + 1].Ydelse[g][ya::Res] : 0.0f;
    std::string s;
    s += Post("01", DatoStr8(dato));
    s += Post("02", FloatStr13_2(static_cast<float>(alder)));
    s += Post("03", FloatStr13_2(r[ya::Sum]));
    s += Post("04", FloatStr13_2(r[ya::Prm]));
    s += Post("05", FloatStr13_2(r[ya::StkAndel]));
    s += Post("06", FloatStr13_2(r[ya::Res]));
    s += Post("07", FloatStr13_2(naesteRes));
    s += Post("11", FloatStr13_2(r[ya::Indskud]));
    return s;
}

std::string BuildBatchGrundformTekst(const TPrognose& p, int aar, int g) {
    const TYdelseAar& r = p.Aar[aar].Ydelse[g];
    std::string s;
    for (const GrundformPost& post : GrundformPoster) s += AddBatchKode(post.kode, r[post.indeks]);
    return s;
}

void RoundBatchBelob(TPrognose& p, const TKunde& k, const THendelser& h) {
    Oere oere;
    // t holds the total in øre and is counted down by each rounded part below; what is left is the
    // rounding difference.
    std::int64_t t = oere.Nint(100.0L * p.PremieIalt);
    p.PremieIalt = static_cast<float>(static_cast<long double>(t) / 100);
    if (EventCount(h) >= 1) {
        const THendelse& e = h.Hendelse[1];
        // A first event in the month the calculation starts replaces the total: type 1 makes it 0,
        // type 16 makes it the event's first value rounded to whole kroner.
        if ((e.Type == 1 || e.Type == 16) && e.Dato.year == k.Begynd.year && e.Dato.month == k.Begynd.month) {
            t = e.Type == 1 ? 0 : oere.Nint(100.0L * std::nearbyint(static_cast<long double>(e.Vaerdi[1])));
            p.PremieIalt = static_cast<float>(static_cast<long double>(t) / 100);
        }
    }
    TPrognoseAar& aar1 = p.Aar[1];
    const int rows = RowCount(k);
    for (int g = 1; g <= rows; ++g) {
        for (const int indeks : {int(ya::Prm), int(ya::StkAndel), int(ya::AMB)}) {
            const std::int64_t r = oere.Nint(100.0L * aar1.Ydelse[g][indeks]);
            t = oere.Minus(t, r);
            aar1.Ydelse[g][indeks] = static_cast<float>(static_cast<long double>(r) * 0.01L);
        }
    }
    // Must come before t is used, since an amount that could not be rounded was counted as 0.
    if (oere.forStort) {
        p.FejlAntal = 2;
        SetFejlLinje(p, 1, "Der er sket fejl i afrundingsrutinen.\n");
        SetFejlLinje(p, 2, "Et beløb er for stort til at kunne afrundes til hele ører.\n");
        return;
    }
    // Up to 9 øre either way is put on the first row with a premium above 0. A total of 100000 øre
    // against parts of 99997 leaves t at 3, and that row's premium rises by 0.03.
    if (t != 0 && t > -10 && t < 10) {
        for (int g = 1; g <= rows; ++g) {
            if (aar1.Ydelse[g][ya::Prm] > 0) {
                aar1.Ydelse[g][ya::Prm] =
                    static_cast<float>(aar1.Ydelse[g][ya::Prm] + static_cast<long double>(t) * 0.01L);
                break;
            }
        }
    }
    // From 10 øre the difference is reported instead of being spread, and BuildBatchResultat then
    // writes the messages in place of the amounts.
    if (t <= -10 || t >= 10) {
        p.FejlAntal = 2;
        SetFejlLinje(p, 1, "Der er sket fejl i afrundingsrutinen.\n");
        SetFejlLinje(p, 2, "Afvigelsen er på " + std::to_string(t) + " ører.\n");
    }
}

std::string BuildBatchResultat(const std::string& identifikation, const TBatchTal& v) {
    return BuildBatchResultat(identifikation, v, Prognose, Kunde, Hendelser);
}

std::string BuildBatchResultat(const std::string& identifikation, const TBatchTal& v, TPrognose& p,
                               const TKunde& k, const THendelser& h) {
    const std::int32_t s = BatchRund(v[1]);
    // A case that already has messages is not rounded, so their texts are not overwritten.
    if (p.FejlAntal == 0) RoundBatchBelob(p, k, h);
    const int antalAar = AntalAar(p);
    // Setting 1 gives the first two years, other settings up to eleven, and never more than the
    // case has.
    const int resultatAar = std::min(s == 1 ? 2 : 11, antalAar);

    std::string tekst = identifikation + "\n" + std::to_string(p.FejlAntal) + "\n";
    if (p.FejlAntal == 0) {
        tekst += " 1 " + FloatStr13_2(p.PremieIalt) + "\n";
        for (int g = 1; g <= RowCount(k); ++g) {
            for (int j = 1; j <= resultatAar; ++j) {
                // Setting 2 swaps the last line's year for the final one: with 30 years the lines
                // are years 1 to 10 and then 30.
                const int y = s == 2 && j == resultatAar ? antalAar : j;
                if (y > antalAar) continue;
                tekst.append(" ").append(std::to_string(100 + g));
                tekst.append(BuildBatchAarTekst(p, y, g)).append(BuildBatchGrundformTekst(p, y, g)).append("\n");
            }
        }
    } else {
        const std::int32_t antal = p.FejlAntal;
        // The count written above is the full one, but only as many texts follow as the record has
        // room for.
        const int linjer = std::min(antal, FejlLinjer);
        for (int i = 1; i <= linjer; ++i) tekst += std::string(p.FejlTekst[i].raw()) + "\n";
    }
    return tekst;
}
