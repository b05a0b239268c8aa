// The spreadsheet commands of the window on the offscreen platform, with a
// recording spreadsheet session: menus and buttons, Copy Case, the
// assumptions, the graphs and the breakdown of one year.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "exchange/Eksport.h"
#include "platform/RecordingRegneark.h"
#include "VindueFixtur.h"

namespace {

// Drives the window's spreadsheet commands through menu actions, buttons and double clicks, and
// checks what arrives at a recorder standing in for the spreadsheet. A typical test calculates
// with Beregn, issues a command, then compares the recorder's written blocks and operation list
// with the messages and questions collected by the scripted dialogs. The window and the recorder
// meet only through the installed pointer, so a window built during a test needs the recorder
// installed again.
class EksportVindue : public VindueFixtur {
protected:
    RecordingRegneark regneark;
    void SetUp() override {
        VindueFixtur::SetUp();
        InstallRegneark(&regneark);  // after the window installed its own
        regneark.Skabeloner = {MappeSti("", SkabelonNavn), MappeSti(ProgramMappe, SkabelonNavn)};
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        InstallRegneark(nullptr);
        VindueFixtur::TearDown();
    }
    // Clears the messages after calculating, so later checks count only those of the command under
    // test. A failed ASSERT here leaves the helper, not the calling test.
    void Beregn() {
        form->Knap("Beregn1")->click();
        ASSERT_TRUE(form->ResultsCurrent());
        dialoger.Beskeder.clear();
    }
    void DobbeltKlik(int raekke, int kolonne, const char* grid = "depot") {
        MusKlikCelle(form->Grid(U(grid)), raekke, kolonne, true);
    }
    std::string Celle(const TRegnearkBlok& b, int r, int k) {
        const TRegnearkCelle& c = b.Celle(r, k);
        return c.Type == TRegnearkCelle::Art::Tekst ? c.Tekst : std::to_string(c.Tal);
    }
};

TEST_F(EksportVindue, MenuItemsAndButtons) {
    QMenu* grafik = form->findChild<QMenu*>(U("Grafik1"));
    ASSERT_TRUE(grafik);
    EXPECT_EQ(grafik->title(), U("&Grafik"));
    // Object names and captions run in parallel and need not agree: Ydelse1 at index 2 carries
    // "&Saldo og reserve".
    const char* const navne[] = {"Risikoprmie1", "Risikoprmiedeflateret1", "Ydelse1", "Deflateretydelse1", "Saldofrste4r1"};
    const char* const tekster[] = {"&Risikopræmie", "Deflateret risikopræmie", "&Saldo og reserve", "&Deflateret Saldo",
                                   "Saldo første 4 år"};
    // Fatal, because the loop below indexes five actions.
    ASSERT_EQ(grafik->actions().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grafik->actions()[i], Handling(navne[i]));
        EXPECT_EQ(grafik->actions()[i]->text(), U(tekster[i]));
    }
    ASSERT_TRUE(Handling("Copy1"));
    EXPECT_EQ(Handling("Copy1")->text(), U("&Copy Case"));
    EXPECT_TRUE(form->findChild<QMenu*>(U("Filer1"))->actions().contains(Handling("Copy1")));
    EXPECT_EQ(form->Knap("BGrafik")->text(), U("Grafik"));
    // Holds at any nesting depth, so layouts or scroll areas between page and button do not
    // matter.
    EXPECT_TRUE(form->Side("PoliceTAB")->isAncestorOf(form->Knap("BGrafik")));
    EXPECT_EQ(form->Knap("forudset")->text(), U("Vis forudsætninger"));
    EXPECT_TRUE(form->Side("TabSelskab")->isAncestorOf(form->Knap("forudset")));
    EXPECT_EQ(form->Knap("CExcel")->text(), U("Start af Excel"));
}

TEST_F(EksportVindue, GraphButtonSendsTheBlockAndLeavesTheResultsStale) {
    Beregn();
    form->Knap("BGrafik")->click();
    // The streamed text is evaluated only on failure, when the list has a first element to read.
    ASSERT_TRUE(dialoger.Beskeder.empty()) << dialoger.Beskeder[0].Text;
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    EXPECT_EQ(regneark.Skrevet[0].Ark, "data");
    EXPECT_EQ(Celle(regneark.Skrevet[0].Blok, 0, 1), "Gennemsnit");
    EXPECT_FALSE(form->ResultsCurrent());
    // Copy Case now refuses: the grids hold the graph's calculation.
    Handling("Copy1")->trigger();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(dialoger.Beskeder[0].Text.rfind("Der kan ikke kopieres før", 0), 0u);
    EXPECT_EQ(regneark.Skrevet.size(), 1u);

    // A graph does not need current results: this one writes a second block in the same state in
    // which Copy Case was refused.
    Handling("Saldofrste4r1")->trigger();
    ASSERT_EQ(regneark.Skrevet.size(), 2u);
    EXPECT_EQ(Celle(regneark.Skrevet[1].Blok, 0, 1), "Reserve");
}

