// The portfolio menus: the file choices, the portfolio step and the interval
// run over numbered event files the test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "calculation/Beregning.h"
#include "exchange/Bestand.h"
#include "exchange/KundeFil.h"
#include "format/Format.h"
#include "platform/ScriptedDialoger.h"
#include "support/OptagetVisning.h"

namespace {

using testrec::V;

using Visning = OptagetVisning;

// What a step saw while it ran: the event file and VisningsMode. Both are put back when the run is
// over, so they have to be noted from inside the step.
struct Trin {
    std::string fil;
    int visningsMode;
};

// Event files 001 to 004 and 006 are made. The gap at 005 matters: an interval offered from 002
// ends at 004, though a later file exists.
class Bestand : public ::testing::Test {
protected:
    void SetUp() override {
        testrec::ResetGlobals();
        InstallDialoger(&dialoger);
        VisningsMode = 1;
        SetDialogSink([this](const std::string& b, int t) { dialoger.Message(b, t); });
        SetBeregningsVisning(&visning);
        PoliceDataFil = "POLICE.DAT";
        HendelseDataFil = "HENDELSE.DAT";
        std::filesystem::create_directories("run");
        for (const char* n : {"run/EV001.HEN", "run/EV002.HEN", "run/EV003.HEN", "run/EV004.HEN", "run/EV006.HEN"})
            testrec::WriteFile(n, std::string("x"));
    }
    // The dialogs and the display are members of the fixture but reached through globals. They are
    // taken out here, before the fixture is destroyed, so that no global points at a dead object.
    void TearDown() override {
        std::filesystem::remove_all("run");
        SetBeregningsVisning(nullptr);
        SetDialogSink(nullptr);
        VisningsMode = 0;
        InstallDialoger(nullptr);
        PoliceDataFil = "POLICE.DAT";
        HendelseDataFil = "HENDELSE.DAT";
    }
    // Runs the menu with a callback in place of the real step, so the tests see which files would
    // be run, and in what order, without calculating.
    std::vector<Trin> Koer() {
        std::vector<Trin> t;
        KorBestandClick([&] { t.push_back({HendelseDataFil, V(VisningsMode)}); });
        return t;
    }
    ScriptedDialoger dialoger;
    Visning visning;
};

// The name has no number, so no interval is asked for. The single step runs with VisningsMode 0,
// and the 1 from SetUp is back afterwards. MasseMode becomes -1 for a single file.
TEST_F(Bestand, UnnumberedNameRunsOneStep) {
    Kunde.MasseMode = 5;
    const auto t = Koer();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fil, "HENDELSE.DAT");
    EXPECT_EQ(t[0].visningsMode, 0);
    EXPECT_EQ(V(Kunde.MasseMode), -1);
    EXPECT_TRUE(dialoger.InputKald.empty());
    EXPECT_EQ(VisningsMode, 1);
}

// An empty reply runs the chosen file alone. A reversed interval such as 4-3 is accepted but runs
// nothing, and gives no message. Anything that is not two numbers from 0 to 255 gives one message
// and no step.
TEST_F(Bestand, IntervalReplies) {
    const struct {
        const char* svar;  // nullptr: cancelled
        std::vector<std::string> filer;
        int masseMode;
        bool besked;
    } tilfaelde[] = {
        {"003-004", {"run/EV003.HEN", "run/EV004.HEN"}, 0, false},
        {" 002 - 004 ", {"run/EV002.HEN", "run/EV003.HEN", "run/EV004.HEN"}, 0, false},
        {"", {"run/EV002.HEN"}, -1, false},
        {"4-3", {}, 0, false},
        // files are numbered 0..255: a larger end is refused, never wrapped or run as thousands of steps
        {"2-260", {}, -7, true},
        {"258-4", {}, -7, true},
        {"0-2000000000", {}, -7, true},
        {"2-x", {}, -7, true},
        {"-3", {}, -7, true},
        {"2-99999999999", {}, -7, true},
        {"2.5-4", {}, -7, true},
        {nullptr, {}, -7, false},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.svar ? c.svar : "cancel");
        dialoger.InputKald.clear();
        dialoger.Beskeder.clear();
        // A value the menu does not set itself: finding -7 afterwards shows that a refused or
        // cancelled reply left the record alone.
        Kunde.MasseMode = -7;
        HendelseDataFil = "run/EV002.HEN";
        if (c.svar)
            dialoger.InputSvar.push_back(std::string(c.svar));
        else
            dialoger.InputSvar.push_back(std::nullopt);
        const auto t = Koer();
        ASSERT_EQ(dialoger.InputKald.size(), 1u);
        EXPECT_EQ(dialoger.InputKald[0].Caption, "Hvilket interval skal der køres fra, Blank for at køre valgte fil");
        EXPECT_EQ(dialoger.InputKald[0].Prompt, "Der kan køres fra 002 - 004");
        EXPECT_EQ(dialoger.InputKald[0].Initial, "002 - 004");
        std::vector<std::string> filer;
        for (const Trin& s : t) filer.push_back(s.fil);
        EXPECT_EQ(filer, c.filer);
        EXPECT_EQ(V(Kunde.MasseMode), c.masseMode);
        EXPECT_EQ(dialoger.Beskeder.size(), c.besked ? 1u : 0u);
        // The steps change the global file name as they go; the chosen file must be back whatever
        // the reply was.
        EXPECT_EQ(HendelseDataFil, "run/EV002.HEN");
        EXPECT_EQ(VisningsMode, 1);
    }
}

