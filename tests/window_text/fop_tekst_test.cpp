// The policy summary and the FØP text: the lines the summary is made of, the
// blocks per age and at the early-retirement date, and a calculated case.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "calculation/fop.h"
#include "exchange/DataFilNavne.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/FopTekst.h"
#include "window/text/presets.h"

namespace {

// A separator at the very end gives no extra empty element, because getline stops at the end of
// input; empty lines inside the text are kept. The line counts and indexes in the tests below rely
// on both.
std::vector<std::string> Linjer(const std::string& t, char sep = '\n') {
    std::vector<std::string> ud;
    std::string linje;
    std::istringstream ind(t);
    while (std::getline(ind, linje, sep)) ud.push_back(linje);
    return ud;
}

bool Har(const std::string& t, const std::string& del) { return t.find(del) != std::string::npos; }

// A case of two rows (115 and 175) with results of ages 58..70 made here.
struct Sag {
    // The records are owned by the case, so a test may overwrite counts, slots and amounts without
    // touching another test or the global records that CalculatedCase uses.
    std::unique_ptr<TKunde> k = std::make_unique<TKunde>();
    std::unique_ptr<TYdelser> y = std::make_unique<TYdelser>();
    std::unique_ptr<TPrognose> p = std::make_unique<TPrognose>();
    std::unique_ptr<TSelskab> s = std::make_unique<TSelskab>();
    std::unique_ptr<TPrognoseAar> fop = std::make_unique<TPrognoseAar>();

    // Zeroing has to come first, since it wipes whole records and would erase the values set after
    // it. What a test does not set is therefore zero, such as the interest of bases 3 to 8 or the
    // age of the early-retirement record.
    Sag() {
        std::memset(static_cast<void*>(k.get()), 0, sizeof(TKunde));
        std::memset(static_cast<void*>(y.get()), 0, sizeof(TYdelser));
        std::memset(static_cast<void*>(p.get()), 0, sizeof(TPrognose));
        std::memset(static_cast<void*>(s.get()), 0, sizeof(TSelskab));
        std::memset(static_cast<void*>(fop.get()), 0, sizeof(TPrognoseAar));
        k->Policenummer = -1;  // read as unsigned
        k->Ver = 3;
        k->Navn.set("Søren Ærø");
        // Birth date and Lbr1 together give the number in the first summary line: 7 April 1966 and
        // 1 become 070466-1.
        k->Fodt1 = TDato{7, 4, 1966};
        k->Lbr1 = 1;
        k->Begynd = TDato{1, 12, 2007};
        k->Udlob = TDato{1, 5, 2031};
        k->PrmRate = 12;
        k->Forfald = 1;
        k->Pensordning = 0;
        k->PrmFritag = 1;
        k->Regulering = 2;
        k->AntalYdelser = 2;
        k->AntalGrundlag = 1;
        p->PremieIalt = 12345.67f;
        // Interest is held as a growth factor. The text shows (factor - 1) * 100, so 1.05 is
        // labelled 5.00000 and 1.045 is labelled 4.50000.
        s->Grundlag[1].Rente = 1.05;
        s->Grundlag[2].Rente = 1.045;
        const int koncnr[] = {115, 175};
        for (int c = 1; c <= 2; ++c) {
            // Benefit rows count from 1 while the local array counts from 0, hence c - 1 when the
            // number is fetched.
            TYdelse& r = (*y)[c];
            r.Koncnr = koncnr[c - 1];
            r.Sum = 60000.0f;
            r.Prm = 1000.0f * c;
            // A value of -1 is printed as a blank Evt column, as the expected row lines show.
            r.Evt = -1;
            r.Sudl = 65;
            r.Pudl = 65;
            r.Reserve = 5000.0f * c;
            r.Konto = 100.0f;
            // The rows get 100 and 101, so the Stk=201.00 expected in the summary is the sum over
            // both rows and not the value of one of them.
            r.Stk = 99.0f + c;
        }
        p->AntalAar = 13;
        // Slot a holds age 57 + a, which is how the tests pick a record: slot 3 is age 60, slot 4
        // is 61, slot 5 is 62, slot 8 is 65 and slot 10 is 67.
        for (int a = 1; a <= 13; ++a) {
            TPrognoseAar& aar = p->Aar[a];
            aar.Dag = 1;
            aar.Maaned = 12;
            aar.Aar = 2023 + a;
            aar.AlderAar = 57 + a;
            for (int c = 1; c <= 2; ++c) {
                // The amount names its own row and age: row 2 at age 62 is 2062, printed as 2.062.
                // A block that took the wrong slot or row would show at once in the text.
                aar.Ydelse[c].FopYdelse = 1000.0f * c + aar.AlderAar;
                // All eight bases are filled although the case starts with one basis, so the count
                // alone decides how many of them the text shows.
                for (int g = 1; g <= 8; ++g) {
                    aar.Ydelse[c].FopYdelseGrl[g] = 100.0f * g;
                    aar.Ydelse[c].FopReserveGrl[g] = 10000.0f * g;
                }
            }
        }
        p->Aar[1].Ydelse[1].Delbonus = 12.5f;
    }
    // The rows are passed as the case's own object, and building the summary can write basis 1
    // amounts back into them. A test that reads those amounts must call this first.
    std::string Resume(char sep = '\n') { return BuildPoliceResume(sep, *k, *y, *p, *s); }
    // The result holds the policy summary as well as the blocks, so tests can look for summary
    // parts such as the split over the bases here too.
    std::string Fop() { return BuildFopTekst(*k, *y, *p, *fop, *s); }
};

// Separators are process-wide state, so they are fixed before each test and set back from the
// environment afterwards. With these, 1062 reads 1.062 in the FØP blocks, while the summary still
// writes its decimals with a point, as in 12345.67.
class FopTekst : public ::testing::Test {
protected:
    void SetUp() override { SetSystemSeparators({'.', ','}); }
    void TearDown() override { SetSystemSeparators(SeparatorsFromEnvironment()); }
};

TEST_F(FopTekst, SummaryLines) {
    Sag sag;
    // Another separator than the line break shows that the builder uses the one it is given
    // between all lines, also around the empty ones.
    const std::vector<std::string> l = Linjer(sag.Resume('|'), '|');
    // This has to be an ASSERT: with fewer lines the indexing up to l[11] below would read past
    // the end of the vector.
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(l[0], "Policenummer=4294967295 Ver=3, Navn=Søren Ærø, CPR=070466-1");
    EXPECT_EQ(l[1], "Beregningsdato=01.12.07, Udløb = 01.05.31");
    EXPECT_EQ(l[2], "Præmie=     12345.67 med  månedlig forfald og reguleringsdato i måned 1, Stk=201.00");
    EXPECT_EQ(l[3], "Der er præmiefritagelse ved 2/3 invalidiet");
    EXPECT_EQ(l[4], "Reguleringskode=2");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], "Koncnr\t       Ydelse\t       Præmie\tEvt\tSudl\tPudl");
    EXPECT_EQ(l[7], "115\t     60000.00\t      1000.00\t   \t 65\t 65");
    EXPECT_EQ(l[8], "175\t     60000.00\t      2000.00\t   \t 65\t 65");
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[10], "Koncnr\t      Reserve\t        Konto\t     Delbonus");
    EXPECT_EQ(l[11], "115\t      5000.00\t       100.00\t        12.50");
    EXPECT_EQ(l.size(), 13u);  // one basis: no split over the bases
}

