// The value of one unit of benefit by concession number, and the benefit the
// reserve buys at the set birthdays and at the early-retirement date.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "calculation/fop.h"
#include "calculation/regulation_sag.h"

namespace {

// Columns of basis 1: N(x) = 10 (100 - x), D(x) = 10, a(n) = 0.9 n.
void Kolonner(RegSag& r) {
    TKommutation& k = r.b->Kommutation[1];
    for (int x = 0; x <= 140; ++x) {
        k.Nx[x] = x <= 100 ? 10.0 * (100 - x) : 0.0;
        k.Dx[x] = 10.0;
    }
    for (int n = 0; n <= 60; ++n) k.AnnuitetSikker.set(n, 0.9 * n);
}

TEST(YdelsesFaktor, ValueOfOneUnitByConcessionNumber) {
    struct T {
        int koncnr, evt;
        std::function<void(RegSag&)> saet;
        double vaerdi;
    };
    auto ingen = [](RegSag&) {};
    auto med175 = [](RegSag& r) {
        r.Y(2).Koncnr = 175;
        r.Y(2).Sudl = 60;
        r.Y(1).Sudl = 65;
    };
    for (const T& t : {T{110, 0, ingen, 14.5}, T{820, 0, ingen, 14.5}, T{943, 0, ingen, 3.25},
                       T{115, 0, ingen, 0}, T{419, 0, ingen, 0}, T{125, 0, ingen, 1}, T{525, 0, ingen, 1},
                       T{175, 10, ingen, 9.0}, T{187, 4, ingen, 3.6},
                       T{210, 0, ingen, 40},                  // N(60) / D(60)
                       T{211, 0, med175, 35},                 // five years deferred behind the 175 row
                       T{212, 0, [&](RegSag& r) { med175(r); r.K().MasseMode = 1; }, 30},  // ten years
                       T{210, 0, [&](RegSag& r) { med175(r); r.K().MasseMode = 1; r.K().SelskabKode = 70; }, 35},
                       T{216, 10, ingen, 10},                 // (N(60) - N(70)) / D(60)
                       T{965, 0, ingen, 40}, T{965, 5, ingen, 35 + 4.5},
                       T{130, 0, ingen, 99999}, T{218, 0, ingen, 99999}, T{852, 0, ingen, 99999}}) {
        RegSag r(2);
        Kolonner(r);
        r.b->Faktor(1, 60, Vaerdi, 1) = 14.5f;
        r.b->Faktor(1, 60, VaerdiInvalid, 1) = 3.25f;
        t.saet(r);
        EXPECT_NEAR(CalcYdelsesFaktor(*r.b, t.koncnr, t.evt, 1, 60, 1), t.vaerdi, 1e-5 * std::max(1.0, t.vaerdi))
            << t.koncnr << " evt " << t.evt;
    }
}

// One 210 row of 6000 on basis 1 whose reserve one month on is 100 000.
std::unique_ptr<RegSag> Fop210() {
    auto r = std::make_unique<RegSag>(1);
    Kolonner(*r);
    r->Raekke(1, 210, 1, 0, 6000, 0, 16.0, 1);
    r->f->FaktorTilvaekst(1, Vaerdi, 1) = 100000.0 / 6000.0 - 16.0;
    return r;
}

TEST(YdelseFromReserve, BenefitTheReserveBuysAtTheSetAges) {
    // The unit value of the 210 row is N(a) / D(a) = 100 - a.
    for (const int a : {60, 62, 65, 67}) {
        auto r = Fop210();
        r->f->CalcYdelseFromReserve(a, 0);
        const double u = 100.0 - a;
        const TArbRaekke& w = r->W(1);
        EXPECT_NEAR(w[ya::ResGrl], 100000, 0.1) << a;
        EXPECT_NEAR(w[ya::FopYdelse], 100000 / u, 1e-5 * 100000 / u) << a;
        EXPECT_NEAR(w.Grl(ya::FopYdelseGrl, 1), 100000 / u, 1e-5 * 100000 / u) << a;
        EXPECT_NEAR(w.Grl(ya::FopReserveGrl, 1), 100000, 0.2) << a;
        EXPECT_EQ(r->f->Maaned(1, 11)[ya::FopYdelse], w[ya::FopYdelse]) << a;
        EXPECT_EQ(Val(r->fop->Aar), 0) << a;  // no early-retirement record at a birthday
    }
}

TEST(YdelseFromReserve, OneCategorysReserveAndTheBonus) {
    struct T {
        const char* navn;
        std::function<void(RegSag&)> saet;
        double fop1;
    };
    for (const T& t : {
             // value per unit 12.5 at 87.5: 100 000 / 75 000 of 6000
             T{"unit value 12.5", [](RegSag& r) { r.b->Kommutation[1].Nx[60] = 125.0; }, 8000},
             // a category-2 lump sum worth nothing hands its reserve down
             T{"category without value",
               [](RegSag& r) {
                   r.K().AntalYdelser = 2;
                   r.Raekke(2, 115, 2, 0, 1000, 0, 20.0, 1);
                   r.Y(2).Grundlag = 1;
               },
               (100000.0 + 20000.0) / 40.0},
             T{"monthly bonus",
               [](RegSag& r) {
                   r.K().BonusTid = 1;
                   r.W(1)[ya::Delbonus] = 20000;
               },
               120000.0 / 40.0},
             T{"negative bonus", [](RegSag& r) { r.W(1)[ya::Delbonus] = -20000; }, 100000.0 / 40.0},
             T{"yearly bonus outside January",
               [](RegSag& r) {
                   r.K().UseFopRes = 1;
                   r.K().BonusTid = 2;
                   r.W(1)[ya::Delbonus] = 20000;
               },
               100000.0 / 40.0},
             T{"yearly bonus in January",
               [](RegSag& r) {
                   r.K().UseFopRes = 1;
                   r.K().BonusTid = 2;
                   r.f->Dato.month = 1;
                   r.W(1)[ya::Delbonus] = 20000;
               },
               120000.0 / 40.0},
         }) {
        auto r = Fop210();
        t.saet(*r);
        r->f->CalcYdelseFromReserve(60, 0);
        EXPECT_NEAR(r->W(1)[ya::FopYdelse], t.fop1, 1e-5 * t.fop1) << t.navn;
    }
}

TEST(YdelseFromReserve, EarlyRetirementDateInABirthdayMonth) {
    auto r = Fop210();
    r->K().FopDato = TDato{1, 6, 2015};
    r->f->Dato = TDato{1, 6, 2015};
    r->b->Kommutation[1].Alder = 60;
    r->f->CalcYdelseFromReserve(60, 0);
    EXPECT_NEAR(r->fop->Ydelse[1][ya::FopYdelse], 2500, 0.01);
    EXPECT_NEAR(r->W(1)[ya::FopYdelse], 2500, 0.01);
    EXPECT_EQ(Val(r->fop->AlderMaaneder), 0);
}

TEST(YdelseFromReserve, JanuaryIsDatedInTheNextYear) {
    // A January date is held as month 13 of the year before, the month the
    // clock shows between December and the year change.
    auto r = Fop210();
    r->K().FopDato = TDato{1, 13, 2015};
    r->f->Dato = TDato{1, 13, 2015};
    r->f->CalcYdelseFromReserve(60, 4);
    EXPECT_GT(r->fop->Ydelse[1][ya::FopYdelse], 0.0f);
    EXPECT_EQ(Val(r->fop->Aar), 2016);
    EXPECT_EQ(Val(r->fop->Maaned), 1);
}

TEST(YdelseFromReserve, EarlyRetirementDateHasARecordOfItsOwn) {
    // June 2015, the fifth month of age 60: unit value 7/12 of 40 and 5/12 of 39.
    auto r = Fop210();
    r->K().FopDato = TDato{1, 6, 2015};
    r->f->Dato = TDato{1, 6, 2015};
    TKommutation& k1 = r->b->Kommutation[1];
    k1.Alder = 60;
    k1.AlderMaaneder = 5;
    r->f->CalcYdelseFromReserve(60, 5);
    const double u = (7 * 40.0 + 5 * 39.0) / 12.0;
    const TYdelseAar& y = r->fop->Ydelse[1];
    EXPECT_NEAR(y[ya::FopYdelse], 100000 / u, 1e-5 * 100000 / u);
    EXPECT_NEAR(y[ya::Grl(ya::FopReserveGrl, 1)], 100000, 0.2);
    EXPECT_EQ(Val(r->fop->Aar), 2015);
    EXPECT_EQ(Val(r->fop->Maaned), 6);
    EXPECT_EQ(Val(r->fop->AlderAar), 60);
    EXPECT_EQ(Val(r->fop->AlderMaaneder), 5);
    // the work rows and the year records are left as they were
    EXPECT_EQ(r->W(1)[ya::FopYdelse], 0.0f);
    EXPECT_EQ(Val(r->s->p.Aar[65].Dag), 0);
}

}  // namespace

