// The breakdown by basis against the projection: on every row the reserves of
// a cover's bases add up to the cover's reserve that prognose shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calculation/Beregning.h"
#include "calculation/fop.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/ResultGrids.h"
#include "window/text/presets.h"

namespace {

// A whole amount as the grids write it ("    -1.234").
long long Beloeb(const TGridSkrivning& g, int kol, int raekke) {
    const auto& t = g.Celle(kol, raekke);
    if (!t) {
        ADD_FAILURE() << "cell " << kol << "," << raekke << " not written";
        return 0;
    }
    std::string tal;
    for (char ch : *t)
        if (ch != '.' && ch != ' ') tal += ch;
    return std::strtoll(tal.c_str(), nullptr, 10);
}

// The default case from 1.12.2007, optionally on two bases: basis 2 (3 %) in
// force at the start, basis 1 (5 %) from 2010 on, so the regulations from then on
// land on basis 1 and both bases hold reserves.
TPrognoseVisning Beregn(bool toGrundlag) {
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    SletEndring(EndringAar);
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);  // no change pending in slot 65
    Kunde.Begynd = TDato{1, 12, 2007};
    if (toGrundlag) {
        Kunde.AntalGrundlag = 2;
        std::memcpy(static_cast<void*>(&Selskab.Grundlag[2]), &Selskab.Grundlag[1], sizeof Selskab.Grundlag[1]);
        Selskab.Grundlag[2].Rente = 1.03;
        Selskab.Grundlag[2].Grunddag = TDato{1, 1, 2000};
        Selskab.Grundlag[1].Grunddag = TDato{1, 1, 2010};
    }
    RunBeregning(0);
    EXPECT_EQ(Prognose.FejlAntal, 0) << FejlBesked(Prognose);
    return ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, false);
}

TEST(Opdeling, TheDefaultCasesFirstRowShowsTheReserveAtItsDate) {
    const TPrognoseVisning v = Beregn(false);
    ASSERT_FALSE(v.Fejl);
    ASSERT_GT(Prognose.AntalAar, 2);
    // row 1 runs up to 1.1.2008: one month of premium is reserved by then
    const long long res = Beloeb(v.prognose, 3, 1);
    EXPECT_GT(res, 100);
    EXPECT_EQ(Beloeb(v.opdelt, 3, 1), res);
}

TEST(Opdeling, TheReservesOfTwoBasesAddUpToTheCoversOnEveryRow) {
    const TPrognoseVisning v = Beregn(true);
    ASSERT_FALSE(v.Fejl);
    const int N = Prognose.AntalAar;
    const int G = 2;
    ASSERT_GT(N, 10);
    bool beggeGrundlag = false;
    for (int c = 1; c <= Kunde.AntalYdelser; ++c) {
        const int blok = 4 * G * (c - 1);
        for (int aar = 1; aar <= N; ++aar) {
            SCOPED_TRACE("cover " + std::to_string(c) + " row " + std::to_string(aar));
            const long long grl1 = Beloeb(v.opdelt, blok + 3, aar);
            const long long grl2 = Beloeb(v.opdelt, blok + 6, aar);
            // each part is rounded to whole kroner on its own
            EXPECT_LE(std::llabs(grl1 + grl2 - Beloeb(v.prognose, 3 * c, aar)), 1);
            beggeGrundlag = beggeGrundlag || (grl1 > 1000 && grl2 > 1000);
        }
    }
    EXPECT_TRUE(beggeGrundlag);
}

}  // namespace
