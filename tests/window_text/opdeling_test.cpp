// The breakdown of one year: the texts of the builders and what a
// double-click does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "exchange/Eksport.h"
#include "format/Format.h"
#include "platform/RecordingRegneark.h"
#include "records/DecU.h"
#include "window/text/Opdeling.h"

namespace {

// Amounts are compared through the formatter the builders are expected to match, 13 characters
// wide with two decimals.
std::string K(float v) { return FloatStr13_2(v); }

// Sets up a small calculation with one cover, two bases and three result years. Some amounts grow
// with the year and others stay fixed, so that an expected text reveals which year and which field
// a builder read.
class Delvaerdier : public ::testing::Test {
protected:
    std::unique_ptr<TPrognose> p = std::make_unique<TPrognose>();
    std::unique_ptr<TSelskab> s = std::make_unique<TSelskab>();
    TKunde k{};
    TYdelser yd{};

    void SetUp() override {
        // Whatever SetUp does not fill must be 0, since several tests expect 0.00 for amounts that
        // are not set here.
        std::memset(static_cast<void*>(p.get()), 0, sizeof *p);
        std::memset(static_cast<void*>(s.get()), 0, sizeof *s);
        k.AntalGrundlag = 2;
        k.RegManed = 1;
        // The interest is stored as a factor: 1.045 is written as 4.5 %, as R works out.
        s->Grundlag[1].Rente = 1.045;
        s->Grundlag[2].Rente = 1.02;
        s->Grundlag[1].PrmDivisor() = 2.0f;
        s->Grundlag[2].PrmDivisor() = 4.0f;
        yd[1].Koncnr = 811;
        p->AntalAar = 3;
        for (int y = 1; y <= 3; ++y) {
            TPrognoseAar& a = p->Aar[y];
            a.Dag = 1;
            a.Maaned = 1;
            // Rows 1 to 3 start on 1 January of 2024, 2025 and 2026.
            a.Aar = 2023 + y;
            a.Total.AntalYdelser() = 1;
            a.Total.Kobekraft() = 0.5f;
            TYdelseAar& d = a.Ydelse[1];
            // Grows with the year while the basis shares stay at 60 and 40. In year 2 the cover
            // shows 200 but the bases still 60 and 40, so the shares are read and not worked out
            // from the total.
            d.InvPrm = 100.0f * y;
            d.RisikoSumInv = 5000.0f;
            d.InvPrmGrl[1] = 60.0f;
            d.InvPrmGrl[2] = 40.0f;
            d.RisikoSumInvGrl[1] = 3000.0f;
            d.RisikoSumInvGrl[2] = 2000.0f;
            // Includes the deposit: the text for column 2 shows 1200 - 200 = 1000 as premium and
            // 200 as deposit.
            d.Indbetalt = 1200.0f;
            d.Indskud = 200.0f;
            d.AMB = 96.0f;
            d.Bonus = 50.0f;
            d.DelbonusGrl[1] = 30.0f;
            d.DelbonusGrl[2] = 20.0f;
            d.Overrente = 7.0f * y;
            d.Res = 10000.0f;
            d.SumGrl[1] = 1000.0f * y;
            d.PrmGrl[1] = 100.0f * y;
            d.ResGrl[1] = 9000.0f;
            d.PassivGrl[1] = 500.0f;
            d.AktivGrl[1] = 20.0f;
            d.SumGrl[2] = 0.0f;  // a divisor of 0: written as 0.00
            // Not quite 0, yet the unit value is expected as a plain 0.00, just as for the divisor
            // of 0 above.
            d.PrmGrl[2] = 0.005f;
        }
    }
    std::string T(int y, int j, long double f = 1.0L) { return OpdelingTekst(y, j, f, *p, k, yd, *s); }
    // A basis that SetUp leaves at 0 gives (0 - 1) * 100 = -100, which is what R(5) looks for
    // further down.
    std::string R(int g) { return FloatStr7_5(static_cast<float>((s->Grundlag[g].Rente - 1.0) * 100.0)); }
};

// Premiums are stored as positive amounts and shown with a minus, while the risk sums keep their
// sign.
TEST_F(Delvaerdier, TableBuilderWithItsPlainBasisSection) {
    EXPECT_EQ(T(2, 4), "\n Præmie for invalidedækning\n" + std::string("811") + K(-200) + K(5000) + "\n" + R(1) +
                           K(-60) + K(3000) + "\n" + R(2) + K(-40) + K(2000) + "\n" + "\n");
    k.AntalGrundlag = 1;  // one basis: no basis lines
    EXPECT_EQ(T(2, 4), "\n Præmie for invalidedækning\n811" + K(-200) + K(5000) + "\n");
    // Amounts times the factor, rates unchanged.
    k.AntalGrundlag = 2;
    EXPECT_EQ(T(2, 4, 0.5L), "\n Præmie for invalidedækning\n811" + K(-100) + K(2500) + "\n" + R(1) + K(-30) +
                                 K(1500) + "\n" + R(2) + K(-20) + K(1000) + "\n\n");
}

TEST_F(Delvaerdier, AnAmountThatRoundsToNothingHasNoSign) {
    // no death cost: its negation is no "-0.00"; a tiny negative neither
    p->Aar[1].Ydelse[1].PrmOmk = -0.004f;
    EXPECT_EQ(T(1, 6), "\nPræmie for dødsfaldsdækning\n811" + K(0) + K(0) + "\n" + R(1) + K(0) + K(0) + "\n" + R(2) +
                           K(0) + K(0) + "\n\n");
    EXPECT_EQ(T(1, 7), "\n Præmie og stk omkostninger\n811" + K(0) + K(0) + "\n");
    // Pins the text of zero itself; without it, a "-0.00" from the formatter could stand on both
    // sides of the comparisons above and pass.
    EXPECT_EQ(K(0), "         0.00");
}

TEST_F(Delvaerdier, SpecialBuilders) {
    EXPECT_EQ(T(1, 2), "\nindbetalt præmie, indskud og AMB\n811 ; " + K(1000) + " ; " + K(200) + " ;" + K(96) + "\n");
    // Bonus: headed section; "FriRen=" only after the first year.
    const std::string bonus = "811" + K(50) + "\n" + "\nFordelt på grundlag:\n" + R(1) + K(30) + "\n" + R(2) + K(20) +
                              "\n\n";
    EXPECT_EQ(T(1, 11), "\nBonus\n" + bonus + "\n");
    // The amount belongs to the year before: year 2 shows the 7 of year 1, not its own 14.
    EXPECT_EQ(T(2, 11), "\nBonus\n" + bonus + "FriRen=" + K(7) + "\n");
    // Unused bonus: every basis 0.00 while the cover's own is 0.
    EXPECT_EQ(T(1, 15), "\nOpsamlet bonus som ikke er anvendt til forsikringsdækning.\n811" + K(0) + "\n" +
                            "\nFordelt på grundlag:\n" + R(1) + K(0) + "\n" + R(2) + K(0) + "\n\n");
    EXPECT_EQ(T(1, 14), "\nOverført præmie pr. grundform\n811Overført prm =" + K(0) + "\nRistorno prm =" + K(0) +
                            "\nRistorno omk =" + K(0) + "\nRistorno stk =" + K(0) + "\nRistorno AMB =" + K(0) + "\n\n");
}

TEST_F(Delvaerdier, PrimoReserveTableWithItsUnitValues) {
    const std::string hoved = "grundlag;sum;præmie;reserve;passiv;aktiv;enhedspassiv;enhedsaktiv\n";
    // div scales the divisors only, not the amounts listed. For year 1 the unit values are 500 /
    // 1000 = 0.5 and 2 * 20 / 100 = 0.4, where the 2 is the PrmDivisor of basis 1.
    auto linje1 = [&](int y, int div) {
        return R(1) + "; " + K(1000.0f * y) + "; " + K(100.0f * y) + "; " + K(9000) + "; " + K(500) + "; " + K(20) +
               "; " + FloatStr7_6(500.0f / (1000.0f * div)) + "; " + FloatStr7_6(2.0f * 20.0f / (100.0f * div)) +
               "; \n";
    };
    const std::string linje2 = R(2) + "; " + K(0) + "; " + K(0.005f) + "; " + K(0) + "; " + K(0) + "; " + K(0) +
                               "; " + K(0) + "; " + K(0) + "; \n";
    const std::string daekning = "811 =;" + K(10000) + "\n" + hoved;
    EXPECT_EQ(T(1, 18), "\nPrimo Reserve pr grundform\n" + daekning + linje1(1, 1) + linje2 + "\n");
    // At the regulation month (month - 1 = RegManed) the divisors are the year before's.
    p->Aar[3].Maaned = 2;
    // Year 3 still lists its own sum of 3000 and premium of 300, but divides by the 2000 and 200
    // of year 2, giving 0.25 and 0.2.
    EXPECT_EQ(T(3, 18), "\nPrimo Reserve pr grundform\n" + daekning + linje1(3, 2) + linje2 + "\n");
    // One basis still lists it; year-dependent zero-coupon interest lists five.
    k.AntalGrundlag = 1;
    EXPECT_EQ(T(1, 18), "\nPrimo Reserve pr grundform\n" + daekning + linje1(1, 1) + "\n");
    k.NulKupon = 1;
    const std::string fem = T(1, 18);
    EXPECT_NE(fem.find("\n" + R(5) + "; "), std::string::npos);
    // Two line breaks around the title, one each after the cover line and the column heads, five
    // basis lines and the closing blank line: 10 in all.
    EXPECT_EQ(std::count(fem.begin(), fem.end(), '\n'), 2 + 2 + 5 + 1);
}

TEST_F(Delvaerdier, Clicks) {
    // The defaults describe a click on the account page of current results, without purchasing
    // power.
    auto klik = [&](int y, int j, bool aktuel = true, bool konto = true, bool kobekraft = false) {
        return DepotKlik(y, j, aktuel, konto, kobekraft, *p, k, yd, *s);
    };
    // Results that are no longer current give no response.
    EXPECT_EQ(klik(1, 4, false).Hvad, TOpdelingKlik::Intet);
    EXPECT_EQ(klik(0, 4).Hvad, TOpdelingKlik::Intet);
    EXPECT_EQ(klik(100, 4).Hvad, TOpdelingKlik::Intet);  // past the year records
    EXPECT_EQ(klik(100, 0).Hvad, TOpdelingKlik::Intet);
    // A row past the result years holds an earlier, longer calculation's records:
    // neither shown nor recalculated from.
    p->Aar[4] = p->Aar[3];
    for (const int j : {0, 4, 12}) {
        EXPECT_EQ(klik(4, j).Hvad, TOpdelingKlik::Intet) << j;
        EXPECT_EQ(klik(4, j, true, false).Hvad, TOpdelingKlik::Intet) << j;
    }
    EXPECT_EQ(klik(3, 0).Hvad, TOpdelingKlik::Genberegn);  // the last result year still is one
    // On the other pages only column 0 responds, as the next click shows.
    EXPECT_EQ(klik(2, 4, true, false).Hvad, TOpdelingKlik::Intet);  // another page
    const TOpdelingKlik genberegn = klik(2, 0, true, false);
    EXPECT_EQ(genberegn.Hvad, TOpdelingKlik::Genberegn);
    // Row 2 starts in 2025, and the recalculation is to run from the year before.
    EXPECT_EQ(genberegn.GenberegnAar, 2024);
    const TOpdelingKlik vis = klik(2, 4);
    EXPECT_EQ(vis.Hvad, TOpdelingKlik::Vis);
    EXPECT_EQ(vis.Tekst, "Værdier pr. grundform frem til 01.01.25" + T(2, 4));
    // With purchasing power on, the amounts are multiplied by the year's Kobekraft of 0.5; the
    // heading stays the same.
    EXPECT_EQ(klik(2, 4, true, true, true).Tekst, "Værdier pr. grundform frem til 01.01.25" + T(2, 4, 0.5L));
    EXPECT_EQ(klik(2, 12).Tekst, " Gruppelivspræmie pr. grundform kan ikke beregnes");
    // A column without a builder still gives the heading, with nothing after it.
    EXPECT_EQ(klik(2, 25).Tekst, "Værdier pr. grundform frem til 01.01.25");
    // Row 60 must lie within the result years, or the click would be turned away for that reason
    // instead.
    p->AntalAar = 60;
    p->Aar[60].Aar = 2083;
    p->Aar[60].Maaned = 1;
    p->Aar[60].Dag = 1;
    EXPECT_EQ(klik(60, 0).Tekst, "Værdier pr. grundform frem til 01.01.83");  // no recalculation from row 50 on
    EXPECT_EQ(klik(60, 0, true, false).Hvad, TOpdelingKlik::Intet);
}

TEST_F(Delvaerdier, ACountByteOf200StaysInsideTheCovers) {
    p->Aar[2].Total.AntalYdelser() = 200;
    // Both counts are far above what the records hold, so the builders have to limit them before
    // using them as loop bounds.
    k.AntalGrundlag = 200;
    // Covers and bases are checked arrays: a read past them would throw.
    for (int j = 0; j <= 30; ++j) EXPECT_NO_THROW(T(2, j)) << j;
    const std::string t = T(2, 3);
    // The title accounts for two line breaks, which leaves 15 cover lines out of the 200 claimed.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 2 + 15);
}

TEST_F(Delvaerdier, NoCopiesEvenWithStartExcelOffAndLeavesIt) {
    RecordingRegneark regneark;
    regneark.Skabeloner = {MappeSti("", SkabelonNavn)};
    InstallRegneark(&regneark);
    // The copy reads the global customer, not the fixture's k.
    Kunde.StartExcel = 0;
    KopierOpdeling("a;b\n");
    // Removed before the assertions, since a failed ASSERT returns at once and would leave a
    // pointer to a local object installed.
    InstallRegneark(nullptr);
    EXPECT_EQ(+Kunde.StartExcel, 0);
    // Stops the test before operation 4 is read from a list that is too short.
    ASSERT_EQ(regneark.Operationer().size(), 7u);
    EXPECT_EQ(regneark.Operationer()[4], "SetTitel Fremvisninger af delværdier");
}

}  // namespace
