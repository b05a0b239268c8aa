// The standard basis preset, and the default case calculated on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculation/driver_sag.h"
#include "window/text/presets.h"

namespace {

// Applies the standard basis preset to a fresh standard case and checks both the stored rates and
// the results calculated from them. StandardCase builds a case of its own for each use, so no test
// sees another's changes. The first test reads chosen rates through a table of getters and then
// looks at what the preset must leave alone; the second passes the case's records to RunBeregning
// and checks years, ages, premiums and costs.
std::unique_ptr<Sag> StandardCase(float fradrag) {
    auto r = Sag::Standard();
    SetStandardGrundlag(r->s, r->k, fradrag);
    return r;
}

// Ages in the table are the row's year less 1982: 2020 gives 38 and 2083 gives 101. The rows are
// chosen at the ends of the age curves, between their points and on both sides of FellesAar.
TEST(SetStandardGrundlag, RatesByYearAndAge) {
    // Two deductions, both different from the 0.06 of untouched rows, prove that the argument
    // itself is stored and not a constant.
    for (const float fradrag : {0.05f, 0.07f}) {
        auto r = StandardCase(fradrag);
        struct Felt {
            int basis, aar;
            const char* navn;
            // A getter per row lets one loop check plain fields and array elements alike, and
            // turns the stored value into a double for the comparison.
            std::function<double(const TSats&)> hent;
            double forventet;
        };
        const std::vector<Felt> felter = {
            {1, 1991, "PrmFradrag", [](const TSats& s) { return s.PrmFradrag; }, fradrag},
            {3, 2089, "PrmFradrag", [](const TSats& s) { return s.PrmFradrag; }, fradrag},
            {2, 2020, "DodAlder men, age 38", [](const TSats& s) { return s.DodAlder[1]; }, 0.5},
            {2, 2020, "DodAlder women, age 38", [](const TSats& s) { return s.DodAlder[2]; }, 0.39},
            {1, 2020, "InvAlder, age 38", [](const TSats& s) { return s.InvAlder[1]; }, 0.58},
            {1, 2042, "InvAlder, age 60", [](const TSats& s) { return s.InvAlder[2]; }, 0.8},
            {1, 1995, "DodAlder men below the first point", [](const TSats& s) { return s.DodAlder[1]; }, 0.7},
            {3, 2070, "DodAlder women above the last point", [](const TSats& s) { return s.DodAlder[2]; }, 1.0},
            {1, 2083, "DodAlder men, age 101", [](const TSats& s) { return s.DodAlder[1]; }, 0.0},
            {1, 2083, "DodAlder women, age 101", [](const TSats& s) { return s.DodAlder[2]; }, 0.0},
            {1, 2000, "FellesDod at its floor", [](const TSats& s) { return s.FellesDod; }, 0.75},
            {1, 2027, "FellesDod, age 45", [](const TSats& s) { return s.FellesDod; }, 0.85},
            {2, 2060, "FellesDod at its ceiling", [](const TSats& s) { return s.FellesDod; }, 1.0},
            {1, 2030, "FellesInv", [](const TSats& s) { return s.FellesInv; }, 0.95},
            {1, 2011, "PrmFritagInv before FellesAar", [](const TSats& s) { return s.PrmFritagInv; }, 0.8},
            {3, 2012, "PrmFritagInv from FellesAar", [](const TSats& s) { return s.PrmFritagInv; }, 0.95},
            {2, 2050, "DodAar women", [](const TSats& s) { return s.DodAar[2]; }, 1.0},
            {2, 2050, "InvAar men", [](const TSats& s) { return s.InvAar[1]; }, 1.0},
        };
        // The tolerance absorbs float rounding, as 0.05f is not exactly 0.05 as a double. The
        // message names field, basis, year and deduction, since the loop itself does not tell
        // which row failed.
        for (const Felt& f : felter)
            EXPECT_NEAR(f.hent(r->s.Grundlag[f.basis].Satser[f.aar]), f.forventet, 1e-6)
                << f.navn << " " << f.basis << "/" << f.aar << " " << fradrag;
        // Row 2090 and the bases past the third keep the reset's values.
        EXPECT_EQ(Val(r->s.Grundlag[1].Satser[2090].PrmFradrag), 0.06);
        // With 0.06 here, basis 4 is seen to be untouched whichever deduction the pass uses.
        EXPECT_EQ(Val(r->s.Grundlag[4].Satser[2020].PrmFradrag), 0.06);
        EXPECT_EQ(Val(r->s.Grundlag[1].Rente), 1.015143);
        EXPECT_EQ(Val(r->k.AltGrundlag), 0);
        // The members are the three indices of the Makeham array in order, then the expected
        // value. It is a float so that the exact comparison is made without a conversion to
        // double.
        struct Makeham { int p, d, s; float v; };
        for (const Makeham m : {Makeham{0, 0, 1, 0.0004f}, Makeham{0, 0, 2, 0.0006f}, Makeham{1, 0, 2, 4.71609f},
                                Makeham{2, 0, 1, 0.06f}, Makeham{1, 1, 1, 5.88f}, Makeham{1, 1, 2, 5.728f},
                                Makeham{2, 1, 2, 0.038f}, Makeham{0, 1, 1, 0.0005f}})
            EXPECT_EQ(r->s.Grundlag[1].Makeham[m.p][m.d][m.s], m.v) << m.p << m.d << m.s;
        EXPECT_EQ(r->s.Grundlag[2].Makeham[1][1][1], 5.6f);  // basis 2 keeps its own
    }
}

// The default case on the standard basis with 5 % premium deduction, as the
// window starts without a default case file.
TEST(SetStandardGrundlag, DefaultCaseCalculates) {
    // Passes the case's own records to RunBeregning, so nothing here depends on global state.
    auto r = StandardCase(0.05f);
    r->p.FejlAntal = 0;
    RunBeregning(0, r->y, r->s, r->p, r->h, r->k);
    ASSERT_EQ(Val(r->p.FejlAntal), 0) << FejlLinje(r->p, 1);
    // There are 24 rows dated 1 January, 2008 to 2031, and a closing one in October 2031 when the
    // age reaches 65. The last two rows thus fall in the same calendar year, nine months apart: 64
    // years 3 months, then 65 years 0 months.
    ASSERT_EQ(Val(r->p.AntalAar), 25);
    for (int i = 1; i <= 24; ++i) {
        const TPrognoseAar& a = r->p.Aar[i];
        EXPECT_EQ(Val(a.Dag), 1) << i;
        EXPECT_EQ(Val(a.Maaned), 1) << i;
        EXPECT_EQ(Val(a.Aar), 2007 + i) << i;
        EXPECT_EQ(Val(a.AlderAar), 40 + i) << i;
        EXPECT_EQ(Val(a.AlderMaaneder), 3) << i;
    }
    const TPrognoseAar& sidste = r->p.Aar[25];
    EXPECT_EQ(Val(sidste.Maaned), 10);
    EXPECT_EQ(Val(sidste.Aar), 2031);
    EXPECT_EQ(Val(sidste.AlderAar), 65);
    EXPECT_EQ(Val(sidste.AlderMaaneder), 0);
    double premie = 0;
    for (int c = 1; c <= 4; ++c) premie += r->p.Aar[1].Ydelse[c][ya::Prm];
    // The premium is split over the four covers, so their first-year amounts must add up to the
    // same 2500 that PremieIalt reports.
    EXPECT_NEAR(premie, 2500.0, 0.01);
    EXPECT_FLOAT_EQ(Val(r->p.PremieIalt), 2500.0f);
    EXPECT_GT(r->p.Aar[1].Ydelse[4][ya::Sum], 0.0f);
    // The preset's deduction is what the first month's costs are charged at.
    EXPECT_NEAR(r->p.Aar[1].Ydelse[1][ya::PrmOmk], 0.05 * r->p.Aar[1].Ydelse[1][ya::Prm], 0.01);
}

}  // namespace
