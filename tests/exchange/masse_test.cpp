// The clipboard mass calculation: the scanner and ReadMasseRow over a table of
// clipboard texts, the result lines of the default case, the run's counts and
// that the case in the window is left as it was.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "calculation/Beregning.h"
#include "calculation/Forlob.h"
#include "calculation/fop.h"
#include "exchange/Eksport.h"
#include "exchange/Masse.h"
#include "platform/RecordingRegneark.h"
#include "format/Format.h"

namespace {

using testrec::BytesOf;
using testrec::ResetGlobals;
using testrec::V;

// A case row: the given cells (1-based), the rest empty, up to cell `antal`,
// joined by TAB and ended by `slut`.
std::string Raekke(const std::map<int, std::string>& celler, int antal, const char* slut) {
    std::string s;
    // Gives exactly `antal` cells and so `antal` - 1 TABs: the last cell runs straight into
    // `slut`, which is what the cases about line ends need. A cell numbered above `antal` is
    // silently left out.
    for (int i = 1; i <= antal; ++i) {
        auto it = celler.find(i);
        if (it != celler.end()) s += it->second;
        if (i < antal) s += '\t';
    }
    return s + slut;
}

// A row of the default case: born 160966, man, start 011207, one endowment row.
std::map<int, std::string> StandardCeller() {
    // The first benefit group begins at cell 28 with its sum, and the group's Koncnr lies six
    // cells on, in cell 34. A row of 34 cells therefore ends on a value that must not get lost at
    // the line end.
    return {{3, "160966"}, {4, "1"},  {7, "011207"}, {9, "2500"}, {10, "12"}, {13, "3"},
            {14, "1"},     {15, "1"}, {16, "1"},     {20, "1"},   {21, "1"},  {22, "1"},
            {28, "100000"}, {34, "115"}};
}

// Counts line ends, not lines: text after the last '\n' is not counted, and CR LF counts once.
int Linjer(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// The case line of "Kopier kunde" as a spreadsheet copies it to the clipboard.
std::string SomUdklip(const std::string& kopi, const char* slut) {
    std::string s = kopi;
    // Replacing blindly is sound because "Kopier kunde" takes separators out of names and
    // addresses, as KopierKundeLayout checks. The copy must come without a line end, since `slut`
    // adds one.
    for (char& c : s)
        if (c == ';') c = '\t';
    return s + slut;
}

// A copy of the case as the calculation saw it. The next row overwrites the globals, so a
// reference to them would show the wrong row.
struct Optaget {
    TKunde k;
    TYdelser y;
};

class Masse : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // The record is zeroed as raw bytes, padding included, because one test compares it byte
        // by byte.
        std::memset(static_cast<void*>(&FopAar), 0, sizeof FopAar);
        SetDialogSink(nullptr);
    }
    // The sink and the view can point at objects local to a test body, which are gone by now.
    // Leaving them installed would let the next test call into dead objects.
    void TearDown() override {
        SetDialogSink(nullptr);
        VisningsMode = 0;
        SetBeregningsVisning(nullptr);
    }
    // A calculation that only records the case it was handed.
    std::function<void()> Optag() {
        return [this] {
            // Takes the place of the real projection, so the table tests see what was read from
            // the clipboard apart from what is calculated from it.
            optaget.push_back(std::make_unique<Optaget>(Optaget{Kunde, Ydelser}));
            // Zero messages marks the row as calculated; a leftover count from an earlier
            // calculation could otherwise turn it into an error.
            Prognose.FejlAntal = 0;
        };
    }
    // In row order, so index 0 is the first row handed over. Rows that end as an error line leave
    // no entry here.
    std::vector<std::unique_ptr<Optaget>> optaget;
};

// ------------------------------------------------------------------ scanner and ReadMasseRow

struct ScanTilfaelde {
    const char* navn;
    std::string tekst;
    int beregnet;  // rows handed to the calculation
    int ikkeRegnet;
    // May be null where the counts say enough. It runs only when the number of recorded rows is
    // the expected one, so it can index them without checking.
    std::function<void(const std::vector<std::unique_ptr<Optaget>>&, const std::string& ud)> tjek;
};

