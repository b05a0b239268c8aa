// The company list: every offered row through SelectSelskab, the presets no row
// reaches, the state tables' file and the codes without a preset.
#include <cstring>
#include <fstream>
#include <functional>

#include "side_fixture.h"
#include "window/text/SatsFiler.h"
#include "window/text/presets.h"

namespace {

// Adds a reference copy of the company record with its rates reset. Tests compare a preset's
// result with it to see which rates came from the reset.
class Selskaber : public SideTest {
protected:
    void SetUp() override {
        // The base set-up must run first, because it creates the case that is used and copied
        // below.
        SideTest::SetUp();
        sag->k.FellesAar = 2012;
        // The reset works on a copy of its own, so sag keeps the rates of the default case.
        reset = std::make_unique<TSelskab>(sag->s);
        ResetSatser(*reset);
    }
    // Bases 4..8 as the reset leaves them.
    bool Nulstillet(const TSelskab& s, int basis) const {
        // Compares the rate table byte for byte. Fields beside the table, such as Rente and
        // Makeham, are not covered.
        return std::memcmp(&s.Grundlag[basis].Satser, &reset->Grundlag[basis].Satser, sizeof(s.Grundlag[basis].Satser)) ==
               0;
    }
    std::unique_ptr<TSelskab> reset;
};

using Felt = std::function<double(const TSelskab&, const TKunde&)>;
// One expected number: a label for the failure text, a function that fetches the value, and the
// value itself. The fetcher gets both records because some presets also write to the customer.
struct Vaerdi {
    const char* navn;
    Felt hent;
    double forventet;
};

// The fetcher runs later, after the preset, so it captures its arguments by value; references to
// them would dangle once this function has returned.
Felt Sats(int basis, int aar, TSatsArt art) {
    return [=](const TSelskab& s, const TKunde&) { return SatsVaerdi(s, art, basis, aar); };
}
Felt Rente1() {
    return [](const TSelskab& s, const TKunde&) { return s.Grundlag[1].Rente; };
}
Felt Makeham1(int p, int d, int sex) {
    return [=](const TSelskab& s, const TKunde&) { return s.Grundlag[1].Makeham[p][d][sex]; };
}
Felt Alt() {
    return [](const TSelskab&, const TKunde& k) { return k.AltGrundlag; };
}
Felt TegnOmk() {
    return [](const TSelskab& s, const TKunde&) { return s.TegnOmk; };
}
Felt Lx(int basis, int aar) {
    // A survivor number for age a lies in year 1990 + a, so 2055 is age 65.
    return [=](const TSelskab& s, const TKunde&) { return s.Grundlag[basis].Satser[aar].Knaekgraense(1); };
}

// Rate kinds by number. The kinds for ages use another year than Lx does, 1982 + age: "InvAlder
// 40" reads 2022 and "DodAlder 80" reads 2062.
constexpr TSatsArt kKontorente = 0, kDodAlderM = 3, kInvAlderM = 5, kDodAlderK = 7, kPrmFradrag = 10,
                   kFellesInv = 30, kPrmFritag = 31;

// Walks the company list in its own order and applies each row to a fresh case. Labels with "kept"
// name values seeded before the call that the preset must leave alone.
TEST_F(Selskaber, EveryListRow) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // state row loads it. It has one age: 85000 must land in basis 1 at year 2055, 90000 in basis
    // 2, and age 64 must read 0.
    std::ofstream("my.txt") << "alder lm lk\n65 85000 90000\n";
    struct Raekke {
        const char* tekst;
        int kode;
        std::vector<Vaerdi> vaerdier;
    };
    // Values held as singles are written with f, because 0.8f is about 1.2e-8 from 0.8 and the
    // tolerance below is 1e-9. Rente is a factor, so 1.25% is expected as 1.0125.
    const std::vector<Raekke> raekker = {
        {"Standard pension", 0, {{"PrmFradrag", Sats(2, 2000, kPrmFradrag), 0.05}, {"Rente", Rente1(), 1.015143},
                                 {"Alt", Alt(), 0}, {"fritag 2011", Sats(1, 2011, kPrmFritag), 0.8f},
                                 {"fritag 2012", Sats(3, 2012, kPrmFritag), 0.95f}, {"omk", TegnOmk(), 11}}},
        {"Standard privat", 1, {{"PrmFradrag", Sats(3, 2089, kPrmFradrag), 0.07}, {"Alt", Alt(), 0}}},
        {"Brova G82", 2, {{"2001", Sats(1, 2001, kKontorente), 0.085f}, {"2000", Sats(3, 2000, kKontorente), 0.05f},
                          {"Rente kept", Rente1(), 1.03}, {"Alt", Alt(), 1},
                          {"PrmFradrag", Sats(1, 2020, kPrmFradrag), 0.06226},
                          {"Makeham", Makeham1(1, 0, 2), 4.71609f}}},
        {"Brova unisex", 3, {{"Rente", Rente1(), 1.018}, {"2001", Sats(2, 2001, kKontorente), 0.085f},
                             {"Kontorente", Sats(2, 2002, kKontorente), 0.045f},
                             {"Makeham", Makeham1(1, 0, 2), 5.26f}, {"Makeham death", Makeham1(2, 1, 1), 0.04f},
                             {"InvAlder 50", Sats(1, 2032, kInvAlderM), 0.6125f},
                             {"FellesInv 40", Sats(1, 2022, kFellesInv), 0.75f}}},
        {"Egne satser", 60, {{"Rente kept", Rente1(), 1.03}, {"PrmFradrag kept", Sats(1, 2000, kPrmFradrag), 0.5}}},
        {"DK Stat død 1.00%", 45, {{"Rente", Rente1(), 1.01}, {"omk", TegnOmk(), 0}, {"lx", Lx(1, 2055), 85000}}},
        {"DK Stat død 1.25%", 46, {{"Rente", Rente1(), 1.0125}}},
        {"DK Stat død 1.50%", 47, {{"Rente", Rente1(), 1.015}, {"lx missing age", Lx(2, 2054), 0}}},
        {"DK Stat død 1.75%", 48, {{"Rente", Rente1(), 1.0175}}},
        {"DK Stat død 2.00%", 49, {{"Rente", Rente1(), 1.02}, {"lx women", Lx(2, 2055), 90000}}},
        {"Mervik Liv G82", 8, {{"fritag 2011", Sats(1, 2011, kPrmFritag), 0.7f}, {"InvAlder 30", Sats(2, 2012, kInvAlderM), 0.41f},
                               {"Makeham kept", Makeham1(0, 0, 1), 0.25f}, {"Alt", Alt(), 0},
                               {"PrmFradrag", Sats(1, 2000, kPrmFradrag), 0.04}}},
        {"Mervik Pension unisex", 11, {{"Rente", Rente1(), 1.015143}, {"2001", Sats(1, 2001, kKontorente), 0.045f},
                                       {"DodAlder 80", Sats(1, 2062, kDodAlderK), 1.1f},
                                       {"Makeham", Makeham1(0, 0, 2), 0.0004968797f},
                                       {"PrmFradrag of the reset", Sats(1, 2000, kPrmFradrag), 0.06}}},
        {"Haldo Pension G82", 14, {{"fritag 2011", Sats(1, 2011, kPrmFritag), 0.39f},
                                   {"fritag 2012", Sats(2, 2012, kPrmFritag), 0.9f},
                                   {"FellesInv", Sats(3, 2030, kFellesInv), 0.9f}, {"Alt", Alt(), 1}}},
        {"Haldo Pension Taskel", 16, {{"DodAlder 40", Sats(1, 2022, kDodAlderM), 0.55f},
                                      {"InvAlder 40", Sats(3, 2022, kInvAlderM), 0.3f},
                                      {"2001", Sats(1, 2001, kKontorente), 0.085f}}},
    };
    // Guards the indexing below, and fails when a row is added to the list without expectations
    // here.
    ASSERT_EQ(raekker.size(), ComboItems("Cselskab").size());
    for (std::size_t i = 0; i < raekker.size(); ++i) {
        const Raekke& r = raekker[i];
        ASSERT_EQ(ComboItems("Cselskab")[i], r.tekst);
        // A new case for each row, so that values left by one preset cannot satisfy the checks of
        // the next.
        auto a = Sag::Standard();
        // The PrmFritag checks expect different values on each side of this year: for code 0, 0.8
        // in 2011 and 0.95 in 2012.
        a->k.FellesAar = 2012;
        // Marker values. A preset that sets them replaces them, as code 0 does with Rente; one
        // that does not must return 1.03, 0.25 and 0.5 unchanged.
        a->s.Grundlag[1].Rente = 1.03;
        a->s.Grundlag[1].Makeham[0][0][1] = 0.25f;
        for (int aar = 1991; aar <= 2090; ++aar) a->s.Grundlag[1].Satser[aar].PrmFradrag = 0.5;
        EXPECT_EQ(SelectSelskab(r.tekst, a->s, a->k), TSelskabUdfald::Anvendt) << r.tekst;
        EXPECT_EQ(Val(a->k.SelskabKode), r.kode) << r.tekst;
        for (const Vaerdi& v : r.vaerdier)
            EXPECT_NEAR(v.hent(a->s, a->k), v.forventet, 1e-9) << r.tekst << " " << v.navn;
        // Code 60 keeps the rates already in the case, so the reset of bases 4 to 8 is checked for
        // the other rows.
        if (r.kode != 60) {
            for (int b = 4; b <= 8; ++b) EXPECT_TRUE(Nulstillet(a->s, b)) << r.tekst << " " << b;
        }
    }
    // Messages gather over the whole loop, so one check covers all the rows.
    EXPECT_TRUE(beskeder.empty()) << Beskeder();
}

