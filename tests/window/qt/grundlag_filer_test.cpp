// The files read into the bases, as the user meets them: the *.LX table from
// the open command, the zero-coupon box and the group-life box, clicked and
// chosen through the window system.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "records/DecU.h"
#include "VindueFixtur.h"

namespace {

class GrundlagFiler : public VindueFixtur {
protected:
    void SetUp() override {
        VindueFixtur::SetUp();
        Prognose.FejlAntal = 0;
        form->resize(1280, 720);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static void Skriv(const char* navn, const std::string& tekst) { std::ofstream(navn, std::ios::binary) << tekst; }
    // A smooth table that never reaches 0, written as a file would hold it.
    static std::string Tavle() {
        std::string t = "alder lx_mand lx_kvinde\n";
        for (int x = 1; x <= 190; ++x) {
            const double m = 100000.0 * std::pow(1.0 - x / 200.0, 2.2), k = 100000.0 * std::pow(1.0 - x / 200.0, 1.9);
            t += std::to_string(x) + " " + std::to_string(m) + " " + std::to_string(k) + "\n";
        }
        return t;
    }
    // The user brings the control's page forward by its tab, then clicks it.
    void Klik(const char* navn) {
        QAbstractButton* b = form->Knap(U(navn));
        for (QWidget* w = b; w; w = w->parentWidget())
            if (const int i = form->Sider()->indexOf(w); i >= 0 && i != form->Sider()->currentIndex()) {
                QTabBar* faner = form->Sider()->tabBar();
                QTest::mouseClick(faner, Qt::LeftButton, {}, faner->tabRect(i).center());
            }
        ASSERT_TRUE(b->isVisible()) << navn;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // The user opens the list with the mouse and picks a row with the keys.
    void Vaelg(const char* combo, int raekke) {
        QComboBox* c = form->Combo(U(combo));
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView* v = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v->window()));
        QTest::keyClick(v, Qt::Key_Home);
        for (int i = 0; i < raekke; ++i) QTest::keyClick(v, Qt::Key_Down);
        QTest::keyClick(v, Qt::Key_Return);
        EXPECT_FALSE(v->window()->isVisible());
    }
    // The open command by its shortcut, the file answered in the dialog.
    void Hent(const char* fil) {
        dialoger.FilSvar = {std::string(fil)};
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    }
    // The tariff grid as the user reads it.
    std::string Tarif() const {
        std::string t;
        for (int k = 1; k <= 3; ++k)
            for (int r = 1; r <= 10; ++r) t += Celle(form->Grid("tarif"), k, r) + "|";
        return t;
    }
    std::string Forudsaetning() const { return S(form->Etiket("Bforudset")->text()); }
    std::string Beskeder() const { return ::Beskeder(dialoger); }
};

TEST_F(GrundlagFiler, AnLxTableIsNamedAndNoPresetIsApplied) {
    // the case saved under a name of its own first
    dialoger.FilSvar = {std::string("sag.KU2")};
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(S(form->windowTitle()), "Regnemaskine(sag.KU2)");
    Klik("Beregn1");
    ASSERT_EQ(Prognose.FejlAntal, 0) << Beskeder();
    const std::string standard = Tarif();
    const double rente = Selskab.Grundlag[1].Rente;

    Skriv("dst.lx", Tavle());
    Hent("dst.lx");
    EXPECT_EQ(dialoger.Beskeder.back().Text, "Har hentet LX-værdier fradst.lx");
    EXPECT_EQ(+Kunde.SelskabKode, 45);
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), -1);
    EXPECT_EQ(Forudsaetning(), "Forudsætning = LX-værdier fra dst.lx");
    // "DK Stat død 1.00%" was not run: its interest and costs are not applied.
    EXPECT_EQ(Selskab.Grundlag[1].Rente, rente);
    EXPECT_EQ(+Selskab.TegnOmk, 11.0f);
    EXPECT_FALSE(form->ResultsCurrent());
    Gem(form.get(), "lx-hentet");
    // The table is no case: the window keeps the case's name, and the next save
    // proposes the case's file, not the table's.
    EXPECT_EQ(S(form->windowTitle()), "Regnemaskine(sag.KU2)");
    dialoger.FilSvar = {std::nullopt};
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_FALSE(dialoger.GemKald.empty());
    EXPECT_EQ(dialoger.GemKald.back().FileName, "sag.KU2");

    // A calculation refills the window: it still names the file, and the table counts.
    Klik("Beregn1");
    ASSERT_EQ(Prognose.FejlAntal, 0) << Beskeder();
    EXPECT_NE(Tarif(), standard);
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), -1);
    EXPECT_EQ(Forudsaetning(), "Forudsætning = LX-værdier fra dst.lx");

    // Files without a survivor number are refused and change nothing.
    const struct {
        const char* navn;
        const char* tekst;
    } tomme[] = {{"tom.lx", ""}, {"overskrift.lx", "alder lx_m lx_k\n"}, {"semikolon.lx", "x\n65;85000;90000\n"}};
    const std::string medTavle = Tarif();
    for (const auto& t : tomme) {
        Skriv(t.navn, t.tekst);
        dialoger.Beskeder.clear();
        Hent(t.navn);
        EXPECT_EQ(Beskeder(), std::string("1:Kan ikke læse LX-værdier fra filen ") + t.navn + "\n");
        EXPECT_EQ(Forudsaetning(), "Forudsætning = LX-værdier fra dst.lx") << t.navn;
    }
    Klik("Beregn1");
    EXPECT_EQ(Prognose.FejlAntal, 0) << Beskeder();
    EXPECT_EQ(Tarif(), medTavle);

    // A preset chosen in the list ends the table's use.
    Vaelg("Cselskab", 1);
    EXPECT_EQ(+Kunde.SelskabKode, 1);
    EXPECT_EQ(Forudsaetning(), "Forudsætning = Standard privat");
    EXPECT_EQ(form->Combo("Cselskab")->currentIndex(), 1);
}