std::vector<ScanTilfaelde> ScanTilfaelder() {
    // The blocks below change copies of these cells, so no case sees another's changes and the
    // order of the cases doesn't matter.
    auto celler = StandardCeller();
    std::vector<ScanTilfaelde> t;
    t.push_back({"CR LF row keeps its last cell", Raekke(celler, 34, "\r\n"), 1, 0, [](auto& o, auto&) {
                     EXPECT_EQ(V(o[0]->k.AntalYdelser), 1);
                     EXPECT_EQ(V(o[0]->y[1].Koncnr), 115);
                     EXPECT_FLOAT_EQ(o[0]->y[1].Sum, 100000.0f);
                     EXPECT_FLOAT_EQ(o[0]->k.Premie, 2500.0f);
                     EXPECT_FLOAT_EQ(o[0]->k.Indskud, -1.0f);
                 }});
    t.push_back({"LF-only row keeps its last cell", Raekke(celler, 34, "\n"), 1, 0, [](auto& o, auto&) {
                     EXPECT_EQ(V(o[0]->k.AntalYdelser), 1);
                     EXPECT_EQ(V(o[0]->y[1].Koncnr), 115);
                 }});
    {
        std::string hoved = BuildKopierKundeHoved();
        // The heading ends in '\n'; it has to go before SomUdklip adds CR LF, or an extra line end
        // would make a second row.
        hoved.pop_back();
        // The first clipboard row is reported as linje2, its place in the output below the
        // heading. The message has lost its blanks like the rest of the output.
        t.push_back({"heading row is an error line", SomUdklip(hoved, "\r\n"), 0, 1, [](auto&, const std::string& ud) {
                         EXPECT_NE(ud.find("\nDersketefejlmedteksten==>linje2:"), std::string::npos) << ud;
                     }});
    }
    // Two equal rows, but one calculation: a row counts only once its line end is met.
    t.push_back({"last line without a line end is not calculated",
                 Raekke(celler, 34, "\r\n") + Raekke(celler, 34, ""), 1, 0, nullptr});
    {
        auto c = celler;
        // Cell 9 is the premium and is read as a whole number, so "1250.50" turns the row into an
        // error line that ends with the text of the cell.
        c[9] = "1250.50";
        t.push_back({"decimals in an integer cell", Raekke(c, 34, "\r\n"), 0, 1, [](auto&, const std::string& ud) {
                         EXPECT_NE(ud.find("==>linje2:Dererettalsomikkeerkorrekt1250.50\n"), std::string::npos) << ud;
                     }});
    }
    {
        auto a = celler, b = celler, e = celler;
        // The serial number gives Lbr1: the odd 1235 gives 1, the even 1234 gives 2, and an empty
        // cell gives 3. The third row still spans 34 cells, so its empty cell 4 replaces the 1234
        // before it; were the old value kept, the result would be 2.
        a[4] = "1235";
        b[4] = "1234";
        e.erase(4);
        t.push_back({"serial numbers", Raekke(a, 34, "\r\n") + Raekke(b, 34, "\r\n") + Raekke(e, 34, "\r\n"), 3, 0,
                     [](auto& o, auto&) {
                         EXPECT_EQ(V(o[0]->k.Lbr1), 1);
                         EXPECT_EQ(V(o[1]->k.Lbr1), 2);
                         EXPECT_EQ(V(o[2]->k.Lbr1), 3);
                     }});
    }
    {
        auto c = celler;
        // Two-digit years fall in different centuries: 50 becomes 1950 and 08 becomes 2008. The 65
        // in cell 5 is too short for a date and is kept as an age, with 65 in the year and 0 in
        // the day.
        c[3] = "010150";
        c[7] = "010108";
        c[5] = "65";
        t.push_back({"century rule and an age", Raekke(c, 34, "\r\n"), 1, 0, [](auto& o, auto&) {
                         EXPECT_EQ(V(o[0]->k.Fodt1.year), 1950);
                         EXPECT_EQ(V(o[0]->k.Fodt1.month), 1);
                         EXPECT_EQ(V(o[0]->k.Begynd.year), 2008);
                         EXPECT_EQ(V(o[0]->k.Fodt2.year), 65);
                         EXPECT_EQ(V(o[0]->k.Fodt2.day), 0);
                     }});
    }
    {
        // the spreadsheet holds dates as numbers and drops a leading zero
        auto c = celler;
        // Five digits are read as if the zero were there: 10150 is 010150, 1 January 1950.
        c[3] = "10150";
        c[7] = "10108";
        t.push_back({"dates without their leading zero", Raekke(c, 34, "\r\n"), 1, 0, [](auto& o, auto&) {
                         EXPECT_EQ(V(o[0]->k.Fodt1.day), 1);
                         EXPECT_EQ(V(o[0]->k.Fodt1.month), 1);
                         EXPECT_EQ(V(o[0]->k.Fodt1.year), 1950);
                         EXPECT_EQ(V(o[0]->k.Begynd.year), 2008);
                     }});
    }
    {
        auto c = celler;
        // The year stays 65 and does not become 1965, which is how an age is told from a date
        // later on.
        c[3] = "65";
        t.push_back({"an age as birth date", Raekke(c, 34, "\r\n"), 1, 0,
                     [](auto& o, auto&) { EXPECT_EQ(V(o[0]->k.Fodt1.year), 65); }});
    }
    {
        auto c = celler;
        // The sum in cell 28 is still there, but a group without a Koncnr does not count as a
        // benefit. The row runs to cell 40 so that cell 34 is reached and read as empty.
        c.erase(34);
        t.push_back({"empty first group", Raekke(c, 40, "\r\n"), 1, 0,
                     [](auto& o, auto&) { EXPECT_EQ(V(o[0]->k.AntalYdelser), 0); }});
    }
    {
        auto c = celler;
        // Distinct sums show that each group lands in its own row: group 9 must give 9000 in y[9].
        // The F has to come through although letters are dropped from other cells.
        for (int j = 1; j <= 9; ++j) {
            c[MasseGruppeStart(j)] = std::to_string(1000 * j);
            c[MasseGruppeStart(j) + 6] = "115";
            c[MasseGruppeStart(j) + 3] = "F";
        }
        t.push_back({"nine groups", Raekke(c, MasseGruppeStart(9) + 11, "\r\n"), 1, 0, [](auto& o, auto&) {
                         EXPECT_EQ(V(o[0]->k.AntalYdelser), 9);
                         EXPECT_FLOAT_EQ(o[0]->y[9].Sum, 9000.0f);
                         EXPECT_EQ(V(o[0]->y[9].FL), 'F');
                     }});
    }
    {
        // Letters and blanks vanish, also in the name; a ',' stays.
        auto c = celler;
        // Only the 7 is left of the name, and the address becomes "1,2".
        c[1] = "Anna Hansen 7";
        c[2] = "Vej 1,2";
        t.push_back({"dropped characters", Raekke(c, 34, "\r\n"), 1, 0, [](auto& o, auto&) {
                         EXPECT_EQ(o[0]->k.Navn.str(), "7");
                         EXPECT_EQ(o[0]->k.Adresse.str(), "1,2");
                     }});
    }
    return t;
}

