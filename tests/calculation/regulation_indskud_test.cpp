// Single payments spread by the regulation method, their capital-maximum and
// 50 % checks, and the dated deposits of the month loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculation/regulation.h"
#include "calculation/regulation_sag.h"

namespace {

struct IndskudTilfaelde {
    const char* navn;
    int metode;
    double D, Dk;
    std::function<void(RegSag&)> saet;
    std::vector<float> sum, indskud;  // expected per row
};

// Basis 2 in force, with the factors of basis 1.
void PaaBasis2(RegSag& r) {
    r.f->Periode = 2;
    for (int c = 1; c <= 3; ++c)
        for (int j : {Vaerdi, PrmFaktor}) r.f->FaktorVaerdi(c, j, 2) = r.f->FaktorVaerdi(c, j, 1);
}

// Three rows of values 1000, 500 and 500 (value factors 10, 5 and 10).
std::unique_ptr<RegSag> Sag3() {
    auto r = std::make_unique<RegSag>(3, 2);
    r->Raekke(1, 115, 1, 1, 100, 100, 10, 1);
    r->Raekke(2, 125, 3, 0, 100, 100, 5, 1);
    r->Raekke(3, 115, 1, 0, 50, 100, 10, 1);
    r->Premie();
    return r;
}

class Indskud : public ::testing::TestWithParam<IndskudTilfaelde> {};

TEST_P(Indskud, PaymentBuysBenefitByTheMethod) {
    const IndskudTilfaelde& t = GetParam();
    auto r = Sag3();
    r->K().Regulering = t.metode;
    t.saet(*r);
    const int P = r->f->Periode;
    std::vector<float> grl0;
    for (int c = 1; c <= 3; ++c) grl0.push_back(r->Y(c).SumGrl[P]);
    r->f->ApplyReguleringIndskud(45, t.D, t.Dk);
    EXPECT_EQ(r->f->IndskudNr, 2);
    EXPECT_EQ(+r->s->p.FejlAntal, 0);
    for (int c = 1; c <= 3; ++c) {
        const float sum = r->W(c)[ya::Sum];
        EXPECT_NEAR(sum, t.sum[c - 1], 1e-3) << t.navn << " row " << c;
        EXPECT_NEAR(r->W(c)[ya::Indskud], t.indskud[c - 1], 1e-3) << t.navn << " row " << c;
        // the change of benefit is booked once to the basis in force
        EXPECT_NEAR(r->Y(c).SumGrl[P] - grl0[c - 1], sum - r->Y(c).Sum, 1e-3) << t.navn << " row " << c;
        EXPECT_EQ(r->W(c).Grl(ya::SumGrl, P), r->Y(c).SumGrl[P]) << t.navn << " row " << c;
        EXPECT_EQ(r->W(c)[ya::Prm], 100.0f) << t.navn;  // a single payment changes no premium
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReguleringIndskud, Indskud,
    ::testing::Values(
        // base 2000, x = 0.5: each row in proportion to its value
        IndskudTilfaelde{"premium", 1, 1000, 0, [](RegSag&) {}, {150, 150, 75}, {500, 250, 250}},
        IndskudTilfaelde{"method 10 as 1", 10, 1000, 0, PaaBasis2, {150, 150, 75},
                         {500, 250, 250}},
        IndskudTilfaelde{"benefit", 2, 2000, 0, [](RegSag&) {}, {200, 200, 100}, {1000, 500, 500}},
        // the category-3 part (400) goes whole to the category-3 row; the rest
        // (600) over the others, whose base leaves that row out
        IndskudTilfaelde{"category 3 part", 1, 1000, 400, [](RegSag&) {}, {140, 180, 70}, {400, 400, 200}},
        // only the savings row (row 1), and the category-3 part is not paid in
        IndskudTilfaelde{"normal flex", 3, 1000, 400, [](RegSag&) {}, {160, 100, 50}, {600, 0, 0}},
        IndskudTilfaelde{"find premium on basis 2", 4, 500, 0, PaaBasis2,
                         {150, 100, 50}, {500, 0, 0}},
        // without premium and benefits everything goes to row 1
        IndskudTilfaelde{"no premium, no benefit", 1, 1000, 0,
                         [](RegSag& r) {
                             for (int c = 1; c <= 3; ++c) r.W(c)[ya::Sum] = r.Y(c).Sum = 0;
                             r.K().Premie = 0;
                         },
                         {100, 0, 0}, {1000, 0, 0}},
        // 8 % labour-market contribution and 2 % deposit cost: 901.6 is spread
        IndskudTilfaelde{"pension scheme", 1, 1000, 0,
                         [](RegSag& r) {
                             r.K().Pensordning = 1;
                             r.f->AarSats(1).AMB = 0.08f;
                             r.s->s.IndsOmk = 2.0f;
                         },
                         {145.08f, 145.08f, 72.54f}, {450.8f, 225.4f, 225.4f}},
        IndskudTilfaelde{"no spreading", 15, 1000, 0, [](RegSag&) {}, {100, 100, 50}, {0, 0, 0}},
        IndskudTilfaelde{"unknown", 7, 1000, 0, [](RegSag&) {}, {100, 100, 50}, {0, 0, 0}}),
    [](const auto& i) {
        std::string n = i.param.navn;
        for (char& c : n)
            if (c == ' ' || c == ',') c = '_';
        return n;
    });

TEST(ReguleringIndskud, Method11CreditsTheWholePaymentToEveryRow) {
    auto r = Sag3();
    r->K().Regulering = 11;
    for (int a = 40; a <= 70; ++a) r->b->Kommutation[1].Dx[a] = 1000.0 - 10 * a;
    r->f->ApplyReguleringIndskud(45, 1000, 0);
    EXPECT_NEAR(r->W(1)[ya::Sum], 200, 1e-3);
    EXPECT_NEAR(r->W(2)[ya::Sum], 300, 1e-3);
    EXPECT_NEAR(r->W(3)[ya::Sum], 150, 1e-3);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(r->W(c)[ya::Indskud], 1000.0f);
        EXPECT_NEAR(r->Y(c).SumGrl[1], r->W(c)[ya::Sum] - r->Y(c).Sum, 1e-3);
    }
}

TEST(ReguleringIndskud, TwoPaymentsInOneMonthBothReachTheAccount) {
    for (const int metode : {1, 3}) {
        auto r = Sag3();
        r->K().Regulering = metode;
        r->f->ApplyReguleringIndskud(45, 600, 0);
        r->f->ApplyReguleringIndskud(45, 400, 0);
        float i = 0;
        for (int c = 1; c <= 3; ++c) i += r->W(c)[ya::Indskud];
        EXPECT_NEAR(i, 1000, 1e-3) << metode;
        EXPECT_NEAR(r->W(1)[ya::Sum], metode == 1 ? 150 : 200, 1e-3) << metode;
    }
}

TEST(ReguleringIndskud, CounterStopsAtNine) {
    auto r = Sag3();
    r->K().Regulering = 15;
    for (int i = 1; i <= 10; ++i) r->f->ApplyReguleringIndskud(45, 100, 0);
    EXPECT_EQ(r->f->IndskudNr, 9);
}

TEST(KapitalmaxIndskud, OnlyThePaymentAboveTheYearsMaximumMoves) {
    // Row 1 a 125 row (category 3, value 1), row 2 a 175 row (value 10): the
    // payment 2000 splits 1000 / 1000 by value. The category-3 premium is 300 a
    // payment; the part of the year's payments above the maximum moves, at most
    // the category-3 single payment.
    struct T {
        int prmRate;
        float kmax;
        bool med175;
        float e;
    };
    for (const T t : {T{1, 500, true, 800},       // 300 + 1000 against 500
                      T{12, 4000, true, 600},     // 3600 + 1000 against 4000
                      T{12, 3000, true, 1000},    // the premium alone is above: the whole payment
                      T{12, 5000, true, 0},       // room left
                      T{12, 4000, false, 0}}) {   // no row to take it
        RegSag r(2);
        r.K().PrmRate = t.prmRate;
        r.K().Regulering = 1;
        r.Raekke(1, 125, 3, 1, 1000, 300, 1, 1);
        r.Raekke(2, t.med175 ? 175 : 110, 2, 0, 100, 0, 10, 1);
        r.Premie();
        r.f->AarSats(1).Kapitalmaximum = t.kmax;
        r.f->ApplyReguleringIndskud(45, 2000, 0);
        EXPECT_NEAR(r.W(1)[ya::Indskud], 1000 - t.e, 1e-3) << t.prmRate << " " << t.kmax;
        EXPECT_NEAR(r.W(1)[ya::Sum], 2000 - t.e, 1e-3) << t.prmRate << " " << t.kmax;
        EXPECT_NEAR(r.W(2)[ya::Indskud], 1000 + t.e, 1e-3) << t.prmRate << " " << t.kmax;
        EXPECT_NEAR(r.W(2)[ya::Sum], 200 + t.e / 10, 1e-3) << t.prmRate << " " << t.kmax;
    }
}

TEST(RatemaxIndskud, PaymentBeyondTheAllowanceMovesToTheLifeAnnuity) {
    // 175 row (category 2, value 10) with an allowance of 30; the payment 1000
    // raises it by 100; the excess 70 (value 700) moves to the 211 row (value 20).
    for (const bool med211 : {true, false}) {
        RegSag r(2);
        r.K().Regulering = 1;
        r.Raekke(1, 175, 2, 0, 100, 0, 10, 1);
        r.Raekke(2, med211 ? 211 : 110, 1, 0, 0, 0, 20, 1);
        r.Premie();
        r.f->RatemaxRest[1] = 30.0f;
        r.f->ApplyReguleringIndskud(61, 1000, 0);
        EXPECT_NEAR(r.W(1)[ya::Sum], 130, 1e-3) << med211;
        EXPECT_NEAR(r.W(1)[ya::Indskud], 300, 1e-3) << med211;
        EXPECT_EQ(r.f->RatemaxRest[1], 0.0001f);
        if (med211) {
            EXPECT_NEAR(r.W(2)[ya::Sum], 35, 1e-3);
            EXPECT_NEAR(r.W(2)[ya::Indskud], 700, 1e-3);
            EXPECT_EQ(+r.s->p.FejlAntal, 0);
        } else {
            EXPECT_EQ(+r.s->p.FejlAntal, 1);
            EXPECT_EQ(FejlLinje(r.s->p, 1), "Ratemax(50%) er overskredet, husk en livrente");
        }
    }
}

TEST(ValgIndskud, DepositsArePaidInTheirMonthsInOrder) {
    // One row of value 1 takes each payment whole; the months March to
    // December 2010 are run and the month's payment is read off.
    struct Slot {
        int maaned, aar;
        float beloeb;
    };
    struct T {
        const char* navn;
        std::vector<Slot> slots;
        std::vector<std::pair<int, float>> betalt;  // month, amount
        int nrTil;
    };
    const std::vector<Slot> otteFoer = {{3, 2010, 1}, {3, 2010, 2}, {3, 2010, 4}, {3, 2010, 8},
                                        {3, 2010, 16}, {3, 2010, 32}, {3, 2010, 64}};
    std::vector<Slot> otteNi = otteFoer;
    otteNi.push_back({6, 2010, 128});
    otteNi.push_back({6, 2010, 256});
    for (const T& t : {T{"blank first slot", {{0, 0, 0}, {5, 2010, 300}}, {{5, 300}}, 9},
                       T{"slot before the start", {{11, 2008, 50}, {7, 2010, 70}}, {{7, 70}}, 9},
                       T{"eight and nine in one month", otteNi, {{3, 127}, {6, 384}}, 9},
                       T{"nine alone", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                        {0, 0, 0}, {0, 0, 0}, {9, 2010, 9}},
                         {{9, 9}}, 9},
                       T{"out of order holds back", {{8, 2010, 10}, {4, 2010, 20}}, {{8, 10}}, 2}}) {
        RegSag r(1);
        r.K().Regulering = 1;
        r.K().Begynd = TDato{1, 3, 2010};
        r.Raekke(1, 125, 1, 0, 0, 0, 1, 1);
        r.Premie();
        for (int i = 1; i <= 9; ++i) r.K().ValgIndskudDato[i] = TDato{1, 0, 0};
        for (size_t i = 0; i < t.slots.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            r.K().ValgIndskudDato[k] = TDato{1, t.slots[i].maaned, t.slots[i].aar};
            r.K().ValgIndskud[k] = t.slots[i].beloeb;
        }
        std::vector<std::pair<int, float>> betalt;
        for (int m = 3; m <= 12; ++m) {
            r.f->Dato = TDato{1, m, 2010};
            const float foer = r.W(1)[ya::Sum];
            BetalValgIndskud(*r.f);
            const float nu = r.W(1)[ya::Sum];
            if (nu != foer) betalt.push_back({m, nu - foer});
        }
        EXPECT_EQ(betalt, t.betalt) << t.navn;
        EXPECT_EQ(r.f->IndskudNr, t.nrTil) << t.navn;
    }
}

}  // namespace
