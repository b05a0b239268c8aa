// An actuary's afternoon on the window, offscreen: the pages, dialogs and
// menus used one after another, as they meet in real use.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exchange/Eksport.h"
#include "exchange/KundeFil.h"
#include "exchange/Masse.h"
#include "platform/RecordingRegneark.h"
#include "platform/Udklipsholder.h"
#include "window/text/EndringDialog.h"
#include "window/text/HendelseForm.h"
#include "VindueFixtur.h"

namespace {

// Answers the change dialog at once, with one button (and for the chooser one radio button).
class Svarer final : public ModalDialoger {
public:
    TAendringKnap knap = TAendringKnap::Knap3;
    int radio = 0;
    int vist = 0;
    int VisAendring(TAendringDialog& d) override {
        ++vist;
        d.R.fill(false);
        if (radio > 0) d.R[static_cast<std::size_t>(radio)] = true;
        return AendringResultat(d, knap);
    }
    int VisFordeling(TFordelingDialog&) override { return FordelingCancel; }
};

class Eftermiddag : public VindueFixtur {
protected:
    void SetUp() override {
        InstallUdklipsholder(&klip);
        VindueFixtur::SetUp();
        if (HasFatalFailure()) return;
        InstallRegneark(&regneark);  // after the window installed its own
        regneark.Skabeloner = {MappeSti("", SkabelonNavn), MappeSti(ProgramMappe, SkabelonNavn)};
        InstallModalDialoger(&svar);
        form->SetPrintKilde([] { return TKlokkeslet{2008, 3, 5, 14, 7, 9}; }, [] { return std::string("tester"); });
        VisVindue();
    }
    void TearDown() override {
        InstallModalDialoger(nullptr);
        InstallRegneark(nullptr);
        VindueFixtur::TearDown();
        InstallUdklipsholder(nullptr);
        SletEndring(EndringAar);
    }
    void Vaelg(const char* combo, int item) {
        VaelgIListe(form->Combo(U(combo)), item);
    }
    void Hendelse(int type, const char* dato, std::initializer_list<const char*> felter) {
        form->Combo("CHendelse")->setCurrentIndex(type);
        form->Edit("henddato")->setText(U(dato));
        for (int i = 1; i <= 7; ++i) form->Edit(QString::fromStdString(HendelseEditNavn(i)))->clear();
        int n = 1;
        for (const char* f : felter) form->Edit(QString::fromStdString(HendelseEditNavn(n++)))->setText(U(f));
        form->Knap("Ny_Hendelse")->click();
    }
    void Beregn() {
        dialoger.Beskeder.clear();
        form->Knap("Beregn1")->click();
        ASSERT_EQ(+Prognose.FejlAntal, 0) << Beskeder(dialoger);
        ASSERT_TRUE(form->ResultsCurrent()) << Beskeder(dialoger);
        ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    }
    // Every cell of the named grids.
    std::vector<std::string> Grids(std::initializer_list<const char*> navne) {
        std::vector<std::string> ud;
        for (const char* navn : navne) {
            const QTableWidget* g = form->Grid(U(navn));
            for (int r = 0; r < g->rowCount(); ++r)
                for (int k = 0; k < g->columnCount(); ++k) ud.push_back(std::string(navn) + ":" + S(CelleTekst(g, k, r).trimmed()));
        }
        return ud;
    }
    std::vector<std::string> Resultater() { return Grids({"tarif", "prognose", "depot", "fortid", "opdelt"}); }
    std::vector<std::string> Indtastning() { return Grids({"Ydelse", "hendgrid", "makeham", "Kol_gr"}); }
    std::map<std::string, std::string> Kontroller() {
        const TKundeForm f = form->LaesKontroller();
        std::map<std::string, std::string> ud;
        for (const auto& [n, t] : f.Tekst) ud[n] = t;
        // the company list shows the case's code, not "Egne satser" it showed after the rate was typed
        for (const auto& [n, v] : f.Valg)
            if (n != "Cselskab") ud[n] = std::to_string(v);
        for (const auto& [n, v] : f.Flueben) ud[n] = v ? "x" : "-";
        return ud;
    }
    // Cell by cell, so a failure names the cells that differ.
    static void Ens(const std::vector<std::string>& nu, const std::vector<std::string>& foer) {
        ASSERT_EQ(nu.size(), foer.size());
        for (std::size_t i = 0; i < nu.size(); ++i) EXPECT_EQ(nu[i], foer[i]) << "celle " << i;
    }
    TPrinterValg TilFil(const QString& fil) {
        TPrinterValg p;
        p.FilNavn = fil.toStdString();
        return p;
    }

