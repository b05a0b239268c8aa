// The rate grid: kinds, formats, row scheme, the basis-1 rule and the fill.
#include <cmath>

#include "side_fixture.h"
#include "window/text/SatserGrid.h"

namespace {

using SatsGrid = SideTest;

// The grid row that shows a table row (year) for a kind.
int GridRaekke(TSatsArt art, int aar) { return SatsAlderRaekker(art) ? aar - 1982 - 15 : aar - 1990; }

// Each case makes a round trip: a value is stored and shown as text, the store is spoiled, and the
// text is read back. What returns is therefore the displayed precision, not the stored one:
// 0.123456 shows as "0.12346" and comes back as 0.12346f.
TEST_F(SatsGrid, ValuesShowAndReadBackToTheDisplayPrecision) {
    struct Fall {
        TSatsArt art;
        int basis, aar;
        double gemt;
        const char* tekst;
        // Compared with EXPECT_EQ, so single fields need the f suffix: 0.05f widened to double is
        // not 0.05. Kind 10 is a double field and takes 0.06226 without it.
        double tilbage;
    };
    // The years also reach both ends of the two row schemes: 1991 and 2075 are rows 1 and 85 by
    // calendar year, 1998 (age 16) and 2082 (age 100) are rows 1 and 85 by age.
    const Fall fald[] = {
        {0, 2, 2000, 0.0456789, "0.04567890", 0.0456789f},
        {1, 5, 2075, 0.05, "0.05000000", 0.05f},
        {10, 1, 2010, 0.0622612345, "0.06226", 0.06226},  // a double, shown through a single
        {12, 1, 2006, 412.6, "       413", 413.0f},
        {28, 1, 1991, 32000.4, "     32000", 32000.0f},
        {3, 4, 2022, 0.123456, "0.12346", 0.12346f},      // age 40
        {30, 1, 2082, 0.95, "0.95000", 0.95f},            // age 100
        {46, 1, 2032, 0.001234567, "0.00123457", 0.00123457f},
        {47, 1, 1998, -1.0, "", -1.0},                    // blank; age 16
        {31, 3, 2040, 0.8, "0.80000", 0.8f},
    };
    for (const Fall& f : fald) {
        SetSatsVaerdi(sag->s, f.art, f.basis, f.aar, f.gemt);
        ShowSatserGrid(form.Satser, sag->s, f.art, f.basis, "Grundlag " + std::to_string(f.basis));
        // For kind 3 the year 2022 gives 2022 - 1982 - 15 = row 25, which is age 40; for kind 0
        // the year 2000 gives row 10.
        const int r = GridRaekke(f.art, f.aar);
        EXPECT_EQ(form.Satser.Celle(1, r), f.tekst) << f.art;
        EXPECT_EQ(SatsRaekkeAar(form.Satser.Celle(0, r)), f.aar) << f.art;
        // Without this 7.0 a read that stored nothing would still find the first value and pass.
        SetSatsVaerdi(sag->s, f.art, f.basis, f.aar, 7.0);
        ReadSatserGrid(form.Satser, sag->s, f.art, f.basis);
        EXPECT_EQ(SatsVaerdi(sag->s, f.art, f.basis, f.aar), f.tilbage) << f.art;
    }
    EXPECT_EQ(Prognose.FejlAntal, 0) << Beskeder();
}

TEST_F(SatsGrid, RowScheme) {
    ShowSatserGrid(form.Satser, sag->s, 0, 2, "Grundlag 2");
    EXPECT_EQ(form.Satser.Celle(0, 0), " År");
    EXPECT_EQ(form.Satser.Celle(1, 0), "Grundlag 2");
    EXPECT_EQ(form.Satser.Celle(0, 1), "1991");
    // Row r holds year 1990 + r, so the 85 rows end at 2075 and row 86 must stay empty.
    EXPECT_EQ(form.Satser.Celle(0, 85), "2075");
    EXPECT_EQ(form.Satser.Celle(0, 86), "");
    ShowSatserGrid(form.Satser, sag->s, 27, 1, "Grundlag 1");
    EXPECT_EQ(form.Satser.Celle(0, 0), "Alder");
    EXPECT_EQ(form.Satser.Celle(0, 1), " 16");
    EXPECT_EQ(form.Satser.Celle(0, 25), " 40");
    EXPECT_EQ(form.Satser.Celle(0, 85), " 100");
    // An age label turns back into its table year as 1982 + 40 = 2022; text that is no number
    // gives -1.
    EXPECT_EQ(SatsRaekkeAar(" 40"), 2022);
    EXPECT_EQ(SatsRaekkeAar("x"), -1);
    // An edit at age 40 lands in table row 2022.
    form.Satser.SetCelle(1, 25, "0.25");
    ReadSatserGrid(form.Satser, sag->s, 27, 1);
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[2022].PensionsPctAlder), 0.25f);
    // A bad cell is reported and stored blank.
    form.Satser.SetCelle(1, 26, "abc");
    ReadSatserGrid(form.Satser, sag->s, 27, 1);
    // Row 26 is age 41, hence year 2023. The -1 stored here is the same value that shows as an
    // empty cell.
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[2023].PensionsPctAlder), -1.0f);
    EXPECT_EQ(Val(Prognose.FejlAntal), 99);
}

