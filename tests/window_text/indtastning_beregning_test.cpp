// Typed values as a calculation meets them: the main form and the event page
// are filled as the user types, then the calculate command runs on them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "besked_fixture.h"
#include "calculation/Beregning.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "standard_form.h"
#include "support/OptagetVisning.h"
#include "window/text/Beregn.h"
#include "window/text/EndringDialog.h"
#include "window/text/HendelseForm.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/ResultGrids.h"
#include "window/text/presets.h"

namespace {

class IndtastningBeregning : public BeskedTest {
protected:
    void SetUp() override {
        BeskedTest::SetUp();
        Nulstil();
    }
    // The default case afresh, shown in a fresh form; no messages yet.
    void Nulstil() {
        beskeder.clear();
        Prognose.FejlAntal = 0;
        StandardSagIGlobale();
        SetBeregningsVisning(&visning);
        form = TKundeForm{};
        VisStartForm(form);
    }
    void TearDown() override {
        SetBeregningsVisning(nullptr);
        SletEndring(EndringAar);
        BeskedTest::TearDown();
    }
    // "Tilføj hændelse" with what is typed on the event page.
    bool TilfoejHendelse(int type, const char* dato, std::vector<const char*> felter) {
        THendelseIndtastning ind;
        ind.Type = type;
        ind.Dato = dato;
        for (std::size_t n = 0; n < felter.size(); ++n) ind.Felt[n + 1] = felter[n];
        return NyHendelse(ind, Hendelser, form.hendgrid);
    }
    // The calculate button; true when the results were shown.
    bool Beregn() {
        visning.kald.clear();
        CalcFromForm(0, [this] { ReadKundeForm(form, GlobaleFormRecords()); });
        return !visning.kald.empty() && visning.kald.back() == "current";
    }
    TPrognoseVisning Grids() { return ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, false); }
    std::string Alle() const {
        std::string s;
        for (const Besked& b : beskeder) s += b.Tekst + "|";
        return s;
    }

    OptagetVisning visning;
    TKundeForm form;
};

std::string Celle(const TGridSkrivning& g, int kol, int raekke) { return g.Celle(kol, raekke).value_or("<urørt>"); }

// A single payment by event into a case without premium: the year of the
// event shows the deposit typed, whatever of the tax-code parts is left blank.
TEST_F(IndtastningBeregning, ABlankTaxCodeDepositPaysNothing) {
    struct Tilfaelde {
        const char* skat2;
        const char* skat3;
    };
    const Tilfaelde tabel[] = {{"", ""}, {"0", "0"}, {"", "0"}, {"0", ""}, {" ", "  "}};
    std::vector<std::string> grid0;
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(std::string("'") + t.skat2 + "' '" + t.skat3 + "'");
        Nulstil();
        form.Tekst["tpremie"] = "0";
        ASSERT_TRUE(TilfoejHendelse(14, "10108", {"50000", "0", t.skat2, t.skat3})) << Alle();
        ASSERT_TRUE(Beregn()) << Alle();
        const TPrognoseVisning v = Grids();
        // row 2 is the year from 1.1.2008, the event's month
        EXPECT_EQ(Celle(v.depot, 2, 2), "    50.000");
        EXPECT_EQ(Celle(v.depot, 2, 3), "         0");
        std::vector<std::string> alle;
        for (int r = 1; r <= Prognose.AntalAar; ++r)
            for (int k = 1; k <= 36; ++k) alle.push_back(Celle(v.depot, k, r));
        if (grid0.empty()) grid0 = alle;
        EXPECT_EQ(alle, grid0);
    }
}

// A date typed with the day's leading zero dropped calculates as the six digits.
TEST_F(IndtastningBeregning, FiveDigitEventDatesCalculateAsSix) {
    struct Tilfaelde {
        const char* navn;
        int type;
        const char* dato[2];
        int felt;
        const char* felttekst[2];
    };
    const Tilfaelde tabel[] = {
        {"event date", 1, {"10108", "010108"}, 0, {"", ""}},
        {"spouse's birth date", 10, {"010110", "010110"}, 1, {"50570", "050570"}},
        {"child's birth date", 11, {"010110", "010110"}, 4, {"30405", "030405"}},
        {"award end", 6, {"010110", "010110"}, 1, {"10115", "010115"}},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        std::vector<std::string> grids[2];
        for (int i = 0; i < 2; ++i) {
            Nulstil();
            std::vector<const char*> felter(7, "");
            if (t.felt > 0) felter[static_cast<std::size_t>(t.felt - 1)] = t.felttekst[i];
            ASSERT_TRUE(TilfoejHendelse(t.type, t.dato[i], felter)) << Alle();
            ASSERT_TRUE(Beregn()) << Alle();
            const TPrognoseVisning v = Grids();
            for (int r = 1; r <= Prognose.AntalAar; ++r)
                for (int k = 0; k <= 12; ++k) grids[i].push_back(Celle(v.prognose, k, r));
        }
        EXPECT_EQ(grids[0], grids[1]);
    }
}

