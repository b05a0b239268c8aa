/*
 * Fills and runs one shared dialog for three commands: changing a policy, typing premiums per tax
 * code, and choosing the kind of a new policy. Each command sets the texts and visible parts it
 * needs, hands the dialog to the installed ModalDialoger and acts on the code that comes back. The
 * dialog object is static and keeps its state between calls, so what one command alters for itself
 * it must put back, or the next must set it again. Until a ModalDialoger is installed, the
 * commands end as cancelled.
 */
#include "window/text/EndringDialog.h"

#include <algorithm>
#include <cmath>

#include "calculation/Beregning.h"
#include "format/Format.h"
#include "window/text/CelleTekst.h"
#include "window/text/Lister.h"

namespace {

using celle::Trim;

// Cancels every dialog without showing it.
class IngenModalDialoger final : public ModalDialoger {
public:
    int VisAendring(TAendringDialog&) override { return AendringCancel; }
    int VisFordeling(TFordelingDialog&) override { return FordelingCancel; }
};

IngenModalDialoger ingen;
// Never null, so AktiveModalDialoger can dereference it. The pointer does not own its target: an
// installed object must stay alive until another one, or null, is installed.
ModalDialoger* aktive = &ingen;

std::string RaekkeEtiket(const TYdelse& y) {
    return FloatStr3_0n(static_cast<float>(y.Koncnr)) + " (" + FloatStr3_0n(static_cast<float>(y.Skattekode)) + ")";
}

// A reserve that rounds to nothing reads "0", not "-0": -0.3 kr is no debt.
std::string SaldoTekst(float v) { return Trim(FloatStr10_0(std::nearbyint(v) == 0.0f ? 0.0f : v)); }

}  // namespace

// Index i belongs to the tick d.R[i] and to the result 10 + i; index 0 is a blank filler.
const std::array<std::string, 9>& AendringRadioTekster() {
    static const std::array<std::string, 9> t = {
        "",  "Vendral Kapital", "Vendral Rate",    "PP Uden ÆP",          "PP med ÆP",
        "Ferno Kombi", "Pensionskasse 1", "Pensionskasse 2", "Vælg fra gemte tilbud"};
    return t;
}

// Only Knap1 looks at the ticks. The search runs downwards, so the highest tick wins: with R[2]
// and R[5] set the result is 15. With none set it falls through to AendringRegnYdelse.
int AendringResultat(const TAendringDialog& d, TAendringKnap knap) {
    switch (knap) {
        case TAendringKnap::Knap2:
            return AendringCancel;
        case TAendringKnap::Knap3:
            return AendringRegnPremie;
        case TAendringKnap::Knap1:
            break;
    }
    // Hidden buttons do not count: a kind ticked in the chooser must not turn
    // "Regn ydelse" of the change command into a cancel.
    if (d.RadioSynlig)
        for (int i = 8; i >= 1; --i)
            if (d.R[static_cast<std::size_t>(i)]) return 10 + i;
    return AendringRegnYdelse;
}

ModalDialoger& AktiveModalDialoger() { return *aktive; }
// Null brings back the default that cancels every dialog.
void InstallModalDialoger(ModalDialoger* dialoger) { aktive = dialoger ? dialoger : &ingen; }

TAendringDialog& Taendring() {
    static TAendringDialog d;
    return d;
}

TFordelingDialog& Tgrundfordeling() {
    static TFordelingDialog d;
    return d;
}

// Rente is a yearly factor, so 1.045 becomes 4.5 per cent before the slash.
std::string GrundlagOverskrift(const TGrundlag& g) {
    return Trim(FloatStr13_2(static_cast<float>((g.Rente - 1.0) * 100.0))) + "/" +
           RoundIntStr(static_cast<float>(g.reserved_232));
}

// Returns grid rows in ascending order, so entry c - 1 is taken as the row of benefit record c.
// With whole numbers above 1 in column 7 of rows 2 and 5 only, record 1 maps to row 2 and record 2
// to row 5.
std::vector<int> YdelseGridRaekker(const TTekstGrid& ydelse) {
    std::vector<int> raekker;
    for (int raekke = 1; raekke <= 9; ++raekke)
        if (celle::StilleHeltal(ydelse.Celle(7, raekke)) > 1) raekker.push_back(raekke);
    return raekker;
}

// ------------------------------------------------------------------ the change

