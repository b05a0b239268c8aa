// Every double-click command of the window, reached the way a user reaches it:
// press, release, press, release on the window, which the window system makes a
// double click, on the cell or edit under the mouse.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <string>
#include <vector>

#include "VindueFixtur.h"
#include "window/text/EndringDialog.h"

namespace {

// Answers each dialog at once with cancel, and notes what it showed.
class Noterer final : public ModalDialoger {
public:
    // The captions of the change dialogs in the order they opened; the list grows until a test
    // clears it.
    std::vector<std::string> aendring;
    int fordeling = 0;
    int VisAendring(TAendringDialog& d) override {
        aendring.push_back(d.Caption);
        return AendringCancel;
    }
    int VisFordeling(TFordelingDialog&) override {
        ++fordeling;
        return FordelingCancel;
    }
};

class DobbeltKlik : public VindueFixtur {
protected:
    // A fatal failure in the base SetUp only returns from that call, so it is tested for before
    // the window is used. The window is shown last, with the dialog handler already in place.
    void SetUp() override {
        VindueFixtur::SetUp();
        if (HasFatalFailure()) return;
        InstallModalDialoger(&noter);
        VisVindue();
    }
    // The handler is a pointer to the member noter, so it is taken away before the fixture is
    // destroyed. A pending change is deleted too, so it cannot reach the next test.
    void TearDown() override {
        InstallModalDialoger(nullptr);
        SletEndring(EndringAar);
        VindueFixtur::TearDown();
    }
    void DobbeltKlikCelle(const char* grid, int raekke, int kolonne) {
        MusKlikCelle(form->Grid(U(grid)), raekke, kolonne, true);
    }
    // A click on the cell, then the keys typed as the window system delivers them.
    void Skriv(const char* grid, int raekke, int kolonne, const char* tekst) {
        // The click makes the cell current. The keys then go to the window and not to the grid, so
        // the focus decides where they land, as with a real keyboard.
        MusKlikCelle(form->Grid(U(grid)), raekke, kolonne, false);
        for (const char* c = tekst; *c; ++c) QTest::keyClick(form->windowHandle(), *c);
        // Return closes the editor and puts the text into the cell.
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }
    bool EditorAaben(const char* grid) {
        const QTableWidget* g = form->Grid(U(grid));
        // An open editor is the widget the view holds for its current index, so this sees only the
        // current cell, which is the one just double-clicked.
        return g->indexWidget(g->currentIndex()) != nullptr;
    }
    void Side(const char* navn) { form->Sider()->setCurrentWidget(form->Side(U(navn))); }
    // Gives an empty text when nothing was shown, so a missing message fails a comparison instead
    // of reading past an empty list.
    std::string SidsteBesked() { return dialoger.Beskeder.empty() ? "" : dialoger.Beskeder.back().Text; }
    void Beregn() {
        form->Knap("Beregn1")->click();
        ASSERT_TRUE(form->ResultsCurrent()) << Beskeder(dialoger);
        dialoger.Beskeder.clear();
    }

    Noterer noter;
};

TEST_F(DobbeltKlik, EachColumnOfTheBenefitGridGivesItsHelp) {
    // Column 7 is left out because its message depends on what the cell holds; it has a test of
    // its own.
    const struct {
        int kolonne;
        const char* tekst;
    } hjaelp[] = {
        {1, "Her indtastes ydelsen i kr/årlig ydelse, eller forholdstal"},
        {2, "Her indtastes delpræmien for denne ydelse, exl. AMB og Stk."},
        {3, "Her indtastes garanti, risikoophør, udløb for kollektive ydelser"},
        {4, "Her sættes et F hvis ydelser skal være i forhold til hinanden,\nog et G hvis de skal være gagerelaterede"},
        {5, "Her indtastes udløbsalder for denne ydelse,\nhvis den ikke følger hovedforsikringen"},
        {6, "Her indtastes udløbsalder for denne ydelses,\ndelpræmie,hvis den ikke følger hovedforsikringen"},
        {8, "Her indtastes 99 hvis der er flere grundlag, dobbeltklik for at se opdeling"},
        {9, "Kan ikke bruges endnu"},
        {0, "Ingen forklaring til feltet"},
    };
    Side("PoliceTAB");
    // The row is 1 plus the remainder by 3, so column 1 is tried at row 2 and column 3 at row 1.
    // The heading row 0 is never hit in this loop.
    for (const auto& h : hjaelp) {
        SCOPED_TRACE(h.kolonne);
        dialoger.Beskeder.clear();
        // a row that is not the current one: its first press moves the current cell
        DobbeltKlikCelle("Ydelse", 1 + h.kolonne % 3, h.kolonne);
        ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder(dialoger);
        EXPECT_EQ(SidsteBesked(), h.tekst);
        EXPECT_EQ(dialoger.Beskeder[0].Type, DialogInformation);
        // The double click must bring the help instead of opening the cell for editing.
        EXPECT_FALSE(EditorAaben("Ydelse"));
    }
    // the heading row counts as row 1
    dialoger.Beskeder.clear();
    DobbeltKlikCelle("Ydelse", 0, 3);
    EXPECT_EQ(SidsteBesked(), hjaelp[2].tekst);
}

TEST_F(DobbeltKlik, TypedConcessionNumbersGiveTheirWording) {
    Side("PoliceTAB");
    Skriv("Ydelse", 2, 7, "83");
    // Celle takes the column before the row, the reverse of the click helpers: 7, 2 here is the
    // cell typed at row 2, column 7.
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 2), "83");  // typing still edits a cell
    dialoger.Beskeder.clear();
    DobbeltKlikCelle("Ydelse", 2, 7);
    ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder(dialoger);
    const std::string t = SidsteBesked();
    EXPECT_EQ(t.rfind("830:\n", 0), 0u);
    // The line breaks around each number demand that it stands alone on its line, so digits inside
    // the wording do not count.
    for (const char* nr : {"\n840:\n", "\n841:\n", "\n842:\n", "\n850:\n", "\n851:\n", "\n852:\n"})
        EXPECT_NE(t.find(nr), std::string::npos) << nr;
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 2), "83");

    // No wording is listed for 161; the message begins with a prompt for what to type.
    Skriv("Ydelse", 2, 7, "161");
    dialoger.Beskeder.clear();
    DobbeltKlikCelle("Ydelse", 2, 7);
    EXPECT_EQ(SidsteBesked().rfind("Indtast første tal", 0), 0u) << SidsteBesked();

    // the key that empties a cell, with no editor to open first
    MusKlikCelle(form->Grid("Ydelse"), 2, 7, false);
    QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 2), "");
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 0, 2), "Nr.2");  // a heading is never emptied
}

