/*
 * Feeds typed text to the number and date parsers and checks both the returned value and the error
 * report. Window mode is switched on, so a bad text reaches the recording dialog sink, and a
 * helper then reads and clears that record after each parse. The message count and the dialog list
 * are shared between cases, so a parse has to be followed by its report check before the next one
 * runs. Several parsers return a usable-looking value even when they report an error, which is why
 * value and report are compared separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format_fixture.h"

namespace {

// The parsers report through the dialog, so the tests run them with the
// window up and read what it was shown.
class FormatParse : public MessageFixture {
 protected:
  // The base set-up must run first, because it sets the mode to 0 and would undo the 1 assigned
  // here.
  void SetUp() override {
    MessageFixture::SetUp();
    VisningsMode = 1;
  }
  // The one report of the last parse ("" when none), checking its protocol.
  std::string Report(const std::string& what) {
    // No dialog must also mean an untouched count; a count of 99 without a dialog would be an
    // error the user never sees.
    if (shown.empty()) {
      EXPECT_EQ(Prognose.FejlAntal, 0) << what;
      return "";
    }
    EXPECT_EQ(shown.size(), 1u) << what;
    EXPECT_EQ(shown[0].type, mtError) << what;
    EXPECT_EQ(Prognose.FejlAntal, 99) << what;
    std::string m = shown[0].message;
    // The record and the count are reset so the next case starts clean. Otherwise its check for
    // exactly one dialog would also count this one.
    shown.clear();
    Prognose.FejlAntal = 0;
    return m;
  }
};

// The offending text follows directly, with outer blanks trimmed. The float parser reports it
// after turning the first comma into a point, so 1,234,5 is shown as 1.234,5; the integer parser
// leaves commas as typed.
const std::string kBadNumber = "Der er et tal som ikke er korrekt ";

// -1 is the result for empty text, for a failed parse and for a typed -1, so the report is what
// tells a failure from the other two. Empty text is not an error. Words such as inf and nan,
// hexadecimal and inner blanks are refused.
TEST_F(FormatParse, TextToFloat) {
  struct {
    const char* text;
    double value;
    std::string report;
  } cases[] = {
      {" 12,5 ", 12.5, ""},
      {"\t-3.25\r\n", -3.25, ""},
      {"+7", 7.0, ""},
      {"1e3", 1000.0, ""},
      {"2,5E-1", 0.25, ""},
      {".5", 0.5, ""},
      {"5.", 5.0, ""},
      {"-1", -1.0, ""},
      {"", -1.0, ""},
      {"  \t ", -1.0, ""},
      {"1,234,5", -1.0, kBadNumber + "1.234,5"},
      {" 12a ", -1.0, kBadNumber + "12a"},
      {"1 000", -1.0, kBadNumber + "1 000"},
      {"inf", -1.0, kBadNumber + "inf"},
      {"nan", -1.0, kBadNumber + "nan"},
      {"0x10", -1.0, kBadNumber + "0x10"},
      {"1e", -1.0, kBadNumber + "1e"},
      {"-", -1.0, kBadNumber + "-"},
      {",", -1.0, kBadNumber + "."},
      {"+-5", -1.0, kBadNumber + "+-5"},
      {"1e999", -1.0, kBadNumber + "1e999"},
      // amounts whose øre no 64-bit integer holds
      {"92233720368547744", 92233720368547744.0, ""},
      {"-9,2e16", -9.2e16, ""},
      {"92233720368547758", -1.0, kBadNumber + "92233720368547758"},
      {"-92233720368547758,08", -1.0, kBadNumber + "-92233720368547758.08"},
      {"3,9e29", -1.0, kBadNumber + "3.9e29"},
      {"1e300", -1.0, kBadNumber + "1e300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
    EXPECT_EQ(Report(c.text), c.report) << c.text;
  }
}

// Below the limit every amount's øre fit; the limit itself does not.
TEST_F(FormatParse, AmountLimitIsWhereTheOereStopFitting) {
  // The limit times 100 is exactly 2 to the 63rd, one more than a signed 64-bit integer can hold.
  // The next double below it, times 100, comes out 1024 lower and still converts, as the last
  // check shows.
  EXPECT_EQ(MaksBeloeb * 100.0, 9223372036854775808.0);
  const double under = std::nextafter(MaksBeloeb, 0.0);
  EXPECT_LT(under * 100.0, 9223372036854775808.0);
  EXPECT_EQ(std::llround(-under * 100.0), -9223372036854774784LL);
}

// Both ends of the 32-bit range are accepted, and one step beyond either end is reported instead
// of wrapping round.
TEST_F(FormatParse, TextToInt) {
  struct {
    const char* text;
    int32_t value;
    std::string report;
  } cases[] = {
      {" 42 ", 42, ""},
      {"-7", -7, ""},
      {"+7", 7, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", INT32_MIN, ""},
      {"", -1, ""},
      {"12a", -1, kBadNumber + "12a"},
      {"1,5", -1, kBadNumber + "1,5"},
      {"2147483648", -1, kBadNumber + "2147483648"},
      {"-2147483649", -1, kBadNumber + "-2147483649"},
      {"99999999999999999999", -1, kBadNumber + "99999999999999999999"},
      {"- 5", -1, kBadNumber + "- 5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(Report(c.text), c.report) << c.text;
  }
}

struct DateCase {
  const char* text;
  const char* label;
  TDato date;
  std::string report;
};

// The unary plus passes a promoted value instead of a reference to the member, so narrow members
// also compare and print as plain integers.
void ExpectDate(const TDato& got, const TDato& want, const std::string& what) {
  EXPECT_EQ(+got.day, +want.day) << what;
  EXPECT_EQ(+got.month, +want.month) << what;
  EXPECT_EQ(+got.year, +want.year) << what;
}

// Two-digit years split at 80: 79 becomes 2079 and 80 becomes 1980. Five digits are read with a
// leading zero, and two digits alone are an age kept in the year. A day or month out of range is
// reported but still returned, as 320565 gives day 32, whereas text that cannot be split gives
// zeros. The label matters too: the co-insured's CPR label accepts an empty or one-digit text
// without a report.
TEST_F(FormatParse, TextToDato6) {
  DateCase cases[] = {
      {"010565", "X", {1, 5, 2065}, ""},
      {"010585", "X", {1, 5, 1985}, ""},
      {"10565", "X", {1, 5, 2065}, ""},
      {" 311279 ", "X", {31, 12, 2079}, ""},
      {"010180", "X", {1, 1, 1980}, ""},
      {"010100", "X", {1, 1, 2000}, ""},
      {"65", "X", {0, 0, 65}, ""},
      {"320565", "Begyndelses-dato", {32, 5, 2065}, "Begyndelses-dato er ikke korrekt 320565"},
      {"011365", "X", {1, 13, 2065}, "X er ikke korrekt 011365"},
      {"000565", "X", {0, 5, 2065}, "X er ikke korrekt 000565"},
      {"3113", "Begyndelses-dato", {0, 0, 0}, "Begyndelses-dato er ikke korrekt 3113"},
      {"01a565", "X", {0, 0, 0}, "X er ikke korrekt 01a565"},
      {"0105651", "X", {0, 0, 0}, "X er ikke korrekt 0105651"},
      {"", "Begyndelses-dato", {0, 0, 0}, "Begyndelses-dato er ikke korrekt "},
      {"", "", {0, 0, 0}, "  er ikke korrekt "},
      // An optional date left empty.
      {"", "Medforsikrets CPR-nr", {0, 0, 0}, ""},
      {"5", "Medforsikrets CPR-nr", {0, 0, 0}, ""},
      {"5x", "Medforsikrets CPR-nr", {0, 0, 0}, "Medforsikrets CPR-nr er ikke korrekt 5x"},
  };
  for (const DateCase& c : cases) {
    ExpectDate(TextToDato6(c.text, c.label), c.date, c.text);
    EXPECT_EQ(Report(c.text), c.report) << c.text;
  }
}

// Seven digits get a leading zero, as in the six-digit form. A six-digit date is refused here and
// gives zeros.
TEST_F(FormatParse, TextToDato8) {
  DateCase cases[] = {
      {"01052005", "X", {1, 5, 2005}, ""},
      {"1052005", "X", {1, 5, 2005}, ""},
      {"31121899", "X", {31, 12, 1899}, ""},  // four digits: no pivot
      {"65", "X", {0, 0, 65}, ""},
      {"32052005", "Y", {32, 5, 2005}, "Y er ikke korrekt 32052005"},
      {"010599", "Y", {0, 0, 0}, "Y er ikke korrekt 010599"},
  };
  for (const DateCase& c : cases) {
    ExpectDate(TextToDato8(c.text, c.label), c.date, c.text);
    EXPECT_EQ(Report(c.text), c.report) << c.text;
  }
}

TEST_F(FormatParse, TextToPakketDato) {
  TPakketDato d = TextToPakketDato("010565", "Hændelsesdato");
  EXPECT_EQ(+d.day, 1);
  EXPECT_EQ(+d.month, 5);
  EXPECT_EQ(+d.year, 2065);
  EXPECT_EQ(Report("good"), "");

  d = TextToPakketDato("3113", "Hændelsesdato");
  EXPECT_EQ(+d.day, 0);
  EXPECT_EQ(+d.month, 0);
  EXPECT_EQ(+d.year, 0);
  EXPECT_EQ(Report("bad"), "Hændelsesdato er ikke korrekt 3113");
}

// In these cases the day comes out as 2 when its second character is 2 and otherwise as 1, so 15
// gives 1 and 22 gives 2. A month digit may be followed by a blank but not preceded by one. A
// wholly blank mask is not reported, yet it still yields day 1, month 0 and year 2000.
TEST_F(FormatParse, MaskToDato) {
  DateCase cases[] = {
      {"15-07-09", "X", {1, 7, 2009}, ""},
      {"12-07-09", "X", {2, 7, 2009}, ""},
      {"22-12-80", "X", {2, 12, 1980}, ""},
      {"01-7 -79", "X", {1, 7, 2079}, ""},
      {"01-07-  ", "X", {1, 7, 2000}, ""},
      {"  -  -  ", "X", {1, 0, 2000}, ""},
      {"01-13-09", "Udløb", {1, 13, 2009}, "Udløb er ikke korrekt01-13-09"},
      {"01-  -09", "X", {1, 0, 2009}, "X er ikke korrekt01-  -09"},
      {"01- 7-09", "X", {1, 0, 2009}, "X er ikke korrekt01- 7-09"},
      {"01-0a-09", "X", {1, 0, 2009}, "X er ikke korrekt01-0a-09"},
      {"", "X", {1, 0, 2000}, "X er ikke korrekt"},
  };
  for (const DateCase& c : cases) {
    ExpectDate(MaskToDato(c.text, c.label), c.date, c.text);
    EXPECT_EQ(Report(c.text), c.report) << c.text;
  }
}

// The day goes into the top byte and the low 16 bits come from the stored date: 0x7F12ABCD with
// day 2 becomes 0x0200ABCD, so the 0x12 byte is cleared. The number argument ends up in the label
// of the report, as in Indskudsdato3.
TEST_F(FormatParse, MaskToIndskudDatoKeepsTheLowBytes) {
  const TDato stored{static_cast<int32_t>(0x7F12ABCDu), 3, 1999};

  TDato d = MaskToIndskudDato("12-07-09", 4, stored);
  EXPECT_EQ(static_cast<uint32_t>(d.day), (2u << 24) | 0xABCDu);
  EXPECT_EQ(+d.month, 7);
  EXPECT_EQ(+d.year, 2009);
  EXPECT_EQ(IndskudDatoStr(d), "02-07-09");
  EXPECT_EQ(Report("good"), "");

  d = MaskToIndskudDato("01-13-08", 3, stored);
  EXPECT_EQ(static_cast<uint32_t>(d.day), (1u << 24) | 0xABCDu);
  EXPECT_EQ(+d.month, 13);
  EXPECT_EQ(Report("bad"), "Indskudsdato3 er ikke korrekt01-13-08");

  MaskToIndskudDato("  -  -  ", 5, stored);
  EXPECT_EQ(Report("empty"), "");
}

// Without a window the report leaves the count at 99 and adds no line.
TEST_F(FormatParse, WithoutWindowABadValueOnlySetsTheCount) {
  VisningsMode = 0;
  EXPECT_EQ(TextToInt("x"), -1);
  EXPECT_EQ(Prognose.FejlAntal, 99);
  EXPECT_EQ(FejlLinje(Prognose, 1), "");
  EXPECT_TRUE(shown.empty());
}

}  // namespace
