// The distribution of benefit rows over the bases and the benefit grid's help.
#include <algorithm>

#include "calculation/Beregning.h"
#include "format/Format.h"
#include "window/text/CelleTekst.h"
#include "window/text/EndringDialog.h"
#include "window/text/PoliceTekst.h"
#include "window/text/ResultGrids.h"

namespace {

using celle::Trim;

// Basis 1 never counts as a shadow, whatever Skyggegrundlag holds for it. Parts on a shadow basis
// are shown and stored but stay out of the row's total.
bool Skygge(int k) { return k >= 2 && Skyggegrundlag[k] != 0; }

constexpr const char* kVejledning =
    "Indtast første tal for at få oversigt over koncesionsnumre der starter i denne serie\n"
    "eller indtast koncessionsnummer for at få beskrivelse af dette koncessionsnummer\n"
    "(i 200 og 800 serien, kan indtastes f.eks 83 for at få serien 83x og 50 numre frem).";

std::string KolonneHjaelp(int kolonne) {
    switch (kolonne) {
        case 1: return "Her indtastes ydelsen i kr/årlig ydelse, eller forholdstal";
        case 2: return "Her indtastes delpræmien for denne ydelse, exl. AMB og Stk.";
        case 3: return "Her indtastes garanti, risikoophør, udløb for kollektive ydelser";
        case 4:
            return "Her sættes et F hvis ydelser skal være i forhold til hinanden,\n"
                   "og et G hvis de skal være gagerelaterede";
        case 5: return "Her indtastes udløbsalder for denne ydelse,\nhvis den ikke følger hovedforsikringen";
        case 6: return "Her indtastes udløbsalder for denne ydelses,\ndelpræmie,hvis den ikke følger hovedforsikringen";
        case 8: return "Her indtastes 99 hvis der er flere grundlag, dobbeltklik for at se opdeling";
        case 9: return "Kan ikke bruges endnu";
        default: return "Ingen forklaring til feltet";
    }
}

}  // namespace

// ------------------------------------------------------------------ distribution

void ShowGrundfordeling(TKundeForm& form) {
    // Cleared first, so that the test after the reading sees errors from this reading alone.
    Prognose.FejlAntal = 0;
    ::ReadKundeForm(form, GlobaleFormRecords());
    // A badly typed value has been shown; the rows on screen are not the records.
    if (Prognose.FejlAntal >= FejlAlleredeVist) return;
    if (BasisCount(Kunde) < 1) Kunde.AntalGrundlag = 1;
    const int grundlag = std::max(BasisCount(Kunde), 1);
    const int antal = RowCount(Kunde);

    TFordelingDialog& d = Tgrundfordeling();
    TTekstGrid& g = d.grundlag;
    g.Ryd();
    // Column 0 holds the concession number and basis k the columns 2k-1 (sum) and 2k (premium), so
    // 3 bases give 7 columns. Row 0 is the heading, which is why benefit c sits in row c.
    d.Kolonner = 2 * grundlag + 1;
    d.Raekker = antal + 1;
    for (int k = 1; k <= grundlag; ++k) {
        const std::string o = GrundlagOverskrift(Selskab.Grundlag[k]);
        g.SetCelle(2 * k - 1, 0, "Sum " + o);
        g.SetCelle(2 * k, 0, "Prm " + o);
    }
    for (int c = 1; c <= antal; ++c) {
        const TYdelse& y = Ydelser[c];
        // Basis 1 carries what the other ordinary bases leave; a value to be
        // found stays to be found.
        long double rest1 = y.Sum, restPrm1 = y.Prm;
        // With a sum of 1000, 300 on basis 2 and 200 on a shadow basis 3, basis 1 shows 700: the
        // 200 is not subtracted.
        for (int k = 2; k <= grundlag; ++k) {
            if (Skygge(k)) continue;
            rest1 -= y.SumGrl[k];
            restPrm1 -= y.PrmGrl[k];
        }
        // The test is on the total and not on the remainder: a total of -1 with 300 given on basis
        // 2 leaves -301, which must not be shown as an amount.
        const float sum1 = y.Sum == -1.0f ? -1.0f : static_cast<float>(rest1);
        const float prm1 = y.Prm == -1.0f ? -1.0f : static_cast<float>(restPrm1);
        g.SetCelle(0, c, FloatStr3_0n(static_cast<float>(y.Koncnr)));
        // Of a value to be found only the parts given show, so that its row
        // comes back blank, and to be found, unless the user splits it.
        auto del = [](float vaerdi, float del) { return vaerdi == -1.0f && del == 0.0f ? -1.0f : del; };
        for (int k = 1; k <= grundlag; ++k) {
            g.SetCelle(2 * k - 1, c, Trim(FloatStr10_0(k == 1 ? sum1 : del(y.Sum, y.SumGrl[k]))));
            g.SetCelle(2 * k, c, Trim(FloatStr13_2(k == 1 ? prm1 : del(y.Prm, y.PrmGrl[k]))));
        }
    }

    // Any other answer ends here with the benefit rows as the form reading left them.
    if (AktiveModalDialoger().VisFordeling(d) != FordelingOverfor) return;

    // Every cell is read before any row changes: one badly typed cell (shown
    // by the parser) leaves the rows as they were.
    struct TDele {
        // Nine places, so that the basis number 1..8 is the index; place 0 is unused.
        std::array<double, 9> Sum{}, Prm{};
    };
    std::vector<TDele> dele(static_cast<std::size_t>(antal) + 1);
    // Cleared again, since the count must now tell about the dialog's cells only.
    Prognose.FejlAntal = 0;
    for (int c = 1; c <= antal; ++c)
        for (int k = 1; k <= grundlag; ++k) {
            dele[static_cast<std::size_t>(c)].Sum[static_cast<std::size_t>(k)] = TextToFloat(g.Celle(2 * k - 1, c));
            dele[static_cast<std::size_t>(c)].Prm[static_cast<std::size_t>(k)] = TextToFloat(g.Celle(2 * k, c));
        }
    if (Prognose.FejlAntal >= FejlAlleredeVist) return;

    // Element c-1 is the form's grid row for benefit c; the two numbers need not be equal.
    const std::vector<int> gridRaekker = YdelseGridRaekker(form.Ydelse);
    // Blank cells are no part; a value whose cells are all blank stays to be found.
    auto fordel = [grundlag](const std::array<double, 9>& v, Arr<float, 1, 8>& dele) {
        // Cells 700, 300 and blank give the parts 700, 300 and 0 and the total 1000. A number in a
        // shadow cell alone makes the row not blank yet adds nothing, so the total is then 0 and
        // not -1.
        bool tom = true;
        double ialt = 0;
        for (int k = 1; k <= grundlag; ++k) {
            const double del = v[static_cast<std::size_t>(k)] == -1.0 ? 0.0 : v[static_cast<std::size_t>(k)];
            if (v[static_cast<std::size_t>(k)] != -1.0) tom = false;
            dele.set(k, static_cast<float>(del));
            if (!Skygge(k)) ialt += del;
        }
        return tom ? -1.0f : static_cast<float>(ialt);
    };
    for (int c = 1; c <= antal; ++c) {
        TYdelse& y = Ydelser[c];
        // SumGrl and PrmGrl are filled for basis 1 too, although the dialog shows that basis as a
        // remainder.
        y.Sum = fordel(dele[static_cast<std::size_t>(c)].Sum, y.SumGrl);
        y.Prm = fordel(dele[static_cast<std::size_t>(c)].Prm, y.PrmGrl);
        // A benefit with no row in the form's grid still has its record updated; only the echo on
        // screen is skipped.
        if (c > static_cast<int>(gridRaekker.size())) continue;
        const int raekke = gridRaekker[static_cast<std::size_t>(c) - 1];
        form.Ydelse.SetCelle(1, raekke, Trim(FloatStr10_0(y.Sum)));
        form.Ydelse.SetCelle(2, raekke, Trim(FloatStr13_2(y.Prm)));
    }
    MarkResultaterForaeldede();
}

