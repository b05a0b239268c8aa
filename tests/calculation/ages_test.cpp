// The 30/360 age derivation, the age checks and the guarantee cost.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calculation/ages.h"
#include "calculation/driver_sag.h"

namespace {

using Linjer = std::vector<std::string>;

// Compares the three parts as they stand, so {0, 0, 65}, an age in the year field, equals nothing
// but itself.
bool operator==(const TDato& a, const TDato& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

// Birth counts from the first of the following month: 16.9.1966 becomes 1.10.1966, which is 41
// years and 2 months before 1.12.2007 and reaches 65 on 1.10.2031. A birth on the 1st stays put,
// except in company 20. When the expiry is a date, the age is counted back from the whole end age:
// 1.9.2031 lies 23 years 9 months ahead, and 64 less that is 40 years 3 months.
TEST(CalcAlderDato, ThirtyThreeSixtyExamples) {
    // The three dates and the company go in; the rest is what must come out. A date with day and
    // month 0 carries an age in its year.
    struct Tilfaelde {
        const char* navn;
        TDato fodt, beregning, udlob;
        int selskab;
        int dage, mdr, aar;
        TDato udlobDato;
        int slutalder;
    };
    // A first of the month, so the rows using it expect 0 days. The row with 20.11.2007 covers the
    // other case: 19 days past a whole month.
    const TDato dec2007{1, 12, 2007};
    const Tilfaelde tilfaelde[] = {
        {"foedt 16.9.1966, slutalder 65", {16, 9, 1966}, dec2007, {0, 0, 65}, 0, 0, 2, 41, {1, 10, 2031}, 65},
        {"foedt den 1.", {1, 9, 1966}, dec2007, {0, 0, 65}, 0, 0, 3, 41, {1, 9, 2031}, 65},
        {"foedt den 1., selskab 20", {1, 9, 1966}, dec2007, {0, 0, 65}, 20, 0, 2, 41, {1, 10, 2031}, 65},
        {"foedselsaar 66", {16, 9, 66}, dec2007, {0, 0, 65}, 0, 0, 2, 41, {1, 10, 2031}, 65},
        {"foedselsaar 2010 er 1910", {16, 9, 2010}, dec2007, {0, 0, 65}, 0, 0, 2, 97, {1, 10, 1975}, 65},
        {"foedt i december, maaned 13", {16, 12, 1966}, dec2007, {0, 0, 65}, 0, 0, 11, 40, {1, 1, 2032}, 65},
        {"alder og slutalder som tal", {0, 0, 40}, dec2007, {0, 0, 65}, 0, 0, 0, 40, {1, 12, 2032}, 65},
        {"udloebsdato givet", {16, 9, 1966}, dec2007, {1, 10, 2031}, 0, 0, 2, 41, {1, 10, 2031}, 65},
        {"udloebsdato foer foedselsdagen", {16, 9, 1966}, dec2007, {1, 9, 2031}, 0, 0, 3, 40, {1, 9, 2031}, 64},
        {"udloebsdato og alder som tal", {0, 0, 40}, dec2007, {1, 12, 2032}, 0, 0, 0, 40, {1, 12, 2032}, 65},
        {"ikke paa en maanedsgraense", {16, 9, 1966}, {20, 11, 2007}, {0, 0, 65}, 0, 19, 1, 41, {1, 10, 2031}, 65},
    };
    for (const auto& tc : tilfaelde) {
        SCOPED_TRACE(tc.navn);
        auto s = Sag::Standard();
        // Set before the context is made, because the calculation reads the case through it.
        s->k.SelskabKode = tc.selskab;
        auto b = s->Kontekst();
        TAlderDato a;
        a.Fodt = tc.fodt;
        a.Beregning = tc.beregning;
        a.Udlob = tc.udlob;
        a.AlderDage = 77;  // output is cleared first
        CalcAlderDato(a, *b);
        EXPECT_EQ(a.AlderDage, tc.dage);
        EXPECT_EQ(a.AlderMaaneder, tc.mdr);
        EXPECT_EQ(a.AlderAar, tc.aar);
        // The stream prints the date that was found, as a bare EXPECT_TRUE would show just false.
        EXPECT_TRUE(a.UdlobDato == tc.udlobDato)
            << a.UdlobDato.day << "." << a.UdlobDato.month << "." << a.UdlobDato.year;
        EXPECT_EQ(a.Slutalder, tc.slutalder);
    }
}

// The standard case is the first example of the table above, so the same 41 years, 2 months and
// expiry are expected, here written to the head of each basis in use.
TEST(CalcAlder, WritesTheHeadsOfEveryBasisInUse) {
    auto s = Sag::Standard();
    s->k.AntalGrundlag = 2;
    s->k.PrmRate = 4;
    s->k.Forfald = 5;
    auto b = s->Kontekst();
    CalcAlder(*b);
    EXPECT_TRUE(Val(b->Kunde.Udlob) == (TDato{1, 10, 2031}));
    // With 4 premium rates a year there are 3 months between them, and the due month is reduced to
    // a place within that span.
    EXPECT_EQ(Val(b->Kunde.Forfald), 2);  // 5 mod 3
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const TKommutation& h = b->Kommutation[k];
        EXPECT_EQ(h.Alder, 41);
        EXPECT_EQ(h.AlderMaaneder, 2);
        EXPECT_EQ(h.AlderDage, 0);
        EXPECT_EQ(h.Slutalder, 65);
        EXPECT_EQ(h.AlderForskel, 7);  // the spouse, born 1.1.1973, is 58 at the expiry
        EXPECT_EQ(h.MdrMellemRater, 3);
    }
    // The third basis is outside the count of 2 and must stay untouched.
    EXPECT_EQ(b->Kommutation[3].Slutalder, 0);
    EXPECT_TRUE(Val(s->k.Udlob) == (TDato{0, 0, 65}));  // the global case keeps the age

    // A birth year after the calculation year is a century earlier.
    s = Sag::Standard();
    // 2066 lies after 2007 and becomes 1966, so the age is 41 as before. The new case needs its
    // own context before the next call.
    s->k.Fodt1.year = 2066;
    b = s->Kontekst();
    CalcAlder(*b);
    EXPECT_EQ(Val(b->Kunde.Fodt1.year), 1966);
    EXPECT_EQ(b->Kommutation[1].Alder, 41);
}

// The change is made on a fresh standard case before the context exists. The lines are the
// complete expected list in order, empty when the case must pass, and efter, if given, looks at
// the context afterwards.
struct AlderTilfaelde {
    const char* navn;
    std::function<void(Sag&)> aendring;
    Linjer linjer;
    std::function<void(const TBeregning&)> efter = nullptr;
};

// One 115 row on the default case unless a case says otherwise.
void EnRaekke(Sag& s, int koncnr) {
    // Rows after the first fall outside the count; the other fields of row 1 keep their standard
    // values.
    s.k.AntalYdelser = 1;
    s.y[1].Koncnr = koncnr;
}

// Many cases come in pairs that differ in one field, so that a limit is seen from both sides. The
// expected texts are compared letter for letter, and one message may fill two lines.
const AlderTilfaelde aldersTilfaelde[] = {
    {"standardsagen", [](Sag&) {}, {}},
    {"rateforsikring nytegnet ved 60",
     [](Sag& s) { s.k.Fodt1 = TDato{0, 0, 60}; },
     {"Start-alderen kan ikke være 60 år", "når man nytegner rate-forsikringer"}},
    {"rateforsikring ved 60 med kapcheck 2",
     [](Sag& s) {
         s.k.Fodt1 = TDato{0, 0, 60};
         // The one difference from the case above, and enough to lift the ban on age 60.
         s.k.KapCheck = 2;
     },
     {}},
    {"rateforsikring ved 60 med overfoert reserve",
     [](Sag& s) {
         s.k.Fodt1 = TDato{0, 0, 60};
         // With a reserve carried over the policy does not count as newly written, so age 60 is
         // accepted.
         s.k.OverfortRes = 1.0f;
     },
     {}},
    {"udloeb plus garanti over 85",
     [](Sag& s) {
         // 65 + 21 = 86, one year over the limit.
         s.y[3].Evt = 21;
         s.y[3].Skattekode = 2;
     },
     {"Udløbsalder+garanti kan ikke være over 85 år"}},
    {"for ung",
     [](Sag& s) {
         EnRaekke(s, 115);
         s.k.Fodt1 = TDato{0, 0, 12};
     },
     {"Start-alderen er for lav,der kan ikke laves", "børne-forsikringer i dette system."}},
    {"for gammel",
     [](Sag& s) {
         EnRaekke(s, 115);
         s.k.Fodt1 = TDato{0, 0, 108};
         s.k.Udlob = TDato{0, 0, 110};
         // Without this the limit of 67 for premium waiver would apply to the end age as well.
         // Start age and end age are both above 107, and each gives its own line.
         s.k.PrmFritag = 0;
     },
     {"Kan ikke regne på aldre over 107", "Pensionsalderen kan maximalt være 107 år."}},
    {"pensionsalder 68 med praemiefritagelse",
     [](Sag& s) { s.k.Udlob = TDato{0, 0, 68}; },
     {"Pensionsalderen kan ikke være over 67 når", "der er ret til præmiefritagelse ved 2/3."}},
    {"pensionsalder 68 selskab 50",
     [](Sag& s) {
         s.k.Udlob = TDato{0, 0, 68};
         // The same end age was refused just above; this company is exempt from the limit of 67.
         s.k.SelskabKode = 50;
     },
     {}},
    {"alder over udloebsalder",
     [](Sag& s) {
         EnRaekke(s, 240);
         s.k.Fodt1 = TDato{0, 0, 50};
         // One year below the start age: besides the message, the sum of the row must be set to 0.
         s.k.Udlob = TDato{0, 0, 49};
     },
     {"Alder kan ikke være større END udløbsalder."},
     [](const TBeregning& b) { EXPECT_EQ(Val(b.Ydelser[1].Sum), 0.0f); }},
    {"udloeb efter 2080",
     [](Sag& s) {
         EnRaekke(s, 115);
         // One year past 2080. Someone born in 1966 is then 114, so the age limit of 107 reports
         // first.
         s.k.Udlob = TDato{1, 1, 2081};
         s.k.PrmFritag = 0;
     },
     {"Pensionsalderen kan maximalt være 107 år.", "Udløbs dato kan maximalt være år 2080."}},
    {"praemieudloeb naaet for 115",
     [](Sag& s) {
         EnRaekke(s, 115);
         // Equal to the start age of 41. For 115 this is no error, but the premium must become 0.
         s.y[1].Pudl = 41;
     },
     {},
     [](const TBeregning& b) { EXPECT_EQ(Val(b.Ydelser[1].Prm), 0.0f); }},
    {"praemieudloeb passeret",
     [](Sag& s) {
         EnRaekke(s, 115);
         // One year below the start age, which is refused where the equal age passed.
         s.y[1].Pudl = 40;
     },
     {"Start-alderen er højere END præmie-udløb."}},
    {"praemieudloeb naaet for 116",
     [](Sag& s) {
         EnRaekke(s, 116);
         // For 116 the equal age is already too late, unlike 115.
         s.y[1].Pudl = 41;
     },
     {"Start-alderen er højere END præmie-udløb."}},
    {"pensionsalder passeret",
     [](Sag& s) {
         EnRaekke(s, 115);
         s.y[1].Sudl = 40;
         // Both ends are passed, yet the line about the pension age must come alone.
         s.y[1].Pudl = 40;
     },
     {"Start-alderen er højere END pensions-alderen."}},
    {"udloeb paa beregningsdagen for 417",
     [](Sag& s) {
         EnRaekke(s, 417);
         // Start age and end age are both 65, so the expiry falls on the day of calculation.
         s.k.Fodt1 = TDato{0, 0, 65};
         s.k.PrmFritag = 0;
     },
     {"Kan ikke regne på selve udløbsdagen på 417"}},
    {"udloeb paa beregningsdagen for 417 med udloebsmaaned",
     [](Sag& s) {
         EnRaekke(s, 417);
         // With an expiry month on the row the same ages are accepted.
         s.y[1].UdlobManed = 3;
         s.k.Fodt1 = TDato{0, 0, 65};
     },
     {}},
    {"udloeb paa beregningsdagen for standardsagen",
     [](Sag& s) {
         s.k.Fodt1 = TDato{0, 0, 65};
         s.k.KapCheck = 2;
     },
     {},
     [](const TBeregning& b) {
         EXPECT_EQ(Val(b.Ydelser[1].Sum), 0.0f);
         EXPECT_EQ(Val(b.Ydelser[2].Sum), 0.0f);
         EXPECT_EQ(Val(b.Ydelser[3].Koncnr), 195);  // the 175 row pays out over its guarantee
         // The end age of 65 moved on by ten years.
         EXPECT_EQ(Val(b.Ydelser[3].Sudl), 75);
         EXPECT_EQ(Val(b.Ydelser[4].Koncnr), 130);
     }},
    {"195 for et barn",
     [](Sag& s) {
         EnRaekke(s, 195);
         s.k.Fodt1 = TDato{0, 0, 14};
         s.k.Udlob = TDato{0, 0, 20};
         s.k.AntalGrundlag = 2;
     },
     {},
     [](const TBeregning& b) {
         // Start and end both move up 20 years, 14 to 34 and 20 to 40, so the term of 6 years is
         // kept. The heads of both bases must show the moved ages.
         EXPECT_EQ(Val(b.Ydelser[1].Sudl), 40);
         EXPECT_EQ(Val(b.Ydelser[1].Pudl), 40);
         for (int k : {1, 2}) {
             EXPECT_EQ(b.Kommutation[k].Alder, 34);
             EXPECT_EQ(b.Kommutation[k].Slutalder, 40);
         }
     }},
    // Years from outside at the foot of the integer range: a century earlier
    // still fits, and the ages that follow are simply too low.
    {"aarstal ved heltallets bund",
     [](Sag& s) {
         // Both birth years lie after this year, so a century is taken off. That would pass below
         // the smallest integer, for instance 50 - 100 counted from the bottom, and the year must
         // stop at the minimum instead of wrapping round.
         s.k.Begynd.year = std::numeric_limits<std::int32_t>::min() + 10;
         s.k.Fodt1.year = std::numeric_limits<std::int32_t>::min() + 50;
         s.k.Fodt2.year = std::numeric_limits<std::int32_t>::min() + 20;
     },
     {"Start-alderen er for lav,der kan ikke laves", "børne-forsikringer i dette system."},
     [](const TBeregning& b) {
         EXPECT_EQ(Val(b.Kunde.Fodt1.year), std::numeric_limits<std::int32_t>::min());
         EXPECT_EQ(Val(b.Kunde.Fodt2.year), std::numeric_limits<std::int32_t>::min());
     }},
    {"skygger og foep-dato",
     [](Sag& s) {
         s.y[2].Skygge = 1;
         s.k.AntalGrundlag = 3;
         // A basis is marked as shadow by 2, a cover by 1; both come out as 1 in the context's
         // flags.
         s.s.Grundlag[2].Skygge = 2;
         s.s.Grundlag[4].Skygge = 2;  // not in use
         s.k.FopDato = TDato{1, 1, 2030};
     },
     {},
     [](const TBeregning& b) {
         EXPECT_EQ(int(b.SkyggeYdelse[1]), 0);
         EXPECT_EQ(int(b.SkyggeYdelse[2]), 1);
         EXPECT_EQ(int(b.SkyggeGrundlag[1]), 0);
         EXPECT_EQ(int(b.SkyggeGrundlag[2]), 1);
         EXPECT_EQ(int(b.SkyggeGrundlag[4]), 0);
         // January is rewritten as month 13 of the year before.
         EXPECT_TRUE(Val(b.Kunde.FopDato) == (TDato{1, 13, 2029}));
         EXPECT_EQ(Val(b.Ydelser[1].Sudl), 65);  // -1 became the end age
     }},
};

// CalcAlder goes first because the checks work on the ages and end ages it derives.
TEST(CheckAlderInput, EachCaseChangeGivesItsLines) {
    for (const auto& tc : aldersTilfaelde) {
        SCOPED_TRACE(tc.navn);
        auto s = Sag::Standard();
        tc.aendring(*s);
        // A leftover count: a case that passes must bring it back to 0, or old lines would be read
        // as new ones.
        s->p.FejlAntal = 5;
        auto b = s->Kontekst();
        CalcAlder(*b);
        CheckAlderInput(*b);
        Linjer linjer;
        // The second bound keeps the reading inside the stored lines if the count should run
        // higher.
        for (int i = 1; i <= s->p.FejlAntal && i <= FejlLinjer; ++i) linjer.push_back(FejlLinje(s->p, i));
        EXPECT_EQ(linjer, tc.linjer);
        if (tc.efter) tc.efter(*b);
    }
}

// The cost is the 265 row's share of the year's payments. 120 of 1000 is 12 % and is reported,
// while exactly 10 % passes. With no premium there is nothing to divide by, so the line with the
// percentage is left out.
TEST(CheckGarantiPris, GuaranteeAboveTenPercentOfThePremium) {
    struct Tilfaelde {
        const char* navn;
        int kapCheck;
        float premieIalt, indskud, prm, indbetalt;
        Linjer linjer;
    };
    // The base changes with the case: the premium when there is no deposit, the deposit when it
    // stands alone (250 of 2000 is 12.5 %), and the rows' own payments when there are both (250 of
    // 250 is 100 %).
    const Tilfaelde tilfaelde[] = {
        {"12 %", 0, 1000.0f, -1.0f, 120.0f, 0.0f, {"Garanti koster mere end 10%", "Den koster ialt   12.00%"}},
        {"10 %", 0, 1000.0f, -1.0f, 100.0f, 0.0f, {}},
        {"uden praemie", 1, 0.0f, -1.0f, 5.0f, 0.0f, {"Garanti koster mere end 10%"}},
        {"indskud alene", 2, 0.0f, 2000.0f, 0.0f, 250.0f, {"Garanti koster mere end 10%", "Den koster ialt   12.50%"}},
        // with premiums as well, the rows' payments of the first year are the total
        {"indskud og praemie", 0, 1000.0f, 2000.0f, 0.0f, 250.0f,
         {"Garanti koster mere end 10%", "Den koster ialt  100.00%"}},
    };
    for (const auto& tc : tilfaelde) {
        SCOPED_TRACE(tc.navn);
        auto s = Sag::Standard();
        s->k.AntalYdelser = 2;
        // The row whose price is checked. It has to lie within the count of 2 set above.
        s->y[2].Koncnr = 265;
        s->k.KapCheck = tc.kapCheck;
        s->k.Indskud = tc.indskud;
        s->p.PremieIalt = tc.premieIalt;
        s->p.Aar[1].Ydelse[2].Prm = tc.prm;
        s->p.Aar[1].Ydelse[2].Indbetalt = tc.indbetalt;
        // Must be replaced by the number of lines found, also when that is 0.
        s->p.FejlAntal = 7;
        auto b = s->Kontekst();
        // Works on the results placed in s->p; no age calculation is needed first.
        CheckGarantiPris(*b);
        Linjer linjer;
        for (int i = 1; i <= s->p.FejlAntal; ++i) linjer.push_back(FejlLinje(s->p, i));
        EXPECT_EQ(linjer, tc.linjer);
    }

    // A share far beyond any width is written out in full digits, cut with the line.
    {
        auto s = Sag::Standard();
        s->k.AntalYdelser = 2;
        s->y[2].Koncnr = 265;
        s->k.KapCheck = 0;
        // The share is about 3e80 percent, beyond the range of a float but not of a double. Its 81
        // digits do not fit: after the 15 characters of text 65 remain, and the decimals and
        // percent sign are cut off.
        s->p.PremieIalt = 1.0e-40f;
        s->p.Aar[1].Ydelse[2].Prm = 3.0e38f;
        auto b = s->Kontekst();
        CheckGarantiPris(*b);
        ASSERT_EQ(Val(s->p.FejlAntal), 2);
        const std::string linje = FejlLinje(s->p, 2);
        ASSERT_EQ(linje.size(), 80u);
        EXPECT_EQ(linje.substr(0, 16), "Den koster ialt3");
        EXPECT_EQ(linje.find_first_not_of("0123456789", 15), std::string::npos) << linje;
    }

    // No check of the capital limit: the step does nothing at all.
    auto s = Sag::Standard();
    s->y[2].Koncnr = 265;
    // The guarantee costs 500 of 1000 here, far over the limit, so silence can come from this
    // setting alone.
    s->k.KapCheck = 3;
    s->p.PremieIalt = 1000.0f;
    s->p.Aar[1].Ydelse[2].Prm = 500.0f;
    s->p.FejlAntal = 7;
    auto b = s->Kontekst();
    CheckGarantiPris(*b);
    // Unlike the cases in the table, the old count is not even reset.
    EXPECT_EQ(Val(s->p.FejlAntal), 7);
}

}  // namespace
