// The event page, the change and distribution dialogs, the benefit grid's help
// and the file menu on the real widgets (offscreen).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/QtModalDialoger.h"
#include "window/qt/ZantuForm.h"
#include "window/text/EndringDialog.h"
#include "window/text/HendelseForm.h"
#include "VindueFixtur.h"

namespace {

// Works the event page, the file menu and the real modal dialogs. Tests that open such a dialog
// install a QtModalDialoger of their own and queue the answer on a timer first, because the click
// that opens the dialog doesn't return until it is closed.
class HendelseSide : public VindueFixtur {
protected:
    void SetUp() override {
        VindueFixtur::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone. Without this check
        // the next line would use a form that may not exist.
        if (HasFatalFailure()) return;
        form->resize(1280, 720);
    }
    void TearDown() override {
        // The installed QtModalDialoger is a local of the test body and already destroyed here, so
        // the pointer to it is dropped before the window is torn down.
        InstallModalDialoger(nullptr);
        VindueFixtur::TearDown();
        // A pending change lives outside the form and would otherwise reach the next test.
        SletEndring(EndringAar);
    }
    void Hendelse(int type, const char* dato, std::initializer_list<const char*> felter = {}) {
        // The type comes first because choosing it decides which fields the page shows.
        form->Combo("CHendelse")->setCurrentIndex(type);
        form->Edit("henddato")->setText(U(dato));
        int n = 1;
        // All seven fields are emptied first, so those the caller doesn't list are blank and not
        // left from the previous event. {"5000", "0", "", "700"} fills fields 1, 2 and 4. At most
        // seven values may be given.
        for (int i = 1; i <= 7; ++i) form->Edit(QString::fromStdString(HendelseEditNavn(i)))->clear();
        for (const char* f : felter) form->Edit(QString::fromStdString(HendelseEditNavn(n++)))->setText(U(f));
        form->Knap("Ny_Hendelse")->click();
    }
};

TEST_F(HendelseSide, TheFileMenuAndTheChangeItem) {
    QMenu* filer = form->findChild<QMenu*>("Filer1");
    ASSERT_NE(filer, nullptr);
    ASSERT_GE(filer->actions().size(), 2);
    // Compares the action objects themselves, so the order in the menu is checked along with their
    // presence.
    EXPECT_EQ(filer->actions()[0], Handling("Open2"));
    EXPECT_EQ(filer->actions()[1], Handling("SaveAs2"));
    EXPECT_EQ(S(Handling("Open2")->text()), "&Hent...");
    EXPECT_EQ(Handling("Open2")->shortcut(), QKeySequence(U("Ctrl+H")));
    EXPECT_EQ(S(Handling("SaveAs2")->text()), "&Gem Som...");
    EXPECT_EQ(Handling("SaveAs2")->shortcut(), QKeySequence(U("Ctrl+G")));
    ASSERT_NE(Handling("endring"), nullptr);
    EXPECT_EQ(S(Handling("endring")->text()), "Ændring");
    EXPECT_TRUE(form->menuBar()->actions().contains(Handling("endring")));
}

TEST_F(HendelseSide, ChoosingATypeShowsItsFields) {
    form->Knap("CValgIndskud")->setChecked(true);
    EXPECT_TRUE(dialoger.Beskeder.empty());  // start-up and the page: no message
    form->Combo("CHendelse")->setCurrentIndex(14);
    EXPECT_EQ(S(form->Etiket("hendfelt4")->text()), "Kapital(skat 3) indskud");
    // isHidden() reads the widget's own hide flag. isVisible() would be false for every field
    // while the page isn't on screen.
    EXPECT_FALSE(form->Etiket("hendfelt4")->isHidden());
    EXPECT_TRUE(form->Edit("hend5")->isHidden());
    EXPECT_TRUE(form->Knap("Qz_BWR")->isHidden());
    EXPECT_EQ(S(form->Edit("henddato")->toolTip()), "Indtast dato for indskud");
    Gem(form.get(), "hendelse_side");
    form->Combo("CHendelse")->setCurrentIndex(0);
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Denne hændelse er ikke lavet endnu");
    EXPECT_TRUE(form->Edit("Hend1")->isHidden());
}

TEST_F(HendelseSide, FourteenEventsSurviveSaveAndLoad) {
    form->Knap("CValgIndskud")->setChecked(true);
    for (int i = 1; i <= 14; ++i) {
        // Day, month, year: event 3 gets "010330". Events 13 and 14 share "011230" with event 12,
        // so equal dates must be accepted and keep their order through the file.
        const std::string dato = "01" + std::string(i < 10 ? "0" : "") + std::to_string(i <= 12 ? i : 12) + "30";
        Hendelse(14, dato.c_str(), {"5000", "0", "", "700"});
    }
    ASSERT_EQ(+Hendelser.Antal, 14) << (dialoger.Beskeder.empty() ? "" : dialoger.Beskeder[0].Text);
    QTableWidget* g = form->Grid("hendgrid");
    // Fourteen events and the caption row.
    EXPECT_EQ(g->rowCount(), 15);
    EXPECT_EQ(Celle(g, 0, 14), "14 Indskud");
    Gem(form.get(), "hendelser_14");
    std::vector<std::string> foer;
    for (int r = 1; r <= 14; ++r)
        for (int k = 0; k <= 7; ++k) foer.push_back(Celle(g, k, r));

    dialoger.FilSvar.push_back(std::string("sag.KU2"));
    Handling("SaveAs2")->trigger();
    form->Knap("Slet_hendelse")->click();
    // One click removes all fourteen. With the grid empty too, whatever is shown after loading
    // must come from the file.
    EXPECT_EQ(+Hendelser.Antal, 0);
    EXPECT_EQ(Celle(g, 0, 1), "");
    dialoger.FilSvar.push_back(std::string("sag.KU2"));
    Handling("Open2")->trigger();
    ASSERT_EQ(+Hendelser.Antal, 14);
    std::vector<std::string> efter;
    for (int r = 1; r <= 14; ++r)
        for (int k = 0; k <= 7; ++k) efter.push_back(Celle(g, k, r));
    // Compares the displayed text of 14 rows by 8 columns, so a value lost in the file and one
    // formatted differently after loading both show up.
    EXPECT_EQ(efter, foer);
}

TEST_F(HendelseSide, AnEnteredEventChangesTheNextCalculation) {
    form->Knap("Beregn1")->click();
    ASSERT_TRUE(form->ResultsCurrent());
    // The reserve is read in year 10, which the projection therefore has to reach.
    ASSERT_GT(Prognose.AntalAar, 10);
    // Sums the reserve over the case's benefit rows. It reads Prognose when called, so the same
    // lambda gives the figure before and after the event.
    auto reserve = [] {
        double r = 0;
        for (int c = 1; c <= RowCount(Kunde); ++c) r += Prognose.Aar[10].Ydelse[c].Res;
        return r;
    };
    const double foer = reserve();
    ASSERT_GT(foer, 0.0);
    form->Knap("CValgIndskud")->setChecked(true);
    // Calculated again after the page is opened, so that the results are current and the event
    // alone can make them stale.
    form->Knap("Beregn1")->click();
    Hendelse(1, "010112");  // paid-up policy in 2012
    ASSERT_EQ(+Hendelser.Antal, 1) << (dialoger.Beskeder.empty() ? "" : dialoger.Beskeder[0].Text);
    EXPECT_FALSE(form->ResultsCurrent());
    form->Knap("Beregn1")->click();
    EXPECT_TRUE(form->ResultsCurrent());
    // The margin of 1.0 keeps a mere rounding difference from passing as an effect of the event.
    EXPECT_LT(reserve(), foer - 1.0);  // the paid-up policy has no premiums after 2012
}

// The wording of a concession number as the message box shows it, for a look.
TEST_F(HendelseSide, TheWordingInItsMessageBox) {
    TTekstGrid ydelse = form->LaesKontroller().Ydelse;
    // A short number stands for all that begin with it: "83" gives a text that opens with 830.
    ydelse.SetCelle(7, 1, "83");
    const std::string tekst = YdelseHjaelp(ydelse, 7, 1).Tekst;
    ASSERT_EQ(tekst.substr(0, 5), "830:\n");
    QMessageBox boks(QMessageBox::Information, U("Information"), QString::fromStdString(tekst));
    QFont font(U("Courier New"));
    // The hint makes Qt choose another fixed-pitch font where Courier New isn't installed, so the
    // columns of the text still line up.
    font.setStyleHint(QFont::TypeWriter);
    boks.setFont(font);
    // The box is never executed, so it has to be given its size before the picture is taken.
    boks.adjustSize();
    Gem(&boks, "police_tekst");
}

TEST_F(HendelseSide, TheDialogsOnScreen) {
    VisVindue();
    QtModalDialoger modal(form.get());
    InstallModalDialoger(&modal);
    form->Knap("Beregn1")->click();
    // the change command: the real dialog, answered by "Regn præmie"
    QTimer::singleShot(0, [&] {
        // Runs inside the dialog's own event loop, while the trigger() below is still waiting. The
        // click on "Knap3" is what lets that call return.
        Gem(&modal.AendringVindue(), "aendring");
        modal.AendringVindue().findChild<QPushButton*>("Knap3")->click();
    });
    Handling("endring")->trigger();
    EXPECT_TRUE(EndringVenter(EndringAar));
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 2, 1), "");
    EXPECT_NE(Celle(form->Grid("saldo"), 1, 1), "");
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 1), "115");
    Gem(form.get(), "efter_aendring");

    // premium per tax code through a double click on the premium edit
    QTimer::singleShot(0, [&] {
        QDialog& d = modal.AendringVindue();
        // The same dialog window serves both the change and the premium per tax code; the title
        // tells which of them was opened.
        EXPECT_EQ(S(d.windowTitle()), "Indtastning af præmie og indskud pr. skattekode");
        d.findChild<QTableWidget*>("Reserve")->item(2, 1)->setText("800");
        Gem(&d, "skattekode");
        d.findChild<QPushButton*>("Knap3")->click();
    });
    MusKlik(form->Edit("tpremie"), QPoint(5, 5), true);
    // Row 2 of the dialog is tax code 2. The double click has returned by now, so the dialog is
    // closed and its amount stored.
    EXPECT_EQ(Kunde.PremieSkat[2], 800.0f);

    // the distribution from a column-8 cell holding 99
    Kunde.AntalGrundlag = 2;
    form->Grid("Ydelse")->item(2, 8)->setText("99");
    QTimer::singleShot(0, [&] {
        QDialog& d = modal.FordelingVindue();
        EXPECT_EQ(S(d.windowTitle()), "Fordeling i flere grundlag");
        d.findChild<QTableWidget*>("grundlag")->item(1, 3)->setText("40000");
        Gem(&d, "fordeling");
        d.findChild<QPushButton*>("Overfor")->click();
    });
    MusKlikCelle(form->Grid("Ydelse"), 2, 8, true);
    // The 40000 typed in row 1, column 3 of the dialog becomes the amount for basis 2. Storing it
    // also makes the results stale, as the next check shows.
    EXPECT_EQ(Ydelser[1].SumGrl[2], 40000.0f);
    EXPECT_FALSE(form->ResultsCurrent());
}