TEST_F(Masse, ScannerAndReadMasseRow) {
    for (const ScanTilfaelde& t : ScanTilfaelder()) {
        SCOPED_TRACE(t.navn);
        // The globals and the recording start afresh for each case, so o[0] is the first row of
        // this case and not of an earlier one.
        ResetGlobals();
        optaget.clear();
        TMasseUdfald u;
        const std::string ud = RunMasseberegning(t.tekst, u, {}, Optag());
        EXPECT_EQ(static_cast<int>(optaget.size()), t.beregnet);
        EXPECT_EQ(u.IkkeRegnet, t.ikkeRegnet);
        // One heading line and one line for each row, whether it was calculated or gave an error.
        // The unterminated row in the table adds none.
        EXPECT_EQ(Linjer(ud), 1 + t.beregnet + t.ikkeRegnet);
        EXPECT_EQ(ud.find(' '), std::string::npos);
        if (t.tjek && static_cast<int>(optaget.size()) == t.beregnet) t.tjek(optaget, ud);
    }
}

// A row shorter than the one before it keeps the cells it does not reach.
TEST_F(Masse, ShorterRowKeepsPreviousCells) {
    // The long row fills group 2, with its Koncnr in cell 46; the short one stops at cell 34. The
    // second calculation therefore still sees two benefits, the second with Koncnr 415.
    auto lang = StandardCeller();
    lang[MasseGruppeStart(2)] = "5000";
    lang[MasseGruppeStart(2) + 6] = "415";
    auto kort = StandardCeller();
    TMasseUdfald u;
    RunMasseberegning(Raekke(lang, 46, "\r\n") + Raekke(kort, 34, "\r\n"), u, {}, Optag());
    ASSERT_EQ(optaget.size(), 2u);
    EXPECT_EQ(V(optaget[1]->k.AntalYdelser), 2);
    EXPECT_EQ(V(optaget[1]->y[2].Koncnr), 415);
}

