// Tariffing of a new policy: the situations, what each finds, and the start values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculation/projection_sag.h"
#include "format/Format.h"

namespace {

double V(const Tarifering& t, int c) { return t.f->FaktorVaerdi(c, Vaerdi, 1); }
double F(const Tarifering& t, int c) { return t.f->FaktorVaerdi(c, PrmFaktor, 1); }
double PrmSum(const Tarifering& t) {
    double s = 0;
    for (int c = 1; c <= RowCount(t.b->Kunde); ++c) s += Val(t.b->Ydelser[c].Prm);
    return s;
}
// Every benefit given and the premium left to be found.
void AlleYdelserKendt(Sag& s) {
    s.y[4].Sum = 100000.0f;
    s.k.Premie = -1.0f;
}
// Every premium given and the benefits left to be found.
void AllePraemierKendt(Sag& s) {
    for (int c = 1; c <= 4; ++c) {
        s.y[c].Sum = -1.0f;
        s.y[c].Prm = 300.0f;
    }
    s.k.Premie = -1.0f;
}
// Each row's premium buys exactly its benefit at the start.
void ExpectAekvivalens(const Tarifering& t) {
    for (int c = 1; c <= RowCount(t.b->Kunde); ++c)
        EXPECT_NEAR(Val(t.b->Ydelser[c].Prm) * F(t, c), Val(t.b->Ydelser[c].Sum) * V(t, c),
                    2e-6 * std::max(1.0, Val(t.b->Ydelser[c].Sum) * V(t, c)))
            << "row " << c;
}

struct Situation {
    const char* navn;
    std::function<void(Sag&)> saet;
    int situation;
    std::vector<std::string> linjer;  // empty: no message
    std::function<void(const Tarifering&)> tjek;
};

TEST(CalcTarif, Situations) {
    const std::vector<Situation> tilfaelde = {
        {"premium buys the benefit to be found", [](Sag&) {}, 3, {}, ExpectAekvivalens},
        {"every benefit known, premiums to be found", AlleYdelserKendt, 1, {}, ExpectAekvivalens},
        {"every benefit known and no premium: the single payment is found",
         [](Sag& s) {
             AlleYdelserKendt(s);
             s.k.Premie = 0.0f;
         },
         1, {},
         [](const Tarifering& t) {
             double sv = 0;
             for (int c = 1; c <= 4; ++c) sv += Val(t.b->Ydelser[c].Sum) * V(t, c);
             EXPECT_NEAR(Val(t.b->Kunde.Indskud), sv / 0.93, 1e-6 * sv);
             EXPECT_NEAR(PrmSum(t), 0.0, 1e-3);
             double inds = 0;
             for (int c = 1; c <= 4; ++c) inds += t.f->W(c)[ya::Indskud];
             EXPECT_NEAR(inds, sv, 1e-5 * sv);  // booked net of its loading
         }},
        {"every premium known, benefits to be found", AllePraemierKendt,
         2, {}, ExpectAekvivalens},
        {"every benefit known and a single payment: money pays a share",
         [](Sag& s) {
             AlleYdelserKendt(s);
             s.k.Premie = -1.0f;
             s.k.Indskud = 50000.0f;
         },
         4, {},
         [](const Tarifering& t) {
             double sv = 0, pv = 0;
             for (int c = 1; c <= 4; ++c) {
                 sv += Val(t.b->Ydelser[c].Sum) * V(t, c);
                 pv += Val(t.b->Ydelser[c].Prm) * F(t, c);
             }
             EXPECT_NEAR(pv, sv - 0.93 * 50000.0, 1e-5 * sv);
         }},
        {"every benefit and premium known with a premium",
         [](Sag& s) {
             AlleYdelserKendt(s);
             for (int c = 1; c <= 4; ++c) s.y[c].Prm = 100.0f;
             s.k.Premie = 1000.0f;
         },
         5,
         {"Der kan ikke regnes på forsikringen når alle ydelser eller præmier",
          "er indsat, og der samtidigt er indtastet en præmie", "eller indskud.",
          "Prøv at sætte et blankt felt ind for en af ydelserne,", "eller blankstil præmie-feltet."},
         nullptr},
        {"every premium known and a single payment",
         [](Sag& s) {
             AllePraemierKendt(s);
             s.k.Indskud = 10000.0f;
         },
         6,
         {"Alle ydelser, eller samlet præmie kan ikke være kendt,",
          "samtidig med der er indsat indskud, d.v.s. normalt kun", "indskud eller præmie."},
         nullptr},
        {"regulation method 10",
         [](Sag& s) { s.k.Regulering = 10; },
         11, {"Denne tariferingssituation er ikke kendt.", "Tarif-situation   304"}, nullptr},
    };
    for (const Situation& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        auto s = Sag::Standard();
        t.saet(*s);
        Tarifering tr(*s);
        EXPECT_EQ(tr.f->Tarif.Situation, t.situation);
        ASSERT_EQ(Val(s->p.FejlAntal), static_cast<int>(t.linjer.size())) << FejlLinje(s->p, 1);
        for (size_t i = 0; i < t.linjer.size(); ++i) EXPECT_EQ(FejlLinje(s->p, static_cast<int>(i) + 1), t.linjer[i]);
        if (t.tjek) t.tjek(tr);
    }
}

TEST(CalcTarif, ContributionGroupLifeAndPieceCost) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(Sag&)> saet;
        double premier;     // the rows' premiums
        double premieIalt;  // the premium total
        float stkOmkRate = 0.0f;
    };
    auto gruppeliv = [](Sag& s, float g) { s.s.Grundlag[1].Satser[1982 + 41].Gruppeliv[3] = g; };
    const std::vector<Tilfaelde> tilfaelde = {
        {"labour-market contribution comes off the premium",
         [](Sag& s) {
             s.k.Pensordning = 1;
             s.k.Premie = 1000.0f;
         },
         920.0, 1000.0},
        {"group life comes off a given premium", [&](Sag& s) { gruppeliv(s, 1200.0f); }, 2400.0, 2400.0},
        {"group life never takes the premium below 0",
         [&](Sag& s) {
             gruppeliv(s, 1200.0f);
             s.k.Premie = 50.0f;
         },
         0.0, 0.0},
        {"premiums not above the piece cost are all 0",
         [](Sag& s) {
             s.k.IkkePensordning = 1;
             s.k.Premie = -1.0f;
             for (int c = 1; c <= 4; ++c) s.y[c].Sum = 0.0f;
         },
         0.0, 0.0, 300.0f},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        auto s = Sag::Standard();
        t.saet(*s);
        Tarifering tr(*s, t.stkOmkRate);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        EXPECT_NEAR(PrmSum(tr), t.premier, 0.01);
        EXPECT_NEAR(Val(s->p.PremieIalt), t.premieIalt, 0.01);
    }

    // A premium to be found is not touched by the group-life deduction.
    auto uden = Sag::Standard();
    auto med = Sag::Standard();
    AlleYdelserKendt(*uden);
    AlleYdelserKendt(*med);
    gruppeliv(*med, 1200.0f);
    Tarifering a(*uden), b(*med);
    EXPECT_EQ(b.f->Tarif.Situation, 1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Val(a.b->Ydelser[c].Prm), Val(b.b->Ydelser[c].Prm)) << c;
}

