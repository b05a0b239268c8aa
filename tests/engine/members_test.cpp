// The member table, every member through the dispatcher, values worked out by
// hand from simple columns, the derived members that read what they have just
// written, zero-coupon messages and the row fields members leave behind.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "members_fixture.h"

namespace {

// The numbers the dispatcher knows.
const std::vector<int> AlleNumre = {
    11,  110, 115, 116, 117, 123, 125, 126, 130, 135, 136, 137, 160, 161, 162, 165, 175, 185, 186, 187,
    195, 210, 211, 212, 213, 215, 216, 217, 218, 219, 225, 231, 235, 236, 240, 250, 265, 275, 315, 365,
    414, 415, 417, 418, 419, 429, 510, 515, 525, 530, 535, 610, 612, 615, 617, 620, 630, 635, 645, 655,
    660, 661, 665, 666, 715, 717, 725, 801, 802, 810, 812, 814, 815, 816, 817, 818, 819, 820, 821, 823,
    824, 830, 840, 841, 842, 850, 851, 852, 940, 941, 942, 943, 945, 946, 949, 965};

TEST(MemberTable, EveryNumberOfTheDispatcherHasItsMemberAndNoOther) {
    ASSERT_EQ(AlleNumre.size(), 96u);
    EXPECT_EQ(MedlemAntal(), 96);
    std::set<TMedlemRutine> rutiner;
    for (int nr : AlleNumre) {
        const TMedlemInfo* m = FindMedlem(nr);
        ASSERT_NE(m, nullptr) << nr;
        EXPECT_EQ(m->Koncnr, nr);
        ASSERT_NE(m->Rutine, nullptr) << nr;
        rutiner.insert(m->Rutine);
    }
    EXPECT_EQ(rutiner.size(), 88u);
    for (int nr : {0, 10, 100, 122, 124, 500, 811, 822, 900, 944, 964, 999, -115})
        EXPECT_EQ(FindMedlem(nr), nullptr) << nr;
    // numbers that share a routine
    EXPECT_EQ(FindMedlem(123)->Rutine, FindMedlem(126)->Rutine);
    EXPECT_EQ(FindMedlem(817)->Rutine, FindMedlem(824)->Rutine);
    EXPECT_NE(FindMedlem(840)->Rutine, FindMedlem(841)->Rutine);
}

// Row parameters that make each number a sensible cover on the default case.
int EvtFor(int nr) {
    if ((nr >= 840 && nr <= 852) || (nr >= 940 && nr <= 949)) return 21;  // children's age limit
    switch (nr) {
        case 213: case 617: return 70;  // an end age above n
        case 419: case 429: case 418: case 821: case 823: return 60;
        case 116: return 65;
        case 117: return 5;
        case 218: case 219: return 50;  // percent
        case 620: return 3;
        default: return 10;
    }
}

class EveryMember : public ::testing::TestWithParam<int> {};

// Through the dispatcher on two bases: no message, finite values, the Art the
// table gives and the row's own number afterwards.
TEST_P(EveryMember, ValuesItsRowWithoutMessage) {
    const int nr = GetParam();
    MemberRunner m;
    ResetEgtefelleTabel();
    m.c->Kunde.AntalGrundlag = 2;
    m.c->Kunde.Udlob.month = 6;
    for (int k = 1; k <= 2; ++k) m.c->Selskab.Grundlag[k].Kol = 3;
    TYdelse& y = m.c->Ydelser[1];
    y = TYdelse{};
    y.Koncnr = nr;
    y.Sudl = 65;
    y.Pudl = 65;
    y.Evt = EvtFor(nr);
    y.Art = 99;
    m.c->Kunde.AntalYdelser = 1;
    CalcGrundformer(m.c->Kommutation, m.c->Faktor, m.c->Kunde, m.c->Ydelser, m.c->Prognose, m.c->Selskab,
                    &m.c->Prognose.FejlAntal);
    EXPECT_EQ(m.c->Prognose.FejlAntal, 0) << FejlLinje(m.c->Prognose, 1);
    int skrevet = 0;
    for (int k = 1; k <= 2; ++k)
        for (int a = 1; a <= 110; ++a)
            for (int art = 0; art < 4; ++art) {
                const float v = m.c->Faktor(1, a, art, k);
                ASSERT_TRUE(std::isfinite(v)) << "basis " << k << " age " << a << " kind " << art;
                skrevet += v != 0.0f;
            }
    if (nr != 11) {
        EXPECT_GT(skrevet, 0);  // 11 writes zeros
    }
    EXPECT_EQ(y.Koncnr, nr);
    const TMedlemFakta* f = FindMedlemFakta(nr);
    if (f->Art != IngenArt) {
        EXPECT_EQ(y.Art, f->Art);
    } else if (nr == 11 || nr == 116) {
        EXPECT_EQ(y.Art, 99);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, EveryMember, ::testing::ValuesIn(AlleNumre));

// Simple straight-line columns on which every value can be worked out by hand:
// x0 = 40, D = 100 - a, Da = 80 - a, N = 1000 - 10a, Na = 400 - 5a, M = 50 - a/2,
// PAktiv 0.6, Dy = 90 - a, Ny = 900 - 10a, Dxy = 60 - a/2, Nxy = 600 - 6a,
// A(t) = t and δ = 0.1, so V(t) = 1 - t/10. The month of Udlob is 6.
void SimpleColumns(MemberRunner& m) {
    TKommutation& K = m.K();
    K = TKommutation{};
    K.Alder = 40;
    K.Rente = std::exp(0.1);
    K.PrmDivisor = 1.0;
    for (int a = KolonneFoerste; a <= KolonneSidste; ++a) {
        K.Dx[a] = 100 - a;
        K.DxAktiv[a] = 80 - a;
        K.Nx[a] = 1000 - 10 * a;
        K.NxAktiv[a] = 400 - 5 * a;
        K.Mx[a] = 50 - a / 2.0;
        K.PAktiv[a] = 0.6;
        K.Dy[a] = 90 - a;
        K.Ny[a] = 900 - 10 * a;
        K.Dxy[a] = 60 - a / 2.0;
        K.Nxy[a] = 600 - 6 * a;
        K.DxyAktiv[a] = 50 - a / 4.0;
        K.NxyAktiv[a] = 500 - 5 * a;
    }
    K.AnnuitetSikker.V = 1.0;
    K.AnnuitetSikker.Delta = 0.0;
    for (int t = 0; t <= 60; ++t) K.AnnuitetSikker.set(t, t);
    m.c->Kunde.Udlob.month = 6;
    m.c->Kunde.Lbr1 = 1;
}

struct HaandVaerdi {
    Raekke r;
    int alder, art;
    double forventet;
};

void PrintTo(const HaandVaerdi& h, std::ostream* os) {
    *os << h.r.koncnr << " n=" << h.r.sudl << " e=" << h.r.evt << " age " << h.alder << " kind " << h.art;
}

class HandValue : public ::testing::TestWithParam<HaandVaerdi> {};

TEST_P(HandValue, FromTheColumns) {
    const HaandVaerdi& h = GetParam();
    MemberRunner m;
    SimpleColumns(m);
    const Faktorer f = m.Koer(h.r);
    EXPECT_NEAR(f(h.alder, h.art), h.forventet, 1e-6 * std::max(1.0, std::fabs(h.forventet)));
}

INSTANTIATE_TEST_SUITE_P(
    Members, HandValue,
    ::testing::Values(
        HaandVaerdi{{125}, 40, 0, 35.0 / 60},              // D(65)/D(40)
        HaandVaerdi{{115}, 40, 0, 12.5 / 60},              // (M(40) - M(65))/D(40)
        HaandVaerdi{{115}, 40, 2, 1.0},
        HaandVaerdi{{116, 65, 70}, 40, 0, 2.5 / 60},       // deaths between n and e: (M(65) - M(70))/D(40)
        HaandVaerdi{{116, 65, 70}, 64, 2, 0.0},            // k2 switches at MinInt(e, 65)
        HaandVaerdi{{116, 65, 70}, 65, 2, 1.0},
        HaandVaerdi{{116, 65, 65}, 40, 0, 12.5 / 60},      // e = n: term cover
        HaandVaerdi{{116, 65, 50}, 49, 2, 0.0},
        HaandVaerdi{{116, 65, 50}, 50, 2, 1.0},
        HaandVaerdi{{117, 65, 2}, 40, 0, 36.0 / 60},       // j = 63..65: (11.5 + 12 + 12.5)/60
        HaandVaerdi{{117, 65, 2}, 40, 2, 3.0},             // min(25, f + 1)
        HaandVaerdi{{117, 65, 0}, 40, 0, 325.0 / 120},     // f = 99: j = 40..65, sum of (j - 40)/120
        HaandVaerdi{{117, 65, 0}, 40, 2, 25.0},
        HaandVaerdi{{117, 65, 2}, 63, 0, 1.5 / 37},
        HaandVaerdi{{135}, 60, 0, 0.5},                    // V(5)
        HaandVaerdi{{160, 65, 10}, 40, 0, 5.0},            // A(10) M(40)/D(40)
        HaandVaerdi{{160, 65, 10}, 65, 0, 10.0},           // the annuity certain from n on
        HaandVaerdi{{160, 65, 10}, 70, 0, 5.0},
        HaandVaerdi{{160, 65, 10}, 70, 1, 0.0},            // k1 stays
        HaandVaerdi{{175, 65, 10}, 40, 0, 350.0 / 60},     // D(65) A(10)/D(40)
        HaandVaerdi{{175, 65, 10}, 40, 2, 0.0},
        HaandVaerdi{{175, 65, 10}, 70, 0, 5.0},            // A(65 + 10 - 70), certain
        HaandVaerdi{{175, 65, 10}, 70, 2, 5.0},
        HaandVaerdi{{185, 65, 10}, 60, 0, 5.0},            // V(5) A(10)
        HaandVaerdi{{185, 65, 10}, 68, 2, 7.0},
        HaandVaerdi{{195}, 40, 0, 25.0},
        HaandVaerdi{{213, 60, 65}, 40, 0, 0.625},          // (N(60) - N(65)) Da(60)/(Da(40) D(60))
        HaandVaerdi{{213, 60, 65}, 40, 1, 0.0},
        HaandVaerdi{{213, 60, 65}, 62, 1, 30.0 / 38},      // (N(62) - N(65))/D(62)
        HaandVaerdi{{215, 65, 0, 65, 3}, 40, 0, 4.125},    // f = 0.75, n' = 64
        HaandVaerdi{{215, 65, 0, 65, 3}, 66, 0, -12.5 / 34},
        HaandVaerdi{{215, 65, 0, 65, 6}, 40, 0, 260.0 / 60},  // f = 1: to age n + 1
        HaandVaerdi{{215, 65, 0, 65, 0}, 39, 0, 260.0 / 61},  // no month: from x0 - 1 to n
        HaandVaerdi{{215, 65, 0, 65, 0}, 66, 0, 0.0},
        HaandVaerdi{{216, 65, 10}, 40, 0, 100.0 / 60},
        HaandVaerdi{{216, 65, 10}, 72, 0, 30.0 / 28},
        HaandVaerdi{{217}, 40, 0, 3.125},                  // (Na(40) - Na(65))/Da(40)
        HaandVaerdi{{225, 65, 10}, 40, 0, 6.25},           // ((12.5 + 35) 10 - 100)/60
        HaandVaerdi{{225, 65, 10}, 60, 2, 10.0},
        HaandVaerdi{{235}, 50, 0, 12.0},                   // A(15) - (N(50) - N(65))/D(50)
        HaandVaerdi{{235}, 50, 2, 15.0},
        HaandVaerdi{{236, 65, 10}, 40, 0, 250.0 / 60},     // (A(10) - 100/35) 35/60
        HaandVaerdi{{236, 65, 10}, 70, 0, 5.0 - 50.0 / 30},
        HaandVaerdi{{236, 65, 10}, 70, 2, 5.0},
        HaandVaerdi{{236, 65, 10}, 80, 0, 0.0},
        HaandVaerdi{{265, 65, 10}, 60, 0, 7.5},            // A(15) - A(5) - 100/40
        HaandVaerdi{{265, 65, 10}, 60, 2, 5.0},            // V(5) A(10)
        HaandVaerdi{{275, 65, 5}, 50, 0, 6.0},             // (15 - 3) V(5)
        HaandVaerdi{{275, 65, 5}, 50, 2, 5.0},             // e < u: V(5) A(10)
        HaandVaerdi{{275, 65, 5}, 62, 2, 0.0},             // e >= u: stays
        HaandVaerdi{{419, 65, 60}, 40, 1, 250.0 / 60},
        HaandVaerdi{{419, 65, 60}, 40, 0, 250.0 / 60 - 3.125},
        HaandVaerdi{{419, 65, 70}, 40, 0, 0.0},            // e > n: only k2
        HaandVaerdi{{525}, 40, 0, 0.6875},                 // Dxy(65)/Dxy(40)
        HaandVaerdi{{612}, 40, 2, 10.0},                   // Ny(40)/Dy(40)
        HaandVaerdi{{612}, 40, 0, -0.625},                 // 10 - 9 - (10 - 210/27.5) 27.5/40
        HaandVaerdi{{635, 65, 10}, 40, 2, 2.0},            // (Ny(65) - Ny(75))/Dy(40)
        HaandVaerdi{{635, 65, 10}, 40, 1, 0.5},
        HaandVaerdi{{645}, 60, 0, 4.0},                    // A(5) - (Nxy(60) - Nxy(65))/Dxy(60)
        HaandVaerdi{{666, 65, 10}, 40, 0, 1.5},
        HaandVaerdi{{717, 70}, 55, 0, 0.2 * 5 / 45},       // q (M(60) - M(70))/D(55) before 61
        HaandVaerdi{{717, 70}, 55, 2, 0.0},
        HaandVaerdi{{717, 70}, 65, 0, 0.2 * 2.5 / 35},
        HaandVaerdi{{717, 70}, 65, 2, 0.2}));

TEST(Member11, ZeroesAllFourKindsFromX0To107AndWritesNoArt) {
    MemberRunner m;
    SimpleColumns(m);
    TYdelse& y = m.c->Ydelser[1];
    y = TYdelse{};
    y.Koncnr = 11;
    y.Art = 7;
    for (int a = 1; a <= 110; ++a)
        for (int k = 0; k < 4; ++k) m.c->Faktor(1, a, k, 1) = 1.0f;
    auto ctx = m.c->Kontekst(1);
    CalcGrundform11(*ctx, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m.c->Faktor(1, 39, k, 1), 1.0f);
        EXPECT_EQ(m.c->Faktor(1, 40, k, 1), 0.0f);
        EXPECT_EQ(m.c->Faktor(1, 107, k, 1), 0.0f);
        EXPECT_EQ(m.c->Faktor(1, 108, k, 1), 1.0f);
    }
    EXPECT_EQ(y.Art, 7);
}

// An end age below the insured's age leaves the loops that end at n empty.
TEST(Member, EndAgeBelowTheInsuredsAgeWritesNothing) {
    MemberRunner m;
    SimpleColumns(m);
    for (int nr : {115, 125, 135, 195, 217, 235, 315, 415, 525, 665}) {
        const Faktorer f = m.Koer({nr, 30, 10, 30});
        for (int a = 1; a <= 110; ++a)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(f(a, k), 0.0f) << nr << " age " << a << " kind " << k;
    }
}

struct NulKuponSag {
    int koncnr;
    int foer, efter;  // message count
};

class ZeroCouponMessage : public ::testing::TestWithParam<NulKuponSag> {};

TEST_P(ZeroCouponMessage, OneLineWhileTheListHasRoom) {
    const NulKuponSag& t = GetParam();
    MemberRunner m;
    SimpleColumns(m);
    m.c->Kunde.NulKupon = 1;
    m.c->Prognose.FejlAntal = t.foer;
    if (t.foer >= 70) SetFejlLinje(m.c->Prognose, 70, "sidste");
    m.Koer({t.koncnr, 65, 5});
    EXPECT_EQ(m.c->Prognose.FejlAntal, t.efter);
    const std::string linje = "Grundform " + std::to_string(t.koncnr) + " kan ikke regne 0-kupon endnu";
    if (t.efter > t.foer)
        EXPECT_EQ(FejlLinje(m.c->Prognose, t.efter), linje);
    else
        EXPECT_EQ(FejlLinje(m.c->Prognose, 70), "sidste");
}

INSTANTIATE_TEST_SUITE_P(Members, ZeroCouponMessage,
                         ::testing::Values(NulKuponSag{275, 0, 1}, NulKuponSag{645, 0, 1}, NulKuponSag{655, 3, 4},
                                           NulKuponSag{275, 69, 70}, NulKuponSag{645, 70, 70},
                                           NulKuponSag{655, 75, 75}));

TEST(ZeroCouponMessage, NoneOutsideZeroCouponMode) {
    MemberRunner m;
    SimpleColumns(m);
    for (int nr : {275, 645, 655}) m.Koer({nr, 65, 5});
    EXPECT_EQ(m.c->Prognose.FejlAntal, 0);
}

// 810 in zero-coupon mode, alone and as the second member of 218.
TEST(ZeroCouponMessage, SpousesPensionAloneAndInsideTheComposite) {
    for (int nr : {810, 218}) {
        MemberRunner m;
        m.c->Kunde.NulKupon = 1;
        m.Byg();
        m.Koer({nr, 65, 50});
        EXPECT_EQ(m.c->Prognose.FejlAntal, 1) << nr;
        EXPECT_EQ(FejlLinje(m.c->Prognose, 1), "Grundform 810 kan ikke regne 0-kupon endnu") << nr;
    }
}

struct FeltSag {
    Raekke r;
    int koncnr, evt, sudl;  // after
};

class RowFieldsAfter : public ::testing::TestWithParam<FeltSag> {};

TEST_P(RowFieldsAfter, AsTheMemberLeavesThem) {
    const FeltSag& t = GetParam();
    MemberRunner m;
    m.c->Kunde.Udlob.month = 6;
    m.Byg();
    const Faktorer f = m.Koer(t.r);
    EXPECT_EQ(f.raekkeEfter.Koncnr, t.koncnr);
    EXPECT_EQ(f.raekkeEfter.Evt, t.evt);
    EXPECT_EQ(f.raekkeEfter.Sudl, t.sudl);
}

INSTANTIATE_TEST_SUITE_P(Members, RowFieldsAfter,
                         ::testing::Values(FeltSag{{801}, 801, 10, 65}, FeltSag{{812}, 812, 10, 65},
                                           FeltSag{{817}, 817, 10, 65}, FeltSag{{818}, 818, 10, 65},
                                           FeltSag{{819}, 819, 10, 65}, FeltSag{{821, 65, 60}, 821, 60, 65},
                                           FeltSag{{823, 99, 60}, 823, 60, 60},  // the end age is now Evt
                                           FeltSag{{824}, 824, 10, 65}, FeltSag{{842, 65, 21}, 842, 21, 65},
                                           FeltSag{{851, 65, 21}, 851, 21, 65}, FeltSag{{852, 65, 21}, 852, 21, 65},
                                           FeltSag{{940, 65, 21}, 940, 21, 65}, FeltSag{{965, 65, 5}, 965, 5, 65},
                                           FeltSag{{417}, 417, 10, 65}, FeltSag{{418, 65, 60}, 418, 60, 65},
                                           FeltSag{{218, 65, 50}, 218, 50, 65}, FeltSag{{219, 65, 50}, 219, 50, 65},
                                           FeltSag{{231, 65, 3}, 231, 10, 65},  // keeps Evt 10
                                           FeltSag{{429, 65, 60}, 429, 60, 65}));

// 620 rebuilds the co-insured's columns for an older co-insured and leaves the
// block as it found it.
TEST(Member620, LeavesTheBlockAsItFoundIt) {
    MemberRunner m;
    m.Byg();
    const TKommutation foer = m.K();
    const Faktorer f620 = m.Koer({620, 65, 3});
    const Faktorer f610 = m.Koer({610, 65, 3});
    EXPECT_EQ(m.K().AlderForskel, foer.AlderForskel);
    for (int a = 1; a <= 125; ++a) {
        ASSERT_EQ(m.K().Dxy[a], foer.Dxy[a]) << a;
        ASSERT_EQ(m.K().Dy[a], foer.Dy[a]) << a;
    }
    for (int a = 10; a <= 119; ++a) ASSERT_EQ(m.K().Nxy[a], foer.Nxy[a]) << a;
    // older co-insured before n: a different value from 610's there, the same from n + e on
    EXPECT_NE(f620(50, 0), f610(50, 0));
    EXPECT_NEAR(f620(70, 0), f610(70, 0), 1e-5);
}

// 821 borrows 816 with a 10-year parameter and reads the table at every age,
// so beyond age e it uses the value it has just written there.
TEST(Member821, ReadsTheValueItHasJustWrittenAtAgeE) {
    MemberRunner m;
    m.Byg();
    const int e = 60, n = 65;
    const Faktorer b = m.Koer({816, n, 10});
    const Faktorer f = m.Koer({821, n, e});
    const TKommutation& K = m.K();
    auto G = [&](int a) { return static_cast<double>(b(a, 0)); };
    // age e: k0 = G(e) - G(e) - (G(n) - G(e) D(e)/D(n)) Da(n)/Da(e)
    const double k0e = -(G(n) - G(e) * K.Dx[e] / K.Dx[n]) * K.DxAktiv[n] / K.DxAktiv[e];
    EXPECT_NEAR(f(e, 0), k0e, 1e-5);
    EXPECT_NEAR(f(50, 1), G(50) - G(e) * K.Dx[e] / K.Dx[50], 1e-5);
    // past e the changed value at e stands in for 816's
    EXPECT_NEAR(f(62, 1), G(62) - f(e, 0) * K.Dx[e] / K.Dx[62], 1e-5);
    EXPECT_GT(std::fabs(f(62, 1) - (G(62) - G(e) * K.Dx[e] / K.Dx[62])), 1e-3);
    // k2 and k3 of 816 valued with 10 years, whatever the row's Evt
    const Faktorer b60 = m.Koer({816, n, e});
    for (int a = 40; a <= 99; ++a) {
        ASSERT_EQ(f(a, 2), b(a, 2)) << a;
        ASSERT_EQ(f(a, 3), b(a, 3)) << a;
    }
    EXPECT_NE(b60(50, 2), b(50, 2));
}

struct Sag823 {
    int udlobManed;
    const char* navn;
};

// 823 cuts 814 (valued to 65) at the end age in Evt, with a fractional year
// when the row has an expiry month.
TEST(Member823, CutsAtTheEndAgeInEvt) {
    const int e = 60;
    MemberRunner m;
    m.c->Kunde.Udlob.month = 6;
    m.Byg();
    const Faktorer b = m.Koer({814, 65, e});
    const TKommutation& K = m.K();
    auto G = [&](int a, int k = 0) { return static_cast<double>(b(a, k)); };
    auto cut = [&](int a, int at) { return G(a) - G(at) * K.Dx[at] / K.Dx[a]; };

    const Faktorer ingen = m.Koer({823, 99, e, 65, 0});  // no month: exactly at e
    EXPECT_NEAR(ingen(50, 0), cut(50, e), 1e-5);
    EXPECT_EQ(ingen(e, 0), 0.0f);
    EXPECT_EQ(ingen(50, 1), ingen(50, 0));
    EXPECT_EQ(ingen(50, 2), b(50, 2));
    EXPECT_EQ(ingen(61, 0), b(61, 0));

    const Faktorer hel = m.Koer({823, 99, e, 65, 6});  // the month of Udlob: f = 1, cut at e + 1
    EXPECT_NEAR(hel(e, 0), cut(e, e + 1), 1e-5);
    EXPECT_GT(hel(e, 0), 0.0f);
    EXPECT_EQ(hel(50, 2), b(51, 2));

    const Faktorer brok = m.Koer({823, 99, e, 65, 3});  // f = 0.75, e' = 59
    const double k59 = 0.75 * cut(59, 60);
    EXPECT_NEAR(brok(59, 0), k59, 1e-5);
    // at 60 the value just written at 59 is read
    EXPECT_NEAR(brok(60, 0), 0.25 * (G(60) - static_cast<double>(brok(59, 0)) * K.Dx[59] / K.Dx[60]), 1e-5);
    EXPECT_NEAR(brok(50, 2), 0.75 * G(51, 2) + 0.25 * G(50, 2), 1e-5);
    EXPECT_EQ(brok(50, 3), b(50, 3));
}

}  // namespace

