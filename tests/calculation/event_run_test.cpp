// Events through whole calculations: what the year records show afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "calculation/event_helpers.h"

namespace {

// The year record of calendar year y (it runs up to 1 January of y + 1).
const TPrognoseAar& Aar(const Sag& s, int y) {
    for (int i = 1; i <= s.p.AntalAar && i <= 65; ++i)
        if (s.p.Aar[i].Aar == y + 1 && s.p.Aar[i].Maaned == 1) return s.p.Aar[i];
    static const TPrognoseAar tom{};
    ADD_FAILURE() << "no record of " << y;
    return tom;
}
float Felt(const Sag& s, int y, int c, int i) { return Aar(s, y).Ydelse[c].get(i); }

bool SammeAar(const Sag& a, const Sag& b) {
    return a.p.AntalAar == b.p.AntalAar &&
           std::memcmp(static_cast<const void*>(&a.p.Aar[1]), static_cast<const void*>(&b.p.Aar[1]),
                       sizeof(TPrognoseAar) * 64) == 0;
}

TEST(HendelseForloeb, DeathPaysTheLumpSumAndStopsTheOtherCovers) {
    auto s = Sag::Standard();
    TilfoejHendelse(*s, 5, {1, 6, 2010});
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    // 115 is paid out in the month of the death; 415 and 125 end with the life
    EXPECT_FLOAT_EQ(Felt(*s, 2010, 1, ya::Udbetalt), Felt(*s, 2010, 1, ya::Sum));
    EXPECT_GT(Felt(*s, 2010, 1, ya::Udbetalt), 600000.0f);
    for (int c : {1, 2, 4}) {
        EXPECT_EQ(Felt(*s, 2011, c, ya::Sum), 0.0f) << c;
        EXPECT_EQ(Felt(*s, 2011, c, ya::Prm), 0.0f) << c;
    }
}

TEST(HendelseForloeb, DeathTurnsAGuaranteeIntoAnAnnuityCertainForItsYears) {
    auto s = EnDaekningUdenOmkostninger(161);  // guarantee of 10 years
    TilfoejHendelse(*s, 5, {1, 6, 2010});
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    EXPECT_NEAR(Felt(*s, 2010, 1, ya::Udbetalt), 7.0f / 12.0f * Felt(*s, 2010, 1, ya::Sum), 1.0f);
    for (int y = 2011; y <= 2019; ++y) {
        EXPECT_NEAR(Felt(*s, y, 1, ya::Udbetalt), Felt(*s, y, 1, ya::Sum), 1e-4 * Felt(*s, y, 1, ya::Sum)) << y;
        EXPECT_EQ(Felt(*s, y, 1, ya::Prm), 0.0f) << y;
        EXPECT_GT(Felt(*s, y, 1, ya::UltimoKonto), 0.0f) << y;
    }
    // January to May of the tenth year, with what is left on the account; then nothing
    const float sum = Felt(*s, 2020, 1, ya::Sum);
    EXPECT_GE(Felt(*s, 2020, 1, ya::Udbetalt), 5.0f / 12.0f * sum - 1.0f);
    EXPECT_LT(Felt(*s, 2020, 1, ya::Udbetalt), 6.0f / 12.0f * sum);
    EXPECT_EQ(Felt(*s, 2020, 1, ya::UltimoKonto), 0.0f);
    EXPECT_EQ(Felt(*s, 2021, 1, ya::Sum), 0.0f);
    EXPECT_EQ(Felt(*s, 2021, 1, ya::Udbetalt), 0.0f);
}

TEST(HendelseForloeb, DisabilityWaivesThePremiumAndStartsTheAnnuity) {
    auto s = EnDaekningUdenOmkostninger(415);
    s->k.PrmFritag = 1;
    TilfoejHendelse(*s, 7, {1, 6, 2010});
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    EXPECT_GT(Felt(*s, 2009, 1, ya::Prm), 0.0f);
    EXPECT_NEAR(Felt(*s, 2010, 1, ya::Udbetalt), 7.0f / 12.0f * Felt(*s, 2010, 1, ya::Sum), 1.0f);
    for (int y : {2011, 2015}) {
        EXPECT_EQ(Felt(*s, y, 1, ya::Prm), 0.0f);
        EXPECT_NEAR(Felt(*s, y, 1, ya::Udbetalt), Felt(*s, y, 1, ya::Sum), 1e-4 * Felt(*s, y, 1, ya::Sum));
    }
}

// After a disability on the default case (with its full reserve guarantee) the
// other covers run on premium-free: no premium is moved between them to buy
// death cover for the disability annuity's reserve, and their benefits grow
// by bonus only.
TEST(HendelseForloeb, DisabilityLeavesTheOtherCoversPremiumFree) {
    auto s = Sag::Standard();
    ASSERT_EQ(+s->k.Ressikring, 1);
    TilfoejHendelse(*s, 7, {1, 6, 2010});
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0) << FejlLinje(s->p, 1);
    for (int c : {1, 4}) {
        float foer = Felt(*s, 2010, c, ya::Sum);
        ASSERT_GT(foer, 100000.0f) << c;
        for (int y = 2011; y <= 2020; ++y) {
            const float sum = Felt(*s, y, c, ya::Sum);
            EXPECT_EQ(Felt(*s, y, c, ya::Prm), 0.0f) << c << " " << y;
            EXPECT_GE(sum, foer) << c << " " << y;
            EXPECT_LT(sum, 1.05f * foer) << c << " " << y;
            foer = sum;
        }
    }
}

