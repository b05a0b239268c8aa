// The change dialog, the distribution dialog and the benefit grid's help,
// answered by a scripted stand-in for the dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "besked_fixture.h"
#include "standard_form.h"
#include "calculation/Beregning.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/Beregn.h"
#include "window/text/CelleTekst.h"
#include "window/text/EndringDialog.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/ResultGrids.h"
#include "window/text/presets.h"

namespace {

// Answers each dialog with the given function (cancel when none).
struct Svar : ModalDialoger {
    // Gets the dialog by reference, so a test can look at it, type into it and choose the button
    // in one function.
    std::function<int(TAendringDialog&)> aendring;
    std::function<int(TFordelingDialog&)> fordeling;
    // Counts both kinds of dialog. Tests check it to tell a cancelled dialog from one that was
    // never opened.
    int vist = 0;
    int VisAendring(TAendringDialog& d) override {
        ++vist;
        // An empty function means cancel. Calling it instead would throw std::bad_function_call.
        return aendring ? aendring(d) : AendringCancel;
    }
    int VisFordeling(TFordelingDialog& d) override {
        ++vist;
        return fordeling ? fordeling(d) : FordelingCancel;
    }
};

// Runs the dialog commands on the global records Kunde, Ydelser, Prognose and EndringAar, with a
// form and a balance grid of its own. SetUp rebuilds the globals, so tests may change them freely.
class Dialog : public BeskedTest {
protected:
    // The base goes first, so separators and message sink are in place before any text is made.
    // The globals must hold the standard case before VisStartForm shows it and before the rows are
    // counted.
    void SetUp() override {
        BeskedTest::SetUp();
        StandardSagIGlobale();
        Skyggegrundlag.fill(0);
        InstallModalDialoger(&svar);
        VisStartForm(form);
        // the default insured is born in 1966: a policy from 2007 as the case was made
        form.Tekst["Tbegynd"] = "011207";
        antal = RowCount(Kunde);
    }
    void TearDown() override {
        // svar is a member of this object, so the global pointer to it has to go before the object
        // does. The pending change is global as well and would otherwise be picked up by the next
        // test.
        InstallModalDialoger(nullptr);
        BeskedTest::TearDown();
        SletEndring(EndringAar);
    }
    // The benefit rows moved down to grid rows 2, 4, 6, ...: the reading
    // closes up the empty rows in between.
    void MedHuller() {
        // Copied before the grid is emptied, since the rows are put back from it.
        TTekstGrid g = form.Ydelse;
        for (int r = 1; r <= 9; ++r)
            for (int k = 1; k <= 8; ++k) form.Ydelse.SetCelle(k, r, "");
        // Benefit c goes to row 2c, so four benefits end in row 8. More than four would not fit in
        // the nine rows.
        for (int c = 1; c <= antal; ++c)
            for (int k = 1; k <= 8; ++k) form.Ydelse.SetCelle(k, 2 * c, g.Celle(k, c));
    }
    // The change command, cancelled: the dialog as it was shown.
    TAendringDialog ReserverVist() {
        TAendringDialog vist;
        svar.aendring = [&](TAendringDialog& d) {
            vist = d;
            return AendringCancel;
        };
        // The dialog is answered inside this call, so the copy is filled when it returns.
        EndringClick(form, saldo);
        // When the command stops before the dialog, this is an empty default dialog. Callers
        // therefore check svar.vist before they trust the contents.
        return vist;
    }
    TKundeForm form;
    TTekstGrid saldo{SaldoGrid.Kolonner, SaldoGrid.Raekker};
    Svar svar;
    int antal = 0;
};

// Tests below address benefits 1 and 2 by number, so the standard case must have both.
TEST_F(Dialog, TheDefaultCaseHasRowsToChange) { ASSERT_GE(antal, 2); }

TEST_F(Dialog, RegnPraemieMarksTheChangeAndClearsThePremiumCells) {
    // The gaps make grid rows and benefit numbers differ, so a command that mixes them up clears
    // the wrong cells.
    MedHuller();
    TAendringDialog vist;
    svar.aendring = [&](TAendringDialog& d) {
        // Copied before the answer, so the checks see the dialog as it was opened.
        vist = d;
        return AendringResultat(d, TAendringKnap::Knap3);
    };
    EndringClick(form, saldo);
    ASSERT_EQ(svar.vist, 1);
    EXPECT_TRUE(beskeder.empty()) << beskeder[0].Tekst;
    EXPECT_EQ(vist.Caption, "Værdier til brug for ændringen");
    EXPECT_EQ(vist.Hoved, "Følgende værdier er til rådighed for ændringen:");
    EXPECT_FALSE(vist.RadioSynlig);
    EXPECT_FALSE(vist.TskatindSynlig);
    // Two columns for each basis and four others: one basis gives 6 columns, three give 10.
    EXPECT_EQ(vist.Kolonner, BasisCount(Kunde) * 2 + 4);
    // A heading row, one row per benefit and a total row; four benefits give 6.
    EXPECT_EQ(vist.Raekker, antal + 2);
    EXPECT_EQ(vist.Reserve.Celle(0, 0), "Art(skat)");
    EXPECT_EQ(vist.Reserve.Celle(4, 0).substr(0, 3), "Res");
    EXPECT_EQ(vist.Reserve.Celle(0, antal + 1), "Ialt");
    EXPECT_EQ(vist.Reserve.Celle(0, 1).substr(0, 3), FloatStr3_0n(static_cast<float>(Ydelser[1].Koncnr)));
    // The click has run a calculation, and the dialog shows the reserves of its first year.
    EXPECT_EQ(vist.Reserve.Celle(1, 1), FloatStr9_0n(Prognose.Aar[1].Ydelse[1].Res));

    EXPECT_TRUE(EndringVenter(EndringAar));
    // In the pending change two fields carry other things than in a calculated year: AlderDage the
    // number of benefit rows, and StkOmk the concession number of the row.
    EXPECT_EQ(+EndringAar.AlderDage, antal);
    EXPECT_EQ(+EndringAar.Ydelse[2].StkOmk, static_cast<float>(Ydelser[2].Koncnr));
    for (int c = 1; c <= antal; ++c) {
        SCOPED_TRACE(c);
        // Benefit c is looked up in grid row 2c but in row c of the balance grid, which has no
        // gaps.
        EXPECT_EQ(form.Ydelse.Celle(2, 2 * c), "");        // the premium is to be found
        EXPECT_NE(form.Ydelse.Celle(7, 2 * c), "");        // the row itself is kept
        EXPECT_EQ(saldo.Celle(0, c).substr(0, 3), FloatStr3_0n(static_cast<float>(Ydelser[c].Koncnr)));
        EXPECT_NE(saldo.Celle(1, c), "");
    }
    EXPECT_EQ(form.Ydelse.Celle(7, 1), "");  // the empty rows stay empty

    // the next calculation gets the change handed over and tariffs it
    bool overdraget = false;
    // Runs the two callbacks around its own work: the first reads the form into the globals, the
    // second calculates.
    CalcFromForm(
        0, [&] { ReadKundeForm(form, GlobaleFormRecords()); },
        [&] {
            // Looked at before RunBeregning, because the handover is to be seen as the calculation
            // receives it.
            overdraget = ErEndringsFoto(Prognose.Aar[65]) && Prognose.Aar[65].Dag == EndringMaerke;
            RunBeregning(0);
        });
    EXPECT_TRUE(overdraget);
    EXPECT_EQ(+Prognose.FejlAntal, 0) << FejlBesked(Prognose);
    // A premium of -1 means still to be found, so a benefit left at -1 was not tariffed.
    for (int c = 1; c <= RowCount(Kunde); ++c) EXPECT_NE(Prognose.Aar[1].Ydelse[c].Prm, -1.0f) << c;
}

TEST_F(Dialog, RegnYdelseClearsTheBenefitCells) {
    const std::string premie = form.Ydelse.Celle(2, 1);
    // The cell must hold something beforehand, or finding it empty afterwards would prove nothing.
    ASSERT_NE(form.Ydelse.Celle(1, 1), "");
    // Button 1 finds the benefit and button 3 the premium. Each empties only its own column, so
    // the premium text must be the same as before.
    svar.aendring = [](TAendringDialog& d) { return AendringResultat(d, TAendringKnap::Knap1); };
    EndringClick(form, saldo);
    EXPECT_TRUE(EndringVenter(EndringAar));
    EXPECT_EQ(form.Ydelse.Celle(1, 1), "");
    EXPECT_EQ(form.Ydelse.Celle(2, 1), premie);
}

TEST_F(Dialog, NineRowsShowRowNineAndTheTotalsBelow) {
    // Benefit 1 is copied into the free rows until all nine are in use, which is the largest case
    // the grid can show.
    for (int c = antal + 1; c <= 9; ++c) Ydelser[c] = Ydelser[1];
    Kunde.AntalYdelser = 9;
    ShowKundeForm(form, GlobaleFormRecords());
    // Refilling the form overwrites the calculation date set in SetUp, so it is typed again.
    form.Tekst["Tbegynd"] = "011207";
    const TAendringDialog vist = ReserverVist();
    ASSERT_EQ(svar.vist, 1) << (beskeder.empty() ? "" : beskeder[0].Tekst);
    // Nine benefits, the heading and the total; the total moves to row 10 and must not cover row
    // 9.
    EXPECT_EQ(vist.Raekker, 11);
    EXPECT_EQ(vist.Reserve.Celle(0, 9).substr(0, 3), FloatStr3_0n(static_cast<float>(Ydelser[9].Koncnr)));
    EXPECT_EQ(vist.Reserve.Celle(1, 9), FloatStr9_0n(Prognose.Aar[1].Ydelse[9].Res));
    EXPECT_EQ(vist.Reserve.Celle(0, 10), "Ialt");
    // Summed in double and made a float once, at the end, as the total row is expected to be.
    double ialt = 0;
    for (int c = 1; c <= 9; ++c) ialt += Prognose.Aar[1].Ydelse[c].Res;
    EXPECT_EQ(vist.Reserve.Celle(1, 10), FloatStr9_0n(static_cast<float>(ialt)));
}

TEST_F(Dialog, AnInputErrorShowsTheReservesOfTheExistingResultsSummedInFull) {
    // The sums are taken once: a Single running sum would drop the two 1s.
    Kunde.AntalGrundlag = 3;
    std::memset(static_cast<void*>(&Prognose.Aar[1]), 0, sizeof Prognose.Aar[1]);
    TYdelseAar& b = Prognose.Aar[1].Ydelse[1];
    // 16777216 is 2 to the 24th, from where floats lie 2 apart. Adding 1 in Single rounds back to
    // 16777216 both times, while a sum in double gives 16777218.
    b.PassivGrl.set(1, 16777216.0f);
    b.PassivGrl.set(2, 1.0f);
    b.PassivGrl.set(3, 1.0f);
    // An unreadable premium keeps the calculation from running, so the values set above are still
    // there when the dialog opens.
    form.Tekst["tpremie"] = "12x";
    const TAendringDialog vist = ReserverVist();
    ASSERT_EQ(svar.vist, 1);
    ASSERT_EQ(beskeder.size(), 1u);  // the parser's, before the dialog
    EXPECT_EQ(vist.Reserve.Celle(3, 1), FloatStr9_0n(16777218.0f));
    // The other benefits were set to zero, so the total equals row 1.
    EXPECT_EQ(vist.Reserve.Celle(3, antal + 1), FloatStr9_0n(16777218.0f));
}

TEST_F(Dialog, CancelClearsThePendingChangeAndTheAmountsOnly) {
    // Marked beforehand, so that the check below shows the command removing a change and not just
    // never making one.
    MarkerEndring(EndringAar);
    for (int r = 1; r <= 3; ++r) {
        saldo.SetCelle(0, r, "Skat " + std::to_string(r));
        saldo.SetCelle(1, r, "123");
        saldo.SetCelle(2, r, "456");
    }
    const TTekstGrid foer = form.Ydelse;
    // No answer function is set, so svar cancels.
    EndringClick(form, saldo);
    EXPECT_EQ(svar.vist, 1);
    EXPECT_FALSE(EndringVenter(EndringAar));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(saldo.Celle(0, r), "Skat " + std::to_string(r));  // the row labels stay
        EXPECT_EQ(saldo.Celle(1, r), "");
        EXPECT_EQ(saldo.Celle(2, r), "");
    }
    // Cancel must leave every cell of the benefit grid alone, not only the premium and benefit
    // columns.
    for (int r = 1; r <= 9; ++r)
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(form.Ydelse.Celle(k, r), foer.Celle(k, r));
}

