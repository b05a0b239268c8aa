// The computed collective spouse table.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/dan_koll.h"
#include "engine/EngineCase.h"

namespace {

constexpr float Markering = -7.0f;  // cells the computation must not touch

struct KollCase {
    std::unique_ptr<EngineCase> c = EngineCase::Standard();
    std::unique_ptr<TEgtefelleMatrix> tabel = std::make_unique<TEgtefelleMatrix>();

    explicit KollCase(int koen) {
        c->Kunde.Lbr1 = koen;
        TGrundlag& g = c->Selskab.Grundlag[1];
        // The built-in collective quantities of both sexes.
        const float mand[11] = {0.15f, 28.0f, 28.0f, 15.0f, 0.012f, 1600.0f, 0.615f, 8.0f, 0.21f, 10.0f, 0.39894229f};
        const float dame[11] = {0.13f, 24.0f, 20.0f, 12.0f, 0.02f, 2100.0f, 0.915f, 4.0f, 0.21f, 7.0f, 0.39894229f};
        for (int r = 1; r <= 11; ++r) {
            g.KolGr[1][r] = mand[r - 1];
            g.KolGr[2][r] = dame[r - 1];
        }
        // Spouse death sets (A, B, C) of both sexes.
        for (int s = 1; s <= 2; ++s) {
            g.Makeham[0][1][s] = 0.0005f;
            g.Makeham[1][1][s] = s == 1 ? 5.88f : 5.728f;
            g.Makeham[2][1][s] = 0.038f;
        }
        tabel->Celle.fill(Markering);
    }
    TGrundlag& G() { return c->Selskab.Grundlag[1]; }
    void Beregn() { CalcKollTabel(c->Kunde, 1, c->Selskab, *tabel); }
};

class KollKoen : public ::testing::TestWithParam<int> {};

TEST_P(KollKoen, RowsAreSpouseAgeDistributionsWithinTheWindow) {
    KollCase k(GetParam());
    const int X = static_cast<int>(std::nearbyint(k.G().KolGr[GetParam()][4] + 0.00001));
    std::feclearexcept(FE_ALL_EXCEPT);
    k.Beregn();
    // Underflow in the tails is fine; anything the calculation's guard tests is not.
    EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    const TEgtefelleMatrix& T = *k.tabel;

    int positive = 0;
    for (int a = X + 1; a <= 120; ++a) {
        const float P = T.P(a);
        ASSERT_TRUE(std::isfinite(P)) << a;
        ASSERT_GE(P, 0.0f) << a;
        if (P == 0.0f) continue;
        ++positive;
        double sum = 0;
        for (int j = 1; j <= 120; ++j) {
            const float v = T.get(a, j);
            if (std::abs(j - a) > 62) {
                EXPECT_EQ(v, 0.0f) << "a=" << a << " j=" << j;
            }
            sum += v;
        }
        EXPECT_NEAR(sum, 1.0, 1e-5) << a;
        for (int j = 121; j <= 125; ++j) EXPECT_EQ(T.get(a, j), Markering) << a;
    }
    EXPECT_GT(positive, 80);
    // Up to the start age nothing is produced.
    for (int a = 1; a <= X; ++a) EXPECT_EQ(T.P(a), Markering) << a;
    for (int a = 2; a <= X; ++a) EXPECT_EQ(T.get(a, 40), Markering) << a;
    // A married share that rises from the start age and is a probability.
    EXPECT_LT(T.P(X + 5), T.P(X + 15));
    EXPECT_LE(T.P(45), 1.0f);
    EXPECT_GT(T.P(45), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(BeggeKoen, KollKoen, ::testing::Values(1, 2));

TEST(KollTabel, SpouseAgesFollowTheMeanAgeAtMarriage) {
    // Narrow spread: the weight of a young insured's row lies near L(a) = l1·a + l2.
    KollCase k(1);
    k.G().KolGr[1][7] = 1.0f;   // Lambda-1
    k.G().KolGr[1][8] = -3.0f;  // Lambda-2
    k.Beregn();
    for (int a : {20, 25, 30}) {
        int top = 1;
        for (int j = 1; j <= 120; ++j)
            if (k.tabel->get(a, j) > k.tabel->get(a, top)) top = j;
        EXPECT_LE(std::abs(top - (a - 3)), 2) << a;
    }
}

TEST(KollTabel, RowsWithoutMarriagesAreLeftAsTheyWere) {
    KollCase k(1);
    k.G().KolGr[1][1] = 0.0f;  // Gamma-1: nobody marries
    k.Beregn();
    for (int a = 16; a <= 120; ++a) {
        EXPECT_EQ(k.tabel->P(a), 0.0f) << a;
        for (int j : {1, a - 10, a, 120})
            if (j >= 1) {
                EXPECT_EQ(k.tabel->get(a, j), Markering) << a << " " << j;
            }
    }
}

TEST(KollTabel, UndefinedParametersEndTheCalculation) {
    struct Fejl {
        const char* navn;
        int raekke;  // KolGr row, or 0 for the spouse's C
        float vaerdi;
    };
    const Fejl fejl[] = {
        {"Gamma-3 = 0", 3, 0.0f},
        {"Sigma-2 = 0", 6, 0.0f},
        {"a - Spredn-2 = 0", 10, 40.0f},
        {"spread 0 at an age", 9, 0.0625f},  // Spredn-1 = 1/(a - 0) at a = 16
        {"spouse C = 0", 0, 0.0f},
    };
    for (const Fejl& f : fejl) {
        KollCase k(1);
        if (f.raekke == 9) k.G().KolGr[1][10] = 0.0f;
        if (f.raekke > 0)
            k.G().KolGr[1][f.raekke] = f.vaerdi;
        else
            k.G().Makeham[2][1][2] = f.vaerdi;
        EXPECT_THROW(k.Beregn(), std::domain_error) << f.navn;
    }
    KollCase k(1);
    k.G().KolGr[1][4] = 0.2f;  // start age 0
    EXPECT_THROW(k.Beregn(), std::out_of_range);
}

}  // namespace