TEST(HendelseForloeb, PremiumsStopAfterPaidUpSurrenderAndPayout) {
    struct Tilfaelde {
        int type;
        bool ydelserTilbage;
    };
    auto uden = Sag::Standard();
    Beregn(*uden);
    for (const Tilfaelde t : {Tilfaelde{1, true}, Tilfaelde{2, false}, Tilfaelde{19, false}}) {
        auto s = Sag::Standard();
        TilfoejHendelse(*s, t.type, {1, 6, 2010});
        Beregn(*s);
        ASSERT_EQ(+s->p.FejlAntal, 0) << t.type;
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(Felt(*s, 2011, c, ya::Prm), 0.0f) << t.type << " row " << c;
            const float sum = Felt(*s, 2011, c, ya::Sum), foer = Felt(*uden, 2011, c, ya::Sum);
            if (t.ydelserTilbage && foer > 0.0f) {
                EXPECT_GT(sum, 0.0f) << t.type << " row " << c;
                EXPECT_LT(sum, foer) << t.type << " row " << c;
            } else if (!t.ydelserTilbage) {
                EXPECT_EQ(sum, 0.0f) << t.type << " row " << c;
            }
        }
        if (!t.ydelserTilbage) {
            for (int c : {1, 2, 4}) EXPECT_GT(Felt(*s, 2010, c, ya::Udbetalt), 1000.0f) << t.type << " row " << c;
        }
    }
}

TEST(HendelseForloeb, InternalTransferCreditsTheAccounts) {
    auto uden = Sag::Standard();
    Beregn(*uden);
    auto s = Sag::Standard();
    TilfoejHendelse(*s, 18, {1, 6, 2010}, 3000.0f);
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    float forskel = 0.0f;
    for (int c = 1; c <= 4; ++c) forskel += Felt(*s, 2010, c, ya::UltimoKonto) - Felt(*uden, 2010, c, ya::UltimoKonto);
    EXPECT_GT(forskel, 3000.0f);
    EXPECT_LT(forskel, 3000.0f * 1.05f);  // seven months of interest and bonus
}

// A single payment by event takes the place of the next dated deposit, which
// is then not paid at its own date.
TEST(HendelseForloeb, SinglePaymentReplacesTheNextDatedDeposit) {
    auto medDepot = Sag::Standard();
    medDepot->k.ValgIndskudDato[1] = {1, 3, 2012};
    medDepot->k.ValgIndskud[1] = 5000.0f;
    TilfoejHendelse(*medDepot, 14, {1, 6, 2010}, 8000.0f);
    Beregn(*medDepot);
    auto udenDepot = Sag::Standard();
    TilfoejHendelse(*udenDepot, 14, {1, 6, 2010}, 8000.0f);
    Beregn(*udenDepot);
    auto ingen = Sag::Standard();
    Beregn(*ingen);
    ASSERT_EQ(+medDepot->p.FejlAntal, 0);
    EXPECT_TRUE(SammeAar(*medDepot, *udenDepot));
    EXPECT_FALSE(SammeAar(*medDepot, *ingen));
    float forskel = 0.0f;
    for (int c = 1; c <= 4; ++c) forskel += Felt(*medDepot, 2010, c, ya::Indbetalt) - Felt(*ingen, 2010, c, ya::Indbetalt);
    EXPECT_NEAR(forskel, 8000.0f, 1.0f);
}

