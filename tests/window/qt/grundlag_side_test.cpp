// The basis page and the company list on the real widgets, offscreen: the
// user's signals, the refill guards and a calculation on a chosen preset.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <memory>

#include "exchange/KundeFil.h"
#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/ZantuForm.h"
#include "window/text/SatserGrid.h"
#include "VindueFixtur.h"

namespace {

// Packed fields are compared by value.
template <class T>
T Val(T v) {
    // The parameter is a copy, so gtest's reference binds to that copy and not to the packed
    // member. T stays the field's own type, which is why float fields are compared with literals
    // such as 12.5f.
    return v;
}

// Drives the basis page through its widgets and then reads both sides of it: the records Kunde,
// Selskab and Prognose, and the text the widgets show. Several tests rely on the start state the
// fixture gives, such as company code 0 and a basis-1 rate of 1.015143.
class Side : public VindueFixtur {
protected:
    void SetUp() override {
        VindueFixtur::SetUp();
        // Cleared so that an error count left from an earlier calculation can't be taken for this
        // test's own.
        Prognose.FejlAntal = 0;
    }
    // The user's choice in a list.
    void Vaelg(const char* combo, int item) {
        // item is the zero-based row in the list, not the code stored in the record: row 12 of
        // "Cselskab" gives company code 14, and row 7 gives 47.
        VaelgIListe(form->Combo(U(combo)), item);
    }
    // The user leaves an edit after typing.
    void Skriv(const char* edit, const char* tekst) {
        SkrivIEdit(form->Edit(U(edit)), U(tekst));
    }
    // Takes column before row, the reverse of QTableWidget::item(row, column), which some tests
    // call directly on the same grid. The :: is needed because this member hides the fixture's
    // free function.
    std::string Celle(const char* grid, int kol, int raekke) { return ::Celle(form->Grid(U(grid)), kol, raekke); }
    // One line, as the assertions spell the messages.
    std::string Beskeder() const {
        // Each message ends in '|', so a single comparison checks types, texts, order and number
        // at once.
        std::string s;
        for (const auto& b : dialoger.Beskeder) s += std::to_string(b.Type) + ":" + b.Text + "|";
        return s;
    }
    // Row 0 is the caption, so the year 2000 is row 10 and 2055 is row 65.
    int SatsRaekke(int aar) { return aar - 1990; }
};

TEST_F(Side, APresetFromTheListCalculatesThroughTheButton) {
    Vaelg("Cselskab", 12);  // Haldo Pension G82
    EXPECT_EQ(+Kunde.SelskabKode, 14);
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Haldo Pension G82");
    EXPECT_TRUE(form->Knap("Talt_grund")->isChecked());
    // isVisibleTo() judges the hide flags up to the form, so the answer doesn't depend on the form
    // being on screen.
    EXPECT_FALSE(form->findChild<QWidget*>("gruppeantal")->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ResultsCurrent());
    form->Knap("Beregn1")->click();
    ASSERT_EQ(+Prognose.FejlAntal, 0) << Beskeder() << FejlLinje(Prognose, 1);
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_EQ(+Kunde.AltGrundlag, 1);
    // The preset's premium deduction is what the first year is charged.
    const TYdelseAar& a = Prognose.Aar[1].Ydelse[1];
    // Without a positive premium the next check would hold for 0 against 0. With a premium of 1000
    // it expects a deduction of 40, give or take 0.01.
    EXPECT_GT(a[ya::Prm], 0.0f);
    EXPECT_NEAR(a[ya::PrmOmk], 0.04 * a[ya::Prm], 0.01);
    // Looking at the rates changes nothing.
    Vaelg("SatsTekst", 5);
    // The kind of rate is a choice of view: refilling the grid for it must not count as an edit,
    // or the results would be marked stale.
    EXPECT_TRUE(form->ResultsCurrent());
}

// The grid shows the new tables at once: nothing old is written back.
TEST_F(Side, EveryCommandThatWritesTheTablesRedrawsTheGrid) {
    // The kind is chosen before the preset so that the same cell is read on both sides of it: 0.05
    // before, 0.07 after. A grid left undrawn would still show the old rate.
    Vaelg("SatsTekst", 10);
    EXPECT_EQ(Celle("Satser", 1, SatsRaekke(2000)), "0.05000");
    Vaelg("Cselskab", 1);  // Standard privat
    EXPECT_EQ(Celle("Satser", 1, SatsRaekke(2000)), "0.07000");
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 1);