    HukommelsesUdklipsholder klip;
    RecordingRegneark regneark;
    Svarer svar;
};

// Preset, a rate, two events, a change tariffed, a breakdown, the spreadsheet,
// the offer print, then save, reset and load: the case comes back whole.
TEST_F(Eftermiddag, APresetARateTwoEventsAChangeAndTheCaseBackFromItsFile) {
    Vaelg("Cselskab", 12);  // Haldo Pension G82
    EXPECT_FALSE(form->ResultsCurrent());
    form->Sider()->setCurrentWidget(form->Side("TabSelskab"));
    Vaelg("SatsTekst", 0);
    form->Grid("Satser")->item(2010 - 1990, 1)->setText("0.04");
    const float rente = Selskab.Grundlag[1].Satser[2010].Kontorente;
    EXPECT_EQ(rente, 0.04f);
    form->Sider()->setCurrentIndex(0);
    EXPECT_FALSE(form->ResultsCurrent());

    form->Knap("CValgIndskud")->setChecked(true);
    Hendelse(14, "010110", {"5000", "0", "", "700"});
    Hendelse(16, "010112", {"3000"});
    ASSERT_EQ(+Hendelser.Antal, 2) << Beskeder(dialoger);
    Handling("Skrifttype1")->trigger();

    Beregn();

    // "Regn præmie": the premium is to be found, the change stays pending
    svar.knap = TAendringKnap::Knap3;
    Handling("endring")->trigger();
    ASSERT_EQ(svar.vist, 1);
    ASSERT_TRUE(EndringVenter(EndringAar));
    EXPECT_EQ(Celle(form->Grid("Ydelse"), 2, 1), "");
    EXPECT_FALSE(form->ResultsCurrent());
    Handling("forminsk")->trigger();
    Beregn();
    EXPECT_TRUE(EndringVenter(EndringAar));

    // The breakdown of one cell on the account page, then its copy declined
    form->Sider()->setCurrentWidget(form->Side("TabKonto"));
    dialoger.JaNejSvar = {SvarAnnuller};
    MusKlikCelle(form->Grid("depot"), 2, 1, true);
    ASSERT_EQ(dialoger.Spoergsmaal.size(), 1u);
    EXPECT_EQ(dialoger.Spoergsmaal[0].Text.rfind("Værdier pr. grundform frem til ", 0), 0u);
    EXPECT_TRUE(form->ResultsCurrent());

    form->Knap("CExcel")->setChecked(true);  // "Start af Excel": the copies go to the spreadsheet
    EXPECT_TRUE(form->ResultsCurrent());
    Handling("Copy1")->trigger();
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    EXPECT_FALSE(regneark.Skrevet.empty());
    EXPECT_TRUE(form->ResultsCurrent());
    const std::size_t skrevet = regneark.Skrevet.size();
    Handling("Ydelse1")->trigger();
    EXPECT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    EXPECT_GT(regneark.Skrevet.size(), skrevet);

    // the graph's calculation leaves the grids stale: the offer waits for "Beregn"
    Beregn();
    const QString pdf = mappe->filePath("tilbud.pdf");
    dialoger.PrinterOpsaetSvar.push_back(TilFil(pdf));
    Handling("Printtilbud1")->trigger();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Beskeder(dialoger);
    EXPECT_EQ(f.read(5), "%PDF-");
    EXPECT_TRUE(form->ResultsCurrent());

    // A cancelled change dialog ends the change: the case as saved calculates alone.
    svar.knap = TAendringKnap::Knap2;
    Handling("endring")->trigger();
    EXPECT_FALSE(EndringVenter(EndringAar));
    Beregn();
    const std::vector<std::string> resultater = Resultater();
    const std::vector<std::string> indtastning = Indtastning();
    const std::map<std::string, std::string> kontroller = Kontroller();

    dialoger.FilSvar.push_back(std::string("eftermiddag.KU2"));
    Handling("SaveAs2")->trigger();
    Handling("Nulstil1")->trigger();
    EXPECT_FALSE(form->ResultsCurrent());
    const float standard = Selskab.Grundlag[1].Satser[2010].Kontorente;
    EXPECT_NE(standard, 0.04f);
    dialoger.FilSvar.push_back(std::string("eftermiddag.KU2"));
    Handling("Open2")->trigger();
    EXPECT_FALSE(form->ResultsCurrent());
    const float hentet = Selskab.Grundlag[1].Satser[2010].Kontorente;
    EXPECT_EQ(hentet, 0.04f);
    EXPECT_EQ(Kontroller(), kontroller);
    Ens(Indtastning(), indtastning);
    Beregn();
    Ens(Resultater(), resultater);
}

// Each kind of new policy, calculated, then a mass calculation of a few rows
// from the clipboard: the window keeps its case, its grids and its results.
TEST_F(Eftermiddag, NewPolicyOfEachKindThenAMassCalculationLeavesTheWindowAlone) {
    form->Edit("tfodt1")->setText("020370");  // young enough for every kind at today's date
    // (the kinds with a spouse's pension want the spouse tables, which the test folder has not,
    // and Ferno Kombi's 980 has no declaration in the calculation)
    for (int radio : {1, 2, 3}) {
        SCOPED_TRACE(radio);
        svar = Svarer{};
        svar.knap = TAendringKnap::Knap1;
        svar.radio = radio;
        Handling("Nulstil")->trigger();
        ASSERT_EQ(svar.vist, 1);
        EXPECT_EQ(S(form->Edit("Navn")->text()), "Ny police");
        EXPECT_FALSE(form->ResultsCurrent());
        // the instalment forms want their guarantee typed
        QTableWidget* y = form->Grid("Ydelse");
        for (int r = 1; r <= 3; ++r)
            if (Celle(y, 7, r) == "165" || Celle(y, 7, r) == "175") y->item(r, 3)->setText("10");
        Handling(radio % 2 ? "Skrifttype1" : "forminsk")->trigger();
        Beregn();
        if (HasFatalFailure()) return;
        const std::vector<std::string> resultater = Resultater();
        const std::vector<std::string> indtastning = Indtastning();
        const std::map<std::string, std::string> kontroller = Kontroller();
        const TKunde kunde = Kunde;
        const TYdelser ydelser = Ydelser;

        std::string raekke = BuildKopierKundeLinje(Kunde, Ydelser);
        for (char& c : raekke)
            if (c == ';') c = '\t';
        klip.Tekst = raekke + "\r\n" + raekke + "\r\n" + raekke + "\r\n";
        dialoger.Beskeder.clear();
        Handling("massekorsel1")->trigger();
        ASSERT_EQ(dialoger.Beskeder.size(), 1u) << Beskeder(dialoger);
        EXPECT_EQ(dialoger.Beskeder[0].Text, "Der er regnet          3 beregninger");
        EXPECT_TRUE(form->ResultsCurrent());
        Ens(Resultater(), resultater);
        Ens(Indtastning(), indtastning);
        EXPECT_EQ(Kontroller(), kontroller);
        EXPECT_EQ(std::memcmp(&kunde, &Kunde, sizeof kunde), 0);
        EXPECT_EQ(std::memcmp(&ydelser, &Ydelser, sizeof ydelser), 0);
        Handling("Skrifttype1")->trigger();
        Beregn();
        Ens(Resultater(), resultater);
    }
}

// Every menu command once in each state the window can be in: none may crash,
// let a fault through as a message, or leave a modal dialog waiting. The
// result state after each is the one its command gives.
enum class Tilstand { Frisk, Beregnet, Fejlet, Advarsel, AendringVenter };

class HverHandling : public Eftermiddag, public ::testing::WithParamInterface<Tilstand> {
protected:
    // The window's state, set up again before each command.
    void Indstil() {
        // the built-in case again, as the reset command gives it
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        SletEndring(EndringAar);
        form->findChild<QAction*>("Nulstil1")->trigger();
        form->Edit("Tbegynd")->setText("011207");
        if (QAction* k = form->findChild<QAction*>("kobekraft"); k->isChecked()) k->trigger();
        InstallRegneark(&regneark);
        svar = Svarer{};
        svar.knap = TAendringKnap::Knap1;
        svar.radio = 1;
        dialoger.Beskeder.clear();
        switch (GetParam()) {
            case Tilstand::Frisk: return;
            case Tilstand::Beregnet: Beregn(); return;
            case Tilstand::Fejlet:
                form->Edit("tfodt1")->setText("999999");
                form->Knap("Beregn1")->click();
                ASSERT_GE(+Prognose.FejlAntal, 99);
                ASSERT_FALSE(form->ResultsCurrent());
                return;
            case Tilstand::Advarsel:
                // an instalment form without its guarantee: the calculation ends with messages
                form->Grid("Ydelse")->item(1, 7)->setText("165");
                form->Grid("Ydelse")->item(1, 3)->setText("5");
                form->Knap("Beregn1")->click();
                ASSERT_GT(+Prognose.FejlAntal, 0);
                ASSERT_LT(+Prognose.FejlAntal, 99);
                ASSERT_FALSE(form->ResultsCurrent());
                return;
            case Tilstand::AendringVenter:
                Beregn();
                svar.knap = TAendringKnap::Knap3;
                Handling("endring")->trigger();
                ASSERT_TRUE(EndringVenter(EndringAar));
                svar.knap = TAendringKnap::Knap1;
                return;
        }
    }
};

TEST_P(HverHandling, EveryMenuCommandOnce) {
    // A modal dialog of Qt's own would wait here for a person: it is closed and named.
    std::vector<std::string> ventende;
    QTimer vagt;
    QObject::connect(&vagt, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            ventende.push_back(S(m->windowTitle()) + " / " + S(m->objectName()));
            m->close();
        }
    });
    vagt.start(50);
    // what each command leaves after a calculation: true current, false stale, absent not looked at
    const std::map<std::string, bool> efterBeregning = {
        {"kobekraft", false}, {"HowtoUseHelp", false}, {"Nulstil1", false},   {"Nulstil", false},
        {"About1", true},     {"Copy1", true},         {"Skrifttype1", true}, {"forminsk", true},
        {"Print2", true},     {"PrintSetup2", true},   {"Printtilbud1", true}, {"massekorsel1", true},
        {"Open2", true},      {"SaveAs2", true},       {"Skiftsprog1", true}, {"Aktiveprogrammer1", true}};
    std::vector<QString> handlinger;
    for (QAction* a : form->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->menu() && a->objectName() != U("Exit2")) handlinger.push_back(a->objectName());
    ASSERT_GE(handlinger.size(), 40u);
    for (const QString& n : handlinger) {
        const std::string navn = S(n);
        SCOPED_TRACE(navn);
        Indstil();
        if (HasFatalFailure()) return;
        QAction* a = form->findChild<QAction*>(n);
        a->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (const auto& b : dialoger.Beskeder) EXPECT_EQ(b.Text.find("Kommandoen kunne ikke"), std::string::npos) << b.Text;
        if (GetParam() == Tilstand::Beregnet) {
            if (const auto it = efterBeregning.find(navn); it != efterBeregning.end()) {
                EXPECT_EQ(form->ResultsCurrent(), it->second) << Beskeder(dialoger);
            }
        }
    }
    EXPECT_TRUE(ventende.empty()) << ventende.front();
}

INSTANTIATE_TEST_SUITE_P(Tilstande, HverHandling,
                         ::testing::Values(Tilstand::Frisk, Tilstand::Beregnet, Tilstand::Fejlet, Tilstand::Advarsel,
                                           Tilstand::AendringVenter));

}  // namespace