// ------------------------------------------------------------------ help

TYdelseHjaelp YdelseHjaelp(const TTekstGrid& ydelse, int kolonne, int raekke) {
    // A click on the heading row, or beyond row 15, is answered for the nearest benefit row.
    const int r = std::clamp(raekke, 1, 15);
    TYdelseHjaelp h;
    if (kolonne == 7) {
        // Benefit and customer are copied, because Evt, Koncnr and the expiry are changed below
        // just to build the texts.
        TYdelse y = Ydelser[r];
        if (y.Evt == -1) y.Evt = 10;
        TKunde k = Kunde;
        UdlobSomDato(k);
        const int32_t n = celle::StilleHeltal(ydelse.Celle(7, r));
        int32_t fra = 100, til = 100;
        // A short entry opens a series: 83 looks up 830 to 880, 3 looks up 300 to 399, while 11 or
        // 215 is looked up as itself. An entry that fits no branch, such as 10 or a negative
        // number, keeps the starting range of 100 alone.
        if ((n >= 12 && n <= 29) || (n >= 80 && n <= 99)) {
            fra = 10 * n;
            til = 10 * n + 50;
        } else if (n > 10) {
            fra = til = n;
        } else if (n >= 0 && n <= 9) {
            fra = 100 * n;
            til = 100 * n + 99;
        }
        for (int32_t v = fra; v <= til; ++v) {
            // Most of a series may be unused, so numbers without a text are passed over.
            if (!HarPoliceTekst(v)) continue;
            y.Koncnr = v;
            h.Tekst += std::to_string(v) + ":\n";
            for (const std::string& linje : PoliceTekstLinjer(k.Udlob, y)) h.Tekst += linje + "\n";
        }
        // The guide is for a single number that has no text. A series without a single hit leaves
        // Tekst empty and ends in the general column help below.
        if (fra == til && !HarPoliceTekst(fra)) h.Tekst = kVejledning;
    }
    if (!h.Tekst.empty()) return h;
    // Here 99 asks for the distribution dialog. Tekst stays empty and the caller must look at
    // Fordeling; other values in column 8 get the column's ordinary help.
    if (kolonne == 8 && celle::StilleHeltal(ydelse.Celle(8, r)) == 99) {
        h.Fordeling = true;
        return h;
    }
    h.Tekst = KolonneHjaelp(kolonne);
    return h;
}

void YdelseDblClick(TKundeForm& form, int kolonne, int raekke) {
    const TYdelseHjaelp h = YdelseHjaelp(form.Ydelse, kolonne, raekke);
    if (h.Fordeling)
        ShowGrundfordeling(form);
    else if (!h.Tekst.empty())
        ShowFejl(h.Tekst, mtInformation);
}
