// Survivor-number, zero-coupon curve and group-life files read into the tables.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>

#include "platform/ScriptedDialoger.h"
#include "side_fixture.h"
#include "window/text/SatsFiler.h"
#include "window/text/presets.h"

namespace {

// Writes small rate files into a temporary folder, has them read into the company tables and
// checks which rows changed, which stayed and which messages came. The folder is made the current
// one for each test, so bare names such as my.txt, which a preset opens by itself, resolve to the
// files written here. Commands that ask for a file get their answers from dialoger, one entry of
// FilSvar per dialog. The records in sag and the messages in beskeder come from the base fixture,
// and TearDown undoes the set-up in reverse order.
class SatsFil : public SideTest {
protected:
    // ctest runs the tests side by side in one folder: these files stay in a folder of their own.
    void SetUp() override {
        SideTest::SetUp();
        InstallDialoger(&dialoger);
        basis_ = std::filesystem::current_path();
        std::string skabelon = (std::filesystem::temp_directory_path() / "satsfil-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself, so skabelon holds the real folder
        // name only after this call.
        ASSERT_NE(mkdtemp(skabelon.data()), nullptr);
        mappe_ = skabelon;
        std::filesystem::current_path(mappe_);
    }
    void TearDown() override {
        // The working folder has to be left before it is removed, or later relative names in this
        // process would have no folder to resolve in.
        std::filesystem::current_path(basis_);
        std::filesystem::remove_all(mappe_);
        InstallDialoger(nullptr);
        SideTest::TearDown();
    }
    std::filesystem::path basis_, mappe_;
    // Binary mode keeps \r\n and single bytes as given. The stream is a temporary, so the file is
    // closed and complete when the statement ends.
    static void Skriv(const std::string& navn, const std::string& tekst) {
        std::ofstream(navn, std::ios::binary) << tekst;
    }
    // Basis 1 holds the lx_m column and basis 2 lx_k. An age lies in row 1990 + age at step 1, or
    // for the high ages in row 1900 + age at step 2: 65 is row 2055 step 1, 105 is row 2005 step
    // 2.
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
    // A value that no line supplies, so a row left alone can be told from one set to 0.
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
    // Rows of ages 1, 30, 31 and 13. Age 0 is not moved up to 1, the lines for 30 and 31 are
    // dropped whole, and 12.5 and 13.5 both round away from 13.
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
    // Cleared so that the 45 found afterwards must come from the call with n = 0.
    sag->k.SelskabKode = 0;
    EXPECT_TRUE(LoadSatsFil(sag->s, sag->k, 0, "tavle.lx"));
    EXPECT_EQ(Val(sag->k.SelskabKode), 45);
    EXPECT_EQ(Lx(1, 2054, 1), 5.0f);
    EXPECT_TRUE(beskeder.empty()) << Beskeder();
}

TEST_F(SatsFil, AFileWithoutASurvivorNumberChangesNothing) {
    Skriv("stor.lx", std::string(SatsFilMaksBytes + 1, '1'));
    Skriv("tom.lx", "");
    Skriv("overskrift.lx", "alder lx_m lx_k\n");
    // Each line fails for its own reason: words, semicolons between the numbers, one number short,
    // and ages just below and just above the table.
    Skriv("ord.lx", "x\nalder mand kvinde\n65;85000;90000\n65 85000\n0 1 1\n191 1 1\n");
    Skriv("en.lx", "x\n65 85000 90000\n");
    const struct {
        const char* navn;
        const char* besked;  // "" when the file is read
    } fald[] = {
        {"findes.ikke", "1:Kan ikke finde filen findes.ikke|"},
        {"stor.lx", "1:Kan ikke læse filen stor.lx|"},
        {"tom.lx", "1:Kan ikke læse LX-værdier fra filen tom.lx|"},
        {"overskrift.lx", "1:Kan ikke læse LX-værdier fra filen overskrift.lx|"},
        {"ord.lx", "1:Kan ikke læse LX-værdier fra filen ord.lx|"},
        {"en.lx", ""},
    };
    for (const auto& f : fald)
        for (int n : {0, 2}) {
            // A new copy per attempt keeps one call from hiding the effect of another. After a
            // refusal both records must still equal the original byte for byte, also for n = 2,
            // where a preset is involved.
            auto kopi = std::make_unique<Sag>(*sag);
            beskeder.clear();
            const bool laest = LoadSatsFil(kopi->s, kopi->k, n, f.navn);
            EXPECT_EQ(Beskeder(), f.besked) << f.navn << " " << n;
            EXPECT_EQ(laest, *f.besked == 0) << f.navn << " " << n;
            if (laest) continue;
            EXPECT_EQ(std::memcmp(&kopi->s, &sag->s, sizeof(TSelskab)), 0) << f.navn << " " << n;
            EXPECT_EQ(std::memcmp(&kopi->k, &sag->k, sizeof(TKunde)), 0) << f.navn << " " << n;
        }
    // The state-table rows look at their file before the preset changes anything.
    Skriv("my.txt", "alder lx_m lx_k\n");
    beskeder.clear();
    auto kopi = std::make_unique<Sag>(*sag);
    EXPECT_EQ(SelectSelskab("DK Stat død 1.25%", kopi->s, kopi->k), TSelskabUdfald::IngenFil);
    EXPECT_EQ(Beskeder(), "1:Kan ikke læse LX-værdier fra filen my.txt|");
    EXPECT_EQ(std::memcmp(&kopi->s, &sag->s, sizeof(TSelskab)), 0);
    EXPECT_EQ(std::memcmp(&kopi->k, &sag->k, sizeof(TKunde)), 0);
}

TEST_F(SatsFil, TheLxTableIsNamedWhileTheRecordsHoldIt) {
    std::filesystem::create_directory("tavler");
    Skriv("tavler/dst.lx", "x\n65 85000 90000\n66 84000 89000\n");
    Skriv("my.txt", "x\n65 85000 90000\n66 84000 89000\n");
    // Returns the index of the company list's chosen item, -1 for none. It fills a copy, so the
    // fixture's form stays as it was.
    auto vist = [&] {
        TKundeForm f = form;
        ShowKundeForm(f, {sag->k, sag->y, sag->s, sag->h});
        return f.V("Cselskab");
    };
    EXPECT_EQ(vist(), 0);
    ASSERT_TRUE(LoadSatsFil(sag->s, sag->k, 0, "tavler/dst.lx"));
    EXPECT_EQ(LxTavleIBrug(sag->s, sag->k), "dst.lx");
    EXPECT_EQ(vist(), -1);  // code 45, but not "DK Stat død 1.00%"

    // Once the records no longer hold what the file gave, it is not named.
    struct {
        // Each change breaks the link between the records and dst.lx in another way. In the last
        // case my.txt holds the very same numbers, but it is loaded as preset 2, so no table name
        // may appear. The item follows the code and goes back to 5 where the code remains that of
        // the state tables.
        const char* hvad;
        std::function<void(Sag&)> aendr;
        int item;
    } fald[] = {
        {"the case's own code", [](Sag& c) { c.k.SelskabKode = 0; }, 0},
        {"another survivor number", [](Sag& c) { c.s.Grundlag[2].Satser[2056].Knaekgraense(1) = 1.0f; }, 5},
        {"the state-table preset", [](Sag& c) { SelectSelskab("DK Stat død 1.00%", c.s, c.k); }, 5},
        {"the same table as DK Stat død 1.25%", [](Sag& c) { LoadSatsFil(c.s, c.k, 2, "my.txt"); }, 5},
    };
    const auto foer = std::make_unique<Sag>(*sag);
    for (const auto& f : fald) {
        *sag = *foer;
        ASSERT_TRUE(LoadSatsFil(sag->s, sag->k, 0, "tavler/dst.lx"));
        f.aendr(*sag);
        EXPECT_EQ(LxTavleIBrug(sag->s, sag->k), "") << f.hvad;
        EXPECT_EQ(vist(), f.item) << f.hvad;
    }
    EXPECT_TRUE(beskeder.empty()) << Beskeder();
}

TEST_F(SatsFil, CurveTermsRatesAndTheLastRateCarriedOn) {
    // Term t goes to row 1990 + t. 3.5 is taken as per cent and becomes 0.035, while 0.04 is kept
    // as a fraction. Terms 0.5 and 50 are ignored, or Laengste would not be 5. The missing terms 3
    // and 4 stay 0 instead of being interpolated, and the rate of term 5 runs on to the end.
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
    // The first dialog is cancelled and must leave the 0.5 set below. The second gives the file,
    // whose last rate, 5 per cent at term 3, reaches row 2060.
    dialoger.FilSvar = {std::nullopt, std::string("kurve.REN")};
    sag->s.Grundlag[1].Satser[1991].NulKuponRente = 0.5f;
    EXPECT_EQ(LoadNulKuponKurve(sag->s), "Standard");
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[1991].NulKuponRente), 0.5f);
    EXPECT_EQ(LoadNulKuponKurve(sag->s), "kurve.REN");
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[1991].NulKuponRente), 0.04f);
    EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[2060].NulKuponRente), 0.05f);
    ASSERT_EQ(dialoger.AabneKald.size(), 2u);
    EXPECT_EQ(dialoger.AabneKald[0].Title, "Hent 0-kupon rentekurve til beregning af 0-kupon rente grundlag");
    EXPECT_EQ(dialoger.AabneKald[0].Filter, "RenteKurveFil (*.ren *.REN)|*.ren;*.REN");
    // A file that cannot be read ends as a cancelled dialog, after its message.
    Skriv("stor.ren", std::string(SatsFilMaksBytes + 1, '1'));
    for (const char* navn : {"findes.ikke", "stor.ren"}) {
        beskeder.clear();
        dialoger.FilSvar = {std::string(navn)};
        EXPECT_EQ(LoadNulKuponKurve(sag->s), "Standard") << navn;
        EXPECT_EQ(beskeder.size(), 1u) << Beskeder();
        EXPECT_EQ(Val(sag->s.Grundlag[1].Satser[1991].NulKuponRente), 0.04f);
    }
}

