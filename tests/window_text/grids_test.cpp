// The result grids' contents, from small results made here and from the
// default case's own calculation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "calculation/Beregning.h"
#include "calculation/fop.h"
#include "records/DecU.h"
#include "format/Format.h"
#include "window/text/ResultGrids.h"
#include "window/text/presets.h"

namespace {

// Owns one set of result records on the heap, so that a test can change single fields without
// touching the globals. The unique_ptr members make it movable but not copyable, which is enough
// for Lav to return it by value.
struct Resultat {
    std::unique_ptr<TPrognose> p = std::make_unique<TPrognose>();
    std::unique_ptr<TKunde> k = std::make_unique<TKunde>();
    std::unique_ptr<TYdelser> y = std::make_unique<TYdelser>();
    std::unique_ptr<TSelskab> s = std::make_unique<TSelskab>();
    std::unique_ptr<TPrognoseAar> fop = std::make_unique<TPrognoseAar>();

    Resultat() {
        // All bytes start at zero, so a field that neither Lav nor the test sets reads as 0, and
        // the expected texts do not depend on what the constructors did.
        std::memset(static_cast<void*>(fop.get()), 0, sizeof(TPrognoseAar));
        std::memset(static_cast<void*>(p.get()), 0, sizeof(TPrognose));
        std::memset(static_cast<void*>(k.get()), 0, sizeof(TKunde));
        std::memset(static_cast<void*>(y.get()), 0, sizeof(TYdelser));
        std::memset(static_cast<void*>(s.get()), 0, sizeof(TSelskab));
    }

    // n years of c covers on g bases; cover i has concession number 100 + i.
    static Resultat Lav(int aar, int daekninger, int grundlag) {
        Resultat r;
        r.p->AntalAar = aar;
        r.p->PremieIalt = 1000.0f;
        r.k->AntalYdelser = daekninger;
        r.k->AntalGrundlag = grundlag;
        r.k->PrmRate = 12;
        r.k->FopDato = TDato{1, 1, 2030};
        // Basis k gets k x 1.5 percent: 1.015, 1.03, 1.045 and so on, so a heading tells which
        // basis it came from.
        for (int k = 1; k <= 8; ++k) r.s->Grundlag[k].Rente = 1.0 + 0.015 * k;
        for (int c = 1; c <= 15; ++c) {
            (*r.y)[c].Koncnr = 100 + c;
            (*r.y)[c].Skattekode = 1;
        }
        // Dates, ages and purchasing power go into all 65 year slots, also behind the last counted
        // year; the amounts stop at aar.
        for (int a = 1; a <= 65; ++a) {
            TPrognoseAar& y = r.p->Aar[a];
            y.Dag = 1;
            y.Maaned = 1;
            y.Aar = 2000 + a;
            y.AlderAar = 40 + a;
            y.Total.AntalYdelser() = static_cast<uint8_t>(daekninger);
            y.Total.Kobekraft() = 0.5f;
            for (int c = 1; c <= 15; ++c) {
                TYdelseAar& d = y.Ydelse[c];
                if (a > aar) continue;
                // The amounts carry cover and year in their digits: cover 2 in year 3 has Sum
                // 2003, Prm 203, Res 20030 and UltimoKonto 10003. A value from the wrong column or
                // row therefore shows.
                d.Sum = 1000.0f * c + a;
                d.Prm = 100.0f * c + a;
                d.Res = 10000.0f * c + 10 * a;
                d.UltimoKonto = 5000.0f * c + a;
                d.Udbetalt = 7.0f;
                d.Indbetalt = 1200.0f;
                d.AMB = 100.0f;
                d.Konto1 = 50.0f;
                d.Bonus = 20.0f;
                for (int k = 1; k <= 8; ++k) {
                    // Per basis the amounts depend on k alone and are the same for each cover and
                    // counted year.
                    d.SumGrl[k] = 10.0f * k;
                    d.PrmGrl[k] = 1.0f * k;
                    d.ResGrl[k] = 100.0f * k;
                }
            }
        }
        return r;
    }

