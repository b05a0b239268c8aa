// Survivor-number, zero-coupon curve and group-life files read into the tables.
#include <fstream>

#include "platform/ScriptedDialoger.h"
#include "side_fixture.h"
#include "window/text/SatsFiler.h"

namespace {

class SatsFil : public SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        InstallDialoger(&dialoger);
    }
    void TearDown() override {
        InstallDialoger(nullptr);
        SideTest::TearDown();
    }
    static void Skriv(const std::string& navn, const std::string& tekst) {
        std::ofstream(navn, std::ios::binary) << tekst;
    }
    float Lx(int basis, int aar, int trin) const { return sag->s.Grundlag[basis].Satser[aar].Knaekgraense(trin); }
    ScriptedDialoger dialoger;
};

TEST_F(SatsFil, SurvivorLinesAndTheAgesThatHaveNoRow) {
    const std::string tekst =
        "alder lx_m lx_k\r\n"
        "65 85000.5 90000\r\n"
        "105 1200 1300\n"
        "12.5 7 8\n"      // half to even: 12
        "13.5 9 10\n"     // 14
        "190.4 11 12\n"   // 190: the last row
        "0 1 1\n"
        "-5 1 1\n"
        "191 1 1\n"
        "abc 1 1\n"
        "1e300 1 1\n"
        "nan 1 1\n"
        "30 1e39 1\n"     // beyond a single
        "31 2\n"          // too few numbers
        "\n"
        "40 400 401";     // no line end
    for (int aar = 1991; aar <= 2090; ++aar)
        for (int g = 1; g <= 2; ++g)
            for (int t = 1; t <= 2; ++t) sag->s.Grundlag[g].Satser[aar].Knaekgraense(t) = -3.0f;
    LaesOverlevelsestal(tekst, sag->s);
    EXPECT_EQ(Lx(1, 2055, 1), 85000.5f);
    EXPECT_EQ(Lx(2, 2055, 1), 90000.0f);
    EXPECT_EQ(Lx(1, 2005, 2), 1200.0f);
    EXPECT_EQ(Lx(2, 2005, 2), 1300.0f);
    EXPECT_EQ(Lx(1, 2002, 1), 7.0f);
    EXPECT_EQ(Lx(1, 2004, 1), 9.0f);
    EXPECT_EQ(Lx(2, 2090, 2), 12.0f);
    EXPECT_EQ(Lx(1, 2030, 1), 400.0f);
    for (int aar : {1991, 2020, 2021, 2003}) EXPECT_EQ(Lx(1, aar, 1), -3.0f) << aar;
    EXPECT_EQ(Lx(1, 1991, 2), -3.0f);
    EXPECT_EQ(Prognose.FejlAntal, 0);
}

TEST_F(SatsFil, StateTablePresetAndTheLxFile) {
    Skriv("tavle.lx", "x\n65 85000 90000\n");
    EXPECT_TRUE(LoadSatsFil(sag->s, sag->k, 3, "tavle.lx"));
    EXPECT_EQ(Val(sag->s.Grundlag[1].Rente), 1.015);
    EXPECT_EQ(Val(sag->s.TegnOmk), 0.0f);
    EXPECT_EQ(Val(sag->s.IndsOmk), 0.0f);
    EXPECT_EQ(Lx(1, 2055, 1), 85000.0f);
    EXPECT_EQ(Lx(1, 2054, 1), 0.0f);
    EXPECT_EQ(Lx(2, 2010, 2), 0.0f);
    EXPECT_NEAR(sag->s.Grundlag[2].Satser[2000].PrmFradrag, 0.05, 1e-7);

    // n = 0: the code of the tables, nothing cleared.
    sag->s.Grundlag[1].Satser[2054].Knaekgraense(1) = 5.0f;
    sag->k.SelskabKode = 0;
    EXPECT_TRUE(LoadSatsFil(sag->s, sag->k, 0, "tavle.lx"));
    EXPECT_EQ(Val(sag->k.SelskabKode), 45);
    EXPECT_EQ(Lx(1, 2054, 1), 5.0f);
    EXPECT_TRUE(beskeder.empty()) << Beskeder();
}

