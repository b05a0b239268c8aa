// The pass loop, the guard and the write-back, driven by test steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "calculation/driver_sag.h"
#include "format/Format.h"
#include "support/OptagetVisning.h"

namespace {

// Only what the tests need is filled in, without the built-in default case; all else is zero. Rows
// count from 1. Later checks look for these sums and tax category 7 to see whether a run changed
// the caller's records.
std::unique_ptr<Sag> NySag() {
    auto s = std::make_unique<Sag>();
    s->k.AntalYdelser = 2;
    s->k.AntalGrundlag = 1;
    s->y[1].Koncnr = 115;
    s->y[1].Sum = 1000.0f;
    s->y[1].Skattekode = 7;
    s->y[2].Koncnr = 125;
    s->y[2].Sum = 5000.0f;
    s->y[2].Skattekode = 7;
    return s;
}

// Steps that do nothing, and a trace of the steps that ran.
struct Spor {
    std::vector<std::string> trin;
    // The steps hold a pointer to this object, so it must outlive them and stay where it is. The
    // trace grows from run to run until a test clears it.
    TBeregningsTrin Tomme() {
        TBeregningsTrin t;
        auto log = [this](const char* navn) {
            return [this, navn](TBeregning&) { trin.push_back(navn); };
        };
        t.CheckPoliceInput = log("validering");
        t.CalcAlder = log("alder");
        t.CheckAlderInput = log("alderskontrol");
        t.CalcGrundformer = log("motor");
        t.CalcPoliceForlob = log("forlob");
        t.CheckGarantiPris = log("garanti");
        // False asks for no further pass, so a run with these steps goes through the loop once.
        t.CheckIterationMaal = [this](TBeregning&) {
            trin.push_back("maal");
            return false;
        };
        return t;
    }
};

using Visning = OptagetVisning;

class DriverTest : public ::testing::Test {
protected:
    // The display and the dialog sink are global and get pointers into the fixture, so TearDown
    // has to detach them, or a later run would call into a destroyed object.
    void SetUp() override {
        SetBeregningsVisning(&visning);
        VisningsMode = 1;
        SetDialogSink([this](const std::string& m, int type) { dialoger.push_back({m, type}); });
    }
    void TearDown() override {
        SetBeregningsVisning(nullptr);
        SetDialogSink(nullptr);
        VisningsMode = 0;
    }
    Visning visning;
    std::vector<std::pair<std::string, int>> dialoger;
    std::unique_ptr<Sag> sag = NySag();
    Spor spor;