// An internal transfer with its amount left blank moves nothing: the results
// are those of 0 typed.
TEST_F(IndtastningBeregning, ATransferLeftBlankMovesNothing) {
    std::vector<std::string> grids[2];
    const char* beloeb[] = {"", "0"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(beloeb[i]);
        Nulstil();
        ASSERT_TRUE(TilfoejHendelse(18, "10108", {beloeb[i], "", "", ""})) << Alle();
        ASSERT_TRUE(Beregn()) << Alle();
        const TPrognoseVisning v = Grids();
        for (int r = 1; r <= Prognose.AntalAar; ++r)
            for (int k = 1; k <= 36; ++k) grids[i].push_back(Celle(v.depot, k, r));
    }
    EXPECT_EQ(grids[0], grids[1]);
}

// An amount whose øre no 64-bit integer holds is refused where it is typed:
// the parser's message, and no calculation.
TEST_F(IndtastningBeregning, AmountsBeyondTheLimitAreRefusedWhereTyped) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(TKundeForm&)> skriv;
        std::string besked;
    };
    const std::string bad = "Der er et tal som ikke er korrekt ";
    const std::vector<Tilfaelde> tabel = {
        {"premium", [](TKundeForm& f) { f.Tekst["tpremie"] = "3,9e29"; }, bad + "3.9E29"},  // the premium reads in capitals
        {"premium just past", [](TKundeForm& f) { f.Tekst["tpremie"] = "92233720368547758"; },
         bad + "92233720368547758"},
        {"premium as a share of the salary",
         [](TKundeForm& f) {
             f.Tekst["Tlon"] = "1e15";
             f.Tekst["tpremie"] = " l1e15 ";
         },
         bad + "L1E15"},
        {"salary", [](TKundeForm& f) { f.Tekst["Tlon"] = "-1e17"; }, bad + "-1e17"},
        {"deposit", [](TKundeForm& f) { f.Tekst["tindskud"] = "1e20"; }, bad + "1e20"},
        {"transferred reserve", [](TKundeForm& f) { f.Tekst["TResindskud"] = "1e300"; }, bad + "1e300"},
        {"benefit", [](TKundeForm& f) { f.Ydelse.SetCelle(1, 1, "1e18"); }, bad + "1e18"},
        {"part premium", [](TKundeForm& f) { f.Ydelse.SetCelle(2, 2, "9,3e16"); }, bad + "9.3e16"},
        {"dated deposit",
         [](TKundeForm& f) {
             f.Flueben["CValgIndskud"] = true;
             f.Tekst["vdag1"] = "01-06-09";
             f.Tekst["VInd1"] = "1e19";
         },
         bad + "1e19"},
        {"interest of the basis", [](TKundeForm& f) { f.Tekst["Cgrundlag"] = "1e17"; }, bad + "1e17"},
        {"a Makeham constant", [](TKundeForm& f) { f.makeham.SetCelle(1, 1, "1e30"); }, bad + "1e30"},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        Nulstil();
        t.skriv(form);
        EXPECT_FALSE(Beregn());
        EXPECT_TRUE(visning.kald.empty());
        ASSERT_EQ(beskeder.size(), 1u) << Alle();
        EXPECT_EQ(beskeder[0].Tekst, t.besked);
        EXPECT_EQ(beskeder[0].Type, mtError);
    }
    // an amount below the limit is taken as typed
    Nulstil();
    form.Tekst["tindskud"] = "1e16";
    Beregn();
    const float indskud = Kunde.Indskud;
    EXPECT_EQ(indskud, 1e16f);
    for (const Besked& b : beskeder) EXPECT_EQ(b.Tekst.find(bad), std::string::npos) << b.Tekst;
}

// An event amount past the limit is refused at entry, so the list never holds
// it and the calculation runs.
TEST_F(IndtastningBeregning, AnEventAmountPastTheLimitNeverReachesTheCalculation) {
    EXPECT_FALSE(TilfoejHendelse(16, "10108", {"1e300"}));
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Tekst, "Der er et tal som ikke er korrekt 1e300");
    EXPECT_EQ(+Hendelser.Antal, 0);
    beskeder.clear();
    ASSERT_TRUE(TilfoejHendelse(16, "10108", {"3000"})) << Alle();
    EXPECT_TRUE(Beregn()) << Alle();
    EXPECT_EQ(+Prognose.FejlAntal, 0) << Alle();
}

// Premium and deposit per tax code: one amount past the limit leaves them all.
struct SkrivSkat : ModalDialoger {
    int VisAendring(TAendringDialog& d) override {
        d.Reserve.SetCelle(1, 1, "700");
        d.Reserve.SetCelle(2, 3, "1e17");
        return AendringResultat(d, TAendringKnap::Knap3);
    }
    int VisFordeling(TFordelingDialog&) override { return FordelingCancel; }
};

TEST_F(IndtastningBeregning, ATaxCodeAmountPastTheLimitChangesNothing) {
    SkrivSkat svar;
    InstallModalDialoger(&svar);
    Kunde.PremieSkat.set(1, 1000.0f);
    TpremieDblClick();
    InstallModalDialoger(nullptr);
    EXPECT_EQ(Kunde.PremieSkat[1], 1000.0f);
    EXPECT_EQ(Kunde.IndskudSkat[3], 0.0f);
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Tekst, "Der er et tal som ikke er korrekt 1e17");
}

}  // namespace