namespace {

struct NulKuponVej {
    int koncnr;
    double (*rutine)(TGrundformKontekst&, int);
};

class ZeroCouponValues : public ::testing::TestWithParam<NulKuponVej> {};

// In zero-coupon mode k0 and k1 of ages x0..n come from the zero-coupon routine
// of the number; k2 keeps the member's own formula.
TEST_P(ZeroCouponValues, ReplaceK0AndK1UpToTheEndAge) {
    const NulKuponVej& t = GetParam();
    MemberRunner m;
    m.c->Kunde.NulKupon = 1;
    m.c->Kunde.Udlob.month = 6;
    m.Byg();
    const Faktorer f = m.Koer({t.koncnr, 65, 10});
    const Faktorer uden = [&] {
        m.c->Kunde.NulKupon = 0;
        const Faktorer r = m.Koer({t.koncnr, 65, 10});
        m.c->Kunde.NulKupon = 1;
        return r;
    }();
    m.Koer({t.koncnr, 65, 10});
    auto ctx = m.c->Kontekst(1);
    ctx->Raekke = 1;
    for (int a = 41; a <= 65; a += 6) {
        const float v = static_cast<float>(t.rutine(*ctx, a));
        EXPECT_EQ(f(a, 0), v) << a;
        EXPECT_EQ(f(a, 1), v) << a;
        EXPECT_EQ(f(a, 2), uden(a, 2)) << a;
    }
    EXPECT_EQ(m.c->Prognose.FejlAntal, 0);
}

INSTANTIATE_TEST_SUITE_P(Members, ZeroCouponValues,
                         ::testing::Values(NulKuponVej{161, CalcNulKuponA}, NulKuponVej{165, CalcNulKuponA},
                                           NulKuponVej{235, CalcNulKuponB}, NulKuponVej{240, CalcNulKuponB},
                                           NulKuponVej{265, CalcNulKuponC}));

// The dated capitals take ApplyNulKuponRente's values, also as the second
// member of 231 (whose premium factor is its own composite's).
TEST(ZeroCouponValues, DatedCapitalsAndTheirComposite) {
    MemberRunner m;
    m.c->Kunde.NulKupon = 1;
    m.Byg();
    const Faktorer f135 = m.Koer({135});
    const Faktorer f211 = m.Koer({211});
    const Faktorer f231 = m.Koer({231});
    // ApplyNulKuponRente on its own, for a row 135
    m.Koer({135}, CalcGrundform11);
    auto ctx = m.c->Kontekst(1);
    ctx->Raekke = 1;
    m.c->Ydelser[1].Koncnr = 135;
    ApplyNulKuponRente(*ctx);
    for (int a = 41; a <= 65; ++a) {
        ASSERT_EQ(f135(a, 0), m.c->Faktor(1, a, 0, 1)) << a;
        ASSERT_EQ(f231(a, 0), static_cast<float>(static_cast<long double>(f211(a, 0)) + f135(a, 0))) << a;
    }
    m.c->Kunde.NulKupon = 0;  // the block stays as built; only the member's own step is left out
    EXPECT_NE(f135(50, 0), m.Koer({135})(50, 0));
}

// Numbers sharing a routine take their own premium-factor routine.
TEST(MemberPremium, SharedRoutinesTakeTheirNumbersPremiumFactor) {
    MemberRunner m;
    m.Byg();
    struct Sag {
        int nr;
        void (*premie)(TGrundformKontekst&, std::uint8_t);
    };
    for (const Sag s : {Sag{135, CalcPremieFaktor}, Sag{136, CalcExtraColumn136}, Sag{137, CalcExtraColumn137},
                        Sag{185, CalcPremieFaktor}, Sag{186, CalcExtraColumn136}, Sag{187, CalcExtraColumn137},
                        Sag{510, CalcPremieFaktorTolivs}, Sag{231, CalcPremieFaktor}}) {
        const Faktorer f = m.Koer({s.nr});
        m.c->Faktor.Clear();
        auto ctx = m.c->Kontekst(1);
        ctx->Raekke = 1;
        s.premie(*ctx, 1);
        for (int a = 41; a <= 65; ++a) ASSERT_EQ(f(a, 3), m.c->Faktor(1, a, 3, 1)) << s.nr << " age " << a;
    }
    EXPECT_NE(m.Koer({135})(50, 3), m.Koer({136})(50, 3));
    EXPECT_NE(m.Koer({136})(50, 3), m.Koer({137})(50, 3));
}

}  // namespace