    void Koer(const TBeregningsTrin& t, std::uint8_t modus = 1) {
        RunBeregning(modus, sag->y, sag->s, sag->p, sag->h, sag->k, t);
    }
};

TEST_F(DriverTest, StepWithMessagesEndsThePassAndIsShownAsOneWarning) {
    auto t = spor.Tomme();
    t.CheckAlderInput = [this](TBeregning& b) {
        spor.trin.push_back("alderskontrol");
        SetFejlLinje(b.PrognoseRef, 1, "første linje");
        SetFejlLinje(b.PrognoseRef, 2, "anden linje");
        SetFejlLinje(b.PrognoseRef, 3, "tredje linje");
        // A count above 0 ends the pass, so the engine never runs and no grid is drawn. In the
        // dialog each line, the last one too, ends with a line break.
        b.PrognoseRef.FejlAntal = 3;
    };
    Koer(t);
    EXPECT_EQ(spor.trin, (std::vector<std::string>{"validering", "alder", "alderskontrol"}));
    ASSERT_EQ(dialoger.size(), 1u);
    EXPECT_EQ(dialoger[0].first, "første linje\nanden linje\ntredje linje\n");
    EXPECT_EQ(dialoger[0].second, mtWarning);
    EXPECT_TRUE(visning.kald.empty());

    // The caller that deals with the outcome itself sees no dialog.
    dialoger.clear();
    sag->p.FejlAntal = 0;
    Koer(t, 0);
    EXPECT_TRUE(dialoger.empty());
    EXPECT_EQ(Val(sag->p.FejlAntal), 3);
}

TEST_F(DriverTest, CleanRunFillsTheGridsAndAnInputErrorShowsNothing) {
    Koer(spor.Tomme());
    EXPECT_EQ(spor.trin, (std::vector<std::string>{"validering", "alder", "alderskontrol", "motor", "forlob",
                                                    "garanti", "maal"}));
    EXPECT_EQ(visning.kald, (std::vector<std::string>{"grids", "current"}));

    // 99: the input error has been shown already.
    visning.kald.clear();
    auto t = spor.Tomme();
    // Here the count is a marker and not a number of lines: no text is set, and even in mode 1
    // neither a dialog nor a grid may appear.
    t.CheckPoliceInput = [](TBeregning& b) { b.PrognoseRef.FejlAntal = 99; };
    Koer(t);
    EXPECT_TRUE(dialoger.empty());
    EXPECT_TRUE(visning.kald.empty());
}

TEST_F(DriverTest, KindThreeStopsAfterTheEngine) {
    sag->k.BeregnArt = 3;
    Koer(spor.Tomme());
    EXPECT_EQ(spor.trin, (std::vector<std::string>{"validering", "alder", "alderskontrol", "motor"}));
    EXPECT_EQ(visning.kald, (std::vector<std::string>{"grids", "current"}));
}

// Every kind of fault inside a step ends the calculation through the guard.
TEST_F(DriverTest, FaultsInAStepReachTheGuard) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(TBeregning&)> fejl;
    };
    // Volatile keeps the compiler from working out the division and the root in advance; the fault
    // has to occur while the step runs.
    volatile double nul = 0.0;
    volatile double minus = -1.0;
    // PrmRate is 0 because the new case leaves it so, which makes the DivInt case divide by zero.
    // The overflow case gives 5000 * 1e38 = 5e41, above the largest float of about 3.4e38. Row 16
    // lies past the end of the table.
    const std::vector<Tilfaelde> tilfaelde = {
        {"undtagelse", [](TBeregning&) { throw std::runtime_error("x"); }},
        {"Divide med nul", [](TBeregning& b) { b.Ydelser[1].Sum = static_cast<float>(Divide(1.0L, 0.0L)); }},
        {"CheckDivisor", [](TBeregning&) { CheckDivisor(0.0L); }},
        {"DivInt med nul", [](TBeregning& b) { b.Kunde.Forfald = static_cast<int>(DivInt(12, b.Kunde.PrmRate)); }},
        {"flydende division med nul", [&](TBeregning& b) { b.Ydelser[1].Sum = static_cast<float>(1.0 / nul); }},
        {"ugyldig operation", [&](TBeregning& b) { b.Ydelser[1].Sum = static_cast<float>(std::sqrt(minus)); }},
        {"overløb", [](TBeregning& b) { b.Ydelser[1].Sum = static_cast<float>(b.Ydelser[2].Sum * 1e38f); }},
        {"indeks uden for tabellen", [](TBeregning& b) { b.Ydelser[16].Sum = 1.0f; }},
    };
    for (const auto& tc : tilfaelde) {
        SCOPED_TRACE(tc.navn);
        sag = NySag();
        // Leftovers from an earlier run, so that the all-zero check below shows clearing by the
        // guard and not a record that was empty from the start.
        std::memset(static_cast<void*>(&sag->p.Aar[3]), 0x55, sizeof(TPrognoseAar));
        sag->p.AntalAar = 7;
        visning.kald.clear();
        dialoger.clear();
        spor.trin.clear();

        auto t = spor.Tomme();
        // The faulty step replaces the logging one, so the expected trace has no motor entry even
        // though the step was reached.
        t.CalcGrundformer = tc.fejl;
        Koer(t);

        EXPECT_EQ(spor.trin, (std::vector<std::string>{"validering", "alder", "alderskontrol"}));
        EXPECT_EQ(Val(sag->p.FejlAntal), 2);
        EXPECT_EQ(FejlLinje(sag->p, 1), "Der skete fejl ved kald af beregnings modul");
        EXPECT_EQ(FejlLinje(sag->p, 2), "eventuelle beregningerne vil være fejlbehæftet");
        // All the rest of the results are cleared.
        auto kopi = std::make_unique<TPrognose>(sag->p);
        kopi->FejlAntal = 0;
        std::memset(static_cast<void*>(&kopi->FejlTekst[1]), 0, 2 * sizeof(ShortStr<80>));
        const auto* bytes = reinterpret_cast<const unsigned char*>(kopi.get());
        EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(TPrognose), [](unsigned char c) { return c == 0; }));
        EXPECT_EQ(visning.kald, (std::vector<std::string>{"stale"}));
        ASSERT_EQ(dialoger.size(), 1u);
        EXPECT_EQ(dialoger[0].first,
                  "Der skete fejl ved kald af beregnings modul\neventuelle beregningerne vil være fejlbehæftet\n");
        // The global rows got nothing from the failed run.
        EXPECT_EQ(Val(sag->y[1].Sum), 1000.0f);
        EXPECT_EQ(Val(sag->y[1].Skattekode), 7);
    }
}