TEST_F(EksportVindue, CopyCaseSendsGridsWordingAndAssumptionsAndLeavesTheClipboard) {
    form->Knap("CExcel")->setChecked(true);
    form->Edit("Navn")->setText(U("Jens Jensen"));
    Beregn();
    // A marker text: an export that went by way of the clipboard would replace it.
    QGuiApplication::clipboard()->setText(U("kunden selv"));
    Handling("Copy1")->trigger();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << dialoger.Beskeder[0].Text;
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    // Pins the position too: exactly four operations come before the title.
    EXPECT_EQ(regneark.Operationer()[4], "SetTitel Police udseende");
    const TRegnearkBlok& b = regneark.Skrevet[0].Blok;
    bool navn = false, dato = false;
    // Searches the whole first column, so the rows may move. The name must fill its cell, while a
    // date row needs only the "->" prefix.
    for (int r = 0; r < b.Raekker(); ++r) {
        navn = navn || Celle(b, r, 0) == "Jens Jensen";
        dato = dato || Celle(b, r, 0).rfind("->", 0) == 0;
    }
    EXPECT_TRUE(navn);
    EXPECT_TRUE(dato);  // the account rows' dates, points stripped
    EXPECT_EQ(QGuiApplication::clipboard()->text(), U("kunden selv"));
}

TEST_F(EksportVindue, WithoutStartExcelCopyCaseAndTheAssumptionsProduceNothing) {
    form->Knap("CExcel")->setChecked(false);
    Beregn();
    Handling("Copy1")->trigger();
    form->Knap("forudset")->click();
    // Stricter than counting written blocks: no call at all was recorded, and the calculation made
    // none either.
    EXPECT_TRUE(regneark.Kald.empty());
    EXPECT_TRUE(dialoger.Beskeder.empty());
}

// The case a first start loads has "Start af Excel" ticked: the three text
// exports write their workbooks on first use.
TEST_F(EksportVindue, TheFirstStartCaseExportsOnFirstUse) {
    // The old window goes first; the case file must be in the working folder before the new one is
    // constructed, since that is when it is loaded.
    form.reset();
    ASSERT_TRUE(QFile::copy(U(ZANTU_TEST_DATA "/../../examples/Default.ku2"), U("Default.ku2")));
    form = std::make_unique<TZantu_Form>();
    InstallRegneark(&regneark);
    ASSERT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Default");
    EXPECT_TRUE(form->Knap("CExcel")->isChecked());
    Beregn();
    Handling("Copy1")->trigger();
    form->Knap("forudset")->click();
    Handling("kopier_kunde")->trigger();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << dialoger.Beskeder[0].Text;
    std::vector<std::string> titler;
    // "SetTitel " is nine characters, so "SetTitel Police udseende" yields "Police udseende".
    // Comparing the whole list then checks the order and rules out extra titles.
    for (const std::string& k : regneark.Operationer())
        if (k.rfind("SetTitel ", 0) == 0) titler.push_back(k.substr(9));
    EXPECT_EQ(titler, (std::vector<std::string>{"Police udseende", "Forudsætninger for prognose",
                                                "kopiering af police til massekørsel"}));
    EXPECT_EQ(regneark.Skrevet.size(), 3u);
}

TEST_F(EksportVindue, BreakdownAsksAndCopiesOnNo) {
    // Left unticked on purpose: unlike Copy Case, the breakdown writes when the answer is No, and
    // the checks below show that the tick and the record stay off.
    form->Knap("CExcel")->setChecked(false);
    VisVindue();
    Beregn();
    form->Sider()->setCurrentWidget(form->Side("TabKonto"));
    dialoger.JaNejSvar = {SvarNej};
    DobbeltKlik(1, 1);
    ASSERT_EQ(dialoger.Spoergsmaal.size(), 1u);
    const std::string& q = dialoger.Spoergsmaal[0].Text;
    EXPECT_EQ(q.rfind("Værdier pr. grundform frem til ", 0), 0u);
    EXPECT_NE(q.find("Primokonto"), std::string::npos);
    // The ending is 35 characters: two line breaks and 33 of text.
    EXPECT_EQ(q.substr(q.size() - 35), "\n\nTryk Nej for at kopiere til Excel");
    EXPECT_EQ(dialoger.Spoergsmaal[0].Type, DialogInformation);
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    EXPECT_EQ(regneark.Operationer()[4], "SetTitel Fremvisninger af delværdier");
    EXPECT_FALSE(form->Knap("CExcel")->isChecked());
    EXPECT_EQ(+Kunde.StartExcel, 0);

    dialoger.JaNejSvar = {SvarJa};
    // Column 12 has no breakdown: the question box explains that, and the block count stays at
    // one.
    DobbeltKlik(1, 12);
    EXPECT_EQ(dialoger.Spoergsmaal.back().Text.rfind(" Gruppelivspræmie pr. grundform kan ikke beregnes", 0), 0u);
    EXPECT_EQ(regneark.Skrevet.size(), 1u);

    // Neither double click may ask anything, so the count stays at the two questions above.
    DobbeltKlik(100, 1);  // past the year records
    DobbeltKlik(0, 1);    // the heading row
    EXPECT_EQ(dialoger.Spoergsmaal.size(), 2u);
}

TEST_F(EksportVindue, DateColumnRecalculatesUpToTheYear) {
    VisVindue();
    Beregn();
    // Read before the double click, which recalculates. Grid row 0 is the heading, so row 3 shows
    // year record 3; if its year were 2010, GenberegnAar would become 2009.
    const int aar = Prognose.Aar[3].Aar;
    form->Sider()->setCurrentWidget(form->Side("TabPrognose"));
    DobbeltKlik(3, 0, "prognose");
    EXPECT_EQ(+Kunde.GenberegnAar, aar - 1);
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_TRUE(dialoger.Spoergsmaal.empty());
}

}  // namespace