TEST_F(FopTekst, PaymentWordAndPremiumWaiverVariants) {
    struct T {
        // PrmRate picks the payment word: 12 is månedlig, 4 kvart-årlig, 1 hel-årlig, and 3 has
        // none, which leaves two spaces. Pensordning picks the ending of the same line: 0 adds the
        // Stk sum, 1 adds "incl AMB", 2 adds nothing.
        int prmRate, pensordning, prmFritag, faktor50, fak429, ressikring;
        std::string linje3, linje4, linje5;
    };
    const T tilfaelde[] = {
        {3, 1, 0, 0, 0, 0, "Præmie=     12345.67 med  forfald og reguleringsdato i måned 1 incl AMB",
         "Der er INGEN præmiefritagelse", "Reguleringskode=2"},
        {1, 2, 1, 1, 1, 3, "Præmie=     12345.67 med  hel-årlig forfald og reguleringsdato i måned 1",
         "Der er præmiefritagelse ved 50% invalidietog dette tages via bonus",
         "Reguleringskode=2 med reservesikringskode=3"},
        {4, 2, 1, 1, 0, 0, "Præmie=     12345.67 med  kvart-årlig forfald og reguleringsdato i måned 1",
         "Der er præmiefritagelse ved 50% invalidiet", "Reguleringskode=2"},
    };
    for (const T& t : tilfaelde) {
        Sag sag;
        sag.k->PrmRate = t.prmRate;
        sag.k->Pensordning = t.pensordning;
        sag.k->PrmFritag = t.prmFritag;
        sag.k->Faktor50 = static_cast<uint8_t>(t.faktor50);
        sag.k->Fak429 = static_cast<uint8_t>(t.fak429);
        sag.k->Ressikring = t.ressikring;
        const std::vector<std::string> l = Linjer(sag.Resume());
        EXPECT_EQ(l[2], t.linje3);
        EXPECT_EQ(l[3], t.linje4);
        EXPECT_EQ(l[4], t.linje5);
    }
}

