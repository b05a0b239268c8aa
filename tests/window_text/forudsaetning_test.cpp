// The assumptions in words: one case table of rate columns and their texts,
// and the rules of the whole text (kinds left out, limits removed with their
// rebate, the per-basis heading).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/Forudsaetning.h"

namespace {

// Kind numbers as SatsLinje and SetSatsVaerdi take them. The kind decides the wording, whether the
// value is shown as a percentage (0.045 as 4.50) or as an amount, and whether the column runs by
// year or by age.
constexpr int kKontorente = 0;
constexpr int kDodAlderMand = 3;
constexpr int kStkPrm = 12;
constexpr int kKnaekgraense1 = 16;
constexpr int kKnaekrabat1 = 17;
constexpr int kPristalInflation = 22;
constexpr int kPensionsPctAar = 26;

// Slot 1 is 1991 and slot 90 is 2080; slot 0 is left at zero. The function is given the calendar
// year also for a kind that runs by age, so such a case has to convert the year itself.
TSatsAarKolonne Kolonne(const std::function<float(int aar)>& f) {
    TSatsAarKolonne v{};
    for (int i = 1; i <= 90; ++i) v[i] = f(1990 + i);
    return v;
}

class Forudsaetning : public ::testing::Test {
protected:
    // The separators are global and are put back after each test. The courses group thousands with
    // a comma, as in 1,000, even though the point is set as the first separator here.
    void SetUp() override { SetSystemSeparators({'.', ','}); }
    void TearDown() override { SetSystemSeparators(SeparatorsFromEnvironment()); }
};

TEST_F(Forudsaetning, LinesOfOneColumn) {
    struct T {
        const char* navn;
        int art;
        int start;
        // Each lambda has a type of its own; std::function lets them share one table.
        std::function<float(int)> v;
        std::string tekst;
    };
    // One change of rate, at 2010. A start before 1991 is moved to 1991, and a start in 2075 sees
    // only the last rate, so the same column then reads as constant.
    auto trin = [](int aar) { return aar < 2010 ? 0.05f : 0.04f; };
    // The shape of the column picks the form. Growth by a fixed factor gives one index rate; 400 +
    // n * n from 2000 gives five single years, 464 for n = 8 up to 544 for n = 12. A course joins
    // years with equal differences: 3 rising by 1 from 2008 covers all years up to 8 in 2013. In
    // the age case slot 8 (1998) is age 16, with 16 - 10 = 6 %, and the 9.0 in the slots before it
    // must not appear.
    const T tilfaelde[] = {
        {"constant", kKontorente, 2008, [](int) { return 0.045f; },
         "Kontorente i % er          4.50 i hele perioden."},
        {"constant 1.0 says nothing", 2, 2008, [](int) { return 1.0f; }, ""},
        {"constant 0 says nothing", 2, 2008, [](int) { return 0.0f; }, ""},
        {"pension percentage says nothing", kPensionsPctAar, 2008, [](int) { return 0.12f; }, ""},
        {"two steps", kKontorente, 2008, trin, "Kontorente i % fra 2008=5.00, fra 2010=4.00 "},
        {"start before the table", kKontorente, 1985, trin, "Kontorente i % fra 1991=5.00, fra 2010=4.00 "},
        {"start after the table's years", kKontorente, 2075, trin, "Kontorente i % er          4.00 i hele perioden."},
        {"an amount indexed by 2 %", kStkPrm, 2008,
         [](int aar) { return static_cast<float>(413.0 * std::pow(1.02, aar - 2008)); },
         "Stk-fradrag præmie   (413 kr i 2006) er i 2008 =       413, og reguleres med          2.00%"},
        {"a percentage indexed by 3 % shows its scale", kPristalInflation, 2008,
         [](int aar) { return static_cast<float>(0.02 * std::pow(1.03, aar - 2008)); },
         "Pristal for inflation, i % er i 2008 =         2, og reguleres med          3.00%"},
        {"an amount's first five years", kStkPrm, 2008, [](int aar) { return 400.0f + static_cast<float>((aar - 2000) * (aar - 2000)); },
         "Stk-fradrag præmie   (413 kr i 2006) er i 2008=464, 2009=481, 2010=500, 2011=521, 2012=544, o.s.v.\n"},
        {"a course by calendar year", kKontorente, 2008,
         [](int aar) { return 0.03f + 0.01f * static_cast<float>(std::clamp(aar, 2008, 2013) - 2008); },
         "Kontorente i %\n fra 2008 er det   3 stigende med   1,\n fra 2013 er det   8."},
        {"a course by age shows the ages the table holds", kDodAlderMand, 2008,
         [](int aar) { return aar < 1998 ? 9.0f : 0.01f * static_cast<float>(std::min(aar - 1982, 40) - 10); },
         "Positiv dødsrisiko aldersafhængig i % (mænd)\n fra   16 er det   6 stigende med   1,\n fra   40 er det  30."},
        {"zeros in a course leave no ratio", kKnaekgraense1, 2008,
         [](int aar) { return aar < 2011 ? 0.0f : 1000.0f + 100.0f * static_cast<float>(aar - 2011); },
         "Knækgrænse 1\n fra 2008 er det   0,\n fra 2010 er det   0 stigende med 1,000,"
         "\n fra 2011 er det 1,000 stigende med 100,\n fra 2070 er det 6,900."},
    };
    for (const T& t : tilfaelde) {
        // Names the failing case in the output, since all cases share the one check below.
        SCOPED_TRACE(t.navn);
        EXPECT_EQ(SatsLinje(t.art, Kolonne(t.v), t.start), t.tekst);
    }
}

TEST_F(Forudsaetning, ALongCourseEndsWithItsTendency) {
    // Differences that change every year: nine lines, then the tendency once past 2015.
    const std::string l = SatsLinje(kKontorente, Kolonne([](int aar) {
                                        // The values are 0, 1, 3, 6, 10 and so on, so the
                                        // difference grows by one each year and no two years can
                                        // share a line. The ninth line is 2016 with 8 * 9 / 2 =
                                        // 36, where the course is cut off.
                                        const int n = std::max(0, aar - 2008);
                                        return 0.01f * static_cast<float>(n * (n + 1)) / 2.0f;
                                    }),
                                    2008);
    EXPECT_EQ(l,
              "Kontorente i %\n fra 2008 er det   0 stigende med   1,\n fra 2009 er det   1 stigende med   2,"
              "\n fra 2010 er det   3 stigende med   3,\n fra 2011 er det   6 stigende med   4,"
              "\n fra 2012 er det  10 stigende med   5,\n fra 2013 er det  15 stigende med   6,"
              "\n fra 2014 er det  21 stigende med   7,\n fra 2015 er det  28 stigende med   8,"
              "\n fra 2016 er det  36 stigende med   9,\nfortsættende tendensen indtil udløb.");
}

struct Records {
    std::unique_ptr<TKunde> k = std::make_unique<TKunde>();
    std::unique_ptr<TYdelser> y = std::make_unique<TYdelser>();
    std::unique_ptr<TPrognoseAar> e = std::make_unique<TPrognoseAar>();
    std::unique_ptr<TSelskab> s = std::make_unique<TSelskab>();
    Records() {
        // The reset fills in defaults, so it must run before the rates are cleared and the fields
        // below are set; the other way round the defaults would come back into the text.
        ResetKunde(*k, *y, *e, *s);
        // Nothing to tell in any kind, unless a test sets it.
        for (int g = 1; g <= 8; ++g)
            for (int art = 0; art <= 47; ++art) Saet(art, g, [](int) { return 0.0f; });
        k->Begynd = TDato{1, 1, 2008};
        k->AntalGrundlag = 1;
        k->Lbr1 = 1;
        k->FriholdtRes = 0.0f;
        k->Indskud = 0.0f;
    }
    // Writes one kind of one basis for all years from 1991 to 2090, replacing what was there.
    // Tests can therefore change a single rate and build the text again.
    void Saet(int art, int g, const std::function<float(int)>& f) {
        for (int aar = 1991; aar <= 2090; ++aar) SetSatsVaerdi(*s, art, g, aar, f(aar));
    }
    // Built anew from the records on each call, so a test sees its latest changes.
    std::string Tekst() const { return BuildForudsetningTekst(*k, *s); }
};

auto Fast(float v) {
    // The value is captured by copy because the lambda is used after Fast has returned.
    return [v](int) { return v; };
}

TEST_F(Forudsaetning, KindsLeftOutBySexExemptReserveAndDeposit) {
    Records r;
    // With 0.5 in all these kinds, a missing line is due to the customer's data and not to an
    // empty rate. The case starts as Lbr1 = 1 with no exempt reserve and no deposit.
    for (int art = 1; art <= 13; ++art) r.Saet(art, 1, Fast(0.5f));
    const std::string mand = r.Tekst();
    EXPECT_NE(mand.find("(mænd)"), std::string::npos);
    EXPECT_EQ(mand.find("(kvinder)"), std::string::npos);
    EXPECT_EQ(mand.find("Overrente"), std::string::npos);
    // This text is part of both the percentage line and the Stk-fradrag line for deposits, so one
    // search rules out the two together.
    EXPECT_EQ(mand.find("fradrag indskud"), std::string::npos);
    r.k->Lbr1 = 2;
    r.k->FriholdtRes = 1.0f;
    r.k->Indskud = 1.0f;
    const std::string kvinde = r.Tekst();
    EXPECT_EQ(kvinde.find("(mænd)"), std::string::npos);
    EXPECT_NE(kvinde.find("Dødsrisiko årstalsafhængig i %  (kvinder) er         50.00 i hele perioden.\n"),
              std::string::npos);
    EXPECT_NE(kvinde.find("Overrente i % er         50.00 i hele perioden.\n"), std::string::npos);
    EXPECT_NE(kvinde.find("fradrag indskud i %  (normalt  7%) er         50.00 i hele perioden.\n"), std::string::npos);
    // The same 0.5 that reads 50.00 in the percentage kinds stays 0.50 here, because this kind is
    // an amount.
    EXPECT_NE(kvinde.find("Stk-fradrag indskud  (1466 i 2006) er          0.50 i hele perioden.\n"), std::string::npos);
}

TEST_F(Forudsaetning, ALimitGoesWithItsRebate) {
    Records r;
    r.Saet(kKnaekgraense1, 1, Fast(10000.0f));
    const std::string graense = "Knækgrænse 1 er      10000.00 i hele perioden.\n";
    EXPECT_EQ(r.Tekst(), "");  // no rebate: the limit's line is removed again
    // The limit was in the records all along; the rebate alone brings its line back, placed before
    // the rebate's own line.
    r.Saet(kKnaekrabat1, 1, Fast(0.1f));
    EXPECT_EQ(r.Tekst(), graense + "Knækrabat 1 i % er         10.00 i hele perioden.\n");
    // A reserve-cost limit only after its percentage.
    Records o;
    // Here the order is reversed: kind 33 is the percentage and comes first in the text, and kind
    // 34 is its limit. The percentage 0.002 reads 0.20.
    o.Saet(34, 1, Fast(50000.0f));
    EXPECT_EQ(o.Tekst(), "");
    o.Saet(33, 1, Fast(0.002f));
    EXPECT_EQ(o.Tekst(), "Omkostning reserve hvis mindre end grænse1 i % er          0.20 i hele perioden.\n"
                         "Omkostning reserve grænse 1 er      50000.00 i hele perioden.\n");
}

TEST_F(Forudsaetning, EachBasisWithItsOwnLine) {
    Records r;
    r.k->AntalGrundlag = 2;
    // Gives the 4.50 in the heading of basis 2: (1.045 - 1) * 100.
    r.s->Grundlag[2].Rente = 1.045;
    r.Saet(kKontorente, 1, Fast(0.05f));
    r.Saet(kKontorente, 2, Fast(0.05f));
    r.Saet(kStkPrm, 2, Fast(300.0f));  // basis 2 of a basis-1 kind is never read
    // Basis 2 has the same rate as basis 1, so it gets neither heading nor line. Only a
    // difference, 4.00 against 5.00 below, brings them out.
    EXPECT_EQ(r.Tekst(), "Kontorente i % er          5.00 i hele perioden.\n");
    r.Saet(kKontorente, 2, Fast(0.04f));
    EXPECT_EQ(r.Tekst(), "Kontorente i % er          5.00 i hele perioden.\n Specielt for rentegrundlag =>4.50"
                         "Kontorente i % er          4.00 i hele perioden.\n");
    // A count beyond the eight bases reads eight; 0 reads one.
    r.k->AntalGrundlag = 0x1FF;
    EXPECT_NE(r.Tekst().find("Specielt for rentegrundlag =>4.50"), std::string::npos);
    r.k->AntalGrundlag = 0;
    // Basis 2 still differs here, so the missing heading shows that a count of 0 reads basis 1
    // alone.
    EXPECT_EQ(r.Tekst(), "Kontorente i % er          5.00 i hele perioden.\n");
}

TEST_F(Forudsaetning, StartYearsOutsideTheTable) {
    Records r;
    r.Saet(kKontorente, 1, [](int aar) { return aar < 2010 ? 0.05f : 0.04f; });
    // A second column that changes each year makes the builder handle a varying amount at these
    // start years too; its line comes after the compared part and is not checked.
    r.Saet(kStkPrm, 1, [](int aar) { return static_cast<float>(aar); });
    for (const int aar : {1900, 1985, 2075, 9999, -5}) {
        r.k->Begynd.year = aar;
        const std::string t = r.Tekst();
        // In the whole text the line ends directly with the line break, while SatsLinje alone
        // returns the same steps with a space at the end.
        const std::string forventet = aar < 1991 ? "Kontorente i % fra 1991=5.00, fra 2010=4.00\n"
                                                 : "Kontorente i % er          4.00 i hele perioden.\n";
        EXPECT_EQ(t.substr(0, forventet.size()), forventet) << aar;
    }
}

}  // namespace
