// The .xlsx session: a workbook filled from the shipped template and from
// users' templates, read back by unzipping it.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "exchange/Eksport.h"
#include "exchange/Grafik.h"
#include "format/Format.h"
#include "platform/xlsx/XlsxRegneark.h"
#include "records/DecU.h"

namespace {

namespace fs = std::filesystem;
using Dele = std::map<std::string, std::string>;

Dele Udpak(const std::string& sti) {
    Dele d;
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_RDONLY, &fejl);
    if (!z) return d;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, data.data(), data.size());
        zip_fclose(f);
        d[st.name] = data;
    }
    zip_close(z);
    return d;
}

void Pak(const std::string& sti, const Dele& d) {
    fs::remove(sti);
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_CREATE, &fejl);
    ASSERT_NE(z, nullptr);
    for (const auto& [navn, data] : d) {
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_file_add(z, navn.c_str(), s, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string Erstat(std::string s, const std::string& fra, const std::string& til) {
    const auto i = s.find(fra);
    EXPECT_NE(i, std::string::npos) << fra;
    if (i != std::string::npos) s.replace(i, fra.size(), til);
    return s;
}

bool Har(const std::string& s, const std::string& del) { return s.find(del) != std::string::npos; }

class Xlsx : public ::testing::Test {
protected:
    fs::path mappe = fs::current_path() / "xlsx";
    fs::path ud = mappe / "ud";
    std::vector<std::string> aabnet;
    std::vector<std::string> beskeder;
    std::unique_ptr<XlsxRegneark> regneark;
    Dele standard;

    void SetUp() override {
        fs::remove_all(mappe);
        fs::create_directories(mappe);
        regneark = std::make_unique<XlsxRegneark>(ud.string(), [this](const std::string& s) {
            aabnet.push_back(s);
            return true;
        });
        InstallRegneark(regneark.get());
        SetStandardSkabelon(ZANTU_STANDARD_SKABELON);
        standard = Udpak(ZANTU_STANDARD_SKABELON);
        ResetKunde(Selskab);
        VisningsMode = 1;
        SetDialogSink([this](const std::string& t, int) { beskeder.push_back(t); });
    }
    void TearDown() override {
        InstallRegneark(nullptr);
        SetStandardSkabelon("");
        SetDialogSink(nullptr);
        VisningsMode = 0;
    }
    TRegnearkBlok Blok() {
        TRegnearkBlok b(GrafikRaekker, GrafikKolonner);
        b.Set(0, 0, TRegnearkCelle::AfTekst("Alder"));
        b.Set(0, 1, TRegnearkCelle::AfTekst("Gennemsnit"));
        b.Set(0, 4, TRegnearkCelle::AfTal(0.25));
        b.Set(1, 0, TRegnearkCelle::AfTekst("41-1"));
        b.Set(1, 1, TRegnearkCelle::AfTal(1234));
        b.Set(2, 2, TRegnearkCelle::AfTal(-7));
        return b;
    }
    std::vector<fs::path> Gemte() {
        std::vector<fs::path> f;
        if (fs::exists(ud))
            for (const auto& e : fs::directory_iterator(ud)) f.push_back(e.path());
        return f;
    }
};

TEST_F(Xlsx, ShippedTemplateHoldsTheThreeSheetsAndALineChart) {
    ASSERT_FALSE(standard.empty());
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"forudset\""));
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"graf\""));
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"data\""));
    EXPECT_TRUE(Har(standard["xl/charts/chart1.xml"], "<c:lineChart>"));
    EXPECT_TRUE(Har(standard["xl/charts/chart1.xml"], "data!$B$2:$B$61"));
}