// ------------------------------------------------------------------ result lines

// The default case as "Kopier kunde" writes it, pasted back as one row.
std::string StandardUdklip(const char* slut = "\r\n") {
    // Reads the globals at the moment of the call, so it gives the default case only if it is
    // called before a test changes them.
    return SomUdklip(BuildKopierKundeLinje(Kunde, Ydelser), slut);
}

TEST_F(Masse, GoldenLinesOfTheDefaultCase) {
    const std::string tekst = StandardUdklip();
    TMasseUdfald u;
    // With no calculation passed in, the rows go through the real projection.
    const std::string ud = RunMasseberegning(tekst, u);
    ASSERT_EQ(u.IkkeRegnet, 0) << ud;
    // Four cells for the case, then ten for each of nine groups, with an empty cell after each
    // group.
    const std::string hoved =
        "Fødselsdato\tSamletpræmie\tInvprm(risiko)\tDødprm(risiko)\t"
        "koncnr1\tSum1\tPræmie1\tReserve1\tUdløbSum1\tDeflUdlSum1\tUdlRes1\tFøp60-1\tFøp62-1\tFøp65-1\t\t"
        "koncnr2\tSum2\tPræmie2\tReserve2\tUdløbSum2\tDeflUdlSum2\tUdlRes2\tFøp60-2\tFøp62-2\tFøp65-2\t\t"
        "koncnr3\tSum3\tPræmie3\tReserve3\tUdløbSum3\tDeflUdlSum3\tUdlRes3\tFøp60-3\tFøp62-3\tFøp65-3\t\t"
        "koncnr4\tSum4\tPræmie4\tReserve4\tUdløbSum4\tDeflUdlSum4\tUdlRes4\tFøp60-4\tFøp62-4\tFøp65-4\t\t"
        "koncnr5\tSum5\tPræmie5\tReserve5\tUdløbSum5\tDeflUdlSum5\tUdlRes5\tFøp60-5\tFøp62-5\tFøp65-5\t\t"
        "koncnr6\tSum6\tPræmie6\tReserve6\tUdløbSum6\tDeflUdlSum6\tUdlRes6\tFøp60-6\tFøp62-6\tFøp65-6\t\t"
        "koncnr7\tSum7\tPræmie7\tReserve7\tUdløbSum7\tDeflUdlSum7\tUdlRes7\tFøp60-7\tFøp62-7\tFøp65-7\t\t"
        "koncnr8\tSum8\tPræmie8\tReserve8\tUdløbSum8\tDeflUdlSum8\tUdlRes8\tFøp60-8\tFøp62-8\tFøp65-8\t\t"
        "koncnr9\tSum9\tPræmie9\tReserve9\tUdløbSum9\tDeflUdlSum9\tUdlRes9\tFøp60-9\tFøp62-9\tFøp65-9\t\t\n";
    // An ASSERT, because the row is cut out by the heading's length and would be nonsense after a
    // mismatch.
    ASSERT_EQ(ud.substr(0, hoved.size()), hoved);
    const std::string linje = ud.substr(hoved.size());
    // The line stops after the four benefits the case has; it is not filled up to the nine groups
    // of the heading. The dots separate thousands.
    EXPECT_EQ(linje,
              "160966\t2.500\t374\t165\t"
              "115\t600.000\t531\t0\t1.022.164\t635.502\t0\t0\t0\t0\t\t"
              "415\t150.000\t663\t0\t241.266\t150.000\t0\t0\t0\t0\t\t"
              "175\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t"
              "125\t449.169\t1.306\t0\t918.128\t570.820\t0\t616.026\t731.425\t937.224\t\t\n");

    // The same line as a plain calculation of the same case gives.
    ResetGlobals();
    // Calculated from reset globals, so agreement shows that the trip through the clipboard text
    // neither loses nor changes any input that matters to the line.
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0);
    EXPECT_EQ(linje, StripBlanke(BuildMasseResultRow(Prognose, Kunde, Ydelser)) + "\n");
}

