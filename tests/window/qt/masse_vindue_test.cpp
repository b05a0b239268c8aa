// The window's clipboard keys in the grids, the mass calculation and new policy
// and reset through the menus, and the portfolio menus, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "exchange/Bestand.h"
#include "exchange/KundeFil.h"
#include "exchange/Masse.h"
#include "platform/ScriptedDialoger.h"
#include "platform/Udklipsholder.h"
#include "records/DecU.h"
#include "window/qt/QtUdklipsholder.h"
#include "window/qt/ZantuForm.h"
#include "window/text/Beregn.h"
#include "window/text/EndringDialog.h"
#include "VindueFixtur.h"

namespace {

// The event goes to the receiver directly and is handled before sendEvent returns, so neither
// focus nor an event loop is needed and the event can live on the stack. Whether the grid or its
// open cell editor is given as receiver decides which behaviour a test sees.
void Tast(QObject* modtager, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(modtager, &e);
}

// Puts an in-memory clipboard behind the core's interface, so a test can plant text in klip and
// read back what the window copied without touching the desktop's clipboard.
class MasseVindue : public VindueFixtur {
protected:
    void SetUp() override {
        // installed before the window is built, as the program does at start
        InstallUdklipsholder(&klip);
        VindueFixtur::SetUp();
    }
    // Undoes SetUp in the opposite order: the base class finishes while the clipboard is still
    // installed, and the pointer is withdrawn before klip dies with the fixture.
    void TearDown() override {
        VindueFixtur::TearDown();
        InstallUdklipsholder(nullptr);
        // Both file names are globals that outlive the test. PortfolioFileChoiceWritesTheLabel
        // quotes them word for word, so each test must leave them at these values.
        PoliceDataFil = "POLICE.DAT";
        HendelseDataFil = "HENDELSE.DAT";
    }
    // The cell editor opened on (kolonne, raekke) of an editable grid.
    QLineEdit* AabnEditor(QTableWidget* g, int kolonne, int raekke) {
        // Qt takes row before column here, the reverse of this helper's arguments. NoUpdate keeps
        // the selection made by Vaelg; a plain setCurrentCell would replace it with the one cell,
        // and a paste into 2 x 2 cells would have only one to fill.
        g->setCurrentCell(raekke, kolonne, QItemSelectionModel::NoUpdate);
        g->edit(g->model()->index(raekke, kolonne));
        // An open editor is a child of the viewport, not of the grid itself. The result is null
        // when no editor opened, which is why callers assert on it before sending keys.
        return g->viewport()->findChild<QLineEdit*>();
    }
    // Takes columns before rows, as Celle does, and swaps them for Qt. Both ends are included: 1,
    // 5, 2, 6 selects columns 1 to 2 of rows 5 to 6, four cells.
    void Vaelg(QTableWidget* g, int venstre, int top, int hoejre, int bund) {
        g->clearSelection();
        g->setCurrentCell(top, venstre);
        g->setRangeSelected(QTableWidgetSelectionRange(top, venstre, bund, hoejre), true);
    }