// Basis 1 is what remains of the row after basis 2: 60000 - 1000 = 59000 and 1000 - 100 = 900.
// With Skygge set to 2 on basis 2 nothing is subtracted, and basis 1 keeps 60000 and 1000.
TEST_F(FopTekst, SplitOverTheBasesStoresBasisOne) {
    for (const bool skygge : {false, true}) {
        Sag sag;
        sag.k->AntalGrundlag = 2;
        sag.s->Grundlag[2].Skygge = skygge ? 2 : 0;
        (*sag.y)[1].SumGrl[2] = 1000.0f;
        (*sag.y)[1].PrmGrl[2] = 100.0f;
        const std::string t = sag.Resume();
        const std::string basis1 = skygge ? "115(5.00000)\t     60000.00\t      1000.00" : "115(5.00000)\t     59000.00\t       900.00";
        EXPECT_TRUE(Har(t, "\n\nOpdeling i grundlag:\nKoncnr(rente)\t       Ydelse\t       Præmie\n" + basis1 +
                               "\n115(4.50000)\t      1000.00\t       100.00\n\n"))
            << t;
        // Both fields were zero before the call, so the values here come from building the
        // summary, which stores the remainder in the row besides printing it.
        EXPECT_EQ((*sag.y)[1].SumGrl[1], skygge ? 60000.0f : 59000.0f);
        EXPECT_EQ((*sag.y)[1].PrmGrl[1], skygge ? 1000.0f : 900.0f);
    }
}

TEST_F(FopTekst, BlocksOfTheSetAgesAndTheEarlyRetirementDate) {
    Sag sag;
    sag.p->Aar[3].Ydelse[1].FopYdelse = 0.0f;  // age 60: only the 175 row buys anything
    *sag.fop = sag.p->Aar[4];
    // These overrides must follow the copy of slot 4, which would otherwise replace them. The
    // amounts 1061 and 2061 stay from the copy, and the date and months give "pr.010130, alder 61
    // år og 3 mdr".
    sag.fop->Dag = 1;
    sag.fop->Maaned = 1;
    sag.fop->Aar = 2030;
    sag.fop->AlderAar = 61;
    sag.fop->AlderMaaneder = 3;
    const std::string t = sag.Fop();
    const std::string kopf = "\nFØP beregning, beregnet på data=" + PoliceDataFil + "\n\n";
    ASSERT_EQ(t.substr(0, kopf.size()), kopf);
    // The tail runs to the end of the text, so the comparison also proves that nothing follows the
    // last block and that ages such as 58 or 70 get none. If the heading is missing, substr throws
    // and the test fails.
    const std::string efter = t.substr(t.find("\n\nEfter omregning til FØP:"));
    EXPECT_EQ(efter,
              "\n\nEfter omregning til FØP:"
              "\nalder =60\n175=\t     2.060\n"
              "\nalder =62\n115=\t     1.062\n175=\t     2.062\n"
              "\nalder =65\n115=\t     1.065\n175=\t     2.065\n"
              "\nalder =67\n115=\t     1.067\n175=\t     2.067\n"
              "\npr.010130, alder 61 år og 3 mdr\n115=\t     1.061\n175=\t     2.061\n");
}

// With two bases the row's line is followed by one line per basis. Basis g shows 100 * g and 10000
// * g, so basis 2 reads 200 and 20.000.
TEST_F(FopTekst, BlocksPerBasis) {
    Sag sag;
    sag.k->AntalGrundlag = 2;
    const std::string t = sag.Fop();
    EXPECT_TRUE(Har(t, "\nalder =62\n115=\t     1.062\n   Pr. grundlag\n"
                       "   115(5.00000)=\t       100\tReserve/konto=\t    10.000\n"
                       "   115(4.50000)=\t       200\tReserve/konto=\t    20.000\n175=\t     2.062\n"))
        << t;
}

TEST_F(FopTekst, EmptyAgeBlocksAndLaterRecordsOfTheSameAge) {
    Sag sag;
    for (int c = 1; c <= 2; ++c) sag.p->Aar[3].Ydelse[c].FopYdelse = 0.0f;  // the first record at 60
    sag.p->Aar[4].AlderAar = 60;  // a second record at 60 is never looked at
    const std::string t = sag.Fop();
    EXPECT_FALSE(Har(t, "alder =60")) << t;
    // 1.061 is the amount of slot 4, filled in while that slot still had age 61. Finding it would
    // mean that the second record at 60 had been used.
    EXPECT_FALSE(Har(t, "1.061")) << t;
    EXPECT_TRUE(Har(t, "alder =62")) << t;
}

