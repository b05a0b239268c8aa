// The calculate command apart from the widgets, and the start-up date.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "records/DecU.h"
#include "format/Format.h"
#include "window/text/Beregn.h"
#include "window/text/presets.h"

namespace {

using namespace std::chrono;

TEST(StartDato, FirstOfTheMonthThirtyDaysAhead) {
    // The date is moved 30 days on and then set back to the first of its month. 31 January 2026
    // gives 2 March, so 010326, skipping February; 1 December gives 31 December and stays in its
    // own month. In the leap year 2028, 30 January gives 29 February, so 010228. The last case
    // passes into 2100, written 00.
    const std::pair<year_month_day, const char*> cases[] = {
        {2026y / December / 18, "010127"},
        {2026y / January / 31, "010326"},
        {2026y / December / 1, "011226"},
        {2028y / January / 30, "010228"},
        {2099y / December / 10, "010100"},
    };
    for (const auto& [dag, tekst] : cases) EXPECT_EQ(StartBegyndelsesDato(dag), tekst);
}

// What the calculation saw of the case, taken where its outcome is shown.
struct Iagttager : TBeregningsVisning {
    struct Glimt {
        std::string hvad;
        int32_t mvr;
        int beregnArt;
    };
    std::vector<Glimt> glimt;
    // Copies both values at the moment of the call. The command changes them again before it
    // returns, so looking afterwards would miss what held during the run.
    void Tag(const std::string& hvad) { glimt.push_back({hvad, Kunde.MVR, Kunde.BeregnArt}); }
    void FillResultGrids() override { Tag("grids"); }
    void MarkResultsCurrent() override { Tag("current"); }
    void MarkResultsStale() override { Tag("stale"); }
};

class Beregn : public ::testing::Test {
protected:
    void SetUp() override {
        // The case, the events and the pending change are globals, so each test builds them anew.
        ResetKunde(Selskab);
        SetStandardGrundlag(0.05f);
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        SletEndring(EndringAar);
        SetBeregningsVisning(&iagttager);
        VisningsMode = 1;
        // Messages are recorded twice: their text in beskeder, and a mark in the observer's list,
        // so that their order among the display calls can be checked.
        SetDialogSink([this](const std::string& t, int type) {
            beskeder.push_back(t);
            iagttager.Tag("message " + std::to_string(type));
        });
    }
    void TearDown() override {
        // The observer and the sink both lead into this fixture, so they are withdrawn before it
        // is destroyed.
        SetBeregningsVisning(nullptr);
        SetDialogSink(nullptr);
        VisningsMode = 0;
        SletEndring(EndringAar);
    }
    Iagttager iagttager;
    std::vector<std::string> beskeder;
};

TEST_F(Beregn, OrdinaryButtonCalculatesAndShows) {
    Kunde.GenberegnAar = 5;
    // The reader does nothing, as the records already hold the case; a window would fill them from
    // its controls here.
    CalcFromForm(0, [] {});
    ASSERT_GE(iagttager.glimt.size(), 2u) << (beskeder.empty() ? "" : beskeder[0]);
    // The grids must be filled before the results are called current.
    EXPECT_EQ(iagttager.glimt[0].hvad, "grids");
    EXPECT_EQ(iagttager.glimt[1].hvad, "current");
    EXPECT_EQ(+Kunde.GenberegnAar, 0);
    EXPECT_EQ(+Kunde.BeregnArt, 0);
    EXPECT_GT(+Prognose.AntalAar, 0);
}

TEST_F(Beregn, MvrButtonHoldsMvrOnlyForTheRun) {
    Kunde.MVR = 0;
    CalcFromForm(BeregnTagMVR, [] {});
    ASSERT_FALSE(iagttager.glimt.empty());
    // While the results are shown the flag is 1; after the command the caller's 0 is back, though
    // the kind remains in the record.
    EXPECT_EQ(iagttager.glimt[0].mvr, 1);
    EXPECT_EQ(iagttager.glimt[0].beregnArt, BeregnTagMVR);
    EXPECT_EQ(+Kunde.MVR, 0);
    EXPECT_EQ(+Kunde.BeregnArt, BeregnTagMVR);
}

TEST_F(Beregn, ReaderSeesTheKindAndACleanCount) {
    // Five errors left from an earlier run: the reader must find the count at 0, or old errors
    // would stop a good case.
    Prognose.FejlAntal = 5;
    int beregnArt = -1, fejl = -1;
    CalcFromForm(BeregnTagMVR, [&] {
        beregnArt = Kunde.BeregnArt;
        fejl = Prognose.FejlAntal;
    });
    EXPECT_EQ(beregnArt, BeregnTagMVR);
    EXPECT_EQ(fejl, 0);
}

TEST_F(Beregn, AnInputErrorStopsBeforeTheCalculation) {
    MarkerEndring(EndringAar);
    Prognose.AntalAar = 4711;
    // Slot 65 is where a pending change is handed over. Its 7 must survive although a change is
    // waiting, since the reader fails first.
    Prognose.Aar[65].Dag = 7;
    Kunde.MVR = 1;
    CalcFromForm(0, [] { TextToInt("x"); });
    EXPECT_EQ(+Prognose.FejlAntal, FejlAlleredeVist);
    EXPECT_EQ(beskeder, std::vector<std::string>{"Der er et tal som ikke er korrekt x"});
    EXPECT_EQ(iagttager.glimt.size(), 1u);  // the parser's dialog only
    EXPECT_EQ(+Prognose.AntalAar, 4711);
    EXPECT_EQ(+Prognose.Aar[65].Dag, 7);
    EXPECT_EQ(+Kunde.MVR, 1);
}

TEST_F(Beregn, TheSalaryReminderStopsItToo) {
    Prognose.AntalAar = 4711;
    // This error is added to the list without a dialog, so the observer sees nothing at all, yet
    // the count alone must stop the command.
    CalcFromForm(0, [] { TilfoejFejl(Prognose, "Husk at indtaste løn,når der er gagerelateret indbetalinger"); });
    EXPECT_EQ(+Prognose.AntalAar, 4711);
    EXPECT_TRUE(iagttager.glimt.empty());
}

TEST_F(Beregn, APendingChangeIsHandedOverAndItsMarkTakenBack) {
    struct Case {
        const char* navn;
        bool venter;
        int32_t dagEfter;  // what the calculation leaves in slot 65
        int32_t forventet;
    };
    const Case cases[] = {
        {"the mark handed over is taken back", true, EndringMaerke, 0},
        {"a record the calculation wrote there stays", true, 31, 31},
        {"without a change the slot is left alone", false, EndringMaerke, EndringMaerke},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        // The slot and the pending mark are cleared for each case, so that none builds on the one
        // before.
        SletEndring(EndringAar);
        Prognose.Aar[65].Dag = 0;
        Prognose.Aar[65].AlderAar = 0;
        if (c.venter) {
            EndringAar.AlderAar = 4711;
            MarkerEndring(EndringAar);
        }
        int32_t set = -1;
        // The third argument takes the place of the calculation: it notes what was handed over in
        // slot 65 and leaves a chosen day there. If the mark is still there afterwards the slot is
        // cleared to 0, while a real day such as 31 stays. With nothing pending even the mark is
        // left as it is.
        CalcFromForm(0, [] {}, [&] {
            set = Prognose.Aar[65].AlderAar;
            Prognose.Aar[65].Dag = c.dagEfter;
        });
        EXPECT_EQ(set, c.venter ? 4711 : 0);
        EXPECT_EQ(+Prognose.Aar[65].Dag, c.forventet);
        EXPECT_EQ(EndringVenter(EndringAar), c.venter);  // the command never clears the change itself
    }
}

}  // namespace