// The change chosen from the menu bar, then the same change cancelled: the
// amounts go and the balance grid's labels are the tax codes again.
TEST_F(HendelseSide, ACancelledChangeGivesTheBalanceGridItsLabelsBack) {
    VisVindue();
    QtModalDialoger modal(form.get());
    InstallModalDialoger(&modal);
    MusKlik(form->Knap("Beregn1"), QPoint(5, 5), false);
    QMenuBar* menu = form->menuBar();
    // actionGeometry() is in the menu bar's own coordinates, which is what the mouse click on the
    // bar expects.
    const QPoint aendring = menu->actionGeometry(Handling("endring")).center();
    auto svar = [&](const char* knap) {
        // Queued before the click, because the click opens the dialog and blocks. knap is captured
        // by value, so the timer has its own copy of the pointer.
        QTimer::singleShot(0, [&modal, knap] {
            QPushButton* b = modal.AendringVindue().findChild<QPushButton*>(U(knap));
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, aendring);
    };
    QTableWidget* saldo = form->Grid("saldo");
    svar("Knap1");  // "Regn ydelse"
    ASSERT_TRUE(EndringVenter(EndringAar)) << Beskeder(dialoger);
    EXPECT_NE(Celle(saldo, 0, 1), "Skat 1");  // the change labels its rows by the covers
    EXPECT_NE(Celle(saldo, 1, 1), "");
    svar("Knap2");  // "Cancel"
    EXPECT_FALSE(EndringVenter(EndringAar));
    // Entry 0 is a filler so that the index equals the grid row: tax codes on rows 1 to 3, blanks
    // on 4 to 9.
    const char* etiketter[] = {"", "Skat 1", "Skat 2", "Skat 3", "", "", "", "", "", ""};
    // The second bound keeps r inside the ten labels if the grid has more rows; the first stops
    // earlier if it has fewer.
    for (int r = 1; r < saldo->rowCount() && r <= 9; ++r) {
        EXPECT_EQ(Celle(saldo, 0, r), etiketter[r]) << r;
        EXPECT_EQ(Celle(saldo, 1, r), "") << r;
        EXPECT_EQ(Celle(saldo, 2, r), "") << r;
    }
}

// The premium per tax code (a double click on the premium) and the distribution
// over one basis (a double click on "99") open wide enough for their captions.
TEST_F(HendelseSide, TheSmallDialogsHaveRoomForTheirCaptions) {
    VisVindue();
    QtModalDialoger modal(form.get());
    InstallModalDialoger(&modal);
    auto rummer = [](QDialog& d, const char* knap) {
        QFont f = d.font();
        f.setBold(true);
        const QFontMetrics fm(f);
        // Measured with the application's display name after the title, in bold, as a title bar
        // may show it. Four text heights are added as room for the rest of the bar: at a height of
        // 16 that is 64 pixels.
        const QString titel = d.windowTitle() + U(" — ") + QGuiApplication::applicationDisplayName();
        EXPECT_LE(fm.horizontalAdvance(titel) + 4 * fm.height(), d.width()) << S(d.windowTitle());
        QPushButton* b = d.findChild<QPushButton*>(U(knap));
        // Closes the dialog. Without this the double click that opened it would not return and the
        // test would hang.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    int vist = 0;
    QTimer::singleShot(0, [&] { rummer(modal.AendringVindue(), "Knap2"), ++vist; });
    MusKlik(form->Edit("tpremie"), QPoint(5, 5), true);
    Kunde.AntalGrundlag = 1;
    form->Grid("Ydelse")->item(1, 8)->setText("99");
    QTimer::singleShot(0, [&] { rummer(modal.FordelingVindue(), "Button2"), ++vist; });
    MusKlikCelle(form->Grid("Ydelse"), 1, 8, true);
    // The width checks run inside the timers, so a dialog that failed to open could leave them
    // unrun. The count shows that both were made.
    EXPECT_EQ(vist, 2);
}

}  // namespace
