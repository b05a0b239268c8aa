// Regulation, dated deposits and the early-retirement record through the run
// without windows: a case file saved with the settings, a data file naming it,
// the run, and the results it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calculation/fop.h"
#include "exchange/Batch.h"
#include "exchange/KundeFil.h"
#include "exchange/MappeKoersel.h"
#include "exchange/TestRecords.h"
#include "platform/Kommandolinje.h"

namespace {

namespace fs = std::filesystem;
using namespace testrec;

// The default case's four rows, age 41 on 1 December 2007, premium 2500 a
// month, regulated in January by "Normal Flex" with indices of 2 %.
const std::string kStandardData =
    "Sag.KU2\r\nid\r\nx\r\n%\r\n5 1122007 1 16091966 2 1\r\n"
    "101 600000 -1 10 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "101 150000 -1 -1 0 -1 -1 415 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "101 0 -1 10 0 -1 -1 175 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
    "101 -1 -1 -1 0 -1 -1 125 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";

struct ReguleringKoersel : MappeKoersel {
    ReguleringKoersel() : MappeKoersel("regulering") {}
    // The default case changed by saet, saved and run; the result file's text.
    std::string Koer(const std::function<void()>& saet, int omfang = 2) {
        ResetGlobals();
        saet();
        std::string error;
        EXPECT_TRUE(GemKundeFil("Sag.KU2", GlobaleKundeRecords(), error)) << error;
        ResetGlobals();
        std::string data = kStandardData;
        data.replace(data.find('%'), 1, std::to_string(omfang));
        WriteFile("data.txt", data);
        SetProgramArgs(std::vector<std::string>{"zantu", "data.txt"});
        // 0 for a calculation to status 0, 1 for one that ended with messages
        const int status = RunBatch();
        EXPECT_EQ(status, Prognose.FejlAntal == 0 ? BatchExitBeregnet : BatchExitMeddelelser);
        const auto b = ReadFile("data.txt.ud");
        return {b.begin(), b.end()};
    }
    static float SidsteSum(int c) { return Prognose.Aar[Prognose.AntalAar].Ydelse[c][ya::Sum]; }
};

TEST_F(ReguleringKoersel, BenefitsAndPremiumFollowTheIndexEveryJanuary) {
    const std::string tekst = Koer([] {});
    ASSERT_EQ(tekst.substr(0, 5), "id\n0\n") << tekst.substr(0, 200);
    ASSERT_EQ(+Prognose.AntalAar, 25);
    // Record 1 holds December 2007 (not indexed); record y the January of
    // 2006 + y after its regulation, the last one 2031.
    for (int y = 1; y <= Prognose.AntalAar; ++y) {
        const TPrognoseAar& a = Prognose.Aar[y];
        const int n = y == Prognose.AntalAar ? 24 : y - 1;
        const double indeks = std::pow(1.02, n);
        double premie = 0;
        for (int c = 1; c <= 4; ++c) premie += a.Ydelse[c][ya::Prm];
        EXPECT_NEAR(premie, 2500 * indeks, 0.01) << y;
        EXPECT_NEAR(a.Ydelse[2][ya::Sum], 150000 * indeks, 150000 * indeks * 1e-6) << y;  // disability index
        // the death row follows the death index, or more where the reserve guarantee raises it
        EXPECT_GE(a.Ydelse[1][ya::Sum], 600000 * indeks * (1 - 1e-6)) << y;
        if (y <= 10) {
            EXPECT_NEAR(a.Ydelse[1][ya::Sum], 600000 * indeks, 600000 * indeks * 1e-6) << y;
        }
    }
}

TEST_F(ReguleringKoersel, DatedDepositsArePaidAndBlankSlotsPassedOver) {
    auto indskud = [](std::vector<std::pair<TDato, float>> slots) {
        return [slots] {
            for (size_t i = 0; i < slots.size(); ++i) {
                Kunde.ValgIndskudDato[static_cast<int>(i) + 1] = slots[i].first;
                Kunde.ValgIndskud[static_cast<int>(i) + 1] = slots[i].second;
            }
        };
    };
    const TDato marts{1, 3, 2010}, tom{0, 0, 0};
    Koer([] {});
    const float uden = SidsteSum(4);
    Koer(indskud({{marts, 100000}}));
    const float med = SidsteSum(4);
    EXPECT_GT(med, uden + 50000);  // the payment buys savings benefit
    struct T {
        const char* navn;
        std::vector<std::pair<TDato, float>> slots;
    };
    for (const T& t : {T{"behind a blank slot", {{tom, 0}, {marts, 100000}}},
                       T{"behind a slot before the start", {{TDato{1, 11, 2006}, 5000}, {marts, 100000}}},
                       T{"slots 8 and 9 in one month",
                         {{tom, 0}, {tom, 0}, {tom, 0}, {tom, 0}, {tom, 0}, {tom, 0}, {tom, 0},
                          {marts, 60000}, {marts, 40000}}}}) {
        const std::string tekst = Koer(indskud(t.slots));
        ASSERT_EQ(tekst.substr(0, 5), "id\n0\n") << t.navn;
        EXPECT_NEAR(SidsteSum(4), med, med * 1e-5) << t.navn;
    }
}

TEST_F(ReguleringKoersel, EarlyRetirementRecordIsKeptApart) {
    // Monthly records (scope 1) fill more than 60 slots and the end phase
    // clears those behind the last: the early-retirement record keeps its own
    // place. A date in January is reached at the end of December.
    struct T {
        int omfang;
        TDato fop;
        int alder;
    };
    for (const T& t : {T{2, TDato{1, 6, 2027}, 60}, T{2, TDato{1, 1, 2027}, 60}, T{1, TDato{1, 3, 2012}, 45}}) {
        const std::string tekst = Koer([&] { Kunde.FopDato = t.fop; }, t.omfang);
        SCOPED_TRACE(std::to_string(t.fop.month) + "/" + std::to_string(t.fop.year));
        ASSERT_EQ(tekst.substr(0, 5), "id\n0\n");
        EXPECT_EQ(V(FopAar.Aar), t.fop.year);
        EXPECT_EQ(V(FopAar.Maaned), t.fop.month);
        EXPECT_EQ(V(FopAar.AlderAar), t.alder);
        // the savings row (one unit of benefit is worth 1) is its reserve and bonus
        const TYdelseAar& y = FopAar.Ydelse[4];
        EXPECT_GT(y[ya::FopYdelse], 1000.0f);
        float reserve = 0;
        for (int k = 1; k <= 8; ++k) reserve += y[ya::Grl(ya::FopReserveGrl, k)];
        EXPECT_NEAR(reserve, y[ya::FopYdelse], 1e-6 * y[ya::FopYdelse]);
        if (t.omfang == 1) {
            EXPECT_GE(V(Prognose.AntalAar), 61);
        }
        EXPECT_EQ(V(Prognose.Aar[65].Dag), 0);
    }
    // A calculation that does not reach the date leaves no record behind.
    Koer([] { Kunde.FopDato = TDato{1, 6, 2045}; });
    EXPECT_EQ(V(FopAar.Aar), 0);
    EXPECT_EQ(FopAar.Ydelse[4][ya::FopYdelse], 0.0f);
}

}  // namespace