    // The first number on a line picks the year and the second is a percentage: "2 4" ends up in
    // 1992 as 0.04.
    std::ofstream("kurve.ren") << "1 3\n2 4\n";
    dialoger.FilSvar = {std::string("kurve.ren")};
    Vaelg("SatsTekst", 43);
    form->Knap("CNulKupon")->click();
    EXPECT_EQ(Celle("Satser", 1, SatsRaekke(1992)), "0.04000000");
    EXPECT_EQ(S(form->Etiket("nulkuponfil")->text()), "kurve.ren");
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 1);  // not "Egne satser"

    // The user's own edit stores the grid and says "Egne satser".
    form->Grid("Satser")->item(SatsRaekke(1995), 1)->setText("0.05");
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[1995].NulKuponRente), 0.05f);
    // Item 4 is "Egne satser". Just the list moves to it; the record keeps the code of the preset
    // the rates started from, so list and code differ from here on.
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 4);
    EXPECT_EQ(+Kunde.SelskabKode, 1);
}

// Choosing a rate kind or a basis refills the page from the records. Costs typed just before must
// have been stored by then, or the refill would put the old ones back; "12.5" returning as
// "12.50000" shows that the round trip took place.
TEST_F(Side, TypedCompanyCostsSurviveTheRateKind) {
    Skriv("ttegnomk", "12.5");
    Skriv("tindsomk", "6");
    Vaelg("SatsTekst", 3);
    EXPECT_EQ(S(form->Edit("ttegnomk")->text()), "12.50000");
    EXPECT_EQ(S(form->Edit("tindsomk")->text()), "6.00000");
    EXPECT_EQ(Val(Selskab.TegnOmk), 12.5f);
    Vaelg("Cprmgods", 3);
    Vaelg("Rgrund", 1);
    EXPECT_EQ(Val(Selskab.PrmGodsRente), 9.0f);
    EXPECT_EQ(form->Combo("Cprmgods")->currentIndex(), 3);
}

TEST_F(Side, AMethodSwitchRedrawsTheMakehamRows) {
    // Set in the record behind the form's back, so the 58 shown later can only have come from the
    // redraw.
    Selskab.Grundlag[1].Alderskift[1] = 58;
    QTableWidget* m = form->Grid("makeham");
    EXPECT_TRUE(m->isRowHidden(7));
    Vaelg("BeregnMetode", 1);
    EXPECT_EQ(+Selskab.BeregnMetode[1], 1);
    EXPECT_FALSE(m->isRowHidden(10));
    EXPECT_EQ(Celle("makeham", 0, 7), "Aldersskift");
    EXPECT_EQ(Celle("makeham", 1, 7), "58");
    EXPECT_EQ(Val(Selskab.Grundlag[1].Alderskift[1]), 58);
    EXPECT_FALSE(form->ResultsCurrent());
    Vaelg("BeregnMetode", 2);
    EXPECT_TRUE(m->isRowHidden(10));
    EXPECT_EQ(Celle("makeham", 0, 7), "Mervik sats");
    // Row 7 now belongs to another figure. If the redraw were stored as an edit, that row's text
    // would overwrite the age shift, so 58 must still stand.
    EXPECT_EQ(Val(Selskab.Grundlag[1].Alderskift[1]), 58);
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder();

    form->resize(1280, 720);
    form->Sider()->setCurrentWidget(form->Side("TabSelskab"));
    EXPECT_TRUE(form->grab().save(basis + "/grundlag.png"));
}