    // Tekst is empty until something has been copied or planted, so the copy tests assert that it
    // holds a value before they read it.
    HukommelsesUdklipsholder klip;
};

// The desktop's clipboard behind the core's interface.
TEST(QtUdklipsholderTest, TextInAndOut) {
    QtUdklipsholder klip;
    // The desktop's clipboard is shared by the whole process, so it is emptied first; otherwise
    // HasText could answer for text left there earlier.
    klip.Clear();
    EXPECT_FALSE(klip.HasText());
    EXPECT_EQ(klip.GetText(), "");
    // A letter outside ASCII, a tab and a line end in one text: the conversion to Qt's strings and
    // back must keep all three, as copied grid blocks depend on tabs and line ends.
    klip.SetText("Fødselsdato\t1.250\n");
    EXPECT_TRUE(klip.HasText());
    EXPECT_EQ(klip.GetText(), "Fødselsdato\t1.250\n");
    klip.Clear();
    EXPECT_FALSE(klip.HasText());
}

// ------------------------------------------------------------------ grid keys

TEST_F(MasseVindue, CtrlCInDepotCopiesHeadingsAndRows) {
    form->CalcFromForm(0);
    // The unary plus turns the record's field into a plain value, so gtest's macros need not bind
    // a reference to the field itself.
    ASSERT_EQ(+Prognose.FejlAntal, 0);
    QTableWidget* depot = form->Grid("depot");
    Vaelg(depot, 1, 1, 2, 2);
    Tast(depot, Qt::Key_C);
    ASSERT_TRUE(klip.Tekst);
    // With the grid as receiver the headings come along although they were not selected: row 0
    // above the block and column 0 before each row. The corner is left blank, so the text opens
    // with a tab. Each line also ends in a tab, and the heading line closes with a bare \n where
    // the data rows have \r\n.
    const std::string forventet = "\t" + Celle(depot, 1, 0) + "\t" + Celle(depot, 2, 0) + "\t\n" + Celle(depot, 0, 1) +
                                  "\t" + Celle(depot, 1, 1) + "\t" + Celle(depot, 2, 1) + "\t\r\n" +
                                  Celle(depot, 0, 2) + "\t" + Celle(depot, 1, 2) + "\t" + Celle(depot, 2, 2) +
                                  "\t\r\n";
    EXPECT_EQ(*klip.Tekst, forventet);
    // The expected text is built from the grid's own cells, so blank cells would match just as
    // well. This proves that there was a heading to copy.
    EXPECT_FALSE(Celle(depot, 0, 1).empty());
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Området er kopieret til ClipBoard");
}

TEST_F(MasseVindue, CtrlVPastesIntoTheSelection) {
    QTableWidget* g = form->Grid("Ydelse");
    // a 2 x 2 copy of numbers, as the editor-open copy writes it
    klip.Tekst = "1,5\t2\t\r\n3\t-4\t\r\n";
    Vaelg(g, 1, 5, 2, 6);
    QLineEdit* editor = AabnEditor(g, 1, 5);
    ASSERT_NE(editor, nullptr);
    // The key goes to the editor, because a paste only works while a cell is open. The first line
    // fills row 5 from the left and the second line row 6, so 3 lands in column 1 of row 6. The
    // decimal comma of 1,5 is stored as a point.
    Tast(editor, Qt::Key_V);
    EXPECT_EQ(Celle(g, 1, 5), "1.5");
    EXPECT_EQ(Celle(g, 2, 5), "2");
    EXPECT_EQ(Celle(g, 1, 6), "3");
    EXPECT_EQ(Celle(g, 2, 6), "-4");
    // The open editor must take the pasted value too; with its old text it could write that back
    // over the cell when it closes.
    EXPECT_EQ(S(editor->text()), "1.5");

    // a 3 x 2 block into a 1 x 1 selection writes its first value only
    klip.Tekst = "7\t8\t9\t\r\n10\t11\t12\t\r\n";
    Vaelg(g, 1, 7, 1, 7);
    // Another cell is being edited now, so the editor is looked up afresh instead of using the
    // pointer from the first paste.
    editor = AabnEditor(g, 1, 7);
    ASSERT_NE(editor, nullptr);
    Tast(editor, Qt::Key_V);
    EXPECT_EQ(Celle(g, 1, 7), "7");
    // The selection limits the paste in both directions: neither the 8 to the right nor the 10
    // below may spill over.
    EXPECT_EQ(Celle(g, 2, 7), "");
    EXPECT_EQ(Celle(g, 1, 8), "");
    // A paste is silent, unlike a copy, which reports itself in a message.
    EXPECT_TRUE(dialoger.Beskeder.empty());
}

// With the editor open only the selected values go, the cell being typed in as it reads on screen.
TEST_F(MasseVindue, CtrlCWithTheEditorOpenCopiesValuesOnly) {
    QTableWidget* g = form->Grid("Ydelse");
    Vaelg(g, 1, 5, 1, 5);
    QLineEdit* editor = AabnEditor(g, 1, 5);
    ASSERT_NE(editor, nullptr);
    // The text is typed but not yet committed to the cell. Finding 4711 on the clipboard therefore
    // shows that the copy read the editor and not the stored item.
    editor->setText("4711");
    Tast(editor, Qt::Key_C);
    ASSERT_TRUE(klip.Tekst);
    EXPECT_EQ(*klip.Tekst, "4711\t\r\n");
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Området er kopieret til ClipBoard");
}

TEST_F(MasseVindue, CtrlVWithTheEditorClosedDoesNothing) {
    QTableWidget* g = form->Grid("Ydelse");
    klip.Tekst = "5\t\r\n";
    Vaelg(g, 1, 5, 1, 5);
    // The grid itself gets the key and no editor is open. The clipboard does hold a 5, so the
    // empty cell afterwards shows that the paste was refused and not merely short of text.
    Tast(g, Qt::Key_V);
    EXPECT_EQ(Celle(g, 1, 5), "");
}

// ------------------------------------------------------------------ menus

TEST_F(MasseVindue, EachShortcutTriggersOneAction) {
    // Counts the actions for each shortcut. When two enabled actions share a key, Qt reports it as
    // ambiguous and triggers neither, so a duplicate would silently disable both menu items.
    std::map<QString, int> antal;
    for (QAction* a : form->findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) ++antal[a->shortcut().toString()];
    for (const auto& [tast, n] : antal) EXPECT_EQ(n, 1) << S(tast);
    const std::map<std::string, std::string> mine = {
        {"Nulstil1", "Ctrl+R"}, {"Nulstil", "Ctrl+N"},     {"massekorsel1", "Ctrl+M"},
        {"HentPolice1", "Ctrl+P"}, {"OsmerGem", "Ctrl+F"}, {"Skiftpolicebestand1", "Ctrl+S"},
        {"Omvlgmedlem1", "Ctrl+O"}};
    for (const auto& [navn, tast] : mine) {
        QAction* a = Handling(navn.c_str());
        ASSERT_NE(a, nullptr) << navn;
        EXPECT_EQ(S(a->shortcut().toString()), tast) << navn;
    }
    // These menu items must stay without a key of their own.
    for (const char* uden : {"Policefremhentning1", "Hentmedlem1", "Skiftpolicebestand3"})
        EXPECT_TRUE(Handling(uden)->shortcut().isEmpty()) << uden;
    EXPECT_TRUE(Handling("Brug_grundlag")->isChecked());
    // Triggering a checkable action flips its tick, so the item has to start ticked and end
    // unticked.
    Handling("Brug_grundlag")->trigger();
    EXPECT_FALSE(Handling("Brug_grundlag")->isChecked());
}

TEST_F(MasseVindue, ResetWithTheDefaultCaseFileLeavesNothingPending) {
    std::string fejl;
    // The saved name differs from the one typed into the edit below, so the name shown after the
    // reset can only have come from the file.
    Kunde.Navn.set("Fra Default.ku2");
    ASSERT_TRUE(GemKundeFil(DefaultKundeFil, GlobaleKundeRecords(), fejl)) << fejl;
    form->Edit("Navn")->setText("noget andet");
    // A change is marked as pending on purpose; without it the check after the reset would hold
    // even if the reset never cleared anything.
    MarkerEndring(EndringAar);
    Handling("Nulstil1")->trigger();
    EXPECT_FALSE(EndringVenter(EndringAar));
    EXPECT_EQ(S(form->Edit("Navn")->text()), "Fra Default.ku2");
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Default");
}

// Answers the change dialog at once: ticks one radio button and presses a button.
class Vaelger final : public ModalDialoger {
public:
    int radio = 1;  // 0: cancel
    // Copies of the dialogs as they were handed over, taken before the answer changes the radio
    // buttons, so a test can check what the user would have been shown.
    std::vector<TAendringDialog> vist;
    int VisAendring(TAendringDialog& d) override {
        vist.push_back(d);
        // Cancelling goes through the second button and leaves the radio buttons as they came.
        if (radio == 0) return AendringResultat(d, TAendringKnap::Knap2);
        // All buttons are cleared before one is ticked, so the preselected choice cannot stay
        // ticked beside the new one.
        d.R.fill(false);
        d.R[static_cast<std::size_t>(radio)] = true;
        return AendringResultat(d, TAendringKnap::Knap1);
    }
    int VisFordeling(TFordelingDialog&) override { return FordelingCancel; }
};

TEST_F(MasseVindue, NewPolicyFromTheChooser) {
    Vaelger vaelger;
    InstallModalDialoger(&vaelger);
    form->Edit("tfodt1")->setText("020370");
    vaelger.radio = 0;
    Handling("Nulstil")->trigger();
    // The cancelled chooser must leave the case alone: the name is still the one from start-up.
    EXPECT_EQ(S(form->Edit("Navn")->text()), "navn1");
    ASSERT_EQ(vaelger.vist.size(), 1u);
    const TAendringDialog& d = vaelger.vist[0];
    EXPECT_EQ(d.Caption, "Vælg ny ordning");
    EXPECT_EQ(d.Hoved, " ");
    EXPECT_EQ(d.Knap1Tekst, "OK");
    EXPECT_TRUE(d.RadioSynlig);
    EXPECT_TRUE(d.R[1]);
    EXPECT_FALSE(d.Knap3Synlig);
    EXPECT_FALSE(d.TskatindSynlig);
    EXPECT_FALSE(d.ReserveSynlig);
    // The button text in Taendring() is still its own, so the "OK" seen above belongs to the
    // chooser alone.
    EXPECT_EQ(Taendring().Knap1Tekst, "Regn ydelse");

    vaelger.radio = 3;  // "PP Uden ÆP"
    Handling("Nulstil")->trigger();
    InstallModalDialoger(nullptr);
    QTableWidget* g = form->Grid("Ydelse");
    // The new kind replaces the name, but the birth date typed before the menu was used is carried
    // over into the new policy.
    EXPECT_EQ(S(form->Edit("Navn")->text()), "Ny police");
    EXPECT_EQ(S(form->Edit("tfodt1")->text()), "020370");
    // Column 7 holds the concession numbers. This kind fills rows 1 and 2 with 211 and 415 and
    // must leave row 3 empty, so nothing of the former policy's rows shines through.
    EXPECT_EQ(Celle(g, 7, 1), "211");
    EXPECT_EQ(Celle(g, 7, 2), "415");
    EXPECT_EQ(Celle(g, 7, 3), "");
    EXPECT_EQ(Celle(g, 2, 1), "");
    EXPECT_EQ(+Kunde.Regulering, 1);
    EXPECT_EQ(S(form->Edit("Tbegynd")->text()), StartBegyndelsesDato());
    EXPECT_FALSE(form->ResultsCurrent());
}

TEST_F(MasseVindue, NewPolicyStopsAtABadlyTypedFieldAndChangesNothing) {
    Vaelger vaelger;
    InstallModalDialoger(&vaelger);
    MarkerEndring(EndringAar);
    form->Edit("tfodt1")->setText("3x0370");
    // A picture of every control before the command, bad field included. The comparison below
    // covers texts, choices, ticks and the benefit grid, so a half-done reset would show.
    const TKundeForm foer = form->LaesKontroller();
    Handling("Nulstil")->trigger();
    InstallModalDialoger(nullptr);
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Type, DialogFejl);
    // The fields are read before the chooser opens, so a typing error ends the command first.
    EXPECT_TRUE(vaelger.vist.empty());  // no kind is asked for
    const TKundeForm efter = form->LaesKontroller();
    EXPECT_EQ(efter.Tekst, foer.Tekst);
    EXPECT_EQ(efter.Valg, foer.Valg);
    EXPECT_EQ(efter.Flueben, foer.Flueben);
    for (int r = 1; r <= 9; ++r)
        for (int k = 0; k <= 8; ++k) EXPECT_EQ(efter.Ydelse.Celle(k, r), foer.Ydelse.Celle(k, r)) << k << "," << r;
    EXPECT_TRUE(EndringVenter(EndringAar));  // a pending change stays pending
    // EndringAar is a global; the mark is removed here so that it does not follow into the next
    // test.
    SletEndring(EndringAar);
}

