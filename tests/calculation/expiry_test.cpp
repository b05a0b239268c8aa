// Expiry at a birthday: premium end, and the benefit end of each concession
// class.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calculation/regulation_sag.h"

namespace {

// Row 1 the row under test at age 65 (July 2030, the clock stepped on from
// June), with an account of 5000; row 2 a 115 row running to 80.
std::unique_ptr<RegSag> UdlobSag(int koncnr, int evt, int sudl, int pudl, int rows = 2) {
    // Row 1 carries a benefit of 1000, a premium of 200 and a unit value of 8.0. Its concession
    // number and ages come from the caller, so one setup serves each way a row can end at 65.
    auto r = std::make_unique<RegSag>(rows);
    r->f->Dato = TDato{1, 7, 2030};
    r->b->Kommutation[1].Alder = 65;
    r->b->Kommutation[1].Slutalder = 80;
    r->Raekke(1, koncnr, 1, 0, 1000, 200, 8.0, 4.0);
    r->Y(1).Evt = evt;
    r->Y(1).Sudl = sudl;
    r->Y(1).Pudl = pudl;
    // Benefit and premium are also held per basis, so the amounts for basis 1 are set to the row
    // totals; the checks read both levels.
    r->Y(1).SumGrl[1] = 1000.0f;
    r->Y(1).PrmGrl[1] = 200.0f;
    r->W(1).Grl(ya::PrmGrl, 1) = 200;
    r->W(1)[ya::UltimoKonto] = 5000;
    r->W(1)[ya::Indbetalt] = 200;
    // With the clock at month 7 the expiry is posted in month record 5, so the account must stand
    // there as well as in the work row.
    r->f->Maaned(1, 5)[ya::UltimoKonto] = 5000;
    // With a single row nothing else keeps the projection going, which
    // LastAnnuityEndsTheProjection relies on.
    if (rows >= 2) {
        r->Raekke(2, 115, 1, 0, 500, 50, 2.0, 1.0);
        // Both ages lie beyond 65, so an expiry at 65 must leave this row alone.
        r->Y(2).Sudl = 80;
        r->Y(2).Pudl = 80;
    }
    return r;
}

struct UdlobTilfaelde {
    const char* navn;
    // The meaning of evt depends on the class: a number of years for 175 and 216 (65 + 10 gives
    // the new end age 75), but an age for 419, which pays out at 65 although sudl is 70.
    int koncnr, evt, sudl, pudl;
    // Looks at row 1 only; the test body checks row 2 for all cases alike.
    std::function<void(RegSag&)> tjek;
};

class Udlob : public ::testing::TestWithParam<UdlobTilfaelde> {};

TEST_P(Udlob, EachClassAtItsEndAge) {
    const UdlobTilfaelde& t = GetParam();
    auto r = UdlobSag(t.koncnr, t.evt, t.sudl, t.pudl);
    r->f->ApplyUdlob(0, 0, 65);
    t.tjek(*r);
    EXPECT_EQ(r->W(2)[ya::Sum], 500.0f) << "the other row runs on";
    EXPECT_EQ(r->W(2)[ya::Prm], 50.0f);
    // 99 is the mark that ends the projection, and it must not be set while row 2 is still
    // running.
    EXPECT_NE(+r->K().BeregnArt, 99);
}

// What is paid is the account of 5000, not the benefit of 1000. The work row, the month record and
// the case row must agree, or a later step could pick up a benefit that has ended.
void UdbetaltUdenAar(RegSag& r) {
    EXPECT_EQ(r.W(1)[ya::Udbetalt], 5000.0f);
    EXPECT_EQ(r.W(1)[ya::Sum], 0.0f);
    EXPECT_EQ(r.W(1)[ya::UltimoKonto], 0.0f);
    EXPECT_EQ(r.f->Maaned(1, 5)[ya::Udbetalt], 5000.0f);
    EXPECT_EQ(r.f->Maaned(1, 5)[ya::UltimoKonto], 0.0f);
    EXPECT_EQ(Val(r.Y(1).Sum), 0.0f);
    EXPECT_EQ(Val(r.Y(1).SumGrl[1]), 0.0f);
}

// The ages decide which rule is tested: sudl at 65 for the benefit end, pudl alone at 65 for the
// premium end. "Premiums freed" and "kept" hold pudl at 70, so a change there can come only from
// the benefit end.
INSTANTIATE_TEST_SUITE_P(
    ApplyUdlob, Udlob,
    ::testing::Values(
        UdlobTilfaelde{"paid out", 125, 0, 65, 65, UdbetaltUdenAar},
        UdlobTilfaelde{"risk end age", 419, 65, 70, 65, UdbetaltUdenAar},
        UdlobTilfaelde{"annuity ends", 195, 0, 65, 65,
                       [](RegSag& r) {
                           EXPECT_EQ(r.W(1)[ya::Sum], 0.0f);
                           EXPECT_EQ(r.W(1)[ya::UltimoKonto], 0.0f);
                           EXPECT_EQ(Val(r.Y(1).SumGrl[1]), 0.0f);
                       }},
        UdlobTilfaelde{"guarantee years begin", 175, 10, 65, 60,
                       [](RegSag& r) {
                           // From 65 the row runs on as a 195 for its 10 guaranteed years, hence
                           // the end age of 75.
                           EXPECT_EQ(Val(r.Y(1).Koncnr), 195);
                           EXPECT_EQ(Val(r.Y(1).Sudl), 75);
                           // The death value takes over the unit value of 8.0 in place of its own
                           // 4.0, and the factor table for age 65 must follow.
                           EXPECT_EQ(r.f->FaktorVaerdi(1, VaerdiDod, 1), 8.0);
                           EXPECT_EQ(r.b->Faktor(1, 65, VaerdiDod, 1), r.b->Faktor(1, 65, Vaerdi, 1));
                           EXPECT_EQ(r.W(1)[ya::Sum], 1000.0f);
                           EXPECT_EQ(r.W(1)[ya::Prm], 0.0f);
                           EXPECT_EQ(r.W(1)[ya::UltimoKonto], 5000.0f);
                       }},
        UdlobTilfaelde{"deferred annuity starts", 211, 0, 65, 65,
                       [](RegSag& r) {
                           EXPECT_EQ(Val(r.Y(1).Koncnr), 210);
                           EXPECT_EQ(r.W(1)[ya::Prm], 0.0f);
                           EXPECT_EQ(r.W(1)[ya::Sum], 1000.0f);
                       }},
        UdlobTilfaelde{"instalments start", 216, 10, 65, 65,
                       [](RegSag& r) {
                           EXPECT_EQ(Val(r.Y(1).Koncnr), 215);
                           EXPECT_EQ(Val(r.Y(1).Sudl), 75);
                       }},
        UdlobTilfaelde{"premiums freed", 160, 0, 65, 70,
                       [](RegSag& r) {
                           EXPECT_EQ(r.W(1)[ya::Prm], 0.0f);
                           EXPECT_EQ(r.W(1).Grl(ya::PrmGrl, 1), 0.0f);
                           EXPECT_EQ(r.W(1)[ya::Sum], 1000.0f);
                           EXPECT_EQ(Val(r.Y(1).Prm), 200.0f);  // only the work row
                       }},
        UdlobTilfaelde{"kept", 814, 0, 65, 70,
                       [](RegSag& r) {
                           EXPECT_EQ(r.W(1)[ya::Prm], 200.0f);
                           EXPECT_EQ(r.W(1)[ya::Sum], 1000.0f);
                       }},
        UdlobTilfaelde{"premium end", 125, 0, 70, 65,
                       [](RegSag& r) {
                           // Unlike "premiums freed", the premium is cleared in the case row and
                           // its basis amounts too, while benefit and account stay.
                           EXPECT_EQ(r.W(1)[ya::Prm], 0.0f);
                           EXPECT_EQ(r.W(1)[ya::Indbetalt], 0.0f);
                           EXPECT_EQ(Val(r.Y(1).Prm), 0.0f);
                           EXPECT_EQ(Val(r.Y(1).PrmGrl[1]), 0.0f);
                           EXPECT_EQ(r.W(1)[ya::Sum], 1000.0f);
                           EXPECT_EQ(r.W(1)[ya::UltimoKonto], 5000.0f);
                       }},
        UdlobTilfaelde{"before its end", 125, 0, 70, 70,
                       [](RegSag& r) {
                           EXPECT_EQ(r.W(1)[ya::Prm], 200.0f);
                           EXPECT_EQ(r.W(1)[ya::UltimoKonto], 5000.0f);
                       }}),
    [](const auto& i) {
        std::string n = i.param.navn;
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests.
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(Udlob, PayoutIsEnteredInTheYearRecord) {
    for (const int kn : {125, 115}) {
        auto r = UdlobSag(kn, 0, 65, 65);
        // One year record now exists, so the payout has to be entered there besides the work row.
        r->s->p.AntalAar = 1;
        r->s->p.Aar[1].Ydelse[1][ya::UltimoKonto] = 5000.0f;
        r->s->p.Aar[1].Ydelse[1][ya::Sum] = 1000.0f;
        r->f->ApplyUdlob(0, 0, 65);
        const TYdelseAar& y = r->s->p.Aar[1].Ydelse[1];
        EXPECT_EQ(y[ya::Udbetalt], 5000.0f) << kn;
        EXPECT_EQ(y[ya::UltimoKonto], 0.0f) << kn;
        EXPECT_EQ(y[ya::Sum], kn == 125 ? 5000.0f : 1000.0f) << kn;  // the capital shown as the benefit
        EXPECT_EQ(r->W(1)[ya::Udbetalt], 5000.0f) << kn;
    }
}

TEST(Udlob, ShadowCoversPayoutGoesToTheCoverBefore) {
    // Row 1 runs to 80 here, so row 2 alone expires at 65.
    auto r = UdlobSag(115, 0, 80, 80);
    r->Raekke(2, 125, 1, 0, 300, 0, 1.0, 1.0);
    r->Y(2).Sudl = 65;
    r->Y(2).Pudl = 65;
    r->b->SkyggeYdelse[2] = 1;
    r->W(2)[ya::UltimoKonto] = 300;
    r->s->p.AntalAar = 1;
    r->s->p.Aar[1].Ydelse[1][ya::UltimoKonto] = 5000.0f;
    r->f->ApplyUdlob(0, 0, 65);
    // The 300 of the shadow cover is drawn from the account of row 1: 5000 - 300 = 4700. The year
    // record shows it as paid out on row 1, too.
    EXPECT_EQ(r->W(1)[ya::UltimoKonto], 4700.0f);
    EXPECT_EQ(r->s->p.Aar[1].Ydelse[1][ya::Udbetalt], 300.0f);
    EXPECT_EQ(r->s->p.Aar[1].Ydelse[1][ya::UltimoKonto], 4700.0f);
    EXPECT_EQ(r->f->FaktorVaerdi(1, Vaerdi, 1), 6.0);
}

TEST(Udlob, LastAnnuityEndsTheProjection) {
    for (const int rows : {1, 2}) {
        for (const int kn : {195, 210}) {
            auto r = UdlobSag(kn, 0, 65, 65, rows);
            r->f->ApplyUdlob(0, 0, 65);
            // Only a lone 195 sets the mark; a lone 210 does not, and with two rows the 115 row
            // carries on.
            EXPECT_EQ(+r->K().BeregnArt, rows == 1 && kn == 195 ? 99 : 0) << rows << " " << kn;
        }
    }
    auto r = UdlobSag(210, 0, 65, 65, 1);
    r->K().Aktuel = 1;
    r->f->ApplyUdlob(0, 0, 65);
    EXPECT_EQ(r->W(1)[ya::Sum], 1000.0f);  // runs on with the extra years
}

TEST(Udlob, PremiumEndRegulatesWithoutPremiumIndex) {
    // Method 3: row 2 is a savings row paying on; the premium of 250 stays the
    // policy's and goes to it (with the premium index 50 % it would be 375).
    auto r = UdlobSag(125, 0, 70, 65);
    r->K().Regulering = 3;
    r->Y(2).Art = 1;
    // The policy's premium is the sum of both rows, 200 + 50 = 250.
    r->Premie();
    r->f->InitSumAar();
    r->f->AarSats(1).PristalPremie = 0.5f;
    r->f->ApplyUdlob(0, 0, 65);
    EXPECT_EQ(r->W(1)[ya::Prm], 0.0f);
    EXPECT_NEAR(r->W(2)[ya::Prm], 250, 1e-3);  // the premium freed goes to the savings row
    EXPECT_NEAR(r->K().Premie, 250, 1e-3);
    // The index is left out of this one regulation only, so the year's rate must read 0.5 again
    // afterwards.
    EXPECT_EQ(Val(r->f->AarSats(1).PristalPremie), 0.5f);
}

}  // namespace
