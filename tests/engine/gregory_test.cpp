/*
 * Checks three Gregory integration routines against exact integrals of polynomials sampled at
 * whole ages. PolyColumn supplies the integrand and Exact the answer, while LowerCorrection
 * rebuilds the end term by which the 110 form differs from the 119 form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Kommutation.h"

namespace {

// f(t) = u^p with u = (t - 60)/60, and its exact integral from a to b.
double Poly(int p, double t) { return std::pow((t - 60.0) / 60.0, p); }
// The factor 60 comes from dt = 60 du. For p = 2 from 0 to 120, u runs from -1 to 1 and the result
// is 60/3 * 2 = 40.
double Exact(int p, double a, double b) {
    auto F = [p](double t) { return 60.0 / (p + 1) * std::pow((t - 60.0) / 60.0, p + 1); };
    return F(b) - F(a);
}

TKolonne PolyColumn(int p) {
    TKolonne f;
    for (int t = KolonneFoerste; t <= KolonneSidste; ++t) f[t] = Poly(p, t);
    return f;
}

// Reads f[a] to f[a + 5], so a call at 120 needs column values up to age 125.
double LowerCorrection(const TKolonne& f, int a) {
    const auto& c = GregoryKoef;
    return -c[0] * f[a] + c[1] * f[a + 1] - c[2] * f[a + 2] + c[3] * f[a + 3] - c[4] * f[a + 4] + c[5] * f[a + 5];
}

class GregoryPoly : public ::testing::TestWithParam<int> {};

TEST_P(GregoryPoly, IntegralsAreExactOnPolynomials) {
    const int p = GetParam();
    const TKolonne f = PolyColumn(p);
    TKolonne r119, r110, rFrom;
    IntegrateGregory119(f, r119);
    IntegrateGregory110(f, r110);
    IntegrateGregoryFrom(f, rFrom, 75);
    for (int a = 1; a <= 119; ++a) EXPECT_NEAR(r119[a], Exact(p, a, 120), 1e-10) << "119 form at " << a;
    for (int a = 10; a <= 74; ++a) EXPECT_NEAR(rFrom[a], Exact(p, a, 75), 1e-10) << "from-form at " << a;
    EXPECT_EQ(rFrom[75], 0.0);  // the upper age itself is not written
    EXPECT_EQ(rFrom[9], 0.0);
    // the 110 form has no upper-end correction
    const double lc120 = LowerCorrection(f, 120);
    for (int a = 10; a <= 119; ++a) EXPECT_NEAR(r110[a], r119[a] + lc120, 1e-10) << "110 form at " << a;
    // Ages outside 10 to 119 must keep the zero of a fresh column.
    for (int a : {1, 9, 120}) EXPECT_EQ(r110[a], 0.0);
}

// The range excludes its end, so the degrees are 0 to 6.
INSTANTIATE_TEST_SUITE_P(Degrees, GregoryPoly, ::testing::Range(0, 7));

// The from-form fills ages 10 up to one below the upper age, so 10 is the largest upper age that
// leaves nothing to write.
TEST(Gregory, FromFormWithUpperAgeTenOrLessWritesNothing) {
    const TKolonne f = PolyColumn(2);
    for (int b : {0, 5, 10}) {
        TKolonne r;
        IntegrateGregoryFrom(f, r, static_cast<std::uint8_t>(b));
        for (int a = KolonneFoerste; a <= KolonneSidste; ++a) ASSERT_EQ(r[a], 0.0) << b << " " << a;
    }
}

}  // namespace