TEST_F(DobbeltKlik, NinetyNineInColumnEightOpensTheDistribution) {
    Side("PoliceTAB");
    Skriv("Ydelse", 1, 8, "99");
    MusKlikCelle(form->Grid("Ydelse"), 3, 1, false);  // the cell is no longer the current one
    dialoger.Beskeder.clear();
    DobbeltKlikCelle("Ydelse", 1, 8);
    // With 99 in the cell the distribution dialog replaces the help text that the column gives
    // otherwise.
    EXPECT_EQ(noter.fordeling, 1);
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
}

TEST_F(DobbeltKlik, ThePremiumDepositAndTransferredReserveEditsOpenTheTaxCodeEntry) {
    Side("PoliceTAB");
    for (const char* navn : {"tpremie", "tindskud", "TResindskud"}) {
        SCOPED_TRACE(navn);
        // The recorder lives through all three rounds, so it is emptied for each; otherwise the
        // count of one would fail from the second edit on.
        noter.aendring.clear();
        QLineEdit* e = form->Edit(U(navn));
        MusKlik(e, e->rect().center(), true);
        ASSERT_EQ(noter.aendring.size(), 1u);
        EXPECT_EQ(noter.aendring[0], "Indtastning af præmie og indskud pr. skattekode");
    }
}

TEST_F(DobbeltKlik, TheAccountGridBreaksAYearDown) {
    Beregn();
    Side("TabKonto");
    // The breakdown is shown as a question that offers to copy it; this answer declines and must
    // be queued before the double click.
    dialoger.JaNejSvar = {SvarAnnuller};
    DobbeltKlikCelle("depot", 2, 6);
    ASSERT_EQ(dialoger.Spoergsmaal.size(), 1u);
    EXPECT_EQ(dialoger.Spoergsmaal[0].Text.rfind("Værdier pr. grundform frem til ", 0), 0u);
    EXPECT_NE(dialoger.Spoergsmaal[0].Text.find("Præmie for dødsfaldsdækning"), std::string::npos);
}

TEST_F(DobbeltKlik, TheDateColumnOfEachResultGridRecalculatesUpToItsYear) {
    for (const auto& [side, grid] : {std::pair{"TabKonto", "depot"}, {"TabPrognose", "prognose"}, {"TabOpdel", "opdelt"}}) {
        SCOPED_TRACE(grid);
        Beregn();
        // Read before the double click, because the recalculation rewrites these records.
        const int aar = Prognose.Aar[3].Aar;
        Side(side);
        DobbeltKlikCelle(grid, 3, 0);
        // The calculation goes up to the year before the clicked one: a row for 2010 must give
        // 2009. The unary plus hands the macro a copy of the field instead of a reference to it.
        EXPECT_EQ(+Kunde.GenberegnAar, aar - 1);
        EXPECT_TRUE(form->ResultsCurrent()) << Beskeder(dialoger);
        EXPECT_EQ(Prognose.Aar[1].Aar, aar - 1);  // monthly records from that year
        // Column 0 must recalculate without also bringing up the breakdown question.
        EXPECT_TRUE(dialoger.Spoergsmaal.empty());
    }
}

TEST_F(DobbeltKlik, ARowPastTheResultYearsDoesNothing) {
    Beregn();
    const int lang = Prognose.AntalAar;
    form->Edit("tudlob")->setText("011212");  // a five-year policy
    Beregn();
    const int kort = Prognose.AntalAar;
    // The row clicked below is kort + 2. This makes sure that row lay within the longer
    // calculation, so old years really are there to be picked up by mistake.
    ASSERT_LT(kort + 3, lang);
    // the records below still hold the longer calculation's years
    for (const auto& [side, grid] : {std::pair{"TabKonto", "depot"}, {"TabPrognose", "prognose"}}) {
        Side(side);
        // Column 0 is the one that recalculates; 1 and 6 are columns that break a year down.
        for (const int kolonne : {0, 1, 6}) {
            SCOPED_TRACE(std::string(grid) + " " + std::to_string(kolonne));
            DobbeltKlikCelle(grid, kort + 2, kolonne);
            EXPECT_TRUE(dialoger.Spoergsmaal.empty());
            // Zero means that no recalculation up to a year was asked for.
            EXPECT_EQ(+Kunde.GenberegnAar, 0);
            EXPECT_EQ(Prognose.AntalAar, kort);
        }
    }
    Side("TabKonto");
    // The other side of the limit: row kort still answers, so the check on the row must not cut
    // off the last year.
    DobbeltKlikCelle("depot", kort, 1);  // the last result year is one
    EXPECT_EQ(dialoger.Spoergsmaal.size(), 1u);
}

}  // namespace
