/*
 * Checks the text a batch run produces, first in memory and then through files on disk. The first
 * fixture fills the global Prognose, Kunde and Hendelser by hand and compares the string from
 * BuildBatchResultat, which may also change a premium or the error count in Prognose. The second
 * works on real files: it writes a data file, calls RunBatch, and compares the bytes of the `.ud`
 * file, the exit status and standard error. Both share the program's globals, so these are reset
 * before a test and again between the cases of a table. Result bytes are cp1252, while the texts
 * on standard error are UTF-8.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "exchange/Batch.h"
#include "exchange/KundeFil.h"
#include "exchange/MappeKoersel.h"
#include "exchange/TestRecords.h"
#include "platform/Filer.h"
#include "platform/Kommandolinje.h"

namespace {

namespace fs = std::filesystem;
using namespace testrec;

// Right-aligned in 13 characters, as amounts stand in the result file.
std::string A(const std::string& s) { return std::string(13 - s.size(), ' ') + s; }

// Wraps one number as the argument list BuildBatchResultat takes for its scope. It is a double
// because a scope with a fraction, such as 1.2, is also tested.
TBatchTal Scope(double s) {
    TBatchTal v;
    int n = 0;
    v.Tilfoej(n, s);
    return v;
}

// Sets the date and age of year record y, counted from 1, and leaves the amounts in Ydelse alone.
// A test can therefore redate the years after SetUp and keep the premiums and reserves that SetUp
// gave them.
void SetYear(int y, TDato d, int alderAar, int alderMdr) {
    TPrognoseAar& a = Prognose.Aar[y];
    a.Dag = d.day;
    a.Maaned = d.month;
    a.Aar = d.year;
    a.AlderAar = alderAar;
    a.AlderMaaneder = alderMdr;
}

// Two rows and two years with amounts that tell their place: ya::Res is 100 * y + g, so 201.00 can
// only be year 2 of row 1. The tables call SetUp again for each case, because building the text
// can move øre between premiums or add messages in Prognose.
struct BatchResultTest : ::testing::Test {
    void SetUp() override {
        ResetGlobals();
        Hendelser.Antal = 0;
        Kunde.AntalYdelser = 2;
        Kunde.Begynd = {1, 1, 2008};
        Prognose.AntalAar = 2;
        Prognose.PremieIalt = 100.004f;
        SetYear(1, {31, 12, 2008}, 42, 3);
        SetYear(2, {31, 12, 2009}, 43, 3);
        // Three years are filled though AntalAar is 2, since code 07 on a line is the next year's
        // ya::Res. The line for year 2 of row 1 has 06 = 201.00 and 07 = 301.00, and the latter
        // comes from year 3.
        for (int y = 1; y <= 3; ++y) {
            for (int g = 1; g <= 2; ++g) {
                TYdelseAar& r = Prognose.Aar[y].Ydelse[g];
                r[ya::Sum] = 1000.0f * g;
                r[ya::Prm] = g == 1 ? 33.333f : 66.664f;
                r[ya::Res] = 100.0f * y + g;
                r[ya::Indskud] = 0.0f;
                r[ya::StkAndel] = 0.0f;
            }
        }
    }
};

// An optional code is written once its amount reaches 0.01 in size, whatever the sign: 0.0099 is
// dropped, 0.01 and -5.5 are kept. Code 11 differs: it stands on every line, with 0.00 for zero
// and no amount at all for -1.
TEST_F(BatchResultTest, CalculatedResultsAreCodedPerRowAndYear) {
    TYdelseAar& r11 = Prognose.Aar[1].Ydelse[1];
    r11[ya::Konto] = 0.0099f;        // 201 left out
    r11[ya::UltimoKonto] = 0.01f;    // 202 written
    r11[ya::Bonus] = -5.5f;          // 218 written
    r11[ya::Indskud] = -1.0f;        // 11: the blank amount
    // Set for row 2 in year 2 only, so code 235 must appear on the last line and on no other.
    Prognose.Aar[2].Ydelse[2][ya::RistornoOmk] = 1234.5f;

    const std::string text = BuildBatchResultat("Police 12", Scope(1), Prognose, Kunde, Hendelser);
    // Lines run row by row, and by year within a row; the row number is 100 + g. The age is years
    // and months side by side, so 42 years and 3 months read 42.03. The premiums round to 33.33 +
    // 66.66 = 99.99 against a total of 100.00, and the missing øre goes onto row 1 in year 1,
    // giving 33.34 there while year 2 keeps 33.33.
    const std::string expected =
        "Police 12\n0\n"
        " 1 " + A("100.00") + "\n"
        " 101 01 31122008 02 " + A("42.03") + " 03 " + A("1000.00") + " 04 " + A("33.34") + " 05 " +
        A("0.00") + " 06 " + A("101.00") + " 07 " + A("201.00") + " 11 " + " 202 " + A("0.01") + " 218 " +
        A("-5.50") + "\n"
        " 101 01 31122009 02 " + A("43.03") + " 03 " + A("1000.00") + " 04 " + A("33.33") + " 05 " +
        A("0.00") + " 06 " + A("201.00") + " 07 " + A("301.00") + " 11 " + A("0.00") + "\n"
        " 102 01 31122008 02 " + A("42.03") + " 03 " + A("2000.00") + " 04 " + A("66.66") + " 05 " +
        A("0.00") + " 06 " + A("102.00") + " 07 " + A("202.00") + " 11 " + A("0.00") + "\n"
        " 102 01 31122009 02 " + A("43.03") + " 03 " + A("2000.00") + " 04 " + A("66.66") + " 05 " +
        A("0.00") + " 06 " + A("202.00") + " 07 " + A("302.00") + " 11 " + A("0.00") + " 235 " +
        A("1234.50") + "\n";
    EXPECT_EQ(text, expected);
    // Moving the odd øre is not an error, so the count behind the status line stays 0.
    EXPECT_EQ(Prognose.FejlAntal, 0);
}

// Scope 1 gives the first two years, and 1.2 gives the same. Scope 2 gives the first ten and the
// last, while 0 and 3 give the first eleven. With fewer years than that, each is written once:
// scope 2 over three years gives three lines, and the last is not repeated.
TEST_F(BatchResultTest, ResultYearsFollowTheScope) {
    struct Case {
        double scope;
        int antalAar;
        std::vector<std::string> dates;  // of the lines of row 1
    };
    const std::vector<Case> cases = {
        {1, 1, {"01012001"}},
        {1, 20, {"01012001", "01012002"}},
        {1.2, 20, {"01012001", "01012002"}},
        {2, 20, {"01012001", "01012002", "01012003", "01012004", "01012005", "01012006", "01012007",
                 "01012008", "01012009", "01012010", "01012020"}},
        {3, 20, {"01012001", "01012002", "01012003", "01012004", "01012005", "01012006", "01012007",
                 "01012008", "01012009", "01012010", "01012011"}},
        {2, 3, {"01012001", "01012002", "01012003"}},
        {0, 65, {"01012001", "01012002", "01012003", "01012004", "01012005", "01012006", "01012007",
                 "01012008", "01012009", "01012010", "01012011"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        SetUp();
        Kunde.AntalYdelser = 1;
        // Equals the premium of the single row, so both round to 33.33 and no rounding message can
        // take the place of the lines being counted.
        Prognose.PremieIalt = 33.333f;
        Prognose.AntalAar = c.antalAar;
        // All 65 years get a date of their own, year y being 1 January 2000 + y, so a date names
        // the record it came from: 01012020 is record 20.
        for (int y = 1; y <= 65; ++y) SetYear(y, {1, 1, 2000 + y}, 40, 0);
        const std::string text = BuildBatchResultat("x", Scope(c.scope), Prognose, Kunde, Hendelser);
        std::vector<std::string> dates;
        // The searched text is 8 characters long and the ddmmyyyy date follows directly, hence p +
        // 8 and a length of 8.
        for (std::size_t p = text.find(" 101 01 "); p != std::string::npos; p = text.find(" 101 01 ", p + 1))
            dates.push_back(text.substr(p + 8, 8));
        EXPECT_EQ(dates, c.dates);
    }
}

// The rounded first-year premiums must add up to the rounded total. A difference of up to 9 øre is
// moved onto the first positive premium, and from 10 øre a message replaces the result. An event
// in the month of Kunde.Begynd can set the total in place of PremieIalt.
TEST_F(BatchResultTest, RoundingCheck) {
    struct Case {
        const char* name;
        float premieIalt;
        float prm1, prm2;
        std::uint8_t eventType;
        TPakketDato eventDato;
        float eventVaerdi;
        std::string expectedStart;  // status line and what follows it
        float prm1After;
    };
    // Worked examples: 100.09 against 50 + 50 turns the first premium into 50.09, and 99.95 turns
    // it into 49.95. At 100.10 the premium stays 50.00 and the status is 2. The type 16 event of
    // 150.4 gives a total of 150.00, which 100 + 50 meets, so the PremieIalt of 10 plays no part.
    // The type 1 event is dated the 5th while Begynd is the 1st: month and year decide, not the
    // day.
    const std::vector<Case> cases = {
        {"one øre onto the first positive premium", 100.0f, 33.333f, 66.664f, 0, {}, 0, "0\n 1 " + A("100.00"), 33.34f},
        {"no positive premium drops the difference", 0.01f, 0.0f, 0.0f, 0, {}, 0, "0\n 1 " + A("0.01"), 0.0f},
        {"nine øre are still moved", 100.09f, 50.0f, 50.0f, 0, {}, 0, "0\n", 50.09f},
        {"ten øre give the rounding message", 100.1f, 50.0f, 50.0f, 0, {}, 0,
         "2\nDer er sket fejl i afrundingsrutinen.\n\nAfvigelsen er p\xE5 10 \xF8rer.\n\n", 50.0f},
        {"a shortfall below ten øre is taken off", 99.95f, 50.0f, 50.0f, 0, {}, 0, "0\n", 49.95f},
        {"premium regulation in the calculation month", 10.0f, 100.0f, 50.0f, 16, {1, 1, 2008}, 150.4f,
         "0\n 1 " + A("150.00"), 100.0f},
        {"paid-up policy in the calculation month", 10.0f, 0.0f, 0.0f, 1, {5, 1, 2008}, 0, "0\n 1 " + A("0.00"), 0.0f},
        {"an event in another month changes nothing", 150.0f, 100.0f, 50.0f, 16, {1, 2, 2008}, 10, "0\n 1 " + A("150.00"), 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Prognose.PremieIalt = c.premieIalt;
        Prognose.Aar[1].Ydelse[1][ya::Prm] = c.prm1;
        Prognose.Aar[1].Ydelse[2][ya::Prm] = c.prm2;
        // Type 0 in the table stands for no event; Hendelser.Antal then keeps the 0 from SetUp.
        if (c.eventType) {
            Hendelser.Antal = 1;
            Hendelser.Hendelse[1].Type = c.eventType;
            Hendelser.Hendelse[1].Dato = c.eventDato;
            Hendelser.Hendelse[1].Vaerdi[1] = c.eventVaerdi;
        }
        const std::string text = BuildBatchResultat("id", Scope(1), Prognose, Kunde, Hendelser);
        // The first 3 characters are "id" and its line feed, so the comparison starts at the
        // status line. Only the start is compared, which lets a case leave out the rows.
        EXPECT_EQ(text.substr(3, c.expectedStart.size()), c.expectedStart);
        // The øre is moved in Prognose itself and not just in the text, so the record is read back
        // after the call.
        EXPECT_FLOAT_EQ(Prognose.Aar[1].Ydelse[1][ya::Prm], c.prm1After);
    }
}

TEST_F(BatchResultTest, CountsFromOutsideAreClamped) {
    // Only the low byte of the row count counts, at most 15; the year count at most 65.
    Kunde.AntalYdelser = 0x1FF;
    Hendelser.Antal = 255;
    Prognose.AntalAar = 1000;
    Prognose.PremieIalt = 0.0f;
    // With a total of 0, the first-year premiums of all 15 rows must be 0 too; otherwise the
    // rounding message would replace the lines to be counted.
    for (int g = 1; g <= 15; ++g) Prognose.Aar[1].Ydelse[g][ya::Prm] = 0.0f;
    const std::string text = BuildBatchResultat("id", Scope(2), Prognose, Kunde, Hendelser);
    // Three head lines (identification, status, total), then 15 rows of 11 lines. The low byte of
    // 0x1FF is 255, cut to 15 rows; scope 2 over the 65 years left of 1000 gives the first ten and
    // the last.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 15 * 11);
    EXPECT_NE(text.find(" 115 01 "), std::string::npos);
    EXPECT_EQ(text.find(" 116 01 "), std::string::npos);

    // The low byte of 0x102 is 2, so the result has two rows although the whole number is 258.
    // Scope 1 gives each of them two years.
    Kunde.AntalYdelser = 0x102;
    const std::string two = BuildBatchResultat("id", Scope(1), Prognose, Kunde, Hendelser);
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 3 + 2 * 2);
}

// With FejlAntal above 0 the result is the identification, the count and that many message lines,
// without total or rows. An empty message keeps its line, so the count and the lines still agree,
// and the texts are turned into cp1252, ø becoming the byte F8.
TEST_F(BatchResultTest, FailedCalculationGivesItsMessages) {
    Prognose.FejlAntal = 3;
    SetFejlLinje(Prognose, 1, "Første linje");
    SetFejlLinje(Prognose, 2, "");
    SetFejlLinje(Prognose, 3, "tredje");
    EXPECT_EQ(BuildBatchResultat("id", Scope(1), Prognose, Kunde, Hendelser),
              "id\n3\nF\xF8rste linje\n\ntredje\n");
    // A count above the 70 message lines is cut when they are written: 2 head lines and 70
    // messages, not 99.
    Prognose.FejlAntal = 99;
    const std::string all = BuildBatchResultat("id", Scope(1), Prognose, Kunde, Hendelser);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2 + 70);
}

// The whole run, from the data file to the result file.
struct RunBatchTest : MappeKoersel {
    RunBatchTest() : MappeKoersel("batch") {}
    // The base class goes first, as the files below are written with relative names into the
    // folder it prepares. Both case files hold the records as ResetGlobals leaves them; the one
    // with ø in its name is there for the case that spells it in cp1252. The last reset makes a
    // run start from fresh globals rather than from what was just saved.
    void SetUp() override {
        MappeKoersel::SetUp();
        ResetGlobals();
        std::string error;
        ASSERT_TRUE(GemKundeFil("Standard.KU2", GlobaleKundeRecords(), error)) << error;
        ASSERT_TRUE(GemKundeFil("København.KU2", GlobaleKundeRecords(), error)) << error;
        WriteFile("skrald.KU2", std::string("not a case file at all"));
        ResetGlobals();
    }
    // The write call is global, so it is put back here too, before the base class clears up, in
    // case a test stopped before Run had done so.
    void TearDown() override {
        SetFileWriteCall(nullptr);
        MappeKoersel::TearDown();
    }
    // The result file's bytes after the run; its standard error in fejl.
    std::string Run(const std::string& dataFil, int exit = BatchExitBeregnet, std::string* fejl = nullptr) {
        // The spaces around the name must be trimmed by the run: the result is looked for under
        // dataFil + ".ud", without them.
        SetProgramArgs(std::vector<std::string>{"zantu", " " + dataFil + " "});
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunBatch(), exit);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Put back directly after the run, so a write call installed by one case fails that run
        // alone and not the files written for the next.
        SetFileWriteCall(nullptr);
        // A caller that passes no fejl expects a silent run, so anything on standard error then
        // fails the test.
        if (fejl) *fejl = err;
        else EXPECT_EQ(err, "");
        // An absent result file, or a folder standing in its place, comes back as an empty string,
        // which is what those cases give as their result.
        if (!fs::is_regular_file(dataFil + ".ud")) return {};
        const auto bytes = ReadFile(dataFil + ".ud");
        return {bytes.begin(), bytes.end()};
    }
};

// Fails as write does on a full disk. The run takes the reason in its message from errno, so errno
// has to be set along with the -1.
ssize_t DiskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}
// Reports success with no bytes stored and sets no errno. A writer that simply repeats until all
// is written would never finish, so the run must treat 0 as a failure with a text of its own.
ssize_t StoresNothing(int, const void*, std::size_t) { return 0; }

// Mode 1 replaces the file; the other modes tried, 0 and 7, append. CR LF is added after the text,
// while a line feed inside it stays as it is, and an empty text still adds a line end. The steps
// build on one another, so their order matters: the third expects what the first two left.
TEST_F(RunBatchTest, TextFileIsReplacedOrAppendedToWithALineEnd) {
    struct Step {
        int mode;
        const char* text;
        const char* file;  // the whole file afterwards
    };
    const Step steps[] = {
        {1, "en\nto", "en\nto\r\n"},
        {0, "tre", "en\nto\r\ntre\r\n"},
        {7, "", "en\nto\r\ntre\r\n\r\n"},
        {1, "ny \xE6", "ny \xE6\r\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        std::string error;
        ASSERT_TRUE(WriteTekstFil("tekst.ud", s.text, s.mode, error)) << error;
        const auto bytes = ReadFile("tekst.ud");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), s.file);
    }
    // A folder in the way: the write fails with a message and nothing is created.
    fs::create_directories("mappe.ud/x");
    for (int mode : {0, 1}) {
        std::string error;
        EXPECT_FALSE(WriteTekstFil("mappe.ud", "x", mode, error));
        EXPECT_NE(error.find("mappe.ud"), std::string::npos);
    }
    // The folder must still hold x: neither mode may clear it away to make room for the file.
    EXPECT_TRUE(fs::is_directory("mappe.ud/x"));
}

// Every way a run can end: the result file as it has always been written, the
// exit status, and the one line on standard error that names the cause.
TEST_F(RunBatchTest, ResultFilesExitStatusesAndCauses) {
    const fs::path examples = fs::path(ZANTU_TEST_DATA) / ".." / ".." / "examples";
    const auto pinned = ReadFile(fs::path(ZANTU_TEST_DATA) / "exchange" / "standard.txt.ud");
    // Run returns an empty string when there is no result file, so an empty expectation would let
    // the example case pass without any result.
    ASSERT_FALSE(pinned.empty());
    // The default prep is an empty lambda because the loop calls it for every case, and calling an
    // empty std::function throws.
    struct Case {
        const char* name;
        std::string data;  // empty: no data file
        std::string result;
        int exit;
        std::string stderrLine;  // empty: nothing on standard error
        std::function<void()> prep = [] {};
        std::string dataFil = "data.txt";
    };
    const std::string rows =
        "101 600000 -1 10 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "101 150000 -1 -1 0 -1 -1 415 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "101 0 -1 10 0 -1 -1 175 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "101 -1 -1 -1 0 -1 -1 125 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    // The first line names the case file and the second is the identification repeated in the
    // result; the third does not reach the result. The numbers after it are separated by any white
    // space, so they may be spread over lines differently, as the calculating test below does.
    const std::string good = "Standard.KU2\nid\n\n2 5 1122007 1 16091966 2 1\n" + rows;
    // Standard error gets the number of messages and the first of them only, on one line; the rest
    // are found in the result file.
    const std::string noCode = "zantu: the calculation ended with status 1: Der skal indtastes et koncessions nummer\n";
    // The result's layout depends on where the run stopped. Without a data file it is status 1 and
    // the reason, as no identification was read. Without a case file it is status 2, the reason
    // and then the identification. Once the calculation has run, the identification comes first,
    // followed by the count and the messages. A case file that exists but can't be read still goes
    // on to the calculation, and only the exit status and standard error tell.
    const std::vector<Case> cases = {
        {"the example case calculates", "", std::string(pinned.begin(), pinned.end()), BatchExitBeregnet, "",
         [&] {
             // The data text of this case is empty, so the loop writes no data file and both files
             // come from the examples. A failed copy throws, which ends the test instead of
             // comparing a run without its input.
             fs::create_directories("examples");
             fs::copy_file(examples / "standard.ku2", "examples/standard.ku2", fs::copy_options::overwrite_existing);
             fs::copy_file(examples / "standard.txt", "standard.txt", fs::copy_options::overwrite_existing);
         },
         "standard.txt"},
        {"missing data file", "", "1\nData file 'mangler.txt' not found\r\n", BatchExitIkkeLaest,
         "zantu: data file 'mangler.txt' not found\n", [] {}, "mangler.txt"},
        {"missing case file", "Ukendt.KU2\r\nKunde 17\r\nx\r\n0 13 5\r\n",
         "2\nClient file 'Ukendt.KU2' not found\nKunde 17\r\n", BatchExitIkkeLaest,
         "zantu: case file 'Ukendt.KU2' not found\n"},
        {"name as given, no upper-casing", "standard.ku2\nid\n\n0\n",
         "2\nClient file 'standard.ku2' not found\nid\r\n", BatchExitIkkeLaest,
         "zantu: case file 'standard.ku2' not found\n"},
        {"a case file beside the data file, not in the working folder", "Sag.KU2\nid\n\n0\n",
         "2\nClient file 'Sag.KU2' not found\nid\r\n", BatchExitIkkeLaest,
         "zantu: case file 'Sag.KU2' not found; a case file of that name is beside the data file\n",
         [] {
             // The case file name is looked up from the working folder, not from the data file's
             // folder. The copy in sub must therefore not be used; it only adds the hint to the
             // message.
             fs::create_directories("sub");
             fs::copy_file("Standard.KU2", "sub/Sag.KU2", fs::copy_options::overwrite_existing);
             // The loop writes the data file before prep runs, when sub has not been made yet, so
             // it is written again here.
             WriteFile("sub/data.txt", std::string("Sag.KU2\nid\n\n0\n"));
         },
         "sub/data.txt"},
        {"started inside the data file's folder: the case file's own name is beside it",
         "andet/Sag2.KU2\nid\n\n0\n", "2\nClient file 'andet/Sag2.KU2' not found\nid\r\n",
         BatchExitIkkeLaest,
         "zantu: case file 'andet/Sag2.KU2' not found; a case file of that name is beside the data file\n",
         [] { fs::copy_file("Standard.KU2", "Sag2.KU2", fs::copy_options::overwrite_existing); }},
        {"no row group: the validation's message", "Standard.KU2\r\nKunde \xC6 1\r\nx\r\n0 6 0\r\n",
         "Kunde \xC6 1\n1\nDer skal indtastes et koncessions nummer\n\r\n", BatchExitMeddelelser, noCode},
        {"no numbers at all still calculates", "Standard.KU2\nKunde 2\n",
         "Kunde 2\n3\nDer skal indtastes et koncessions nummer\n"
         "Der skal v\xE6re en 115/165 d\xE6kning n\xE5r der er reserve-sikring\n"
         "Der skal v\xE6re en 125/175 d\xE6kning n\xE5r der er reserve-sikring\n\r\n",
         BatchExitMeddelelser, "zantu: the calculation ended with status 3: Der skal indtastes et koncessions nummer\n"},
        {"sex 0: message in cp1252",
         "Standard.KU2\nid\nx\n0 6 0 2 0 101 1000 -1 -1 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
         "id\n1\nForsikredes k\xF8n skal v\xE6re 1 eller 2\n\r\n", BatchExitMeddelelser,
         "zantu: the calculation ended with status 1: Forsikredes k\xC3\xB8n skal v\xC3\xA6re 1 eller 2\n"},
        {"a mortality basis without a table fails through the guard",
         "Standard.KU2\nid\n\n0 6 0 30 9 101 600000 -1 10 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
         "id\n2\nDer skete fejl ved kald af beregnings modul\neventuelle beregningerne vil v\xE6re fejlbeh\xE6" "ftet\n\r\n",
         BatchExitMeddelelser, "zantu: the calculation ended with status 2: Der skete fejl ved kald af beregnings modul\n"},
        {"a case file name in cp1252", "K\xF8" "benhavn.KU2\nid\n\n0 6 0\n",
         "id\n1\nDer skal indtastes et koncessions nummer\n\r\n", BatchExitMeddelelser, noCode},
        {"a missing case file is named in cp1252", "\xC6" "bler.KU2\nid\n\n0 6 0\n",
         "2\nClient file '\xC6" "bler.KU2' not found\nid\r\n", BatchExitIkkeLaest,
         "zantu: case file '\xC3\x86" "bler.KU2' not found\n"},
        {"unreadable case file: its messages do not reach the result", "skrald.KU2\nid\n\n0 6 0\n",
         "id\n1\nDer skal indtastes et koncessions nummer\n\r\n", BatchExitIkkeLaest,
         "zantu: case file 'skrald.KU2' could not be read: der skete fejl ved fremhentning\n"},
        {"a name holding a NUL byte is not cut at it", std::string("Standard.KU2") + '\0' + ".bak\nid\n\n0\n",
         std::string("2\nClient file 'Standard.KU2") + '\0' + ".bak' not found\nid\r\n", BatchExitIkkeLaest,
         "zantu: case file 'Standard.KU2\\0.bak' not found\n"},
        {"a data file that is a FIFO is refused, not waited on", "", "1\nData file 'fifo.txt' not found\r\n",
         BatchExitIkkeLaest, "zantu: data file 'fifo.txt' is not a regular file\n",
         [] { ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0); }, "fifo.txt"},
        {"a case file that is a FIFO is refused, not waited on", "fifo.KU2\nid\n\n0\n",
         "2\nClient file 'fifo.KU2' not found\nid\r\n", BatchExitIkkeLaest,
         "zantu: case file 'fifo.KU2' is not a regular file\n", [] { ASSERT_EQ(::mkfifo("fifo.KU2", 0600), 0); }},
        {"a premium the result file cannot hold", "Stor.KU2\nid\nx\n2 5 1122007 1 16091966 2 1\n" + rows,
         "id\n2\nDer er sket fejl i afrundingsrutinen.\n\nEt bel\xF8" "b er for stort til at kunne afrundes til hele "
         "\xF8rer.\n\n\r\n",
         BatchExitMeddelelser,
         "zantu: the calculation ended with status 2: Der er sket fejl i afrundingsrutinen.\n",
         [] {
             ResetGlobals();
             // A valid float, but 3.9e31 øre is beyond a 64-bit integer and far wider than the 13
             // characters of an amount. The run must answer with a message instead of converting
             // it.
             Kunde.Premie = 3.9e29f;
             std::string error;
             ASSERT_TRUE(GemKundeFil("Stor.KU2", GlobaleKundeRecords(), error)) << error;
             // Without this the premium would still stand in the globals, and the case would not
             // show that it came from the file.
             ResetGlobals();
         }},
        {"result file on a full disk: the previous one stays", good, "tidligere\r\n",
         BatchExitIkkeSkrevet,
         "zantu: result file 'data.txt.ud' could not be written: No space left on device\n",
         [] {
             // An older result stands there first, so the case shows that a failed write leaves it
             // whole rather than cut short or empty.
             WriteFile("data.txt.ud", std::string("tidligere\r\n"));
             SetFileWriteCall(DiskFull);
         }},
        {"a write that stores nothing is no success", good, "tidligere\r\n",
         BatchExitIkkeSkrevet, "zantu: result file 'data.txt.ud' could not be written: the write stored no bytes\n",
         [] {
             WriteFile("data.txt.ud", std::string("tidligere\r\n"));
             SetFileWriteCall(StoresNothing);
         }},
        {"a folder in the way of the result file", "Standard.KU2\nid\n\n0 6 0\n", "", BatchExitIkkeSkrevet,
         "zantu: the calculation ended with status 1: Der skal indtastes et koncessions nummer; "
         "result file 'data.txt.ud' could not be written: Is a directory\n",
         [] { fs::create_directories("data.txt.ud/x"); }},
        {"neither data file nor result file", "", "", BatchExitIkkeSkrevet,
         "zantu: data file 'mangler/data.txt' not found; result file 'mangler/data.txt.ud' could not be "
         "written: No such file or directory\n",
         [] {}, "mangler/data.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobals();
        // Leftovers would be taken for this case's own files, above all an old result. remove_all
        // is needed because data.txt.ud is a folder with content in one case.
        for (const char* f : {"data.txt", "data.txt.ud", "fifo.txt", "fifo.KU2"}) fs::remove_all(f);
        if (!c.data.empty()) WriteFile(c.dataFil, c.data);
        // Runs after the data file is written and straight before the run, so it can add to or
        // replace what stands there, and a write call it installs is in force for the run.
        c.prep();
        std::string fejl;
        EXPECT_EQ(Run(c.dataFil, c.exit, &fejl), c.result);
        EXPECT_EQ(fejl, c.stderrLine);
        // Nothing but the result file is left beside it.
        const fs::path folder = fs::path(c.dataFil).parent_path();
        // In the last case the folder does not exist, and directory_iterator would throw on it.
        if (!folder.empty() && !fs::is_directory(folder)) continue;
        for (const auto& e : fs::directory_iterator(folder.empty() ? fs::path(".") : folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

// A run that calculates: the file holds, per row, the first ten years and the
// last one, with the dates of the year records, and the premiums of the first
// year add up to the total to the øre.
TEST_F(RunBatchTest, CalculatedRunWritesEveryRowsYears) {
    WriteFile("data.txt", std::string(
        "Standard.KU2\r\nPolice 4711\r\nx\r\n2\r\n5 1122007 1 16091966 2 1\r\n"
        "101 600000 -1 10 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
        "101 150000 -1 -1 0 -1 -1 415 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
        "101 0 -1 10 0 -1 -1 175 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
        "101 -1 -1 -1 0 -1 -1 125 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"));
    const std::string text = Run("data.txt");
    // "Police 4711", a line feed, the status 0 and a line feed make 14 characters. The loops below
    // need a calculated result, so anything else ends the test here and shows the start of the
    // text.
    ASSERT_EQ(text.substr(0, 14), "Police 4711\n0\n") << text.substr(0, 300);
    // Fewer than 11 years would give fewer lines per row, and the line numbers worked out below
    // would point at the wrong row.
    ASSERT_GE(Prognose.AntalAar, 11);
    // The last row ends in a line feed and the file adds CR LF after it, so splitting at line
    // feeds leaves a last piece holding just the CR.
    ASSERT_EQ(text.substr(text.size() - 3), "\n\r\n");

    std::vector<std::string> lines;
    for (std::size_t p = 0, q; (q = text.find('\n', p)) != std::string::npos; p = q + 1)
        lines.push_back(text.substr(p, q - p));
    lines.pop_back();  // the CR of the closing line end
    ASSERT_EQ(lines.size(), 3u + 4 * 11);
    EXPECT_EQ(lines[2], " 1 " + FloatStr13_2(Prognose.PremieIalt));

    // Finds a code between spaces and returns what follows: 8 characters for the date, 13 for an
    // amount. An amount ends in a point and two decimals, so it can't be mistaken for a code. A
    // code that was left out gives an empty string.
    auto item = [](const std::string& line, const std::string& code) -> std::string {
        const std::size_t p = line.find(" " + code + " ");
        return p == std::string::npos ? std::string() : line.substr(p + code.size() + 2, code == "01" ? 8 : 13);
    };
    std::int64_t oere = 0;
    for (int g = 1; g <= 4; ++g) {
        for (int j = 1; j <= 11; ++j) {
            const std::string& line = lines[static_cast<std::size_t>(3 + (g - 1) * 11 + (j - 1))];
            SCOPED_TRACE(line);
            // The eleventh line is the last year, not year 11; the first ten follow the year
            // number.
            const int y = j == 11 ? Prognose.AntalAar : j;
            const TPrognoseAar& a = Prognose.Aar[y];
            EXPECT_EQ(line.substr(0, 5), std::string(" ").append(std::to_string(100 + g)).append(" "));
            EXPECT_EQ(item(line, "01"), DatoStr8(TDato{a.Dag, a.Maaned, a.Aar}));
            EXPECT_EQ(item(line, "03"), FloatStr13_2(a.Ydelse[g][ya::Sum]));
            EXPECT_EQ(item(line, "06"), FloatStr13_2(a.Ydelse[g][ya::Res]));
            if (j == 1) {
                // The total is shared among these three codes in the first year. Code 213 may be
                // left out of a line, hence the test for an empty string. Each amount is turned
                // into whole øre before adding, so the sum is exact.
                for (const char* code : {"04", "05", "213"}) {
                    const std::string v = item(line, code);
                    if (!v.empty()) oere += std::llround(std::stod(v) * 100);
                }
            }
        }
    }
    // Skips the " 1 " in front of the total; stod passes over the padding.
    EXPECT_EQ(oere, std::llround(std::stod(lines[2].substr(3)) * 100));
}

}  // namespace