TEST_F(Dialog, AReserveThatRoundsToNothingReadsZeroInSaldo) {
    // An input error keeps the existing results, so their reserves can be set here.
    std::memset(static_cast<void*>(&Prognose.Aar[1]), 0, sizeof Prognose.Aar[1]);
    // Small negative amounts must not come out as -0: -0.3 and -0.49 round to 0 without a sign,
    // while -0.51 rounds to -1.
    Prognose.Aar[1].Ydelse[1].Res = -0.3f;
    Prognose.Aar[1].Ydelse[1].Konto = -0.49f;
    Prognose.Aar[1].Ydelse[2].Res = -0.51f;
    form.Tekst["tpremie"] = "12x";
    svar.aendring = [](TAendringDialog& d) { return AendringResultat(d, TAendringKnap::Knap3); };
    EndringClick(form, saldo);
    ASSERT_EQ(svar.vist, 1);
    EXPECT_EQ(saldo.Celle(1, 1), "0");
    EXPECT_EQ(saldo.Celle(2, 1), "0");
    EXPECT_EQ(saldo.Celle(1, 2), "-1");
}

TEST_F(Dialog, AFailedCalculationShowsItsLinesAndMarksNoChange) {
    // Expiry on 1 January 2000 lies before the start on 1 December 2007. The text itself can be
    // read, so it is the calculation that fails.
    form.Tekst["tudlob"] = "010100";  // expiry before the start
    svar.aendring = [](TAendringDialog& d) { return AendringResultat(d, TAendringKnap::Knap3); };
    EndringClick(form, saldo);
    // Unlike an unreadable text, which still opens the dialog on the existing results, a failed
    // calculation stops the command. The scripted answer is never asked for.
    EXPECT_EQ(svar.vist, 0);
    EXPECT_FALSE(EndringVenter(EndringAar));
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Type, mtWarning);
    EXPECT_EQ(beskeder[0].Tekst, FejlBesked(Prognose));
}