namespace {

TEST(YdelseFromReserve, AFailedCalculationLeavesNoEarlyRetirementRecord) {
    auto s = Sag::Standard();
    FopAar.Aar = 2027;
    FopAar.Ydelse[1][ya::FopYdelse] = 5.0f;
    TBeregningsTrin trin = StandardTrin();
    trin.CheckPoliceInput = [](TBeregning&) { throw std::domain_error("test"); };
    RunBeregning(0, s->y, s->s, s->p, s->h, s->k, trin);
    EXPECT_EQ(+s->p.FejlAntal, 2);
    EXPECT_EQ(Val(FopAar.Aar), 0);
    EXPECT_EQ(FopAar.Ydelse[1][ya::FopYdelse], 0.0f);
}

}  // namespace

namespace {

TEST(YdelseFromReserve, BenefitSummedOverTheBasesInSinglePrecision) {
    // A 125 row (one unit worth 1) on three bases: 2^24 on basis 1 and 1 on each
    // of bases 2 and 3, each fully reserved. The benefit is a single field that
    // takes the bases one by one, so each 1 is lost to rounding.
    for (const int mdr : {0, 5}) {
        RegSag r(1, 3);
        r.Raekke(1, 125, 1, 0, 16777218.0f, 0, 1.0, 0);
        r.K().FopDato = mdr == 0 ? TDato{0, 0, 0} : TDato{1, 5, 2010};
        for (int k = 2; k <= 3; ++k) {
            r.f->FaktorVaerdi(1, Vaerdi, k) = 1.0;
            r.W(1).Grl(ya::SumGrl, k) = 1.0f;
        }
        r.f->CalcYdelseFromReserve(60, mdr);
        const float grl1 = mdr == 0 ? r.W(1).Grl(ya::FopYdelseGrl, 1)
                                    : static_cast<float>(r.fop->Ydelse[1][ya::Grl(ya::FopYdelseGrl, 1)]);
        const float fop = mdr == 0 ? r.W(1)[ya::FopYdelse] : static_cast<float>(r.fop->Ydelse[1][ya::FopYdelse]);
        EXPECT_EQ(grl1, 16777216.0f) << mdr;
        EXPECT_EQ(fop, 16777216.0f) << mdr;
    }
}

}  // namespace
