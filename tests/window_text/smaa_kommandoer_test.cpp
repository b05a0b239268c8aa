// The process list over a list made here, the print heading with a clock of
// its own, and the plan of the heading page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/text/PrintPlan.h"
#include "window/text/SmaaKommandoer.h"

namespace {

// The last part of the path must equal the name, ignoring case. Pids 11 and 12 match; 13 has the
// name only as a directory, 14 is a longer name, and 15 matches but is the caller's own pid.
TEST(AktiveProgrammer, MatchesByNameOrFileNameNeverItself) {
    const std::vector<TProces> liste = {{10, "/usr/bin/bash"},   {11, "/home/a/Tester"},    {12, "tester"},
                                        {13, "/opt/tester/run"}, {14, "/usr/bin/testers"},  {15, "/tmp/TESTER"}};
    const TAktiveProgrammer a = AktiveProgrammer("tester", liste, 15, 4, 8664);
    ASSERT_EQ(a.Lukninger.size(), 2u);
    EXPECT_EQ(a.Lukninger[0].Pid, 11);
    EXPECT_EQ(a.Lukninger[1].Pid, 12);
    for (const auto& l : a.Lukninger) EXPECT_EQ(l.Besked, "Vil nu nedlukke TESTER");
    // The listing shows every process in capitals, including the caller's own, whether or not it
    // is to be closed.
    EXPECT_EQ(a.Besked,
              "fandt følgende aktive processor\n/USR/BIN/BASH\n/HOME/A/TESTER\nTESTER\n/OPT/TESTER/RUN\n"
              "/USR/BIN/TESTERS\n/TMP/TESTER\n\nAntal CPU'er = 4\nCPU arkitektur= 8664");
}

TEST(AktiveProgrammer, NoMatchListsOnly) {
    const TAktiveProgrammer a = AktiveProgrammer("tester", {{1, "/sbin/init"}}, 99, 1, 0);
    EXPECT_TRUE(a.Lukninger.empty());
    EXPECT_EQ(a.Besked, "fandt følgende aktive processor\n/SBIN/INIT\n\nAntal CPU'er = 1\nCPU arkitektur= 0");
}

// The clock value carries no weekday, so it has to be worked out from the date. The cases include
// the end of a leap year and the first of March, where a slip in counting days would show.
TEST(PrintPlan, HeadingWithTheDanishWeekday) {
    struct T {
        TKlokkeslet tid;
        std::string tekst;
    };
    for (const T& t : {T{{2008, 3, 5, 14, 7, 9}, "onsdag 05/03-2008 14:07:09 User=tester"},
                       T{{2024, 12, 29, 0, 0, 0}, "søndag 29/12-2024 00:00:00 User=tester"},
                       T{{2025, 3, 1, 23, 59, 59}, "lørdag 01/03-2025 23:59:59 User=tester"}})
        EXPECT_EQ(PrintOverskrift(t.tid, "tester"), t.tekst);
}

TEST(PrintPlan, HeadingPageInsideTheLogicalArea) {
    const TPrintPlan p = SkermbilledePlan("onsdag 05/03-2008 14:07:09 User=tester", "Zantu", 4);
    EXPECT_EQ(p.JobTitel, "Print fra Zantu regnemaskine");
    EXPECT_EQ(p.Skrift, "Courier New");
    EXPECT_EQ(p.SkriftStoerrelse, 10);
    ASSERT_EQ(p.Tekster.size(), 2u);
    EXPECT_EQ(p.Tekster[0].Tekst, "onsdag 05/03-2008 14:07:09 User=tester");
    EXPECT_EQ(p.Tekster[0].X, 200);
    EXPECT_EQ(p.Tekster[0].Y, 20);
    EXPECT_EQ(p.Tekster[1].Tekst, "Zantu");
    EXPECT_EQ(p.Tekster[1].Y, 100);
    ASSERT_EQ(p.Billeder.size(), 2u);
    EXPECT_EQ(p.Billeder[0].Side, 0);  // the first page above
    EXPECT_EQ(p.Billeder[1].Side, 4);  // the user's page below
    EXPECT_EQ(p.Billeder[0].Rekt.Top, 200);
    EXPECT_EQ(p.Billeder[1].Rekt.Bund, 6900);
    for (const TPlanBillede& b : p.Billeder) {
        // Both pictures must lie inside the logical page, whatever their exact places.
        EXPECT_GE(b.Rekt.Venstre, 0);
        EXPECT_LE(b.Rekt.Hoejre, PlanBredde);
        EXPECT_GE(b.Rekt.Top, 0);
        EXPECT_LE(b.Rekt.Bund, PlanHoejde);
    }
}

TEST(PrintPlan, WindowImageKeepsItsProportions) {
    struct T {
        int b, h, hoejre, bund;
    };
    // The scale is set by whichever side reaches its limit first. 1280 x 720 fills the width of
    // 4000, with height 4000 x 720 / 1280 = 2250. 400 x 1400 would then be 14000 high, so it is
    // held to 7000 and its width becomes 2000. An empty window takes the whole area, and a width
    // that would round to 0 is kept at 1.
    for (const T& t : {T{1280, 720, 4000, 2250}, T{400, 1400, 2000, 7000}, T{0, 0, 4000, 7000}, T{1, 100000, 1, 7000}}) {
        const TPrintPlan p = FormPlan(t.b, t.h, 2);
        ASSERT_EQ(p.Billeder.size(), 1u);
        EXPECT_EQ(p.Billeder[0].Side, 2);
        EXPECT_EQ(p.Billeder[0].Rekt.Hoejre, t.hoejre) << t.b << "x" << t.h;
        EXPECT_EQ(p.Billeder[0].Rekt.Bund, t.bund) << t.b << "x" << t.h;
    }
}

}  // namespace