TEST_F(Dialog, PremiumAndDepositPerTaxCode) {
    // Premium and deposit get different tax codes, so swapped columns or rows would show.
    Kunde.PremieSkat.set(1, 1000.0f);
    Kunde.IndskudSkat.set(2, 400.0f);
    TAendringDialog vist;
    svar.aendring = [&](TAendringDialog& d) {
        // Copied before the typing below, so vist holds what the records put into the dialog.
        vist = d;
        d.Reserve.SetCelle(1, 1, "");
        d.Reserve.SetCelle(1, 2, "500");
        // A decimal comma is accepted in the cells just as in the form's fields.
        d.Reserve.SetCelle(2, 3, "250,5");
        d.Tskatind = true;
        return AendringResultat(d, TAendringKnap::Knap3);
    };
    TpremieDblClick();
    EXPECT_EQ(vist.Caption, "Indtastning af præmie og indskud pr. skattekode");
    EXPECT_EQ(vist.Knap3Tekst, "Overfør");
    EXPECT_FALSE(vist.Knap1Synlig);
    EXPECT_TRUE(vist.Redigerbar);
    EXPECT_EQ(vist.Kolonner, 5);
    EXPECT_EQ(vist.Reserve.Celle(0, 7), "Skat 7");
    EXPECT_EQ(vist.Reserve.Celle(3, 0), "Ovf.Res");
    EXPECT_EQ(vist.Reserve.Celle(1, 1), "1000");
    EXPECT_EQ(vist.Reserve.Celle(2, 2), "400");
    EXPECT_EQ(+Kunde.PrSkattekode, 1);
    EXPECT_EQ(Kunde.PremieSkat[1], 0.0f);  // blank is no premium, not -1
    EXPECT_EQ(Kunde.PremieSkat[2], 500.0f);
    EXPECT_EQ(Kunde.IndskudSkat[3], 250.5f);
    // Not typed into: the amount was shown as 400 and comes back through the same transfer.
    EXPECT_EQ(Kunde.IndskudSkat[2], 400.0f);
    // The same dialog object serves several commands. Whatever this one hides or renames has to be
    // put back, or the change command would open with the wrong buttons.
    EXPECT_TRUE(Taendring().Knap1Synlig);
    EXPECT_EQ(Taendring().Knap3Tekst, "Regn præmie");

    // one badly typed cell: nothing changes
    svar.aendring = [](TAendringDialog& d) {
        // The good cell comes before the bad one on purpose. The premium staying at 500 shows that
        // nothing is stored until every cell has been read.
        d.Reserve.SetCelle(1, 2, "7");
        d.Reserve.SetCelle(2, 5, "x1");
        return AendringResultat(d, TAendringKnap::Knap3);
    };
    TpremieDblClick();
    EXPECT_EQ(Kunde.PremieSkat[2], 500.0f);
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Tekst, "Der er et tal som ikke er korrekt x1");
}