TEST_F(FopTekst, ThePeriodComesFromTheEarlyRetirementRecordOnly) {
    // A pending change in slot 65 at age 62 and no early-retirement record: no "pr." block.
    Sag sag;
    // Slot 65 lies far beyond the 13 years in use, and the early-retirement record is still all
    // zero here, so a "pr." block could only come from the marked slot.
    sag.p->Aar[65] = sag.p->Aar[5];
    MarkerEndring(sag.p->Aar[65]);
    EXPECT_FALSE(Har(sag.Fop(), "\npr.")) << sag.Fop();
    // An early-retirement record at 71 adds nothing either; at 70 it does.
    sag.fop->AlderAar = 71;
    sag.fop->Ydelse[1].FopYdelse = 5.0f;
    EXPECT_FALSE(Har(sag.Fop(), "\npr."));
    // Age 70 is the last that gives the block. The amount 5 was set above and the months are still
    // zero, hence "0 mdr".
    sag.fop->AlderAar = 70;
    sag.fop->Dag = 1;
    sag.fop->Maaned = 6;
    sag.fop->Aar = 2036;
    EXPECT_TRUE(Har(sag.Fop(), "\npr.010636, alder 70 år og 0 mdr\n115=\t         5\n"));
}

TEST_F(FopTekst, DamagedCountsStayInsideTheRecords) {
    Sag sag;
    sag.k->AntalYdelser = 0x7FFFFF02;  // only the low byte counts: 2 rows
    sag.k->AntalGrundlag = 300;        // 44: clamped to the eight bases
    sag.p->AntalAar = 1000;
    const std::string t = sag.Fop();
    EXPECT_TRUE(Har(t, "Opdeling i grundlag:"));
    // The label follows from an interest factor of zero: (0 - 1) * 100 = -100. Finding it on 175,
    // the second row, shows that the low byte of the row count was used.
    EXPECT_TRUE(Har(t, "175(-100.00000)"));  // basis 8 without an interest
}

// The default case calculated with an early-retirement date at 62.
TEST_F(FopTekst, CalculatedCase) {
    // Unlike the other tests this one works on the global records. Reset, basis, events and date
    // must all be in place before RunBeregning, which fills the projection and the
    // early-retirement record that the text is compared with.
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    // The first of the month after the 62nd birthday; the age check below confirms that the
    // calculation reached 62 on that date.
    Kunde.FopDato = TDato{1, Kunde.Fodt1.month + 1, Kunde.Fodt1.year + 62};
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0) << FejlBesked(Prognose);
    ASSERT_EQ(FopAar.AlderAar, 62);
    std::string t;
    BuildFopTekst(t);
    // The summary's premium is the calculation's, the FØP date block the calculation's own record.
    EXPECT_TRUE(Har(t, "\nPræmie=" + FloatStr13_2(Prognose.PremieIalt) + " med ")) << t;
    const std::string pr = "\npr." + DatoStr6(TDato{FopAar.Dag, FopAar.Maaned, FopAar.Aar}) + ", alder 62 år og " +
                           std::to_string(FopAar.AlderMaaneder) + " mdr\n";
    // The position of this heading is the start of the searches below, so the test must stop here
    // if it is absent.
    ASSERT_TRUE(Har(t, pr)) << t;
    int med = 0;
    for (int c = 1; c <= Kunde.AntalYdelser; ++c)
        if (FopAar.Ydelse[c].FopYdelse > 0.0f) {
            ++med;
            // The search starts at the date block because the age blocks before it have lines of
            // the same form, and one of those could match instead.
            EXPECT_TRUE(Har(t.substr(t.find(pr)), "\n" + std::to_string(Ydelser[c].Koncnr) + "=\t" +
                                                      DoubleStr10_0n(FopAar.Ydelse[c].FopYdelse) + "\n"))
                << c;
        }
    // Without this the loop would pass without checking anything if no row bought a benefit.
    EXPECT_GT(med, 0);
    // Every set age the projection reaches before expiry has its block when a row buys something.
    for (int a = 1; a <= Prognose.AntalAar; ++a) {
        const int alder = Prognose.Aar[a].AlderAar;
        if (alder != 60 && alder != 62 && alder != 65) continue;
        bool noget = false;
        for (int c = 1; c <= Kunde.AntalYdelser; ++c) noget = noget || Prognose.Aar[a].Ydelse[c].FopYdelse > 0.0f;
        // Comparing with noget tests both directions: a heading must be there when a row has an
        // amount, and must be absent when all rows are zero.
        EXPECT_EQ(Har(t, "\nalder =" + std::to_string(alder) + "\n"), noget) << alder;
    }
}

}  // namespace