// Without a year record the cells that read one are empty.
TEST_F(Masse, NoYearRecordGivesEmptyCells) {
    auto p = std::make_unique<TPrognose>();
    // What comes from the case or the total still shows: the birth date, the premium and the
    // Koncnr. The cells between and after them stay empty but keep their TABs, so the columns
    // don't shift.
    p->AntalAar = 0;
    p->PremieIalt = 99.0f;
    Kunde.AntalYdelser = 1;
    Ydelser[1].Koncnr = 115;
    EXPECT_EQ(StripBlanke(BuildMasseResultRow(*p, Kunde, Ydelser)), "160966\t100\t\t\t115\t\t\t\t\t\t\t\t\t\t\t");
}

// ------------------------------------------------------------------ the command

class Optager : public TBeregningsVisning {
public:
    // One counter for all three calls is enough, since the test that uses it expects no call of
    // any kind.
    int kald = 0;
    void FillResultGrids() override { ++kald; }
    void MarkResultsCurrent() override { ++kald; }
    void MarkResultsStale() override { ++kald; }
};

struct Dialog {
    std::vector<std::string> beskeder;
    // The sink holds a pointer to this object, so the Dialog must not be moved and must live as
    // long as messages can come. TearDown takes the sink out again.
    void Installer() {
        VisningsMode = 1;
        SetDialogSink([this](const std::string& b, int) { beskeder.push_back(b); });
    }
};

TEST_F(Masse, EmptyClipboardTextGivesTheHeadingAlone) {
    Dialog d;
    d.Installer();
    HukommelsesUdklipsholder klip;
    // An empty text differs from no text at all: here the command runs and writes a heading, while
    // NoTextOnTheClipboard expects it to stop with a message.
    klip.Tekst = "";
    std::vector<std::string> korsel;
    MassekorselClick(klip, {}, [&](const std::string& t) { korsel.push_back(t); });
    ASSERT_TRUE(klip.Tekst);
    EXPECT_EQ(*klip.Tekst, StripBlanke(BuildMasseHeader()) + "\n");
    ASSERT_EQ(d.beskeder.size(), 1u);
    EXPECT_EQ(d.beskeder[0], "Der er regnet          0 beregninger");
    ASSERT_FALSE(korsel.empty());
    EXPECT_EQ(korsel.front(), "Læser fra ClipBoard");
    // The last progress text is empty, which wipes the one before it.
    EXPECT_EQ(korsel.back(), "");
}