TEST_F(Dialog, TheChooserOfANewPolicy) {
    TAendringDialog vist;
    svar.aendring = [&](TAendringDialog& d) {
        vist = d;
        return AendringResultat(d, TAendringKnap::Knap1);
    };
    // The result is 10 plus the number of the ticked kind, so an untouched dialog gives 11, and
    // kind 8 gives 18 below.
    EXPECT_EQ(VaelgNyOrdning(), 11);
    EXPECT_EQ(vist.Caption, "Vælg ny ordning");
    EXPECT_EQ(vist.Knap1Tekst, "OK");
    EXPECT_TRUE(vist.RadioSynlig);
    EXPECT_FALSE(vist.ReserveSynlig);
    EXPECT_FALSE(vist.Knap3Synlig);
    EXPECT_FALSE(vist.TskatindSynlig);
    EXPECT_EQ(Taendring().Knap1Tekst, "Regn ydelse");
    svar.aendring = [](TAendringDialog& d) {
        // Setting one flag does not clear the others, as a click on a real radio button would, so
        // all are cleared first.
        d.R.fill(false);
        d.R[8] = true;
        return AendringResultat(d, TAendringKnap::Knap1);
    };
    EXPECT_EQ(VaelgNyOrdning(), 18);
    svar.aendring = [](TAendringDialog& d) { return AendringResultat(d, TAendringKnap::Knap2); };
    EXPECT_EQ(VaelgNyOrdning(), AendringCancel);
    EXPECT_EQ(AendringRadioTekster()[4], "PP med ÆP");
    // the change command after the chooser: the ticked kind is hidden and does not count
    svar.aendring = [](TAendringDialog& d) { return AendringResultat(d, TAendringKnap::Knap1); };
    EndringClick(form, saldo);
    EXPECT_TRUE(EndringVenter(EndringAar));
}