TEST_F(SatsGrid, KindsAndTheBasisOneRule) {
    // Adding the bool results counts the kinds in each group, so a kind that moves into or out of
    // a group changes a total even if it is not listed below.
    int alder = 0, kun1 = 0;
    for (TSatsArt art = 0; art < SatsArtAntal; ++art) {
        alder += SatsAlderRaekker(art);
        kun1 += SatsKunGrundlag1(art);
    }
    EXPECT_EQ(alder, 9);
    EXPECT_EQ(kun1, 37);
    struct Fall {
        TSatsArt art;
        bool kun1;
        TSatsFormat format;
    };
    for (const Fall f : {Fall{0, false, TSatsFormat::F9_8}, Fall{9, false, TSatsFormat::F7_5},
                         Fall{10, true, TSatsFormat::F7_5}, Fall{15, true, TSatsFormat::F10_0},
                         Fall{28, true, TSatsFormat::F10_0}, Fall{31, false, TSatsFormat::F7_5},
                         Fall{43, true, TSatsFormat::F9_8}, Fall{47, true, TSatsFormat::F9_8}}) {
        EXPECT_EQ(SatsKunGrundlag1(f.art), f.kun1) << f.art;
        EXPECT_EQ(SatsFormat(f.art), f.format) << f.art;
    }
    // The kind's name is padded with blanks in the message, and the comparison includes them.
    EXPECT_EQ(Grundlag1Besked(28), "\nKapitalmaximum.                               \nskal ændres under grundlag 1.\n"
                                   "Retter grundlag til 1\n");
}

TEST_F(SatsGrid, ReadSatsKolonneInYearOrder) {
    // Each year gets a value made from its own number, so a column shifted by one place shows at
    // once.
    for (int aar = 1991; aar <= 2090; ++aar) {
        sag->s.Grundlag[2].Satser[aar].Kontorente = static_cast<float>(aar) / 10000.0f;
        sag->s.Grundlag[1].Satser[aar].PrmFradrag = aar / 100000.0;
    }
    TSatsKolonne k{};
    ReadSatsKolonne(sag->s, 0, 2, k);
    // Element n holds year 1990 + n: k[1] is 1991 / 10000 and k[90] is 2080 / 10000.
    EXPECT_EQ(k[1], 0.1991f);
    EXPECT_EQ(k[90], 0.2080f);
    ReadSatsKolonne(sag->s, 10, 1, k);
    // PrmFradrag is stored as a double and narrowed to single in the column, so the expected value
    // is narrowed too.
    EXPECT_EQ(k[10], static_cast<float>(2000 / 100000.0));
}

TEST_F(SatsGrid, FillFromAYearOrEveryAge) {
    for (int aar = 1991; aar <= 2090; ++aar) sag->s.Grundlag[1].Satser[aar].PristalInflation = 0.02f;
    // One year with a different rate shows which year's inflation the fill uses. The step from
    // 2010 to 2011 must take the 10% of 2011, 350 x 1.1 = 385; the 2% of 2010 would give 357.
    sag->s.Grundlag[1].Satser[2011].PristalInflation = 0.1f;
    ShowSatserGrid(form.Satser, sag->s, 0, 1, "Grundlag 1");
    // The text before the first filled year is kept, to prove that the fill does not reach back.
    const std::string foer = form.Satser.Celle(1, GridRaekke(0, 2009));
    EXPECT_TRUE(Bopdater(form.Satser, sag->s, "0.05", "2010", false));
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(0, 2009)), foer);
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(0, 2010)), "0.05000000");
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(0, 2075)), "0.05000000");

    ShowSatserGrid(form.Satser, sag->s, 15, 1, "Grundlag 1");
    EXPECT_TRUE(Bopdater(form.Satser, sag->s, "350", "2010", true));
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(15, 2010)), "     350");
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(15, 2011)), "     385");
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(15, 2012)), "     393");  // 385 x 1.02

    ShowSatserGrid(form.Satser, sag->s, 15, 1, "Grundlag 1");
    EXPECT_TRUE(Bopdater(form.Satser, sag->s, "7", "", false));
    EXPECT_NE(form.Satser.Celle(1, GridRaekke(15, 1995)), "7.00000000");
    // With no year given, 1996 is filled and 1995 is not. This fill without regulation writes
    // eight decimals even for kind 15, whose regulated fill above gives whole numbers.
    EXPECT_EQ(form.Satser.Celle(1, GridRaekke(15, 1996)), "7.00000000");

    // Age kinds: every age, and no regulation (the index is by calendar year).
    ShowSatserGrid(form.Satser, sag->s, 29, 1, "Grundlag 1");
    // Regulation is asked for, yet all 85 rows must hold the same number.
    EXPECT_TRUE(Bopdater(form.Satser, sag->s, "0.5", "", true));
    for (int r = 1; r <= 85; ++r) EXPECT_EQ(form.Satser.Celle(1, r), "0.50000000") << r;

    // Nothing to fill.
    ShowSatserGrid(form.Satser, sag->s, 0, 1, "Grundlag 1");
    const TTekstGrid for_ = form.Satser;
    // An empty value makes the fill return false, and the copy taken before the call shows that no
    // row's text changed.
    EXPECT_FALSE(Bopdater(form.Satser, sag->s, "", "2000", false));
    for (int r = 1; r <= 85; ++r) EXPECT_EQ(form.Satser.Celle(1, r), for_.Celle(1, r));
    EXPECT_EQ(Prognose.FejlAntal, 0) << Beskeder();
}

}  // namespace