TEST_F(MasseVindue, MassCalculationLeavesTheWindowAsItWas) {
    form->CalcFromForm(0);
    ASSERT_TRUE(form->ResultsCurrent());
    const std::string tarif = Celle(form->Grid("tarif"), 1, 1);
    // Brings the global records in line with the controls, so the row built from them describes
    // the case the window shows.
    ReadKundeForm(form->LaesKontroller(), GlobaleFormRecords());
    std::string raekke = BuildKopierKundeLinje(Kunde, Ydelser);
    // The row builder separates its fields with semicolons, while the mass calculation is given
    // tabs here, as in cells copied from a sheet.
    for (char& c : raekke)
        if (c == ';') c = '\t';
    klip.Tekst = raekke + "\r\n" + raekke + "\r\n";
    Handling("massekorsel1")->trigger();
    ASSERT_TRUE(klip.Tekst);
    // Two cases went in and three line ends come out, so the result has one line more than there
    // were rows.
    EXPECT_EQ(std::count(klip.Tekst->begin(), klip.Tekst->end(), '\n'), 3);
    EXPECT_EQ(klip.Tekst->find("Derskete"), std::string::npos) << *klip.Tekst;
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Der er regnet          2 beregninger");
    EXPECT_EQ(S(form->Etiket("korsel1")->text()), "");
    // The run calculated other cases in between, yet the window's own results must still count as
    // current and show the same figure as before.
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_EQ(Celle(form->Grid("tarif"), 1, 1), tarif);
}