// These presets are called directly through function pointers, as no text in the list leads to
// them.
TEST_F(Selskaber, TheListedPresetsNoRowReaches) {
    struct Fall {
        void (*preset)(TSelskab&, TKunde&);
        std::vector<Vaerdi> vaerdier;
    };
    // Some expected values repeat a calculation, since at this tolerance even the rounding to
    // single must agree. "limit 2 in 2008" is 265000 raised twice by 2%, about 275706, worked in
    // double and narrowed at the end. "fritag 2011" is 0.56 x 49/80 = 0.343, where min caps the
    // fraction at 1.
    const std::vector<Fall> fald = {
        {SetLintraGlG82Makeham, {{"Alt", Alt(), 1}, {"B", Makeham1(1, 1, 2), 5.728f}, {"A", Makeham1(0, 0, 2), 0.0006f}}},
        {SetLintraNytG82Makeham,
         {{"Alt", Alt(), 1}, {"B women", Makeham1(1, 1, 2), 5.1f}, {"C men", Makeham1(2, 1, 1), 0.042f},
          {"inv A", Makeham1(0, 0, 1), 0.0006f}}},
        {SetLintraUnisexMakeham, {{"Alt", Alt(), 1}, {"C", Makeham1(2, 1, 2), 0.027f}, {"B", Makeham1(1, 1, 1), 6.3f}}},
        {SetLintraUnitLinkGrundlag,
         {{"Alt", Alt(), 1},
          {"OmkReserveArt", [](const TSelskab&, const TKunde& k) { return k.OmkReserveArt; }, 1.0},
          {"B women", Makeham1(1, 1, 2), 5.1f},
          {"limit 2 in 2000", Sats(2, 2000, 36), 265000},
          {"limit 2 in 2008", Sats(2, 2008, 36), static_cast<float>(265000 * (1.02f + 0.0) * (1.02f + 0.0))},
          {"limit 1", Sats(1, 2008, 34), 0},
          {"pct 5", Sats(3, 2030, 41), 0.0025f},
          {"MdlOmk 2006", Sats(1, 2006, 15), 42},
          {"StkPrm", Sats(1, 2006, 12), 0},
          {"PrmFradrag 2010", Sats(1, 2010, kPrmFradrag), 0.05},
          {"PrmFradrag 2011", Sats(1, 2011, kPrmFradrag), 0},
          {"Kontorente 2003", Sats(1, 2003, kKontorente), 0.07f},
          {"Kontorente 2004", Sats(2, 2004, kKontorente), 0.0547f},
          {"DodAlder men 20", Sats(1, 2002, kDodAlderM), 0.64f},
          {"DodAlder women 20", Sats(1, 2002, kDodAlderK), 0.56f},
          {"InvAlder men 40", Sats(1, 2022, kInvAlderM), 0.315f},
          {"fritag 2011", Sats(1, 2011, kPrmFritag), static_cast<float>(0.56 * std::min(1.0, 49 / 80.0))},
          {"fritag 2012", Sats(1, 2012, kPrmFritag), 0.95f}}},
    };
    for (std::size_t i = 0; i < fald.size(); ++i) {
        auto a = Sag::Standard();
        a->k.FellesAar = 2012;
        // Starts at 0 so that the expected 1 can only come from the preset.
        a->k.AltGrundlag = 0;
        auto foer = std::make_unique<TSelskab>(a->s);
        fald[i].preset(a->s, a->k);
        for (const Vaerdi& v : fald[i].vaerdier)
            EXPECT_NEAR(v.hent(a->s, a->k), v.forventet, 1e-9) << i << " " << v.navn;
        // The first three entries may change Makeham but no byte of basis 1's rate table; the
        // fourth does write rates and is left out.
        if (i < 3) {  // Makeham only: the rate tables are untouched
            EXPECT_EQ(std::memcmp(&a->s.Grundlag[1].Satser, &foer->Grundlag[1].Satser, sizeof(foer->Grundlag[1].Satser)), 0);
        }
    }
}

