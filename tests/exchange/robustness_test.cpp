// Whole calculations on cases that once let a fault through: each must end with
// results that hold only finite numbers, or through the calculation's guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "calculation/fop.h"
#include "exchange/Batch.h"
#include "exchange/TestRecords.h"

namespace {

using namespace testrec;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Endelig(const TYdelseAar& a) {
    float v[sizeof a / sizeof(float)];
    std::memcpy(v, &a, sizeof v);
    for (const float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// Every number the calculation leaves in the results and the early-retirement record.
bool ResultaterEndelige() {
    if (!std::isfinite(Prognose.PremieIalt)) return false;
    const int antal = Prognose.AntalAar;
    for (int y = 1; y <= std::min(antal, 65); ++y) {
        if (!Endelig(Prognose.Aar[y].Total)) return false;
        for (int g = 1; g <= 15; ++g)
            if (!Endelig(Prognose.Aar[y].Ydelse[g])) return false;
    }
    for (int g = 1; g <= 15; ++g)
        if (!Endelig(FopAar.Ydelse[g])) return false;
    return Endelig(FopAar.Total);
}

// Four rows of the default case and an event of type 1 in 2035, as a data file gives them.
const std::string kData =
    "x\nid\nx\n0 5 13042020 1 21121989 2 2 6 0 8 12 10 76499\n"
    "101 600000 0 10 2 -1 64 115 0 334719 0 0 0 0 0 0 0 0 0 0 0\n"
    "101 12345.67 -1 10 1 -1 -1 415 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "101 50000 0 10 2 -1 -1 175 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "101 12345.67 0 0 2 73 70 125 0 404837 0 0 0 0 0 0 0 0 0 0 0\n"
    "300 1 14042035 0 0 0 80 0 0\n";

struct Case {
    const char* name;
    std::function<void()> saet;  // the change to the case read from the data file
};

TEST(Robusthed, NonFiniteAmountsEndTheCalculationInItsGuard) {
    const std::vector<Case> cases = {
        {"premium on a fifth basis, last row", [] { Ydelser[4].PrmGrl[5] = kNaN; }},
        {"premium on a fifth basis, first row", [] { Ydelser[1].PrmGrl[5] = -kNaN; }},
        {"sum on a fifth basis", [] { Ydelser[1].SumGrl[5] = kInf; }},
        {"reserve on a fifth basis", [] { Ydelser[2].ResGrl[5] = kInf; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobals();
        Fill(FopAar, 0);
        const TBatchData d = ParseBatchData(kData);
        ApplyBatchKoder(d.Antal, d.Tal);
        Kunde.AntalGrundlag = 5;
        RunBeregning(0);
        ASSERT_EQ(Prognose.FejlAntal, 0) << FejlLinje(Prognose, 1);
        ASSERT_GT(Prognose.AntalAar, 1);

        c.saet();
        RunBeregning(0);
        EXPECT_TRUE(ResultaterEndelige());
        EXPECT_EQ(Prognose.FejlAntal, 2);
        EXPECT_EQ(FejlLinje(Prognose, 1), "Der skete fejl ved kald af beregnings modul");
        const std::string tekst = BuildBatchResultat(d.Identifikation, d.Tal);
        EXPECT_EQ(tekst.find("nan"), std::string::npos) << tekst.substr(0, 200);
        EXPECT_EQ(tekst.find("inf"), std::string::npos) << tekst.substr(0, 200);
    }
}

// A not-a-number written by a step raises no floating-point flag; the results
// are checked once more before the calculation ends.
TEST(Robusthed, NonFiniteResultOfAStepEndsTheCalculationInItsGuard) {
    struct Sted {
        const char* name;
        std::function<void(TBeregning&)> skriv;
    };
    const std::vector<Sted> steder = {
        {"reserve of a row", [](TBeregning& b) { b.PrognoseRef.Aar[1].Ydelse[1].Res = kNaN; }},
        {"total of the last year",
         [](TBeregning& b) { b.PrognoseRef.Aar[b.PrognoseRef.AntalAar].Total.Prm = kInf; }},
        {"premium in all", [](TBeregning& b) { b.PrognoseRef.PremieIalt = -kInf; }},
        {"early-retirement record", [](TBeregning& b) { b.FopAarRef->Ydelse[15].Sum = kNaN; }},
    };
    for (const Sted& s : steder) {
        SCOPED_TRACE(s.name);
        ResetGlobals();
        Fill(FopAar, 0);
        const TBatchData d = ParseBatchData(kData);
        ApplyBatchKoder(d.Antal, d.Tal);
        TBeregningsTrin trin = StandardTrin();
        trin.CalcPoliceForlob = [&s](TBeregning& b) {
            StandardTrin().CalcPoliceForlob(b);
            s.skriv(b);
        };
        RunBeregning(0, Ydelser, Selskab, Prognose, Hendelser, Kunde, StandardTrin());
        ASSERT_EQ(Prognose.FejlAntal, 0) << FejlLinje(Prognose, 1);
        ASSERT_GT(Prognose.AntalAar, 1);

        RunBeregning(0, Ydelser, Selskab, Prognose, Hendelser, Kunde, trin);
        EXPECT_TRUE(ResultaterEndelige());
        EXPECT_EQ(Prognose.FejlAntal, 2);
        EXPECT_EQ(FejlLinje(Prognose, 1), "Der skete fejl ved kald af beregnings modul");
    }
}

}  // namespace