TEST_F(DriverTest, ExactlyTwentyLinesAreCleared) {
    // Pairs of lines added and count afterwards. Only a count of exactly 20 becomes 0; 21 stays
    // 21, so this is no upper limit.
    const std::pair<int, int> tilfaelde[] = {{19, 19}, {20, 0}, {21, 21}};
    for (auto [antal, slut] : tilfaelde) {
        SCOPED_TRACE(antal);
        sag = NySag();
        auto t = spor.Tomme();
        // The init-capture is needed because C++17 does not allow a structured binding to be
        // captured by name.
        t.CheckGarantiPris = [antal = antal](TBeregning& b) {
            for (int i = 1; i <= antal; ++i) TilfoejFejl(b.PrognoseRef, "linje " + std::to_string(i));
        };
        Koer(t, 0);
        EXPECT_EQ(Val(sag->p.FejlAntal), slut);
    }
}

TEST_F(DriverTest, WriteBackTouchesOnlyTaxCategoriesAndTheNumberOfBases) {
    struct Tilfaelde {
        int globalGrl, kopiGrl, forventet;
    };
    // The larger number of bases wins: 3 from the copy raises 1 but does not lower 5, and 2
    // replaces -1.
    for (const Tilfaelde tc : {Tilfaelde{1, 3, 3}, Tilfaelde{5, 3, 5}, Tilfaelde{-1, 2, 2}}) {
        sag = NySag();
        sag->k.AntalGrundlag = tc.globalGrl;
        sag->y[3].Skattekode = 9;
        auto t = spor.Tomme();
        t.CalcGrundformer = [&](TBeregning& b) {
            b.Ydelser[1].Skattekode = 3;
            b.Ydelser[2].Skattekode = 1;
            b.Ydelser[3].Skattekode = 2;  // beyond the row count
            b.Ydelser[1].Sum = 1.0f;
            b.Kunde.AntalGrundlag = tc.kopiGrl;
            b.Kunde.Premie = 123.0f;
        };
        Koer(t, 0);
        EXPECT_EQ(Val(sag->y[1].Skattekode), 3);
        EXPECT_EQ(Val(sag->y[2].Skattekode), 1);
        EXPECT_EQ(Val(sag->y[3].Skattekode), 9);
        EXPECT_EQ(Val(sag->y[1].Sum), 1000.0f);
        EXPECT_EQ(Val(sag->k.Premie), 0.0f);
        EXPECT_EQ(Val(sag->k.AntalGrundlag), tc.forventet);
    }
}

TEST_F(DriverTest, BeforeChangeSnapshotFromSlot65) {
    // Only day 98 or 99 marks slot 65 as a snapshot. With 15 or 0 the slot's sum of 42 is ignored
    // and the step sees an empty before-change record.
    for (int dag : {98, 99, 15, 0}) {
        SCOPED_TRACE(dag);
        sag = NySag();
        sag->p.Aar[65].Dag = dag;
        sag->p.Aar[65].Ydelse[1].Sum = 42.0f;
        int fundet = -1;
        float sum = -1.0f;
        auto t = spor.Tomme();
        t.CheckPoliceInput = [&](TBeregning& b) {
            fundet = b.EndringFoer.Dag;
            sum = b.EndringFoer.Ydelse[1].Sum;
        };
        Koer(t, 0);
        const bool foto = dag == 98 || dag == 99;
        EXPECT_EQ(fundet, foto ? dag : 0);
        EXPECT_EQ(sum, foto ? 42.0f : 0.0f);
    }
}

// Regulation method 4: the projection's end value of the savings row (row 2)
// is a function of the row's benefit at the start.
class IterationTest : public DriverTest {
protected:
    int pas = 0;
    std::vector<float> startSum;

