/*
 * Checks how the text of a batch data file turns into changes to an insurance case. ParseBatchData
 * splits the text into a case file name, an identification and a list of numbers counted from 1;
 * ApplyBatchKoder then walks that list, whose first number stands alone and whose codes, each
 * followed by its values, start at the second. The table test builds its number lists with Data
 * and Row, runs both steps on records of its own and looks at the fields afterwards. The last test
 * uses the global case instead, because the input error shows up in the global message list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/Batch.h"
#include "exchange/TestRecords.h"

namespace {

using namespace testrec;

// The numbers begin on the fourth line; the first three are fixed, as the tests using this helper
// look only at what follows them.
std::string Data(const std::string& numbers) { return "case.KU2\nident\nline three\n" + numbers; }

TEST(ParseBatchData, LinesAndNumbers) {
    struct Case {
        const char* name;
        std::string text;
        std::string kundeFil, ident;
        std::vector<double> numbers;
    };
    // Reading stops at the first token that is not wholly a number, and nothing of that token is
    // kept: "1,5" yields no 1 and "0x10" no 0. Whatever follows is lost too, so "1 2 x3 4" gives
    // two numbers and never reaches the 4.
    const std::vector<Case> cases = {
        {"LF lines", "a.KU2\nid 7\nx\n1 2.5\n-3 1e2\n", "a.KU2", "id 7", {1, 2.5, -3, 100}},
        {"CR LF lines, CR between numbers", "b.KU2\r\nid\r\nx\r\n1\r2\r\n3\t4", "b.KU2", "id", {1, 2, 3, 4}},
        {"blanks kept inside lines 1 and 2", " sti/c d.KU2 \nmin id \n\n+5 .5", " sti/c d.KU2 ", "min id ", {5, 0.5}},
        {"no numbers", "c.KU2\nid\n", "c.KU2", "id", {}},
        {"only one line", "c.KU2", "c.KU2", "", {}},
        {"a word that is no number ends the reading", "c\nid\n\n1 2 x3 4", "c", "id", {1, 2}},
        {"no locale, no hex, no inf", "c\nid\n\n1 0x10 5", "c", "id", {1}},
        {"inf is no number", "c\nid\n\n7 inf 5", "c", "id", {7}},
        {"comma is no decimal mark", "c\nid\n\n7 1,5", "c", "id", {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBatchData d = ParseBatchData(c.text);
        EXPECT_EQ(d.KundeFil, c.kundeFil);
        EXPECT_EQ(d.Identifikation, c.ident);
        ASSERT_EQ(d.Antal, static_cast<int>(c.numbers.size()));
        // Tal counts from 1 and the expected vector from 0, hence the shift by one.
        for (int i = 1; i <= d.Antal; ++i) EXPECT_EQ(d.Tal[i], c.numbers[static_cast<std::size_t>(i - 1)]);
        // The place after the last number must be zero, since a group cut short takes its absent
        // values from there.
        EXPECT_EQ(d.Tal[d.Antal + 1], 0.0);
    }
}

TEST(ParseBatchData, NumbersBeyondThe190thAreIgnored) {
    std::string numbers;
    for (int i = 1; i <= 250; ++i) numbers += std::to_string(i) + " ";
    const TBatchData d = ParseBatchData(Data(numbers));
    EXPECT_EQ(d.Antal, 190);
    EXPECT_EQ(d.Tal[190], 190.0);
    // These places must exist and hold zero although the text had numbers for them.
    for (int i = 191; i <= 240; ++i) EXPECT_EQ(d.Tal[i], 0.0);
}

TEST(BatchRund, HalvesToEvenWithinThe32BitRange) {
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values outside the range
    // stop at its ends. The lowest one is written as a difference because 2147483648 does not fit
    // an int.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {1.2, 1}, {16091966.0, 16091966}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (auto [v, r] : cases) EXPECT_EQ(BatchRund(v), r) << v;
}

struct Records {
    TKunde k;
    TYdelser y;
    THendelser h;
};

// A row group: code, then 20 values.
std::string Row(int code, double sum, double prm, int evt, int fl, int sudl, int pudl, int koncnr, double konto) {
    // A group takes 21 numbers: the code, nine values up to konto and eleven ones. The closing
    // blank is needed because groups are joined end to end; without it the last 1 would run into
    // the next code.
    return std::to_string(code) + " " + std::to_string(sum) + " " + std::to_string(prm) + " " +
           std::to_string(evt) + " " + std::to_string(fl) + " " + std::to_string(sudl) + " " +
           std::to_string(pudl) + " " + std::to_string(koncnr) + " 77 " + std::to_string(konto) +
           " 1 1 1 1 1 1 1 1 1 1 1 ";
}

TEST(ApplyBatchKoder, CodesChangeTheCase) {
    struct Case {
        const char* name;
        std::string numbers;
        std::function<void(Records&)> check;
    };
    const std::vector<Case> cases = {
        {"no row group sets the row count to 0", "2 13 3000",
         [](Records& r) {
             // The case starts with four rows, so 0 shows that the count is set anew. The unary
             // plus makes a copy of the field, as a packed field cannot be bound to the reference
             // EXPECT_EQ takes; it also makes byte fields print as numbers.
             EXPECT_EQ(+r.k.AntalYdelser, 0);
             EXPECT_EQ(+r.k.Premie, 3000.0f);
             EXPECT_EQ(+r.k.UdenDelpremie, 1);
             EXPECT_EQ(+r.k.MasseMode, 1);
             EXPECT_EQ(+r.k.GenberegnAar, 0);
         }},
        {"row groups fill rows in order whatever their code",
         "1 " + Row(115, 1000, -1, 10, 1, 65, 60, 115, 5) + Row(101, 2000, 50.5, -1, 2, -1, -1, 415, 0) +
             Row(101, 3000, 0, 3, 0, 70, 70, 175, 0),
         [](Records& r) {
             EXPECT_EQ(+r.k.AntalYdelser, 3);
             // A first number of 1 takes the year from Begynd, which the loop below presets to
             // 2007.
             EXPECT_EQ(+r.k.GenberegnAar, 2007);
             EXPECT_EQ(+r.y[1].Sum, 1000.0f);
             EXPECT_EQ(+r.y[1].Prm, -1.0f);
             EXPECT_EQ(+r.y[1].Evt, 10);
             // The fourth value picks the letter: 1 gives F, 2 gives L and 0 a blank.
             EXPECT_EQ(r.y[1].FL, 'F');
             EXPECT_EQ(+r.y[1].Sudl, 65);
             EXPECT_EQ(+r.y[1].Pudl, 60);
             EXPECT_EQ(+r.y[1].Koncnr, 115);
             EXPECT_EQ(+r.y[1].Konto, 5.0f);
             EXPECT_EQ(+r.y[2].Koncnr, 415);
             EXPECT_EQ(r.y[2].FL, 'L');
             EXPECT_EQ(+r.y[2].Prm, 50.5f);
             EXPECT_EQ(+r.y[3].Koncnr, 175);
             EXPECT_EQ(r.y[3].FL, ' ');
             // Fields a row group does not name keep what the case held.
             EXPECT_EQ(+r.y[1].Skattekode, 9);
         }},
        {"numbers beyond the 190th drop a tenth row group",
         [] {
             std::string s = "0 ";
             for (int i = 1; i <= 10; ++i) s += Row(101, i, 0, 0, 0, 0, 0, 100 + i, 0);
             return s;
         }(),
         [](Records& r) {
             // The leading 0 and nine groups fill 1 + 9·21 = 190 places exactly, so the tenth
             // group's code would be number 191.
             EXPECT_EQ(+r.k.AntalYdelser, 9);
             EXPECT_EQ(+r.y[9].Koncnr, 109);
             EXPECT_EQ(+r.y[10].Koncnr, 0);
         }},
        {"code 7 with 3 changes nothing, code 40 with 1 clears the flag", "0 7 3 40 1",
         [](Records& r) {
             // PrmFritag was preset to 1 and Faktor50 to 0, so both still hold their starting
             // values.
             EXPECT_EQ(+r.k.PrmFritag, 1);
             EXPECT_EQ(+r.k.Faktor50, 0);
             EXPECT_EQ(+r.k.UdenDelpremie, 0);
         }},
        {"code 40 far outside a byte keeps the low byte of 1 - value", "0 40 -3e9",
         [](Records& r) { EXPECT_EQ(+r.k.UdenDelpremie, 1); }},
        {"code 7 with 2 and 0", "0 7 2", [](Records& r) { EXPECT_EQ(+r.k.PrmFritag, 1); EXPECT_EQ(+r.k.Faktor50, 1); }},
        {"code 7 with 0", "0 7 0", [](Records& r) { EXPECT_EQ(+r.k.PrmFritag, 0); EXPECT_EQ(+r.k.Faktor50, 0); }},
        {"a later birth year moves back 100 years, the co-insured's does not", "0 1 1012065 3 1012070",
         [](Records& r) {
             // Dates are day, month and year run together without a leading zero: 1012065 is 1,
             // 01, 2065, and the year then becomes 1965.
             EXPECT_EQ(+r.k.Fodt1.day, 1);
             EXPECT_EQ(+r.k.Fodt1.month, 1);
             EXPECT_EQ(+r.k.Fodt1.year, 1965);
             EXPECT_EQ(+r.k.Fodt2.year, 2070);
         }},
        {"1.2 gives no recalculation year", "1.2 5 1032010",
         [](Records& r) {
             // BatchRund would make 1 of 1.2, yet no year is set: the first number is compared
             // unrounded.
             EXPECT_EQ(+r.k.GenberegnAar, 0);
             EXPECT_EQ(+r.k.Begynd.year, 2010);
             EXPECT_EQ(+r.k.Begynd.month, 3);
         }},
        {"basis numbers are stored as given", "0 30 9 31 1 32 250",
         [](Records& r) {
             EXPECT_EQ(+r.k.DTavle1, 9);
             EXPECT_EQ(+r.k.DTavle2, 1);
             EXPECT_EQ(+r.k.ITavle, 250);
             // The preset 1 is cleared here even though the second basis number is 1.
             EXPECT_EQ(+r.k.AltGrundlag, 0);
         }},
        {"a basis of 1 keeps the alternative basis", "0 30 1 31 0",
         [](Records& r) { EXPECT_EQ(+r.k.AltGrundlag, 1); }},
        {"amounts, rounded codes, due and regulation month",
         "0 2 3.5 4 -1 6 2 8 12 10 250000.5 12 7 14 -1 15 2 16 7 20 8.25 99 5 200 1 2 3 4 5 6 9 1",
         [](Records& r) {
             // 3.5 is rounded to the even 4, while amounts such as 250000.5 and 8.25 below keep
             // their fractions.
             EXPECT_EQ(+r.k.Lbr1, 4);
             EXPECT_EQ(+r.k.Lbr2, -1);
             EXPECT_EQ(+r.k.Ressikring, 2);
             EXPECT_EQ(+r.k.PrmRate, 12);
             EXPECT_EQ(+r.k.Lon, 250000.5f);
             EXPECT_EQ(+r.k.OverfortRes, 7.0f);
             EXPECT_EQ(+r.k.Indskud, -1.0f);
             EXPECT_EQ(+r.k.Regulering, 2);
             EXPECT_EQ(+r.k.Forfald, 7);
             // The single value of code 16 sets both the due month and the regulation month.
             EXPECT_EQ(+r.k.RegManed, 7);
             EXPECT_EQ(+r.k.FriholdtRes, 8.25f);
             // Code 200 passes over six values, so 9 1 is read as code 9.
             EXPECT_EQ(+r.k.Udlob.year, 0);
         }},
        {"events: type 18 takes code and third value, type 5 ignores them",
         "0 300 18 15062008 100 200 4 300 0 0 300 5 1072009 1 2 8 9 0 0",
         [](Records& r) {
             // One event is there beforehand, so the two new ones land in places 2 and 3.
             EXPECT_EQ(+r.h.Antal, 3);
             const THendelse& e = r.h.Hendelse[2];
             EXPECT_EQ(+e.Type, 18);
             EXPECT_EQ(+e.Dato.day, 15);
             EXPECT_EQ(+e.Dato.month, 6);
             EXPECT_EQ(+e.Dato.year, 2008);
             EXPECT_EQ(+e.Vaerdi[1], 100.0f);
             EXPECT_EQ(+e.Vaerdi[2], 200.0f);
             EXPECT_EQ(+e.Kode, 4);
             EXPECT_EQ(+e.Vaerdi[3], 300.0f);
             const THendelse& f = r.h.Hendelse[3];
             EXPECT_EQ(+f.Type, 5);
             // Place 3 was preset to 42 in both fields, which shows that the 8 and 9 given for
             // type 5 were not stored.
             EXPECT_EQ(+f.Kode, 42);
             EXPECT_EQ(+f.Vaerdi[3], 42.0f);
         }},
        {"events behind the 14th are passed over",
         [] {
             std::string s = "0 ";
             for (int i = 0; i < 15; ++i) s += "300 5 1012010 " + std::to_string(i) + " 0 0 0 0 0 ";
             return s;
         }(),
         [](Records& r) {
             EXPECT_EQ(+r.h.Antal, 14);
             // With one event present, thirteen more fit: those numbered 0 to 12, the last in
             // place 14. The list holds only 136 numbers, so the limit of 190 plays no part.
             EXPECT_EQ(+r.h.Hendelse[14].Vaerdi[1], 12.0f);
         }},
        {"a group cut short reads zeros", "0 " + std::string("101 500 60"),
         [](Records& r) {
             EXPECT_EQ(+r.k.AntalYdelser, 1);
             EXPECT_EQ(+r.y[1].Sum, 500.0f);
             EXPECT_EQ(+r.y[1].Prm, 60.0f);
             EXPECT_EQ(+r.y[1].Koncnr, 0);
         }},
        {"a code at the last position is not read", "0 13 5 13",
         [](Records& r) { EXPECT_EQ(+r.k.Premie, 5.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = std::make_unique<Records>();
        Fill(r->k, 0);
        Fill(r->y, 0);
        Fill(r->h, 0);
        // Non-zero starting values let a check tell a field left alone from one that was cleared.
        // Each case gets new records, so nothing carries over from the one before.
        r->k.Begynd = {1, 12, 2007};
        r->k.Fodt1 = {16, 9, 1966};
        r->k.PrmFritag = 1;
        r->k.AltGrundlag = 1;
        r->k.AntalYdelser = 4;
        r->k.BeregnArt = 8;
        r->y[1].Skattekode = 9;
        r->h.Antal = 1;
        r->h.Hendelse[3].Kode = 42;
        r->h.Hendelse[3].Vaerdi[3] = 42.0f;
        const TBatchData d = ParseBatchData(Data(c.numbers));
        ApplyBatchKoder(d.Antal, d.Tal, r->k, r->y, r->h);
        // BeregnArt goes from 8 to 0 whatever the codes are.
        EXPECT_EQ(+r->k.BeregnArt, 0);
        c.check(*r);
    }
}

TEST(ApplyBatchKoder, BadDateIsStoredAsReadAndMarksTheInputError) {
    // Without record arguments the codes work on the global case, so it must be reset first or
    // messages from an earlier test could remain.
    ResetGlobals();
    const TBatchData d = ParseBatchData(Data("0 5 99999"));
    ApplyBatchKoder(d.Antal, d.Tal);
    // 99999 splits into day 0, month 9 and year 9999, which is no date. The 99 is a mark and not a
    // count of messages, as the first line stays empty.
    EXPECT_EQ(Prognose.FejlAntal, 99);
    EXPECT_EQ(FejlLinje(Prognose, 1), "");
}

}  // namespace