TEST_F(Selskaber, AMissingStateTableChangesNothing) {
    // Another test writes this file to the same working directory, so it is removed here to make
    // the result independent of test order.
    std::remove("my.txt");
    auto foer = std::make_unique<Sag>(*sag);
    EXPECT_EQ(SelectSelskab("DK Stat død 1.00%", sag->s, sag->k), TSelskabUdfald::IngenFil);
    // The whole records are compared, so a company code written before the file was found missing
    // would fail the test too.
    EXPECT_EQ(std::memcmp(&foer->s, &sag->s, sizeof(TSelskab)), 0);
    EXPECT_EQ(std::memcmp(&foer->k, &sag->k, sizeof(TKunde)), 0);
    EXPECT_EQ(Beskeder(), "1:Kan ikke finde filen my.txt|");
}

TEST_F(Selskaber, CodesWithoutAPreset) {
    struct Fall {
        const char* tekst;
        int kode;
        // Tells whether the rates are expected to be reset. Codes 18 and 99 reset them and code 20
        // keeps them, though all three return Ukendt with the same message.
        bool nulstillet;
    };
    for (const Fall f : {Fall{"Ostra G82", 18, true}, Fall{"Ferno", 20, false}, Fall{"noget andet", 99, true}}) {
        auto a = Sag::Standard();
        // A marker rate: if 0.3 is still there after the call, no reset took place.
        a->s.Grundlag[2].Satser[2000].Kontorente = 0.3f;
        // Beskeder() joins all the messages caught so far, so those of the previous case must go
        // first.
        beskeder.clear();
        EXPECT_EQ(SelectSelskab(f.tekst, a->s, a->k), TSelskabUdfald::Ukendt) << f.tekst;
        EXPECT_EQ(Val(a->k.SelskabKode), f.kode);
        EXPECT_EQ(Val(a->s.Grundlag[2].Satser[2000].Kontorente) != 0.3f, f.nulstillet) << f.tekst;
        EXPECT_EQ(Beskeder(), "2:Dette selskab er ikke lavet endnu.\nSætter tilbage til standard|");
    }
    auto a = Sag::Standard();
    // A text can have a preset without being offered in the list: this one is applied as code 50.
    EXPECT_EQ(SelectSelskab("Osmer", a->s, a->k), TSelskabUdfald::Anvendt);
    EXPECT_EQ(Val(a->k.SelskabKode), 50);
    EXPECT_EQ(SelskabKodeForTekst("Lintra unit-link"), 7);
    // The text must match exactly; one trailing blank gives 99, the code of an unknown text.
    EXPECT_EQ(SelskabKodeForTekst("Standard pension "), 99);
}

// A curve in use stays through a preset's reset; one not in use does not.
TEST_F(Selskaber, AZeroCouponCurveInUseSurvivesAPreset) {
    // Runs the same preset with the curve in use and not in use. Basis 1 must keep 0.033 in the
    // first case and lose it in the second.
    for (const int nulKupon : {1, 0}) {
        auto a = Sag::Standard();
        a->k.NulKupon = nulKupon;
        for (int aar = 1991; aar <= 2060; ++aar) a->s.Grundlag[1].Satser[aar].NulKuponRente = 0.033f;
        SelectSelskab("Brova G82", a->s, a->k);
        EXPECT_EQ(Val(a->s.Grundlag[1].Satser[2030].NulKuponRente) == 0.033f, nulKupon == 1);
        // Basis 2 takes the reset's curve in both runs, so the exception is for basis 1.
        EXPECT_EQ(Val(a->s.Grundlag[2].Satser[2030].NulKuponRente), Val(reset->Grundlag[2].Satser[2030].NulKuponRente));
    }
}

}  // namespace
