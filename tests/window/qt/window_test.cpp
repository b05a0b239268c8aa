// The main window on the offscreen platform: start-up, binding of the real
// widgets, the calculate buttons and the result state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "calculation/fop.h"
#include "exchange/KundeFil.h"
#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "format/Format.h"
#include "window/qt/ZantuForm.h"
#include "window/text/Beregn.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/presets.h"
#include "VindueFixtur.h"

namespace {

class Vindue : public VindueFixtur {
protected:
    // Clicks the real button, so the whole path from the signal through reading the controls to
    // filling the grids is run. The other calculate buttons are reached by name.
    void Beregn(const char* knap = "Beregn1") { form->Knap(U(knap))->click(); }
    // True only when all six result grids have the given text colour. A false answer therefore
    // means that at least one differs, not that every grid has changed.
    bool AlleGrids(const QColor& farve) {
        for (const char* g : {"tarif", "prognose", "depot", "MVRgrid", "fortid", "opdelt"})
            if (form->Grid(U(g))->palette().color(QPalette::Text) != farve) return false;
        return true;
    }
};

TEST_F(Vindue, StartsOnTheDefaultCase) {
    // The fixture's window is destroyed before the new one is built. Assigning directly would
    // construct the second window while the first still exists.
    form.reset();
    form = std::make_unique<TZantu_Form>();
    EXPECT_EQ(VisningsMode, 1);
    // "Standard" tells that the built-in case was used; with a default case file in the folder the
    // label says "Default", as the next test shows.
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Standard");
    EXPECT_EQ(S(form->Edit("Tbegynd")->text()), StartBegyndelsesDato());
    EXPECT_EQ(S(form->Edit("Navn")->text()), "navn1");
    EXPECT_EQ(S(form->Edit("tfodt1")->text()), "160966");
    EXPECT_EQ(S(form->Combo("Trate")->currentText()), "Månedlig");
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 2), "415");
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 0, 1), "Nr.1");
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 7, 0), "Konc.nr.");
    EXPECT_EQ(Celle(form->Grid("depot"), 36, 0), " UltimoSkyg");
    EXPECT_EQ(S(form->Combo("CHendelse")->currentText()), " 0 Vælg hændelse");
    EXPECT_EQ(S(form->Combo("Cselskab")->currentText()), "Standard pension");
    EXPECT_EQ(S(form->Combo("tressikr")->currentText()), "fuld reservesikring");
    EXPECT_EQ(S(form->Edit("Nemgar")->text()), "10");
    EXPECT_TRUE(form->Knap("Nemkap")->isChecked());
    QTabWidget* sider = form->Sider();
    EXPECT_EQ(sider->currentIndex(), 0);
    // The event page is part of the tab widget from the start and is merely hidden, so its index
    // can be looked up even now.
    EXPECT_FALSE(sider->isTabVisible(sider->indexOf(form->Side("TabIndskud"))));
    // isHidden asks whether the widget itself was hidden. isVisible would be false for every
    // widget here, as the window has not been shown.
    EXPECT_TRUE(form->findChild<QWidget*>("Ferno_0")->isHidden());
    // start-up leaves the results current, with the design caption
    EXPECT_TRUE(form->ResultsCurrent());
    // The padding matters: the start-up caption has more leading blanks than the one written after
    // a calculation, so it shows that no calculation set it.
    EXPECT_EQ(S(form->Etiket("TBeregnet")->text()), "               Beregnet");
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
}

TEST_F(Vindue, StartsOnTheDefaultCaseFile) {
    // the zoom of the built-in defaults
    const int hoejde = form->Grid("tarif")->rowHeight(1);
    const qreal punkt = form->font().pointSizeF();
    form.reset();
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    Kunde.Navn.set("Fra Default.ku2");
    Kunde.Begynd = TDato{1, 3, 2010};
    // The zoom is saved with the case, in percent, so the new window must open at 121 and not at
    // 100.
    Kunde.Skaermtrin = 121;
    std::string fejl;
    ASSERT_TRUE(GemKundeFil(DefaultKundeFil, GlobaleKundeRecords(), fejl)) << fejl;
    // The record is spoiled after saving, so the name found later must have been read from the
    // file.
    Kunde.Navn.set("andet");
    form = std::make_unique<TZantu_Form>();
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Default");
    EXPECT_EQ(+Kunde.Skaermtrin, 121);
    // The height is scaled from the unzoomed row and rounded to the nearest whole pixel: 20 would
    // become 24.2 and so 24.
    EXPECT_EQ(form->Grid("tarif")->rowHeight(1), static_cast<int>(std::nearbyint(hoejde * 1.21f)));
    EXPECT_NEAR(form->font().pointSizeF(), punkt * 1.21, 0.01);
    EXPECT_EQ(S(form->Edit("Navn")->text()), "Fra Default.ku2");
    EXPECT_EQ(S(form->Edit("Tbegynd")->text()), "010310");
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
}

