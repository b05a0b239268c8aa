/*
 * Checks the premium factor columns and the zero-coupon values against closed formulas worked out
 * here. A test sets customer, row and basis fields on a standard case, calls Byg where commutation
 * columns are needed, takes a context from the case and runs one calculation. Results are then
 * read from the case's Faktor table by age, or straight from the return value. The expected
 * premium factors come from the same columns that Byg returned, so they test the choice of branch
 * and the arithmetic, not the columns themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineCase.h"

namespace {

using Cols = std::function<double(const TKommutation&, int)>;

// The two annuities a premium factor is made of, per unit of premium divisor.
double Life(const TKommutation& K, int a, int n) { return (K.Nx[a] - K.Nx[n]) / K.Dx[a]; }
double Active(const TKommutation& K, int a, int n) { return (K.NxAktiv[a] - K.NxAktiv[n]) / K.DxAktiv[a]; }
// Waiver to 67, then premiums as long as alive.
double Mixed(const TKommutation& K, int a, int n) {
    // The second term is the life annuity from 67 to n, (Nx[67] - Nx[n]) / Dx[67], carried back to
    // age a by DxAktiv[67] / DxAktiv[a]. With n = 70 and a = 40 that is 27 years on the active
    // columns, then three on the life columns.
    return Active(K, a, 67) + (K.Nx[67] - K.Nx[n]) * K.DxAktiv[67] / (K.DxAktiv[a] * K.Dx[67]);
}

struct PfCase {
    const char* name;
    int prmFritag, x0, n, koncnr;
    int faktor50;
    // expected PF times PD at age a
    std::function<double(const TKommutation&, int a, int n)> expected;
    // Both ends are included. A first age above the last, as in 1 to 0, means that no age is
    // written and the whole column must stay zero.
    int firstAge, lastAge;  // ages written
};

class PremiumFactor : public ::testing::TestWithParam<PfCase> {};

TEST_P(PremiumFactor, BranchesOfTheWaiver) {
    const PfCase& t = GetParam();
    auto c = EngineCase::Standard();
    c->Kunde.PrmFritag = t.prmFritag;
    c->Kunde.Faktor50 = static_cast<std::uint8_t>(t.faktor50);
    // Set in every case, so the cases with Faktor50 at 0 or without waiver also show that the
    // loading stays out of their result.
    c->Kunde.Faktor429 = 0.05f;
    c->Kommutation[1].Alder = t.x0;
    c->Ydelser[1].Pudl = t.n;
    c->Ydelser[1].Koncnr = t.koncnr;
    const TKommutation& K = c->Byg();
    CalcPremieFaktor(*c->Kontekst(), 1);
    for (int a = 1; a <= 110; ++a) {
        const float pf = c->Faktor(1, a, PrmFaktor, 1);
        if (a < t.firstAge || a > t.lastAge) {
            EXPECT_EQ(pf, 0.0f) << a;
        } else {
            const float expected = static_cast<float>(t.expected(K, a, t.n) / K.PrmDivisor);
            // The absolute part of the tolerance matters at the end age, where N(a) - N(n) is zero
            // and a relative tolerance alone would allow nothing.
            EXPECT_NEAR(pf, expected, 1e-6 * std::fabs(expected) + 1e-12) << a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PremiumFactor,
    ::testing::Values(
        PfCase{"noWaiver", 0, 40, 65, 115, 0, Life, 40, 65},
        PfCase{"waiverToTheEnd", 1, 40, 65, 115, 0, Active, 40, 65},
        PfCase{"waiverTo67ThenLife", 1, 40, 70, 115, 0,
               [](const TKommutation& K, int a, int n) { return a < 67 ? Mixed(K, a, n) : Life(K, a, n); }, 40, 70},
        PfCase{"startAt68IsLifeOnly", 1, 68, 75, 115, 0, Life, 68, 75},
        PfCase{"premiumEndBeforeStart", 1, 50, 45, 115, 0, Life, 1, 0},
        // the disability loading: 415 gets f = 1.05; for 315, 1.05/1.2 is raised to 1: the active annuity
        PfCase{"loaded415", 1, 40, 65, 415, 1,
               [](const TKommutation& K, int a, int n) { return 1.05 * Active(K, a, n) - 0.05 * Life(K, a, n); }, 40,
               65},
        PfCase{"loaded315", 1, 40, 65, 315, 1, Active, 40, 65},
        PfCase{"loadingNeedsWaiver", 0, 40, 65, 415, 1, Life, 40, 65}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PremiumFactorVariants, FractionalEndAndTwoLifeAndExtraColumns) {
    auto c = EngineCase::Standard();
    c->Kunde.PrmFritag = 1;
    c->Kommutation[1].Alder = 70;  // the variants take the waiver branch whatever the age
    c->Ydelser[1].Pudl = 80;
    const TKommutation& K = c->Byg();
    auto ctx = c->Kontekst();
    const double PD = K.PrmDivisor;

    // end value half way between ages 79 and 80; waiver to 67: age 67 gets the life annuity too
    CalcPremieFaktorFrac(*ctx, 1, 1, 0.5f);
    // With the end row at 80 and a fraction of 0.5, the numerator at age 80 is 0.5·(Nx[80] -
    // Nx[79]), so that age is still written and is not zero.
    const double Nend = 0.5 * K.Nx[80] + 0.5 * K.Nx[79];
    for (int a : {67, 70, 80})
        EXPECT_FLOAT_EQ(c->Faktor(1, a, PrmFaktor, 1), (K.Nx[a] - Nend) / (K.Dx[a] * PD)) << a;
    EXPECT_EQ(c->Faktor(1, 66, PrmFaktor, 1), 0.0f);

    // Without this, values left by the fractional variant could pass for those of the next one.
    c->Faktor.Clear();
    CalcPremieFaktorTolivs(*ctx, 1);
    for (int a : {67, 75})
        EXPECT_FLOAT_EQ(c->Faktor(1, a, PrmFaktor, 1), (K.Nxy[a] - K.Nxy[80]) / (K.Dxy[a] * PD)) << a;

    c->Kommutation[1].Alder = 40;
    c->Ydelser[1].Pudl = 65;
    // The 9 marks untouched cells: after the call, 0 means cleared and 9 means never written.
    for (int a = 1; a <= 110; ++a) c->Faktor(1, a, PrmFaktor, 1) = 9.0f;
    CalcExtraColumn137(*ctx, 1);
    // AnnuitetSikker is indexed by the years left to the premium end: 65 - 40 = 25 here, and 65 -
    // 64 = 1 below.
    EXPECT_NEAR(c->Faktor(1, 40, PrmFaktor, 1), K.AnnuitetSikker[25] / PD, 1e-5);
    EXPECT_NEAR(c->Faktor(1, 64, PrmFaktor, 1), K.AnnuitetSikker[1] / PD, 1e-6);
    EXPECT_EQ(c->Faktor(1, 65, PrmFaktor, 1), 0.0f);
    EXPECT_EQ(c->Faktor(1, 39, PrmFaktor, 1), 9.0f);
    CalcExtraColumn136(*ctx, 1);
    EXPECT_NEAR(c->Faktor(1, 50, PrmFaktor, 1),
                (Active(K, 50, 65) + K.AnnuitetSikker[15] - Life(K, 50, 65)) / PD, 1e-5);
    EXPECT_EQ(c->Faktor(1, 65, PrmFaktor, 1), 0.0f);

    // a premium end below the start still clears the end age
    c->Ydelser[1].Pudl = 30;
    CalcExtraColumn137(*ctx, 1);
    EXPECT_EQ(c->Faktor(1, 30, PrmFaktor, 1), 0.0f);
    EXPECT_EQ(c->Faktor(1, 29, PrmFaktor, 1), 9.0f);
}

class ZeroCoupon : public ::testing::Test {
protected:
    std::unique_ptr<EngineCase> c = EngineCase::Standard();
    void Rates(float z) {
        for (int y = 1991; y <= 2090; ++y) c->Selskab.Grundlag[1].Satser[y].NulKuponRente = z;
    }
};

TEST_F(ZeroCoupon, AnnuityOfTheCurve) {
    auto ctx = c->Kontekst();
    Rates(0.0f);
    for (int m : {0, 1, 10, 40}) EXPECT_EQ(CalcNulKuponAnnuity(*ctx, m, 2010), m);
    Rates(0.04f);
    // The rate is widened from float as it is stored; a double 0.04 differs by about 1e-9, far
    // more than the tolerance below.
    const double f = 1 + static_cast<double>(0.04f);
    double expected = 0;
    // Instalment j is discounted j - 1 whole years and by a part of a year common to all, 0.5 /
    // 1.04^(1/12), or about 0.498.
    for (int j = 1; j <= 10; ++j) expected += std::pow(f, -(j - 1)) / std::pow(f, 0.5 / std::pow(f, 1.0 / 12));
    EXPECT_NEAR(CalcNulKuponAnnuity(*ctx, 10, 2080), expected, 1e-12);  // years past 2090 read 2090
    // A rate of -1 makes the yearly factor 1 + z zero, and 1995 lies within the ten years from
    // 1990.
    c->Selskab.Grundlag[1].Satser[1995].NulKuponRente = -1.0f;
    EXPECT_THROW(CalcNulKuponAnnuity(*ctx, 10, 1990), std::domain_error);
}

TEST_F(ZeroCoupon, LifeValuesAgainstTheColumns) {
    Rates(0.0f);
    c->Ydelser[1].Sudl = 65;
    c->Ydelser[1].Evt = 1;
    const TKommutation& K = c->Byg();
    auto ctx = c->Kontekst();
    ctx->Raekke = 1;
    // one instalment at death before 65 with no interest in the curve: the death benefit (M(a) - M(65))/D(a)
    for (int a : {41, 55})
        EXPECT_NEAR(CalcNulKuponA(*ctx, a), (K.Mx[a] - K.Mx[65]) / K.Dx[a], 2e-6) << a;
    EXPECT_EQ(CalcNulKuponA(*ctx, 65), 0.0);
    // in zero-coupon mode: without a limit on the instalments the limited form equals the one to the end age
    c->Kunde.NulKupon = 1;
    c->Byg();
    // Evt is changed after Byg and on the same context: the rows are read when the value is
    // calculated. From 41 to 65 is 24 years, so 99 instalments are no limit, while 1 is.
    c->Ydelser[1].Evt = 99;
    EXPECT_GT(CalcNulKuponB(*ctx, 41), 0.5);
    for (int a : {41, 60}) EXPECT_DOUBLE_EQ(CalcNulKuponC(*ctx, a), CalcNulKuponB(*ctx, a)) << a;
    c->Ydelser[1].Evt = 1;
    EXPECT_LT(CalcNulKuponC(*ctx, 41), CalcNulKuponB(*ctx, 41));
}

TEST_F(ZeroCoupon, ValuesOfADatedCapitalAndItsInstalments) {
    Rates(0.03f);
    c->Kommutation[1].Alder = 41;
    c->Ydelser[1] = {};
    c->Ydelser[1].Koncnr = 185;
    c->Ydelser[1].Sudl = 65;
    c->Ydelser[1].Evt = 3;
    c->Byg();
    auto ctx = c->Kontekst();
    ctx->Raekke = 1;
    ApplyNulKuponRente(*ctx);
    const double f = 1 + static_cast<double>(0.03f);
    // The capital falls due at 65, which is 24 years after age 41 in 2007, hence 2031 and the
    // power -24 below. Ages 1 and 2 hold what is left after that: two instalments from 2032, then
    // one from 2033, and nothing at 3.
    const double A3 = CalcNulKuponAnnuity(*ctx, 3, 2031);
    EXPECT_EQ(ctx->ArbejdsAar, 2007);
    for (int art = Vaerdi; art <= VaerdiDod; ++art) {
        EXPECT_NEAR(c->Faktor(1, 41, art, 1), A3 * std::pow(f, -24), 1e-6);
        EXPECT_NEAR(c->Faktor(1, 65, art, 1), A3, 1e-6);
        EXPECT_NEAR(c->Faktor(1, 1, art, 1), CalcNulKuponAnnuity(*ctx, 2, 2032), 1e-6);
        EXPECT_NEAR(c->Faktor(1, 2, art, 1), CalcNulKuponAnnuity(*ctx, 1, 2033), 1e-6);
        EXPECT_EQ(c->Faktor(1, 3, art, 1), 0.0f);
        EXPECT_EQ(c->Faktor(1, 66, art, 1), 0.0f);
    }
    EXPECT_EQ(c->Faktor(1, 50, PrmFaktor, 1), 0.0f);
}

}  // namespace

// Terms and end ages come from the rows as entered: absurd ones end the calculation, never hang it
// or overflow an int.
TEST_F(ZeroCoupon, AbsurdTermEndsTheCalculation) {
    auto ctx = c->Kontekst();
    Rates(0.04f);
    EXPECT_THROW(CalcNulKuponAnnuity(*ctx, 2147483647, 2010), std::out_of_range);
}

TEST(PremiumFactorVariants, AbsurdPremiumEndAgeEndsTheCalculation) {
    // Both ends of the int range; the lowest is written as a subtraction because its digits alone
    // do not fit an int.
    for (int pudl : {2147483647, -2147483647 - 1}) {
        auto c = EngineCase::Standard();
        c->Kunde.PrmFritag = 1;
        c->Ydelser[1].Pudl = pudl;
        c->Byg();
        auto ctx = c->Kontekst();
        EXPECT_THROW(CalcPremieFaktorFrac(*ctx, 1, 1, 0.5f), std::out_of_range) << pudl;
    }
}
