// Tariffing on a policy change and the reserve check after it: changes of a
// real first calculation, calculated again with the pending change, and the
// distribution of the money and the reserve check on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculation/change_sag.h"
#include "calculation/change_tariff.h"
#include "format/Format.h"

namespace {

const TYdelseAar& Rk(const Sag& s, int c) { return s.p.Aar[1].Ydelse[c]; }

std::vector<std::string> Linjer(const Sag& s) {
    std::vector<std::string> l;
    for (int i = 1; i <= FejlLinjerAtVise(s.p); ++i) l.push_back(FejlLinje(s.p, i));
    return l;
}

std::string Hele(long double v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }

long double SumRes(const TPrognoseAar& a, int n) {
    long double s = 0.0L;
    for (int c = 1; c <= n; ++c) s += a.Ydelse[c].Res;
    return s;
}

// ------------------------------------------------------------ whole changes

// Nothing changed: with the premium to be found, or with the case as entered
// (row 4's benefit found from the given premium), on basis 1 and on basis 2
// (a calculation date before basis 1 starts).
TEST(Change, NothingChangedKeepsPremiumsAndReserve) {
    struct Tilfaelde {
        const char* navn;
        TDato begynd;
        int grundlag;
        bool premieAaben;
    };
    for (const Tilfaelde t : {Tilfaelde{"basis 1, premium open", {1, 12, 2007}, 1, true},
                              Tilfaelde{"basis 1, benefit open", {1, 12, 2007}, 1, false},
                              Tilfaelde{"basis 2, premium open", {1, 12, 2001}, 2, true},
                              Tilfaelde{"basis 2, benefit open", {1, 12, 2001}, 2, false}}) {
        auto s = SagMedEndring(t.begynd, t.grundlag);
        const TPrognoseAar foer = s->p.Aar[1];
        ASSERT_GT(SumRes(foer, 4), 99999.0L) << t.navn;
        if (t.premieAaben) PremieAaben(*s);
        BeregnEndring(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << t.navn << ": " << FejlLinje(s->p, 1);
        for (int c = 1; c <= 4; ++c) {
            EXPECT_NEAR(Val(foer.Ydelse[c].Prm), Val(Rk(*s, c).Prm), 0.01) << t.navn << " row " << c;
            EXPECT_NEAR(Val(foer.Ydelse[c].Sum), Val(Rk(*s, c).Sum), 1.0) << t.navn << " row " << c;
            EXPECT_NEAR(Val(foer.Ydelse[c].Res), Val(Rk(*s, c).Res), 1.0) << t.navn << " row " << c;
        }
        EXPECT_NEAR(Val(s->p.PremieIalt), 2500.0, 0.01) << t.navn;
    }
}

// A higher benefit costs its price at the change date on the basis in force.
// On basis 2 the new part is reserved on basis 1 at the basis-2 premium, so the
// reserve jumps and the check reports it.
TEST(Change, RaisedBenefitCostsItsPriceOnTheBasisInForce) {
    for (const int p : {1, 2}) {
        auto s = p == 1 ? SagMedEndring() : SagMedEndring({1, 12, 2001}, 2);
        const TPrognoseAar foer = s->p.Aar[1];
        PremieAaben(*s);
        s->y[1].Sum = s->y[1].Sum + 10000.0f;
        const VF ip = FaktorerVed(*s, 1, p), i1 = FaktorerVed(*s, 1, 1);
        BeregnEndring(*s);

        const double ekstra = 10000.0 * ip.V / ip.F;
        EXPECT_NEAR(Val(Rk(*s, 1).Prm) - Val(foer.Ydelse[1].Prm), ekstra, 0.005) << p;
        for (int c = 2; c <= 4; ++c) EXPECT_NEAR(Val(Rk(*s, c).Prm), Val(foer.Ydelse[c].Prm), 0.01) << p;
        if (p == 1) {
            EXPECT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
            continue;
        }
        const long double B = SumRes(foer, 4), A = SumRes(s->p.Aar[1], 4);
        EXPECT_NEAR(static_cast<double>(A - B), 10000.0 * i1.V - ekstra * i1.F, 0.5);
        std::vector<std::string> l = {"Reserven springer med mere end 2 kr.", "Reserve  før  ændring=" + Hele(B),
                                      "Reserve efter ændring=" + Hele(A)};
        // the rows as they stand at the end: the 175 row has become 195 at its expiry
        const int koncnr[] = {115, 415, 195, 125};
        for (int c = 1; c <= 4; ++c)
            l.push_back("Res" + std::to_string(koncnr[c - 1]) + "= " + Hele(foer.Ydelse[c].Res) + " ==> " +
                        Hele(Rk(*s, c).Res));
        EXPECT_EQ(Linjer(*s), l);
    }
}

// A new row is priced on the basis in force alone; the rows kept keep their
// premiums.
TEST(Change, AddedRowIsPricedOnItsOwn) {
    auto s = SagMedEndring();
    const TPrognoseAar foer = s->p.Aar[1];
    PremieAaben(*s);
    s->y[5] = s->y[1];
    s->y[5].Koncnr = 117;
    s->y[5].Sum = 50000.0f;
    s->k.AntalYdelser = 5;
    const VF f = FaktorerVed(*s, 5, 1);
    BeregnEndring(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    EXPECT_NEAR(Val(Rk(*s, 5).Prm), 50000.0 * f.V / f.F, 0.005);
    for (int c = 1; c <= 4; ++c) EXPECT_NEAR(Val(Rk(*s, c).Prm), Val(foer.Ydelse[c].Prm), 0.01) << c;
}

// Money of the change (a removed row's reserve, or a net deposit) lowers the
// premiums of the rows in proportion to the value of their benefits, and the
// reserve rises by exactly that money. With a labour-market pension the
// contribution comes off the deposit first.
TEST(Change, MoneyOfTheChangeLowersThePremiumsByValue) {
    struct Tilfaelde {
        const char* navn;
        bool fjernRaekke2;
        float indskud;
        int pensordning;
    };
    for (const Tilfaelde t : {Tilfaelde{"row 415 removed", true, -1.0f, 0}, Tilfaelde{"deposit", false, 10000.0f, 0},
                              Tilfaelde{"deposit, labour-market pension", false, 10000.0f, 1}}) {
        auto s = SagMedEndring();
        const TPrognoseAar foer = s->p.Aar[1];
        PremieAaben(*s);
        s->k.Pensordning = t.pensordning;
        std::vector<int> gammel = {1, 2, 3, 4};  // old block of each row
        // 7 % costs on single payments, after the contribution of 8 %
        double penge = 0.93 * 10000.0 * (t.pensordning == 1 ? 0.92 : 1.0);
        if (t.fjernRaekke2) {
            s->y[2] = s->y[3];
            s->y[3] = s->y[4];
            s->k.AntalYdelser = 3;
            gammel = {1, 3, 4};
            penge = Val(foer.Ydelse[2].Res);
        }
        s->k.Indskud = t.indskud;
        const int n = static_cast<int>(gammel.size());
        std::vector<VF> f;
        double vaegt = 0.0;
        for (int c = 1; c <= n; ++c) {
            f.push_back(FaktorerVed(*s, c, 1));
            if (Val(foer.Ydelse[gammel[c - 1]].Prm) > 0.01f) vaegt += Val(s->y[c].Sum) * f.back().V;
        }
        BeregnEndring(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << t.navn << ": " << FejlLinje(s->p, 1);

        const double k = penge / vaegt;
        for (int c = 1; c <= n; ++c) {
            const double gl = Val(foer.Ydelse[gammel[c - 1]].Prm);
            const double forventet = gl > 0.01 ? gl - k * Val(s->y[c].Sum) * f[c - 1].V / f[c - 1].F : gl;
            EXPECT_NEAR(Val(Rk(*s, c).Prm), forventet, 0.01) << t.navn << " row " << c;
        }
        const long double efter = SumRes(s->p.Aar[1], n);
        EXPECT_NEAR(static_cast<double>(efter - SumRes(foer, 4)), t.fjernRaekke2 ? 0.0 : penge, 1.0) << t.navn;
    }
}

// A deposit larger than all the premiums can take: each row's premium goes to
// 0, and the money left is reported with the six lines of every row.
TEST(Change, UnspentMoneyIsReportedForEveryRow) {
    auto s = SagMedEndring();
    const TPrognoseAar foer = s->p.Aar[1];
    PremieAaben(*s);
    s->k.Indskud = 1000000.0f;
    double brugt = 0.0;
    for (int c = 1; c <= 4; ++c) brugt += Val(foer.Ydelse[c].Prm) * FaktorerVed(*s, c, 1).F;
    BeregnEndring(*s);

    ASSERT_EQ(Val(s->p.FejlAntal), 24) << FejlLinje(s->p, 1);
    const std::string l1 = FejlLinje(s->p, 1);
    const std::string start = "Der er uforbrugt indskud på ", slut = " Kr.";
    ASSERT_EQ(l1.substr(0, start.size()), start);
    ASSERT_EQ(l1.substr(l1.size() - slut.size()), slut);
    const std::string tal = l1.substr(start.size(), l1.size() - start.size() - slut.size());
    EXPECT_EQ(tal.size(), 9u);
    EXPECT_NEAR(std::stod(tal), 930000.0 - brugt, 2.0);
    const int koncnr[] = {115, 415, 175, 125};
    for (int c = 1; c <= 4; ++c) {
        const int i = 6 * (c - 1);
        EXPECT_EQ(FejlLinje(s->p, i + 1), l1) << c;
        EXPECT_EQ(FejlLinje(s->p, i + 2), "i findpremie procedure, koncnr =" + FormatFixed(koncnr[c - 1], 4, 0));
        const std::string sum = FormatFixed(Val(s->y[c].Sum) + 0.0f, 9, 0);  // a -0 benefit is 0 here
        EXPECT_EQ(FejlLinje(s->p, i + 3), "Sum =" + sum + "  Prm =     0.00") << c;
        EXPECT_EQ(FejlLinje(s->p, i + 4), "Sum1=" + sum + "  Prm1=     0.00") << c;
        EXPECT_EQ(FejlLinje(s->p, i + 5), "sum2=        0  prm2=     0.00") << c;
        EXPECT_EQ(FejlLinje(s->p, i + 6), "sum3=        0  prm3=     0.00") << c;
    }
}

// What is left open decides the way; the ways that cannot be calculated stop
// with their lines before the first month.
TEST(Change, OpenItemsDecideTheWay) {
    struct Tilfaelde {
        const char* navn;
        bool premieAaben;   // the rows' premiums open, benefits given
        float premie, indskud;
        std::vector<std::string> linjer;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"premium and a row open", false, -1.0f, -1.0f,
         {"Både præmie og ydelse kan ikke være", "ubekendt når der skal regnes på ændringer"}},
        {"nothing open", true, 2500.0f, 0.0f,
         {"Der skal enten være præmie/indskud eller en ydelse", "ubekendt, når der skal regnes på ændringer"}},
        {"only the deposit open", true, 2500.0f, -1.0f,
         {"Find indskud, kan ikke regnes endnu", "når der skal regnes på ændringer"}},
        {"fixed rows cost more than the premium", false, 500.0f, -1.0f,
         {"Når de faste ydelser er tarifferet, er der ikke", "flere penge til rådighed.  P1=      500",
          "Indskud, men ikke tarifferet =        0"}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        auto s = SagMedEndring();
        if (t.premieAaben) PremieAaben(*s);
        s->k.Premie = t.premie;
        s->k.Indskud = t.indskud;
        BeregnEndring(*s);
        EXPECT_EQ(Linjer(*s), t.linjer) << t.navn;
        EXPECT_EQ(Val(s->p.AntalAar), 0) << t.navn;
    }
}

// Two open rows share the premium by their weights, on top of what their old
// reserves buy; the premium given is spent exactly and the reserve holds.
TEST(Change, OpenRowsShareThePremiumByWeight) {
    auto s = SagMedEndring();
    const TPrognoseAar foer = s->p.Aar[1];
    s->y[1].Sum = -1.0f;  // weight 1
    s->y[4].Sum = -2.0f;  // weight 2
    BeregnEndring(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    EXPECT_NEAR(Val(Rk(*s, 4).Sum) / Val(Rk(*s, 1).Sum), 2.0, 1e-6);
    double premie = 0.0;
    for (int c = 1; c <= 4; ++c) premie += Val(Rk(*s, c).Prm);
    EXPECT_NEAR(premie, 2500.0, 0.01);
    EXPECT_NEAR(Val(Rk(*s, 2).Prm), Val(foer.Ydelse[2].Prm), 0.01);
}

// A snapshot marked 98 is no pending change: the case is tariffed as a new
// policy, exactly as without a snapshot.
TEST(Change, SnapshotMarked98IsTariffedAsANewPolicy) {
    auto s = SagMedEndring();
    PremieAaben(*s);
    auto ny = std::make_unique<Sag>(*s);
    s->endring.Dag = 98;
    BeregnEndring(*s);
    ny->endring.Dag = 0;
    BeregnEndring(*ny);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(Val(Rk(*s, c).Prm), Val(Rk(*ny, c).Prm)) << c;
        EXPECT_EQ(Val(Rk(*s, c).Res), Val(Rk(*ny, c).Res)) << c;
    }
    EXPECT_GT(Val(Rk(*s, 1).Prm), Val(s->endring.Ydelse[1].Prm));  // no old reserve counted
}

// Under regulation method 10 the basis in force is 2 from the start; the
// calculation ends with the regulation's line for the method.
TEST(Change, RegulationMethod10EndsWithItsLine) {
    auto s = SagMedEndring();
    PremieAaben(*s);
    s->k.Regulering = 10;
    BeregnEndring(*s);
    ASSERT_GE(Val(s->p.FejlAntal), 1);
    EXPECT_EQ(FejlLinje(s->p, 1), "Denne regulerings-situation er ikke kendt.10");
}

// ------------------------------------------------------------ the distribution

struct Raekke {
    int type;
    float sum, prm, sum2;
    double v, f, v2;
};

struct Fordeling {
    std::unique_ptr<Sag> s = Sag::Standard();
    std::unique_ptr<TBeregning> b;
    std::unique_ptr<TForlob> f;
    std::unique_ptr<TEndringsTarif> t;

    Fordeling(const std::vector<Raekke>& raekker, double penge) {
        s->k.AntalYdelser = static_cast<std::int32_t>(raekker.size());
        b = s->Kontekst();
        f = std::make_unique<TForlob>(*b);
        t = std::make_unique<TEndringsTarif>(*f);
        t->p = 1;
        t->Penge = penge;
        for (int c = 1; c <= static_cast<int>(raekker.size()); ++c) {
            const Raekke& r = raekker[static_cast<size_t>(c - 1)];
            TYdelse& y = b->Ydelser[c];
            y.Sum = r.sum;
            y.Prm = r.prm;
            y.SumGrl[2] = r.sum2;
            t->Type[static_cast<size_t>(c)] = r.type;
            f->FaktorVaerdi(c, Vaerdi, 1) = r.v;
            f->FaktorVaerdi(c, PrmFaktor, 1) = r.f;
            f->FaktorVaerdi(c, Vaerdi, 2) = r.v2;
            f->FaktorVaerdi(c, PrmFaktor, 2) = 1.0;
        }
    }
};

TEST(ChangeDistribution, SpendsByValueWithinEachPremium) {
    // Weights 2 000 and 6 000: k = 100 / 8 000.
    {
        Fordeling d({{1, 1000, 50, 0, 2, 10, 0}, {1, 3000, 50, 0, 2, 5, 0}}, 100.0);
        d.t->DistributeRest(1);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[1].Prm), 47.5f);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[2].Prm), 35.0f);
        EXPECT_NEAR(d.t->Penge, 0.0, 1e-9);
    }
    // The second row can give up only its 10: the rest goes to the first row in
    // the next repetition.
    {
        Fordeling d({{1, 1000, 50, 0, 2, 10, 0}, {1, 3000, 10, 0, 2, 5, 0}}, 100.0);
        d.t->DistributeRest(1);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[1].Prm), 45.0f);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[2].Prm), 0.0f);
        EXPECT_NEAR(d.t->Penge, 0.0, 1e-9);
    }
    // A row whose benefit is to be found takes its share as benefit.
    {
        Fordeling d({{1, 1000, 50, 0, 2, 10, 0}, {2, 1000, 50, 0, 2, 10, 0}}, 100.0);
        d.t->DistributeRest(1);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[1].Prm), 45.0f);
        EXPECT_FLOAT_EQ(Val(d.b->Ydelser[2].Sum), 1025.0f);
        EXPECT_NEAR(d.t->Penge, 0.0, 1e-9);
    }
}