// Entries run in list order. One dated before the start is passed over and
// holds nothing back; one whose month has passed holds back those behind it,
// and every such entry is reported unless its month was never reached.
TEST(HendelseForloeb, ListOrderAndTheHeldBackReport) {
    struct H {
        int type;
        TPakketDato dato;
    };
    struct Tilfaelde {
        const char* navn;
        std::vector<H> liste;
        std::vector<std::string> linjer;
        bool doedEgtefelleKoert;
    };
    const std::string txt = " er ikke medregnet, hændelserne skal stå i datoorden";
    const Tilfaelde tabel[] = {
        {"before the start", {{3, {1, 1, 2005}}, {12, {1, 6, 2010}}}, {}, true},
        {"in order", {{3, {1, 3, 2009}}, {3, {1, 3, 2009}}, {12, {1, 6, 2010}}}, {}, true},
        {"after the last month", {{12, {1, 6, 2010}}, {3, {1, 7, 2010}}}, {}, true},
        {"reverse order",
         {{3, {1, 3, 2009}}, {3, {1, 1, 2009}}, {12, {1, 6, 2010}}, {3, {1, 1, 2090}}},
         {"Hændelse 2" + txt, "Hændelse 3" + txt},
         false},
    };
    for (const auto& t : tabel) {
        auto s = Sag::Standard();
        for (const H& h : t.liste) TilfoejHendelse(*s, h.type, h.dato);
        Beregn(*s);
        ASSERT_EQ(+s->p.FejlAntal, static_cast<int>(t.linjer.size())) << t.navn;
        for (size_t i = 0; i < t.linjer.size(); ++i) EXPECT_EQ(FejlLinje(s->p, static_cast<int>(i) + 1), t.linjer[i]);
        // the spouse's death stops every row and ends the projection in its month
        if (t.doedEgtefelleKoert) {
            EXPECT_EQ(+s->p.AntalAar, 3) << t.navn;
        } else {
            EXPECT_GT(+s->p.AntalAar, 10) << t.navn;
        }
    }
}

// A case with a collective spouse's cover on the computed spouse table.
std::unique_ptr<Sag> MedEgtefaellePension() {
    auto s = Sag::Standard();
    for (int g = 1; g <= 8; ++g) s->s.Grundlag[g].Kol = 3;
    s->y[3].Koncnr = 810;
    s->y[3].Sum = 50000.0f;
    s->y[3].Evt = 65;
    TilfoejHendelse(*s, 10, {1, 6, 2010});
    s->h.Hendelse[1].EgtefelleFodt = {1, 1, 1970};
    return s;
}

TEST(HendelseForloeb, SpouseIndividualisationWritesTheNewRowIntoTheCase) {
    auto s = MedEgtefaellePension();
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    ASSERT_EQ(+s->k.AntalYdelser, 5);
    EXPECT_EQ(+s->y[5].Koncnr, 610);
    // the insured's age when the spouse reaches 65
    EXPECT_EQ(+s->y[5].Sudl, 68);
    EXPECT_EQ(+s->y[3].Koncnr, 810);
    EXPECT_EQ(Felt(*s, 2011, 3, ya::Sum), 0.0f);
    EXPECT_GT(Felt(*s, 2011, 5, ya::Sum), 50000.0f);
    EXPECT_GT(Felt(*s, 2011, 5, ya::UltimoKonto), Felt(*s, 2009, 3, ya::UltimoKonto));
    // The regulations after the event index the new row from the benefit it got,
    // once a year (indices of 2 %), and never undo it.
    const float vedHendelse = Felt(*s, 2010, 3, ya::Sum);
    EXPECT_NEAR(Felt(*s, 2011, 5, ya::Sum), 1.02f * vedHendelse, 1e-4f * vedHendelse);
    EXPECT_NEAR(Felt(*s, 2012, 5, ya::Sum) / Felt(*s, 2011, 5, ya::Sum), 1.02f, 1e-5f);
}

