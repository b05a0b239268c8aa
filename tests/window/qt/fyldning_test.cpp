// The program's own filling of the controls (start-up, refills, presets,
// results) runs none of the user's handlers; the user's gestures on the same
// controls do.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "exchange/KundeFil.h"
#include "VindueFixtur.h"
#include "window/text/EndringDialog.h"

namespace {

// Answers the change dialog with one button, the chooser with its first kind.
class Svarer final : public ModalDialoger {
public:
    TAendringKnap knap = TAendringKnap::Knap1;
    int VisAendring(TAendringDialog& d) override { return AendringResultat(d, knap); }
    int VisFordeling(TFordelingDialog&) override { return FordelingOverfor; }
};

class Fyldning : public VindueFixtur {
protected:
    void SetUp() override {
        VindueFixtur::SetUp();
        if (HasFatalFailure()) return;
        InstallModalDialoger(&svar);
    }
    void TearDown() override {
        InstallModalDialoger(nullptr);
        SletEndring(EndringAar);
        Selskab.BeregnMetode[1] = 0;  // no reset touches it
        VindueFixtur::TearDown();
    }
    bool HendelsesSideVist() { return form->Sider()->isTabVisible(form->Sider()->indexOf(form->Side("TabIndskud"))); }
    Svarer svar;
};

TEST_F(Fyldning, StartUpAndEveryRefillRunNoUserHandler) {
    // the lists, the grids' headings, the default case
    EXPECT_EQ(form->BrugerHandlere(), 0);

    // A case with an event and a basis on another method, saved to be loaded.
    form->Knap("CValgIndskud")->setChecked(true);
    form->Combo("CHendelse")->setCurrentIndex(1);
    form->Edit("henddato")->setText("010115");
    form->Knap("Ny_Hendelse")->click();
    ASSERT_EQ(+Hendelser.Antal, 1) << Beskeder(dialoger);
    form->ReadKundeForm();
    Selskab.BeregnMetode[1] = 1;
    std::string fejl;
    ASSERT_TRUE(GemKundeFil("sag.KU2", GlobaleKundeRecords(), fejl)) << fejl;
    form->Knap("Slet_hendelse")->click();
    form->Knap("CValgIndskud")->setChecked(false);
    Selskab.BeregnMetode[1] = 0;
    ASSERT_FALSE(HendelsesSideVist());
    dialoger.Beskeder.clear();

    const std::vector<std::pair<const char*, std::function<void()>>> fyld = {
        {"the case shown", [&] { form->ShowKundeForm(); }},
        {"the basis page shown", [&] { form->ShowGrundlagForm(); }},
        {"the rate grid shown", [&] { form->ShowSatserGrid(); }},
        {"a calculation's results", [&] { form->Knap("Beregn1")->click(); }},
        {"a case file loaded",
         [&] {
             dialoger.FilSvar.push_back(std::string("sag.KU2"));
             Handling("Open2")->trigger();
         }},
        {"a change marked", [&] { Handling("endring")->trigger(); }},
        {"a preset chosen from its list", [&] { QTest::keyClick(form->Combo("Cselskab"), Qt::Key_Down); }},
        {"a new policy", [&] { Handling("Nulstil")->trigger(); }},
        {"the reset", [&] { Handling("Nulstil1")->trigger(); }},
        {"a zoom step", [&] { Handling("Skrifttype1")->trigger(); }},
    };
    const int start = form->BrugerHandlere();
    for (const auto& [navn, handling] : fyld) {
        const int foer = form->BrugerHandlere();
        handling();
        EXPECT_EQ(form->BrugerHandlere(), foer) << navn << "\n" << Beskeder(dialoger);
        if (std::string(navn) == "a case file loaded") {
            // the refill still shows what it fills: the events' page and the method's rows
            EXPECT_TRUE(form->Knap("CValgIndskud")->isChecked());
            EXPECT_TRUE(HendelsesSideVist());
            EXPECT_EQ(form->Sider()->currentIndex(), 0);
            EXPECT_FALSE(form->Grid("makeham")->isRowHidden(10));
        }
        if (std::string(navn) == "a preset chosen from its list") {
            EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Standard privat");
        }
    }
    EXPECT_GT(start, 0);  // the typing and ticking above were the user's
}

TEST_F(Fyldning, TheUsersGesturesOnTheSameControlsRunTheirHandlers) {
    VisVindue();
    form->Sider()->setCurrentWidget(form->Side("TabSelskab"));
    const int foer = form->BrugerHandlere();
    // a Makeham value typed into its cell reaches the basis when the cell is left
    QTableWidget* m = form->Grid("makeham");
    MusKlikCelle(m, 4, 1, false);
    for (const char c : std::string("0.0007")) QTest::keyClick(form->windowHandle(), c);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(Celle(m, 1, 4), "0.0007");
    EXPECT_EQ(static_cast<float>(Selskab.Grundlag[1].Makeham[0][1][1]), 0.0007f);
    EXPECT_GT(form->BrugerHandlere(), foer);

    // ticking "Valgfri hændelse" leads on to the events
    form->Sider()->setCurrentIndex(0);
    QAbstractButton* boks = form->Knap("CValgIndskud");
    MusKlik(boks, QPoint(8, boks->height() / 2), false);
    EXPECT_TRUE(boks->isChecked());
    EXPECT_TRUE(HendelsesSideVist());
    EXPECT_EQ(form->Sider()->currentWidget(), form->Side("TabIndskud"));
}

}  // namespace