// A zero factor or an amount that is not finite ends the calculation at once
// instead of repeating for ever.
TEST(ChangeDistribution, ZeroFactorsAndEndlessMoneyEndTheCalculation) {
    struct Tilfaelde {
        const char* navn;
        std::vector<Raekke> raekker;
        double penge;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Tilfaelde> tilfaelde = {
        {"premium factor 0", {{1, 1000, 50, 0, 2, 0, 0}}, 100.0},
        {"value factor 0 on the basis in force", {{2, 1000, 50, 1000, 0, 10, 5}}, 100.0},
        {"money not a number", {{1, 1000, 50, 0, 2, 10, 0}}, nan},
        {"money infinite", {{2, 1000, 50, 0, 2, 10, 0}}, std::numeric_limits<double>::infinity()},
    };
    for (const Tilfaelde& t : tilfaelde) {
        Fordeling d(t.raekker, t.penge);
        EXPECT_ANY_THROW(d.t->DistributeRest(1)) << t.navn;
    }
}

// A row kept from before with an old basis-3 policy (value 10, premium factor
// 20; reserve 1 000, premiums worth 2 000: benefit 300, premium 100), priced
// at 0.5 a unit on basis 1.
TEST(ChangeDistribution, OldBasis3KeepsWhatTheNewBenefitNeeds) {
    struct Tilfaelde {
        const char* navn;
        float sum;
        float forventetSum, prm, sum3, prm3;
    };
    for (const Tilfaelde t : {Tilfaelde{"within the old reserve", 50, 100, 0, 100, 0},
                              Tilfaelde{"below the old benefit", 200, 200, 50, 200, 50},
                              Tilfaelde{"above the old benefit", 400, 400, 150, 300, 100}}) {
        Fordeling d({{1, t.sum, -1, 0, 2, 4, 0}}, 0.0);
        d.f->FaktorVaerdi(1, Vaerdi, 3) = 10.0;
        d.f->FaktorVaerdi(1, PrmFaktor, 3) = 20.0;
        d.t->PrmSats[1] = 0.5;
        d.t->AntalFoer = 1;
        d.b->Ydelser[1].EndringIndeks = 1;
        TYdelseAar& gl = d.b->EndringFoer.Ydelse[1];
        gl.set(ya::Grl(ya::ResGrl, 3), 1000.0f);
        gl.set(ya::Grl(ya::AktivGrl, 3), 2000.0f);
        gl.set(ya::Grl(ya::PassivGrl, 3), 3000.0f);
        d.t->CalcPremieFromYdelse(1);
        const TYdelse& y = d.b->Ydelser[1];
        EXPECT_FLOAT_EQ(Val(y.Sum), t.forventetSum) << t.navn;
        EXPECT_FLOAT_EQ(Val(y.Prm), t.prm) << t.navn;
        EXPECT_FLOAT_EQ(y.SumGrl[3], t.sum3) << t.navn;
        EXPECT_FLOAT_EQ(y.PrmGrl[3], t.prm3) << t.navn;
    }
}

// The second row's benefit lies below its basis-2 part: its six lines follow
// the lines already in the list; the first row passes.
TEST(ChangeDistribution, NegativePartsAreTraced) {
    Fordeling d({{1, 1000, 50, 0, 2, 10, 0}, {1, 100, 20, 500, 2, 10, 1}}, 0.0);
    d.b->Ydelser[2].Koncnr = 415;
    d.b->Ydelser[2].PrmGrl[2] = 30.0f;
    TilfoejFejl(d.s->p, "en linje før");
    d.t->CheckFindPremie();
    EXPECT_EQ(Linjer(*d.s), (std::vector<std::string>{"en linje før", "Der er negative delpræmier eller summer",
                                                      "i findpremie procedure, koncnr = 415",
                                                      "Sum =      100  Prm =    20.00", "Sum1=     -400  Prm1=   -10.00",
                                                      "sum2=      500  prm2=    30.00", "sum3=        0  prm3=     0.00"}));
}

// ------------------------------------------------------------ the reserve check

struct Kontrol {
    std::unique_ptr<Sag> s = Sag::Standard();
    std::unique_ptr<TBeregning> b;
    std::unique_ptr<TForlob> f;

    // n rows before and after, row c with concession number koncnr[c-1].
    explicit Kontrol(const std::vector<int>& koncnr) {
        const int n = static_cast<int>(koncnr.size());
        s->k.AntalYdelser = n;
        b = s->Kontekst();
        b->EndringFoer.Dag = EndringMaerke;
        b->EndringFoer.AlderDage = n;
        for (int c = 1; c <= n; ++c) {
            b->Ydelser[c].Koncnr = koncnr[static_cast<size_t>(c - 1)];
            b->Ydelser[c].EndringIndeks = static_cast<std::uint8_t>(c);
        }
        f = std::make_unique<TForlob>(*b);
    }
    TYdelseAar& Foer(int c) { return b->EndringFoer.Ydelse[c]; }
    TYdelseAar& Efter(int c) { return s->p.Aar[1].Ydelse[c]; }
};

TEST(ChangeReserveCheck, LinesForJumpsAboveTwoKroner) {
    struct Tilfaelde {
        const char* navn;
        float indskud, resFoer, resEfter, pas2Foer, pas2Efter, pas3Foer, pas3Efter;
        int indeks;
        std::vector<std::string> linjer;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"deposit, reserve up by 10 001", 10000, 50000, 60001, 0, 0, 0, 0, 1, {}},
        {"deposit, reserve up by 10 003", 10000, 50000, 60003, 0, 0, 0, 0, 1,
         {"Reserven springer med mere end 2 kr.", "Reserve  før  ændring=60000", "Reserve efter ændring=60003",
          "Res210= 50000 ==> 60003"}},
        {"a fall counts too", 0, 12345, 12342, 0, 0, 0, 0, 1,
         {"Reserven springer med mere end 2 kr.", "Reserve  før  ændring=12345", "Reserve efter ændring=12342",
          "Res210= 12345 ==> 12342"}},
        {"new row", 0, 12345, 12500, 0, 0, 0, 0, 0,
         {"Reserven springer med mere end 2 kr.", "Reserve  før  ændring=12345", "Reserve efter ændring=12500",
          "Res210=  0 ==> 12500"}},
        {"halves to even", 0, 12344.5f, 12350.5f, 0, 0, 0, 0, 1,
         {"Reserven springer med mere end 2 kr.", "Reserve  før  ændring=12344", "Reserve efter ændring=12350",
          "Res210= 12344 ==> 12350"}},
        {"basis 2 falls", 0, 1000, 1000, 5000, 4000, 0, 0, 1, {}},
        {"basis 2 rises", 0, 1000, 1000, 5000, 5003, 0, 0, 1,
         {"Grundlagsrettigheder på grundlag 2 stiger mere end 2 kr.", "Passiv 2  før  ændring=5000",
          "Passiv 2 efter ændring=5003", "Passiv210= 5000 ==> 5003"}},
        {"basis 3 rises", 0, 1000, 1000, 0, 0, 700, 703, 1,
         {"Grundlagsrettigheder på grundlag 3 stiger mere end 2 kr.", "Passiv 3  før  ændring=700",
          "Passiv 3 efter ændring=703", "Passiv210= 700 ==> 703"}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        Kontrol k({210});
        k.b->Ydelser[1].EndringIndeks = static_cast<std::uint8_t>(t.indeks);
        k.Foer(1).set(ya::Indskud, t.indskud);
        k.Foer(1).set(ya::Res, t.resFoer);
        k.Efter(1).set(ya::Res, t.resEfter);
        k.Foer(1).set(ya::Grl(ya::PassivGrl, 2), t.pas2Foer);
        k.Efter(1).set(ya::Grl(ya::PassivGrl, 2), t.pas2Efter);
        k.Foer(1).set(ya::Grl(ya::PassivGrl, 3), t.pas3Foer);
        k.Efter(1).set(ya::Grl(ya::PassivGrl, 3), t.pas3Efter);
        k.f->CheckReserveSpring();
        EXPECT_EQ(Linjer(*k.s), t.linjer) << t.navn;
        EXPECT_EQ(Val(k.s->p.FejlAntal), static_cast<int>(t.linjer.size())) << t.navn;
    }
}

// Fifteen rows and all three checks after 20 lines: the count goes on to 74,
// line 70 is stored, nothing beyond it.
TEST(ChangeReserveCheck, CountGoesOnPastTheSeventiethLine) {
    std::vector<int> koncnr;
    for (int c = 1; c <= 15; ++c) koncnr.push_back(100 + c);
    Kontrol k(koncnr);
    for (int c = 1; c <= 15; ++c) {
        k.Efter(c).set(ya::Res, 10.0f * c);
        k.Efter(c).set(ya::Grl(ya::PassivGrl, 2), 20.0f * c);
        k.Efter(c).set(ya::Grl(ya::PassivGrl, 3), 30.0f * c);
    }
    k.s->p.FejlAntal = 20;
    k.f->CheckReserveSpring();
    EXPECT_EQ(Val(k.s->p.FejlAntal), 74);
    EXPECT_EQ(FejlLinje(k.s->p, 21), "Reserven springer med mere end 2 kr.");
    EXPECT_EQ(FejlLinje(k.s->p, 39), "Grundlagsrettigheder på grundlag 2 stiger mere end 2 kr.");
    EXPECT_EQ(FejlLinje(k.s->p, 57), "Grundlagsrettigheder på grundlag 3 stiger mere end 2 kr.");
    // the 50th line of the report: basis 3's line of row 11
    EXPECT_EQ(FejlLinje(k.s->p, 70), "Passiv111= 0 ==> 330");
    EXPECT_EQ(FejlLinjerAtVise(k.s->p), 70);
}

}  // namespace
