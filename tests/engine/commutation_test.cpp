#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "EngineCase.h"

namespace {

struct Law {
    double A, B, C;  // B as entered
    double mu(double x) const { return A + std::pow(10.0, B - 10 + C * x); }
    // integral of mu from a to b
    double H(double a, double b) const {
        const double lnq = C * std::log(10.0);
        return A * (b - a) + std::pow(10.0, B - 10) * (std::pow(10.0, C * b) - std::pow(10.0, C * a)) / lnq;
    }
    double S(double x) const { return std::exp(-H(1, x)); }
};

constexpr Law G82Men1{0.0005, 5.88, 0.038};
constexpr Law G82MenInv1{0.0004, 4.54, 0.06};
constexpr Law G82Women1{0.0005, 5.728, 0.038};

void ExpectRel(double actual, double expected, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

TEST(Block, DefaultBasisAgainstMakehamByHand) {
    auto c = EngineCase::Standard();
    const TKommutation& K = c->Byg();
    const double r = 1.015143, v = 1 / r;
    EXPECT_EQ(K.Gyldig, 1);
    EXPECT_EQ(K.Kon, 1);
    EXPECT_EQ(K.Rente, r);
    EXPECT_NEAR(K.MdrRente, std::pow(r, 1.0 / 12) - 1, 1e-16);
    EXPECT_DOUBLE_EQ(K.BWRFaktor, 0.05);
    // hand values: mu(40) = 0.0005 + 10^-2.6, Dx(1) = v
    EXPECT_NEAR(K.MyDod[40], 0.0030118864315095794, 1e-16);
    EXPECT_NEAR(K.Dx[1], 0.9850828897997623, 1e-15);
    EXPECT_EQ(K.Lx[1], 1.0);
    for (int a : {1, 20, 41, 65, 90, 110, 125}) {
        ExpectRel(K.MyDod[a], G82Men1.mu(a), 1e-14, "MyDod " + std::to_string(a));
        ExpectRel(K.MyInv[a], G82MenInv1.mu(a), 1e-14, "MyInv " + std::to_string(a));
        ExpectRel(K.Lx[a], G82Men1.S(a), 1e-12, "Lx " + std::to_string(a));
        ExpectRel(K.PAktiv[a], G82MenInv1.S(a), 1e-12, "PAktiv " + std::to_string(a));
        ExpectRel(K.DxAktiv[a], K.Dx[a] * K.PAktiv[a], 1e-15, "DxAktiv " + std::to_string(a));
    }
    // D(n)/D(a) is survival times discount
    for (auto [a, n] : {std::pair{41, 65}, {20, 41}, {65, 100}})
        ExpectRel(K.Dx[n] / K.Dx[a], std::pow(v, n - a) * std::exp(-G82Men1.H(a, n)), 1e-12, "D ratio");
    // premium divisor of monthly premiums, 11 % costs, 0.09 % prepaid interest
    EXPECT_DOUBLE_EQ(K.PrmDivisor, 0.093633);
    EXPECT_DOUBLE_EQ(K.PrmDivisorFaktor, 0.093633 / 1.123132);
    EXPECT_EQ(c->Selskab.Grundlag[1].PrmDivisor(), 0.093633f);
    // columns the build leaves alone
    for (int a : {1, 9}) EXPECT_EQ(K.Nx[a], 0.0);
    for (int a : {111, 119}) EXPECT_EQ(K.Mx[a], 0.0);
    for (int a : {91, 119}) EXPECT_EQ(K.Mxy[a], 0.0);
}

TEST(Block, ContinuousIdentitiesTieTheColumnsTogether) {
    auto c = EngineCase::Standard();
    const TKommutation& K = c->Byg();
    const double delta = std::log(K.Rente);
    for (int a = 10; a <= 100; ++a) {
        // N is the Gregory integral of D up to 120
        double n = 0;
        const int steps = 2000;
        // Simpson on the exact law as an independent reference
        auto D = [&](double t) { return std::pow(1 / K.Rente, t) * G82Men1.S(t); };
        const double h = (120.0 - a) / steps;
        for (int i = 0; i <= steps; ++i) n += (i == 0 || i == steps ? 1 : i % 2 ? 4 : 2) * D(a + i * h);
        n *= h / 3;
        EXPECT_NEAR(K.Nx[a], n, 2e-8) << "Nx " << a;
        ExpectRel(K.Mx[a], K.Dx[a] - delta * K.Nx[a], 1e-15, "Mx " + std::to_string(a));
    }
    // co-insured: Makeham of a woman 7 years younger, and the joint columns
    const int d = K.AlderForskel;
    for (int a : {20, 41, 65, 100}) {
        ExpectRel(K.MyDody[a], G82Women1.mu(a - d), 1e-14, "MyDody");
        ExpectRel(K.Py[a], G82Women1.S(a - d), 1e-12, "Py");
        ExpectRel(K.Dy[a], std::pow(1 / K.Rente, a - d) * G82Women1.S(a - d), 1e-12, "Dy");
        ExpectRel(K.Dxy[a], K.Dx[a] * K.Py[a], 1e-15, "Dxy");
        ExpectRel(K.DxyAktiv[a], K.DxAktiv[a] * K.Py[a], 1e-15, "DxyAktiv");
    }
    for (int a = 10; a <= 90; ++a) ExpectRel(K.Mxy[a], K.Dxy[a] - delta * K.Nxy[a], 1e-14, "Mxy");
}

TEST(Block, ZeroCouponMIsTheIntegralOfDeathTimesD) {
    auto c = EngineCase::Standard();
    c->Kunde.NulKupon = 1;
    c->Kommutation[1].AlderMaaneder = 0;
    for (int y = 1991; y <= 2090; ++y) c->Selskab.Grundlag[1].Satser[y].NulKuponRente = 0.045f;
    const TKommutation& K = c->Byg();
    const double delta = std::log(1.0 + static_cast<double>(0.045f));
    EXPECT_EQ(K.DiskontNulKupon[41], 1.0);
    ExpectRel(K.DiskontNulKupon[51], std::pow(1 + static_cast<double>(0.045f), -10), 1e-14, "discount");
    for (int a = 36; a <= 41; ++a) EXPECT_EQ(K.Dx[a], K.Lx[a]);
    // M = integral of D·mu equals D - delta·N where the discounting is the curve's
    for (int a = 41; a <= 100; ++a) EXPECT_NEAR(K.Mx[a], K.Dx[a] - delta * K.Nx[a], 5e-9) << "M " << a;
    // above 110 M is written only in this mode
    EXPECT_GT(K.Mx[115], 0.0);
    // the co-insured is discounted by the same curve from the insured's age on
    for (int a = 36; a <= 41; ++a) EXPECT_EQ(K.Dy[a], K.Py[a]) << "Dy " << a;
    for (int a : {42, 60, 100}) ExpectRel(K.Dy[a], K.Py[a] * K.DiskontNulKupon[a], 1e-15, "Dy " + std::to_string(a));
    ExpectRel(K.Dy[35], std::pow(1 / K.Rente, 35 - K.AlderForskel) * G82Women1.S(35 - K.AlderForskel), 1e-12, "Dy 35");
}

// Changes to the default case, and the death law they must give (mu at 50).
struct LawCase {
    const char* name;
    std::function<void(EngineCase&)> change;
    double A, B, C;  // expected death parameters (B as entered)
    double factor;   // extra factor on the whole intensity
};

class InsuredDeathLaw : public ::testing::TestWithParam<LawCase> {};

TEST_P(InsuredDeathLaw, IntensityAtEveryAge) {
    const LawCase& t = GetParam();
    auto c = EngineCase::Standard();
    t.change(*c);
    const TKommutation& K = c->Byg();
    const Law law{t.A, t.B, t.C};
    for (int a : {1, 30, 50, 80, 125}) ExpectRel(K.MyDod[a], t.factor * law.mu(a), 1e-12, std::to_string(a));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsuredDeathLaw,
    ::testing::Values(
        LawCase{"table3", [](EngineCase& c) { c.Kunde.DTavle1 = 3; }, 0.003, 6.032, 0.038, 1.0},
        // table 8 adds 0.0235 to A, not the table's 0.034
        LawCase{"table8", [](EngineCase& c) { c.Kunde.DTavle1 = 8; }, 0.024, 6.412, 0.038, 1.0},
        LawCase{"table0", [](EngineCase& c) { c.Kunde.DTavle1 = 0; }, 0.0005, 5.88, 0.038, 1.0},
        LawCase{"plus25pct", [](EngineCase& c) { c.Kunde.DodStign = 25; }, 0.0005, 5.88, 0.038, 1.25},
        LawCase{"woman", [](EngineCase& c) { c.Kunde.Lbr1 = 2; }, 0.0005, 5.728, 0.038, 1.0},
        LawCase{"ownBasis", [](EngineCase& c) { c.Kunde.AltGrundlag = 1; }, static_cast<double>(0.0006f),
                static_cast<double>(5.6f), static_cast<double>(0.04f), 1.0},
        // born 1966, reference year 1960: six years younger
        LawCase{"generationShift", [](EngineCase& c) { c.Selskab.Grundlag[1].G82Radix = 1960; }, 0.0005,
                5.88 - 6 * 0.038, 0.038, 1.0},
        // an age instead of a birth date: the year of expiry minus the end age (2031 - 65)
        LawCase{"shiftFromExpiry",
                [](EngineCase& c) {
                    c.Selskab.Grundlag[1].G82Radix = 1960;
                    c.Kunde.Fodt1 = {0, 0, 41};
                    c.Kunde.Udlob = {1, 10, 2031};
                },
                0.0005, 5.88 - 6 * 0.038, 0.038, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Block, NoWaiverMeansNoDisabilityIntensityButActiveStillFalls) {
    auto c = EngineCase::Standard();
    c->Kunde.PrmFritag = 0;
    const TKommutation& K = c->Byg();
    for (int a : {1, 40, 125}) EXPECT_EQ(K.MyInv[a], 0.0);
    ExpectRel(K.MyInvBasis[40], G82MenInv1.mu(40), 1e-14, "basis copy");
    EXPECT_LT(K.PAktiv[60], K.PAktiv[40]);
}

TEST(Block, ReuseKeepsTheInsuredButRebuildsTheCoInsured) {
    auto c = EngineCase::Standard();
    TKommutation& K = c->Byg();
    K.Dx[50] = 12345.0;
    K.AlderForskel = 0;
    BuildGrundlagTabel(*c->Kontekst(), 0);
    EXPECT_EQ(K.Dx[50], 12345.0);
    ExpectRel(K.MyDody[50], G82Women1.mu(50), 1e-14, "co-insured rebuilt");
    c->Kunde.Lbr2 = 0;
    BuildGrundlagTabel(*c->Kontekst(), 0);
    EXPECT_EQ(K.MyDody[50], 0.0);
    c->Kunde.Lbr1 = 2;  // another sex: built again
    BuildGrundlagTabel(*c->Kontekst(), 0);
    EXPECT_NE(K.Dx[50], 12345.0);
}

TEST(Block, AnnuityCertainForAnyTerm) {
    auto c = EngineCase::Standard();
    TKommutation& K = c->Byg();
    const double r = K.Rente;
    for (long long n : {0LL, 1LL, 30LL, 60LL, 61LL, 95LL, 200LL})
        EXPECT_NEAR(K.AnnuitetSikker[n], (1 - std::pow(1 / r, n)) / std::log(r), 1e-11) << n;
    c->Selskab.Grundlag[1].Rente = 1.0;
    TKommutation& K1 = c->Byg();
    for (long long n : {0LL, 7LL, 60LL, 85LL}) EXPECT_EQ(K1.AnnuitetSikker[n], static_cast<double>(n)) << n;
    EXPECT_THROW(K1.AnnuitetSikker[-1], std::out_of_range);
}

struct DivisorCase {
    int prmRate;
    float tegnOmk, godsRente;
    double divisor, faktor;
};

class PremiumDivisor : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(PremiumDivisor, RoundedToSixDecimals) {
    const DivisorCase& t = GetParam();
    auto c = EngineCase::Standard();
    c->Kunde.PrmRate = t.prmRate;
    c->Selskab.TegnOmk = t.tegnOmk;
    c->Selskab.PrmGodsRente = t.godsRente;
    const TKommutation& K = c->Byg();
    EXPECT_DOUBLE_EQ(K.PrmDivisor, t.divisor);
    EXPECT_NEAR(K.PrmDivisorFaktor, t.faktor, 1e-15);
}

// (1 - v^(1/m)) / (12 (1 - v^(1/12)) (1 - cost)), v = 1/(1 + g/100), worked out by hand
INSTANTIATE_TEST_SUITE_P(
    Cases, PremiumDivisor,
    ::testing::Values(DivisorCase{12, 11.0f, 0.09f, 0.093633, 0.093633 / 1.123132},
                      DivisorCase{1, 0.0f, 0.09f, 0.999588, 1.0},
                      // no prepaid interest: h is read as 1e-12, which leaves 1/m
                      DivisorCase{4, 0.0f, 0.0f, 0.25, 0.25},
                      DivisorCase{12, 0.0f, 4.5f, 0.083333, 0.083333 / 0.980106}));

TEST(Block, CostsOfHundredPercentEndTheCalculationAndLeaveTheBasisAlone) {
    auto c = EngineCase::Standard();
    c->Selskab.TegnOmk = 100.0f;
    c->Selskab.Grundlag[1].PrmDivisor() = 0.5f;
    EXPECT_THROW(c->Byg(), std::domain_error);
    EXPECT_EQ(c->Selskab.Grundlag[1].PrmDivisor(), 0.5f);
    EXPECT_EQ(c->Kommutation[1].Gyldig, 0);
}

TEST(Block, ZeroInterestIsReadAsAlmostOne) {
    auto c = EngineCase::Standard();
    c->Selskab.Grundlag[1].Rente = 0.0;
    EXPECT_EQ(c->Byg().Rente, 1.00000001);
}

TEST(Block, ZeroCouponYearsClampToTheRateTable) {
    auto c = EngineCase::Standard();
    c->Kunde.NulKupon = 1;
    c->Kommutation[1].AlderMaaneder = 0;
    auto& sats = c->Selskab.Grundlag[1].Satser;
    for (int y = 1991; y <= 2090; ++y) sats[y].NulKuponRente = 0.05f;
    sats[1991].NulKuponRente = 0.03f;
    sats[2090].NulKuponRente = 0.04f;
    c->Kunde.Begynd = {1, 12, 1985};
    const TKommutation& early = c->Byg();
    ExpectRel(early.DiskontNulKupon[43], std::pow(1.0 + static_cast<double>(0.03f), -2), 1e-14, "1987 reads 1991");
    c->Kunde.Begynd = {1, 12, 2089};
    const TKommutation& late = c->Byg();
    ExpectRel(late.DiskontNulKupon[42], std::pow(1.0 + static_cast<double>(0.04f), -1), 1e-14, "2090");
    ExpectRel(late.DiskontNulKupon[45], std::pow(1.0 + static_cast<double>(0.04f), -4), 1e-14, "2093 reads 2090");
}

TEST(Block, SurvivorNumbersReplaceMakeham) {
    auto c = EngineCase::Standard();
    c->Kunde.SelskabKode = 45;
    const double p = 0.99;  // geometric survivors: intensity 1 - p at every age
    auto& sats = c->Selskab.Grundlag[1].Satser;
    for (int a = 2; a <= 99; ++a) sats[1990 + a].Knaekgraense(1) = static_cast<float>(std::pow(p, a - 1));
    for (int a = 100; a <= 125; ++a) sats[1900 + a].Knaekgraense(2) = static_cast<float>(std::pow(p, a - 1));
    const TKommutation& K = c->Byg();
    for (int a : {2, 50, 99, 100, 124}) EXPECT_NEAR(K.MyDod[a], 1 - p, 2e-6) << a;
    EXPECT_EQ(K.MyDod[125], 0.0);
    ExpectRel(K.Dx[60], static_cast<double>(static_cast<float>(std::pow(p, 59))) * std::pow(1 / K.Rente, 60), 1e-14,
              "Dx");
    ExpectRel(K.MyDodBasis[60], G82Men1.mu(60), 1e-14, "Makeham kept");

    // A table that ends: death is certain at its first age with l = 0, and no
    // one is left after it.
    for (int a = 110; a <= 125; ++a) sats[1900 + a].Knaekgraense(2) = 0.0f;
    const TKommutation& E = c->Byg();
    EXPECT_NEAR(E.MyDod[108], 1 - p, 2e-6);
    EXPECT_NEAR(E.MyDod[109], 0.45 * (1 - p) + 0.55, 2e-6);
    EXPECT_EQ(E.MyDod[110], 1.0);
    for (int a : {110, 111, 125}) {
        EXPECT_EQ(E.Lx[a], 0.0) << a;
        EXPECT_EQ(E.Dx[a], 0.0) << a;
        EXPECT_EQ(E.Nx[a], 0.0) << a;
    }
}

TEST(Block, ModifiedDeathCurves) {
    auto c = EngineCase::Standard();
    c->Kunde.AltGrundlag = 1;
    auto& g = c->Selskab.Grundlag[1];
    const Law own{static_cast<double>(0.0006f), static_cast<double>(5.6f), static_cast<double>(0.04f)};
    // method 1 with the same law on both sides of the shift age gives Makeham back
    for (int p = 0; p < 3; ++p)
        for (int s = 1; s <= 2; ++s) g.Makeham2[p][s] = static_cast<float>(p == 0 ? 0.0006 : p == 1 ? 5.6 : 0.04);
    g.Alderskift[1] = 60;
    c->Selskab.BeregnMetode[1] = 1;
    const TKommutation& K1 = c->Byg();
    for (int a : {2, 41, 80, 110}) {
        ExpectRel(K1.MyDod[a], own.mu(a), 1e-6, "mu");
        ExpectRel(K1.Dx[a], std::pow(1 / K1.Rente, a) * own.S(a), 1e-5, "Dx " + std::to_string(a));
    }
    // method 2: half and half at 65; the late curve is 10^(G - 10 + H·x)
    g.Makeham2[0][1] = 6.0f;
    g.Makeham2[1][1] = 0.03f;
    c->Selskab.BeregnMetode[1] = 2;
    const TKommutation& K2 = c->Byg();
    ExpectRel(K2.MyDod[65], 0.5 * own.mu(65) + 0.5 * std::pow(10.0, 6.0 - 10 + static_cast<double>(0.03f) * 65), 1e-6,
              "mu 65");
    EXPECT_GT(K2.Lx[65], 0.0);
}

TEST(Block, CoInsuredCurves) {
    auto c = EngineCase::Standard();
    c->Kunde.Lbr2 = 3;  // read as a man
    TKommutation& K = c->Byg();
    EXPECT_EQ(c->Kunde.Lbr2, 1);
    ExpectRel(K.MyDody[50], G82Men1.mu(50 - 7), 1e-14, "man 7 years younger");

    // method 1: the built-in curve of the co-insured's age, hand values at 30 and 65
    c->Kunde.AltGrundlag = 1;
    c->Selskab.BeregnMetode[1] = 1;
    c->Selskab.Grundlag[1].Alderskift[1] = 200;
    c->Byg();
    EXPECT_NEAR(K.MyDody[37], 0.0010396983882527706, 1e-16);
    EXPECT_NEAR(K.MyDody[72], 0.011738564430494213, 1e-15);
    // the joint column carries the co-insured's survival from the integrated curve
    for (int a : {41, 65, 90}) ExpectRel(K.Dxy[a] / K.Dx[a], K.Dy[a] * std::pow(K.Rente, a), 1e-13, "joint");
    EXPECT_LT(K.Dy[60] * std::pow(K.Rente, 60), K.Dy[50] * std::pow(K.Rente, 50));
}

// Cohort file: women, unisex, men per line; the table keeps men, women, unisex.
class Cohort : public ::testing::Test {
protected:
    void SetUp() override {
        KohorteTabel = {};
        std::ofstream f("AgeMyQz.txt", std::ios::binary | std::ios::trunc);
        f << "year A B C ...\r\n"
          << "1849 9 9 9 9 9 9 9 9 9\r\n"
          << "1850 0.0001 4.0 0.04 0.0002 4.1 0.041 0.00123 4.2 0.042\r\n"
          << "1966 0.0001 4.0 0.04 0.0002 4.1 0.041 0.0003 4.2 0.042\r\n"
          << "1973 0.0001 4.0 0.04 0.0002 4.1 0.041 0.0003 4.2 0.042\r\n"
          << "2071 9 9 9 9 9 9 9 9 9\r\n";
    }
    void TearDown() override {
        std::remove("AgeMyQz.txt");
        KohorteTabel = {};
    }
};

TEST_F(Cohort, ParametersByBirthYearAndSex) {
    struct CaseRow {
        const char* name;
        float womanB;       // death B of sex 2 in the basis
        TDato born;
        Law expected;
    };
    const CaseRow cases[] = {
        {"men", 5.7f, {16, 9, 1966}, {0.0003, 4.2, 0.042}},
        {"unisexWhenBothSexesAlike", 5.6005f, {16, 9, 1966}, {0.0002, 4.1, 0.041}},
        // the first row keeps its value: the loaded mark is a flag of its own
        {"firstRow", 5.7f, {1, 1, 1850}, {0.00123, 4.2, 0.042}},
        // an age in the year field reads the table's first row
        {"ageClampsToFirstRow", 5.7f, {0, 0, 41}, {0.00123, 4.2, 0.042}},
    };
    for (const auto& t : cases) {
        auto c = EngineCase::Standard();
        c->Selskab.BeregnMetode[1] = 3;
        c->Selskab.Grundlag[1].Makeham[1][1][2] = t.womanB;
        c->Kunde.Fodt1 = t.born;
        const TKommutation& K = c->Byg();
        for (int a : {30, 70}) ExpectRel(K.MyDod[a], t.expected.mu(a), 1e-12, std::string(t.name));
    }
    EXPECT_TRUE(KohorteTabel.Indlaest);
    EXPECT_EQ(KohorteTabel.Hent(2070, 1).A, 0.0);
    EXPECT_EQ(KohorteTabel.Hent(3000, 2).A, 0.0);
}

TEST_F(Cohort, MissingFileIsMarkedLoadedAndItsFlatLawEndsTheCalculation) {
    std::remove("AgeMyQz.txt");
    auto c = EngineCase::Standard();
    c->Selskab.BeregnMetode[1] = 3;
    EXPECT_THROW(c->Byg(), std::domain_error);
    EXPECT_TRUE(KohorteTabel.Indlaest);
    // a file that appears later is not read
    SetUp();
    KohorteTabel.Indlaest = true;
    EXPECT_THROW(c->Byg(), std::domain_error);
}

TEST_F(Cohort, AFifoOfTheNameIsNotReadAndNeverBlocks) {
    std::remove("AgeMyQz.txt");
    ASSERT_EQ(mkfifo("AgeMyQz.txt", 0600), 0);
    IndlaesKohorteTabel(KohorteTabel);
    EXPECT_TRUE(KohorteTabel.Indlaest);
    EXPECT_EQ(KohorteTabel.Hent(1966, 1).A, 0.0);
}

}  // namespace