TEST_F(Masse, NoTextOnTheClipboard) {
    Dialog d;
    d.Installer();
    HukommelsesUdklipsholder klip;
    // The callbacks may be empty. Without text the clipboard must be neither written nor cleared,
    // so other contents the user has there survive.
    MassekorselClick(klip, {}, {});
    EXPECT_FALSE(klip.Tekst);
    EXPECT_EQ(klip.Ryddet, 0);
    ASSERT_EQ(d.beskeder.size(), 1u);
    EXPECT_EQ(d.beskeder[0], "Der er ingen ting i Clipboard");
}

TEST_F(Masse, TwelveThousandRowsAreCountedAcrossBlocks) {
    const std::string raekke = StandardUdklip();
    std::string tekst;
    tekst.reserve(raekke.size() * 12000);
    for (int i = 0; i < 12000; ++i) tekst += raekke;
    Dialog d;
    d.Installer();
    HukommelsesUdklipsholder klip;
    klip.Tekst = tekst;
    std::vector<std::string> korsel;
    int kald = 0;
    MassekorselClick(klip, {}, [&](const std::string& t) { korsel.push_back(t); },
                     [&] {
                         ++kald;
                         Prognose.FejlAntal = 0;
                     });
    EXPECT_EQ(kald, 12000);
    ASSERT_TRUE(klip.Tekst);
    // The heading and 12,000 rows; a row lost or split at a block boundary would change this
    // number or `kald`.
    EXPECT_EQ(Linjer(*klip.Tekst), 12001);
    ASSERT_EQ(d.beskeder.size(), 1u);
    EXPECT_EQ(d.beskeder[0], "Der er regnet     12.000 beregninger");
    // progress every 5 rows, then 50 from 100, then 200 from 1000
    EXPECT_NE(std::find(korsel.begin(), korsel.end(), "Der er regnet          4"), korsel.end());
    // The texts run 4, 9, ... 99 and then 149, 199, so 149 must be there and 154 must not.
    EXPECT_NE(std::find(korsel.begin(), korsel.end(), "Der er regnet        149"), korsel.end());
    EXPECT_EQ(std::find(korsel.begin(), korsel.end(), "Der er regnet        154"), korsel.end());
    // These steps give roughly 20 + 18 + 55 texts, against 12,000 if each row reported.
    EXPECT_LT(korsel.size(), 200u);
}

TEST_F(Masse, TheCaseInTheWindowIsLeftAsItWas) {
    // Fills the results first, so that the comparisons below have real figures to lose.
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0);
    auto kunde = BytesOf(Kunde);
    auto ydelser = BytesOf(Ydelser);
    auto prognose = std::make_unique<std::vector<std::uint8_t>>(BytesOf(Prognose));
    auto fop = BytesOf(FopAar);

    Optager visning;
    SetBeregningsVisning(&visning);
    Dialog d;
    d.Installer();
    auto celler = StandardCeller();
    // The last row differs from the case in the window; if the run did not put the case back,
    // Kunde would hold this birth date.
    celler[3] = "010170";
    HukommelsesUdklipsholder klip;
    klip.Tekst = StandardUdklip() + Raekke(celler, 34, "\r\n");
    // The callback changes the premium of the window's case, and that change must be gone after
    // the run as well.
    MassekorselClick(klip, [] { Kunde.Premie = 1234.0f; }, {});

    EXPECT_EQ(BytesOf(Kunde), kunde);
    EXPECT_EQ(BytesOf(Ydelser), ydelser);
    EXPECT_TRUE(BytesOf(Prognose) == *prognose);
    EXPECT_EQ(BytesOf(FopAar), fop);
    EXPECT_EQ(visning.kald, 0);
    EXPECT_EQ(VisningsMode, 1);
    ASSERT_EQ(d.beskeder.size(), 1u);
    EXPECT_EQ(d.beskeder[0], "Der er regnet          2 beregninger");
    EXPECT_EQ(Linjer(*klip.Tekst), 3);
}

