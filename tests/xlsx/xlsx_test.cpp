// The .xlsx session: a workbook filled from the shipped template and from
// users' templates, read back by unzipping it.
#include <cstring>
#include <fstream>
#include <functional>

#include "XlsxFixtur.h"

namespace {

namespace fs = std::filesystem;
using namespace xlsxtest;

// The shipped chart with its ranges ending at the row given instead of 61.
std::string Afkortet(std::string chart, int raekke) {
    // Each pass turns one "$61" that closes a reference into the new row, so with 3 "$B$61</c:f>"
    // becomes "$B$3</c:f>". The loop ends because the new text no longer matches, so raekke must
    // not be 61. Headings such as $B$1 stay.
    for (std::size_t i; (i = chart.find("$61</c:f>")) != std::string::npos;)
        chart.replace(i, 3, "$" + std::to_string(raekke));
    return chart;
}

// Checks the sheet names, part names and chart range that the tests below search for and replace
// in their own copies of the template.
TEST_F(Xlsx, ShippedTemplateHoldsTheThreeSheetsAndALineChart) {
    ASSERT_FALSE(standard.empty());
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"forudset\""));
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"graf\""));
    EXPECT_TRUE(Har(standard["xl/workbook.xml"], "name=\"data\""));
    const std::string& chart = standard["xl/charts/chart1.xml"];
    EXPECT_TRUE(Har(chart, "<c:lineChart>"));
    // Row 1 holds the headings, so rows 2 to 61 give room for 60 years.
    EXPECT_TRUE(Har(chart, "data!$B$2:$B$61"));
    // Each series draws a line of its own colour, the theme's first three
    // accents as well, so no program falls back on a colour of its own.
    const std::string theme = standard["xl/theme/theme1.xml"];
    for (const char* farve : {"1F5FBF", "D9480F", "2E9E3E"}) {
        EXPECT_TRUE(Har(chart, std::string("<a:solidFill><a:srgbClr val=\"") + farve)) << farve;
        EXPECT_TRUE(Har(theme, std::string("><a:srgbClr val=\"") + farve)) << farve;
    }
    // A part needs both the relationship that leads to it and its content type.
    EXPECT_TRUE(Har(standard["xl/_rels/workbook.xml.rels"], "Target=\"theme/theme1.xml\""));
    EXPECT_TRUE(Har(standard["[Content_Types].xml"], "PartName=\"/xl/theme/theme1.xml\""));
}

// No template is packed into the program folder here, so the result is compared with the shipped
// parts: those the export fills or selects may differ, the rest must match byte for byte.
TEST_F(Xlsx, GraphFromTheShippedTemplate) {
    SendGrafik(Blok(), "Fremvisning af risiko præmier", (mappe / "program").string());
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    EXPECT_EQ(fs::path(aabnet[0]).parent_path(), ud);
    EXPECT_EQ(fs::path(aabnet[0]).extension(), ".xlsx");
    Dele d = Udpak(aabnet[0]);
    const std::string& data = d["xl/worksheets/sheet2.xml"];
    // The dimension is the smallest box round the cells written: column E comes from E1 and row 3
    // from C3.
    EXPECT_TRUE(Har(data, "<dimension ref=\"A1:E3\"/>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Alder</t></is></c>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"E1\"><v>0.25</v></c>"));
    EXPECT_TRUE(Har(data, "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">41-1</t></is></c>"));
    EXPECT_TRUE(Har(data, "<c r=\"B2\"><v>1234</v></c>"));
    // Cells without a value are left out, so row 3 consists of C3 alone.
    EXPECT_TRUE(Har(data, "<row r=\"3\"><c r=\"C3\"><v>-7</v></c></row>"));
    for (const char* del : {"xl/drawings/drawing1.xml", "xl/drawings/_rels/drawing1.xml.rels",
                            "xl/chartsheets/_rels/sheet1.xml.rels", "xl/styles.xml", "docProps/app.xml", "xl/theme/theme1.xml"})
        EXPECT_EQ(d[del], standard[del]) << del;
    // the chart spans the rows written, not the template's 60
    EXPECT_EQ(d["xl/charts/chart1.xml"], Afkortet(standard["xl/charts/chart1.xml"], 3));
    // Tabs count from 0 in the order forudset, graf, data, so 1 is the chart sheet.
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "activeTab=\"1\""));
    // Formula results stored in a template are not recalculated by the export, so the program that
    // opens the workbook is told to do it.
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "fullCalcOnLoad=\"1\""));
    EXPECT_TRUE(Har(d["xl/chartsheets/sheet1.xml"], "tabSelected=\"1\""));
    // The selection has to move together with activeTab: two sheets marked as selected would open
    // as a group, and typing in one would change both.
    EXPECT_FALSE(Har(d["xl/worksheets/sheet1.xml"], "tabSelected"));
    EXPECT_EQ(d["xl/worksheets/sheet1.xml"].substr(0, 56), standard["xl/worksheets/sheet1.xml"].substr(0, 56));
    EXPECT_TRUE(Har(d["docProps/core.xml"], "<dc:title>Fremvisning af risiko præmier</dc:title>"));
    // A graph export neither adds nor drops a part.
    EXPECT_EQ(d.size(), standard.size());
}