TEST_F(SatsFil, SplitNumbers) {
    struct Fall {
        const char* linje;
        int antal;
        std::array<int32_t, 5> tal;
    };
    // Slots that are not written keep their 9. Decimals are cut off (12.75 gives 12), a sign is
    // dropped (-7 gives 7) and too large a number stops at INT32_MAX. The result counts all
    // numbers found, so with seven it exceeds the five slots and must not be used as an index
    // limit unchecked.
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
    // Row 1982 + 14. The file has a line for age 14, and the -2 must survive it, as that age is
    // outside what is read.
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
    // Rows of ages 70 and 71, on either side of the upper end of the clearing. The call with false
    // opens no dialog, so the number of calls stays at 2.
    sag->s.Grundlag[1].Satser[2052].Gruppeliv[3] = 4.0f;
    sag->s.Grundlag[1].Satser[2053].Gruppeliv[3] = 4.0f;
    EXPECT_FALSE(CgruppelivChange(false, sag->s).Valgt);
    EXPECT_EQ(gruppeliv(70, 3), 0.0f);
    EXPECT_EQ(gruppeliv(71, 3), 4.0f);
    EXPECT_EQ(dialoger.AabneKald.size(), 2u);
}

// The encoding is decided for the whole line. In the Køge case \xf8 is not valid UTF-8, so the
// later \xc3\x98, which alone would be Ø, is also read as two cp1252 characters.
TEST_F(SatsFil, TheSchemeNameAsUtf8OrCp1252) {
    const struct {
        const char* linje;
        const char* navn;
    } fald[] = {
        {"\xc3\x98rsted", "Ørsted"},                    // UTF-8
        {"\xd8rsted", "Ørsted"},                         // cp1252
        {"\xef\xbb\xbf\xc3\x98rsted A/S", "Ørsted A/S"},  // UTF-8 behind a byte-order mark
        {"K\xf8ge \x80 \xc3\x98", "Køge € Ã˜"},        // not all UTF-8: every byte is cp1252
        {"\xed\xa0\x80", "í\xc2\xa0€"},          // a surrogate is no UTF-8
        {"Plain ", "Plain"},
    };
    for (const auto& f : fald) EXPECT_EQ(LaesGruppeliv(std::string(f.linje) + "\n", sag->s), f.navn) << f.linje;
}