// A bad cell is the row's message line: no dialog waits, nothing is calculated.
TEST_F(Masse, BadCellNeverOpensADialog) {
    Dialog d;
    d.Installer();
    auto c = StandardCeller();
    c[7] = "1312";  // no date
    HukommelsesUdklipsholder klip;
    // The bad row comes first, so the test also shows that the run goes on to the good one.
    klip.Tekst = Raekke(c, 34, "\r\n") + Raekke(StandardCeller(), 34, "\r\n");
    int kald = 0;
    MassekorselClick(klip, {}, {}, [&] {
        ++kald;
        Prognose.FejlAntal = 0;
    });
    EXPECT_EQ(kald, 1);
    ASSERT_EQ(d.beskeder.size(), 1u) << d.beskeder[0];
    // The first figure covers both rows, the uncalculated one too; the second line says how many
    // of them failed.
    EXPECT_EQ(d.beskeder[0],
              "Der er regnet          2 beregninger\nHeraf var der         1 der ikke blev regnet");
    EXPECT_NE(klip.Tekst->find("==>linje2:Begynddato2erikkekorrekt1312\n"), std::string::npos) << *klip.Tekst;
}

// A warning of the projection waits for nobody during a run, and reaches the user again after it.
TEST_F(Masse, WarningsWaitForNobodyDuringTheRun) {
    Dialog d;
    d.Installer();
    HukommelsesUdklipsholder klip;
    klip.Tekst = Raekke(StandardCeller(), 34, "\r\n");
    MassekorselClick(klip, {}, {}, [] {
        // Sent from inside the calculation, where the sink must not hear it: the one message
        // afterwards is the closing count. The same call after the run must get through, so the
        // silencing has to be undone.
        VisAdvarsel("Her er negativ pensionsydelse", Kunde);
        Prognose.FejlAntal = 0;
    });
    ASSERT_EQ(d.beskeder.size(), 1u);
    EXPECT_EQ(d.beskeder[0], "Der er regnet          1 beregninger");
    VisAdvarsel("Her er negativ pensionsydelse", Kunde);
    ASSERT_EQ(d.beskeder.size(), 2u);
    EXPECT_EQ(d.beskeder[1], "Her er negativ pensionsydelse");
}

// A recalculation to a year or the MVR button's kind left in the case changes no result line.
TEST_F(Masse, LeftoverCalculationKindsAreIgnored) {
    const std::string tekst = StandardUdklip();
    TMasseUdfald u;
    const std::string ren = RunMasseberegning(tekst, u);
    ResetGlobals();
    // Set in the window's case only, as the clipboard text has no part in them. The text was built
    // before the reset, so both runs read the same rows.
    Kunde.GenberegnAar = 2010;
    Kunde.BeregnArt = 8;
    const std::string efter = RunMasseberegning(tekst, u);
    EXPECT_EQ(efter, ren);
}

// ------------------------------------------------------------------ "Kopier kunde"

TEST_F(Masse, KopierKundeLayout) {
    const std::string hoved = BuildKopierKundeHoved();
    // There are 27 separators before the first group, which puts its sum in cell 28, and 12 for
    // each group: eleven named cells and an empty one.
    EXPECT_EQ(std::count(hoved.begin(), hoved.end(), ';'), 22 + 5 + 9 * 12);
    // 21 bytes for 20 characters, as ø takes two in UTF-8.
    EXPECT_EQ(hoved.substr(0, 21), "navn;adresse;født 1;");
    EXPECT_NE(hoved.find(";;;;;;Ydelse1;prm1;evt1;F/L1;Sudl1;Pudl1;Koncnr1;sum grl2-1;prm grl2-1;sum grl3-1;prm grl3-1;;Ydelse2;"),
              std::string::npos);
    EXPECT_EQ(hoved.back(), '\n');

    // Separators inside a name never split its cell; at most nine groups.
    Kunde.Navn.set("A;B\tC");
    Kunde.Adresse.set("Vej\r\n1");
    Kunde.AntalYdelser = 15;
    for (int r = 1; r <= 15; ++r) Ydelser[r].Koncnr = 115;
    const std::string linje = BuildKopierKundeLinje(Kunde, Ydelser);
    EXPECT_EQ(std::count(linje.begin(), linje.end(), ';'), 27 + 9 * 12);
    EXPECT_EQ(linje.substr(0, 16), "A B C;Vej  1;160");
    EXPECT_EQ(linje.find('\n'), std::string::npos);
}

