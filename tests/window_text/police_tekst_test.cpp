// The policy wording: golden texts per concession number, the expiry age, the
// 80-character cut and the end of the 70-line buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/DecU.h"
#include "records/Tekst.h"
#include "window/text/PoliceTekst.h"

namespace {

// Builds policy wordings from small made-up cases and compares them with the lines left in the
// message buffer of the prognosis record. A case starts from zeroed records with a birth date and
// an expiry date, and gets its rows by hand. BuildPoliceTekst then appends the wording to the
// buffer, and FejlLinje reads it back by a line number that starts at 1. FejlAntal is both the
// place where appending begins and a result to check. The last test asks PoliceTekstLinjer
// directly, without a buffer.
struct Sag {
    std::unique_ptr<TKunde> k = std::make_unique<TKunde>();
    std::unique_ptr<TYdelser> y = std::make_unique<TYdelser>();
    std::unique_ptr<TPrognose> p = std::make_unique<TPrognose>();
    Sag() {
        std::memset(static_cast<void*>(k.get()), 0, sizeof(TKunde));
        std::memset(static_cast<void*>(y.get()), 0, sizeof(TYdelser));
        std::memset(static_cast<void*>(p.get()), 0, sizeof(TPrognose));
        k->Fodt1 = TDato{16, 9, 1966};
        k->Udlob = TDato{1, 7, 2040};
    }
    // Rows are numbered from 1. The count only grows, so it ends at the highest row written,
    // whatever the order of the calls.
    void Raekke(int i, int32_t koncnr, float sum, int32_t evt = -1) {
        (*y)[i].Koncnr = koncnr;
        (*y)[i].Sum = sum;
        (*y)[i].Evt = evt;
        if (k->AntalYdelser < i) k->AntalYdelser = i;
    }
};

// slutAntal equals startAntal plus the number of linjer in every case, yet it is needed: the text
// check stops at the end of linjer, so only the count shows lines appended beyond them.
struct TekstCase {
    const char* navn;
    std::function<void(Sag&)> opsaet;
    int startAntal;
    std::vector<std::string> linjer;  // from line startAntal + 1
    int slutAntal;
};

// Each row carries a function instead of finished records, so every case is set up on a fresh Sag.
// An empty last string is the blank line that closes a wording.
const std::vector<TekstCase>& Cases() {
    static const std::vector<TekstCase> c = {
        {"rows 125, 11 and 5 after three lines",
         [](Sag& s) {
             // Each of the three rows gives one text line and a blank, so the count goes from 3 to
             // 3 + 6 = 9. Number 5 has no wording and still takes its two lines.
             s.Raekke(1, 125, 100000);
             s.Raekke(2, 11, 5000);
             s.Raekke(3, 5, 1);
         },
         3,
         {"100.000 kr. der udbetales, hvis forsikrede oplever 1.7.2040.", "", "5.000 kr. der udbetales med 1/12 mdl.",
          "", "Der mangler tekster til koncesions-nummer 5", ""},
         9},
        {"240 with a seven-character amount keeps one character of the date",
         [](Sag& s) { s.Raekke(1, 240, 123456); }, 0,
         {"123.456 kr. udbetales årligt til det forsikrede barn, hvis forsikrede dør inden1",
          "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død",
          "og så længe barnet er i live. Dog sker sidste udbetaling måneden før 1.7.2040,",
          "hvorefter udbetalingerne ophører.", ""},
         5},
        {"225 ends the month before D2", [](Sag& s) { s.Raekke(1, 225, 24000, 7); }, 0,
         {"24.000 kr. årligt der udbetales, hvis forsikrede dør før 1.7.2040.",
          "Den årlige rente udbetales med 1/12 månedlig fra forsikredes død,",
          "dog maximalt i 7 år, og ikke senere end måneden før1.7.2047", "hvorefter udbetalingerne ophører.", ""},
         5},
        {"236 with D2", [](Sag& s) { s.Raekke(1, 236, 1500, 5); }, 0,
         {"1.500 kr. årligt som udbetales, hvis forsikrede dør efter d.1.7.2040.",
          "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død.",
          "Sidste udbetaling sker dog måneden før d.1.7.2045,", "hvorefter udbetalingerne ophører", ""},
         5},
        {"418's eight lines", [](Sag& s) { s.Raekke(1, 418, 60000, 65); }, 0,
         {"60.000 kr. årligt som udbetales sålænge forsikredes fulde erhvervsevne er",
          "nedsat til 1/3 og derunder på grund af sygdom eller ulykkestilfælde.", "og dette sker før d.1.7.2040.",
          "Udbetalingerne begynder når erhvervsevnen har været nedsat uafbrudt i",
          "3 måneder, og varer sålænge den er nedsat til 1/3 eller derunder, og",
          "forsikrede er i live. Dog sker sidste udbetaling måneden før 65", "hvorefter udbetalingerne ophører.",
          "Desuden kommer der en eengangssum på 12 gange den månedlige ydelse.", ""},
         9},
        {"840 with E twice", [](Sag& s) { s.Raekke(1, 840, 12000, 21); }, 0,
         {"12.000 kr. årligt pr. barn der udbetales, hvis forsikrede dør,",
          "og efterlader sig et eller flere børn som er under 21 år.",
          "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes",
          "død, og så længe barnet lever og er under 21 år.", ""},
         5},
        {"the expiry age as a date",
         [](Sag& s) {
             // With day and month 0 the year field holds an age. Born 3.4.1970, 65 is reached on
             // 3.4.2035, and the expiry is the first of the next month, 1.5.2035.
             s.k->Fodt1 = TDato{3, 4, 1970};
             s.k->Udlob = TDato{0, 0, 65};
             s.Raekke(1, 135, 250000);
         },
         0, {"250.000 kr. der udbetales 1.5.2035.", ""}, 2},
        {"a December birthday gives January of the next year",
         [](Sag& s) {
             // 60 is reached on 24.12.2030. Raising the month alone would give month 13, so the
             // step has to carry into the year: 1.1.2031.
             s.k->Fodt1 = TDato{24, 12, 1970};
             s.k->Udlob = TDato{0, 0, 60};
             s.Raekke(1, 125, -1);
         },
         0, {"-1 kr. der udbetales, hvis forsikrede oplever 1.1.2031.", ""}, 2},
        {"one of the numbers without a printed wording: 816", [](Sag& s) { s.Raekke(1, 816, 30000, 10); }, 0,
         {"30.000 kr. årligt der udbetales, hvis forsikrede dør og efterlader sig",
          "en eller flere personer som er berettiget til ægtefællepension.",
          "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død",
          "og så længe den pensionsberettigede lever, dog højst i 10 år.", "Retten til pensionen fastlægges senest d.1.7.2040.",
          ""},
         6},
        {"419 ends its sentence with E as 418 does", [](Sag& s) { s.Raekke(1, 419, 1000, 60); }, 5,
         {"1.000 kr. årligt som udbetales sålænge forsikredes fulde erhvervsevne er",
          "nedsat til 1/3 og derunder på grund af sygdom eller ulykkestilfælde.", "og dette sker før d.1.7.2040.",
          "Udbetalingerne begynder når erhvervsevnen har været nedsat uafbrudt i",
          "3 måneder, og varer sålænge den er nedsat til 1/3 eller derunder, og",
          "forsikrede er i live. Dog sker sidste udbetaling måneden før 60", "hvorefter udbetalingerne ophører.", ""},
         13},
        {"a case without rows still converts the expiry age",
         [](Sag& s) {
             s.k->Fodt1 = TDato{3, 4, 1970};
             s.k->Udlob = TDato{0, 0, 65};
         },
         0, {}, 0},
    };
    return c;
}

TEST(PoliceTekst, GoldenTexts) {
    for (const TekstCase& c : Cases()) {
        SCOPED_TRACE(c.navn);
        Sag s;
        for (int i = 1; i <= c.startAntal; ++i) SetFejlLinje(*s.p, i, "tidligere " + std::to_string(i));
        s.p->FejlAntal = c.startAntal;
        c.opsaet(s);
        BuildPoliceTekst(*s.k, *s.y, *s.p);
        EXPECT_EQ(+s.p->FejlAntal, c.slutAntal);
        for (int i = 1; i <= c.startAntal; ++i) EXPECT_EQ(FejlLinje(*s.p, i), "tidligere " + std::to_string(i));
        for (std::size_t i = 0; i < c.linjer.size(); ++i)
            EXPECT_EQ(FejlLinje(*s.p, c.startAntal + 1 + static_cast<int>(i)), c.linjer[i]) << "line " << i + 1;
    }
}

// BuildPoliceTekst writes the converted expiry back into the customer record, so whatever reads
// the record afterwards finds a full date and no longer the age. No row is needed for that.
TEST(PoliceTekst, TheExpiryAgeStaysADateInTheCase) {
    Sag s;
    s.k->Fodt1 = TDato{3, 4, 1970};
    s.k->Udlob = TDato{0, 0, 65};
    BuildPoliceTekst(*s.k, *s.y, *s.p);
    EXPECT_EQ(+s.k->Udlob.day, 1);
    EXPECT_EQ(+s.k->Udlob.month, 5);
    EXPECT_EQ(+s.k->Udlob.year, 2035);
}

TEST(PoliceTekst, TheBufferEndsAtLine70) {
    Sag s;
    for (int i = 1; i <= 15; ++i) s.Raekke(i, 418, 10000, 60);
    s.k->AntalYdelser = 200;  // a count from a file: only 15 rows exist
    BuildPoliceTekst(*s.k, *s.y, *s.p);
    EXPECT_EQ(+s.p->FejlAntal, FejlLinjer);
    EXPECT_EQ(FejlLinje(*s.p, 70), FejlLinje(*s.p, 7));  // row 8 stops after its 7th line
    // a second call appends nothing and never raises the count
    BuildPoliceTekst(*s.k, *s.y, *s.p);
    EXPECT_EQ(+s.p->FejlAntal, FejlLinjer);
    // nor does a count that says the messages were shown
    s.p->FejlAntal = FejlAlleredeVist;
    // Here FejlAntal holds a mark in place of a number of lines. The build may neither append
    // after it nor put a count of its own there.
    BuildPoliceTekst(*s.k, *s.y, *s.p);
    EXPECT_EQ(+s.p->FejlAntal, FejlAlleredeVist);
}

TEST(PoliceTekst, TheTableHas89NumbersWithTheirLineCounts) {
    EXPECT_EQ(PoliceTekstNumre().size(), 89u);
    EXPECT_FALSE(HarPoliceTekst(100));
    EXPECT_FALSE(HarPoliceTekst(161));
    EXPECT_FALSE(HarPoliceTekst(900));
    EXPECT_TRUE(HarPoliceTekst(819));
    // the numbers whose wording is ours: the line count and values of their entry,
    // and no line long enough to be cut with ordinary values
    const struct {
        int32_t nr;
        // Counted without the closing blank: 816 has 5 here, while its golden case ends at 6
        // because BuildPoliceTekst adds the blank.
        std::size_t linjer;
        // Whether the amount, the expiry date and Evt must appear in the wording. A 0 is checked
        // as well: the value must then be absent.
        bool S, D, E;
    } egne[] = {{165, 2, 1, 1, 1}, {170, 2, 1, 1, 1}, {212, 4, 1, 1, 0}, {216, 3, 1, 1, 1}, {217, 2, 1, 1, 0},
                {219, 2, 1, 0, 1}, {235, 3, 1, 1, 0}, {250, 4, 1, 1, 0}, {365, 6, 1, 1, 1}, {535, 2, 1, 1, 0},
                {612, 4, 1, 1, 0}, {717, 2, 1, 1, 0}, {725, 2, 1, 1, 0}, {810, 4, 1, 0, 0}, {812, 5, 1, 0, 1},
                {814, 5, 1, 0, 0}, {815, 4, 1, 0, 1}, {816, 5, 1, 1, 1}, {817, 6, 1, 1, 1}, {819, 6, 1, 1, 1},
                {823, 6, 1, 1, 1}, {841, 4, 1, 1, 1}, {942, 3, 0, 1, 1}, {943, 3, 0, 1, 1}, {945, 5, 1, 0, 1},
                {946, 5, 1, 0, 1}};
    for (const auto& e : egne) {
        SCOPED_TRACE(e.nr);
        TYdelse y{};
        y.Koncnr = e.nr;
        // No value hides inside another: 47 occurs in neither 1.234.567 nor 28.11.2039, and a date
        // moved on by 47 years reads 28.11.2086, which matches neither the date nor 47.
        y.Sum = 1234567;  // "1.234.567"
        y.Evt = 47;
        const std::vector<std::string> l = PoliceTekstLinjer(TDato{28, 11, 2039}, y);
        ASSERT_EQ(l.size(), e.linjer);
        std::string alt;
        for (const std::string& linje : l) {
            // Strictly below 80, because a line of exactly 80 may already be a cut one, like the
            // first line of the 240 case. Letters such as å and ø take two bytes, so size() would
            // overstate the length.
            EXPECT_LT(Utf8Length(linje), 80u) << linje;
            alt += linje + "\n";
        }
        EXPECT_EQ(alt.find("1.234.567") != std::string::npos, e.S);
        EXPECT_EQ(alt.find("28.11.2039") != std::string::npos, e.D);
        EXPECT_EQ(alt.find("47") != std::string::npos, e.E);
    }
}

}  // namespace
