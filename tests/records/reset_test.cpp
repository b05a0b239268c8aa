// Default case, default bases and default rate tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "records/DecU.h"

namespace {

// Test-owned records (static storage: TSelskab is ~190 KB).
TKunde tKunde;
TYdelser tYdelser;
TPrognoseAar tEndring;
TSelskab tSelskab;

// Fills the records with nonzero bytes, so that a field the reset forgets shows up as garbage
// instead of passing as a lucky zero.
void FillGarbage() {
    std::memset(&tKunde, 0xAB, sizeof tKunde);
    std::memset(&tYdelser, 0xAB, sizeof tYdelser);
    // A pattern of its own makes a kept field recognisable: Maaned must still read 0x5A5A5A5A
    // after the reset.
    std::memset(&tEndring, 0x5A, sizeof tEndring);
    std::memset(&tSelskab, 0xAB, sizeof tSelskab);
    // Set after the fills, which would otherwise overwrite them. Dag must be cleared by the reset,
    // while the extra rate table and the method below must survive it.
    tEndring.Dag = 99;
    tSelskab.EkstraSatser[53][2150] = 4.25f;
    tSelskab.BeregnMetode[6] = 3;
}

// Compares raw bytes, so it is stricter than comparing fields with 0: padding is included, and a
// negative zero would fail.
bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

// Numbers of all types are widened to double, which holds them exactly, so one loop can compare
// everything.
struct Case {
    std::string what;
    double got;
    double want;
};

TEST(ResetKunde, PutsTheDefaultCaseAndBases) {
    FillGarbage();
    ResetKunde(tKunde, tYdelser, tEndring, tSelskab);
    const TKunde& k = tKunde;
    const TSelskab& s = tSelskab;

    // Dates are packed into one number as day, month, year: day 1, month 12, year 2007 gives
    // 1122007. An age has day and month 0, so Udlob packs to plain 65. Fields stored as singles
    // are compared with a widened float literal, since 0.05 and 0.05f differ as doubles.
    std::vector<Case> cases = {
        {"Fodt1", k.Fodt1.day * 1e6 + k.Fodt1.month * 1e4 + k.Fodt1.year, 16091966},
        {"Fodt2", k.Fodt2.day * 1e6 + k.Fodt2.month * 1e4 + k.Fodt2.year, 1011973},
        {"Lbr1", double(k.Lbr1), 1},
        {"Lbr2", double(k.Lbr2), 2},
        {"DTavle1", double(k.DTavle1), 1},
        {"ITavle", double(k.ITavle), 1},
        {"DTavle2", double(k.DTavle2), 1},
        {"PrmFritag", double(k.PrmFritag), 1},
        {"DodStign", double(k.DodStign), 0},
        {"InvStign", double(k.InvStign), 0},
        {"Begynd", k.Begynd.day * 1e6 + k.Begynd.month * 1e4 + k.Begynd.year, 1122007},
        {"Udlob is an age", k.Udlob.day * 1e6 + k.Udlob.month * 1e4 + k.Udlob.year, 65},
        {"Premie", k.Premie, 2500.0},
        {"AMB", k.AMB, 0},
        {"Pensordning", double(k.Pensordning), 0},
        {"Indskud to be found", k.Indskud, -1.0},
        {"OverfortRes", k.OverfortRes, 0},
        {"Lon", k.Lon, 200000.0},
        {"FriholdtRes", k.FriholdtRes, 0},
        {"PrmRate", double(k.PrmRate), 12},
        {"Forfald", double(k.Forfald), 1},
        {"RegManed", double(k.RegManed), 1},
        {"Regulering", double(k.Regulering), 3},
        {"KapCheck", double(k.KapCheck), 0},
        {"Ressikring", double(k.Ressikring), 1},
        {"IkkePensordning", double(k.IkkePensordning), 0},
        {"OmkReserveArt", k.OmkReserveArt, 0},
        {"Faktor429", k.Faktor429, double(0.05f)},
        {"BonusAnv", double(k.BonusAnv), 1},
        {"BonusTid", double(k.BonusTid), 2},
        {"BonusBrug", double(k.BonusBrug), 2},
        {"AntalYdelser", double(k.AntalYdelser), 4},
        {"BeregnArt", double(k.BeregnArt), 0},
        {"GenberegnAar", double(k.GenberegnAar), 0},
        {"FellesAar", double(k.FellesAar), 2012},
        {"AltGrundlag", double(k.AltGrundlag), 0},
        {"AntalGrundlag stays 0", double(k.AntalGrundlag), 0},
        {"Policenummer", double(k.Policenummer), 0},
        {"Postnr", double(k.Postnr), 0},
        {"ValgIndskud[9]", k.ValgIndskud[9], 0},
        {"Vaerdi219[8]", k.Vaerdi219[8], 0},
        {"reserved stretch 675", double(AllZero(k.reserved_675, sizeof k.reserved_675)), 1},
        {"Adresse empty", double(k.Adresse.lengthByte()), 0},
        {"TegnOmk", s.TegnOmk, 11.0},
        {"IndsOmk", s.IndsOmk, 7.0},
        {"PrmGodsRente", s.PrmGodsRente, double(0.09f)},
        {"extra rate tables kept", s.EkstraSatser[53][2150], 4.25},
        {"mortality methods kept", double(s.BeregnMetode[6]), 3},
        {"pending change cleared", double(tEndring.Dag), 0},
        {"rest of EndringAar kept", double(tEndring.Maaned), double(0x5A5A5A5A)},
    };

    // Entry 0 is a filler in these tables, so that the subscripts match the bases, sexes and rows,
    // which count from 1.
    const double rente[9] = {0, 1.015143, 1.0275, 1.045, 1.045, 1.045, 1.045, 1.045, 1.045};
    const int grunddag[9] = {0, 2002, 2000, 1996, 2002, 2002, 2002, 2002, 2002};
    const float kol[3][21] = {
        {},
        {0, 0.15f, 28, 28, 15, 0.012f, 1600, 0.615f, 8, 0.21f, 10, 0.39894229f, 0, 0, 0.15f, 28, 11, 0, 0, 0, 0},
        {0, 0.13f, 24, 20, 12, 0.02f, 2100, 0.915f, 4, 0.21f, 7, 0.39894229f, 0, 0, 0.13f, 24, 7, 0, 0, 0, 0},
    };
    // Both sexes share these values, so the sex is not an index here.
    const float makeham[3][2] = {{0.0004f, 0.0006f}, {5.26f, 5.6f}, {0.048f, 0.04f}};  // [p][d]
    // The bases differ only in Rente and Grunddag among the fields checked here; the Makeham and
    // KolGr values are expected to be the same in all eight.
    for (int b = 1; b <= 8; ++b) {
        const TGrundlag& g = s.Grundlag[b];
        const std::string n = "basis " + std::to_string(b) + " ";
        cases.push_back({n + "Rente", g.Rente, rente[b]});
        // Every basis date falls on day 1 of month 1, which packs to 1010000, so only the year has
        // to be added.
        cases.push_back({n + "Grunddag", g.Grunddag.day * 1e6 + g.Grunddag.month * 1e4 + g.Grunddag.year,
                         1010000.0 + grunddag[b]});
        for (int p = 0; p <= 2; ++p)
            for (int d = 0; d <= 1; ++d)
                for (int sex = 1; sex <= 2; ++sex)
                    cases.push_back({n + "Makeham p" + std::to_string(p) + " d" + std::to_string(d) + " s" +
                                         std::to_string(sex),
                                     g.Makeham[p][d][sex], makeham[p][d]});
        for (int sex = 1; sex <= 2; ++sex)
            for (int r = 1; r <= 20; ++r)
                cases.push_back({n + "KolGr s" + std::to_string(sex) + " r" + std::to_string(r), g.KolGr[sex][r],
                                 kol[sex][r]});
        // These held garbage before the reset, so a 0 here proves that they were written.
        cases.push_back({n + "G82Leve", g.G82Leve(), 0});
        cases.push_back({n + "PrmDivisor", g.PrmDivisor(), 0});
        cases.push_back({n + "Kol", double(g.Kol), 0});
        cases.push_back({n + "Makeham2", g.Makeham2[2][2], 0});
    }

    struct Row {
        float sum;
        int koncnr, evt;
    };
    // Row 0 is a filler again. The sum of -1 in row 4 is an expected stored value, as is the -1 in
    // Prm for all four rows.
    const Row rows[5] = {{}, {600000, 115, 10}, {150000, 415, -1}, {0, 175, 10}, {-1, 125, -1}};
    for (int r = 1; r <= 4; ++r) {
        const TYdelse& y = tYdelser[r];
        const std::string n = "row " + std::to_string(r) + " ";
        cases.push_back({n + "Sum", y.Sum, rows[r].sum});
        cases.push_back({n + "Prm", y.Prm, -1.0});
        cases.push_back({n + "Koncnr", double(y.Koncnr), double(rows[r].koncnr)});
        cases.push_back({n + "Evt", double(y.Evt), double(rows[r].evt)});
        cases.push_back({n + "Sudl", double(y.Sudl), -1});
        cases.push_back({n + "Pudl", double(y.Pudl), -1});
        cases.push_back({n + "FL blank", double(y.FL), double(' ')});
        cases.push_back({n + "SumGrl[1]", y.SumGrl[1], 0});
        cases.push_back({n + "Skattekode", double(y.Skattekode), 0});
    }
    // The unused rows are compared byte by byte over their full size, so a new field in the row
    // type is covered without a change here.
    for (int r = 5; r <= 15; ++r)
        cases.push_back({"row " + std::to_string(r) + " all zero", double(AllZero(&tYdelser[r], sizeof(TYdelse))), 1});

    // EXPECT lets the loop run on after a mismatch, so one run names every wrong field.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // Kept out of the table because a Case holds only numbers.
    EXPECT_EQ(k.Navn.str(), "navn1");
}

TEST(ResetKunde, GlobalFormLeavesEventsAndResultsAlone) {
    // Events and results are cleared and then given a few marks, which must come through the reset
    // unchanged. The pending change and the row count set after them are the opposite: both must
    // be replaced.
    std::memset(&Hendelser, 0, sizeof Hendelser);
    std::memset(&Prognose, 0, sizeof Prognose);
    Hendelser.Antal = 2;
    Hendelser.Hendelse[2].Kode = 130;
    Prognose.AntalAar = 7;
    Prognose.FejlAntal = 3;
    Prognose.Aar[65].Dag = 99;
    MarkerEndring(EndringAar);
    Kunde.AntalYdelser = 12;

    // Only Selskab is passed; the customer, the rows and the pending change are taken from the
    // globals.
    ResetKunde(Selskab);

    EXPECT_EQ(+Kunde.AntalYdelser, 4);
    EXPECT_EQ(+Ydelser[1].Koncnr, 115);
    EXPECT_FALSE(EndringVenter(EndringAar));
    EXPECT_EQ(+Hendelser.Antal, 2);
    EXPECT_EQ(+Hendelser.Hendelse[2].Kode, 130);
    EXPECT_EQ(+Prognose.AntalAar, 7);
    EXPECT_EQ(+Prognose.FejlAntal, 3);
    EXPECT_EQ(+Prognose.Aar[65].Dag, 99);
    // Shows that this form fills the rate tables too, here with the value for 2001.
    EXPECT_FLOAT_EQ(+Selskab.Grundlag[4].Satser[2001].StkPrm, 368.0f);
}

// Rate table defaults, read through the rate-kind accessor. rel = 0: exact.
struct SatsCase {
    // kind is the number that SatsVaerdi takes. rel is a share of want, so a row that wants 0 has
    // to be exact.
    int basis, year, kind;
    double want, rel;
};

// Covers the three sources of a rate: the template in row 2090 of basis 1, the history of the
// early years, and yearly growth of 2 per cent from 2001 on for the amounts that are indexed.
TEST(ResetSatser, FillsTheRateTables) {
    FillGarbage();
    ResetKunde(tKunde, tYdelser, tEndring, tSelskab);

    // Expected values are computed in double, while the table is rounded to single each year, so
    // the grown values need a tolerance. After the 88 steps from 2001 to 2089 the rounding has
    // added up, hence 1e-5 there instead of 1e-6.
    const double g = 1.02;
    const SatsCase cases[] = {
        {1, 2090, 12, 350, 0},              // template StkPrm, unindexed
        {2, 2090, 12, 0, 0},                // row 2090 of bases 2..8 not written
        {8, 2090, 0, 0, 0},
        {1, 1991, 12, 281, 0},
        {1, 2001, 12, 368, 0},
        {1, 2002, 12, 368 * g, 1e-6},
        {1, 2003, 12, 368 * g * g, 1e-6},
        {5, 2003, 12, 368 * g * g, 1e-6},
        {8, 2089, 12, 368 * std::pow(g, 88), 1e-5},
        {1, 2001, 14, 10, 0},               // RateOmk history
        {1, 1991, 14, 8, 0},
        {1, 2002, 14, 10 * g, 1e-6},        // grows from 2001's 10, not from the template's 7
        {1, 2090, 14, 7, 0},
        {3, 1991, 28, 28400, 0},
        {3, 2001, 28, 36500, 0},
        {3, 2002, 28, 36500 * g, 1e-6},
        {1, 2001, 13, 1000, 0},             // StkInds: no history, grows from the template
        {1, 2002, 13, 1000 * g, 1e-6},
        {2, 1992, 32, 0, 0},                // AMB history
        {2, 1993, 32, double(0.04f), 0},
        {2, 1996, 32, double(0.07f), 0},
        {2, 2050, 32, double(0.08f), 0},
        {4, 2040, 10, 0.06, 0},             // PrmFradrag is a double
        {4, 2040, 11, double(0.06f), 0},
        {6, 2050, 0, double(0.045f), 0},
        {6, 2050, 1, double(0.05f), 0},
        {7, 1995, 2, 1.0, 0},
        {7, 1995, 9, 1.0, 0},
        {7, 2089, 22, double(0.02f), 0},
        {7, 2089, 25, double(0.02f), 0},
        {7, 2089, 27, double(0.1f), 0},
        {7, 2089, 29, 1.0, 0},
        {7, 2089, 30, double(0.95f), 0},
        {7, 2089, 31, 1.0, 0},
        {2, 2030, 16, 0, 0},                // rebate steps stay 0
        {2, 2030, 15, 0, 0},
        {2, 2030, 34, 0, 0},
    };
    for (const SatsCase& c : cases) {
        const double v = SatsVaerdi(tSelskab, c.kind, c.basis, c.year);
        if (c.rel == 0)
            EXPECT_EQ(v, c.want) << "basis " << c.basis << " year " << c.year << " kind " << c.kind;
        else
            EXPECT_NEAR(v, c.want, std::abs(c.want) * c.rel)
                << "basis " << c.basis << " year " << c.year << " kind " << c.kind;
    }
    // The reserved fields of the template row get values too, although no rate kind reaches them.
    EXPECT_EQ(+tSelskab.Grundlag[1].Satser[2090].reserved_8, 0.045f);
    EXPECT_EQ(+tSelskab.Grundlag[1].Satser[2090].reserved_124, 0.4f);
    // One rounding per year: 2003 is 2002's stored single times 1.02.
    const float g32 = 1.0f + 0.02f;
    // The product is formed in long double and rounded once by the cast. The factor is the single
    // 1.02f, not the double 1.02, and equality is exact, so a change in either the precision or
    // the order of rounding fails here.
    EXPECT_EQ(+tSelskab.Grundlag[1].Satser[2003].StkPrm,
              static_cast<float>(static_cast<long double>(tSelskab.Grundlag[1].Satser[2002].StkPrm) * g32));
}

// Tells the two resets apart: ResetKunde puts the whole default case in place, while ResetSatser
// alone rewrites the rate tables and takes the template fields it does not set itself from
// whatever row 2090 of basis 1 holds.
TEST(ResetSatser, AloneKeepsAndSpreadsTheTemplatesOtherFields) {
    FillGarbage();
    ResetKunde(tKunde, tYdelser, tEndring, tSelskab);
    // A reference into the template row, so these changes are in place before ResetSatser runs and
    // spreads them.
    TSats& t = tSelskab.Grundlag[1].Satser[2090];
    t.Gruppeliv[3] = 1234.0f;
    t.NulKuponRente = 0.031f;
    t.ResOmkGraense[4] = 50000.0f;
    // Unlike the three fields above, StkPrm has a default of its own, so this 1 must be replaced
    // by 350.
    t.StkPrm = 1.0f;
    // Row 2090 of the other bases is not touched by ResetSatser. The zeros that the previous test
    // finds there come from ResetKunde.
    tSelskab.Grundlag[2].Satser[2090].StkPrm = 999.0f;
    tSelskab.Grundlag[3].Rente = 1.02;
    tSelskab.TegnOmk = 9.0f;

    ResetSatser(tSelskab);

    EXPECT_EQ(+t.StkPrm, 350.0f);
    EXPECT_EQ(+t.Gruppeliv[3], 1234.0f);
    // Gruppeliv and NulKuponRente are spread as they are, without growth: the value in 2060 equals
    // the template's exactly.
    EXPECT_EQ(+tSelskab.Grundlag[4].Satser[1995].Gruppeliv[3], 1234.0f);
    EXPECT_EQ(+tSelskab.Grundlag[7].Satser[2060].NulKuponRente, 0.031f);
    EXPECT_EQ(+tSelskab.Grundlag[5].Satser[2001].ResOmkGraense[4], 50000.0f);
    // ResOmkGraense is indexed: 50000 holds in 2001, and 2002 is 50000 times 1.02, or 51000,
    // within single precision.
    EXPECT_NEAR(tSelskab.Grundlag[5].Satser[2002].ResOmkGraense[4], 51000.0, 51000.0 * 1e-6);
    EXPECT_EQ(+tSelskab.Grundlag[2].Satser[2090].StkPrm, 999.0f);
    // Neither value is a default: ResetKunde would have put 1.045 and 11 here, so they show that
    // ResetSatser stays within the rate tables.
    EXPECT_EQ(+tSelskab.Grundlag[3].Rente, 1.02);
    EXPECT_EQ(+tSelskab.TegnOmk, 9.0f);
}

}  // namespace
