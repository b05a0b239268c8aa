// The graph commands: the block of a calculated case, the graph settings and
// the state of the shown results afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "exchange/Eksport.h"
#include "exchange/Grafik.h"
#include "format/Format.h"
#include "platform/RecordingRegneark.h"
#include "records/DecU.h"
#include "window/text/Grafik.h"
#include "window/text/presets.h"
#include "support/OptagetVisning.h"

namespace {

using Iagttager = OptagetVisning;

// Runs the graph commands against a recorder in place of the spreadsheet. The case, the events and
// the pending change are globals, so SetUp puts them back to a known state before each test;
// otherwise one test's settings would reach the next.
class Grafik : public ::testing::Test {
protected:
    RecordingRegneark regneark;
    Iagttager iagttager;
    std::vector<std::string> beskeder;
    const std::string skabelon = "/prog/grafik123.xlsx";

    void SetUp() override {
        ResetKunde(Selskab);
        SetStandardGrundlag(0.05f);
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        SletEndring(EndringAar);
        Kunde.Begynd = TDato{1, 1, 2024};
        Kunde.StartExcel = 0;  // the graphs do not look at it
        // Has to lie in "/prog", the folder that the tests pass to ShowGrafik.
        regneark.Skabeloner = {skabelon};
        InstallRegneark(&regneark);
        SetBeregningsVisning(&iagttager);
        VisningsMode = 1;
        SetDialogSink([this](const std::string& t, int) { beskeder.push_back(t); });
    }
    void TearDown() override {
        // The hooks point into this fixture object, which is destroyed after TearDown; left in
        // place, they would dangle in the next test.
        InstallRegneark(nullptr);
        SetBeregningsVisning(nullptr);
        SetDialogSink(nullptr);
        VisningsMode = 0;
        SletEndring(EndringAar);
    }
    const TRegnearkBlok& Sendt() {
        // Static, since the method hands out a reference and needs something that outlives the
        // call when no block was written.
        static const TRegnearkBlok tom(0, 0);
        return regneark.Skrevet.empty() ? tom : regneark.Skrevet.back().Blok;
    }
    static std::string Tekst(const TRegnearkBlok& b, int r, int k) { return b.Celle(r, k).Tekst; }
};

TEST(GrafikHeltal, PlusFortyNineHundredthsThenTruncated) {
    // The result is trunc(v + 0.49): 10.5 gives 10.99 and so 10, 10.51 gives 11.00 and so 11.
    // Truncation goes towards zero, so -10.7 becomes -10.21 and then -10, and -1.5 becomes -1.01
    // and then -1.
    const std::pair<long double, double> tilfaelde[] = {
        {10.5L, 10}, {10.51L, 11}, {10.0L, 10}, {0.5L, 0}, {-10.7L, -10}, {-0.3L, 0}, {-1.5L, -1}, {1234.52L, 1235},
    };
    for (const auto& [v, heltal] : tilfaelde) EXPECT_EQ(GrafikHeltal(v), heltal) << static_cast<double>(v);
}

TEST(GrafikBlok, RowsAgesSumsAndTheYearFraction) {
    auto p = std::make_unique<TPrognose>();
    std::memset(static_cast<void*>(p.get()), 0, sizeof *p);
    TKunde k{};
    k.AntalYdelser = 2;
    k.Begynd = TDato{1, 12, 2024};
    p->AntalAar = 65;  // more years than the graph shows
    for (int i = 1; i <= 65; ++i) {
        TPrognoseAar& a = p->Aar[i];
        a.AlderAar = 40 + i;
        a.AlderMaaneder = i % 12;
        a.Total.Kobekraft() = 0.5f;
        for (int c = 1; c <= 2; ++c) {
            a.Ydelse[c].Indbetalt = c == 1 ? 100.25f : 0.25f;  // 100.5: the .5 goes down
            a.Ydelse[c].DodRisiko1 = -3.0f;
            a.Ydelse[c].InvRisiko1 = -2.35f;  // -10.7 in all: -10
            a.Ydelse[c].Res = 1000.0f;
            a.Ydelse[c].RisikoSumDod = 500.0f;
            a.Ydelse[c].Konto = 7.0f;
        }
        a.Ydelse[3].Indbetalt = 1e6f;  // past the case's count: not summed
    }
    const TRegnearkBlok risiko = BygGrafikBlok(GrafikRisiko, false, *p, k);
    // One heading row and 60 of the 65 years.
    EXPECT_EQ(risiko.Raekker(), 61);
    EXPECT_EQ(risiko.Celle(0, 0), TRegnearkCelle::AfTekst("Alder"));
    EXPECT_EQ(risiko.Celle(0, 1), TRegnearkCelle::AfTekst("Gennemsnit"));
    EXPECT_EQ(risiko.Celle(0, 2), TRegnearkCelle::AfTekst("1-orden"));
    EXPECT_EQ(risiko.Celle(0, 3), TRegnearkCelle::AfTekst("2-orden"));
    ASSERT_EQ(risiko.Celle(0, 4).Type, TRegnearkCelle::Art::Tal);
    // A start on 1 December leaves 11 months of 30 days behind it, 330 / 360 of the year, so about
    // 0.083 remains.
    EXPECT_NEAR(risiko.Celle(0, 4).Tal, 1.0 - 330.0 / 360.0, 1e-12);
    EXPECT_EQ(risiko.Celle(1, 0), TRegnearkCelle::AfTekst("41-1"));
    EXPECT_EQ(risiko.Celle(5, 0), TRegnearkCelle::AfTekst("45-5"));
    EXPECT_EQ(risiko.Celle(1, 1), TRegnearkCelle::AfTal(100));
    // Rounding comes after the sum. Each cover alone would give -5.35, which becomes -4.86 and
    // then -4, and so -8 for the two.
    EXPECT_EQ(risiko.Celle(1, 2), TRegnearkCelle::AfTal(-10));
    // Row 60 is the last year shown: age 40 + 60, and 60 % 12 gives month 0.
    EXPECT_EQ(risiko.Celle(60, 0), TRegnearkCelle::AfTekst("100-0"));
    EXPECT_EQ(risiko.Celle(1, 4).Type, TRegnearkCelle::Art::Tom);

    const TRegnearkBlok saldo = BygGrafikBlok(GrafikSaldo, true, *p, k);
    EXPECT_EQ(saldo.Celle(0, 1), TRegnearkCelle::AfTekst("Reserve"));
    EXPECT_EQ(saldo.Celle(0, 2), TRegnearkCelle::AfTekst("Konto"));
    EXPECT_EQ(saldo.Celle(0, 3), TRegnearkCelle::AfTekst("Dødsrisiko"));
    EXPECT_EQ(saldo.Celle(1, 1), TRegnearkCelle::AfTal(1000));  // 2000 x 0.5
    EXPECT_EQ(saldo.Celle(1, 2), TRegnearkCelle::AfTal(7));
    // (2000 + 1000) x 0.5: the column stacks RisikoSumDod on top of Res.
    EXPECT_EQ(saldo.Celle(1, 3), TRegnearkCelle::AfTal(1500));

    k.Begynd = TDato{1, 1, 2024};
    // From 1 January no part of the year has passed, so the whole of it, 1.0, remains.
    EXPECT_EQ(BygGrafikBlok(GrafikSaldo, false, *p, k).Celle(0, 4), TRegnearkCelle::AfTal(1.0));
    p->AntalAar = 3;
    // With 3 years the row behind the third is empty, although the record of year 4 still holds
    // amounts.
    const TRegnearkBlok kort = BygGrafikBlok(GrafikSaldo, false, *p, k);
    EXPECT_EQ(kort.Celle(3, 0).Type, TRegnearkCelle::Art::Tekst);
    EXPECT_EQ(kort.Celle(4, 0).Type, TRegnearkCelle::Art::Tom);
}

TEST(GrafikTitel, KindAndDeflation) {
    EXPECT_EQ(GrafikTitel(GrafikRisiko, false), "Fremvisning af risiko præmier");
    EXPECT_EQ(GrafikTitel(GrafikRisiko, true), "Fremvisning af risiko præmier(deflateret)");
    EXPECT_EQ(GrafikTitel(GrafikSaldo, false), "Fremvisning af saldo og reserve");
    EXPECT_EQ(GrafikTitel(GrafikSaldo, true), "Fremvisning af saldo og reserve(deflateret)");
}

TEST_F(Grafik, CalculatedCaseFillsDataAndMarksTheResultsStale) {
    ShowGrafik(GrafikRisiko, false, false, [] {}, "/prog");
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    const std::vector<std::string> ops = {"Forbind", "GoerSynlig", "NyMappe " + skabelon, "VaelgArk graf",
                                          "SetTitel Fremvisning af risiko præmier", "SkrivBlok data a1:e61", "Slip"};
    EXPECT_EQ(regneark.Operationer(), ops);
    // Unary plus makes a plain copy of the value, so EXPECT_EQ does not bind a reference to the
    // record's field. These three settings are the graph's own and are still in Kunde after the
    // command.
    EXPECT_EQ(+Kunde.FellesAar, 2100);
    EXPECT_EQ(+Kunde.BonusAnv, 2);
    EXPECT_EQ(+Kunde.IkkePensordning, 0);
    const TRegnearkBlok& b = Sendt();
    const int n = std::min(60, static_cast<int>(Prognose.AntalAar));
    ASSERT_GT(n, 0);
    // Repeats the block's sum in long double, with 0.49 added before truncation, so that the cell
    // must match exactly.
    long double s1 = 0;
    for (int c = 1; c <= RowCount(Kunde); ++c) s1 += Prognose.Aar[1].Ydelse[c].Indbetalt;
    EXPECT_EQ(b.Celle(1, 1), TRegnearkCelle::AfTal(std::trunc(static_cast<double>(s1 + 0.49L))));
    EXPECT_EQ(Tekst(b, 1, 0), std::to_string(Prognose.Aar[1].AlderAar) + "-" +
                                  std::to_string(Prognose.Aar[1].AlderMaaneder));
    EXPECT_EQ(b.Celle(n, 0).Type, TRegnearkCelle::Art::Tekst);
    EXPECT_EQ(b.Celle(n + 1, 0).Type, TRegnearkCelle::Art::Tom);
    // The case's own settings differ from the graph's: its results are not shown any more.
    ASSERT_FALSE(iagttager.kald.empty());
    EXPECT_EQ(iagttager.kald.back(), "stale");
}

TEST_F(Grafik, WithTheCasesOwnSettingsTheResultsStayCurrent) {
    // The callback gives the case the same three values that the graph uses. Nothing differs
    // afterwards, so the shown results still count as current.
    ShowGrafik(GrafikSaldo, false, false, [] {
        Kunde.FellesAar = 2100;
        Kunde.BonusAnv = 2;
        Kunde.IkkePensordning = 0;
    }, "/prog");
    ASSERT_FALSE(iagttager.kald.empty());
    EXPECT_EQ(iagttager.kald.back(), "current");
}

TEST_F(Grafik, DeflatedFirstRowAgreesWithTheUndeflated) {
    ShowGrafik(GrafikRisiko, false, false, [] {}, "/prog");
    ShowGrafik(GrafikRisiko, true, false, [] {}, "/prog");
    ASSERT_EQ(regneark.Skrevet.size(), 2u);
    const TRegnearkBlok& a = regneark.Skrevet[0].Blok;
    const TRegnearkBlok& d = regneark.Skrevet[1].Blok;
    // Holds as long as the purchasing power of year 1 leaves the rounded amounts as they are.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(a.Celle(1, k), d.Celle(1, k)) << k;
    // One run records 7 operations, so index 11 is the fifth of the second run, 7 + 4.
    EXPECT_EQ(regneark.Operationer()[11], "SetTitel Fremvisning af risiko præmier(deflateret)");
}

TEST_F(Grafik, FirstYearsAndThePendingChangeReachTheCalculation) {
    MarkerEndring(EndringAar);
    // The -1 tells a callback that never ran from one that saw wrong values.
    int genberegn = -1, dag65 = -1;
    // The last callback takes the place of the calculation and looks at what was prepared for it.
    // With the third argument true, GenberegnAar is the year of Begynd, 2024, and the mark set on
    // EndringAar is found in year slot 65.
    ShowGrafik(GrafikSaldo, false, true, [] {}, "/prog", [&] {
        genberegn = Kunde.GenberegnAar;
        dag65 = Prognose.Aar[65].Dag;
        Prognose.AntalAar = 0;
        Prognose.FejlAntal = 0;
    });
    EXPECT_EQ(genberegn, 2024);
    EXPECT_EQ(dag65, EndringMaerke);
}

TEST_F(Grafik, AnInputErrorMakesNoWorkbook) {
    bool beregnet = false;
    // The text "x" raises an input error while the settings are read. The command stops there: no
    // calculation and no call on the spreadsheet, not even Forbind.
    ShowGrafik(GrafikRisiko, false, false, [] { TextToInt("x"); }, "/prog", [&] { beregnet = true; });
    EXPECT_FALSE(beregnet);
    EXPECT_TRUE(regneark.Kald.empty());
}

TEST_F(Grafik, FailureGivesTheMessageWithThePath) {
    // The recorder fails at the named step, and the user gets one message with the full path of
    // the template.
    regneark.FejlVed = "NyMappe";
    ShowGrafik(GrafikRisiko, false, false, [] {}, "/prog");
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0], "Fejl i kald til Excel\nMuligvis findes filen " + skabelon + " ikke");
}

TEST_F(Grafik, AssumptionsOnlyWithoutAnInputError) {
    Kunde.StartExcel = 1;
    const std::string i_mappen = MappeSti("", SkabelonNavn);
    regneark.Skabeloner = {i_mappen};
    // StartExcel is 1 in both calls, so the empty list comes from the input error alone. The
    // second call gets through without a reset in between, so an earlier error does not hold it
    // back.
    VisForudsaetninger([] { Kunde.StartExcel = 1; TextToInt("x"); }, [] { return std::string("a;\n"); });
    EXPECT_TRUE(regneark.Operationer().empty());
    VisForudsaetninger([] { Kunde.StartExcel = 1; }, [] { return std::string("a;\n"); });
    ASSERT_EQ(regneark.Operationer().size(), 7u);
    EXPECT_EQ(regneark.Operationer()[4], "SetTitel Forudsætninger for prognose");
}

}  // namespace
