/*
 * Runs CalcGrundformer on small in-memory cases and checks what it leaves in the blocks, the
 * factor table, the message list, the tax categories and the dump grundlag.csv. A test takes a
 * standard case, fills its benefit rows with Rows, adjusts a few fields and calls Dispatch; the
 * disability loading test instead calls Invalidetillaeg directly. Some state outlives a case: the
 * floating-point flags, KohorteTabel and files in the working directory. Tests that depend on
 * these set them up themselves, so runs sharing one directory at the same time would disturb each
 * other.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>

#include "EngineCase.h"

namespace {

// Numbers no member will ever have.
constexpr int Ukendt1 = 500, Ukendt2 = 501;

// Rows are numbered from 1, so i ends as both the last index and the count: {501, 115, 162, 500}
// fills rows 1 to 4 and sets AntalYdelser to 4. Fields not set here keep their standard values.
void Rows(EngineCase& c, std::initializer_list<int> numbers) {
    int i = 0;
    for (int n : numbers) {
        ++i;
        c.Ydelser[i].Koncnr = n;
        c.Ydelser[i].Sudl = 65;
        c.Ydelser[i].Pudl = 65;
        c.Ydelser[i].Evt = 10;
    }
    c.Kunde.AntalYdelser = i;
}

// The selector goes in by address: 0 means all rows, another value just that row. Tests wanting
// all rows pass the message count, which the engine itself changes during the call.
void Dispatch(EngineCase& c, const int32_t* raekke) {
    CalcGrundformer(c.Kommutation, c.Faktor, c.Kunde, c.Ydelser, c.Prognose, c.Selskab, raekke);
}

// With the selector at 0 all four rows must run. Were it read again after the count rose to 1,
// only row 1 would be handled from then on.
TEST(Dispatcher, EveryRowOfEveryBasisWithTheSelectorReadOnce) {
    auto c = EngineCase::Standard();
    Rows(*c, {Ukendt2, 115, 162, Ukendt1});
    c->Kunde.AntalGrundlag = 2;
    // A nonzero start value makes the reset visible: a row that was skipped would still hold 7.
    for (int r = 1; r <= 4; ++r) c->Prognose.Deling[r].AntalDele = 7;
    c->Ydelser[4].Skattekode = 5;
    c->Prognose.FejlAntal = 0;
    // the selector is the message count, which the first missing member raises
    Dispatch(*c, &c->Prognose.FejlAntal);
    EXPECT_EQ(c->Prognose.FejlAntal, 1);
    EXPECT_EQ(FejlLinje(c->Prognose, 1), "Der mangler deklaration til koncesions-nummer 500");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(c->Prognose.Deling[r].AntalDele, 0) << r;
    EXPECT_EQ(c->Ydelser[1].Skattekode, 0);  // unknown numbers keep their category
    EXPECT_EQ(c->Ydelser[2].Skattekode, 3);
    EXPECT_EQ(c->Ydelser[3].Skattekode, 2);
    EXPECT_EQ(c->Ydelser[4].Skattekode, 5);
    EXPECT_EQ(c->Kommutation[1].Gyldig, 1);
    EXPECT_EQ(c->Kommutation[2].Gyldig, 1);
    // AntalGrundlag is 2, so the third block must stay unbuilt.
    EXPECT_EQ(c->Kommutation[3].Gyldig, 0);
}

TEST(Dispatcher, EachBasisSeesItsOwnInterestAndBasisOneKeepsItsOwn) {
    auto c = EngineCase::Standard();
    Rows(*c, {Ukendt1});
    c->Kunde.AntalGrundlag = 3;
    Dispatch(*c, &c->Prognose.FejlAntal);
    EXPECT_EQ(c->Kommutation[1].Rente, 1.015143);
    EXPECT_EQ(c->Kommutation[2].Rente, 1.0275);
    EXPECT_EQ(c->Kommutation[3].Rente, 1.045);
    EXPECT_EQ(c->Selskab.Grundlag[1].Rente, 1.015143);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(c->Selskab.Grundlag[k].PrmDivisor(), 0.093633f) << k;

    // a fault while basis 2 is built ends the call; basis 1 still holds its own interest
    std::remove("AgeMyQz.txt");
    // The table is global and may still be filled by an earlier test, so deleting the file alone
    // would not guarantee the fault.
    KohorteTabel = {};
    c->Selskab.BeregnMetode[2] = 3;
    // The first Dispatch left these blocks marked as built; clearing the marks makes the second
    // one build them again and reach the fault.
    for (int k = 1; k <= 3; ++k) c->Kommutation[k].Gyldig = 0;
    EXPECT_THROW(Dispatch(*c, &c->Prognose.FejlAntal), std::domain_error);
    // 1.0275 here would mean that the interest of basis 2 was left behind when the exception
    // passed through.
    EXPECT_EQ(c->Selskab.Grundlag[1].Rente, 1.015143);
    KohorteTabel = {};
}

TEST(Dispatcher, OneRowLeavesTheOthersAndTheTaxCategories) {
    auto c = EngineCase::Standard();
    Rows(*c, {Ukendt1, Ukendt2});
    // A marker in row 1, which a run limited to row 2 must neither clear nor recompute.
    c->Faktor(1, 50, Vaerdi, 1) = 4.5f;
    c->Ydelser[1].Koncnr = 115;  // would become category 3 in a run over all rows
    const int32_t raekke = 2;
    Dispatch(*c, &raekke);
    EXPECT_EQ(c->Faktor(1, 50, Vaerdi, 1), 4.5f);
    EXPECT_EQ(c->Ydelser[1].Skattekode, 0);
    EXPECT_EQ(FejlLinje(c->Prognose, 1), "Der mangler deklaration til koncesions-nummer 501");
    const int32_t forkert = 16;
    EXPECT_THROW(Dispatch(*c, &forkert), std::out_of_range);
}

TEST(Dispatcher, NoRowsBuildNoBlockAndWriteNoDump) {
    auto c = EngineCase::Standard();
    c->Kunde.AntalYdelser = 0;
    // The value that makes the dump test below get its file, so the missing file here is due to
    // the empty row list.
    c->Kunde.BeregnArt = 3;
    std::remove("grundlag.csv");
    Dispatch(*c, &c->Prognose.FejlAntal);
    EXPECT_EQ(c->Kommutation[1].Gyldig, 0);
    EXPECT_FALSE(std::ifstream("grundlag.csv").good());
}

// One row's category before and after a run over all rows. For example {165, 0, 1, 2} replaces a 1
// by 2, while {115, 50, 0, 3} shows that company 50 still gets a category when none is set.
struct TaxCase {
    int koncnr;
    int selskabKode;
    int before;
    int after;
};

class TaxCategory : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxCategory, FromTheConcessionNumber) {
    const TaxCase& t = GetParam();
    auto c = EngineCase::Standard();
    Rows(*c, {t.koncnr});
    c->Kunde.SelskabKode = t.selskabKode;
    c->Ydelser[1].Skattekode = static_cast<std::uint8_t>(t.before);
    Dispatch(*c, &c->Prognose.FejlAntal);
    EXPECT_EQ(c->Ydelser[1].Skattekode, t.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaxCategory,
    ::testing::Values(TaxCase{161, 0, 0, 1}, TaxCase{162, 0, 0, 2}, TaxCase{165, 0, 1, 2}, TaxCase{217, 0, 2, 2},
                      TaxCase{11, 0, 0, 3}, TaxCase{935, 0, 0, 1}, TaxCase{975, 0, 0, 1}, TaxCase{974, 0, 3, 3},
                      TaxCase{365, 0, 0, 2}, TaxCase{535, 0, 1, 3},
                      // companies 20 and 50 keep a category that is set
                      TaxCase{115, 50, 2, 2}, TaxCase{115, 20, 1, 1}, TaxCase{115, 50, 0, 3}, TaxCase{115, 21, 2, 3}));

// Factors start at 1, so the expected values are the multipliers themselves. The age pairs
// straddle the last loaded age: 415 gives 1.05 at 99 and 1 at 100, and 429 gives 0.55 at 75 and 1
// at 76. Setting fak429 to 1 switches the loading of 429 off.
struct LoadingCase {
    int koncnr;
    int fak429;
    float vaerdiAt99, vaerdiAt100, invalidAt75, invalidAt76;
};

class DisabilityLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(DisabilityLoading, AtFiftyPercentDisability) {
    const LoadingCase& t = GetParam();
    auto c = EngineCase::Standard();
    Rows(*c, {t.koncnr});
    c->Kunde.Faktor50 = 1;
    c->Kunde.Fak429 = static_cast<std::uint8_t>(t.fak429);
    c->Kunde.Faktor429 = 0.05f;
    for (int a = 1; a <= 110; ++a)
        for (int art = 0; art <= 3; ++art) c->Faktor(1, a, art, 1) = 1.0f;
    // Called without Dispatch, so no member routine writes over the ones set above.
    Invalidetillaeg(*c->Kontekst(), 1);
    EXPECT_FLOAT_EQ(c->Faktor(1, 99, Vaerdi, 1), t.vaerdiAt99);
    EXPECT_FLOAT_EQ(c->Faktor(1, 100, Vaerdi, 1), t.vaerdiAt100);
    EXPECT_FLOAT_EQ(c->Faktor(1, 75, VaerdiInvalid, 1), t.invalidAt75);
    EXPECT_FLOAT_EQ(c->Faktor(1, 76, VaerdiInvalid, 1), t.invalidAt76);
    // nothing below the insured's age and nothing in the other kinds
    EXPECT_EQ(c->Faktor(1, 40, Vaerdi, 1), 1.0f);
    EXPECT_EQ(c->Faktor(1, 40, VaerdiInvalid, 1), 1.0f);
    EXPECT_EQ(c->Faktor(1, 60, PrmFaktor, 1), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisabilityLoading,
                         ::testing::Values(LoadingCase{315, 0, 1.0f, 1.0f, 1.0f, 1.0f},  // 1.05/1.2 is not above 1
                                           LoadingCase{415, 0, 1.05f, 1.0f, 1.0f, 1.0f},
                                           LoadingCase{429, 0, 1.05f, 1.0f, 0.55f, 1.0f},
                                           LoadingCase{429, 1, 1.0f, 1.0f, 1.0f, 1.0f},
                                           LoadingCase{500, 0, 1.0f, 1.0f, 1.0f, 1.0f},
                                           LoadingCase{300, 0, 1.0f, 1.0f, 1.0f, 1.0f}));

// The driver tests the floating-point flags after the engine: a sound case must leave none.
struct FlagCase {
    // Becomes the test name suffix, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    std::function<void(EngineCase&)> change;
};

class NoFloatingPointFault : public ::testing::TestWithParam<FlagCase> {};

TEST_P(NoFloatingPointFault, InTheBlocksOfEveryBasis) {
    auto c = EngineCase::Standard();
    Rows(*c, {Ukendt1});
    c->Kunde.AntalGrundlag = 3;
    GetParam().change(*c);
    // The flags are sticky: without this, a fault raised earlier in the process would be blamed on
    // the engine.
    std::feclearexcept(FE_ALL_EXCEPT);
    Dispatch(*c, &c->Prognose.FejlAntal);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
    // Shows that the last basis was really built; a run that did nothing would also leave the
    // flags clear.
    EXPECT_EQ(c->Kommutation[3].Gyldig, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoFloatingPointFault,
    ::testing::Values(FlagCase{"standard", [](EngineCase&) {}},
                      FlagCase{"zeroCoupon",
                               [](EngineCase& c) {
                                   c.Kunde.NulKupon = 1;
                                   for (int y = 1991; y <= 2090; ++y)
                                       c.Selskab.Grundlag[1].Satser[y].NulKuponRente = 0.03f;
                               }},
                      FlagCase{"method1", [](EngineCase& c) { c.Selskab.BeregnMetode[1] = 1; }},
                      FlagCase{"method2", [](EngineCase& c) { c.Selskab.BeregnMetode[2] = 2; }},
                      FlagCase{"woman", [](EngineCase& c) { c.Kunde.Lbr1 = 2; c.Kunde.DTavle1 = 8; }},
                      FlagCase{"noCoInsured", [](EngineCase& c) { c.Kunde.Lbr2 = -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The width is a minimum, so a larger number widens its column instead of being cut. Zero gives
// "0.00000000;" at width 10 and gets two leading spaces at width 12.
std::string Fixed(double v, int w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.8f;", w, v);
    return buf;
}

TEST(Dispatcher, CommutationDumpOfBasisOne) {
    auto c = EngineCase::Standard();
    Rows(*c, {Ukendt1});
    c->Kunde.BeregnArt = 3;
    c->Kunde.AntalGrundlag = 2;
    std::remove("grundlag.csv");
    // A flag left set would make Dispatch throw, as the end of this test shows.
    std::feclearexcept(FE_ALL_EXCEPT);
    Dispatch(*c, &c->Prognose.FejlAntal);
    // Binary mode keeps the \r\n line ends as they are on platforms that translate them.
    std::ifstream in("grundlag.csv", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();

    // worked out by hand: v = 1/1.015143, the annuity-certain of one year (1 - v)/ln 1.015143,
    // no N, M below age 10
    const std::string line1 =
        "   10.98508289;0.98508289;  0.00000000;  0.00000000;0.00000000;0.00000000;  0.99252276;\r\n";
    // No separator follows the four-column age: "   10.98508289;" is age 1 and then 0.98508289.
    EXPECT_EQ(text.substr(0, line1.size()), line1);
    const TKommutation& K = c->Kommutation[1];
    std::string expected;
    for (int a = 1; a <= 70; ++a) {
        char age[8];
        std::snprintf(age, sizeof age, "%4d", a);
        expected += age;
        expected += Fixed(K.Dx[a], 10) + Fixed(K.DxAktiv[a], 10) + Fixed(K.Nx[a], 12) + Fixed(K.NxAktiv[a], 12) +
                    Fixed(K.Mx[a], 10) + Fixed(K.MxInv[a], 10);
        // Line lengths differ: ages 1 to 49 end with the annuity, 51 with the premium divisor, and
        // 50 and 52 to 70 with neither.
        if (a <= 49) expected += Fixed(K.AnnuitetSikker[a], 12);
        if (a == 51) expected += Fixed(K.PrmDivisor, 12);
        expected += "\r\n";
    }
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find("\r\n  51"), std::string::npos);
    // The expected text is built from the block itself, so a wrong divisor would pass the
    // comparison above; this literal pins its value.
    EXPECT_NE(text.find("  0.09363300;\r\n  52"), std::string::npos);

    // a build that raised a floating-point fault writes no dump over the last one
    std::feraiseexcept(FE_INVALID);
    // Forces a new build, which then meets the flag raised above.
    c->Kommutation[1].Gyldig = 0;
    EXPECT_THROW(Dispatch(*c, &c->Prognose.FejlAntal), std::domain_error);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::ifstream again("grundlag.csv", std::ios::binary);
    std::stringstream ss2;
    ss2 << again.rdbuf();
    // Equality with the first text proves that the old file was neither emptied nor rewritten.
    EXPECT_EQ(ss2.str(), text);
}

}  // namespace
