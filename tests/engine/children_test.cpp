// The children's pension model.

#include <cmath>
#include <functional>
#include <memory>

#include "engine/Born.h"
#include "engine/spouse_case.h"

namespace {

class ChildrenTest : public SpouseChildrenCase {
public:
    void SetUp() override {
        Begynd(30, 1.03);
        TKommutation& K = Blok();
        for (int a = 0; a <= 140; ++a) {
            K.Dx[a] = 2.0;
            K.DxAktiv[a] = 1.0;
            K.MyDodBasis[a] = 0.01;
            K.MyInvBasis[a] = 0.02;
        }
    }
    void Model(int nr, int e = 18, int L = 65) { CalcBornerenteModel(*ctx, Raekke(nr, e, L)); }
    // The basis's own fertility parameters of sex s: flat births p a year from X.
    void Flad(int s, float X, float p) {
        G().Kol = 3;
        G().KolGr[s][4] = X;
        G().KolGr[s][14] = p;
        G().KolGr[s][15] = X;      // centre at the start age
        G().KolGr[s][16] = 1e30f;  // so wide that the curve is flat
    }
};

TEST_F(ChildrenTest, FlatFertilityHandWorked) {
    // p/3 and 2p/3 on even and odd half-years; at 0 % the annuity of n half-years is n/2.
    Flad(1, 15, 0.15f);
    Blok().Rente = 1.0;
    Model(840);
    const double p = 0.15f;
    EXPECT_EQ(Blok().Rente, 1.000000001);
    EXPECT_EQ(Blok().Born1[14], 0.0);
    EXPECT_EQ(Blok().Born1[15], 0.0);
    // Age 17: 2e >= 2a, so 33 half-years: (16.5 + 2·16 + 15.5 + 2·15)/3·p - 16.5/6·p.
    EXPECT_NEAR(Blok().Born1[17], (94.0 / 3 - 2.75) * p, 1e-7);
    // Age 40: 36 half-years: 165p less half the first term, 3p.
    EXPECT_NEAR(Blok().Born1[40], 162 * p, 2e-7);
    EXPECT_NEAR(Blok().Born1[100], 162 * p, 2e-7);

    // 841: per family with a child under the limit; Y(40) = 18 years of births.
    Model(841);
    EXPECT_NEAR(Blok().Born1[40], 162 * p / (1 - std::pow(2.7182817459106, -18 * p)), 1e-6);
    // Only ages up to L + 5 = 70 are divided.
    EXPECT_NEAR(Blok().Born1[71], 162 * p, 2e-7);
    // The cache keeps the undivided column.
    Model(840);
    EXPECT_NEAR(Blok().Born1[40], 162 * p, 2e-7);
}

TEST_F(ChildrenTest, ParametersBySexAndMode) {
    struct Tilfaelde {
        int koen, kol;
        int refKoen;  // the default parameters of this sex apply
    };
    const Tilfaelde tilfaelde[] = {{1, 2, 2}, {2, 1, 1}, {1, 0, 1}, {2, 0, 2}};
    for (const Tilfaelde& t : tilfaelde) {
        SetUp();
        c->Kunde.Lbr1 = t.refKoen;
        Model(840);
        const TKolonne ref = Blok().Born1;
        SetUp();
        c->Kunde.Lbr1 = t.koen;
        G().Kol = static_cast<std::uint8_t>(t.kol);
        Model(840);
        EXPECT_EQ(Blok().Born1.Vaerdi, ref.Vaerdi) << t.koen << " " << t.kol;
        const int X = t.refKoen == 1 ? 15 : 12;
        EXPECT_EQ(Blok().Born1[X], 0.0) << t.koen << " " << t.kol;
        EXPECT_GT(Blok().Born1[X + 1], 0.0) << t.koen << " " << t.kol;
    }
    // From mode 3 on, the basis's row of the insured's own sex: a man with the female defaults.
    SetUp();
    c->Kunde.Lbr1 = 2;
    Model(840);
    const TKolonne dame = Blok().Born1;
    for (int kol : {3, 4, 5}) {
        SetUp();
        G().Kol = static_cast<std::uint8_t>(kol);
        G().KolGr[1][4] = 12;
        G().KolGr[1][14] = 0.13f;
        G().KolGr[1][15] = 24;
        G().KolGr[1][16] = 7;
        G().KolGr[2][14] = 0.5f;  // not the insured's sex
        Model(840);
        for (int a : {13, 25, 40, 90}) EXPECT_NEAR(Blok().Born1[a] / dame[a], 1.0, 1e-6) << kol << " " << a;
    }
}

TEST_F(ChildrenTest, CacheFollowsInterestAndParameters) {
    Model(840);
    const TKolonne ved3 = Blok().Born1;
    Blok().Rente = 1.05;
    Model(840);
    const TKolonne ved5 = Blok().Born1;
    EXPECT_LT(ved5[40], ved3[40]);
    ResetEgtefelleTabel();
    Model(840);
    EXPECT_EQ(Blok().Born1.Vaerdi, ved5.Vaerdi);

    // Another age limit, and a changed parameter, get columns of their own.
    Model(840, 24);
    EXPECT_GT(Blok().Born1[40], ved5[40]);
    Flad(1, 15, 0.15f);
    Model(840);
    const TKolonne flad = Blok().Born1;
    G().KolGr[1][14] = 0.3f;
    Model(840);
    EXPECT_NEAR(Blok().Born1[40], 2 * flad[40], 1e-9);
}

TEST_F(ChildrenTest, SecondColumnByNumber) {
    Flad(1, 15, 0.15f);
    const int L = 65;
    // Gregory integral from a to b of a column, as the engine's integrals.
    const auto fra = [](const TKolonne& f, int b) {
        TKolonne r;
        IntegrateGregoryFrom(f, r, static_cast<std::uint8_t>(b));
        return r;
    };
    struct Tilfaelde {
        int nr;
        std::function<void(ChildrenTest&, const TKolonne& B1)> check;
    };
    const Tilfaelde tilfaelde[] = {
        {840,
         [](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f, r;
             for (int a = 10; a <= 120; ++a) f[a] = B1[a] * 2.0 * 0.01;
             IntegrateGregory110(f, r);
             for (int a : {15, 40, 100}) EXPECT_NEAR(t.Blok().Born2[a], r[a] / 2.0, 1e-12) << a;
         }},
        {941,
         [&](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f;
             for (int a = 15; a <= 120; ++a) f[a] = B1[a] * 1.0 * 0.01;
             const TKolonne r = fra(f, L);
             for (int a : {15, 40, 64}) EXPECT_NEAR(t.Blok().Born2[a], r[a], 1e-12) << a;
             for (int a : {65, 80, 100}) EXPECT_EQ(t.Blok().Born2[a], 0.0) << a;
         }},
        {942,
         [&](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f;
             for (int a = 15; a <= 120; ++a) f[a] = B1[a] * 0.02;
             const TKolonne r = fra(f, L);
             EXPECT_NEAR(t.Blok().Born2[40], r[40], 1e-12);
             for (int a : {65, 100}) EXPECT_EQ(t.Blok().Born2[a], 0.0) << a;
         }},
        {943,
         [&](ChildrenTest& t, const TKolonne& B1) {
             for (int a : {15, 40, 65}) EXPECT_NEAR(t.Blok().Born2[a], B1[L], 1e-12) << a;
             for (int a : {66, 100}) EXPECT_EQ(t.Blok().Born2[a], B1[a]) << a;
         }},
        {945,
         [&](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f;
             for (int a = 15; a <= 120; ++a) f[a] = 0.03 * B1[a];
             const TKolonne r = fra(f, L);
             EXPECT_NEAR(t.Blok().Born2[40], B1[L] + r[40], 1e-12);
             EXPECT_EQ(t.Blok().Born2[90], B1[90]);
         }},
        {946,
         [&](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f;
             for (int a = 15; a <= 120; ++a) f[a] = B1[a] * 2.0 * 0.01;
             const TKolonne r = fra(f, L);
             EXPECT_NEAR(t.Blok().Born2[40], (2.0 * B1[L] + r[40]) / 2.0, 1e-12);
         }},
        {949,
         [&](ChildrenTest& t, const TKolonne& B1) {
             TKolonne f;
             for (int a = 15; a <= 120; ++a) f[a] = a < 61 ? 0.03 * B1[a] : 0.02 * B1[a];
             const TKolonne r = fra(f, L);
             EXPECT_NEAR(t.Blok().Born2[40], (2.0 / 2.0) * 1.0 * B1[L] + r[40], 1e-12);
             EXPECT_NEAR(t.Blok().Born2[62], (2.0 * B1[L] + r[62]) / 2.0, 1e-12);
             EXPECT_EQ(t.Blok().Born2[70], B1[70]);
         }},
        {940,
         [](ChildrenTest& t, const TKolonne&) {
             for (int a : {15, 40, 64, 100}) EXPECT_EQ(t.Blok().Born2[a], 0.0) << a;
         }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        Blok().Born2.Vaerdi.fill(-1.0);
        Model(t.nr, 18, L);
        SCOPED_TRACE(t.nr);
        t.check(*this, Blok().Born1);
    }
}

TEST_F(ChildrenTest, UndefinedDivisionsEndTheCalculation) {
    Flad(1, 15, 0.15f);
    G().KolGr[1][16] = 0.0f;  // width 0
    EXPECT_THROW(Model(840), std::domain_error);
}

// A survivor column that is 0 (past the end of a survivor table) leaves no
// value at that age instead of ending the calculation.
TEST_F(ChildrenTest, NoOneLeftAtAnAgeGivesNoValueThere) {
    for (int nr : {840, 943}) {
        SetUp();
        (nr == 840 ? Blok().Dx : Blok().DxAktiv)[50] = 0.0;
        EXPECT_NO_THROW(Model(nr)) << nr;
        EXPECT_EQ(Blok().Born2[50], 0.0) << nr;
        EXPECT_GT(Blok().Born2[49], 0.0) << nr;
    }
}

TEST_F(ChildrenTest, RowAgesOfAnySizeEndTheCalculation) {
    for (int nr : {840, 841})
        for (int e : {2147483647, -2147483647, 31}) EXPECT_THROW(Model(nr, e), std::out_of_range) << nr << " " << e;
    for (int nr : {841, 943})
        for (int L : {2147483647, -2147483647, 256})
            EXPECT_THROW(Model(nr, 18, L), std::out_of_range) << nr << " end age " << L;
}

}  // namespace