// Every pass starts from the case as entered: the new rows come again in the
// same slots and stand once in the case.
TEST(HendelseForloeb, IndividualisationInEveryPassAndEveryCalculation) {
    auto en = MedEgtefaellePension();
    Beregn(*en);

    auto flere = MedEgtefaellePension();
    TBeregningsTrin trin = StandardTrin();
    int gennemloeb = 0;
    trin.CheckIterationMaal = [&gennemloeb](TBeregning& b) {
        b.GenskabIndtastet();
        return ++gennemloeb < 3;
    };
    flere->p.FejlAntal = 0;
    RunBeregning(0, flere->y, flere->s, flere->p, flere->h, flere->k, trin);
    EXPECT_EQ(gennemloeb, 3);
    ASSERT_EQ(+flere->p.FejlAntal, 0);
    EXPECT_EQ(+flere->k.AntalYdelser, 5);
    EXPECT_EQ(+flere->y[6].Koncnr, 0);
    EXPECT_TRUE(SammeAar(*en, *flere));

    // the case as entered again, calculated again
    auto igen = MedEgtefaellePension();
    Beregn(*igen);
    EXPECT_TRUE(SammeAar(*en, *igen));
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&en->y), static_cast<const void*>(&igen->y), sizeof(TYdelser)), 0);
}

// Children's individualisation: one new row per child still below the row's
// age limit; the collective row ends.
TEST(HendelseForloeb, ChildrensIndividualisation) {
    struct Tilfaelde {
        int koncnr;
        int kode;
        bool doedBagefter;
        int nytKoncnr;  // 0: no new row
    };
    const Tilfaelde tabel[] = {
        {840, 1, false, 240}, {945, 1, false, 365}, {11, 0, false, 365},
        {945, 1, true, 165},  {850, 0, false, 0},   {850, 1, false, 240},
    };
    for (const auto& t : tabel) {
        auto s = Sag::Standard();
        for (int g = 1; g <= 8; ++g) s->s.Grundlag[g].Kol = 3;
        s->y[3].Koncnr = t.koncnr;
        s->y[3].Sum = 20000.0f;
        s->y[3].Evt = 21;
        TilfoejHendelse(*s, 11, {1, 6, 2010});
        THendelse& h = s->h.Hendelse[1];
        h.BarnFodt[1] = {1, 3, 2000};  // 21 in March 2021
        h.BarnFodt[2] = {1, 3, 1985};  // past the limit already
        h.Kode = t.kode;
        if (t.doedBagefter) TilfoejHendelse(*s, 5, {1, 9, 2012});
        Beregn(*s);
        ASSERT_EQ(+s->p.FejlAntal, 0) << t.koncnr;
        EXPECT_EQ(Felt(*s, 2011, 3, ya::Sum), 0.0f) << t.koncnr;
        if (t.nytKoncnr == 0) {
            EXPECT_EQ(+s->k.AntalYdelser, 4) << t.koncnr;
            continue;
        }
        ASSERT_EQ(+s->k.AntalYdelser, 5) << t.koncnr;
        EXPECT_EQ(+s->y[5].Koncnr, t.nytKoncnr) << t.koncnr;
        // the insured's age (43 years 8 months) when the child reaches 21: 54 1/2, to the even year
        EXPECT_EQ(+s->y[5].Sudl, 54) << t.koncnr;
        if (t.nytKoncnr != 240) {
            EXPECT_EQ(+s->y[5].Evt, 11) << t.koncnr;
        }
        EXPECT_GT(Felt(*s, 2011, 5, ya::Sum), 0.0f) << t.koncnr;
    }
}

TEST(HendelseForloeb, DeathSwitchesASpousesCoverToTheSurvivorsAnnuity) {
    auto s = Sag::Standard();
    for (int g = 1; g <= 8; ++g) s->s.Grundlag[g].Kol = 3;
    s->y[3].Koncnr = 610;
    s->y[3].Sum = 20000.0f;
    s->y[3].Evt = 0;
    TilfoejHendelse(*s, 5, {1, 6, 2010});
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    EXPECT_NEAR(Felt(*s, 2010, 3, ya::Udbetalt), 7.0f / 12.0f * Felt(*s, 2010, 3, ya::Sum), 1.0f);
    for (int y : {2011, 2020}) {
        EXPECT_NEAR(Felt(*s, y, 3, ya::Udbetalt), Felt(*s, y, 3, ya::Sum), 1e-4f * Felt(*s, y, 3, ya::Sum)) << y;
        EXPECT_EQ(Felt(*s, y, 3, ya::Prm), 0.0f) << y;
        EXPECT_GT(Felt(*s, y, 3, ya::UltimoKonto), 0.0f) << y;
        // the paid-out and the stopped rows stay empty: no guarantee premium moves between them
        for (int c : {1, 4}) {
            EXPECT_EQ(Felt(*s, y, c, ya::Sum), 0.0f) << c << " " << y;
            EXPECT_EQ(Felt(*s, y, c, ya::Prm), 0.0f) << c << " " << y;
            EXPECT_EQ(Felt(*s, y, c, ya::Udbetalt), 0.0f) << c << " " << y;
        }
    }
}