// 1.hen and ab1.hen lack the three digits before the extension. EV004 has them, but 005 is
// missing, so there is no interval to offer and the file runs alone.
TEST_F(Bestand, NamesThatAreNotNumbered) {
    for (const char* navn : {"1.hen", "run/EV004.HEN", "ab1.hen"}) {
        SCOPED_TRACE(navn);
        dialoger.InputKald.clear();
        HendelseDataFil = navn;
        const auto t = Koer();
        EXPECT_TRUE(dialoger.InputKald.empty());
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].fil, navn);
    }
    // a digit where the number starts, but no number: a message, nothing runs
    HendelseDataFil = "run/EV0X2.HEN";
    EXPECT_TRUE(Koer().empty());
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Text, "'0X2' er ikke et gyldigt tal");
}

// A missing portfolio file clears the years, marks the display as outdated once and leaves one
// message. The message holds line feeds of its own but counts as one.
TEST_F(Bestand, PortfolioStep) {
    Prognose.AntalAar = 12;
    VisningsMode = 0;
    CheckBestandFil();
    EXPECT_EQ(V(Prognose.AntalAar), 0);
    EXPECT_EQ(visning.foraeldet, 1);
    ASSERT_EQ(V(Prognose.FejlAntal), 1);
    EXPECT_EQ(FejlLinje(Prognose, 1), "Police data der skulle ligge i POLICE.DAT\nkunne ikke findes.\n");

    // with the file there the step does nothing
    testrec::WriteFile("run/pol.dat", std::string("x"));
    PoliceDataFil = "run/pol.dat";
    Prognose.AntalAar = 12;
    CheckBestandFil();
    EXPECT_EQ(V(Prognose.AntalAar), 12);
    // Still 1 from the first call: a step that finds its file does not touch the display.
    EXPECT_EQ(visning.foraeldet, 1);
}

// Called without a callback, so the menu's own step runs. POLICE.DAT does not exist, and each of
// the four steps marks the display as outdated, hence 4. FejlAntal ends at 1, and no message box
// interrupts the run.
TEST_F(Bestand, IntervalRunCollectsOneLinePerStep) {
    HendelseDataFil = "run/EV001.HEN";
    dialoger.InputSvar.push_back(std::string("1-4"));
    KorBestandClick();
    EXPECT_TRUE(dialoger.Beskeder.empty());
    EXPECT_EQ(V(Prognose.FejlAntal), 1);
    EXPECT_EQ(visning.foraeldet, 4);
}

TEST_F(Bestand, FileChoices) {
    dialoger.FilSvar.push_back(std::nullopt);
    // A cancelled choice of portfolio still returns the caption with the names unchanged, whereas
    // a cancelled choice of event file, further down, returns nothing.
    EXPECT_EQ(Policebestand1Click(), std::optional<std::string>("Pol/hæn data=POLICE.DAT / HENDELSE.DAT"));
    ASSERT_EQ(dialoger.AabneKald.size(), 1u);
    EXPECT_EQ(dialoger.AabneKald[0].Title, "Fastsæt police bestand som der regnes på");
    EXPECT_EQ(dialoger.AabneKald[0].Filter, "Selskab (*.Dat)|*.DAT");
    EXPECT_EQ(dialoger.AabneKald[0].DefaultExt, "DAT");
    EXPECT_EQ(dialoger.AabneKald[0].FileName, "POLICE.DAT");

    // the path as chosen, letter case kept
    dialoger.FilSvar.push_back(std::string("data/Pol.dat"));
    EXPECT_EQ(Policebestand1Click(), std::optional<std::string>("Pol/hæn data=data/Pol.dat / HENDELSE.DAT"));
    EXPECT_EQ(PoliceDataFil, "data/Pol.dat");

    dialoger.FilSvar.push_back(std::nullopt);
    EXPECT_EQ(SkiftHndelsesfil1Click(), std::nullopt);
    EXPECT_EQ(HendelseDataFil, "HENDELSE.DAT");
    EXPECT_EQ(dialoger.AabneKald.back().Title, "Fastsæt hvilken hændelses fil som der regnes på");
    EXPECT_EQ(dialoger.AabneKald.back().Filter, "Hændelsesfil (*.hen)|*.hen");
    EXPECT_EQ(dialoger.AabneKald.back().DefaultExt, "hen");
    dialoger.FilSvar.push_back(std::string("run/EV002.HEN"));
    // The caption shows both names, so it also carries the portfolio chosen earlier in the test.
    EXPECT_EQ(SkiftHndelsesfil1Click(), std::optional<std::string>("Pol/hæn data=data/Pol.dat / run/EV002.HEN"));
}

// The start date is written with points and a two-digit year, while the end date is text and goes
// in exactly as given, hyphens included.
TEST_F(Bestand, OsmerGem) {
    Kunde.Begynd = TDato{1, 12, 2007};
    EXPECT_EQ(OsmerGemTekst(Kunde, "01-01-09"), "Her skal fremføres fra 01.12.07 til 01-01-09");
}

}  // namespace
