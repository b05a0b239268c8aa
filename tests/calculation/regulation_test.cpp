// Regulation by method, the reserve guarantee, the capital maximum and the 50 %
// limit, on hand-built cases with known factors and indices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculation/regulation.h"
#include "calculation/regulation_sag.h"

namespace {

struct MetodeTilfaelde {
    const char* navn;
    int metode;
    std::function<void(RegSag&)> saet;
    std::vector<float> sum, prm;  // expected per row after one regulation
};

std::unique_ptr<RegSag> Sag3() {
    auto r = std::make_unique<RegSag>(3);
    r->Raekke(1, 115, 1, 0, 1000, 2000, 10, 5);  // premium rate 2
    r->Raekke(2, 125, 1, 0, 250, 1000, 8, 2);    // premium rate 4
    r->Raekke(3, 125, 1, 0, 500, 0, 0, 0);       // no premium rate
    r->Premie();
    r->f->InitSumAar();
    return r;
}

class Metode : public ::testing::TestWithParam<MetodeTilfaelde> {};

TEST_P(Metode, BenefitsAndPremiumsAfterOneRegulation) {
    const MetodeTilfaelde& t = GetParam();
    auto r = Sag3();
    r->K().Regulering = t.metode;
    t.saet(*r);
    r->f->ApplyRegulering(45, 0.5f);
    ASSERT_EQ(+r->s->p.FejlAntal, 0) << FejlLinje(r->s->p, 1);
    float premie = 0;
    for (int c = 1; c <= 3; ++c) {
        EXPECT_NEAR(r->W(c)[ya::Sum], t.sum[c - 1], 1e-3) << t.navn << " row " << c;
        EXPECT_NEAR(r->W(c)[ya::Prm], t.prm[c - 1], 1e-3) << t.navn << " row " << c;
        premie += r->W(c)[ya::Prm];
    }
    EXPECT_NEAR(r->K().Premie, premie, 1e-3) << t.navn;
}

INSTANTIATE_TEST_SUITE_P(
    Regulering, Metode,
    ::testing::Values(
        // premium +5 %: x = 150 / 3000, every benefit and premium by 1.05
        MetodeTilfaelde{"premium", 1, [](RegSag& r) { r.f->AarSats(1).PristalPremie = 0.05f; },
                        {1050, 262.5f, 500}, {2100, 1050, 0}},
        MetodeTilfaelde{"premium without index", 1, [](RegSag&) {}, {1000, 250, 500}, {2000, 1000, 0}},
        // death index 1.03; the disability row follows the disability index
        MetodeTilfaelde{"benefit", 2,
                        [](RegSag& r) {
                            r.f->DodIndeks = 1.03f;
                            r.f->InvIndeks = 1.10f;
                            r.Y(2).Art = 2;
                        },
                        {1030, 275, 500}, {2060, 1100, 0}},
        // past the index base's last year its last year counts
        MetodeTilfaelde{"benefit after 2089", 2,
                        [](RegSag& r) {
                            r.f->Dato.year = 2095;
                            r.f->DodIndeks = 1.03f;
                            r.f->InvIndeks = 1.10f;
                            r.Y(2).Art = 2;
                        },
                        {1030, 275, 500}, {2060, 1100, 0}},
        // row 2 a savings row: the risk row follows its index (+30 benefit, +60
        // premium), the savings row takes the rest of the 10 % higher premium
        MetodeTilfaelde{"normal flex", 3,
                        [](RegSag& r) {
                            r.f->AarSats(1).PristalPremie = 0.10f;
                            r.f->DodIndeks = 1.03f;
                            r.Y(2).Art = 1;
                        },
                        // A = 3300 - 2060 = 1240, x = (1240 - 1000) / 1000
                        {1030, 310, 500}, {2060, 1240, 0}},
        MetodeTilfaelde{"find premium", 4,
                        [](RegSag& r) {
                            r.f->AarSats(1).PristalPremie = 0.10f;
                            r.Y(2).Art = 1;
                        },
                        {1000, 325, 500}, {2000, 1300, 0}},
        // savings rows without benefit: the first with a premium rate takes it all
        MetodeTilfaelde{"normal flex without savings benefit", 3,
                        [](RegSag& r) {
                            for (int c = 1; c <= 3; ++c) {
                                r.Y(c).Art = 1;
                                r.W(c)[ya::Sum] = 0;
                                r.W(c)[ya::Prm] = 0;
                            }
                            r.f->FaktorVaerdi(1, PrmFaktor, 1) = 0;  // row 1 without premium rate
                            r.K().Premie = 1000;
                        },
                        {0, 250, 0}, {0, 1000, 0}},
        // a falling index lowers the death row, and the savings row takes the premium freed
        MetodeTilfaelde{"normal flex falling index", 3,
                        [](RegSag& r) {
                            r.f->DodIndeks = 0.9f;
                            r.Y(2).Art = 1;
                        },
                        {900, 300, 500}, {1800, 1200, 0}},
        // but never the reserve guarantee's death row
        MetodeTilfaelde{"normal flex guarantee row", 3,
                        [](RegSag& r) {
                            r.f->DodIndeks = 0.9f;
                            r.Y(2).Art = 1;
                            r.K().Ressikring = 1;
                            r.b->Rolle[1] = 1;
                        },
                        {1000, 250, 500}, {2000, 1000, 0}},
        MetodeTilfaelde{"none", 0, [](RegSag& r) { r.f->AarSats(1).PristalPremie = 0.5f; }, {1000, 250, 500},
                        {2000, 1000, 0}}),
    [](const auto& i) {
        std::string n = i.param.navn;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(Regulering, UnknownSituationsAreReportedWithTheirNumber) {
    struct T {
        int metode, selskab, aar;
        const char* linje;
    };
    for (const T t : {T{11, 0, 2010, "Denne regulerings-situation er ikke kendt.11"},
                      T{-1, 0, 2010, "Denne regulerings-situation er ikke kendt.-1"},
                      T{1, 20, 2009, "Denne regulerings-situation er ikke kendt.15"},
                      T{1, 20, 2010, "Denne regulerings-situation er ikke kendt.14"}}) {
        auto r = Sag3();
        r->K().Regulering = t.metode;
        r->K().SelskabKode = t.selskab;
        r->f->Dato.year = t.aar;
        r->f->AarSats(1).PristalPremie = 0.05f;
        r->f->ApplyRegulering(45, 1.0f);
        EXPECT_EQ(+r->s->p.FejlAntal, 1) << t.linje;
        EXPECT_EQ(FejlLinje(r->s->p, 1), t.linje);
        EXPECT_EQ(r->W(1)[ya::Sum], 1000.0f) << t.linje;
    }
}

TEST(Regulering, GroupLifeComesOffTheIndexedPremium) {
    // Group-life values 120 at age 44 and 132 at 45; premium 2000 + 1000 on
    // rates 2 and 4, index 5 %, purchasing power 1/1.1 after a year of 10 %.
    auto r = Sag3();
    r->K().Regulering = 1;
    r->s->s.Grundlag[1].Satser[1982 + 44].Gruppeliv[3] = 120.0f;
    r->s->s.Grundlag[1].Satser[1982 + 45].Gruppeliv[3] = 132.0f;
    r->f->AarSats(1).PristalPremie = 0.05f;
    r->f->AarSats(1).PristalInflation = 0.10f;
    r->f->KobekraftFaktor = static_cast<float>(1.0 / 1.1);
    r->f->ApplyRegulering(45, 1.0f);
    const double K = static_cast<float>(1.0 / 1.1);
    const double gNy = 132.0 / K, gGl = 120.0 / (1.1 * K);
    const double x = ((3000.0 + gGl) * 1.05 - 3000.0 - gNy) / 3000.0;
    EXPECT_NEAR(r->f->AktAar.Total()[ya::GruppePrm], gNy, 1e-3);
    EXPECT_NEAR(r->W(1)[ya::Sum], 1000.0 * (1 + x), 1e-3);
    EXPECT_NEAR(r->W(2)[ya::Prm], 1000.0 * (1 + x), 1e-3);
}

// Two bases, basis 2 in force; row 1 the guarantee's death row, row 2 the
// savings row. The death benefit (1000) does not cover the reserve (5000).
std::unique_ptr<RegSag> GarantiSag(int n = 2) {
    auto r = std::make_unique<RegSag>(n, 2);
    r->f->Periode = 2;
    r->K().Ressikring = 1;
    r->b->Rolle[1] = 1;
    r->b->Rolle[2] = 2;
    r->Raekke(1, 161, 1, 0, 1000, 100, 0.1, 10, 2);  // rate 0.01
    r->Raekke(2, 125, 1, 1, 9000, 900, 10, 20, 2);   // rate 0.5
    r->f->FaktorVaerdi(1, VaerdiDod, 2) = 1.0;
    r->W(1).Grl(ya::SumGrl, 2) = 1000;
    r->Y(1).SumGrl[2] = 1000.0f;
    r->Y(2).SumGrl[2] = 9000.0f;
    r->W(2)[ya::Res] = 5000;
    r->Premie();
    return r;
}

TEST(Reservesikring, EachChangeIsBookedOnceToTheBasisInForce) {
    for (const bool iRegulering : {true, false}) {
        auto r = GarantiSag();
        if (iRegulering)
            r->f->ApplyRegulering(45, 0.5f);
        else
            r->f->CheckReservesikring(0.5f);
        // t = 0.01 x (1000 - 5000) / 1 = -40: row 1 +40 premium, +4000 benefit;
        // the savings row pays: -40 premium, -80 benefit.
        EXPECT_NEAR(r->W(1)[ya::Sum], 5000, 1e-3) << iRegulering;
        EXPECT_NEAR(r->W(1)[ya::Prm], 140, 1e-3) << iRegulering;
        EXPECT_NEAR(r->W(1)[ya::Indbetalt], 20, 1e-3) << iRegulering;
        EXPECT_NEAR(r->W(2)[ya::Sum], 8920, 1e-3) << iRegulering;
        EXPECT_NEAR(r->W(2)[ya::Prm], 860, 1e-3) << iRegulering;
        EXPECT_NEAR(r->K().Premie, 1000, 1e-3) << iRegulering;
        // the change of the part on basis 2 is the change of the benefit
        EXPECT_NEAR(r->Y(1).SumGrl[2], 5000, 1e-3) << iRegulering;
        EXPECT_NEAR(r->Y(2).SumGrl[2], 8920, 1e-3) << iRegulering;
        EXPECT_NEAR(r->Y(1).PrmGrl[2], 40, 1e-3) << iRegulering;
        EXPECT_NEAR(r->Y(2).PrmGrl[2], -40, 1e-3) << iRegulering;
        EXPECT_EQ(r->W(1).Grl(ya::SumGrl, 2), r->Y(1).SumGrl[2]) << iRegulering;
    }
}

TEST(Reservesikring, TheRowThatPays) {
    // t = -40. Row 3 a 175 row (rate 0.25), row 4 a 212 row (rate 0.5), row 5
    // a 123 row (rate 1); the paying row gives 40 of premium.
    struct T {
        const char* navn;
        int rolle2, rolle9, rolle14, prm175;
        bool tiende;  // row 1 a 162 row before 60: the 123 row pays a tenth
        int betaler;
    };
    for (const T& t : {T{"212 row first", 2, 2, 4, 100, false, 4},
                       T{"175 row with premium enough", 2, 2, 0, 100, false, 3},
                       T{"125 row when the 175 row has too little", 2, 2, 0, 30, false, 2},
                       T{"the savings row of the pair", 3, 0, 0, 30, false, 3},
                       T{"a tenth from the 123 row", 2, 2, 0, 30, true, 2}}) {
        auto r = GarantiSag(5);
        r->Raekke(3, 175, 1, 0, 400, static_cast<float>(t.prm175), 5, 20, 2);
        r->Raekke(4, 212, 1, 0, 800, 100, 10, 20, 2);
        r->Raekke(5, 123, 1, 0, 100, 50, 1, 1, 2);
        r->K().KapCheck = 1;  // no capital maximum moving the 175 row's premium back
        if (t.tiende) r->Y(1).Koncnr = 162;
        r->b->Rolle[2] = static_cast<std::uint8_t>(t.rolle2);
        r->b->Rolle[9] = static_cast<std::uint8_t>(t.rolle9);
        r->b->Rolle[12] = 3;
        r->b->Rolle[14] = static_cast<std::uint8_t>(t.rolle14);
        r->b->Rolle[10] = 5;
        r->Premie();
        std::vector<float> prm, sum;
        for (int c = 1; c <= 5; ++c) {
            prm.push_back(r->W(c)[ya::Prm]);
            sum.push_back(r->W(c)[ya::Sum]);
        }
        r->f->CheckReservesikring(1.0f);
        const double q[] = {0.01, 0.5, 0.25, 0.5, 1.0};
        for (int c = 1; c <= 5; ++c) {
            double d = c == 1 ? 40 : 0;
            if (c == t.betaler) d = t.tiende ? -36 : -40;
            if (c == 5 && t.tiende) d = -4;
            EXPECT_NEAR(r->W(c)[ya::Prm], prm[c - 1] + d, 1e-3) << t.navn << " row " << c;
            EXPECT_NEAR(r->W(c)[ya::Sum], sum[c - 1] + d / q[c - 1], 1e-2) << t.navn << " row " << c;
        }
    }
}

TEST(Reservesikring, Company50SpreadsTheGuaranteeOverAllRows) {
    auto r = GarantiSag();
    r->K().SelskabKode = 50;
    r->K().Regulering = 1;
    r->f->CheckReservesikring(1.0f);
    const double t = -40, x = t / (1000 * 0.01 + 9000 * 0.5);
    const double s1 = 1000 - t / 0.01;
    EXPECT_NEAR(r->W(1)[ya::Sum], s1 * (1 + x), 1e-2);
    EXPECT_NEAR(r->W(1)[ya::Prm], 100 - t + 0.01 * s1 * x, 1e-3);
    EXPECT_NEAR(r->W(2)[ya::Sum], 9000 * (1 + x), 1e-2);
    EXPECT_NEAR(r->W(2)[ya::Prm], 900 + 0.5 * 9000 * x, 1e-3);
}

TEST(Reservesikring, NotInsideTheRegulationUnderKapCheck1Or3) {
    for (const int kap : {1, 3}) {
        auto r = GarantiSag();
        r->K().KapCheck = kap;
        r->f->ApplyRegulering(45, 1.0f);
        EXPECT_EQ(r->W(1)[ya::Sum], 1000.0f) << kap;
        r->f->CheckReservesikring(1.0f);  // the month's own check still runs
        EXPECT_NEAR(r->W(1)[ya::Sum], 5000, 1e-3) << kap;
    }
}

TEST(Reservesikring, CoveredReserveChangesNothing) {
    auto r = GarantiSag();
    r->W(2)[ya::Res] = 1000;
    r->f->CheckReservesikring(1.0f);
    EXPECT_EQ(r->W(1)[ya::Sum], 1000.0f);
    EXPECT_EQ(r->W(2)[ya::Sum], 9000.0f);
}

TEST(Kapitalmaximum, PremiumAboveTheMaximumMovesToTheAnnuity) {
    // Monthly premium; the 125 row (category 3, rate 1) pays 1000 a month, the
    // 175 row (rate 0.5) the given premium.
    struct T {
        float kmax, prm175, prm125, prm175Efter, sum125, sum175;
    };
    for (const T t : {T{6000, 500, 500, 1000, 500, 2000},      // 500 a month above the maximum
                      T{12000, 500, 1000, 500, 1000, 1000},    // exactly at the maximum
                      T{13200, 500, 1100, 400, 1100, 800},     // room: 100 moves back
                      T{13200, 50, 1050, 0, 1050, 0}}) {       // no more than the 175 row holds
        RegSag r(2);
        r.K().PrmRate = 12;
        r.Raekke(1, 125, 3, 1, 1000, 1000, 1, 1);
        r.Raekke(2, 175, 2, 0, 1000, t.prm175, 0.5, 1);
        r.W(2)[ya::Sum] = t.prm175 * 2;
        r.Premie();
        r.f->AarSats(1).Kapitalmaximum = t.kmax;
        r.f->ApplyRegulering(45, 1.0f);
        EXPECT_NEAR(r.W(1)[ya::Prm], t.prm125, 1e-3) << t.kmax;
        EXPECT_NEAR(r.W(2)[ya::Prm], t.prm175Efter, 1e-3) << t.kmax;
        EXPECT_NEAR(r.W(1)[ya::Sum], t.sum125, 1e-3) << t.kmax;
        EXPECT_NEAR(r.W(2)[ya::Sum], t.sum175, 1e-3) << t.kmax;
    }
}

TEST(Ratemax, InstalmentsGrowByNoMoreThanHalfTheBenefitAt60) {
    // Row 1 a 175 instalment row (category 2, value 10, premium factor 5), row 2
    // a 211 row (value 20, premium factor 4). At 60 half the benefit (500)
    // becomes the allowance; at 61 the index raises row 1 by 600 or 500.
    struct T {
        float indeks;
        bool med211;
        float sum1, prm1, sum2, prm2;
        int fejl;
        bool selskab50 = false;  // with the reserve guarantee, the company's own check
    };
    for (const T t : {T{1.6f, true, 1500, 3000, 150, 250, 0},   // 100 over: value 1000 moves
                      T{1.5f, true, 1500, 3000, 100, 0, 0},     // at the limit
                      T{1.6f, false, 1500, 3000, 100, 0, 1},    // nowhere to go
                      T{1.6f, true, 1500, 3000, 150, 250, 0, true}}) {
        RegSag r(2);
        r.K().Regulering = 2;
        if (t.selskab50) {
            r.K().SelskabKode = 50;
            r.K().Ressikring = 1;
        }
        r.Raekke(1, 175, 2, 0, 1000, 2000, 10, 5);
        r.Raekke(2, t.med211 ? 211 : 110, 1, 0, 100, 0, 20, 4);
        r.f->InitSumAar();
        r.f->ApplyRegulering(60, 1.0f);
        EXPECT_EQ(r.f->RatemaxRest[1], 500.0f);
        TilfoejFejl(r.s->p, "en tidligere linje");
        r.f->DodIndeks = t.indeks;
        r.f->SumAar(2, 2010) = 100.0 / t.indeks;  // row 2 keeps its benefit
        r.f->ApplyRegulering(61, 1.0f);
        EXPECT_NEAR(r.W(1)[ya::Sum], t.sum1, 1e-3) << t.indeks << t.med211;
        EXPECT_NEAR(r.W(1)[ya::Prm], t.prm1, 1e-3) << t.indeks << t.med211;
        EXPECT_NEAR(r.W(2)[ya::Sum], t.sum2, 1e-3) << t.indeks << t.med211;
        EXPECT_NEAR(r.W(2)[ya::Prm], t.prm2, 1e-3) << t.indeks << t.med211;
        if (t.fejl == 1) {
            EXPECT_EQ(+r.s->p.FejlAntal, 1);
            EXPECT_EQ(FejlLinje(r.s->p, 1), "Ratemax(50%) er overskredet, husk en livrente");
        } else {
            EXPECT_EQ(+r.s->p.FejlAntal, 1);  // only the earlier line
            EXPECT_EQ(FejlLinje(r.s->p, 1), "en tidligere linje");
        }
    }
}

TEST(Ratemax, ZeroFactorsOfTheReceivingRowDoNotStopTheCalculation) {
    RegSag r(2);
    r.K().Regulering = 2;
    r.Raekke(1, 175, 2, 0, 1000, 2000, 10, 5);
    r.Raekke(2, 211, 1, 0, 100, 0, 0, 0);
    r.f->RatemaxRest[1] = 0.0f;
    r.f->InitSumAar();
    r.f->DodIndeks = 1.1f;
    ASSERT_NO_THROW(r.f->ApplyRegulering(61, 1.0f));
    EXPECT_NEAR(r.W(1)[ya::Sum], 1000, 1e-3);  // 1100 less the 100 over the limit
    EXPECT_EQ(r.W(2)[ya::Sum], 100.0f);
    EXPECT_EQ(r.W(2)[ya::Prm], 0.0f);
}

TEST(Regulering, BlankRatesCountAsZeroInTheYearsRates) {
    RegSag r(1);
    TSats& rk = r.s->s.Grundlag[1].Satser[2010];
    rk.PristalInflation = -1.0f;
    rk.PristalDod = -1.0f;
    rk.Kontorente = -1.0f;
    rk.PensionsPctAar = 1.0f;
    rk.PensionsPctAlder = 1.0f;
    r.s->s.Grundlag[1].Satser[2009].PensionsPctAar = 1.0f;
    r.s->s.Grundlag[1].Satser[1982 + 45].PensionsPctAlder = 1.0f;
    r.s->s.Grundlag[1].Satser[1981 + 45].PensionsPctAlder = 1.0f;
    r.f->DodIndeks = 1.0f;
    r.f->LoadAarSats(2010, 45);
    EXPECT_EQ(r.f->AarSats(1).PristalInflation, 0.0f);
    EXPECT_EQ(r.f->AarSats(1).Kontorente, 0.0f);
    EXPECT_EQ(r.f->DodIndeks, 1.0f);  // not 0: the death index stays
    EXPECT_EQ(Val(rk.PristalInflation), -1.0f);  // the record keeps its blank
}

TEST(Regulering, BlankDeductionsAndContributionCountAsZero) {
    RegSag r(1);
    auto& satser = r.s->s.Grundlag[1].Satser;
    for (int aar : {2009, 2010}) {
        satser[aar].PensionsPctAar = 1.0f;
        satser[aar].PristalPremie = 0.0f;
    }
    satser[1982 + 45].PensionsPctAlder = 1.0f;
    satser[1981 + 45].PensionsPctAlder = 1.0f;
    satser[2010].PrmFradrag = -1.0;
    satser[2010].IndsFradrag = -1.0f;
    satser[2010].AMB = -1.0f;  // blank this year, 8 % last year
    satser[2009].AMB = 0.08f;
    r.f->B.Kunde.Pensordning = 1;
    r.f->LoadAarSats(2010, 45);
    EXPECT_EQ(r.f->AarSats(1).PrmFradrag, 0.0);
    EXPECT_EQ(r.f->AarSats(1).IndsFradrag, 0.0f);
    // premiums rise by the contribution that falls away: 1 / 0.92, not 2 / 0.92
    EXPECT_NEAR(r.f->AarSats(1).PristalPremie, 1.0 / 0.92 - 1.0, 1e-6);
    EXPECT_EQ(Val(satser[2010].PrmFradrag), -1.0);
}

}  // namespace