// ------------------------------------------------------------------ distribution

struct FordelingCase {
    const char* navn;
    std::function<void()> opsaet;                 // on the records, before they are shown
    // Null when the user only presses the button; the loop checks for that before calling.
    std::function<void(TFordelingDialog&)> bruger;  // what the user types
    int resultat;
    // Gets the dialog as it stood after the typing and the form as it stood after the command.
    std::function<void(const TFordelingDialog&, const TKundeForm&)> tjek;
};

TEST_F(Dialog, DistributionOverBases) {
    const std::vector<FordelingCase> cases = {
        {"basis 1 carries the rest", [] { Ydelser[1].Sum = 1000; Ydelser[1].SumGrl.set(2, 300); },
         nullptr, FordelingOverfor,
         [](const TFordelingDialog& d, const TKundeForm& f) {
             EXPECT_EQ(d.Caption, "Fordeling i flere grundlag");
             // Each basis has a sum column and a premium column, so basis 2 has columns 3 and 4.
             // Basis 1 is shown as the rest: 1000 less 300 is 700.
             EXPECT_EQ(d.grundlag.Celle(1, 1), "700");
             EXPECT_EQ(d.grundlag.Celle(3, 1), "300");
             EXPECT_EQ(d.grundlag.Celle(1, 0).substr(0, 4), "Sum ");
             EXPECT_EQ(d.grundlag.Celle(4, 0).substr(0, 4), "Prm ");
             EXPECT_EQ(Ydelser[1].Sum, 1000.0f);
             EXPECT_EQ(Ydelser[1].SumGrl[1], 700.0f);
             EXPECT_EQ(f.Ydelse.Celle(1, 1), "1000");
         }},
        {"a premium to be found stays to be found", [] { Ydelser[1].Prm = -1; }, nullptr, FordelingOverfor,
         [](const TFordelingDialog& d, const TKundeForm& f) {
             // -1 is no amount to split. It is shown blank and must come back as -1, not as 0.
             EXPECT_EQ(d.grundlag.Celle(2, 1), "");
             EXPECT_EQ(Ydelser[1].Prm, -1.0f);
             EXPECT_EQ(f.Ydelse.Celle(2, 1), "");
         }},
        {"a shadow basis's part is not added",
         [] {
             Ydelser[1].Sum = 1000;
             Ydelser[1].SumGrl.set(2, 300);
             Skyggegrundlag[2] = 1;
         },
         nullptr, FordelingOverfor,
         [](const TFordelingDialog& d, const TKundeForm&) {
             // With basis 2 marked as a shadow, its 300 is neither taken from basis 1 on showing
             // nor added to the sum on transfer.
             EXPECT_EQ(d.grundlag.Celle(1, 1), "1000");
             EXPECT_EQ(Ydelser[1].Sum, 1000.0f);
             EXPECT_EQ(Ydelser[1].SumGrl[2], 300.0f);
         }},
        {"basis 1's rest is taken once, not by a Single per basis",
         [] {
             // In double the rest is 16777217, which becomes 16777216 as a float. Subtracting 0.5
             // twice in Single would round back to 16777218 each time.
             Kunde.AntalGrundlag = 3;
             Ydelser[1].Sum = 16777218;
             Ydelser[1].SumGrl.set(2, 0.5f);
             Ydelser[1].SumGrl.set(3, 0.5f);
         },
         nullptr, FordelingCancel,
         [](const TFordelingDialog& d, const TKundeForm&) { EXPECT_EQ(d.grundlag.Celle(1, 1), "16777216"); }},
        {"a typed split is summed",
         [] { Ydelser[2].Sum = 5000; },
         [](TFordelingDialog& d) {
             // The typed parts decide the new sum: 1000 and 4500 make 5500, and the old 5000 is
             // replaced.
             d.grundlag.SetCelle(1, 2, "1000");
             d.grundlag.SetCelle(3, 2, "4500");
         },
         FordelingOverfor,
         [](const TFordelingDialog&, const TKundeForm& f) {
             EXPECT_EQ(Ydelser[2].Sum, 5500.0f);
             EXPECT_EQ(Ydelser[2].SumGrl[2], 4500.0f);
             EXPECT_EQ(f.Ydelse.Celle(1, 2), "5500");
         }},
        {"a badly typed cell changes nothing",
         [] { Ydelser[2].Sum = 5000; },
         [](TFordelingDialog& d) {
             // A readable cell in row 2 and a bad one in row 1: the good one must not be stored
             // either.
             d.grundlag.SetCelle(1, 2, "1000");
             d.grundlag.SetCelle(3, 1, "12a");
         },
         FordelingOverfor,
         [](const TFordelingDialog&, const TKundeForm& f) {
             EXPECT_EQ(Ydelser[2].Sum, 5000.0f);
             EXPECT_EQ(f.Ydelse.Celle(1, 2), FloatStr10_0(5000.0f));  // as the refill wrote it
         }},
        {"cancel changes nothing", [] { Ydelser[2].Sum = 5000; },
         [](TFordelingDialog& d) { d.grundlag.SetCelle(1, 2, "1000"); }, FordelingCancel,
         [](const TFordelingDialog&, const TKundeForm&) { EXPECT_EQ(Ydelser[2].Sum, 5000.0f); }},
        {"row 9 is there and comes back unchanged",
         [] {
             for (int c = 1; c <= 9; ++c) {
                 // Copies the whole benefit first and then sets its sum, so the rows differ only
                 // in the amounts 100 to 900.
                 Ydelser[c] = Ydelser[1];
                 Ydelser[c].Sum = 100.0f * c;
             }
             Kunde.AntalYdelser = 9;
         },
         nullptr, FordelingOverfor,
         [](const TFordelingDialog& d, const TKundeForm& f) {
             // Nine benefits and the heading; unlike the change dialog, this grid has no total
             // row.
             EXPECT_EQ(d.Raekker, 10);
             EXPECT_EQ(d.grundlag.Celle(1, 9), "900");
             EXPECT_EQ(Ydelser[9].Sum, 900.0f);
             EXPECT_EQ(f.Ydelse.Celle(1, 9), "900");
         }},
    };
    for (const FordelingCase& c : cases) {
        SCOPED_TRACE(c.navn);
        // SetUp runs once for the whole table, so each case rebuilds the globals itself. The
        // number of bases is set after the two resets, and shares and shadow marks are emptied so
        // that nothing from the case before is left.
        ResetKunde(Selskab);
        SetStandardGrundlag(0.05f);
        Skyggegrundlag.fill(0);
        Kunde.AntalGrundlag = 2;
        for (int r = 1; r <= 15; ++r) {
            Ydelser[r].SumGrl.fill(0);
            Ydelser[r].PrmGrl.fill(0);
        }
        // Must come before the showing, because the command reads the form back and would
        // otherwise work on the old amounts.
        c.opsaet();
        ShowKundeForm(form, GlobaleFormRecords());
        beskeder.clear();
        TFordelingDialog vist;
        svar.fordeling = [&](TFordelingDialog& d) {
            if (c.bruger) c.bruger(d);
            // Copied after the typing, so tjek sees both what the dialog showed and what was typed
            // over it.
            vist = d;
            return c.resultat;
        };
        ShowGrundfordeling(form);
        c.tjek(vist, form);
    }
}