namespace {

// Spouse's and children's members against the block's columns E1, E2, B1, B2
// as the member's own call of the column routine left them.
struct KolonneSag {
    Raekke r;
    int alder, art;
    double (*forventet)(const TKommutation& K, int a);
    const char* hvad;
};

void PrintTo(const KolonneSag& s, std::ostream* os) { *os << s.r.koncnr << " age " << s.alder << ": " << s.hvad; }

class ColumnFamily : public ::testing::TestWithParam<KolonneSag> {};

TEST_P(ColumnFamily, FromTheBlocksColumns) {
    const KolonneSag& s = GetParam();
    MemberRunner m;
    m.Byg();
    const Faktorer f = m.Koer(s.r);
    const double v = s.forventet(m.K(), s.alder);
    EXPECT_NEAR(f(s.alder, s.art), v, 1e-6 * std::max(1.0, std::fabs(v)));
}

using K_ = const TKommutation&;
INSTANTIATE_TEST_SUITE_P(
    Members, ColumnFamily,
    ::testing::Values(
        KolonneSag{{801}, 50, 0, [](K_ K, int a) { return K.EgtefelleVaerdi1[65] * K.DxAktiv[65] / K.DxAktiv[a]; },
                   "E1(n) Da(n)/Da(a)"},
        KolonneSag{{801}, 50, 1, [](K_, int) { return 0.0; }, "0"},
        KolonneSag{{801}, 70, 0, [](K_ K, int a) { return K.EgtefelleVaerdi1[a]; }, "E1"},
        KolonneSag{{801}, 70, 2, [](K_ K, int a) { return K.EgtefelleVaerdi2[a]; }, "E2"},
        KolonneSag{{802}, 50, 0,
                   [](K_ K, int a) {
                       return K.EgtefelleVaerdi1[a] - K.EgtefelleVaerdi1[65] * K.DxAktiv[65] / K.DxAktiv[a];
                   },
                   "E1 - E1(n) Da(n)/Da(a)"},
        KolonneSag{{802}, 50, 1, [](K_ K, int a) { return K.EgtefelleVaerdi1[a]; }, "E1"},
        KolonneSag{{802}, 70, 0, [](K_, int) { return 0.0; }, "0 after n"},
        KolonneSag{{810}, 40, 0, [](K_ K, int a) { return K.EgtefelleVaerdi1[a]; }, "E1 from x0 - 1"},
        KolonneSag{{810}, 105, 2, [](K_ K, int a) { return K.EgtefelleVaerdi2[a]; }, "E2 to 105"},
        KolonneSag{{815}, 99, 1, [](K_ K, int a) { return K.EgtefelleVaerdi1[a]; }, "E1 to 99"},
        KolonneSag{{815}, 100, 0, [](K_, int) { return 0.0; }, "nothing after 99"},
        KolonneSag{{820}, 70, 0, [](K_ K, int a) { return K.EgtefelleVaerdi1[a]; }, "E1 after n"},
        KolonneSag{{820}, 70, 1, [](K_, int) { return 0.0; }, "k1 stays after n"},
        KolonneSag{{830}, 50, 1, [](K_ K, int a) { return K.EgtefelleVaerdi2[a]; }, "k1 = E2"},
        KolonneSag{{830}, 50, 2, [](K_, int) { return 0.0; }, "0"},
        KolonneSag{{840, 65, 21}, 40, 1, [](K_ K, int a) { return K.Born2[a]; }, "B2"},
        KolonneSag{{840, 65, 21}, 40, 2, [](K_ K, int a) { return K.Born1[a]; }, "B1"},
        KolonneSag{{850, 65, 21}, 50, 0, [](K_ K, int a) { return K.BWRFaktor * K.Born2[a]; }, "h B2"},
        KolonneSag{{850, 65, 21}, 50, 2, [](K_ K, int a) { return K.BWRFaktor * K.Born1[a]; }, "h B1"},
        KolonneSag{{941, 65, 21}, 50, 1, [](K_, int) { return 0.0; }, "0"},
        KolonneSag{{941, 65, 21}, 50, 2, [](K_ K, int a) { return K.Born1[a]; }, "B1"},
        KolonneSag{{942, 65, 21}, 50, 1, [](K_ K, int a) { return K.Born1[a]; }, "B1"},
        KolonneSag{{943, 65, 21}, 50, 0, [](K_ K, int a) { return K.Born2[a]; }, "B2"},
        KolonneSag{{945, 65, 21}, 50, 2, [](K_ K, int a) { return K.Born1[a]; }, "B1"},
        KolonneSag{{946, 65, 21}, 50, 1, [](K_ K, int a) { return K.Born2[a]; }, "B2"},
        KolonneSag{{949, 65, 21}, 41, 0, [](K_ K, int a) { return 1.0155 * K.Born2[a]; }, "g(41) B2"},
        KolonneSag{{949, 65, 21}, 40, 0, [](K_, int) { return 0.0; }, "from x0 only"},
        KolonneSag{{949, 65, 21}, 60, 0, [](K_ K, int a) { return 0.9505 * K.Born2[a]; }, "g(60) B2"},
        KolonneSag{{949, 65, 21}, 61, 0, [](K_ K, int a) { return 1.0105 * K.Born2[a]; }, "g(61) B2"},
        KolonneSag{{949, 65, 21}, 61, 1, [](K_ K, int a) { return K.Born1[a]; }, "B1"}));

TEST(Member949, AgeFactor) {
    const std::pair<int, double> g[] = {{1, 1.0234},  {22, 1.0234}, {23, 1.0233}, {35, 1.0195}, {36, 1.0195},
                                        {37, 1.0189}, {50, 1.0005}, {51, 1.0005}, {52, 0.9905}, {53, 0.9905},
                                        {58, 0.964},  {59, 0.9505}, {60, 0.9505}, {61, 1.0105}, {64, 1.0135},
                                        {65, 1.01},   {99, 1.01},   {100, 1.0},   {0, 1.0}};
    for (const auto& [a, v] : g) EXPECT_DOUBLE_EQ(static_cast<double>(Faktor949(a)), v) << a;
}

}  // namespace

namespace {

// A woman's share of a spouse is 0.45 (man 0.2); the collective children's
// pension weights its death model by 1.3 for her (man 1.05).
TEST(MemberSex, WomanTakesHerOwnShares) {
    MemberRunner enkel;
    SimpleColumns(enkel);
    enkel.c->Kunde.Lbr1 = 2;
    const Faktorer f715 = enkel.Koer({715});
    EXPECT_NEAR(f715(40, 0), 0.45 * 12.5 / 60, 1e-7);
    EXPECT_FLOAT_EQ(f715(40, 2), 0.45f);
    const Faktorer f725 = enkel.Koer({725});
    EXPECT_NEAR(f725(40, 1), 0.45 * 0.45 * 35.0 / 60, 1e-7);

    MemberRunner m;
    m.c->Kunde.Lbr1 = 2;
    m.Byg();
    const Faktorer f940 = m.Koer({940, 65, 21});
    const Faktorer f840 = m.Koer({840, 65, 21});
    for (int a = 41; a <= 99; a += 7) EXPECT_NEAR(f940(a, 2), 1.3 * f840(a, 2), 1e-6 * std::fabs(f840(a, 2))) << a;
    EXPECT_GT(f840(50, 2), 0.0f);
}

}  // namespace