void EndringClick(TKundeForm& form, TTekstGrid& saldo) {
    TAendringDialog& d = Taendring();
    d.RadioSynlig = false;
    d.ReserveSynlig = true;
    d.Knap3Synlig = true;
    d.TskatindSynlig = false;
    d.Redigerbar = false;
    d.Reserve.Ryd();
    d.Caption = "Værdier til brug for ændringen";
    d.Hoved = "Følgende værdier er til rådighed for ændringen:";

    // Zeroed first, so that the tests below see only errors from this reading and calculation.
    Prognose.FejlAntal = 0;
    ::ReadKundeForm(form, GlobaleFormRecords());
    Kunde.GenberegnAar = 0;
    if (Prognose.FejlAntal == 0) {
        RunBeregning(0);
        if (Prognose.FejlAntal != 0) {
            // No reserves to change from: the lines say why.
            if (FejlLinjerAtVise(Prognose) > 0) ShowFejl(FejlBesked(Prognose), mtWarning);
            return;
        }
    }
    if (BasisCount(Kunde) < 1) Kunde.AntalGrundlag = 1;
    const int grundlag = std::max(BasisCount(Kunde), 1);
    const int antal = RowCount(Kunde);
    // Four fixed columns and a reserve and passive pair per basis: two bases give 8 columns, with
    // basis 2 in columns 6 and 7. The two extra rows are the heading and the total.
    d.Kolonner = grundlag * 2 + 4;
    d.Raekker = antal + 2;

    TTekstGrid& g = d.Reserve;
    g.SetCelle(0, 0, "Art(skat)");
    g.SetCelle(1, 0, "Res ialt");
    g.SetCelle(2, 0, "Saldo ialt");
    g.SetCelle(3, 0, "Pass ialt");
    for (int k = 1; k <= grundlag; ++k) {
        const std::string o = GrundlagOverskrift(Selskab.Grundlag[k]);
        g.SetCelle(2 * k + 2, 0, "Res" + o);
        g.SetCelle(2 * k + 3, 0, "Pas" + o);
    }

    // A copy of the first prognosis year. The marks and borrowed fields written below go into the
    // copy, and Prognose keeps its own values.
    EndringAar = Prognose.Aar[1];
    // Sums in full precision, rounded once for the text.
    long double sumR = 0, sumS = 0, sumP = 0;
    // Reserve and account per row, kept as numbers because the saldo grid formats them differently
    // from the dialog. Index 0 is unused.
    std::vector<std::array<float, 2>> rs(static_cast<std::size_t>(antal) + 1);
    for (int c = 1; c <= antal; ++c) {
        const TYdelseAar& b = EndringAar.Ydelse[c];
        long double pl = 0;
        // Summed before the cast to float; the total row adds this unrounded sum, not the figure
        // shown in the row.
        for (int k = 1; k <= grundlag; ++k) pl += b.PassivGrl[k];
        const float p = static_cast<float>(pl);
        g.SetCelle(0, c, RaekkeEtiket(Ydelser[c]));
        g.SetCelle(1, c, FloatStr9_0n(b.Res));
        g.SetCelle(2, c, FloatStr9_0n(b.Konto));
        g.SetCelle(3, c, FloatStr9_0n(p));
        for (int k = 1; k <= grundlag; ++k) {
            g.SetCelle(2 * k + 2, c, FloatStr9_0n(b.ResGrl[k]));
            g.SetCelle(2 * k + 3, c, FloatStr9_0n(b.PassivGrl[k]));
        }
        rs[static_cast<std::size_t>(c)] = {b.Res, b.Konto};
        sumR += b.Res;
        sumS += b.Konto;
        sumP += pl;
    }
    // The totals below the last row.
    g.SetCelle(0, antal + 1, "Ialt");
    g.SetCelle(1, antal + 1, FloatStr9_0n(static_cast<float>(sumR)));
    g.SetCelle(2, antal + 1, FloatStr9_0n(static_cast<float>(sumS)));
    g.SetCelle(3, antal + 1, FloatStr9_0n(static_cast<float>(sumP)));

    const int resultat = AktiveModalDialoger().VisAendring(d);

    // The amounts cleared and the start-up labels back: a change labels only its own rows.
    for (int c = 1; c < saldo.Raekker(); ++c)
        for (int k = 0; k <= 2; ++k) saldo.SetCelle(k, c, "");
    for (const TGridOverskrift& o : GridOverskrifter())
        if (o.Grid == "saldo" && o.Kolonne == 0) saldo.SetCelle(0, o.Raekke, o.Tekst);
    // The saldo grid has been emptied by now, so a cancel also removes the amounts of an earlier
    // change, and SletEndring drops the change itself.
    if (resultat != AendringRegnYdelse && resultat != AendringRegnPremie) {
        SletEndring(EndringAar);
        return;
    }
    MarkerEndring(EndringAar);
    // Fields of the year record are borrowed to describe the policy at the time of the change:
    // AlderDage holds the number of benefits, and each row's StkOmk and PrmOmk hold its Koncnr and
    // Sudl.
    EndringAar.AlderDage = Kunde.AntalYdelser;
    const std::vector<int> gridRaekker = YdelseGridRaekker(form.Ydelse);
    // The column to be worked out is emptied: column 1 for "Regn ydelse", column 2 for the
    // premium. Column 8 is emptied in both cases.
    const int tomKolonne = resultat == AendringRegnYdelse ? 1 : 2;
    for (int c = 1; c <= antal; ++c) {
        saldo.SetCelle(0, c, RaekkeEtiket(Ydelser[c]));
        saldo.SetCelle(1, c, SaldoTekst(rs[static_cast<std::size_t>(c)][0]));
        saldo.SetCelle(2, c, SaldoTekst(rs[static_cast<std::size_t>(c)][1]));
        TYdelseAar& b = EndringAar.Ydelse[c];
        b.StkOmk = static_cast<float>(Ydelser[c].Koncnr);
        b.PrmOmk = static_cast<float>(Ydelser[c].Sudl);
        // There may be fewer matching grid rows than benefit records; a record without a row still
        // gets its saldo line but has no cells to empty.
        if (c <= static_cast<int>(gridRaekker.size())) {
            const int raekke = gridRaekker[static_cast<std::size_t>(c) - 1];
            form.Ydelse.SetCelle(tomKolonne, raekke, "");
            form.Ydelse.SetCelle(8, raekke, "");
        }
    }
    MarkResultaterForaeldede();
}