// "Kopier kunde" into a recording workbook made from the shipped template.
void KopierKundeTilRegneark(RecordingRegneark& regneark) {
    InstallRegneark(&regneark);
    regneark.Skabeloner = {(std::filesystem::current_path() / SkabelonNavn).string()};
    Kunde.StartExcel = 1;
    KopierKundeClick();
    // The workbook belongs to the caller and may be gone after the test, so it must not stay
    // installed.
    InstallRegneark(nullptr);
}

// The heading in row 1 and the case in row 2 of the sheet "forudset".
TEST_F(Masse, KopierKundeGoesToTheWorkbook) {
    RecordingRegneark regneark;
    KopierKundeTilRegneark(regneark);
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    EXPECT_NE(std::find(regneark.Kald.begin(), regneark.Kald.end(), "SetTitel kopiering af police til massekørsel"),
              regneark.Kald.end());
    const TRegnearkBlok& b = regneark.Skrevet[0].Blok;
    EXPECT_EQ(b.Celle(0, 0), TRegnearkCelle::AfTekst("navn"));
    // Celle counts from 0 and MasseGruppeStart from 1, hence the - 1.
    EXPECT_EQ(b.Celle(0, MasseGruppeStart(9) + 10 - 1), TRegnearkCelle::AfTekst("prm grl3-9"));
    EXPECT_EQ(b.Celle(1, 0), TRegnearkCelle::AfTekst("navn1"));
    // The date is stored as a number, which is why a leading zero is lost on the way back.
    EXPECT_EQ(b.Celle(1, 2), TRegnearkCelle::AfTal(160966));
    EXPECT_EQ(b.Celle(1, MasseGruppeStart(1) + 6 - 1), TRegnearkCelle::AfTal(115));
    EXPECT_EQ(b.Celle(2, 0).Type, TRegnearkCelle::Art::Tom);
}

// The user's round trip: the case row in the workbook, copied from the
// spreadsheet (numbers in their plain form, rows ended by LF as on Linux),
// calculates to the line of a plain calculation.
TEST_F(Masse, KopierKundeRowComesBackFromTheSpreadsheet) {
    // 010566 becomes the number 10566 in the sheet, and the scanner has to read it as 1 May 1966
    // again.
    Kunde.Fodt1 = TDato{1, 5, 1966};  // a date with a leading zero
    RunBeregning(0);
    ASSERT_EQ(Prognose.FejlAntal, 0);
    const std::string forventet = StripBlanke(BuildMasseResultRow(Prognose, Kunde, Ydelser)) + "\n";
    RecordingRegneark regneark;
    KopierKundeTilRegneark(regneark);
    ASSERT_EQ(regneark.Skrevet.size(), 1u);
    const TRegnearkBlok& b = regneark.Skrevet[0].Blok;
    std::string udklip;
    // Goes up to the first cell of group 5, so the four groups of the default case are covered.
    for (int k = 0; k < MasseGruppeStart(5); ++k) {
        const TRegnearkCelle& c = b.Celle(1, k);
        char tal[32];
        // The fixed form avoids an exponent: 600000 must not become 6e+05, which the scanner could
        // not take for the same number.
        const auto r = std::to_chars(tal, tal + sizeof tal, c.Tal, std::chars_format::fixed);
        udklip += c.Type == TRegnearkCelle::Art::Tal ? std::string(tal, r.ptr) : c.Tekst;
        udklip += '\t';
    }
    // The TAB after the last cell becomes the line end, without which the row would not be
    // calculated.
    udklip.back() = '\n';

    TMasseUdfald u;
    const std::string ud = RunMasseberegning(udklip, u);
    ASSERT_EQ(u.IkkeRegnet, 0) << ud;
    EXPECT_EQ(ud.substr(ud.find('\n') + 1), forventet);
}

}  // namespace