TEST_F(Dialog, TheDistributionWritesBackToTheGridRowsTheRowsCameFrom) {
    Kunde.AntalGrundlag = 2;
    Ydelser[2].Sum = 5000;
    ShowKundeForm(form, GlobaleFormRecords());
    form.Tekst["Tbegynd"] = "011207";
    // Comes after the refill, which would otherwise put the rows back close together.
    MedHuller();
    svar.fordeling = [](TFordelingDialog& d) {
        // The dialog counts benefits without gaps: its row 2 is benefit 2, which sits in grid row
        // 4.
        d.grundlag.SetCelle(1, 2, "1000");
        d.grundlag.SetCelle(3, 2, "4500");
        return FordelingOverfor;
    };
    ShowGrundfordeling(form);
    EXPECT_EQ(Ydelser[2].Sum, 5500.0f);
    EXPECT_EQ(form.Ydelse.Celle(1, 4), "5500");  // benefit row 2 sits in grid row 4
    // Row 1 of the dialog was not typed into, but it is written back as well, without the leading
    // blanks of the formatted amount.
    EXPECT_EQ(form.Ydelse.Celle(1, 2), celle::Trim(FloatStr10_0(Ydelser[1].Sum)));
    EXPECT_EQ(form.Ydelse.Celle(1, 1), "");
    EXPECT_EQ(form.Ydelse.Celle(1, 3), "");
}