TEST_F(MasseVindue, PortfolioFileChoiceWritesTheLabel) {
    EXPECT_EQ(S(form->Etiket("Pol_navn")->text()), "");
    // An empty answer means that the user cancelled the file dialog. The label is written all the
    // same, with the names already in force.
    dialoger.FilSvar.push_back(std::nullopt);
    Handling("Skiftpolicebestand1")->trigger();
    EXPECT_EQ(S(form->Etiket("Pol_navn")->text()), "Pol/hæn data=POLICE.DAT / HENDELSE.DAT");
    // the portfolio step without the policy data file: its message, the results stale
    form->CalcFromForm(0);
    Handling("Bestandskrsel1")->trigger();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Police data der skulle ligge i POLICE.DAT\nkunne ikke findes.\n");
    EXPECT_FALSE(form->ResultsCurrent());
}

// The carry-forward date is typed into a masked edit: the message quotes it with its dashes.
TEST_F(MasseVindue, OsmerGemQuotesTheMaskedDate) {
    Kunde.Begynd = TDato{1, 12, 2007};
    // Only the digits are set; the edit's mask supplies the dashes. The start date comes from the
    // case record and is written with dots, so the two dates in the message look different.
    form->Edit("Fremfor")->setText("010109");
    Handling("OsmerGem")->trigger();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Her skal fremføres fra 01.12.07 til 01-01-09");
}

}  // namespace