TEST_F(Xlsx, TextExportTypesCellsByTheNumberRule) {
    Kunde.StartExcel = 1;
    // Seven cells for the number rule. Dots between groups of three are thousands marks (1.234.567
    // gives 1234567), a single dot before two digits is a decimal point (1234.50 gives 1234.5),
    // and a hyphen inside, a date or a leading zero keeps the cell as text, so 010150 does not
    // lose its zero.
    ExportExcel("1.234.567;1234.50;45-6;->01.01.24;010150; ;Navn;\n", "Police udseende");
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    const std::string ark = Udpak(aabnet[0])["xl/worksheets/sheet1.xml"];
    EXPECT_TRUE(Har(ark, "<c r=\"A1\"><v>1234567</v></c><c r=\"B1\"><v>1234.5</v></c>")) << ark;
    EXPECT_TRUE(Har(ark, "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">45-6</t>"));
    EXPECT_TRUE(Har(ark, "<c r=\"D1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">-&gt;01.01.24</t>"));
    EXPECT_TRUE(Har(ark, "<c r=\"E1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">010150</t>"));
    // The blank sixth cell is not written, but Navn in G1 still takes the dimension out to column
    // G.
    EXPECT_FALSE(Har(ark, "r=\"F1\""));
    EXPECT_TRUE(Har(ark, "<dimension ref=\"A1:G1\"/>"));
    EXPECT_NE(fs::path(aabnet[0]).filename().string().find("Police udseende"), std::string::npos);
}

TEST_F(Xlsx, UsersTemplateKeepsStylesFormulasAndNames) {
    Dele t = standard;
    // Row 3 lies inside the block the export fills (A1:E61) except for F3, and row 70 lies below
    // it. That gives a styled cell to clear, a formula to the right and a note underneath, the
    // last two of which must survive.
    t["xl/worksheets/sheet2.xml"] = Erstat(t["xl/worksheets/sheet2.xml"], "<sheetData/>",
        "<sheetData><row r=\"3\" spans=\"1:7\"><c r=\"B3\" s=\"1\"><v>99</v></c><c r=\"F3\"><f>SUM(B3:D3)</f><v>99</v></c></row>"
        "<row r=\"70\"><c r=\"G70\" s=\"1\" t=\"inlineStr\"><is><t>Note</t></is></c></row></sheetData>");
    // A defined name with the same range as the series shows that shortening applies to the
    // chart's references and not to names.
    t["xl/workbook.xml"] = Erstat(t["xl/workbook.xml"], "<calcPr",
        "<definedNames><definedName name=\"Serie\">data!$B$2:$B$61</definedName></definedNames><calcPr");
    // The calculation chain lists the cells with formulas and can go out of date when cells are
    // rewritten. It is optional, so the export drops it, and its relationship and content type
    // must go with it or they would point at a part that is not there.
    t["xl/calcChain.xml"] = "<?xml version=\"1.0\"?><calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"F3\" i=\"3\"/></calcChain>";
    t["xl/_rels/workbook.xml.rels"] = Erstat(t["xl/_rels/workbook.xml.rels"], "</Relationships>",
        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/></Relationships>");
    t["[Content_Types].xml"] = Erstat(t["[Content_Types].xml"], "</Types>",
        "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    // Cached points repeat old cell values inside the chart and could be drawn in place of the new
    // ones.
    t["xl/charts/chart1.xml"] = Erstat(t["xl/charts/chart1.xml"], "<c:f>data!$B$2:$B$61</c:f>",
        "<c:f>data!$B$2:$B$61</c:f><c:numCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>5</c:v></c:pt></c:numCache>");
    fs::create_directories(mappe / "program");
    Pak((mappe / "program" / SkabelonNavn).string(), t);

    SendGrafik(Blok(), "x", (mappe / "program").string());
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    ASSERT_EQ(aabnet.size(), 1u);
    Dele d = Udpak(aabnet[0]);
    const std::string& data = d["xl/worksheets/sheet2.xml"];
    // B3 had 99 but the block has nothing for it, so the value goes and style 1 stays. C3 is new
    // and slots in between, F3 keeps its formula and old result, and the row's spans attribute is
    // gone.
    EXPECT_TRUE(Har(data, "<row r=\"3\"><c r=\"B3\" s=\"1\"/><c r=\"C3\"><v>-7</v></c><c r=\"F3\"><f>SUM(B3:D3)</f><v>99</v></c></row>")) << data;
    EXPECT_TRUE(Har(data, "<c r=\"G70\" s=\"1\" t=\"inlineStr\"><is><t>Note</t></is></c>"));
    // The box now also covers the template's own G70.
    EXPECT_TRUE(Har(data, "<dimension ref=\"A1:G70\"/>"));
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "<definedName name=\"Serie\">data!$B$2:$B$61</definedName>"));
    EXPECT_TRUE(Har(d["xl/workbook.xml"], "fullCalcOnLoad=\"1\""));
    EXPECT_EQ(d.count("xl/calcChain.xml"), 0u);
    EXPECT_FALSE(Har(d["xl/_rels/workbook.xml.rels"], "calcChain"));
    EXPECT_FALSE(Har(d["[Content_Types].xml"], "calcChain"));
    EXPECT_FALSE(Har(d["xl/charts/chart1.xml"], "numCache"));
    EXPECT_EQ(d["xl/charts/chart1.xml"], Afkortet(standard["xl/charts/chart1.xml"], 3));  // and the cache went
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
        // The comment holds "<workbook " ahead of the real root, so a plain text search for the
        // tag would stop there and put its changes inside the comment.
        const std::string prolog = bom + wb.substr(0, rod) + "<!-- <workbook was here -->";
        t["xl/workbook.xml"] = prolog + wb.substr(rod);
        fs::create_directories(mappe / "program");
        Pak((mappe / "program" / SkabelonNavn).string(), t);

        SendGrafik(Blok(), "x", (mappe / "program").string());
        ASSERT_TRUE(beskeder.empty()) << beskeder[0];
        ASSERT_EQ(aabnet.size(), 1u);
        // This ud is the text of the part and hides the fixture's output folder of the same name.
        const std::string ud = Udpak(aabnet[0])["xl/workbook.xml"];
        EXPECT_TRUE(Har(ud, "<!-- <workbook was here --><workbook ")) << ud;
        EXPECT_TRUE(Har(ud, "fullCalcOnLoad=\"1\""));
        // what was saved opens again as a template
        XlsxRegneark igen((mappe / "igen").string(), {});
        // NyMappe runs only when Forbind has succeeded, and Besked supplies the text if either
        // fails.
        EXPECT_TRUE(igen.Forbind() && igen.NyMappe(aabnet[0])) << igen.Besked();
    }
}

TEST_F(Xlsx, HostileTemplatesGiveTheMessageAndNoFile) {
    Dele utenData = standard;
    // Only the workbook's entry for the sheet goes; the part sheet2.xml stays in the package, so
    // finding the part is not enough.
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
        // A failed ASSERT here returns from the lambda, not from the test.
        ASSERT_NE(cd, std::string::npos);
        // The size field stands 24 bytes into a central directory header, and the first such
        // header belongs to the first entry. The four bytes are copied in the machine's own order,
        // which matches the zip format on little-endian hosts.
        std::memcpy(b.data() + cd + 24, &stoerrelse, 4);
        // Going from reading to writing on one fstream needs a seek in between. The length is
        // unchanged, so the file is overwritten in place.
        f.seekp(0);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
    };
    // Each case writes its template over the same path, so nothing is left of the case before.
    const Tilfaelde tilfaelde[] = {
        {"not a zip", [&] { std::ofstream(sti) << "PK no zip at all"; }},
        {"no data sheet", [&] { Pak(sti, utenData); }},
        {"an entry claiming 1 GB", [&] { luger(1u << 30); }},
        // within the limit: refused once the entry ends short, without first
        // taking the memory it claims
        {"an entry claiming 200 MB", [&] { luger(200u << 20); }},
        {"a row numbered past the last", [&] {
             // 2147483647 is the largest 32-bit int, so adding one to it would overflow, and a
             // sheet ends at row 1048576 anyway.
             Dele t = standard;
             t["xl/worksheets/sheet2.xml"] =
                 Erstat(t["xl/worksheets/sheet2.xml"], "<sheetData/>", "<sheetData><row r=\"2147483647\"/></sheetData>");
             Pak(sti, t);
         }},
    };
    for (const auto& t : tilfaelde) {
        // Only the messages are cleared: the saved files and aabnet must stay empty through all
        // the cases, so leftovers would show as failures.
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
    // A walk that called itself once per level would need a million stack frames.
    constexpr int kDybde = 1000000;
    std::string dyb;
    dyb.reserve(kDybde * 8 + 200);
    for (int i = 0; i < kDybde; ++i) dyb += "<c:x>";
    dyb += "<c:numCache/>";
    for (int i = 0; i < kDybde; ++i) dyb += "</c:x>";
    const std::string chart = GrafMedChart(Erstat(standard["xl/charts/chart1.xml"], "<c:roundedCorners val=\"0\"/>",
                                                   "<c:roundedCorners val=\"0\"/><c:extLst>" + dyb + "</c:extLst>"));
    EXPECT_FALSE(Har(chart, "numCache"));
    // The innermost element is empty once the cache has gone and is written in its short form,
    // while its parent keeps both tags.
    EXPECT_TRUE(Har(chart, "<c:x><c:x/></c:x>"));
}

TEST_F(Xlsx, WithoutAnOpenerTheMessageGivesThePath) {
    // The empty second argument stands for no opener. The session is installed by pointer, so it
    // has to outlive the exports made through it.
    XlsxRegneark uden(ud.string(), {});
    InstallRegneark(&uden);
    SendGrafik(Blok(), "Fremvisning af saldo og reserve", "");
    ASSERT_EQ(uden.GemtSti().empty(), false);
    EXPECT_TRUE(fs::exists(uden.GemtSti()));
    // The export succeeded and still gives one message, since the path is how the user finds a
    // workbook that nothing opened.
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_NE(beskeder[0].find(uden.GemtSti()), std::string::npos);
    // A second graph gets a name of its own.
    SendGrafik(Blok(), "Fremvisning af saldo og reserve", "");
    EXPECT_EQ(Gemte().size(), 2u);
}

TEST_F(Xlsx, AFolderThatCannotBeWrittenIsAFailure) {
    // A plain file stands where a parent folder is needed, so the output folder cannot be created
    // whatever rights the test runs with.
    std::ofstream(mappe / "fil") << "x";
    XlsxRegneark blokeret((mappe / "fil" / "ud").string(), {});
    InstallRegneark(&blokeret);
    SendGrafik(Blok(), "x", "");
    ASSERT_EQ(beskeder.size(), 1u);
    // rfind with position 0 tests the start of the message and leaves the rest open.
    EXPECT_EQ(beskeder[0].rfind("Fejl i kald til Excel", 0), 0u);
    EXPECT_TRUE(blokeret.GemtSti().empty());
}

// A chart's references inside the block written end at its last row with a
// value (here row 3); any other reference stays as the user wrote it.
TEST_F(Xlsx, ChartRangesEndAtTheLastRowWritten) {
    // Each pair is a reference and what it must become. The end is the last row of the whole
    // block, not of the column: B has its last value in row 2 and E in row 1, yet both ranges end
    // at 3. A range starting at row 5 would turn upside down if cut to 3, so it shrinks to its
    // first row.
    const std::pair<const char*, const char*> tilfaelde[] = {
        {"data!$B$2:$B$61", "data!$B$2:$B$3"},
        {"'data'!B2:C61", "'data'!B2:C3"},
        {"DATA!$E$1:$E$61", "DATA!$E$1:$E$3"},  // sheet names ignore case
        {"data!$B$3:$B$61", "data!$B$3:$B$3"},
        {"data!$B$5:$B$61", "data!$B$5:$B$5"},  // nothing written there: its first row
        {"data!$B$1", "data!$B$1"},
        {"data!$B$2:$B$100", "data!$B$2:$B$100"},  // reaches past the block
        {"data!$B$2:$F$61", "data!$B$2:$F$61"},
        {"forudset!$A$1:$A$61", "forudset!$A$1:$A$61"},
        {"Serie", "Serie"},
        {"(data!$B$2:$B$30,data!$B$40:$B$61)", "(data!$B$2:$B$30,data!$B$40:$B$61)"},
        {"'da''ta'!$B$2:$B$61", "'da''ta'!$B$2:$B$61"},  // another sheet
        {"data!$B$2:$B$61x", "data!$B$2:$B$61x"},
    };
    std::string formler;
    for (const auto& [f, _] : tilfaelde) formler += std::string("<c:f>") + f + "</c:f>";
    // All the references go into one extension at the end of the chart, so this also covers
    // references outside the series. One search for the joined text then checks each result and
    // their order.
    const std::string chart = GrafMedChart(Erstat(standard["xl/charts/chart1.xml"], "</c:chartSpace>",
                                                   "<c:extLst><c:ext uri=\"zantu\">" + formler + "</c:ext></c:extLst></c:chartSpace>"));
    std::string forventet;
    for (const auto& [_, f] : tilfaelde) forventet += std::string("<c:f>") + f + "</c:f>";
    EXPECT_TRUE(Har(chart, forventet)) << chart;
}

// A chart sheet whose series draw from cells that hold nothing is left out,
// with every part only it used; the names and views that count sheets by
// position follow. The sheet the export selects stays whatever it shows.
TEST_F(Xlsx, ChartSheetWithNothingToDrawIsLeftOut) {
    // Of the three names, one belongs to the data sheet at position 2, one to the chart sheet at
    // position 1, and one to the whole workbook. The string ends in "<calcPr" because that is the
    // text it replaces.
    const std::string navne =
        "<definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"2\">data!$A$1:$E$61</definedName>"
        "<definedName name=\"Graf\" localSheetId=\"1\">data!$A$1</definedName>"
        "<definedName name=\"Alle\">data!$A$1</definedName></definedNames><calcPr";
    auto medData = [&](const std::string& raekker) {
        Dele t = standard;
        t["xl/worksheets/sheet2.xml"] = Erstat(t["xl/worksheets/sheet2.xml"], "<sheetData/>", "<sheetData>" + raekker + "</sheetData>");
        t["xl/workbook.xml"] = Erstat(t["xl/workbook.xml"], "<calcPr", navne);
        // Both view positions start away from 0, so a value left as it was would show in the
        // result.
        t["xl/workbook.xml"] = Erstat(t["xl/workbook.xml"], "activeTab=\"0\"", "activeTab=\"2\" firstSheet=\"1\"");
        return t;
    };
    struct Tilfaelde {
        const char* navn;
        Dele skabelon;
        bool grafik;  // the graph export, else the text export
        TRegnearkBlok blok;
        bool fjernet;
    };
    // A block with headings and no years. The series have nothing to draw, but the graph export
    // selects the chart sheet, which therefore stays.
    TRegnearkBlok tom(GrafikRaekker, GrafikKolonner);
    tom.Set(0, 0, TRegnearkCelle::AfTekst("Alder"));
    tom.Set(0, 1, TRegnearkCelle::AfTekst("Reserve"));
    // The series read from row 2 down, so a heading in row 1 does not count as data, nor does a
    // styled cell holding just a line break. A number counts, and so does a formula even without a
    // stored result. The block {0, 0} is a filler for text exports, which do not use it.
    const Tilfaelde tilfaelde[] = {
        {"the shipped template", standard, false, {0, 0}, true},
        {"headings only", medData("<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>Reserve</t></is></c></row>"), false, {0, 0}, true},
        {"a blank styled cell", medData("<row r=\"2\"><c r=\"B2\" s=\"1\">\n</c></row>"), false, {0, 0}, true},
        {"a value", medData("<row r=\"7\"><c r=\"C7\"><v>5</v></c></row>"), false, {0, 0}, false},
        {"a formula", medData("<row r=\"7\"><c r=\"D7\"><f>1+1</f></c></row>"), false, {0, 0}, false},
        {"a graph of no years", standard, true, tom, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        beskeder.clear();
        aabnet.clear();
        Kunde.StartExcel = 1;
        fs::remove_all(mappe / "program");
        fs::create_directories(mappe / "program");
        // ExportExcel takes no folder, so the template's folder is made the current one; the graph
        // export gets it as an argument.
        fs::current_path(mappe / "program");
        Pak(SkabelonNavn, t.skabelon);
        if (t.grafik)
            SendGrafik(t.blok, "x", (mappe / "program").string());
        else
            ExportExcel("a;1;\n", "x");
        // Leaves the folder before the first ASSERT can end the test and before the next case
        // deletes it.
        fs::current_path(mappe.parent_path());
        ASSERT_TRUE(beskeder.empty()) << beskeder[0];
        ASSERT_EQ(aabnet.size(), 1u);
        Dele d = Udpak(aabnet[0]);
        const std::string& wb = d["xl/workbook.xml"];
        EXPECT_EQ(Har(wb, "name=\"graf\""), !t.fjernet);
        for (const char* del : {"xl/chartsheets/sheet1.xml", "xl/chartsheets/_rels/sheet1.xml.rels", "xl/drawings/drawing1.xml",
                                "xl/drawings/_rels/drawing1.xml.rels", "xl/charts/chart1.xml"})
            EXPECT_EQ(d.count(del), t.fjernet ? 0u : 1u) << del;
        EXPECT_EQ(Har(d["[Content_Types].xml"], "/xl/chartsheets/"), !t.fjernet);
        EXPECT_EQ(Har(d["[Content_Types].xml"], "/xl/charts/"), !t.fjernet);
        EXPECT_EQ(Har(d["[Content_Types].xml"], "/xl/drawings/"), !t.fjernet);
        EXPECT_EQ(Har(d["xl/_rels/workbook.xml.rels"], "chartsheet"), !t.fjernet);
        // Five parts are named in the loop above, so a drop of exactly five shows that no other
        // part went with them.
        EXPECT_EQ(d.size(), t.skabelon.size() - (t.fjernet ? 5 : 0));
        EXPECT_TRUE(Har(wb, "name=\"forudset\"") && Har(wb, "name=\"data\"") && Har(d["xl/styles.xml"], "Arial"));
        // The cases built on the plain workbook have no defined names or moved tabs to check.
        if (t.skabelon.at("xl/workbook.xml") == standard["xl/workbook.xml"]) continue;
        if (t.fjernet) {
            // With the chart sheet at position 1 gone, data moves from 2 to 1 and its print area
            // has to follow, or it would refer to a sheet that does not exist.
            EXPECT_TRUE(Har(wb, "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"1\">data!$A$1:$E$61</definedName>")) << wb;
            // A name that belonged to the removed sheet goes with it.
            EXPECT_FALSE(Har(wb, "name=\"Graf\""));
            EXPECT_TRUE(Har(wb, "activeTab=\"0\" firstSheet=\"0\"")) << wb;
        } else {
            // Cuts off the 7 characters of "<calcPr"; the names themselves must be unchanged when
            // no sheet is removed.
            EXPECT_TRUE(Har(wb, navne.substr(0, navne.size() - 7)));
            EXPECT_TRUE(Har(wb, "activeTab=\"0\" firstSheet=\"0\"")) << wb;
        }
    }
}

}  // namespace