TEST_F(SatsFil, AFileThatIsMissingOrUnreadableChangesNothing) {
    Skriv("stor.lx", std::string(SatsFilMaksBytes + 1, '1'));
    for (const char* navn : {"findes.ikke", "stor.lx"}) {
        auto kopi = std::make_unique<Sag>(*sag);
        beskeder.clear();
        EXPECT_FALSE(LoadSatsFil(kopi->s, kopi->k, 2, navn));
        EXPECT_EQ(std::memcmp(&kopi->s, &sag->s, sizeof(TSelskab)), 0) << navn;
        EXPECT_EQ(std::memcmp(&kopi->k, &sag->k, sizeof(TKunde)), 0) << navn;
        ASSERT_EQ(beskeder.size(), 1u) << navn;
        EXPECT_EQ(beskeder[0].Type, mtError);
    }
    EXPECT_EQ(Beskeder(), "1:Kan ikke læse filen stor.lx|");
    LoadSatsFil(sag->s, sag->k, 0, "findes.ikke");
    EXPECT_EQ(beskeder.back().Tekst, "Kan ikke finde filen findes.ikke");
}

TEST_F(SatsFil, CurveTermsRatesAndTheLastRateCarriedOn) {
    const TNulKuponKurve k = LaesNulKuponKurve("1 3.5\r\n2 3.8\r\n0.5 9\n50 9\n5 0.04\n2 3.9\nord 1\n5");
    EXPECT_EQ(k.Laengste, 5);
    GemNulKuponKurve(k, sag->s);
    auto rente = [&](int aar) { return Val(sag->s.Grundlag[1].Satser[aar].NulKuponRente); };
    EXPECT_EQ(rente(1991), 0.035f);
    EXPECT_EQ(rente(1992), 0.039f);  // the later line of term 2
    EXPECT_EQ(rente(1993), 0.0f);
    EXPECT_EQ(rente(1994), 0.0f);
    EXPECT_EQ(rente(1995), 0.04f);
    EXPECT_EQ(rente(2060), 0.04f);
    // No line that counts: the table stays.
    sag->s.Grundlag[1].Satser[1991].NulKuponRente = 0.5f;
    GemNulKuponKurve(LaesNulKuponKurve("0.2 4\nx y\n"), sag->s);
    EXPECT_EQ(rente(1991), 0.5f);
}

TEST_F(SatsFil, CurveCommandThroughItsDialog) {
    Skriv("kurve.REN", "1 4\n3 5\n");
    dialoger.FilSvar = {std::nullopt, std::string("kurve.REN")};
    sag->s.Grundlag[1].Satser[1991].NulKuponRente = 0.5f;
    EXPECT_EQ(LoadNulKuponKurve(sag->s), std::optional<std::string>("Standard"));
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[1991].NulKuponRente), 0.5f);
    EXPECT_EQ(LoadNulKuponKurve(sag->s), std::optional<std::string>("kurve.REN"));
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[1991].NulKuponRente), 0.04f);
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[2060].NulKuponRente), 0.05f);
    ASSERT_EQ(dialoger.AabneKald.size(), 2u);
    EXPECT_EQ(dialoger.AabneKald[0].Title, "Hent 0-kupon rentekurve til beregning af 0-kupon rente grundlag");
    EXPECT_EQ(dialoger.AabneKald[0].Filter, "RenteKurveFil (*.ren *.REN)|*.ren;*.REN");
    dialoger.FilSvar = {std::string("findes.ikke")};
    EXPECT_EQ(LoadNulKuponKurve(sag->s), std::nullopt);
    EXPECT_EQ(beskeder.back().Tekst, "Kan ikke finde filen findes.ikke");
}