// A mode that the list has no item for leaves it at index -1. Reading the page back must take -1
// as "leave the record alone"; otherwise just showing and reading a case would change its mode
// from 9.
TEST_F(Side, ABasisWithoutAnItemKeepsItsMode) {
    Selskab.Grundlag[1].Kol = 9;
    form->ShowKundeForm();
    EXPECT_EQ(form->Combo("kol1")->currentIndex(), -1);
    form->ReadKundeForm();
    EXPECT_EQ(+Selskab.Grundlag[1].Kol, 9);
}

// A wheel turn on the basis list stores the page into the basis it showed.
TEST_F(Side, ChangingTheBasisStoresThePageShownBefore) {
    form->Edit("Cgrundlag")->setText("1.033");  // typed, not left
    // setText() doesn't emit editingFinished, so at this point 1.033 exists in the edit alone.
    // Item 2 is basis 3, and the switch has to store the page into basis 1 before it fills in the
    // new one.
    Vaelg("Rgrund", 2);
    EXPECT_EQ(Val(Selskab.Grundlag[1].Rente), 1.033);
    EXPECT_EQ(S(form->Edit("Cgrundlag")->text()), "1.04500000");
    EXPECT_EQ(Celle("Satser", 1, 0), "Grundlag 3");

    // The basis-1 rule sets the list back without running it again.
    Vaelg("SatsTekst", 28);
    EXPECT_EQ(form->Combo("Rgrund")->currentIndex(), 0);
    // Setting the list back from code changes its index too. Exactly one message shows that this
    // change did not run the handler a second time.
    ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder();
    EXPECT_EQ(dialoger.Beskeder[0].Text, Grundlag1Besked(28));
    EXPECT_EQ(Celle("Satser", 1, 0), "Grundlag 1");
    EXPECT_EQ(S(form->Edit("Cgrundlag")->text()), "1.03300000");
    Vaelg("Rgrund", 2);  // kind 28 still chosen: back to basis 1
    EXPECT_EQ(form->Combo("Rgrund")->currentIndex(), 0);
    EXPECT_EQ(dialoger.Beskeder.size(), 2u) << Beskeder();
    // Kind 31 isn't bound to basis 1, so the same choice now stays at item 2 and the message count
    // remains 2.
    Vaelg("SatsTekst", 31);
    Vaelg("Rgrund", 2);
    EXPECT_EQ(form->Combo("Rgrund")->currentIndex(), 2);
    EXPECT_EQ(dialoger.Beskeder.size(), 2u) << Beskeder();
}

TEST_F(Side, AMissingStateTableChangesNothing) {
    Vaelg("Cselskab", 7);
    EXPECT_EQ(Beskeder(), "1:Kan ikke finde filen my.txt|");
    // The file is looked for before anything is applied: code, list, label and rate all keep their
    // start values when it is missing.
    EXPECT_EQ(+Kunde.SelskabKode, 0);
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 0);
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Standard");
    EXPECT_EQ(Val(Selskab.Grundlag[1].Rente), 1.015143);

    std::ofstream("my.txt") << "x\n65 85000 90000\n";
    Vaelg("Cselskab", 7);
    EXPECT_EQ(+Kunde.SelskabKode, 47);
    // The start rate would read 1.01514300 here, so this text shows that the preset's own rate was
    // applied once the table could be read.
    EXPECT_EQ(S(form->Edit("Cgrundlag")->text()), "1.01500000");
    EXPECT_EQ(S(form->Edit("ttegnomk")->text()), "0.00000");
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = DK Stat død 1.50%");
}

TEST_F(Side, TheSurvivorTableFromTheOpenCommand) {
    Vaelg("SatsTekst", 16);  // Knækgrænse 1: the men's survivor numbers
    dialoger.FilSvar = {std::string("mangler.LX")};
    Open2Click();
    EXPECT_EQ(Beskeder(), "1:Kan ikke finde filen mangler.LX|");
    // Age 65 lands in the year 1990 + 65 = 2055, with the first of the two numbers, 85000, as the
    // men's.
    std::ofstream("tavle.lx") << "x\n65 85000 90000\n";
    dialoger.FilSvar = {std::string("tavle.lx")};
    Open2Click();
    EXPECT_EQ(dialoger.Beskeder.back().Text, "Har hentet LX-værdier fratavle.lx");
    EXPECT_EQ(+Kunde.SelskabKode, 45);
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2055].Knaekgraense(1)), 85000.0f);
    // The grid shows the numbers read: leaving it stores nothing old.
    EXPECT_EQ(Celle("Satser", 1, SatsRaekke(2055)), "     85000");
}