// A row whose premium period has ended has no premium factor: it gets premium 0
// where premiums are found from the benefits, and a single payment can still
// buy the other benefits without a division by a zero premium or rate.
TEST(CalcTarif, RowAtItsPremiumEnd) {
    {
        auto s = Sag::Standard();
        AlleYdelserKendt(*s);
        s->y[2].Pudl = 41;  // the age at the start
        Tarifering t(*s);
        EXPECT_EQ(t.f->Tarif.Situation, 1);
        EXPECT_EQ(F(t, 2), 0.0);
        EXPECT_EQ(Val(t.b->Ydelser[2].Prm), 0.0f);
        ASSERT_EQ(Val(s->p.FejlAntal), 0);
    }
    // The benefits given take about half of the payment, so that the scaling
    // towards the last given benefit settles within its 16 iterations. The row
    // at its premium end is the last benefit given, with its premium left blank
    // or given as 0.
    for (const float endePrm : {-1.0f, 0.0f}) {
        SCOPED_TRACE(endePrm);
        auto s = Sag::Standard();
        s->k.Premie = 0.0f;
        s->k.Indskud = 36000.0f;
        s->y[1].Koncnr = 125;
        s->y[1].Sum = -1.0f;
        s->y[2].Koncnr = 415;
        s->y[2].Sum = 10000.0f;
        s->y[3].Koncnr = 115;
        s->y[3].Sum = 50000.0f;
        s->y[3].Evt = -1;
        s->y[3].Pudl = 41;
        s->y[3].Prm = endePrm;
        Tarifering t(*s);
        EXPECT_EQ(t.f->Tarif.Situation, 3);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        // The payment buys the benefits; a benefit with its premium given as 0
        // is what that premium buys, and without a premium factor it stays.
        double sv = 0;
        for (int c = 1; c <= 4; ++c) {
            EXPECT_TRUE(std::isfinite(Val(t.b->Ydelser[c].Sum))) << c;
            if (c != 3 || endePrm < 0.0f) sv += Val(t.b->Ydelser[c].Sum) * V(t, c);
        }
        EXPECT_NEAR(sv, 0.93 * 36000.0, 1.0);
        EXPECT_NEAR(Val(t.b->Ydelser[2].Sum), 10000.0f, 0.5f);
        EXPECT_NEAR(Val(t.b->Ydelser[3].Sum), 50000.0f, 2.5f);
        EXPECT_EQ(Val(t.b->Ydelser[3].Prm), 0.0f);
        Beregn(*s);
        EXPECT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    }
}