TEST_F(Xlsx, GraphFromTheShippedTemplate) {
    SendGrafik(Blok(), "Fremvisning af risiko præmier", (mappe / "program").string());
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    EXPECT_EQ(fs::path(aabnet[0]).parent_path(), ud);
    EXPECT_EQ(fs::path(aabnet[0]).extension(), ".xlsx");
    Dele d = Udpak(aabnet[0]);
    const std::string& data = d["xl/worksheets/sheet2.xml"];
    EXPECT_TRUE(Har(data, "<dimension ref=\"A1:E3\"/>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Alder</t></is></c>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"E1\"><v>0.25</v></c>"));
    EXPECT_TRUE(Har(data, "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">41-1</t></is></c>"));
    EXPECT_TRUE(Har(data, "<c r=\"B2\"><v>1234</v></c>"));
    EXPECT_TRUE(Har(data, "<row r=\"3\"><c r=\"C3\"><v>-7</v></c></row>"));
    for (const char* del : {"xl/charts/chart1.xml", "xl/drawings/drawing1.xml", "xl/drawings/_rels/drawing1.xml.rels",
                            "xl/chartsheets/_rels/sheet1.xml.rels", "xl/styles.xml", "docProps/app.xml"})
        EXPECT_EQ(d[del], standard[del]) << del;
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "activeTab=\"1\""));
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "fullCalcOnLoad=\"1\""));
    EXPECT_TRUE(Har(d["xl/chartsheets/sheet1.xml"], "tabSelected=\"1\""));
    EXPECT_FALSE(Har(d["xl/worksheets/sheet1.xml"], "tabSelected"));
    EXPECT_EQ(d["xl/worksheets/sheet1.xml"].substr(0, 56), standard["xl/worksheets/sheet1.xml"].substr(0, 56));
    EXPECT_TRUE(Har(d["docProps/core.xml"], "<dc:title>Fremvisning af risiko præmier</dc:title>"));
    EXPECT_EQ(d.size(), standard.size());
}