TEST_F(Side, ARefillNeverAsksForAFile) {
    Kunde.NulKupon = 1;
    // A single rate other than zero in any year checked here is enough for the refill to tick the
    // box.
    Selskab.Grundlag[1].Satser[2010].Gruppeliv[2] = 5.0f;
    form->ShowKundeForm();
    EXPECT_TRUE(form->Knap("CNulKupon")->isChecked());
    EXPECT_TRUE(form->Knap("Cgruppeliv")->isChecked());
    // The refill ticks both boxes without running what a user's click runs, which would have
    // opened a file dialog for each.
    EXPECT_TRUE(dialoger.AabneKald.empty());

    std::ofstream("ordning.grp") << "Ordning\nx\n40;1;2;3\n";
    dialoger.FilSvar = {std::string("ordning.grp")};
    form->Knap("Cgruppeliv")->click();  // off: the scheme is cleared
    EXPECT_FALSE(form->Knap("Cgruppeliv")->isChecked());
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2010].Gruppeliv[2]), 0.0f);
    form->Knap("Cgruppeliv")->click();
    EXPECT_TRUE(form->Knap("Cgruppeliv")->isChecked());
    EXPECT_EQ(S(form->Knap("Cgruppeliv")->text()), "Ordning");
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2022].Gruppeliv[2]), 2.0f);
    form->Knap("Cgruppeliv")->click();
    form->Knap("Cgruppeliv")->click();  // cancelled: cleared and unticked
    EXPECT_FALSE(form->Knap("Cgruppeliv")->isChecked());
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2022].Gruppeliv[2]), 0.0f);
    // Four clicks gave two questions: ticking asks for a file, unticking clears the rates without
    // asking. The single scripted answer was used by the first tick, so the second found none and
    // counted as cancelled.
    EXPECT_EQ(dialoger.AabneKald.size(), 2u);
}

TEST_F(Side, CopyButtonsAndTheFill) {
    Vaelg("TGrund", 0);
    form->Knap("Button11")->click();
    EXPECT_EQ(Beskeder(), "2:Man kan ikke kopiere til grundlag 1|");
    // The source is the basis the page shows, still basis 1. The odd rate 0.011 can't be mistaken
    // for one that basis 4 already held.
    Selskab.Grundlag[1].Satser[2000].Kontorente = 0.011f;
    // Zero-based again: item 3 is basis 4, as item 0 was the refused basis 1.
    Vaelg("TGrund", 3);
    form->Knap("Button11")->click();
    EXPECT_EQ(dialoger.Beskeder.back().Text, "Kopieret renter grundlag Grundlag 1 til Grundlag 4");
    EXPECT_EQ(Val(Selskab.Grundlag[4].Satser[2000].Kontorente), 0.011f);
    form->Knap("Kopiergrund")->click();
    EXPECT_EQ(dialoger.Beskeder.back().Text, "Kopieret 2-ordens grundlag Grundlag 1 til Grundlag 4");

    Vaelg("SatsTekst", 0);
    form->Edit("Generelt")->setText("0.03");
    form->Edit("fra_aar")->setText("2010");
    form->Knap("Bopdater")->click();
    EXPECT_EQ(Celle("Satser", 1, SatsRaekke(2010)), "0.03000000");
    // The fill runs from the given year onwards: 2010 and 2075 take 0.03, while 2009, the year
    // before, keeps its 0.045.
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2075].Kontorente), 0.03f);
    EXPECT_EQ(Val(Selskab.Grundlag[1].Satser[2009].Kontorente), 0.045f);
    EXPECT_TRUE(form->Edit("Generelt")->text().isEmpty());
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 4);
}

}  // namespace