// A kind-50 case of n rows 125 (tax category 3) with benefits and premiums
// given; row c's benefit is 10 000 x (1 + (c - 1) x trin).
std::unique_ptr<Sag> Kind50Sag(int n, float trin) {
    auto s = Sag::Standard();
    s->k.BeregnArt = 50;
    s->k.AntalYdelser = n;
    s->k.Ressikring = 0;
    s->k.Premie = -1.0f;
    for (int c = 1; c <= n; ++c) {
        s->y[c] = TYdelse{};
        s->y[c].Koncnr = 125;
        s->y[c].Sum = 10000.0f * (1.0f + (c - 1) * trin);
        s->y[c].Prm = 40.0f;
        s->y[c].Evt = -1;
        s->y[c].Sudl = s->y[c].Pudl = -1;
    }
    return s;
}

// Distribution by tax category of kind 50 on a case of 12 rows: the rows past
// the ninth have no single payment of their own.
TEST(CalcTarif, Kind50OnTwelveRows) {
    auto s = Kind50Sag(12, 0.0f);
    s->k.IndskudSkat[3] = 5000.0f;
    Tarifering t(*s);
    EXPECT_EQ(t.f->Tarif.Situation, 0);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    double ekstra = 0;
    for (int c = 1; c <= 12; ++c) ekstra += (Val(t.b->Ydelser[c].Sum) - 10000.0) * V(t, c);
    // Spread over category 3, and entry 3 once more for row 3.
    EXPECT_NEAR(ekstra, 2 * 0.93 * 5000.0, 0.5);
    Beregn(*s);
    EXPECT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
}

// Kind 50 on four rows of one tax category with only the category's payment:
// every row books its distributed payment on its basis, and a payment that
// writes the benefits below 0 is reported for the last row that goes negative,
// whether or not the row has a payment of its own.
TEST(CalcTarif, Kind50BooksEveryRowAndReportsTheLastNegative) {
    for (const float betaling : {5000.0f, -1.0e6f}) {
        SCOPED_TRACE(betaling);
        auto s = Kind50Sag(4, 1.0f);
        s->k.IndskudSkat[3] = betaling;
        Tarifering t(*s);
        EXPECT_EQ(t.f->Tarif.Situation, 0);
        for (int c = 1; c <= 4; ++c) {
            const int g = Val(t.b->Ydelser[c].Grundlag);
            EXPECT_NE(t.f->W(c)[ya::Indskud], 0.0f) << c;
            EXPECT_EQ(t.f->W(c).Grl(ya::IndskudGrl, g), t.f->W(c)[ya::Indskud]) << c;
        }
        if (betaling > 0.0f) {
            EXPECT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        } else {
            const TYdelse& sidste = t.b->Ydelser[4];
            ASSERT_LT(Val(sidste.SumGrl[Val(sidste.Grundlag)]), 0.0f);
            ASSERT_EQ(Val(s->p.FejlAntal), 2);
            EXPECT_EQ(FejlLinje(s->p, 1), "Der kommer negativ delydelse på koncessionsnummer125");
            std::string del = DoubleStr10_0n(Val(sidste.SumGrl[Val(sidste.Grundlag)]));
            del.erase(0, del.find_first_not_of(' '));
            EXPECT_EQ(FejlLinje(s->p, 2), "Grundlag " + std::to_string(Val(sidste.Grundlag)) + " bliver = " + del);
        }
    }
}

TEST(CalcBlandetRente, PureEndowmentOnABirthday) {
    auto s = EnDaekningUdenOmkostninger(125);
    Tarifering t(*s);
    // The value of a pure endowment is the discount r itself: y = 1 - 0.9.
    EXPECT_NEAR(t.f->CalcBlandetRente(1, 0.0f, 1.0f, 0.7f), 0.1f, 1e-6);
    EXPECT_NEAR(t.f->CalcBlandetRente(1, 1.0f, 1.0f, 0.7f), 0.4f, 1e-6);
    EXPECT_EQ(t.f->CalcBlandetRente(1, 2.0f, 0.0f, 0.3f), 0.3f);
    EXPECT_EQ(t.f->CalcBlandetRente(1, 0.0f, 0.0f, 0.3f), 0.0f);
}

}  // namespace