    // Hands over the records of this object where the default-case tests hand over the globals.
    TPrognoseVisning Vis(bool kobekraft = false) { return ShowPrognoseTekster(*p, *fop, *k, *y, *s, kobekraft); }
};

// Blanks, an optional minus, then digits in groups of three behind the first group.
bool ErBeloeb(const std::string& t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (t[i] == '-') ++i;
    const std::string tal = t.substr(i);
    // A length divisible by 4 would have to begin with the point: ".123" has 4 characters, "1.234"
    // has 5.
    if (tal.empty() || tal.size() % 4 == 0) return false;
    for (std::size_t j = 0; j < tal.size(); ++j) {
        // Counted from the right, each fourth character must be the point: in "1.234" that is j =
        // 1, since 5 - 1 = 4.
        const bool punktum = (tal.size() - j) % 4 == 0;
        if (punktum ? tal[j] != '.' : (tal[j] < '0' || tal[j] > '9')) return false;
    }
    return true;
}

std::string Celle(const TGridSkrivning& g, int kol, int raekke) {
    const auto& t = g.Celle(kol, raekke);
    // A cell that was never written gives "<urørt>", a cleared one gives "", so the tests can tell
    // the two apart.
    return t ? *t : std::string("<urørt>");
}

TEST(ResultGrids, AmountPattern) {
    for (const char* ja : {"         0", "    -1.234", " 1.234.567", "       999"}) EXPECT_TRUE(ErBeloeb(ja)) << ja;
    // Rejected in turn: no character at all, four digits without a point, a comma, a point in
    // front, and a last group of two.
    for (const char* nej : {"", "  1234", " 1,234", "  .123", "  1.23"}) EXPECT_FALSE(ErBeloeb(nej)) << nej;
}

TEST(ResultGrids, PrognoseHeadingsAndYearRows) {
    Resultat r = Resultat::Lav(3, 2, 1);
    const TPrognoseVisning v = r.Vis();
    ASSERT_FALSE(v.Fejl);
    // Cover c has columns 3c - 2, 3c - 1 and 3c for Sum, Prm and Res, so cover 2 ends in column 6
    // and column 7 is not written.
    EXPECT_EQ(Celle(v.prognose, 1, 0), "  Sum  101");
    EXPECT_EQ(Celle(v.prognose, 5, 0), "  Prm  102");
    EXPECT_EQ(Celle(v.prognose, 6, 0), "  Res  102");
    EXPECT_EQ(Celle(v.prognose, 0, 1), "->01.01.01");
    EXPECT_EQ(Celle(v.prognose, 0, 3), "->01.01.03");
    EXPECT_EQ(Celle(v.depot, 0, 2), "->01.01.02");
    EXPECT_EQ(Celle(v.prognose, 1, 1), "     1.001");
    EXPECT_EQ(Celle(v.prognose, 2, 1), "       101");
    // the reserve column shows the next year's opening reserve, the last row the final account
    EXPECT_EQ(Celle(v.prognose, 3, 1), "    10.020");
    // UltimoKonto of year 3, 5000 + 3, since no counted year follows whose Res could be taken.
    EXPECT_EQ(Celle(v.prognose, 3, 3), "     5.003");
    EXPECT_EQ(Celle(v.prognose, 6, 3), "    10.003");
    EXPECT_EQ(Celle(v.prognose, 1, 4), "");  // cleared
    EXPECT_EQ(Celle(v.prognose, 7, 0), "<urørt>");
}

TEST(ResultGrids, OpdeltBlocksPerBasis) {
    Resultat r = Resultat::Lav(2, 2, 2);
    // Replaces the 1.5 percent of basis 1. The heading shows 100 x Rente - 100, so 1.045 gives
    // 4.50000.
    r.s->Grundlag[1].Rente = 1.045;
    const TPrognoseVisning v = r.Vis();
    EXPECT_EQ(Celle(v.opdelt, 1, 0), " Sum101(4.50000)");
    EXPECT_EQ(Celle(v.opdelt, 6, 0), " Res101(3.00000)");
    // A cover takes 4 columns per basis but fills 3, so with two bases columns 7 and 8 lie between
    // the covers and cover 2 starts at 2 x 4 + 1 = 9.
    EXPECT_EQ(Celle(v.opdelt, 7, 0), "<urørt>");
    EXPECT_EQ(Celle(v.opdelt, 8, 1), "");
    EXPECT_EQ(Celle(v.opdelt, 9, 0), " Sum102(4.50000)");
    // Column 14 is the sixth of cover 2, Res of basis 2: 100 x 2.
    EXPECT_EQ(Celle(v.opdelt, 14, 1), "       200");
    EXPECT_EQ(Celle(v.opdelt, 4, 2), "        20");
}

TEST(ResultGrids, TarifTotalsLeaveShadowCoversOut) {
    Resultat r = Resultat::Lav(3, 3, 1);
    (*r.y)[2].Skygge = 1;
    (*r.y)[3].Skattekode = 3;
    const TPrognoseVisning v = r.Vis();
    // The label is the concession number followed by Skattekode: 101 and 1, and further down 103
    // and 3.
    EXPECT_EQ(Celle(v.tarif, 0, 1), "1011");
    EXPECT_EQ(Celle(v.tarif, 0, 3), "1033");
    EXPECT_EQ(Celle(v.fortid, 0, 3), "1033");
    EXPECT_EQ(Celle(v.tarif, 1, 1), "     1.001");
    // Sum of the last year, 1000 + 3.
    EXPECT_EQ(Celle(v.tarif, 4, 1), "     1.003");
    EXPECT_EQ(Celle(v.tarif, 5, 1), "       502");  // 1003 x 0.5, always in purchasing power
    // Res of year 2, 10020 x 0.5.
    EXPECT_EQ(Celle(v.tarif, 6, 1), "     5.010");
    EXPECT_EQ(Celle(v.tarif, 0, 10), "Ialt");
    // The sums insured are not added up, so column 1 of the totals row is not written.
    EXPECT_EQ(Celle(v.tarif, 1, 10), "<urørt>");
    EXPECT_EQ(Celle(v.tarif, 2, 10), "       402");  // 101 + 301
    // Res of year 1 for covers 1 and 3, 10010 + 30010; the shadow cover would have added 20010.
    EXPECT_EQ(Celle(v.tarif, 3, 10), "    40.020");
    // (10020 + 30020) x 0.5, again without cover 2.
    EXPECT_EQ(Celle(v.tarif, 6, 10), "    20.020");
    EXPECT_EQ(Celle(v.tarif, 1, 4), "");
}

TEST(ResultGrids, PurchasingPowerScalesAllButTarif) {
    Resultat r = Resultat::Lav(2, 1, 1);
    const TPrognoseVisning v = r.Vis(true);
    // 1001 x 0.5 is 500.5, and the half goes up.
    EXPECT_EQ(Celle(v.prognose, 1, 1), "       501");
    EXPECT_EQ(Celle(v.tarif, 1, 1), "     1.001");
    // (1200 + 100) x 0.5, from Indbetalt and AMB.
    EXPECT_EQ(Celle(v.depot, 2, 1), "       650");
}

TEST(ResultGrids, PremiumLabel) {
    struct Case {
        float premie;
        float indbetalt;
        std::string tekst;
    };
    // The expected premiums lie on steps of 0.02: 1234.567 is nearer to .56 and 1234.571 nearer to
    // .58. With no premium, 50000 paid in turns the label into a deposit without decimals, while
    // 0.5 is too little for that and a premium of 0.00 is shown.
    const Case cases[] = {
        {1234.567f, 1200, "Præmie ialt =      1234.56"},
        {1234.571f, 1200, "Præmie ialt =      1234.58"},
        {0.0f, 50000, "Indskud ialt =    50.000"},
        {0.0f, 0.5f, "Præmie ialt =         0.00"},
    };
    for (const Case& c : cases) {
        Resultat r = Resultat::Lav(1, 1, 1);
        r.p->PremieIalt = c.premie;
        r.p->Aar[1].Ydelse[1].Indbetalt = c.indbetalt;
        // AMB is added to Indbetalt in depot column 2, so it is zeroed here to let Indbetalt alone
        // decide.
        r.p->Aar[1].Ydelse[1].AMB = 0;
        const TPrognoseVisning v = r.Vis();
        // A missing label compares as an empty text and fails the check instead of being
        // dereferenced.
        EXPECT_EQ(v.Tp1.value_or(""), c.tekst);
    }
}

TEST(ResultGrids, AccountSums) {
    Resultat r = Resultat::Lav(2, 2, 1);
    r.p->Aar[1].Total.GruppePrm() = 10.0f;
    const TPrognoseVisning v = r.Vis();
    EXPECT_EQ(Celle(v.depot, 2, 1), "     2.600");   // (1200 + 100) x 2
    // AMB of the two covers with the sign turned: 2 x -100.
    EXPECT_EQ(Celle(v.depot, 8, 1), "      -200");
    EXPECT_EQ(Celle(v.depot, 12, 1), "       120");  // group premium per payment x 12
    EXPECT_EQ(Celle(v.depot, 20, 1), "        60");  // Konto1 less the bonus
    // The payout enters with a minus: (20 - 7) x 2 = 26.
    EXPECT_EQ(Celle(v.depot, 27, 1), "        26");  // paid out + bonus
    EXPECT_EQ(Celle(v.depot, 29, 1), "<urørt>");
    EXPECT_EQ(Celle(v.depot, 30, 1), "         0");  // no shadow basis
    EXPECT_EQ(Celle(v.depot, 1, 3), "");             // rows from the count on are cleared
    EXPECT_EQ(Celle(v.depot, 1, 1), "         0");
}

TEST(ResultGrids, NoAccountValuesPastAge99) {
    Resultat r = Resultat::Lav(2, 1, 1);
    // At age 100 the row keeps its date, but the amounts are not written.
    r.p->Aar[1].AlderAar = 100;
    const TPrognoseVisning v = r.Vis();
    EXPECT_EQ(Celle(v.depot, 0, 1), "->01.01.01");
    EXPECT_EQ(Celle(v.depot, 2, 1), "<urørt>");
}

TEST(ResultGrids, RecordsAfterTheLastCountedYear) {
    Resultat r = Resultat::Lav(2, 1, 1);
    // Years 3 and 4 lie behind AntalAar = 2 but hold an amount each, so they get rows. Their dates
    // go without the "->" of the counted years. Year 5 has no amounts, and its row is cleared.
    r.p->Aar[3].Ydelse[1].Sum = 77.0f;
    r.p->Aar[4].Ydelse[1].Prm = 5.0f;
    TPrognoseVisning v = r.Vis();
    EXPECT_EQ(Celle(v.prognose, 0, 3), "01.01.03");
    EXPECT_EQ(Celle(v.prognose, 1, 3), "        77");
    EXPECT_EQ(Celle(v.prognose, 2, 4), "         5");
    EXPECT_EQ(Celle(v.prognose, 0, 5), "");
    // With GenberegnAar set, the trailing records are not shown, and tarif leaves column 4 of the
    // cover and column 6 of the totals unwritten.
    r.k->GenberegnAar = 2;
    v = r.Vis();
    EXPECT_EQ(Celle(v.prognose, 0, 3), "");
    EXPECT_EQ(Celle(v.tarif, 4, 1), "<urørt>");
    EXPECT_EQ(Celle(v.tarif, 6, 10), "<urørt>");
}

TEST(ResultGrids, NoResultYearsGivesTheMessageOnly) {
    Resultat r = Resultat::Lav(0, 1, 1);
    SetFejlLinje(*r.p, 1, std::string(100, 'x'));
    const TPrognoseVisning v = r.Vis();
    ASSERT_TRUE(v.Fejl);
    // The first line with its line break has 37 characters, and the whole message ends at 117, so
    // 80 of the 100 x's come out.
    EXPECT_EQ(*v.Fejl, "Der er ingen prognosetal at fremvise\n" + std::string(117 - 37, 'x'));
    // Without years the grids are left alone, even the fixed "Ialt" of the totals row.
    EXPECT_EQ(Celle(v.prognose, 1, 1), "<urørt>");
    EXPECT_EQ(Celle(v.tarif, 0, 10), "<urørt>");
}

// More covers, bases or years than the grids hold: nothing lands outside them
// and the totals row stays the totals row.
TEST(ResultGrids, LargeCasesStayInsideTheGrids) {
    // The counts go past the limits: 200 years against 65 rows, and 15 covers against 9 rows in
    // tarif, 8 in fortid and 9 x 3 columns in prognose.
    Resultat r = Resultat::Lav(200, 15, 3);
    const TPrognoseVisning v = r.Vis();
    EXPECT_EQ(Celle(v.tarif, 0, 9), "1091");
    EXPECT_EQ(Celle(v.tarif, 0, 10), "Ialt");
    EXPECT_EQ(Celle(v.tarif, 1, 10), "<urørt>");
    EXPECT_EQ(Celle(v.fortid, 0, 8), "1081");
    EXPECT_EQ(Celle(v.fortid, 0, 9), "<urørt>");
    EXPECT_EQ(Celle(v.prognose, 27, 0), "  Res  109");
    EXPECT_EQ(Celle(v.prognose, 0, 65), "->01.01.65");
    EXPECT_EQ(Celle(v.prognose, 0, 66), "<urørt>");
    // 3 bases: 12 columns a cover, so ten covers fit in 128 columns
    EXPECT_EQ(Celle(v.opdelt, 109, 0), " Sum110(1.50000)");
    // Cover 11 would take columns 121 to 132, past the 128, so it is left out as a whole.
    EXPECT_EQ(Celle(v.opdelt, 121, 0), "<urørt>");
    // all 15 covers count in the totals: premium 100c + 1 of year 1
    EXPECT_EQ(Celle(v.tarif, 2, 10), "    12.015");
}

TEST(ResultGrids, FopColumnsAndTheNuOpsatRows) {
    Resultat r = Resultat::Lav(22, 2, 1);
    (*r.y)[2].Koncnr = 126;
    r.k->FopDato = TDato{1, 1, 2000};  // only year 1 (2001) is less than 2 years past it
    // Ages run from 31 to 52, so years 19 and 20, changed below, are the only ones at 60 and 62,
    // and none is at 65.
    for (int a = 1; a <= 22; ++a) r.p->Aar[a].AlderAar = 30 + a;
    r.p->Aar[19].AlderAar = 60;
    r.p->Aar[20].AlderAar = 62;
    // the early-retirement record; slot 65 holds a pending change that must not show
    r.fop->AlderAar = 61;
    r.fop->AlderMaaneder = 3;
    r.p->Aar[65].AlderAar = 99;
    r.p->Aar[65].AlderMaaneder = 11;
    r.p->Aar[65].Ydelse[1].FopYdelse = 777.0f;
    for (int a : {19, 20, 22}) {
        TPrognoseAar& y = r.p->Aar[a];
        // Nu divides by FopReserveGrl / FopYdelseGrl, 4000 / 1000 = 4, and Opsat by PassivGrl /
        // SumGrl, 4000 / 2000 = 2. What is divided and then taken off the benefit is the 600 of
        // cover 2, concession 126.
        y.Ydelse[1].FopYdelse = 900.0f;
        y.Ydelse[1].FopYdelseGrl[1] = 1000.0f;
        y.Ydelse[1].SumGrl[1] = 2000.0f;
        y.Ydelse[1].FopReserveGrl[1] = a == 20 ? 0.0f : 4000.0f;  // year 20: no ratio for Nu
        y.Ydelse[1].PassivGrl[1] = 4000.0f;
        y.Ydelse[2].FopReserveGrl[1] = 600.0f;
    }
    r.fop->Ydelse[1].FopYdelse = 333.0f;
    const TPrognoseVisning v = r.Vis();
    // Column 1 is the year at age 60, column 2 the one at age 62.
    EXPECT_EQ(Celle(v.fortid, 1, 1), "       900");
    EXPECT_EQ(Celle(v.fortid, 1, 5), "       850");    // 1000 - 600 / 4
    EXPECT_EQ(Celle(v.fortid, 1, 6), "     1.700");    // 2000 - 600 / 2
    EXPECT_EQ(Celle(v.fortid, 2, 5), "");              // a zero reserve: no value
    // Opsat rests on PassivGrl, still 4000 in year 20, so the zero reserve does not touch it.
    EXPECT_EQ(Celle(v.fortid, 2, 6), "     1.700");
    EXPECT_EQ(Celle(v.fortid, 0, 5), "Nu");
    EXPECT_EQ(Celle(v.fortid, 0, 6), "Opsat");
    // FopDato as six digits, then years and months of age from the fop record; slot 65 would have
    // given 99.11.
    EXPECT_EQ(Celle(v.fortid, 5, 0), "010100(61.3)");
    EXPECT_EQ(Celle(v.fortid, 5, 1), "       333");
    EXPECT_EQ(Celle(v.fortid, 3, 1), "");  // cleared, no year at 65
}

TEST(ResultGrids, DefaultCase) {
    // The calculation works on globals shared with other tests, so the case, the bases and the
    // events are set afresh before it runs.
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0) << FejlBesked(Prognose);
    const int N = Prognose.AntalAar;
    // The reserve column of row 1 is compared with year 2 below, so a single year would not do.
    ASSERT_GT(N, 1);
    const TPrognoseVisning v = ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, false);
    ASSERT_FALSE(v.Fejl);

    const char* koncnr[] = {"115", "415", "175", "125"};
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(koncnr[c - 1]);
        EXPECT_EQ(Celle(v.prognose, 3 * c - 2, 0), std::string("  Sum  ") + koncnr[c - 1]);
        EXPECT_EQ(Celle(v.prognose, 3 * c, 0), std::string("  Res  ") + koncnr[c - 1]);
        EXPECT_EQ(Celle(v.tarif, 0, c), koncnr[c - 1] + std::to_string(Ydelser[c].Skattekode));
    }
    EXPECT_EQ(Celle(v.opdelt, 1, 0), " Sum115(" + FloatStr7_5(static_cast<float>(100 * Selskab.Grundlag[1].Rente - 100)) + ")");
    const TPrognoseAar& forst = Prognose.Aar[1];
    const TPrognoseAar& sidst = Prognose.Aar[N];
    EXPECT_EQ(Celle(v.prognose, 0, 1), "->" + DatoStr(TDato{forst.Dag, forst.Maaned, forst.Aar}));
    EXPECT_EQ(Celle(v.prognose, 0, N), "->" + DatoStr(TDato{sidst.Dag, sidst.Maaned, sidst.Aar}));
    // The last counted row shows the final account, while row 1 takes the opening reserve of year
    // 2, as in the small results above.
    EXPECT_EQ(Celle(v.prognose, 3, N), DoubleStr10_0n(sidst.Ydelse[1].UltimoKonto));
    EXPECT_EQ(Celle(v.prognose, 3, 1), DoubleStr10_0n(Prognose.Aar[2].Ydelse[1].Res));

    // every amount cell: ten characters, '.' between thousands, no decimals
    for (int raekke : {1, N})
        for (int kol = 1; kol <= 12; ++kol) {
            const std::string t = Celle(v.prognose, kol, raekke);
            EXPECT_EQ(t.size(), 10u) << kol << "," << raekke;
            EXPECT_TRUE(ErBeloeb(t)) << "'" << t << "'";
        }
    EXPECT_EQ(Celle(v.tarif, 0, 10), "Ialt");
    ASSERT_TRUE(v.Tp1);
    // The length counts bytes: æ takes two in UTF-8, so the label has 14. Then come 13 characters
    // of amount, as in "      1234.56".
    EXPECT_EQ(v.Tp1->substr(0, 14), "Præmie ialt =");
    EXPECT_EQ(v.Tp1->size(), std::string("Præmie ialt =").size() + 13);
}