TEST_F(Xlsx, TextExportTypesCellsByTheNumberRule) {
    Kunde.StartExcel = 1;
    ExportExcel("1.234.567;1234.50;45-6;->01.01.24;010150; ;Navn;\n", "Police udseende");
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    const std::string ark = Udpak(aabnet[0])["xl/worksheets/sheet1.xml"];
    EXPECT_TRUE(Har(ark, "<c r=\"A1\"><v>1234567</v></c><c r=\"B1\"><v>1234.5</v></c>")) << ark;
    EXPECT_TRUE(Har(ark, "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">45-6</t>"));
    EXPECT_TRUE(Har(ark, "<c r=\"D1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">-&gt;01.01.24</t>"));
    EXPECT_TRUE(Har(ark, "<c r=\"E1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">010150</t>"));
    EXPECT_FALSE(Har(ark, "r=\"F1\""));
    EXPECT_TRUE(Har(ark, "<dimension ref=\"A1:G1\"/>"));
    EXPECT_NE(fs::path(aabnet[0]).filename().string().find("Police udseende"), std::string::npos);
}

TEST_F(Xlsx, UsersTemplateKeepsStylesFormulasAndNames) {
    Dele t = standard;
    t["xl/worksheets/sheet2.xml"] = Erstat(t["xl/worksheets/sheet2.xml"], "<sheetData/>",
        "<sheetData><row r=\"3\" spans=\"1:7\"><c r=\"B3\" s=\"1\"><v>99</v></c><c r=\"F3\"><f>SUM(B3:D3)</f><v>99</v></c></row>"
        "<row r=\"70\"><c r=\"G70\" s=\"1\" t=\"inlineStr\"><is><t>Note</t></is></c></row></sheetData>");
    t["xl/workbook.xml"] = Erstat(t["xl/workbook.xml"], "<calcPr",
        "<definedNames><definedName name=\"Serie\">data!$B$2:$B$61</definedName></definedNames><calcPr");
    t["xl/calcChain.xml"] = "<?xml version=\"1.0\"?><calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"F3\" i=\"3\"/></calcChain>";
    t["xl/_rels/workbook.xml.rels"] = Erstat(t["xl/_rels/workbook.xml.rels"], "</Relationships>",
        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/></Relationships>");
    t["[Content_Types].xml"] = Erstat(t["[Content_Types].xml"], "</Types>",
        "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    t["xl/charts/chart1.xml"] = Erstat(t["xl/charts/chart1.xml"], "<c:f>data!$B$2:$B$61</c:f>",
        "<c:f>data!$B$2:$B$61</c:f><c:numCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>5</c:v></c:pt></c:numCache>");
    fs::create_directories(mappe / "program");
    Pak((mappe / "program" / SkabelonNavn).string(), t);

    SendGrafik(Blok(), "x", (mappe / "program").string());
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    Dele d = Udpak(aabnet[0]);
    const std::string& data = d["xl/worksheets/sheet2.xml"];
    EXPECT_TRUE(Har(data, "<row r=\"3\"><c r=\"B3\" s=\"1\"/><c r=\"C3\"><v>-7</v></c><c r=\"F3\"><f>SUM(B3:D3)</f><v>99</v></c></row>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"G70\" s=\"1\" t=\"inlineStr\"><is><t>Note</t></is></c>"));
    EXPECT_TRUE(Har(data, "<dimension ref=\"A1:G70\"/>"));
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "<definedName name=\"Serie\">data!$B$2:$B$61</definedName>"));
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "fullCalcOnLoad=\"1\""));
    EXPECT_EQ(d.count("xl/calcChain.xml"), 0u);
    EXPECT_FALSE(Har(d["xl/_rels/workbook.xml.rels"], "calcChain"));
    EXPECT_FALSE(Har(d["[Content_Types].xml"], "calcChain"));
    EXPECT_FALSE(Har(d["xl/charts/chart1.xml"], "numCache"));
    EXPECT_EQ(d["xl/charts/chart1.xml"], standard["xl/charts/chart1.xml"]);  // only the cache went
}

// The prolog is kept as it stands, a comment naming the root element too, and
// the rewritten part still opens (with a byte-order mark as well).
TEST_F(Xlsx, PrologNamingTheRootKeepsThePartWhole) {
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(bom.size());
        beskeder.clear();
        aabnet.clear();
        Dele t = standard;
        const std::string wb = t["xl/workbook.xml"];
        const auto rod = wb.find("<workbook");
        ASSERT_NE(rod, std::string::npos);
        const std::string prolog = bom + wb.substr(0, rod) + "<!-- <workbook was here -->";
        t["xl/workbook.xml"] = prolog + wb.substr(rod);
        fs::create_directories(mappe / "program");
        Pak((mappe / "program" / SkabelonNavn).string(), t);

        SendGrafik(Blok(), "x", (mappe / "program").string());
        ASSERT_TRUE(beskeder.empty()) << beskeder[0];
        ASSERT_EQ(aabnet.size(), 1u);
        const std::string ud = Udpak(aabnet[0])["xl/workbook.xml"];
        EXPECT_TRUE(Har(ud, "<!-- <workbook was here --><workbook ")) << ud;
        EXPECT_TRUE(Har(ud, "fullCalcOnLoad=\"1\""));
        // what was saved opens again as a template
        XlsxRegneark igen((mappe / "igen").string(), {});
        EXPECT_TRUE(igen.Forbind() && igen.NyMappe(aabnet[0])) << igen.Besked();
    }
}

TEST_F(Xlsx, HostileTemplatesGiveTheMessageAndNoFile) {
    Dele utenData = standard;
    utenData["xl/workbook.xml"] = Erstat(utenData["xl/workbook.xml"], "<sheet name=\"data\" sheetId=\"3\" r:id=\"rId3\"/>", "");
    const std::string program = (mappe / "program").string();
    fs::create_directories(program);
    const std::string sti = program + "/" + SkabelonNavn;
    struct Tilfaelde {
        const char* navn;
        std::function<void()> lav;
    };
    // The central directory's uncompressed size of the first entry, a lie.
    auto luger = [&](std::uint32_t stoerrelse) {
        Pak(sti, standard);
        std::fstream f(sti, std::ios::in | std::ios::out | std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(f)), {});
        const auto cd = b.find(std::string("PK\x01\x02", 4));
        ASSERT_NE(cd, std::string::npos);
        std::memcpy(b.data() + cd + 24, &stoerrelse, 4);
        f.seekp(0);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
    };
    const Tilfaelde tilfaelde[] = {
        {"not a zip", [&] { std::ofstream(sti) << "PK no zip at all"; }},
        {"no data sheet", [&] { Pak(sti, utenData); }},
        {"an entry claiming 1 GB", [&] { luger(1u << 30); }},
        // within the limit: refused once the entry ends short, without first
        // taking the memory it claims
        {"an entry claiming 200 MB", [&] { luger(200u << 20); }},
        {"a row numbered past the last", [&] {
             Dele t = standard;
             t["xl/worksheets/sheet2.xml"] =
                 Erstat(t["xl/worksheets/sheet2.xml"], "<sheetData/>", "<sheetData><row r=\"2147483647\"/></sheetData>");
             Pak(sti, t);
         }},
    };
    for (const auto& t : tilfaelde) {
        beskeder.clear();
        t.lav();
        SendGrafik(Blok(), "x", program);
        ASSERT_EQ(beskeder.size(), 1u) << t.navn;
        EXPECT_EQ(beskeder[0], "Fejl i kald til Excel\nMuligvis findes filen " + sti + " ikke") << t.navn;
        EXPECT_TRUE(Gemte().empty()) << t.navn;
        EXPECT_TRUE(aabnet.empty()) << t.navn;
    }
}

// A chart nested a million levels deep (a few MB of the user's file) is walked
// without running out of stack; its cache still goes.
TEST_F(Xlsx, DeeplyNestedChartOfAUsersTemplate) {
    constexpr int kDybde = 1000000;
    std::string dyb;
    dyb.reserve(kDybde * 8 + 200);
    for (int i = 0; i < kDybde; ++i) dyb += "<c:x>";
    dyb += "<c:numCache/>";
    for (int i = 0; i < kDybde; ++i) dyb += "</c:x>";
    Dele t = standard;
    t["xl/charts/chart1.xml"] = Erstat(t["xl/charts/chart1.xml"], "<c:roundedCorners val=\"0\"/>",
                                       "<c:roundedCorners val=\"0\"/><c:extLst>" + dyb + "</c:extLst>");
    const std::string program = (mappe / "program").string();
    fs::create_directories(program);
    Pak(program + "/" + SkabelonNavn, t);
    SendGrafik(Blok(), "x", program);
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    const std::string chart = Udpak(aabnet[0])["xl/charts/chart1.xml"];
    EXPECT_FALSE(Har(chart, "numCache"));
    EXPECT_TRUE(Har(chart, "<c:x><c:x/></c:x>"));
}

TEST_F(Xlsx, WithoutAnOpenerTheMessageGivesThePath) {
    XlsxRegneark uden(ud.string(), {});
    InstallRegneark(&uden);
    SendGrafik(Blok(), "Fremvisning af saldo og reserve", "");
    ASSERT_EQ(uden.GemtSti().empty(), false);
    EXPECT_TRUE(fs::exists(uden.GemtSti()));
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_NE(beskeder[0].find(uden.GemtSti()), std::string::npos);
    // A second graph gets a name of its own.
    SendGrafik(Blok(), "Fremvisning af saldo og reserve", "");
    EXPECT_EQ(Gemte().size(), 2u);
}

TEST_F(Xlsx, AFolderThatCannotBeWrittenIsAFailure) {
    std::ofstream(mappe / "fil") << "x";
    XlsxRegneark blokeret((mappe / "fil" / "ud").string(), {});
    InstallRegneark(&blokeret);
    SendGrafik(Blok(), "x", "");
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].rfind("Fejl i kald til Excel", 0), 0u);
    EXPECT_TRUE(blokeret.GemtSti().empty());
}

TEST_F(Xlsx, SpreadsheetProgramReadsTheDataSheet) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
    SendGrafik(Blok(), "x", "");
    ASSERT_EQ(aabnet.size(), 1u);
    const fs::path csv = mappe / "csv";
    const std::string cmd = "soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,3' --outdir '" +
                            csv.string() + "' '" + aabnet[0] + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string indhold;
    for (const auto& e : fs::directory_iterator(csv)) {
        std::ifstream f(e.path());
        indhold.assign((std::istreambuf_iterator<char>(f)), {});
    }
    EXPECT_NE(indhold.find("41-1,1234"), std::string::npos) << indhold;
}

}  // namespace
