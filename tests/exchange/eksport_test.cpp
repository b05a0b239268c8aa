// The text export: the block, the number rule, the session's use and Copy Case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/Eksport.h"
#include "TestRecords.h"
#include "format/Format.h"
#include "platform/RecordingRegneark.h"

namespace {

// Collects dialog messages while it is in scope. The sink captures this object's address, so an
// instance must stay where it was built. The destructor removes the sink before the list goes away
// and sets VisningsMode to 0, not back to an earlier value.
struct Beskeder {
    struct B {
        std::string tekst;
        int type;
    };
    std::vector<B> liste;
    Beskeder() {
        VisningsMode = 1;
        SetDialogSink([this](const std::string& t, int type) { liste.push_back({t, type}); });
    }
    ~Beskeder() {
        SetDialogSink(nullptr);
        VisningsMode = 0;
    }
};

TEST(EksportBlok, CellsRowsAndLimits) {
    struct Tilfaelde {
        std::string tekst;
        int raekke, kolonne;
        std::string forventet;
    };
    std::string tusind;
    // Each line ends one cell, so "linje0" to "linje899" fill rows 0 to 899, while the hundred
    // lines from "linje900" on all land in row 900, where "linje999" is stored last.
    for (int i = 0; i < 1000; ++i) tusind += "linje" + std::to_string(i) + ";\n";
    std::string separatorer;
    // One row of 250 cells: c1 to c198 keep their own column, while c199 to c250 share column 199,
    // so c250 remains.
    for (int i = 1; i <= 250; ++i) separatorer += "c" + std::to_string(i) + ";";
    // no line feed at the end: it would store its empty cell over column 199
    const Tilfaelde tilfaelde[] = {
        {"a;b\nc", 0, 1, "a"},
        {"a;b\nc", 0, 2, "b"},
        {"a;b\nc", 1, 1, ""},  // no separator after c
        {"a;b\nc", 0, 3, ""},
        {"x\n\ny;\n", 2, 1, "y"},
        {tusind, 0, 1, "linje0"},
        {tusind, 899, 1, "linje899"},
        {tusind, 900, 1, "linje999"},  // later lines overwrite the last row
        {tusind, 900, 2, ""},
        {separatorer, 0, 198, "c198"},
        {separatorer, 0, 199, "c250"},  // later cells overwrite the last column
        {separatorer, 1, 1, ""},
        {separatorer + "\n", 0, 199, ""},
        {"æø;å\n", 0, 1, "æø"},
    };
    // Rows count from 0 and columns from 1 here. A cell is stored when a separator or a line feed
    // ends it: in the first text the line feed closes b, while c has nothing after it and is
    // dropped.
    for (const auto& t : tilfaelde)
        EXPECT_EQ(BygEksportBlok(t.tekst).Celle(t.raekke, t.kolonne), t.forventet)
            << t.tekst.substr(0, 20) << " (" << t.raekke << "," << t.kolonne << ")";
}

TEST(EksportBlok, NumberRule) {
    // The first character is the decimal separator, the second groups thousands. A point that
    // cannot be grouping is still read as a decimal point: "1.234.567" gives 1234567, but
    // "1234.50" gives 1234.5 and "1.2345" stays 1.2345.
    SetSystemSeparators({',', '.'});
    struct Tilfaelde {
        const char* tekst;
        bool tal;
        double vaerdi;
    };
    // Strings that merely resemble numbers must stay text: "010150" would lose its leading zero as
    // a number, and "1.23.456" and "12.345.6" contain a group that is not three digits long.
    const Tilfaelde tilfaelde[] = {
        {"1.234.567", true, 1234567}, {"1234.50", true, 1234.5},   {"    -1.234", true, -1234},
        {"  1234567 ", true, 1234567}, {"0", true, 0},              {"0.0833", true, 0.0833},
        {"4.50000", true, 4.5},        {"1.234,50", true, 1234.5},  {"12,5", true, 12.5},
        {"-0.25", true, -0.25},        {"45-6", false, 0},          {"->01.01.24", false, 0},
        {"010150", false, 0},          {"01.01.24", false, 0},      {"1.23.456", false, 0},
        {"12.", false, 0},             {".5", false, 0},            {"-", false, 0},
        {"1e5", false, 0},             {"Alder", false, 0},         {"1.2345", true, 1.2345},
        {"12.345.6", false, 0},
    };
    for (const auto& t : tilfaelde) {
        const TRegnearkCelle c = CelleAfTekst(t.tekst);
        if (t.tal) {
            ASSERT_EQ(c.Type, TRegnearkCelle::Art::Tal) << t.tekst;
            EXPECT_DOUBLE_EQ(c.Tal, t.vaerdi) << t.tekst;
        } else {
            ASSERT_EQ(c.Type, TRegnearkCelle::Art::Tekst) << t.tekst;
            EXPECT_EQ(c.Tekst, t.tekst);
        }
    }
    EXPECT_EQ(CelleAfTekst("   ").Type, TRegnearkCelle::Art::Tom);
    EXPECT_EQ(CelleAfTekst("").Type, TRegnearkCelle::Art::Tom);
    SetSystemSeparators({'.', ','});
    EXPECT_EQ(CelleAfTekst("1,234").Tal, 1234);
    EXPECT_EQ(CelleAfTekst("12,5").Type, TRegnearkCelle::Art::Tekst);
    // The separators outlive this test, so the ones from the environment are put back for later
    // tests.
    SetSystemSeparators(SeparatorsFromEnvironment());
}

class Eksport : public ::testing::Test {
protected:
    RecordingRegneark regneark;
    std::string skabelon = (std::filesystem::current_path() / SkabelonNavn).string();
    void SetUp() override {
        testrec::ResetGlobals();
        Kunde.StartExcel = 1;
        InstallRegneark(&regneark);
        SetStandardSkabelon("");
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed.
        InstallRegneark(nullptr);
        SetStandardSkabelon("");
    }
};

TEST_F(Eksport, StartExcelOffMakesNoCall) {
    Beskeder b;
    // No template is registered either, so the empty message list also shows that this switch is
    // tested before the template lookup, which would otherwise warn.
    Kunde.StartExcel = 0;
    ExportExcel("a;\n", "x");
    EXPECT_TRUE(regneark.Kald.empty());
    EXPECT_TRUE(b.liste.empty());
}

TEST_F(Eksport, OperationsInOrderOnce) {
    Beskeder b;
    regneark.Skabeloner = {skabelon};
    ExportExcel("a;1.234;\n;45-6;\n", "Police udseende");
    // The sheet is chosen before title and block are written, and the release comes last. The
    // range is the full block however short the text is: column gq is 7 * 26 + 17 = 199.
    const std::vector<std::string> forventet = {"Forbind",         "GoerSynlig",
                                                "NyMappe " + skabelon, "VaelgArk forudset",
                                                "SetTitel Police udseende", "SkrivBlok forudset a1:gq899",
                                                "Slip"};
    EXPECT_EQ(regneark.Operationer(), forventet);
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    const TRegnearkBlok& blok = regneark.Skrevet[0].Blok;
    EXPECT_EQ(blok.Raekker(), 899);
    EXPECT_EQ(blok.Kolonner(), 199);
    // The block handed to the session counts columns from 0, so the text's first cell is column 0
    // here, not 1 as in BygEksportBlok.
    EXPECT_EQ(blok.Celle(0, 0), TRegnearkCelle::AfTekst("a"));
    EXPECT_EQ(blok.Celle(0, 1), TRegnearkCelle::AfTal(1234));
    EXPECT_EQ(blok.Celle(1, 0).Type, TRegnearkCelle::Art::Tom);
    EXPECT_EQ(blok.Celle(1, 1), TRegnearkCelle::AfTekst("45-6"));
    EXPECT_TRUE(b.liste.empty());
}

TEST_F(Eksport, MissingTemplateWarnsAndCallsNothing) {
    Beskeder b;
    ExportExcel("a;\n", "x");
    EXPECT_TRUE(regneark.Operationer().empty());
    ASSERT_EQ(b.liste.size(), 1u);
    EXPECT_EQ(b.liste[0].tekst, "Filen " + skabelon + " kunne ikke findes, kald til Excel afbrudt\n");
    EXPECT_EQ(b.liste[0].type, mtWarning);
}

TEST_F(Eksport, OldBinaryTemplateAsksForXlsx) {
    Beskeder b;
    const std::string gammel = (std::filesystem::current_path() / GammelSkabelonNavn).string();
    // Both the old file and the shipped template are present, yet the old one in the folder
    // decides: nothing is opened, and the message names it together with the xlsx name.
    regneark.Skabeloner = {gammel, "/opt/zantu/standard.xlsx"};
    SetStandardSkabelon("/opt/zantu/standard.xlsx");
    ExportExcel("a;\n", "x");
    EXPECT_TRUE(regneark.Operationer().empty());
    ASSERT_EQ(b.liste.size(), 1u);
    EXPECT_NE(b.liste[0].tekst.find(gammel), std::string::npos);
    EXPECT_NE(b.liste[0].tekst.find("grafik123.xlsx"), std::string::npos);
}

TEST_F(Eksport, ShippedTemplateWhenTheFolderHasNone) {
    Beskeder b;
    regneark.Skabeloner = {"/opt/zantu/standard.xlsx"};
    SetStandardSkabelon("/opt/zantu/standard.xlsx");
    ExportExcel("a;\n", "x");
    ASSERT_GE(regneark.Operationer().size(), 3u);
    EXPECT_EQ(regneark.Operationer()[2], "NyMappe /opt/zantu/standard.xlsx");
}

TEST_F(Eksport, AFailingOperationGivesTheWarning) {
    for (const char* op : {"Forbind", "NyMappe", "SkrivBlok", "Slip"}) {
        Beskeder b;
        // Assigning a fresh recorder clears the previous round's calls and settings but keeps the
        // object's address, so the pointer installed in SetUp stays valid.
        regneark = RecordingRegneark{};
        regneark.Skabeloner = {skabelon};
        regneark.FejlVed = op;
        ExportExcel("a;\n", "x");
        // Recorded operations can carry arguments, as NyMappe does with its path, so the name is
        // compared as a prefix. A failed SkrivBlok is therefore not followed by Slip either.
        EXPECT_EQ(regneark.Operationer().back().rfind(op, 0), 0u) << op;  // nothing after the failure
        ASSERT_EQ(b.liste.size(), 1u) << op;
        EXPECT_EQ(b.liste[0].tekst, "Fejl i kald til Excel\n");
        EXPECT_EQ(b.liste[0].type, mtWarning);
    }
}

TEST_F(Eksport, TheSessionsNoteAfterTheReleaseIsShown) {
    Beskeder b;
    regneark.Skabeloner = {skabelon};
    regneark.BeskedEfterSlip = "Regnearket er gemt som /tmp/x.xlsx";
    ExportExcel("a;\n", "x");
    ASSERT_EQ(b.liste.size(), 1u);
    EXPECT_EQ(b.liste[0].tekst, "Regnearket er gemt som /tmp/x.xlsx");
    EXPECT_EQ(b.liste[0].type, mtInformation);
}

TEST(MappeSti, PortableAndAnEmptyFolderIsTheCurrentOne) {
    EXPECT_EQ(MappeSti("/opt/zantu", "grafik123.xlsx"), "/opt/zantu/grafik123.xlsx");
    EXPECT_EQ(MappeSti("/opt/zantu/", "grafik123.xlsx"), "/opt/zantu/grafik123.xlsx");
    EXPECT_EQ(MappeSti("", "grafik123.xlsx"), (std::filesystem::current_path() / "grafik123.xlsx").string());
}

// ---------------------------------------------------------------- Copy Case

class KopierSag : public Eksport {
protected:
    TKopiKilde kilde;
    std::vector<std::string> laest;
    void SetUp() override {
        Eksport::SetUp();
        regneark.Skabeloner = {skabelon};
        Kunde.Navn.set("Søren Hansen");
        // Both counts yield one row more than their value: 2 gives rows 0 to 2 in each grid.
        Kunde.AntalYdelser = 2;
        Prognose.AntalAar = 2;
        kilde.ResultaterAktuelle = true;
        kilde.Fodt1 = "010150";
        kilde.Lbr = "1234";
        kilde.PrognoseKolonner = 28;
        kilde.Raekker = 161;
        // Logs each read and answers with the grid's first letter, the column, a point and the
        // row. Depot column 17, row 0 is "d17.0"; the copy strips the point, so the tests look for
        // "d170".
        kilde.Celle = [this](const std::string& g, int k, int r) {
            laest.push_back(g + " " + std::to_string(k) + " " + std::to_string(r));
            if (k == 1 && g == "depot") return std::string("1.234.567");
            return g.substr(0, 1) + std::to_string(k) + "." + std::to_string(r);
        };
    }
};

TEST_F(KopierSag, NotCurrentGivesTheMessageAndNothingElse) {
    Beskeder b;
    kilde.ResultaterAktuelle = false;
    CopyCase(kilde, [] { TilfoejFejl(Prognose, "x"); }, [] { return std::string("f"); });
    EXPECT_TRUE(regneark.Kald.empty());
    EXPECT_TRUE(laest.empty());
    // The wording callback would have added a line to Prognose, so a count of 0 shows that it was
    // not called.
    EXPECT_EQ(Prognose.FejlAntal, 0);
    ASSERT_EQ(b.liste.size(), 1u);
    EXPECT_EQ(b.liste[0].tekst,
              "Der kan ikke kopieres før der er lavet en beregning,\n"
              "og der ikke er foretaget ændringer i forudsætningerne.\n");
    EXPECT_EQ(b.liste[0].type, mtInformation);
}

TEST_F(KopierSag, TextOfWordingRowsAndAssumptions) {
    Beskeder b;
    CopyCase(kilde, [] { TilfoejFejl(Prognose, "Linje 1"); TilfoejFejl(Prognose, "Linje 2"); },
             [] { return std::string("Forudsætninger;\n"); });
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    EXPECT_EQ(regneark.Operationer()[4], "SetTitel Police udseende");
    const TRegnearkBlok& blok = regneark.Skrevet[0].Blok;
    // Gives "#" for a number or an empty cell, so a cell of the wrong kind fails the comparison
    // instead of being read through Tekst.
    auto tekst = [&](int r, int k) { return blok.Celle(r, k).Type == TRegnearkCelle::Art::Tekst ? blok.Celle(r, k).Tekst : std::string("#"); };
    // Row 0 the LF, 1-2 the wording, 3 empty, 4 the head, 5 empty, 6-8 the account rows 0..2,
    // 9-10 empty, 11-13 the projection rows, 14 the assumptions.
    EXPECT_EQ(tekst(1, 0), "Linje 1");
    EXPECT_EQ(tekst(2, 0), "Linje 2");
    EXPECT_EQ(tekst(4, 0), "Søren Hansen");
    EXPECT_EQ(tekst(4, 1), "010150-1234");
    EXPECT_EQ(tekst(6, 0), "d00");
    EXPECT_EQ(tekst(6, 17), "d170");
    EXPECT_EQ(blok.Celle(7, 1), TRegnearkCelle::AfTal(1234567));  // "1.234.567" stripped of its points
    EXPECT_EQ(tekst(8, 2), "d22");
    EXPECT_EQ(blok.Celle(8, 18).Type, TRegnearkCelle::Art::Tom);
    EXPECT_EQ(blok.Celle(9, 0).Type, TRegnearkCelle::Art::Tom);
    EXPECT_EQ(tekst(11, 0), "p00");
    EXPECT_EQ(tekst(13, 6), "p62");
    EXPECT_EQ(blok.Celle(13, 7).Type, TRegnearkCelle::Art::Tom);
    EXPECT_EQ(tekst(14, 0), "Forudsætninger");
    EXPECT_TRUE(b.liste.empty());
}

TEST_F(KopierSag, CountsBeyondTheGridsAndRecordsAreBounded) {
    Kunde.AntalYdelser = 15;
    Prognose.AntalAar = 1000;
    CopyCase(kilde, {}, {});
    int maxKolonne = 0, maxRaekke = 0;
    for (const std::string& l : laest) {
        int k = 0, r = 0;
        char g[16];
        ASSERT_EQ(std::sscanf(l.c_str(), "%15s %d %d", g, &k, &r), 3);
        if (std::string(g) == "prognose") maxKolonne = std::max(maxKolonne, k);
        maxRaekke = std::max(maxRaekke, r);
    }
    // The last column is PrognoseKolonner - 1 = 27. Rows stop at 65, although AntalAar is 1000 and
    // the grid has 161 rows.
    EXPECT_EQ(maxKolonne, 27);
    EXPECT_EQ(maxRaekke, 65);
}

TEST_F(KopierSag, StartExcelOffProducesNothing) {
    Kunde.StartExcel = 0;
    CopyCase(kilde, {}, {});
    EXPECT_TRUE(regneark.Kald.empty());
}

}  // namespace