// The default case with an early-retirement date: column 5 shows the benefit of
// the calculation's own early-retirement record, never what a pending change
// left in year slot 65.
TEST(ResultGrids, DefaultCaseEarlyRetirementColumn) {
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    Kunde.FopDato = TDato{1, Kunde.Begynd.month, Kunde.Begynd.year + 1};
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0) << FejlBesked(Prognose);
    ASSERT_GT(Prognose.AntalAar, 2);
    // A zero year would mean that the calculation left its early-retirement record empty, and the
    // comparisons below would prove nothing.
    ASSERT_NE(static_cast<int>(FopAar.Aar), 0);
    // Slot 65 becomes a marked pending change with age 98 and a benefit of 123456, values that
    // would stand out in column 5 if the grid took them from there.
    Prognose.Aar[65] = Prognose.Aar[1];
    MarkerEndring(Prognose.Aar[65]);
    Prognose.Aar[65].AlderAar = 98;
    for (int c = 1; c <= 15; ++c) Prognose.Aar[65].Ydelse[c].FopYdelse = 123456.0f;

    const TPrognoseVisning v = ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, false);
    ASSERT_FALSE(v.Fejl);
    EXPECT_EQ(Celle(v.fortid, 5, 0), DatoStr6(Kunde.FopDato) + "(" + std::to_string(static_cast<int>(FopAar.AlderAar)) + "." +
                                         std::to_string(static_cast<int>(FopAar.AlderMaaneder)) + ")");
    bool etBeloeb = false;
    const int antal = Kunde.AntalYdelser;
    // Row 5 is "Nu", so at most four covers are compared.
    for (int c = 1; c <= std::min(antal, 4); ++c) {
        // Concession 126 is the one deducted in the Nu and Opsat rows; its own row is not
        // compared.
        if (Ydelser[c].Koncnr == 126) continue;
        EXPECT_EQ(Celle(v.fortid, 5, c), DoubleStr10_0n(FopAar.Ydelse[c].FopYdelse)) << c;
        etBeloeb = etBeloeb || FopAar.Ydelse[c].FopYdelse > 0;
    }
    // Without at least one positive benefit the loop could pass on zeros alone.
    EXPECT_TRUE(etBeloeb);
}

}  // namespace