TEST_F(GrundlagFiler, TheZeroCouponBoxAndItsLabel) {
    Skriv("kurve.ren", "1 3.5\n2 3.8\n");
    Skriv("stor.ren", std::string(1u << 21, '1'));
    QLabel* fil = form->Etiket("nulkuponfil");
    const struct {
        const char* hvad;
        std::optional<std::string> svar;
        const char* besked;
        const char* etiket;
    } fald[] = {
        {"read", std::string("kurve.ren"), "", "kurve.ren"},
        {"cancelled", std::nullopt, "", "Standard"},
        {"missing", std::string("mangler.ren"), "1:Kan ikke finde filen mangler.ren\n", "Standard"},
        {"unreadable", std::string("stor.ren"), "1:Kan ikke læse filen stor.ren\n", "Standard"},
    };
    for (const auto& f : fald) {
        dialoger.Beskeder.clear();
        dialoger.FilSvar = {f.svar};
        Klik("CNulKupon");  // on: asks for the curve
        EXPECT_EQ(Beskeder(), f.besked) << f.hvad;
        EXPECT_TRUE(form->Knap("CNulKupon")->isChecked()) << f.hvad;
        EXPECT_EQ(S(fil->text()), f.etiket) << f.hvad;
        EXPECT_NEAR(Selskab.Grundlag[1].Satser[1992].NulKuponRente, 0.038f, 1e-9) << f.hvad;
        if (std::string(f.hvad) == "unreadable") Gem(form.get(), "nulkupon-ulaeselig");
        Klik("CNulKupon");  // off
        EXPECT_EQ(S(fil->text()), "Der regnes ikke 0-Kupon rente.") << f.hvad;
    }
    // A case holding a curve shows it as a cancelled dialog does.
    Kunde.NulKupon = 1;
    form->ShowKundeForm();
    EXPECT_TRUE(form->Knap("CNulKupon")->isChecked());
    EXPECT_EQ(S(fil->text()), "Standard");
    Kunde.NulKupon = 0;
    form->ShowKundeForm();
    EXPECT_EQ(S(fil->text()), "Der regnes ikke 0-Kupon rente.");
}

TEST_F(GrundlagFiler, TheGroupLifeBoxShowsTheSchemeTheRecordsHold) {
    QAbstractButton* boks = form->Knap("Cgruppeliv");
    Skriv("orsted.grp", "\xc3\x98rsted & Co\nalder;a;b;c\n40;1200;250000;850\n\n");
    dialoger.FilSvar = {std::string("orsted.grp")};
    Klik("Cgruppeliv");
    EXPECT_TRUE(boks->isChecked());
    EXPECT_EQ(S(boks->text()), "Ørsted && Co");  // the '&' shown, no mnemonic
    EXPECT_EQ(+Selskab.Grundlag[1].Satser[2022].Gruppeliv[2], 250000.0f);
    Gem(form.get(), "gruppeliv-orsted");

    // A preset resets the tables: the box is unticked and its caption gone.
    Vaelg("Cselskab", 2);
    EXPECT_EQ(+Kunde.SelskabKode, 2);
    EXPECT_FALSE(boks->isChecked());
    EXPECT_EQ(S(boks->text()), "");
    // "Egne satser" keeps the rates, and so the scheme.
    dialoger.FilSvar = {std::string("orsted.grp")};
    Klik("Cgruppeliv");
    Vaelg("Cselskab", 4);
    EXPECT_TRUE(boks->isChecked());
    EXPECT_EQ(S(boks->text()), "Ørsted && Co");
    EXPECT_TRUE(dialoger.FilSvar.empty());
}

}  // namespace