TEST_F(Vindue, ZoomSteps) {
    const int hoejde = form->Grid("tarif")->rowHeight(1);
    // A case without a stored zoom has 0 here, which must count as 100: one step gives 110 and the
    // next 121. Scaling 0 itself would never leave 0.
    Kunde.Skaermtrin = 0;
    form->ScaleForm(1);
    EXPECT_EQ(+Kunde.Skaermtrin, 110);
    form->ScaleForm(1);
    EXPECT_EQ(+Kunde.Skaermtrin, 121);
    EXPECT_GT(form->Grid("tarif")->rowHeight(1), hoejde);
    form->ScaleForm(-1);
    EXPECT_EQ(+Kunde.Skaermtrin, 110);
}

// The edits of every page that is shown, by name, with their widths.
std::map<std::string, int> EditBredder(TZantu_Form& f) {
    std::map<std::string, int> ud;
    QTabWidget* sider = f.Sider();
    for (int i = 0; i < sider->count(); ++i) {
        // Hidden pages are passed over, since their edits cannot be measured on screen.
        if (!sider->isTabVisible(i)) continue;
        sider->setCurrentIndex(i);
        // The page is laid out only once it is current and its events have run; widths read
        // earlier could be those of an older layout.
        QApplication::processEvents();
        // A combo box can have a line edit inside it; those are left out, so only the form's own
        // edits are recorded.
        for (const QLineEdit* e : sider->widget(i)->findChildren<QLineEdit*>())
            if (e->isVisible() && !e->parentWidget()->inherits("QComboBox")) ud[S(e->objectName())] = e->width();
    }
    // Back to the first page, so that measuring leaves the window as the caller had it.
    sider->setCurrentIndex(0);
    return ud;
}

// Every edit shown on any page shows all of its text.
void IntetEditSkaaret(TZantu_Form& f, int trin) {
    // The step is only quoted in the failure text, so that a cut-off edit can be traced to its
    // zoom.
    QTabWidget* sider = f.Sider();
    for (int i = 0; i < sider->count(); ++i) {
        if (!sider->isTabVisible(i)) continue;
        sider->setCurrentIndex(i);
        QApplication::processEvents();
        for (const QLineEdit* e : sider->widget(i)->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->parentWidget()->inherits("QComboBox")) continue;
            // inside the frame and the edit's margins of 2 at each side
            const int plads = e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4;
            // The displayed text is measured, with the characters of an input mask, since that is
            // what must fit. An edit 80 wide with a frame of 2 has 80 - 4 - 4 = 72 pixels for it.
            EXPECT_GE(plads, e->fontMetrics().horizontalAdvance(e->displayText()))
                << trin << " % " << S(e->objectName()) << " \"" << S(e->displayText()) << "\"";
        }
    }
    sider->setCurrentIndex(0);
}