// Types that are stored but not carried out, and the split with the empty
// distribution table, leave the calculation as it is without them.
TEST(HendelseForloeb, EventsThatChangeNothing) {
    auto uden = Sag::Standard();
    Beregn(*uden);
    for (int type : {0, 3, 4, 6, 8, 9, 13, 15, 17}) {
        auto s = Sag::Standard();
        TilfoejHendelse(*s, type, {1, 6, 2010}, 5000.0f);
        Beregn(*s);
        EXPECT_EQ(+s->p.FejlAntal, 0) << type;
        EXPECT_TRUE(SammeAar(*s, *uden)) << type;
    }
}

// The new premium per payment is reached in the month of the event and
// indexed as usual at the next regulation; an event behind it in the same
// month runs too.
TEST(HendelseForloeb, PremiumRegulationToANewPremium) {
    auto s = Sag::Standard();
    TilfoejHendelse(*s, 16, {1, 6, 2010}, 3000.0f);
    TilfoejHendelse(*s, 18, {1, 6, 2010}, 1000.0f);
    Beregn(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    float premie = 0.0f;
    for (int c = 1; c <= 4; ++c) premie += Felt(*s, 2011, c, ya::Prm);
    EXPECT_NEAR(premie, 3000.0f * 1.02f, 0.05f);
}

// A death in the middle of a yearly instalment gives back the premium for the
// rest of the year in the month of the death. In a due month nothing comes
// back: the instalment of that month is not charged at all.
TEST(HendelseForloeb, DeathRefundsTheRestOfTheInstalment) {
    struct Tilfaelde {
        int maaned;
        float andel;    // share of the year's instalment kept
        float indskud;  // a dated deposit in the month of the death, paid as well
    };
    for (const Tilfaelde t : {Tilfaelde{7, 0.5f, 0.0f}, Tilfaelde{4, 0.25f, 0.0f}, Tilfaelde{1, 0.0f, 0.0f},
                              Tilfaelde{7, 0.5f, 5000.0f}}) {
        auto uden = EnDaekningUdenOmkostninger(115);
        uden->k.PrmRate = 1;
        auto s = EnDaekningUdenOmkostninger(115);
        s->k.PrmRate = 1;
        TilfoejHendelse(*s, 5, {1, static_cast<std::uint8_t>(t.maaned), 2010});
        if (t.indskud > 0.0f) {
            s->k.ValgIndskudDato[1] = {1, t.maaned, 2010};
            s->k.ValgIndskud[1] = t.indskud;
        }
        Beregn(*uden);
        Beregn(*s);
        ASSERT_EQ(+s->p.FejlAntal, 0) << FejlLinje(s->p, 1);
        const float aarlig = Felt(*uden, 2010, 1, ya::Indbetalt);
        ASSERT_GT(aarlig, 100.0f);
        EXPECT_NEAR(Felt(*s, 2010, 1, ya::Indbetalt), t.andel * aarlig + t.indskud, 1e-4f * aarlig) << t.maaned;
    }
}

// Regulation method 4 runs passes until its target is met; each starts from
// the case as entered and individualises again into the same slot.
TEST(HendelseForloeb, IndividualisationUnderMethod4) {
    auto beregn = [] {
        auto s = MedEgtefaellePension();
        s->k.Regulering = 4;
        s->y[4].Sum = 800000.0f;  // the target of the savings row
        s->k.Premie = -1.0f;
        TBeregningsTrin trin = StandardTrin();
        auto gennemloeb = std::make_shared<int>(0);
        trin.CheckIterationMaal = [gennemloeb](TBeregning& b) {
            ++*gennemloeb;
            return CheckIterationMaal(b);
        };
        s->p.FejlAntal = 0;
        RunBeregning(0, s->y, s->s, s->p, s->h, s->k, trin);
        return std::make_pair(std::move(s), *gennemloeb);
    };
    auto [s, n] = beregn();
    ASSERT_EQ(+s->p.FejlAntal, 0) << FejlLinje(s->p, 1);
    EXPECT_GT(n, 1);
    EXPECT_EQ(+s->k.AntalYdelser, 5);
    EXPECT_EQ(+s->y[5].Koncnr, 610);
    EXPECT_EQ(+s->y[6].Koncnr, 0);
    auto [igen, m] = beregn();
    EXPECT_EQ(m, n);
    EXPECT_TRUE(SammeAar(*s, *igen));
}

}  // namespace