TEST_F(SatsFil, SplitNumbers) {
    struct Fall {
        const char* linje;
        int antal;
        std::array<int32_t, 5> tal;
    };
    const Fall fald[] = {
        {"40;1200;250000;850", 4, {40, 1200, 250000, 850, 9}},
        {"12.75 3,9\t-7", 3, {12, 3, 7, 9, 9}},
        {"12345678901 1", 2, {INT32_MAX, 1, 9, 9, 9}},
        {"999999999999", 1, {INT32_MAX, 9, 9, 9, 9}},
        {"2147483647 2147483648", 2, {INT32_MAX, INT32_MAX, 9, 9, 9}},
        {"1 2 3 4 5 6 7", 7, {1, 2, 3, 4, 5}},
        {"alder: 41, x", 1, {41, 9, 9, 9, 9}},  // "41," is 41.
        {"", 0, {9, 9, 9, 9, 9}},
    };
    for (const Fall& f : fald) {
        std::array<int32_t, 5> tal{9, 9, 9, 9, 9};
        EXPECT_EQ(SplitNumbers(f.linje, tal), f.antal) << f.linje;
        EXPECT_EQ(tal, f.tal) << f.linje;
    }
}

TEST_F(SatsFil, GroupLifeSchemeFile) {
    Skriv("ordning.GRP",
          "Ordning \xf8st\r\n"
          "alder;a;b;c\r\n"
          "40;1200;250000;850\r\n"
          "41;5\r\n"
          "14;1;1;1\r\n"
          "70;1;1;1\r\n"
          "\r\n"
          "42 7 8 9");
    auto gruppeliv = [&](int alder, int i) { return Val(sag->s.Grundlag[1].Satser[1982 + alder].Gruppeliv[i]); };
    sag->s.Grundlag[1].Satser[1996].Gruppeliv[1] = -2.0f;
    dialoger.FilSvar = {std::string("ordning.GRP")};
    const TGruppelivBoks b = CgruppelivChange(true, sag->s);
    EXPECT_TRUE(b.Valgt);
    EXPECT_EQ(b.Titel, "Ordning øst");
    EXPECT_EQ(gruppeliv(40, 1), 1200.0f);
    EXPECT_EQ(gruppeliv(40, 2), 250000.0f);
    EXPECT_EQ(gruppeliv(40, 3), 850.0f);
    EXPECT_EQ(gruppeliv(41, 1), 5.0f);  // the short line carries the rest
    EXPECT_EQ(gruppeliv(41, 2), 250000.0f);
    EXPECT_EQ(gruppeliv(41, 3), 850.0f);
    EXPECT_EQ(gruppeliv(42, 3), 9.0f);  // the last line counts
    EXPECT_EQ(gruppeliv(14, 1), -2.0f);
    EXPECT_EQ(gruppeliv(70, 1), 0.0f);
    EXPECT_EQ(dialoger.AabneKald.at(0).Filter, "Kunde (*.GRP *.grp)|*.GRP;*.grp");
    EXPECT_EQ(dialoger.AabneKald.at(0).Title, "Hent gruppelivsordning");

    // Cancelled, or unticked: the scheme is cleared at ages 14..70.
    const TGruppelivBoks tom = CgruppelivChange(true, sag->s);
    EXPECT_FALSE(tom.Valgt);
    EXPECT_EQ(tom.Titel, "");
    EXPECT_EQ(gruppeliv(40, 2), 0.0f);
    EXPECT_EQ(gruppeliv(14, 1), 0.0f);
    sag->s.Grundlag[1].Satser[2052].Gruppeliv[3] = 4.0f;
    sag->s.Grundlag[1].Satser[2053].Gruppeliv[3] = 4.0f;
    EXPECT_FALSE(CgruppelivChange(false, sag->s).Valgt);
    EXPECT_EQ(gruppeliv(70, 3), 0.0f);
    EXPECT_EQ(gruppeliv(71, 3), 4.0f);
    EXPECT_EQ(dialoger.AabneKald.size(), 2u);
}

}  // namespace