TEST_F(SatsFil, TheGroupLifeBoxFollowsTheRecords) {
    Skriv("ordning.GRP", "\xc3\x98rsted\nx\n40;1;2;3\n\n");
    Skriv("nul.GRP", "Nul\nx\n40;0;0;0\n\n");
    // Only ticking the box uses up an answer: the call with false near the end takes none, which
    // leaves nul.GRP for the last call.
    dialoger.FilSvar = {std::string("ordning.GRP"), std::string("nul.GRP")};
    auto boks = [&](TGruppelivBoks b) { return std::to_string(b.Valgt) + ":" + b.Titel; };
    EXPECT_EQ(boks(GruppelivBoks(sag->s)), "0:");
    EXPECT_EQ(boks(CgruppelivChange(true, sag->s)), "1:Ørsted");
    EXPECT_EQ(boks(GruppelivBoks(sag->s)), "1:Ørsted");
    const auto med = std::make_unique<Sag>(*sag);
    // A preset resets the tables: no scheme, no caption.
    SelectSelskab("Standard privat", sag->s, sag->k);
    EXPECT_EQ(boks(GruppelivBoks(sag->s)), "0:");
    // A scheme the file did not give (another case's) has no name to show.
    *sag = *med;
    // One changed value, at age 48, is enough: the box stays ticked because a scheme is there, but
    // the remembered name no longer fits the table.
    sag->s.Grundlag[1].Satser[2030].Gruppeliv[2] = 9.0f;
    EXPECT_EQ(boks(GruppelivBoks(sag->s)), "1:");
    // A file whose scheme is all 0 leaves the box as the records are: empty.
    EXPECT_EQ(boks(CgruppelivChange(false, sag->s)), "0:");
    EXPECT_EQ(boks(CgruppelivChange(true, sag->s)), "0:");
}

}  // namespace
