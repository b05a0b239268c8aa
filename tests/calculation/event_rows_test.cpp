// The event handlers on a projection context built by hand: what each does to
// the rows it is given.
#include <gtest/gtest.h>

#include <cmath>

#include "calculation/event_helpers.h"

namespace {

using U = THendelseUdfald;

// Checks how events change a projection: first the lookups by concession number, then the
// THendelseTrin handlers, last the engine call for one row. Most tests build a HaandKontekst, fill
// the work rows through W and the benefit records through Y, run one handler on the projection f
// and read the same rows back. A handler often has to update the work row and the record alike, so
// many tests check both. Errors are counted in the case, s->p, not returned. Tests that need real
// factors price the standard case with Tarifering instead.
TEST(HendelseUdfald, TablesByConcessionNumber) {
    struct Tilfaelde {
        TUdfald (*tabel)(int);
        int koncnr;
        U udfald;
        int nyt;
    };
    // Each line names its lookup because the outcome depends on the event as well as the number:
    // 115 is paid out as 130 on the insured's death, unchanged on disability and stopped on the
    // spouse's death. An outcome that gives no new number must return 0 in nyt.
    const Tilfaelde tabel[] = {
        {DodUdfald, 115, U::Udbetales, 130},      {DodUdfald, 515, U::Udbetales, 130},
        {DodUdfald, 162, U::Garanti, 195},        {DodUdfald, 610, U::Efterlevende, 210},
        {DodUdfald, 617, U::Efterlevende, 215},   {DodUdfald, 240, U::Efterlevende, 195},
        {DodUdfald, 213, U::Stoppes, 0},          {DodUdfald, 927, U::Stoppes, 0},
        {DodUdfald, 195, U::Uaendret, 0},         {DodUdfald, 110, U::Ukendt, 0},
        {DodUdfald, 1200, U::Ukendt, 0},          {InvalidUdfald, 315, U::Udbetales, 130},
        {InvalidUdfald, 417, U::Invalidepension, 210}, {InvalidUdfald, 419, U::Invalidepension, 215},
        {InvalidUdfald, 365, U::Garanti, 195},    {InvalidUdfald, 212, U::Stoppes, 0},
        {InvalidUdfald, 945, U::StoppesMed850, 0}, {InvalidUdfald, 115, U::Uaendret, 0},
        {EgtefelleDodUdfald, 908, U::Stoppes, 0}, {EgtefelleDodUdfald, 928, U::Uaendret, 0},
        {EgtefelleDodUdfald, 115, U::Stoppes, 0},
    };
    for (const auto& t : tabel) {
        const TUdfald u = t.tabel(t.koncnr);
        EXPECT_EQ(u.Udfald, t.udfald) << t.koncnr;
        EXPECT_EQ(u.NytKoncnr, t.nyt) << t.koncnr;
    }
}

TEST(HendelseUdfald, SpouseIndividualisationConditions) {
    struct Tilfaelde {
        int koncnr;
        bool gift;
        int a, sudl;
        int nyt;
    };
    // The lines vary one condition at a time, and 0 means no conversion. 715 converts at 50 with
    // end age 60, but not when married or when 60 is reached; 716 converts at 61 of 65 but not at
    // 55. 801 needs the end age reached, 65 and not 64, while 802 converts at 64 already.
    const Tilfaelde tabel[] = {
        {715, false, 50, 60, 115}, {715, true, 50, 60, 0},  {715, false, 60, 60, 0},  {716, false, 61, 65, 115},
        {716, false, 55, 65, 0},   {801, true, 65, 65, 610}, {801, true, 64, 65, 0},  {802, true, 64, 65, 610},
        {810, true, 70, 65, 610},  {810, false, 50, 65, 0},  {816, true, 50, 65, 617}, {818, true, 66, 65, 617},
        {821, true, 66, 65, 0},    {820, true, 50, 65, 0},
    };
    for (const auto& t : tabel)
        EXPECT_EQ(IndividualiserEPKoncnr(t.koncnr, t.gift, t.a, t.sudl), t.nyt) << t.koncnr << " " << t.a;
}

TEST(HendelseRaekker, SurrenderSharesThePieceCostByTheAccounts) {
    HaandKontekst h(2);
    h.f->AarSats(1).StkInds = 1000.0f;
    h.W(1)[ya::UltimoKonto] = 30000.0f;
    h.W(2)[ya::UltimoKonto] = 10000.0f;
    for (int c = 1; c <= 2; ++c) {
        h.W(c)[ya::Prm] = 100.0f;
        h.Y(c).Prm = 100.0f;
        h.Y(c).Koncnr = 115;
    }
    THendelseTrin(*h.f).ApplyHendelseTilbagekob();
    // The piece cost of 1000 is split by account over the total of 40000: row 1 bears 1000 x 30000
    // / 40000 = 750 and keeps 29250, row 2 bears 250 and keeps 9750.
    const float sum[] = {29250.0f, 9750.0f}, fradrag[] = {750.0f, 250.0f};
    for (int c = 1; c <= 2; ++c) {
        EXPECT_FLOAT_EQ(h.W(c)[ya::Sum], sum[c - 1]);
        EXPECT_FLOAT_EQ(+h.Y(c).Sum, sum[c - 1]);
        EXPECT_FLOAT_EQ(h.W(c)[ya::StkOmk], fradrag[c - 1]);
        EXPECT_FLOAT_EQ(h.W(c)[ya::TilbagekobSum], sum[c - 1]);
        EXPECT_EQ(+h.Y(c).Koncnr, 130);
        EXPECT_EQ(h.W(c)[ya::Prm], 0.0f);
        EXPECT_EQ(+h.Y(c).Prm, 0.0f);
    }
    EXPECT_EQ(+h.b->Kunde.Premie, 0.0f);
    // No group-life premium from two years below the current age up to 67.
    EXPECT_EQ(h.f->GruppelivNulFraAlder, 41);
}

TEST(HendelseRaekker, InternalTransferByReserveOrInEqualShares) {
    struct Tilfaelde {
        float res1, res2, tilgang1, tilgang2;
    };
    // With reserves of 30000 and 10000 the transfer of 10000 splits 7500 to 2500. A total of 0.005
    // is positive but counts as no reserve, so the rows get 5000 each instead of row 1 taking
    // everything.
    const Tilfaelde tabel[] = {{30000.0f, 10000.0f, 7500.0f, 2500.0f}, {0.005f, 0.0f, 5000.0f, 5000.0f}};
    for (const auto& t : tabel) {
        HaandKontekst h(2);
        TilfoejHendelse(*h.s, 18, {1, 6, 2010}, 10000.0f);
        h.W(1)[ya::Res] = t.res1;
        h.W(2)[ya::Res] = t.res2;
        // A balance already on the account shows that the transfer is added to it and does not
        // replace it.
        h.W(1)[ya::Konto] = 100.0f;
        THendelseTrin(*h.f).ApplyHendelseInternOverforsel(1);
        EXPECT_FLOAT_EQ(h.W(1)[ya::Konto], 100.0f + t.tilgang1);
        EXPECT_FLOAT_EQ(h.W(2)[ya::Konto], t.tilgang2);
    }
}

// Paid-up: each benefit becomes benefit x reserve / present value of its tax
// category and basis; negative reserves are covered as far as they can be.
TEST(HendelseRaekker, PaidUpByTaxCategoryAndBasis) {
    struct Raekke {
        int skat;
        float sum[2], res[2], passiv[2];
    };
    struct Tilfaelde {
        const char* navn;
        int grundlag;
        Raekke r[3];
        float nySum[3][2];
    };
    // First case: 1000 x 200 / 800 = 250 and 500 x 100 / 400 = 125, while tax category 0 ends at
    // nothing despite its reserve. Second: basis 1 covers the -100, leaving 500, so 1000 x 500 /
    // 1000 = 500. Third: category 1 lacks 500 in all, category 2 gives it from 800 and keeps 300,
    // so 1000 x 300 / 1000 = 300. Last: the -50 finds no cover and every benefit becomes 0.
    const Tilfaelde tabel[] = {
        {"two categories",
         1,
         {{1, {1000, 0}, {200, 0}, {800, 0}}, {2, {500, 0}, {100, 0}, {400, 0}}, {0, {300, 0}, {30, 0}, {60, 0}}},
         {{250, 0}, {125, 0}, {0, 0}}},
        // basis 2 of category 1 is negative: it is covered from basis 1 and pays nothing
        {"negative basis moves down",
         2,
         {{1, {1000, 1000}, {600, -100}, {1000, 500}}, {2, {100, 0}, {10, 0}, {20, 0}}, {3, {0, 0}, {0, 0}, {0, 0}}},
         {{500, 0}, {50, 0}, {0, 0}}},
        // category 1 negative in total: it pays nothing and takes its deficit from category 2's basis 1
        {"deficit taken from the next category",
         2,
         {{1, {1000, 1000}, {-300, -200}, {500, 500}}, {2, {1000, 0}, {800, 0}, {1000, 0}}, {3, {0, 0}, {0, 0}, {0, 0}}},
         {{0, 0}, {300, 0}, {0, 0}}},
        {"no reserve at all",
         1,
         {{1, {1000, 0}, {-50, 0}, {800, 0}}, {2, {500, 0}, {0, 0}, {400, 0}}, {3, {0, 0}, {0, 0}, {0, 0}}},
         {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& t : tabel) {
        HaandKontekst h(3, t.grundlag);
        // Set after the working copy was made with 3 rows, so the two counts differ and the check
        // at the end can tell which one was written to the case.
        h.s->k.AntalYdelser = 7;  // the case as entered had other rows
        for (int c = 1; c <= 3; ++c) {
            const Raekke& r = t.r[c - 1];
            h.Y(c).Skattekode = static_cast<std::uint8_t>(r.skat);
            h.Y(c).Prm = 50.0f;
            h.W(c)[ya::Prm] = 50.0f;
            h.W(c)[ya::Indbetalt] = 50.0f;
            for (int k = 1; k <= t.grundlag; ++k) {
                h.W(c).Grl(ya::SumGrl, k) = r.sum[k - 1];
                h.W(c).Grl(ya::ResGrl, k) = r.res[k - 1];
                h.W(c).Grl(ya::PassivGrl, k) = r.passiv[k - 1];
                h.W(c).Grl(ya::PrmGrl, k) = 25.0f;
            }
        }
        THendelseTrin(*h.f).ApplyHendelseFripolice();
        for (int c = 1; c <= 3; ++c) {
            float i_alt = 0.0f;
            for (int k = 1; k <= t.grundlag; ++k) {
                EXPECT_NEAR(h.W(c).Grl(ya::SumGrl, k), t.nySum[c - 1][k - 1], 1e-3) << t.navn << " row " << c;
                EXPECT_EQ(h.W(c).Grl(ya::PrmGrl, k), 0.0f);
                // The row total and the benefit record must both equal the sum over the bases, or
                // later steps would work from different benefits.
                i_alt += t.nySum[c - 1][k - 1];
            }
            EXPECT_NEAR(h.W(c)[ya::Sum], i_alt, 1e-3) << t.navn << " row " << c;
            EXPECT_NEAR(+h.Y(c).Sum, i_alt, 1e-3) << t.navn << " row " << c;
            EXPECT_EQ(h.W(c)[ya::Prm], 0.0f);
            EXPECT_EQ(h.W(c)[ya::Indbetalt], 0.0f);
            EXPECT_EQ(+h.Y(c).Prm, 0.0f);
        }
        EXPECT_EQ(+h.b->Kunde.Premie, 0.0f);
        EXPECT_EQ(+h.s->k.AntalYdelser, 3) << "the copy's row count goes to the case";
    }
}

TEST(HendelseRaekker, PremiumRegulationWithoutPremiumChangesNothing) {
    HaandKontekst h(1);
    TilfoejHendelse(*h.s, 16, {1, 6, 2010}, 3000.0f);
    // The handler is called without an event number, so the projection has to point at the event
    // itself.
    h.f->HendelseNr = 1;
    h.b->Kunde.Premie = 0.0f;
    // A rate already in place shows that the refused regulation leaves the year's rates alone,
    // although the event carries an amount of 3000.
    h.f->AarSats(1).PristalPremie = 0.02f;
    h.W(1)[ya::Sum] = 1000.0f;
    THendelseTrin(*h.f).ApplyHendelseReguleringPremie();
    EXPECT_EQ(+h.s->p.FejlAntal, 1);
    EXPECT_EQ(FejlLinje(h.s->p, 1), "Præmieregulering kan ikke foretages når der ikke er nogen præmie");
    EXPECT_FLOAT_EQ(h.f->AarSats(1).PristalPremie, 0.02f);
    EXPECT_EQ(h.W(1)[ya::Sum], 1000.0f);
}

// The refund of the rest of the instalment is an amount of its own for the
// month of the event; a deposit of that month keeps its own costs.
TEST(HendelseRaekker, RefundHeldBesideTheDepositForTheMonthOfTheEvent) {
    HaandKontekst h(2);
    h.f->RestAndel = 0.5f;
    h.W(1)[ya::Prm] = 100.0f;
    h.W(1)[ya::StkAndel] = 10.0f;
    h.W(2)[ya::Prm] = 40.0f;
    h.W(1)[ya::Indskud] = 2000.0f;
    THendelseTrin(*h.f).SetPremieFaktor();
    EXPECT_EQ(h.f->OmkFaktorAktiv, 1);
    // The refund is the unused share of premium and piece cost with its sign turned: -(100 + 10) x
    // 0.5 = -55 for row 1 and -(40 + 0) x 0.5 = -20 for row 2.
    EXPECT_FLOAT_EQ(h.f->HendelseRefusion(1), -55.0f);
    EXPECT_FLOAT_EQ(h.f->HendelseRefusion(2), -20.0f);
    EXPECT_EQ(h.W(1)[ya::Indskud], 2000.0f);

    h.f->AarSats(1).IndsFradrag = 0.03f;
    h.Y(1).Art = 1;
    h.Y(2).Art = 1;
    h.f->SetOmkostningFaktor();
    // Refund and deposit cost meet only in this sum: -55 + 0.03 x 2000 = 5. Had the refund been
    // booked into Indskud, the 3 per cent would have been taken of the wrong amount.
    EXPECT_FLOAT_EQ(h.W(1)[ya::PrmOmk], -55.0f + 0.03f * 2000.0f);
    EXPECT_FLOAT_EQ(h.W(2)[ya::PrmOmk], -20.0f);

    h.f->Dato.month = 7;  // the month after: no refund left
    EXPECT_EQ(h.f->HendelseRefusion(1), 0.0f);
    h.f->RestAndel = 0.0f;  // in a due month there is nothing to refund
    // Back in the month of the event, the date no longer rules a refund out, so the zero must come
    // from RestAndel.
    h.f->Dato.month = 6;
    THendelseTrin(*h.f).SetPremieFaktor();
    EXPECT_EQ(h.f->HendelseRefusion(1), 0.0f);
}

TEST(HendelseRaekker, AnnuityCertainKeepsTheClockAndIsBounded) {
    struct Tilfaelde {
        int n, forventet;
    };
    // A term of 255 years is cut to 66, which ends at age 43 + 66 = 109, still inside a factor
    // table that runs to 110.
    for (const Tilfaelde t : {Tilfaelde{10, 10}, Tilfaelde{255, 66}}) {
        HaandKontekst h(1);
        TKommutation& k1 = h.b->Kommutation[1];
        k1.AnnuitetSikker.V = 1.0 / 1.03;
        k1.AnnuitetSikker.Delta = std::log(1.03);
        THendelseTrin(*h.f).ConvertToGarantiAnnuity(1, t.n);
        EXPECT_EQ(+k1.Alder, 43);
        EXPECT_EQ(+k1.AlderMaaneder, 8);
        EXPECT_EQ(+h.Y(1).Sudl, 43 + t.forventet);
        // Present value of 1 a year paid continuously for n years, (1 - v^n) / delta; for 10 years
        // at 3 per cent about 0.2559 / 0.02956 = 8.66.
        const double a_n = (1.0 - std::pow(1.0 / 1.03, t.forventet)) / std::log(1.03);
        EXPECT_NEAR(h.f->FaktorVaerdi(1, Vaerdi, 1), a_n, 1e-9 * a_n);
        // Payments that are certain do not depend on survival, so the value after death must equal
        // the value in life.
        EXPECT_NEAR(h.f->FaktorVaerdi(1, VaerdiDod, 1), a_n, 1e-9 * a_n);
        // ends exactly n years after the event's month
        EXPECT_EQ(h.f->GarantiSlutMaaned[1], MaanedsNr(2010 + t.forventet, 6));
        // the running value meets the table at the next birthday
        const double naeste = h.f->FaktorVaerdi(1, Vaerdi, 1) + 4 * h.f->FaktorTilvaekst(1, Vaerdi, 1);
        // The clock stands at 43 years and 8 months, so four monthly steps lead to age 44, where
        // the running value has to agree with the table.
        EXPECT_NEAR(naeste, h.b->Faktor(1, 44, Vaerdi, 1), 1e-4);
    }
    // at the top of the factor table nothing is left to run
    HaandKontekst top(1);
    top.b->Kommutation[1].Alder = 110;
    THendelseTrin(*top.f).ConvertToGarantiAnnuity(1, 10);
    EXPECT_EQ(+top.Y(1).Sudl, 110);
    EXPECT_EQ(top.f->FaktorVaerdi(1, Vaerdi, 1), 0.0);
}

// Events that end or resize rows give them an index base the next regulation
// builds on; rows they leave alone keep theirs.
TEST(HendelseRaekker, IndexBaseFromTheCurrentYear) {
    HaandKontekst h(2);
    TilfoejHendelse(*h.s, 12, {1, 6, 2010});
    h.f->DodIndeks = 1.25f;
    h.Y(1).Koncnr = 195;  // runs on after the spouse's death
    h.Y(2).Koncnr = 810;
    for (int c = 1; c <= 2; ++c) {
        h.W(c)[ya::Sum] = 1000.0f;
        for (int y = SumAarFoerste; y <= SumAarSidste; ++y) h.f->SumAar(c, y) = 800.0;
    }
    THendelseTrin(*h.f).ApplyHendelse(12, 1);
    // The base is cleared from the year of the event onwards and the years before it stay. Row 1
    // runs on and keeps its base in 2010 too.
    EXPECT_EQ(h.f->SumAar(2, 2009), 800.0);
    EXPECT_EQ(h.f->SumAar(2, 2010), 0.0);
    EXPECT_EQ(h.f->SumAar(2, 2089), 0.0);
    EXPECT_EQ(h.f->SumAar(1, 2010), 800.0);

    // resized: the new benefit over the index of its kind
    HaandKontekst p(2);
    p.f->DodIndeks = 1.25f;
    p.f->InvIndeks = 1.6f;
    for (int c = 1; c <= 2; ++c) {
        p.Y(c).Skattekode = 1;
        p.Y(c).Art = static_cast<std::uint8_t>(c);
        p.W(c).Grl(ya::SumGrl, 1) = 1000.0f;
        p.W(c).Grl(ya::ResGrl, 1) = 100.0f;
        p.W(c).Grl(ya::PassivGrl, 1) = 200.0f;
        p.W(c)[ya::Sum] = 1000.0f;
    }
    THendelseTrin(*p.f).ApplyHendelse(1, 1);
    // Both rows share one tax category and basis, so their figures are pooled: 1000 x (100 + 100)
    // / (200 + 200) = 500.
    EXPECT_FLOAT_EQ(p.W(1)[ya::Sum], 500.0f);
    EXPECT_NEAR(p.f->SumAar(1, 2010), 500.0 / 1.25, 1e-9);
    // The kind of the row picks the index: Art 1 uses DodIndeks, 500 / 1.25 = 400, and Art 2 uses
    // InvIndeks, 500 / 1.6 = 312.5. The tolerance is wider here because 1.6 has no exact float
    // value, while 1.25 has.
    EXPECT_NEAR(p.f->SumAar(2, 2030), 500.0 / 1.6f, 1e-4);
}

TEST(HendelseRaekker, AFullCaseFailsOnAnyEventAndKeepsItsLastRow) {
    HaandKontekst h(15);
    h.b->Kunde.Navn.set("Hansen");
    for (int c = 1; c <= 15; ++c) {
        h.W(c)[ya::Sum] = 100.0f;
        h.Y(c).Koncnr = 810;
    }
    THendelseTrin t(*h.f);
    t.ApplyHendelse(3, 1);
    EXPECT_EQ(+h.s->p.FejlAntal, 1);
    EXPECT_EQ(FejlLinje(h.s->p, 1), "Hansen Har oprettet for mange grundformer beregning fejlbehæftet.");
    EXPECT_EQ(+h.b->Kunde.BeregnArt, 0);

    // NyRaekke still hands out number 16 when all 15 rows are taken; the refusal comes from
    // CopyGrundform, which reports the number of the source row and leaves row 15 and the row
    // count as they were. Callers have to heed its false result.
    EXPECT_EQ(t.NyRaekke(), 16);
    EXPECT_FALSE(t.CopyGrundform(3, 16, 0, 1.0));
    EXPECT_EQ(FejlLinje(h.s->p, 2), "Hansen Har oprettet for mange grundformer 810");
    EXPECT_EQ(+h.Y(15).Koncnr, 810);
    EXPECT_EQ(+h.b->Kunde.AntalYdelser, 15);
}

TEST(HendelseRaekker, NoBenefitLeftEndsTheProjection) {
    HaandKontekst h(2);
    h.W(1)[ya::Sum] = 100.0f;
    h.Y(1).Koncnr = 115;
    h.Y(2).Koncnr = 195;
    // The 115 row is stopped by the spouse's death. The 195 row would run on but has no benefit,
    // so nothing is left to project and BeregnArt goes to 99.
    THendelseTrin(*h.f).ApplyHendelse(12, 1);
    EXPECT_EQ(+h.b->Kunde.BeregnArt, 99);
}

TEST(HendelseRaekker, ReleasedPartBonusGoesToTheRowsByValue) {
    HaandKontekst h(3);
    for (int c = 1; c <= 3; ++c) h.W(c)[ya::Sum] = 1000.0f;
    h.f->FaktorVaerdi(1, Vaerdi, 1) = 3.0;
    h.f->FaktorVaerdi(2, Vaerdi, 1) = 1.0;
    h.Y(3).Koncnr = 130;  // a payout takes no part
    h.f->FaktorVaerdi(3, Vaerdi, 1) = 5.0;
    h.W(2)[ya::DodTilgang] = 10.0f;
    h.W(3)[ya::Delbonus] = 7.0f;
    THendelseTrin t(*h.f);
    // R is the pool of released part bonus. It is filled by hand here because no handler has run
    // to release anything.
    t.R = 400.0;
    t.DistributeDelbonus();
    // The weights are benefit x value, 3000 and 1000, so the 400 splits 300 to 100. The payout row
    // is left out of the weights, and its old 7 is cleared.
    EXPECT_FLOAT_EQ(h.W(1)[ya::Delbonus], 300.0f);
    EXPECT_FLOAT_EQ(h.W(1)[ya::Omfordeling], 300.0f);
    EXPECT_EQ(h.W(1)[ya::DodTilgang], 0.0f);
    // Row 2 already had a DodTilgang of 10 and gets its 100 added there as well; row 1 had none
    // and stays at 0.
    EXPECT_FLOAT_EQ(h.W(2)[ya::DodTilgang], 110.0f);
    EXPECT_EQ(h.W(3)[ya::Delbonus], 0.0f);
}

TEST(HendelseRaekker, DeathByConcessionNumber) {
    // End age and number decide together. 236 with end age 43 is already past it and becomes 195
    // for 5 more years, ending at 48, while with end age 50 it stops and keeps its number. 116
    // behaves alike: 40 gives 130 with end age 41, 50 stops. 115 is paid out either way, and 44 is
    // raised to 45.
    struct Tilfaelde {
        int koncnr, sudl, evt;
        float sum;
        int nytKoncnr, nySudl;
        bool stoppet;
    };
    // the insured is 43
    const Tilfaelde tabel[] = {
        {236, 43, 5, 1000.0f, 195, 48, false},  // past its end age: as 235
        {236, 50, 5, 1000.0f, 236, 50, true},
        {116, 40, 0, 1000.0f, 130, 41, false},  // past its end age: as 115, and raised by one
        {116, 50, 0, 1000.0f, 116, 50, true},
        {115, 44, 0, 1000.0f, 130, 45, false},  // one year left: raised by one
        {115, 50, 0, 1000.0f, 130, 50, false},
        {195, 50, 0, 1000.0f, 195, 50, false},
    };
    for (const auto& t : tabel) {
        HaandKontekst h(1);
        h.Y(1) = TYdelse{};
        h.Y(1).Koncnr = t.koncnr;
        h.Y(1).Sudl = t.sudl;
        h.Y(1).Evt = t.evt;
        h.Y(1).Sum = t.sum;
        h.Y(1).Grundlag = 1;
        h.W(1)[ya::Sum] = t.sum;
        h.W(1)[ya::Res] = 10.0f;
        THendelseTrin(*h.f).ApplyHendelseDod();
        EXPECT_EQ(+h.Y(1).Koncnr, t.nytKoncnr) << t.koncnr << " " << t.sudl;
        EXPECT_EQ(+h.Y(1).Sudl, t.nySudl) << t.koncnr << " " << t.sudl;
        EXPECT_EQ(h.W(1)[ya::Sum] == 0.0f, t.stoppet) << t.koncnr << " " << t.sudl;
        EXPECT_EQ(+h.s->p.FejlAntal, 0);
    }
}

TEST(HendelseRaekker, DeathReportsARowWithoutAnOutcomeOnlyWhenItHasABenefit) {
    // Number 110 has no outcome in the death table. That is reported only if a benefit depends on
    // it, so empty rows do not fill the error list.
    for (const float sum : {0.0f, 5000.0f}) {
        HaandKontekst h(2);
        h.Y(1).Koncnr = 110;
        h.W(1)[ya::Sum] = sum;
        h.Y(2).Koncnr = 115;
        h.W(2)[ya::Sum] = 1000.0f;
        THendelseTrin(*h.f).ApplyHendelseDod();
        if (sum == 0.0f) {
            EXPECT_EQ(+h.s->p.FejlAntal, 0);
        } else {
            ASSERT_EQ(+h.s->p.FejlAntal, 1);
            EXPECT_EQ(FejlLinje(h.s->p, 1), "navn1   110 ikke kendt koncnr til beregning af dødhændelse");
        }
        EXPECT_EQ(+h.Y(1).Koncnr, 110);
        // An unknown number does not break off the handling: the row after it still gets its
        // outcome.
        EXPECT_EQ(+h.Y(2).Koncnr, 130);
    }
}

TEST(HendelseRaekker, DisabilityStopsTheChildrensRowsWithA942) {
    HaandKontekst h(5);
    const int koncnr[] = {942, 850, 115, 850, 123};
    for (int c = 1; c <= 5; ++c) {
        h.Y(c).Koncnr = koncnr[c - 1];
        h.W(c)[ya::Sum] = 1000.0f;
        h.W(c)[ya::Prm] = 10.0f;
    }
    THendelseTrin(*h.f).ApplyHendelseInvalid();
    for (int c = 1; c <= 5; ++c) {
        // Only the 115 row keeps its benefit. Both 850 rows stop because a 942 row is present,
        // whereas the premium ends on all five rows.
        EXPECT_EQ(h.W(c)[ya::Sum], c == 3 ? 1000.0f : 0.0f) << c;
        EXPECT_EQ(h.W(c)[ya::Prm], 0.0f) << c;
    }
    EXPECT_EQ(+h.b->Kunde.Regulering, 0);
}

// Disability by concession number on the default bases, the insured below 60:
// a 417 row as entered pays a whole year's benefit on top in its first month.
TEST(HendelseRaekker, DisabilityByConcessionNumber) {
    struct Tilfaelde {
        int koncnr, evt;
        int nytKoncnr;
        float udbetaltAfSum;  // the month's payment per unit of benefit
        bool sumBeholdt;
    };
    const Tilfaelde tabel[] = {
        {415, -1, 215, 1.0f / 12.0f, true},      {417, -1, 210, 1.0f + 1.0f / 12.0f, true},
        {365, 0, 195, 0.0f, false},              {365, 5, 195, 1.0f / 12.0f, true},
        {315, 0, 130, 0.0f, true},               {125, -1, 125, 0.0f, true},
    };
    for (const auto& t : tabel) {
        auto s = Sag::Standard();
        s->y[2].Koncnr = t.koncnr;
        s->y[2].Evt = t.evt;
        Tarifering r(*s);
        ASSERT_EQ(+s->p.FejlAntal, 0) << t.koncnr;
        // The expected figures hold for an insured below 60, so a change of the standard case must
        // fail here and not in the amounts.
        ASSERT_LT(r.f->Alder(), 60);
        TArbRaekke& w = r.f->W(2);
        w[ya::Sum] = r.b->Ydelser[2].Sum;
        w.Grl(ya::SumGrl, 1) = r.b->Ydelser[2].Sum;
        w[ya::Res] = 10.0f;
        const float sum = w[ya::Sum];
        // The tolerance below is relative to sum, and with a benefit of 0 the kept and the stopped
        // rows would look the same.
        ASSERT_GT(sum, 0.0f) << t.koncnr;
        THendelseTrin(*r.f).ApplyHendelseInvalid();
        EXPECT_EQ(+r.b->Ydelser[2].Koncnr, t.nytKoncnr) << t.koncnr;
        EXPECT_EQ(w[ya::Sum], t.sumBeholdt ? sum : 0.0f) << t.koncnr;
        // Payment is measured against the benefit after the event. 417 pays 1 + 1/12 of it, 415
        // one month's 1/12; 365 without guarantee years has lost its benefit, so its payment is 0
        // as well.
        EXPECT_NEAR(w[ya::Udbetalt], t.udbetaltAfSum * w[ya::Sum], 1e-6f * sum) << t.koncnr;
        EXPECT_EQ(w[ya::Prm], 0.0f) << t.koncnr;
        EXPECT_EQ(+r.b->Kunde.Regulering, 0);
        EXPECT_EQ(+r.b->Kunde.Ressikring, 0);
        EXPECT_EQ(+s->k.Ressikring, 1);  // the case as entered keeps its guarantee
    }
}

TEST(HendelseRaekker, SpouseDeathStopsAllButTheSurvivingRows) {
    HaandKontekst h(4);
    const int koncnr[] = {195, 115, 908, 909};
    for (int c = 1; c <= 4; ++c) {
        h.Y(c).Koncnr = koncnr[c - 1];
        h.W(c)[ya::Sum] = 1000.0f;
        h.W(c)[ya::Delbonus] = 5.0f;
    }
    THendelseTrin t(*h.f);
    t.ApplyHendelseDodEgtefelle();
    const float sum[] = {1000.0f, 0.0f, 0.0f, 1000.0f};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(h.W(c)[ya::Sum], sum[c - 1]) << c;
    // The two stopped rows release 5 each. The handler only collects this in R; spreading it is
    // left to DistributeDelbonus, so row 1 still has its own 5.
    EXPECT_DOUBLE_EQ(t.R, 10.0);  // released, not spread
    EXPECT_EQ(h.W(1)[ya::Delbonus], 5.0f);
}

// The split by a filled distribution table (nothing in the system fills it):
// two equal parts of a 115 row merge again into one new row that takes the
// row's account; a full case refuses the parts it has no room for.
TEST(HendelseRaekker, SplitByADistributionTable) {
    // 4 is the standard case with ample room; 14 leaves a single free row before the limit of 15.
    for (const int raekker : {4, 14}) {
        auto s = Sag::Standard();
        for (int c = 5; c <= raekker; ++c) {
            s->y[c] = s->y[2];
            s->y[c].Sum = 1000.0f;
        }
        s->k.AntalYdelser = raekker;
        Tarifering t(*s);
        ASSERT_EQ(+s->p.FejlAntal, 0) << raekker;
        for (int c = 1; c <= raekker; ++c) {
            t.f->W(c)[ya::Sum] = t.b->Ydelser[c].Sum;
            t.f->W(c).Grl(ya::SumGrl, 1) = t.b->Ydelser[c].Sum;
        }
        t.f->W(1)[ya::Konto] = 1000.0f;
        TDeling& d = s->p.Deling[1];
        d.AntalDele = 2;
        for (int j = 1; j <= 2; ++j) {
            d.Koncnr[j] = 115;
            d.Andel[j] = 0.5f;
            d.Evt[j] = 10;
        }
        THendelseTrin(*t.f).SplitGrundformer();
        const int n = raekker + 1;
        ASSERT_EQ(RowCount(t.b->Kunde), n) << raekker;
        EXPECT_EQ(+s->k.AntalYdelser, n) << raekker;
        EXPECT_EQ(+t.b->Ydelser[n].Koncnr, 115);
        EXPECT_EQ(t.f->W(1)[ya::Sum], 0.0f);
        EXPECT_EQ(t.f->W(1)[ya::Konto], 0.0f);
        if (raekker == 4) {
            // Each half of the 600000 is 300000, and the second merges with the first because
            // number and terms agree. With 14 rows the first half takes the last free row and the
            // second is refused, so 300000 stands there with one error.
            EXPECT_FLOAT_EQ(t.f->W(n)[ya::Sum], 600000.0f);
            EXPECT_FLOAT_EQ(t.f->W(n)[ya::Konto], 1000.0f);
            EXPECT_EQ(+s->p.FejlAntal, 0);
        } else {
            EXPECT_FLOAT_EQ(t.f->W(n)[ya::Sum], 300000.0f);
            EXPECT_EQ(+s->p.FejlAntal, 1);
            EXPECT_EQ(FejlLinje(s->p, 1), "navn1 Har oprettet for mange grundformer 115");
        }
    }
}

// The engine for one row inside the projection works on the pass's blocks:
// the clock and a survivor switch stay, the other rows' factors and tax
// categories stay, and only the co-insured's columns are built again.
TEST(HendelseRaekker, OneRowEngineCallKeepsThePass) {
    auto s = Sag::Standard();
    Tarifering t(*s);
    ASSERT_EQ(+s->p.FejlAntal, 0);
    TKommutation& k1 = t.b->Kommutation[1];
    k1.Alder = 50;
    k1.AlderMaaneder = 7;
    const double skiftet = k1.MyDody[60];
    // Imitates a survivor switch made earlier in the pass: the insured's column holds a value from
    // the co-insured's, which a full rebuild would overwrite.
    k1.MyDod[60] = skiftet;
    const double dody70 = k1.MyDody[70];
    const float faktor1 = t.b->Faktor(1, 55, Vaerdi, 1);
    // A mark on another row; preparing all rows afresh would replace it.
    t.b->Ydelser[2].Skattekode = 7;
    t.b->Kunde.Lbr2 = 2;  // a spouse known from now on
    t.b->Kunde.Fodt2 = {1, 1, 1960};
    k1.AlderForskel = 1960 - 1966;
    // With row 4 emptied, any factor found afterwards must come from the call below.
    for (int a = 1; a <= 110; ++a) t.b->Faktor(4, a, Vaerdi, 1) = 0.0f;

    THendelseTrin(*t.f).BeregnEnRaekke(4);
    EXPECT_EQ(+k1.Alder, 50);
    EXPECT_EQ(+k1.AlderMaaneder, 7);
    EXPECT_EQ(k1.MyDod[60], skiftet);
    // The co-insured's birth year has changed, so this column must differ from the value taken
    // before.
    EXPECT_NE(k1.MyDody[70], dody70);
    EXPECT_GT(k1.MyDody[70], 0.0);
    EXPECT_EQ(t.b->Faktor(1, 55, Vaerdi, 1), faktor1);
    EXPECT_EQ(+t.b->Ydelser[2].Skattekode, 7);
    EXPECT_GT(t.b->Faktor(4, 50, Vaerdi, 1), 0.0f);  // valued from the age of the clock
    // Ages below the clock's 50 are not valued, so the cleared 0 is still there.
    EXPECT_EQ(t.b->Faktor(4, 49, Vaerdi, 1), 0.0f);
}

}  // namespace