// ------------------------------------------------------------------ per tax code

void TpremieDblClick() {
    TAendringDialog& d = Taendring();
    d.Reserve.Ryd();
    d.RadioSynlig = false;
    // Knap1Synlig and Knap3Tekst are saved here and put back at the end whatever the answer,
    // because EndringClick does not set either of them.
    const bool knap1Synlig = d.Knap1Synlig;
    d.Knap1Synlig = false;
    const std::string knap3Tekst = d.Knap3Tekst;
    d.Knap3Tekst = "Overfør";
    d.Knap3Synlig = true;
    d.TskatindSynlig = true;
    d.ReserveSynlig = true;
    d.Redigerbar = true;
    d.Kolonner = 5;
    d.Raekker = 8;
    d.Caption = "Indtastning af præmie og indskud pr. skattekode";
    d.Hoved = "      Indtast værdier pr. skattekode";

    TTekstGrid& g = d.Reserve;
    for (int s = 1; s <= 7; ++s) g.SetCelle(0, s, "Skat " + std::to_string(s));
    g.SetCelle(1, 0, "Præmie");
    g.SetCelle(2, 0, "Indskud");
    g.SetCelle(3, 0, "Ovf.Res");
    d.Tskatind = Kunde.PrSkattekode == 1;
    for (int s = 1; s <= 7; ++s) {
        g.SetCelle(1, s, RoundIntStr(Kunde.PremieSkat[s]));
        g.SetCelle(2, s, RoundIntStr(Kunde.IndskudSkat[s]));
    }

    // The cells are edited in d.Reserve itself, so after the call g holds what was typed.
    const int resultat = AktiveModalDialoger().VisAendring(d);
    if (resultat == AendringRegnYdelse || resultat == AendringRegnPremie) {
        // All cells are read before anything is stored: one badly typed cell
        // (shown by the parser) leaves every amount as it was.
        std::array<float, 8> premie{}, indskud{};
        Prognose.FejlAntal = 0;
        for (int s = 1; s <= 7; ++s) {
            // a blank cell is no amount; -1 would be a withdrawal under kind 50
            const double p = TextToFloat(g.Celle(1, s));
            const double i = TextToFloat(g.Celle(2, s));
            premie[static_cast<std::size_t>(s)] = p == -1.0 ? 0.0f : static_cast<float>(p);
            indskud[static_cast<std::size_t>(s)] = i == -1.0 ? 0.0f : static_cast<float>(i);
        }
        // Only an error count that reaches FejlAlleredeVist stops the storing. The tick for
        // premiums per tax code is stored together with the amounts, so a refused input changes
        // neither.
        if (Prognose.FejlAntal < FejlAlleredeVist) {
            Kunde.PrSkattekode = d.Tskatind ? 1 : 0;
            for (int s = 1; s <= 7; ++s) {
                Kunde.PremieSkat.set(s, premie[static_cast<std::size_t>(s)]);
                Kunde.IndskudSkat.set(s, indskud[static_cast<std::size_t>(s)]);
            }
            MarkResultaterForaeldede();
        }
    }
    d.Knap1Synlig = knap1Synlig;
    d.Knap3Tekst = knap3Tekst;
}

// ------------------------------------------------------------------ new policy's kind

int VaelgNyOrdning() {
    TAendringDialog& d = Taendring();
    d.RadioSynlig = true;
    // Ticks from an earlier call are removed and the first kind is preselected, so pressing Knap1
    // without choosing gives 11 by the rule in AendringResultat.
    d.R.fill(false);
    d.R[1] = true;
    d.Knap1Synlig = true;
    d.Knap3Synlig = false;
    d.TskatindSynlig = false;
    d.ReserveSynlig = false;
    d.Caption = "Vælg ny ordning";
    d.Hoved = " ";
    // The button text is borrowed only for this call, since EndringClick shows the same button
    // without setting its text.
    const std::string knap1Tekst = d.Knap1Tekst;
    d.Knap1Tekst = "OK";
    const int resultat = AktiveModalDialoger().VisAendring(d);
    d.Knap1Tekst = knap1Tekst;
    return resultat;
}