TEST_F(Vindue, FourStepsInAndFourOutGiveBackTheWindowAndEveryEdit) {
    Kunde.Skaermtrin = 100;
    form->Knap("CValgIndskud")->setChecked(true);  // the event page too
    // a long name, as a loaded case brings it
    form->ReadKundeForm();
    Kunde.Navn.set("Kirsten Marie Sørensen-Winther");
    form->ShowKundeForm();
    form->show();
    // The edits count as visible, and get their real sizes, only in a window that is on screen, so
    // the measuring must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRect skaerm = form->screen()->availableGeometry();
    // The window fitted to its screen at the start, and one the user made smaller,
    // which the zoom lets grow until it fills the screen.
    for (const bool tilpasset : {true, false}) {
        SCOPED_TRACE(tilpasset ? "fitted" : "smaller");
        form->move(skaerm.left() + 10, skaerm.top() + 2);  // where the window opens
        if (tilpasset) {
            form->resize(1280, 900);
            form->PasVindueTilSkaerm();
        } else {
            form->resize(skaerm.width() * 3 / 4, skaerm.height() * 3 / 4);
        }
        // Size, place, font and widths are taken after the window has been fitted or shrunk; they
        // are what the eight steps must lead back to.
        const QSize stoerrelse = form->size();
        const QPoint sted = form->pos();
        const qreal punkt = form->font().pointSizeF();
        const std::map<std::string, int> bredder = EditBredder(*form);
        // Comparing two nearly empty maps would prove nothing, so a fair number of edits must have
        // been found first.
        ASSERT_GT(bredder.size(), 30u);
        IntetEditSkaaret(*form, 100);
        // Four steps up take the zoom from 100 to 146, each adding about a tenth, and four steps
        // down must return through the same values. The text and window checks run after each
        // step, not just at the ends.
        for (const char* handling : {"Skrifttype1", "Skrifttype1", "Skrifttype1", "Skrifttype1", "forminsk",
                                     "forminsk", "forminsk", "forminsk"}) {
            Handling(handling)->trigger();
            IntetEditSkaaret(*form, Kunde.Skaermtrin);
            EXPECT_LE(form->width(), skaerm.width()) << Kunde.Skaermtrin;
            EXPECT_LE(form->height(), skaerm.height()) << Kunde.Skaermtrin;
            // At the top step the font must really have grown, else a zoom that only counted its
            // percentage would pass.
            if (Kunde.Skaermtrin == 146) {
                EXPECT_GT(form->font().pointSizeF(), punkt * 1.4);
            }
        }
        EXPECT_EQ(+Kunde.Skaermtrin, 100);
        EXPECT_EQ(form->size(), stoerrelse);
        EXPECT_EQ(form->pos(), sted);
        // No tolerance beyond the last bits of the number: the way back must restore the font, not
        // pile up rounding from step to step.
        EXPECT_DOUBLE_EQ(form->font().pointSizeF(), punkt);
        EXPECT_EQ(EditBredder(*form), bredder);
    }
}

TEST_F(Vindue, EveryBoundControlExistsWithItsKind) {
    // The names come from the same lists that the reading and showing of the case go by, so a
    // widget renamed or given another kind is caught here.
    for (const std::string& n : TekstKontroller()) EXPECT_NE(form->Edit(QString::fromStdString(n)), nullptr) << n;
    for (const std::string& n : ValgKontroller()) EXPECT_NE(form->Combo(QString::fromStdString(n)), nullptr) << n;
    for (const std::string& n : FluebenKontroller()) EXPECT_NE(form->Knap(QString::fromStdString(n)), nullptr) << n;
    for (const TComboListe& l : ComboLister()) {
        QComboBox* c = form->Combo(QString::fromStdString(l.Navn));
        // Must stop the test, as the box is used on the next line.
        ASSERT_NE(c, nullptr) << l.Navn;
        EXPECT_EQ(c->count(), static_cast<int>(l.Items.size())) << l.Navn;
    }
    for (const TGridOverskrift& o : GridOverskrifter()) EXPECT_NE(form->Grid(QString::fromStdString(o.Grid)), nullptr) << o.Grid;
    for (const char* side : {"PoliceTAB", "TabPrognose", "TabKonto", "TabFOP", "TabOpdel", "TabIndskud", "TabMVR", "TabSelskab"})
        EXPECT_NE(form->Side(U(side)), nullptr) << side;
    // ARefillShowsTheCaseAndItsEvents asks for this page by its number, 6.
    EXPECT_EQ(form->Sider()->indexOf(form->Side("TabIndskud")), 6);
    EXPECT_EQ(form->Grid("opdelt")->columnCount(), 129);
    EXPECT_EQ(form->Grid("prognose")->rowCount(), 161);
    // an empty masked date reads as the empty mask
    EXPECT_EQ(form->LaesKontroller().T("vdag1"), TomDatoMaske);
}

TEST_F(Vindue, CalculatesThroughTheButton) {
    Beregn();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    ASSERT_EQ(+Prognose.FejlAntal, 0);
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_EQ(S(form->Etiket("TBeregnet")->text()), "            Beregnet");
    // The key column joins the number 115 and the benefit's tax code without a separator.
    EXPECT_EQ(Celle(form->Grid("tarif"), 0, 1), "115" + std::to_string(Ydelser[1].Skattekode));
    EXPECT_EQ(Celle(form->Grid("tarif"), 0, 10), "Ialt");
    // The expected text is made from the calculated record with the program's own formatter, so
    // the check is that the right figure reached the cell, not what the figure is.
    EXPECT_EQ(Celle(form->Grid("tarif"), 2, 1), DoubleStr10_0n(Prognose.Aar[1].Ydelse[1].Prm));
    EXPECT_EQ(Celle(form->Grid("prognose"), 1, 0), "  Sum  115");
    EXPECT_EQ(Celle(form->Grid("prognose"), 0, 1).substr(0, 2), "->");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the label begins with these words; the amount after them is left open.
    EXPECT_EQ(S(form->Etiket("Tp1")->text()).rfind("Præmie ialt =", 0), 0u);
    EXPECT_EQ(+Kunde.BeregnArt, 0);

    // the screen as the user sees it
    form->resize(1400, 950);
    const QPixmap billede = form->grab();
    ASSERT_FALSE(billede.isNull());
    const QString fil = basis + QStringLiteral("/hovedside.png");
    EXPECT_TRUE(billede.save(fil));
    // The picture is read back from disk; a file that cannot be read gives an empty image of width
    // 0.
    EXPECT_GT(QImage(fil).width(), 0);
}