    TBeregningsTrin Trin(std::function<float(float)> slutvaerdi) {
        auto t = spor.Tomme();
        // The validation is a stub here, so it has to assign the role that makes row 2 the savings
        // row; the goal check finds none otherwise.
        t.CheckPoliceInput = [](TBeregning& b) { b.Rolle[2] = 2; };
        t.CalcPoliceForlob = [this, slutvaerdi](TBeregning& b) {
            ++pas;
            startSum.push_back(b.Ydelser[2].Sum);
            EXPECT_EQ(Val(b.Kunde.AntalYdelser), 2);  // every pass starts from the case as entered
            EXPECT_EQ(Val(b.Ydelser[1].Sum), 1000.0f);
            // Spoils the working copy, so the check above fails in the next pass unless the case
            // was restored.
            b.Ydelser[1].Sum = 7.0f;
            TPrognose& p = b.PrognoseRef;
            p.AntalAar = 3;
            p.Aar[1].Ydelse[2].Sum = b.Ydelser[2].Sum;
            p.Aar[3].Ydelse[2].Sum = slutvaerdi(b.Ydelser[2].Sum);
            // Halves the end value on its way to today's money: an end value of 20000 counts as
            // 10000 against the target.
            p.Aar[3].Total.Kobekraft() = 0.5f;
            // an individualisation writes a row and the row count into the global case
            b.YdelserRef[2].Sum = 99999.0f;
            // Neither write to the global case may reach the next pass, which expects 2 rows again
            // and a start sum not built on 99999.
            b.KundeRef.AntalYdelser = 3;
        };
        t.CheckIterationMaal = CheckIterationMaal;
        return t;
    }
};

TEST_F(IterationTest, TargetWithinTenIsOnePass) {
    sag->k.Regulering = 4;
    // A start of 5000 gives 10015, or 5007.5 in today's money, which is 7.5 from the target of
    // 5000.
    Koer(Trin([](float s) { return 2.0f * s + 15.0f; }), 0);  // today's money: s + 7.5
    EXPECT_EQ(pas, 1);
    EXPECT_EQ(Val(sag->p.FejlAntal), 0);
}

TEST_F(IterationTest, ScalesTheSavingsRowFromTheTargetAsEntered) {
    sag->k.Regulering = 4;
    // The first pass ends at 20000, today 10000, twice the target, so the start is halved to 2500.
    // The second pass then gives 4 * 2500 / 2 = 5000 and the loop stops.
    Koer(Trin([](float s) { return 4.0f * s; }), 0);  // today's money: 2 s
    ASSERT_EQ(pas, 2);
    EXPECT_EQ(startSum[0], 5000.0f);
    EXPECT_FLOAT_EQ(startSum[1], 5000.0f * 5000.0f / 10000.0f);
}

TEST_F(IterationTest, TargetNeverReachedStopsAfterTwentyPasses) {
    sag->k.Regulering = 4;
    // The end value is 500000 in today's money whatever the start, so scaling never gets nearer.
    // The limit on passes ends the run without a message.
    Koer(Trin([](float) { return 1.0e6f; }), 0);
    EXPECT_EQ(pas, 20);
    EXPECT_EQ(Val(sag->p.FejlAntal), 0);
    // The case as entered was put back into the copies: the write-back of the
    // row count's rows uses the two rows entered.
    EXPECT_EQ(Val(sag->y[1].Skattekode), 7);
}

TEST_F(IterationTest, OtherMethodsAndNoSavingsRowRunOnce) {
    for (int reg : {0, 3}) {
        sag = NySag();
        pas = 0;
        sag->k.Regulering = reg;
        Koer(Trin([](float) { return 1.0e6f; }), 0);
        EXPECT_EQ(pas, 1);
    }
    sag = NySag();
    pas = 0;
    sag->k.Regulering = 4;
    auto t = Trin([](float) { return 1.0e6f; });
    t.CheckPoliceInput = [](TBeregning& b) { b.Rolle[2] = 0; };
    Koer(t, 0);
    EXPECT_EQ(pas, 1);
}

TEST_F(IterationTest, EndValueZeroEndsInTheGuard) {
    sag->k.Regulering = 4;
    // Scaling divides the target by the end value, here 0, so the goal check fails in the first
    // pass and the guard reports it.
    Koer(Trin([](float) { return 0.0f; }), 1);
    EXPECT_EQ(pas, 1);
    EXPECT_EQ(Val(sag->p.FejlAntal), 2);
    EXPECT_EQ(FejlLinje(sag->p, 1), "Der skete fejl ved kald af beregnings modul");
}

}  // namespace
