// The monthly projection: year parameters, instalments, year records, bonus,
// and whole calculations of small cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calculation/projection_sag.h"
#include "exchange/Grafik.h"
#include "format/Format.h"

namespace {

const TYdelseAar& Rk(const Sag& s, int aar, int c) { return s.p.Aar[aar].Ydelse[c]; }

void ExpectNaer(double forventet, double faktisk, double rel, const std::string& hvad) {
    EXPECT_NEAR(forventet, faktisk, rel * std::max(1.0, std::fabs(forventet))) << hvad;
}

// ------------------------------------------------------------ year parameters

TEST(ProjectionRates, MonthlyRatesMarginsRebateAndBases) {
    auto s = Sag::Standard();
    auto b = s->Kontekst();
    b->Kunde.AntalGrundlag = 3;
    b->Kunde.AntalYdelser = 1;
    TForlob f(*b);

    EXPECT_NEAR(TForlob::CalcMonthlyFaktor(1.045) - 1.0, 0.0036748, 1e-7);

    // Account rate 4.5 %, excess 5 %: a yearly margin, or a monthly one with a
    // tax category above 5 or company code 50.
    struct Margin { int skat5, kode; double forventet; };
    const double mdl = std::pow(1.05, 1.0 / 12) - std::pow(1.045, 1.0 / 12);
    for (const Margin m : {Margin{0, 0, 0.005}, Margin{1, 0, mdl}, Margin{0, 50, mdl}}) {
        f.SkatOver5 = m.skat5;
        b->Kunde.SelskabKode = m.kode;
        s->s.Grundlag[1].Satser[2010].Kontorente = 0.045f;
        s->s.Grundlag[1].Satser[2010].Overrente = 0.05f;
        f.LoadAarSats(2010, 43);
        EXPECT_NEAR(f.AarSats(1).Overrente, m.forventet, 1e-7) << m.skat5 << " " << m.kode;
        EXPECT_NEAR(f.AarSats(1).Kontorente, std::pow(1.045, 1.0 / 12) - 1.0, 1e-7);
    }

    // Rebate steps on the part of the premium above each limit.
    TSats& r = f.AarSats(1);
    const float graenser[] = {6000, 10000, 20000}, rabatter[] = {0.01f, 0.02f, 0.03f};
    for (int i = 1; i <= 3; ++i) {
        r.Knaekgraense(i) = graenser[i - 1];
        r.Knaekrabat(i) = rabatter[i - 1];
    }
    EXPECT_NEAR(f.CalcKnaekrabat(12000.0f), 0.5 * 0.01 + (1.0 / 6) * 0.02, 1e-7);
    EXPECT_EQ(f.CalcKnaekrabat(5000.0f), 0.0f);
    EXPECT_EQ(f.CalcKnaekrabat(0.0f), 0.0f);

    // Bases starting 2002, 2000 and 1996 (the defaults): the lowest started wins.
    for (const auto& [aar, grl] : std::vector<std::pair<int, int>>{{1998, 3}, {2001, 2}, {2002, 1}, {2030, 1}}) {
        f.AssignGrundlag(aar);
        EXPECT_EQ(Val(b->Ydelser[1].Grundlag), grl) << aar;
    }

    // Group life by age: the age rows of basis 1; ages outside the table have none.
    s->s.Grundlag[1].Satser[2023].Gruppeliv[3] = 1200.0f;
    s->s.Grundlag[1].Satser[2090].Gruppeliv[3] = 700.0f;
    s->s.Grundlag[1].Satser[1991].Gruppeliv[3] = 300.0f;
    struct Gruppeliv { int alder; float vaerdi; };
    for (const Gruppeliv g : {Gruppeliv{41, 1200.0f}, Gruppeliv{108, 700.0f}, Gruppeliv{109, 0.0f},
                              Gruppeliv{9, 300.0f}, Gruppeliv{8, 0.0f}})
        EXPECT_EQ(f.GruppelivVaerdi(3, g.alder), g.vaerdi) << g.alder;

    // An inflation of exactly -1 leaves the purchasing power as it was.
    b->Kunde.SelskabKode = 0;
    f.KobekraftFaktor = 0.8f;
    s->s.Grundlag[1].Satser[2011].PristalInflation = -1.0f;
    f.LoadAarSats(2011, 44);
    EXPECT_EQ(f.KobekraftFaktor, 0.8f);
    s->s.Grundlag[1].Satser[2012].PristalInflation = 0.25f;
    f.LoadAarSats(2012, 45);
    EXPECT_FLOAT_EQ(f.KobekraftFaktor, 0.8f / 1.25f);
}

// ------------------------------------------------------------ whole calculations

TEST(Projection, DefaultCaseRunsToTheEndAge) {
    auto s = Sag::Standard();
    Beregn(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    // December 2007, the years 2008 to 2030, and the end-age year to October 2031.
    ASSERT_EQ(Val(s->p.AntalAar), 25);
    struct Hoved { int nr, dag, mdr, aar, aDage, aMdr, aAar; };
    for (const Hoved h : {Hoved{1, 1, 1, 2008, 0, 3, 41}, Hoved{2, 1, 1, 2009, 0, 3, 42},
                          Hoved{24, 1, 1, 2031, 0, 3, 64}, Hoved{25, 1, 10, 2031, 0, 0, 65}}) {
        const TPrognoseAar& r = s->p.Aar[h.nr];
        EXPECT_EQ(Val(r.Dag), h.dag) << h.nr;
        EXPECT_EQ(Val(r.Maaned), h.mdr) << h.nr;
        EXPECT_EQ(Val(r.Aar), h.aar) << h.nr;
        EXPECT_EQ(Val(r.AlderDage), h.aDage) << h.nr;
        EXPECT_EQ(Val(r.AlderMaaneder), h.aMdr) << h.nr;
        EXPECT_EQ(Val(r.AlderAar), h.aAar) << h.nr;
        EXPECT_EQ(r.Total.AntalYdelser(), 4);
    }
    // The premium found: the rows' premiums make up the premium given.
    double sum = 0;
    for (int c = 1; c <= 4; ++c) sum += Rk(*s, 1, c).Prm;
    EXPECT_NEAR(sum, 2500.0, 0.01);
    EXPECT_FLOAT_EQ(Val(s->p.PremieIalt), 2500.0f);
    EXPECT_GT(Rk(*s, 1, 4).Sum, 0.0f);  // the benefit found
    // Records past the last are cleared.
    EXPECT_EQ(Val(s->p.Aar[26].Aar), 0);
}

// The graph "Saldo og reserve" of the default case: "Dødsrisiko" stands above
// "Reserve" by the year's death risk sum, which the year records now carry.
TEST(Projection, DeathRiskLineStandsAboveTheReserveByTheRiskSum) {
    auto s = Sag::Standard();
    Beregn(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    // The block reads the record's count by reference: give it an aligned copy.
    const auto p = std::make_unique<TPrognose>(s->p);
    const TRegnearkBlok blok = BygGrafikBlok(GrafikSaldo, false, *p, s->k);
    ASSERT_EQ(blok.Celle(0, 1), TRegnearkCelle::AfTekst("Reserve"));
    ASSERT_EQ(blok.Celle(0, 3), TRegnearkCelle::AfTekst("Dødsrisiko"));
    int over = 0;
    for (int i = 1; i <= Val(s->p.AntalAar); ++i) {
        double risiko = 0;
        for (int c = 1; c <= 4; ++c) risiko += Rk(*s, i, c).RisikoSumDod;
        const double forskel = blok.Celle(i, 3).Tal - blok.Celle(i, 1).Tal;
        EXPECT_NEAR(forskel, risiko, 1.0) << "year " << i;  // both lines are whole kroner
        if (forskel > 100000.0) ++over;
    }
    // Every year before the last one, where the death cover has run out.
    EXPECT_GE(over, Val(s->p.AntalAar) - 1);
}

TEST(Projection, PremiumFoundSatisfiesItsEquivalence) {
    auto s = Sag::Standard();
    Tarifering t(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0);
    EXPECT_EQ(t.f->Tarif.Situation, 3);
    double premie = 0;
    for (int c = 1; c <= 4; ++c) {
        const TYdelse& y = t.b->Ydelser[c];
        const double v = t.f->FaktorVaerdi(c, Vaerdi, 1), pf = t.f->FaktorVaerdi(c, PrmFaktor, 1);
        ExpectNaer(Val(y.Sum) * v, Val(y.Prm) * pf, 2e-6, "row " + std::to_string(c));
        premie += Val(y.Prm);
    }
    EXPECT_NEAR(premie, 2500.0, 0.005);
}

// A quarterly or half-yearly premium starting on or off its due month: the
// first month pays the months up to the next due month.
TEST(Projection, InstalmentsStartingOnAndOffTheirDueMonth) {
    struct Tilfaelde { int rate, startMdr; double andel; };
    for (const Tilfaelde t : {Tilfaelde{4, 11, 2.0 / 3}, Tilfaelde{4, 1, 1.0}, Tilfaelde{4, 12, 1.0 / 3},
                              Tilfaelde{2, 11, 1.0 / 3}, Tilfaelde{2, 7, 1.0}, Tilfaelde{1, 3, 10.0 / 12},
                              Tilfaelde{12, 5, 1.0}}) {
        auto s = Sag::Standard();
        s->k.PrmRate = t.rate;
        s->k.Premie = 30000.0f / t.rate;  // 30 000 a year, whatever the frequency
        s->k.Forfald = 1;
        s->k.Begynd = {1, t.startMdr, 2007};
        s->k.GenberegnAar = 2007;  // one record a month
        s->k.Regulering = 0;       // the premium stays as found
        Beregn(*s);
        const std::string navn = std::to_string(t.rate) + "/" + std::to_string(t.startMdr);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << navn << FejlLinje(s->p, 1);
        // The next due month holds one whole instalment.
        int forfald = 2;
        while (forfald <= Val(s->p.AntalAar) && Rk(*s, forfald, 1).Indbetalt == 0.0f) ++forfald;
        if (t.andel == 1.0) forfald = 1 + 12 / t.rate;
        ASSERT_LE(forfald, Val(s->p.AntalAar)) << navn;
        for (int c = 1; c <= 4; ++c) {
            const TYdelseAar& foerste = Rk(*s, 1, c);
            const TYdelseAar& hel = Rk(*s, forfald, c);
            ExpectNaer(Val(hel.Prm), Val(hel.Indbetalt), 1e-6, navn + " whole instalment");
            ExpectNaer(t.andel * Val(hel.Indbetalt), Val(foerste.Indbetalt), 1e-5, navn + " Indbetalt");
            ExpectNaer(t.andel * Val(hel.Prm) * 0.06, Val(foerste.PrmOmk), 1e-4, navn + " PrmOmk");
        }
    }
}

// A yearly premium due in January whose premium end age is reached in April:
// the January instalment charges the three months up to it.
TEST(Projection, PremiumEndInsideTheInstalmentChargesItsMonths) {
    auto s = Sag::Standard();
    s->k.PrmRate = 1;
    s->k.Forfald = 1;
    s->k.Premie = 30000.0f;
    s->k.Regulering = 0;
    s->k.GenberegnAar = 2007;  // one record a month, the first December 2007
    s->y[4].Pudl = 42;         // 41 years and 3 months in January 2008
    Beregn(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
    const TYdelseAar& jan = Rk(*s, 2, 4);
    ASSERT_GT(Val(jan.Prm), 0.0f);
    ExpectNaer(9.0 / 12 * Val(jan.Prm), Val(jan.Indbetalt), 1e-6, "row 4");
    for (int c = 1; c <= 3; ++c)
        ExpectNaer(Val(Rk(*s, 2, c).Prm), Val(Rk(*s, 2, c).Indbetalt), 1e-6, "row " + std::to_string(c));
}

// A start in March with the policy anniversary in July: the first record sums
// March to December, each full year shows the state of July and the account
// of December.
TEST(Projection, YearRecordsFromTheMonths) {
    auto maaned = Sag::Standard();
    auto aar = Sag::Standard();
    for (Sag* s : {maaned.get(), aar.get()}) {
        s->k.Begynd = {1, 3, 2008};
        s->k.RegManed = 7;
        s->k.BonusTid = 3;  // bonus in July, so the benefits move within the year
    }
    maaned->k.GenberegnAar = 2008;
    Beregn(*maaned);
    Beregn(*aar);
    ASSERT_EQ(Val(maaned->p.FejlAntal), 0);
    ASSERT_EQ(Val(aar->p.FejlAntal), 0);
    ASSERT_EQ(Val(maaned->p.AntalAar), 63);  // 64 months written, the last dropped at the end
    EXPECT_EQ(Val(aar->p.Aar[1].Aar), 2009);
    EXPECT_EQ(Val(aar->p.Aar[1].Maaned), 1);

    // Monthly record i is month March 2008 + i - 1.
    auto mdr = [&](int aarstal, int m) { return (aarstal - 2008) * 12 + m - 3 + 1; };
    struct Aar { int nr, aarstal, fra, stand; };
    for (const Aar a : {Aar{1, 2008, 3, 3}, Aar{2, 2009, 1, 7}, Aar{3, 2010, 1, 7}}) {
        for (int c = 1; c <= 4; ++c) {
            const TYdelseAar& r = Rk(*aar, a.nr, c);
            const std::string navn = std::to_string(a.aarstal) + " row " + std::to_string(c);
            double indbetalt = 0, rente = 0, bonus = 0;
            for (int m = a.fra; m <= 12; ++m) {
                indbetalt += Rk(*maaned, mdr(a.aarstal, m), c).Indbetalt;
                rente += Rk(*maaned, mdr(a.aarstal, m), c).Rente;
                bonus += Rk(*maaned, mdr(a.aarstal, m), c).Bonus;
            }
            ExpectNaer(indbetalt, Val(r.Indbetalt), 1e-6, navn + " Indbetalt");
            ExpectNaer(rente, Val(r.Rente), 1e-5, navn + " Rente");
            ExpectNaer(bonus, Val(r.Bonus), 1e-5, navn + " Bonus");
            const TYdelseAar& stand = Rk(*maaned, mdr(a.aarstal, a.stand), c);
            EXPECT_EQ(Val(r.Sum), Val(stand.Sum)) << navn;
            EXPECT_EQ(Val(r.Res), Val(stand.Res)) << navn;
            for (int i : {ya::RisikoSumDod, ya::RisikoSumInv}) EXPECT_EQ(r.get(i), stand.get(i)) << navn << " " << i;
            for (int g : {ya::RisikoSumDodGrl, ya::RisikoSumInvGrl})
                for (int k = 1; k <= 8; ++k)
                    EXPECT_EQ(r.get(ya::Grl(g, k)), stand.get(ya::Grl(g, k))) << navn << " " << g << "/" << k;
            EXPECT_EQ(Val(r.Konto), Val(Rk(*maaned, mdr(a.aarstal, a.fra), c).Konto)) << navn;
            EXPECT_EQ(Val(r.UltimoKonto), Val(Rk(*maaned, mdr(a.aarstal, 12), c).UltimoKonto)) << navn;
        }
    }
    // The default rows carry death and disability risk (the shown state month).
    EXPECT_GT(Val(Rk(*aar, 2, 1).RisikoSumDod), 100000.0f);
    EXPECT_GT(Val(Rk(*aar, 2, 2).RisikoSumInv), 100000.0f);
    // The benefits moved in July, not before.
    EXPECT_EQ(Val(Rk(*maaned, mdr(2009, 6), 1).Sum), Val(Rk(*maaned, mdr(2009, 1), 1).Sum));
    EXPECT_GT(Val(Rk(*maaned, mdr(2009, 7), 1).Sum), Val(Rk(*maaned, mdr(2009, 6), 1).Sum));
}

// A single payment priced on basis 1 that earns exactly the technical interest,
// without costs and without mortality: the account is the reserve at every
// anniversary and no bonus arises.
TEST(Projection, AccountAtTechnicalInterestGivesNoBonus) {
    auto s = EnDaekningUdenOmkostninger(125);
    TKunde& k = s->k;
    k.Premie = 0.0f;  // the single payment is found
    k.BonusAnv = 1;
    k.BonusBrug = 1;
    k.BonusTid = 2;
    k.AltGrundlag = 1;
    TGrundlag& g = s->s.Grundlag[1];
    for (int kon = 1; kon <= 2; ++kon) {
        g.Makeham[0][1][kon] = 0.0f;
        g.Makeham[1][1][kon] = -100.0f;
        g.Makeham[2][1][kon] = 0.01f;
    }
    for (int aar = 1991; aar <= 2090; ++aar) g.Satser[aar].Kontorente = static_cast<float>(g.Rente - 1.0);
    Beregn(*s);
    ASSERT_EQ(Val(s->p.FejlAntal), 0);
    ASSERT_EQ(Val(s->p.AntalAar), 24);
    EXPECT_GT(Val(Rk(*s, 1, 1).Indbetalt), 50000.0f);  // the single payment found
    for (int i = 2; i <= Val(s->p.AntalAar); ++i) {
        const TYdelseAar& r = Rk(*s, i, 1);
        ExpectNaer(Val(r.Res), Val(r.Konto), 1e-6, "year " + std::to_string(i));
        EXPECT_NEAR(Val(r.Bonus), 0.0, 1e-6 * Val(r.Res)) << i;
    }
    // A year before the end the account is the benefit discounted by one year.
    EXPECT_NEAR(Val(Rk(*s, 24, 1).Konto), 100000.0 / s->s.Grundlag[1].Rente, 0.1);
}

// ------------------------------------------------------------ costs, refunds, payouts

TEST(ProjectionCosts, ReserveCostScales) {
    auto s = Sag::Standard();
    auto b = s->Kontekst();
    b->Kunde.AntalGrundlag = 1;
    TForlob f(*b);
    struct Skala { float art; float graenser[5]; float pct[5]; double forventet; };
    for (const Skala t : {Skala{1.0f, {0, 10000, 50000, 0, 0}, {0.005f, 0.004f, 0.003f, 0, 0}, 0.0031},
                          Skala{0.0f, {0, 10000, 50000, 0, 0}, {0.005f, 0.004f, 0.003f, 0, 0.002f}, 0.002},
                          Skala{0.0f, {1000, 10000, 500000, 600000, 700000}, {0.005f, 0.004f, 0.003f, 0, 0}, 0.004},
                          Skala{2.0f, {0, 10000, 50000, 0, 0}, {0.005f, 0.004f, 0.003f, 0, 0}, 0.0}}) {
        b->Kunde.OmkReserveArt = t.art;
        for (int i = 1; i <= 5; ++i) {
            f.AarSats(1).ResOmkGraense[i] = t.graenser[i - 1];
            f.AarSats(1).ResOmkPct[i] = t.pct[i - 1];
        }
        f.ReserveIalt = 100000.0f;
        f.CalcResOmkSats();
        EXPECT_NEAR(f.ResOmkSats, t.forventet, 1e-7) << t.art;
    }
}

// With one record a month: a monthly premium leaves nothing to refund, a
// quarterly one the unexpired part of its instalment; an amount to be paid out
// goes in the first month and leaves an empty row.
TEST(ProjectionCosts, RefundsAndPayout) {
    struct Tilfaelde { int rate; std::vector<double> andele; };
    for (const Tilfaelde& t : {Tilfaelde{12, {0, 0, 0, 0}}, Tilfaelde{4, {0, 2.0 / 3, 1.0 / 3, 0}}}) {
        auto s = Sag::Standard();
        s->k.Regulering = 0;
        s->k.GenberegnAar = 2007;
        s->k.PrmRate = t.rate;
        s->k.Premie = 30000.0f / t.rate;
        s->k.Begynd = {1, 1, 2008};
        s->y[3].Koncnr = 130;
        s->y[3].Sum = 5000.0f;
        s->y[3].Evt = -1;
        Beregn(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        for (size_t i = 0; i < t.andele.size(); ++i) {
            const int m = static_cast<int>(i) + 1;
            const TYdelseAar& r = Rk(*s, m, 4);
            EXPECT_NEAR(Val(r.RistornoPrm), t.andele[i] * (Val(r.Prm) + Val(r.StkAndel)), 1e-3) << t.rate << " " << m;
        }
        EXPECT_EQ(Val(Rk(*s, 1, 3).Udbetalt), 5000.0f);
        EXPECT_EQ(Val(Rk(*s, 2, 3).Sum), 0.0f);
        EXPECT_EQ(Val(Rk(*s, 2, 3).Udbetalt), 0.0f);
    }
}

// ------------------------------------------------------------ bonus

struct BonusTilfaelde {
    const char* navn;
    std::function<void(Sag&)> saet;
    std::function<void(const Sag&)> tjek;
};

// With monthly records: the month of record i is December 2007 + i - 1.
int Maaned(int i) { return (i - 1 + 11) % 12 + 1; }

void Maanedlig(Sag& s) { s.k.GenberegnAar = 2007; }
// No interest on the account and high costs: the reserve outgrows the account
// and the bonus is negative.
void UdenRente(Sag& s) {
    for (int g = 1; g <= 8; ++g)
        for (int a = 1991; a <= 2090; ++a) {
            s.s.Grundlag[g].Satser[a].Kontorente = 0.0f;
            s.s.Grundlag[g].Satser[a].PrmFradrag = 0.3;
        }
}

TEST(ProjectionBonus, TimesUsesAndNegativeBonus) {
    const std::vector<BonusTilfaelde> tilfaelde = {
        {"January only",
         [](Sag& s) { Maanedlig(s); },
         [](const Sag& s) {
             for (int i = 1; i <= Val(s.p.AntalAar); ++i)
                 for (int c = 1; c <= 4; ++c)
                     if (Maaned(i) != 1) {
                         EXPECT_EQ(Val(Rk(s, i, c).Bonus), 0.0f) << i;
                     }
             EXPECT_GT(Val(Rk(s, 14, 1).Bonus), 0.0f);  // January 2009
         }},
        {"every month",
         [](Sag& s) { Maanedlig(s); s.k.BonusTid = 1; },
         [](const Sag& s) {
             for (int i = 3; i <= 20; ++i) EXPECT_GT(Val(Rk(s, i, 1).Bonus), 0.0f) << i;
         }},
        {"at the regulation month",
         [](Sag& s) { Maanedlig(s); s.k.BonusTid = 3; s.k.RegManed = 5; },
         [](const Sag& s) {
             for (int i = 1; i <= Val(s.p.AntalAar); ++i)
                 if (Maaned(i) != 5) {
                     EXPECT_EQ(Val(Rk(s, i, 1).Bonus), 0.0f) << i;
                 }
             EXPECT_GT(Val(Rk(s, 18, 1).Bonus), 0.0f);  // May 2009
         }},
        {"over the policy: one rate for every benefit",
         [](Sag& s) { s.k.BonusBrug = 2; },
         [](const Sag& s) {
             const double q1 = Val(Rk(s, 5, 1).Sum) / Val(Rk(s, 4, 1).Sum);
             EXPECT_GT(q1, 1.0);
             for (int c : {2, 4}) EXPECT_NEAR(Val(Rk(s, 5, c).Sum) / Val(Rk(s, 4, c).Sum), q1, 1e-6) << c;
         }},
        {"per cover: each cover's own surplus",
         [](Sag& s) { s.k.BonusBrug = 1; },
         [](const Sag& s) {
             for (int c : {1, 2, 4}) EXPECT_GT(Val(Rk(s, 5, c).Sum), Val(Rk(s, 4, c).Sum)) << c;
             EXPECT_NE(Val(Rk(s, 5, 1).Sum) / Val(Rk(s, 4, 1).Sum), Val(Rk(s, 5, 4).Sum) / Val(Rk(s, 4, 4).Sum));
         }},
        {"within the tax category",
         [](Sag& s) { s.k.BonusBrug = 3; },
         [](const Sag& s) {
             // Rows 1 (115) and 4 (125) share category 3 and its rate.
             EXPECT_GT(Val(Rk(s, 5, 1).Sum), Val(Rk(s, 4, 1).Sum));
             EXPECT_NEAR(Val(Rk(s, 5, 1).Sum) / Val(Rk(s, 4, 1).Sum), Val(Rk(s, 5, 4).Sum) / Val(Rk(s, 4, 4).Sum),
                         1e-6);
         }},
        {"paid in cash",
         [](Sag& s) { s.k.BonusAnv = 2; },
         [](const Sag& s) {
             // The surplus leaves the account in January: the year opens with
             // the account at the reserve, and the benefits stay.
             for (int c : {1, 2, 4}) {
                 EXPECT_EQ(Val(Rk(s, 10, c).Sum), Val(Rk(s, 2, c).Sum)) << c;
                 EXPECT_EQ(Val(Rk(s, 10, c).Bonus), 0.0f) << c;
                 EXPECT_NEAR(Val(Rk(s, 10, c).Konto), Val(Rk(s, 10, c).Res), 0.05) << c;
             }
             EXPECT_GT(Val(Rk(s, 10, 4).UltimoKonto), Val(Rk(s, 10, 4).Konto));
         }},
        {"accumulated",
         [](Sag& s) { s.k.BonusAnv = 3; },
         [](const Sag& s) {
             for (int c = 1; c <= 4; ++c) EXPECT_EQ(Val(Rk(s, 10, c).Sum), Val(Rk(s, 2, c).Sum)) << c;
             EXPECT_GT(Val(Rk(s, 10, 4).UltimoKonto), Val(Rk(s, 10, 4).Res));
         }},
        {"negative bonus set to 0",
         [](Sag& s) { UdenRente(s); s.k.BonusBrug = 1; s.k.NegBonus = 0; },
         [](const Sag& s) {
             for (int i = 2; i <= 10; ++i) {
                 EXPECT_EQ(Val(Rk(s, i, 4).Sum), Val(Rk(s, 1, 4).Sum)) << i;
                 EXPECT_EQ(Val(Rk(s, i, 4).Bonus), 0.0f) << i;
             }
         }},
        {"negative bonus made good from the reserve",
         [](Sag& s) { UdenRente(s); s.k.NegBonus = 1; },
         [](const Sag& s) {
             EXPECT_EQ(Val(Rk(s, 5, 4).Sum), Val(Rk(s, 1, 4).Sum));
             EXPECT_GT(Val(Rk(s, 5, 4).NegBonusTilskud), 0.0f);
         }},
        {"negative bonus writes benefits down, never below 0",
         [](Sag& s) { UdenRente(s); s.k.BonusBrug = 1; s.k.NegBonus = 3; },
         [](const Sag& s) {
             EXPECT_LT(Val(Rk(s, 5, 4).Sum), Val(Rk(s, 4, 4).Sum));
             for (int i = 1; i <= Val(s.p.AntalAar); ++i)
                 for (int c = 1; c <= 4; ++c) EXPECT_GE(Val(Rk(s, i, c).Sum), 0.0f) << i << " " << c;
         }},
    };
    for (const BonusTilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        auto s = Sag::Standard();
        s->k.Regulering = 0;  // benefits move by bonus only
        t.saet(*s);
        Beregn(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        t.tjek(*s);
    }
}

// Every combination of the four settings, on bases that give a surplus and on
// bases that give a loss: the calculation goes through, and the benefits move
// only as the settings allow.
TEST(ProjectionBonus, EveryCombination) {
    for (const bool tab : {false, true})
        for (int neg = 0; neg <= 3; ++neg)
            for (int anv = 1; anv <= 3; ++anv)
                for (int tid = 1; tid <= 3; ++tid)
                    for (int brug : {1, 2, 3, 7}) {
                        const std::string navn = std::string(tab ? "loss " : "surplus ") + std::to_string(neg) +
                                                 std::to_string(anv) + std::to_string(tid) + std::to_string(brug);
                        auto s = Sag::Standard();
                        s->k.Regulering = 0;
                        if (tab) UdenRente(*s);
                        s->k.NegBonus = neg;
                        s->k.BonusAnv = anv;
                        s->k.BonusTid = tid;
                        s->k.BonusBrug = brug;
                        Beregn(*s);
                        ASSERT_EQ(Val(s->p.FejlAntal), 0) << navn << " " << FejlLinje(s->p, 1);
                        ASSERT_EQ(Val(s->p.AntalAar), 25) << navn;
                        const bool opskrivning = anv == 1 && brug != 7;
                        for (int i = 2; i <= 24; ++i)
                            for (int c = 1; c <= 4; ++c) {
                                const float sum = Rk(*s, i, c).Sum, foer = Rk(*s, i - 1, c).Sum;
                                ASSERT_TRUE(std::isfinite(sum) && std::isfinite(Val(Rk(*s, i, c).UltimoKonto)))
                                    << navn << " " << i << " " << c;
                                if (!opskrivning) {
                                    ASSERT_EQ(sum, foer) << navn << " " << i << " " << c;
                                }
                                if (neg != 3) {
                                    ASSERT_GE(sum, foer) << navn << " " << i << " " << c;
                                }
                                if (neg == 3 && brug == 1) {
                                    ASSERT_GE(sum, 0.0f) << navn << " " << i << " " << c;
                                }
                            }
                    }
}

TEST(ProjectionBonus, UnknownSettingsFillTheListUpTo15Lines) {
    struct Ukendt { int anv, brug; const char* linje; };
    for (const Ukendt u : {Ukendt{1, 9, "Denne bonus-fordeling er ikke kendt."},
                           Ukendt{9, 1, "Denne bonus-anvendelse er ikke kendt"}}) {
        auto s = Sag::Standard();
        s->k.BonusTid = 1;
        s->k.BonusAnv = u.anv;
        s->k.BonusBrug = u.brug;
        Beregn(*s);
        EXPECT_EQ(Val(s->p.FejlAntal), 15);
        EXPECT_EQ(FejlLinje(s->p, 1), u.linje);
        EXPECT_EQ(FejlLinje(s->p, 15), u.linje);
    }
}

// ------------------------------------------------------------ the warning

TEST(ProjectionWarning, DialogWithAWindowElseStandardError) {
    struct Tilfaelde { int visning, masse; bool masseKoersel, dialog; };
    for (const Tilfaelde t : {Tilfaelde{0, 0, false, false}, Tilfaelde{1, 0, false, true},
                              Tilfaelde{1, 1, false, false}, Tilfaelde{1, 0, true, false}}) {
        static TPrognose p;
        p.FejlAntal = 0;
        TKunde k{};
        k.MasseMode = t.masse;
        std::string vist;
        SetDialogSink([&](const std::string& m, int type) { vist = m + "/" + std::to_string(type); });
        const int foer = VisningsMode;
        VisningsMode = t.visning;
        SetMasseberegning(t.masseKoersel);
        testing::internal::CaptureStderr();
        VisAdvarsel("Her er negativ pensionsydelse", k);
        const std::string fejl = testing::internal::GetCapturedStderr();
        SetMasseberegning(false);
        VisningsMode = foer;
        SetDialogSink(nullptr);
        EXPECT_EQ(vist, t.dialog ? "Her er negativ pensionsydelse/0" : "") << t.visning << t.masse << t.masseKoersel;
        EXPECT_EQ(fejl, t.dialog ? "" : "Her er negativ pensionsydelse\n") << t.visning << t.masse << t.masseKoersel;
        EXPECT_EQ(Val(p.FejlAntal), 0);
    }
}

// An unknown regulation method leaves its line at the start and at every
// regulation month, and the projection runs on to its end.
TEST(Projection, LineOfTheStartRegulationLetsTheProjectionRunOn) {
    auto s = Sag::Standard();
    s->k.Regulering = 11;  // passes the validation, unknown to the regulation
    Beregn(*s);
    // The start, each January from 2008 to 2031 below the end age, and the
    // regulation at the premium end.
    ASSERT_EQ(Val(s->p.FejlAntal), 26);
    for (int i = 1; i <= 26; ++i) EXPECT_EQ(FejlLinje(s->p, i), "Denne regulerings-situation er ikke kendt.11") << i;
    EXPECT_EQ(Val(s->p.AntalAar), 25);
    EXPECT_EQ(Val(s->p.Aar[25].AlderAar), 65);
}

// ------------------------------------------------------------ calculation dates from outside

// A calculation date's month is taken as it stands: months outside the calendar
// end the calculation through its guard, or run through without a fault where
// no month row is read, never overflowing the date's 32-bit parts.
TEST(Projection, CalculationMonthsOutsideTheCalendar) {
    constexpr int lav = std::numeric_limits<int>::min(), hoej = std::numeric_limits<int>::max();
    struct Tilfaelde { int mdr, genberegn; bool vagt; };
    for (const Tilfaelde t : {Tilfaelde{lav, 0, true}, Tilfaelde{hoej, 0, true}, Tilfaelde{hoej, 2007, true},
                              Tilfaelde{lav, 2007, false}, Tilfaelde{lav + 1, 2007, false}, Tilfaelde{0, 0, true},
                              Tilfaelde{0, 2007, false}}) {
        const std::string navn = std::to_string(t.mdr) + " " + std::to_string(t.genberegn);
        auto s = Sag::Standard();
        // Born in the same month, so that the ages stay those of the default case.
        s->k.Begynd = {1, t.mdr, 2008};
        s->k.Fodt1.month = t.mdr;
        s->k.GenberegnAar = t.genberegn;
        Beregn(*s);
        if (t.vagt) {
            EXPECT_EQ(Val(s->p.FejlAntal), 2) << navn;
            EXPECT_EQ(FejlLinje(s->p, 1), "Der skete fejl ved kald af beregnings modul") << navn;
        } else {
            EXPECT_EQ(Val(s->p.FejlAntal), 0) << navn << " " << FejlLinje(s->p, 1);
            EXPECT_GT(Val(s->p.AntalAar), 0) << navn;
        }
    }
}

// ------------------------------------------------------------ kinds and extra years

TEST(Projection, KindsAndExtraYears) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(Sag&)> saet;
        int antal;
        int sidsteAlder;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"kind 15 adds 25 years after 65 for the 175 row", [](Sag& s) { s.k.BeregnArt = 15; }, 51, 90},
        {"extra years with an expiry in January",
         [](Sag& s) {
             s.k.BeregnArt = 15;
             s.k.Fodt1 = {16, 12, 1966};
         },
         49, 89},
        {"a 210 row runs to age 99, whatever its Evt",
         [](Sag& s) {
             s.k.BeregnArt = 15;
             s.y[3].Koncnr = 210;
             s.y[3].Evt = std::numeric_limits<int>::max();
         },
         60, 99},
        {"kind 12 stops after 3 records", [](Sag& s) { s.k.BeregnArt = 12; }, 3, 43},
        {"kind 8 writes a record a month", [](Sag& s) { s.k.BeregnArt = 8; }, 64, 46},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        auto s = Sag::Standard();
        t.saet(*s);
        Beregn(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        EXPECT_EQ(Val(s->p.AntalAar), t.antal);
        EXPECT_EQ(Val(s->p.Aar[Val(s->p.AntalAar)].AlderAar), t.sidsteAlder);
    }
}

}  // namespace