TEST_F(Vindue, TheFopTabShowsTheEarlyRetirementRecord) {
    form->Edit("Fop")->setText("010109");
    Beregn("Button12");
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    // The year in the early retirement record shows that the button filled it; without that the
    // grid would be compared with an empty record.
    ASSERT_NE(static_cast<int>(FopAar.Aar), 0);
    bool etBeloeb = false;
    const int antal = Kunde.AntalYdelser;
    // At most the first four benefits are compared, fewer when the case has fewer.
    for (int c = 1; c <= std::min(antal, 4); ++c) {
        if (Ydelser[c].Koncnr == 126) continue;
        EXPECT_EQ(Celle(form->Grid("fortid"), 5, c), DoubleStr10_0n(FopAar.Ydelse[c].FopYdelse)) << c;
        // Remembers whether some amount was above zero. A record and a grid full of zeros would
        // agree with each other in every row.
        etBeloeb = etBeloeb || FopAar.Ydelse[c].FopYdelse > 0;
    }
    EXPECT_TRUE(etBeloeb);
    EXPECT_EQ(Celle(form->Grid("fortid"), 5, 0).substr(0, 6), "010109");
}

TEST_F(Vindue, TheMvrButtonCalculatesAsKind8) {
    // The box is cleared so that Kunde.MVR is 0 before the run. The button calculates with it set,
    // and the last check sees it back at 0, while the kind stays in the record.
    form->Knap("CMVR")->setChecked(false);
    Beregn("Button6");
    EXPECT_EQ(+Kunde.BeregnArt, BeregnTagMVR);
    EXPECT_EQ(+Kunde.MVR, 0);
}

TEST_F(Vindue, AnEditMakesTheResultsStale) {
    Beregn();
    ASSERT_TRUE(form->ResultsCurrent()) << Beskeder(dialoger);
    // The colour of current results, kept to tell afterwards whether the grids still have it.
    const QColor beregnet = form->BeregnetFarve();
    struct Aendring {
        const char* navn;
        std::function<void()> goer;
    };
    // One entry for each sort of control: a text edit, a combo box, a tick, a cell of the benefit
    // grid and a masked date. The edits pile up from entry to entry, so each must leave a case
    // that can still be calculated.
    const std::vector<Aendring> aendringer = {
        {"Tbegynd", [&] { form->Edit("Tbegynd")->setText("010108"); }},
        {"creg", [&] { form->Combo("creg")->setCurrentIndex(1); }},
        {"CPrmInv", [&] { form->Knap("CPrmInv")->toggle(); }},
        {"Ydelse", [&] { form->Grid("Ydelse")->item(1, 1)->setText("5"); }},
        {"vdag3", [&] { form->Edit("vdag3")->setText("01-02-30"); }},
    };
    for (const Aendring& a : aendringer) {
        SCOPED_TRACE(a.navn);
        // A new calculation before each edit makes the results current again; otherwise the first
        // edit would leave them stale for the rest, and those would pass untested.
        Beregn();
        ASSERT_TRUE(form->ResultsCurrent()) << Beskeder(dialoger);
        a.goer();
        EXPECT_FALSE(form->ResultsCurrent());
        EXPECT_FALSE(AlleGrids(beregnet));
        EXPECT_EQ(S(form->Etiket("TBeregnet")->text()), "    Tidligere beregnet");
    }
    // the name is no input of the calculation
    Beregn();
    form->Edit("Navn")->setText("Et andet navn");
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_TRUE(AlleGrids(beregnet));
}

TEST_F(Vindue, ABadValueStopsTheCalculationWithItsMessage) {
    Beregn();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    const std::string foer = Celle(form->Grid("tarif"), 2, 1);
    // Planted in the result record: a calculation would overwrite it, so finding 4711 afterwards
    // proves that none ran.
    Prognose.AntalAar = 4711;
    form->Edit("Tlon")->setText("12a");
    Beregn();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder(dialoger);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "Der er et tal som ikke er korrekt 12a");
    EXPECT_EQ(dialoger.Beskeder[0].Type, DialogFejl);
    EXPECT_EQ(+Prognose.AntalAar, 4711);
    EXPECT_FALSE(form->ResultsCurrent());
    // The old figures stay on screen, but marked as stale.
    EXPECT_EQ(Celle(form->Grid("tarif"), 2, 1), foer);
}