// ------------------------------------------------------------------ help

TEST_F(Dialog, HelpTexts) {
    // Copies of the global records, compared byte by byte at the end: asking for help must not
    // change the case.
    const TKunde kunde = Kunde;
    const TYdelser ydelser = Ydelser;
    auto hjaelp = [&](int kol, const char* celle) {
        // The cell is set in a copy, so each question starts from the same grid.
        TTekstGrid g = form.Ydelse;
        g.SetCelle(kol, 1, celle);
        return YdelseHjaelp(g, kol, 1).Tekst;
    };
    // Collects the numbers that head the wordings. It finds a colon at a line end and goes back to
    // the start of that line: in "830:\n" the colon is at 3 and the text before it gives 830. For
    // later headings the piece cut out is too long, but stoi stops at the colon.
    auto numre = [](const std::string& t) {
        std::vector<int> v;
        std::size_t p = 0;
        while ((p = t.find(":\n", p)) != std::string::npos) {
            std::size_t b = t.rfind('\n', p);
            v.push_back(std::stoi(t.substr(b == std::string::npos ? 0 : b + 1, p)));
            ++p;
        }
        return v;
    };
    const std::string t83 = hjaelp(7, "83");
    EXPECT_EQ(numre(t83), (std::vector<int>{830, 840, 841, 842, 850, 851, 852}));
    EXPECT_EQ(t83.substr(0, 5), "830:\n");
    EXPECT_EQ(numre(hjaelp(7, "5")), (std::vector<int>{515, 525, 530, 535}));
    EXPECT_EQ(numre(hjaelp(7, "9")), (std::vector<int>{940, 941, 942, 943, 945, 946, 949, 965}));
    // rfind from position 0 can only match at the start, so this checks how the text begins. A
    // number without a match gives the same general advice as an empty cell.
    EXPECT_EQ(hjaelp(7, "161").rfind("Indtast første tal", 0), 0u);
    EXPECT_EQ(hjaelp(7, ""), hjaelp(7, "161"));
    EXPECT_EQ(hjaelp(7, "99"), "Ingen forklaring til feltet");  // 990..1040 has no wording
    // one number: its wording without the empty line after it
    const std::string t125 = hjaelp(7, "125");
    EXPECT_EQ(t125.substr(0, 5), "125:\n");
    EXPECT_EQ(t125.back(), '\n');
    EXPECT_NE(t125.substr(t125.size() - 2), "\n\n");
    EXPECT_EQ(hjaelp(1, "5"), "Her indtastes ydelsen i kr/årlig ydelse, eller forholdstal");
    EXPECT_EQ(hjaelp(8, ""), "Her indtastes 99 hvis der er flere grundlag, dobbeltklik for at se opdeling");
    EXPECT_EQ(hjaelp(9, ""), "Kan ikke bruges endnu");
    EXPECT_EQ(hjaelp(0, ""), "Ingen forklaring til feltet");
    TTekstGrid g = form.Ydelse;
    g.SetCelle(8, 1, "99");
    EXPECT_TRUE(YdelseHjaelp(g, 8, 0).Fordeling);  // the heading row counts as row 1
    // the case is left as it was
    EXPECT_EQ(std::memcmp(&kunde, &Kunde, sizeof kunde), 0);
    EXPECT_EQ(std::memcmp(&ydelser, &Ydelser, sizeof ydelser), 0);
    EXPECT_TRUE(beskeder.empty());
}

TEST_F(Dialog, ColumnEightOpensTheDistributionAndKeepsItsParts) {
    Kunde.AntalGrundlag = 2;
    form.Ydelse.SetCelle(8, 2, "99");
    svar.fordeling = [](TFordelingDialog& d) {
        // Column 3 is the sum of basis 2, so the part is expected in SumGrl[2] of benefit 1
        // although the double-click was on row 2.
        d.grundlag.SetCelle(3, 1, "250");
        return FordelingOverfor;
    };
    YdelseDblClick(form, 8, 2);
    EXPECT_EQ(svar.vist, 1);
    EXPECT_EQ(Ydelser[1].SumGrl[2], 250.0f);
    EXPECT_EQ(RowCount(Kunde), antal);
    // a help text through the message routine as information
    YdelseDblClick(form, 3, 1);
    // A single message in all: the distribution before it gave none.
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Type, mtInformation);
    EXPECT_EQ(beskeder[0].Tekst, "Her indtastes garanti, risikoophør, udløb for kollektive ydelser");
}

}  // namespace