namespace {

// Results and counts of random bytes: the grids are filled without faults and
// nothing lands outside them.
TEST(ResultGrids, DamagedResultsStayInsideTheGrids) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 tilfaeldig(17);
    for (int runde = 0; runde < 40; ++runde) {
        Resultat r = Resultat::Lav(3, 2, 1);
        auto* b = reinterpret_cast<unsigned char*>(r.p.get());
        // Steps of 1 to 7 bytes overwrite about a quarter of the record and leave the rest as Lav
        // made it, so usable and broken fields stand side by side.
        for (std::size_t i = 0; i < sizeof(TPrognose); i += 1 + tilfaeldig() % 7) b[i] = static_cast<unsigned char>(tilfaeldig());
        // The counts can be any 32-bit value, negative or far beyond the arrays, so the display
        // has to limit them itself before it loops over covers, bases and years.
        r.p->AntalAar = static_cast<int32_t>(tilfaeldig());
        r.k->AntalYdelser = static_cast<int32_t>(tilfaeldig());
        r.k->AntalGrundlag = static_cast<int32_t>(tilfaeldig());
        r.k->PrmRate = static_cast<int32_t>(tilfaeldig());
        r.k->FopDato.year = static_cast<int32_t>(tilfaeldig());
        r.k->GenberegnAar = static_cast<int32_t>(tilfaeldig() % 2);
        // Each fourth round gets a count from 0 down to -999, so the branch without years is
        // certain to be reached.
        if (runde % 4 == 0) r.p->AntalAar = -static_cast<int32_t>(tilfaeldig() % 1000);
        const TPrognoseVisning v = r.Vis(tilfaeldig() % 2);
        // either the message of no years, or the totals row in its place
        if (r.p->AntalAar > 0)
            EXPECT_EQ(Celle(v.tarif, 0, 10), "Ialt");
        else
            EXPECT_TRUE(v.Fejl.has_value());
    }
}

}  // namespace