TEST_F(Vindue, CalculationMessagesShowInOneWarning) {
    Beregn();
    ASSERT_TRUE(form->ResultsCurrent());
    form->Edit("tudlob")->setText("30");  // an expiry age before the insured's age
    Beregn();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder(dialoger);
    // A warning, where a badly typed field gives an error box. The case could be read here, and
    // the messages come from the calculation itself.
    EXPECT_EQ(dialoger.Beskeder[0].Type, DialogAdvarsel);
    // However many messages the calculation collected, they are joined into this one text and
    // shown once.
    EXPECT_EQ(dialoger.Beskeder[0].Text, FejlBesked(Prognose));
    EXPECT_GT(+Prognose.FejlAntal, 0);
    EXPECT_FALSE(form->ResultsCurrent());
}

TEST_F(Vindue, TheEventTabFollowsTheBox) {
    QTabWidget* sider = form->Sider();
    const int side = sider->indexOf(form->Side("TabIndskud"));
    form->Knap("CValgIndskud")->setChecked(true);
    EXPECT_TRUE(sider->isTabVisible(side));
    // Ticking the box both shows the page and moves to it; unticking hides it and returns to the
    // first page.
    EXPECT_EQ(sider->currentIndex(), side);
    EXPECT_EQ(S(sider->tabText(side)), "Hændelse");
    form->Knap("CValgIndskud")->setChecked(false);
    EXPECT_FALSE(sider->isTabVisible(side));
    EXPECT_EQ(sider->currentIndex(), 0);
}

TEST_F(Vindue, ARefillShowsTheCaseAndItsEvents) {
    Beregn();
    ASSERT_TRUE(form->ResultsCurrent());
    Hendelser.Antal = 1;
    Hendelser.Hendelse[1].Type = 1;
    Hendelser.Hendelse[1].Dato = TPakketDato{1, 6, 2015};
    // The day is given as 0x01000000 and not as a plain 1, and must still show as 01 in the masked
    // edit.
    Kunde.ValgIndskudDato.set(1, TDato{0x01000000, 3, 2012});
    Kunde.ValgIndskud.set(1, 25000.0f);
    Kunde.NulKupon = 0;
    Kunde.Postnr = 8000;
    // This one rate above zero is what has the group life box ticked below. The company record is
    // a global, so the rate is set back to 0 once the checks on it are done.
    Selskab.Grundlag[1].Satser[2022].Gruppeliv[2] = 1000.0f;
    form->ShowKundeForm();
    EXPECT_FALSE(form->ResultsCurrent());
    EXPECT_EQ(Celle(form->Grid("hendgrid"), 0, 1), " 1 Fripolice");
    EXPECT_EQ(S(form->Edit("vdag1")->text()), "01-03-12");
    EXPECT_EQ(S(form->Edit("VInd1")->text()), "25000");
    EXPECT_TRUE(form->Knap("CValgIndskud")->isChecked());
    EXPECT_TRUE(form->Sider()->isTabVisible(6));
    // Refilling shows the event page but stays on the first one, unlike a tick set by hand.
    EXPECT_EQ(form->Sider()->currentIndex(), 0);
    EXPECT_TRUE(form->Knap("Cgruppeliv")->isChecked());
    EXPECT_TRUE(dialoger.AabneKald.empty());
    EXPECT_EQ(+Kunde.Postnr, 8000);
    EXPECT_EQ(S(form->Edit("postnr")->text()), "8000");
    EXPECT_TRUE(form->Edit("mvrdiskon")->isEnabled());
    Selskab.Grundlag[1].Satser[2022].Gruppeliv[2] = 0.0f;

    // the zero-coupon box keeps its edit and label in step with the case
    Kunde.NulKupon = 1;
    form->ShowKundeForm();
    EXPECT_FALSE(form->Edit("mvrdiskon")->isEnabled());
    // A file name is planted in the label, so the text found after the refill must have been
    // written by it.
    form->Etiket("nulkuponfil")->setText("kurve.ren");
    Kunde.NulKupon = 0;
    form->ShowKundeForm();
    EXPECT_TRUE(form->Edit("mvrdiskon")->isEnabled());
    EXPECT_EQ(S(form->Etiket("nulkuponfil")->text()), "Der regnes ikke 0-Kupon rente.");
}

}  // namespace
