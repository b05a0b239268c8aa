/*
 * Checks number-to-text formatters against exact expected strings. A table of deferred calls is
 * run twice, once under Danish and once under English system separators, with a scoped guard that
 * installs a pair and puts the earlier one back. The separators are process-wide state, so each
 * case has to format while its guard is alive. The later tests cover rounding, zero padding,
 * kroner grouping and fixed-point output, and two of them install the pair whose marks must not
 * show up in the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "format/Format.h"

namespace {

constexpr NumberSeparators kDanish{',', '.'};
constexpr NumberSeparators kEnglish{'.', ','};

// Restores the system separators a test sets.
class SeparatorsGuard {
 public:
  // The member initializer reads the current pair before the body installs the new one. With the
  // two steps swapped, the destructor would restore the test's own pair and it would leak into
  // later tests.
  explicit SeparatorsGuard(NumberSeparators s) : saved_(SystemSeparators()) { SetSystemSeparators(s); }
  ~SeparatorsGuard() { SetSystemSeparators(saved_); }

 private:
  NumberSeparators saved_;
};

// One formatter call with its expected text under both pairs. Equal texts in the two columns state
// that the formatter ignores the system's marks or that the value has none to show.
struct NumberCase {
  const char* name;
  // Held as a callable because the table is built before a guard exists. A string computed in the
  // table would carry whichever separators were in force at that moment.
  std::function<std::string()> format;
  std::string danish;   // with the system separators ',' and '.'
  std::string english;  // with the system separators '.' and ','
};

std::vector<NumberCase> NumberCases() {
  // The last case captures this by value, since its lambda runs after the function has returned
  // and the local is gone.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {
      // Fixed '.' whatever the system says, right-aligned, never cut.
      {"13_2", [] { return FloatStr13_2(1234.5f); }, "      1234.50", "      1234.50"},
      {"13_2 blank", [] { return FloatStr13_2(-1.0f); }, "", ""},
      {"13_2 negative", [] { return FloatStr13_2(-1234.567f); }, "     -1234.57", "     -1234.57"},
      {"13_2 tie to even", [] { return FloatStr13_2(0.125f); }, "         0.12", "         0.12"},
      {"13_2 tie up to even", [] { return FloatStr13_2(0.375f); }, "         0.38", "         0.38"},
      {"13_2 near blank", [] { return FloatStr13_2(-1.00001f); }, "        -1.00", "        -1.00"},
      {"13_2 wide", [] { return FloatStr13_2(1e10f); }, "10000000000.00", "10000000000.00"},
      {"7_5", [] { return FloatStr7_5(0.045f); }, "0.04500", "0.04500"},
      {"7_5 percent", [] { return FloatStr7_5(4.5f); }, "4.50000", "4.50000"},
      {"7_5 negative", [] { return FloatStr7_5(-0.5f); }, "-0.50000", "-0.50000"},
      {"7_5 blank", [] { return FloatStr7_5(-1.0f); }, "", ""},
      {"7_6", [] { return FloatStr7_6(0.0125f); }, "0.012500", "0.012500"},
      {"7_6 blank", [] { return FloatStr7_6(-1.0f); }, "", ""},
      {"10_0 tie", [] { return FloatStr10_0(2.5f); }, "         2", "         2"},
      {"10_0 tie up", [] { return FloatStr10_0(3.5f); }, "         4", "         4"},
      {"10_0 no grouping", [] { return FloatStr10_0(-1234567.0f); }, "  -1234567", "  -1234567"},
      {"10_0 blank", [] { return FloatStr10_0(-1.0f); }, "", ""},
      // The system's marks.
      {"9_8", [] { return DoubleStr9_8(0.5); }, "0,50000000", "0.50000000"},
      {"9_8 blank", [] { return DoubleStr9_8(-1.0); }, "", ""},
      {"9_0n", [] { return FloatStr9_0n(1234567.0f); }, "1.234.567", "1,234,567"},
      {"9_0n negative", [] { return FloatStr9_0n(-1234.0f); }, "   -1.234", "   -1,234"},
      {"9_0n tie", [] { return FloatStr9_0n(999.5f); }, "    1.000", "    1,000"},
      {"9_0n blank", [] { return FloatStr9_0n(-1.0f); }, "", ""},
      {"9_0n rounds to nothing", [] { return FloatStr9_0n(-0.3f); }, "        0", "        0"},
      {"3_0n", [] { return FloatStr3_0n(7.0f); }, "  7", "  7"},
      {"3_0n wide", [] { return FloatStr3_0n(1234.0f); }, "1.234", "1,234"},
      {"3_0n negative", [] { return FloatStr3_0n(-2.0f); }, " -2", " -2"},
      {"3_0n blank", [] { return FloatStr3_0n(-1.0f); }, "   ", "   "},
      {"10_2n", [] { return DoubleStr10_2n(1234.5); }, "  1.234,50", "  1,234.50"},
      {"10_2n negative", [] { return DoubleStr10_2n(-1234567.891); }, "-1.234.567,89", "-1,234,567.89"},
      {"10_2n blank", [] { return DoubleStr10_2n(-1.0); }, " ", " "},
      {"10_2n rounds to nothing", [] { return DoubleStr10_2n(-0.004); }, "      0,00", "      0.00"},
      // '.' between thousands whatever the system says.
      {"10_0n", [] { return DoubleStr10_0n(1234567.0); }, " 1.234.567", " 1.234.567"},
      {"10_0n negative", [] { return DoubleStr10_0n(-1234567.4); }, "-1.234.567", "-1.234.567"},
      {"10_0n three digits", [] { return DoubleStr10_0n(-123.0); }, "      -123", "      -123"},
      {"10_0n tie", [] { return DoubleStr10_0n(124.5); }, "       124", "       124"},
      {"10_0n blank", [] { return DoubleStr10_0n(-1.0); }, " ", " "},
      {"10_0n rounds to nothing", [] { return DoubleStr10_0n(-0.4); }, "         0", "         0"},
      {"10_0n minus infinity", [] { return DoubleStr10_0n(-std::numeric_limits<double>::infinity()); }, "      -inf", "      -inf"},
      {"10_0n not a number", [nan] { return DoubleStr10_0n(nan); }, "       nan", "       nan"},
  };
}

// The inner blocks end each guard before the next one starts, so the second guard saves the
// original pair and not the Danish one.
TEST(FormatNumbers, FormattersWithBothSeparatorPairs) {
  for (const NumberCase& c : NumberCases()) {
    {
      SeparatorsGuard guard(kDanish);
      EXPECT_EQ(c.format(), c.danish) << c.name;
    }
    {
      SeparatorsGuard guard(kEnglish);
      EXPECT_EQ(c.format(), c.english) << c.name;
    }
  }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999997f catches rounding done
// by adding 0.5 in float, where the sum becomes 1.0. Values beyond 64 bits, infinity included,
// stop at the integer limits, and not-a-number gives 0.
TEST(FormatNumbers, RoundIntStrHalvesToEvenAndClamps) {
  struct {
    float v;
    const char* text;
  } cases[] = {
      {2.5f, "2"},           {3.5f, "4"},
      {-2.5f, "-2"},         {-3.5f, "-4"},
      {0.49999997f, "0"},    {123456.5f, "123456"},
      {-1.0f, "-1"},         {16777216.0f, "16777216"},
      {1e20f, "9223372036854775807"},
      {-1e20f, "-9223372036854775808"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "9223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundIntStr(c.v), c.text) << c.v;
}

// Three is a minimum width: 7 becomes 007, while 1000 keeps its four digits.
TEST(FormatNumbers, IntStr3PadsToThreeDigits) {
  struct {
    int32_t v;
    const char* text;
  } cases[] = {{7, "007"}, {0, "000"}, {42, "042"}, {99, "099"}, {123, "123"}, {1000, "1000"}};
  for (const auto& c : cases) EXPECT_EQ(IntStr3(c.v), c.text) << c.v;
}

// Mode 2 shows two decimals, while modes 0 and 1 show none, so 1234.5 in mode 1 rounds to the even
// 1.234. The minus sign does not count as a digit when grouping, which keeps -123 free of a mark.
// The sign goes when the rounded amount is zero, as with -0.004 in mode 2, but stays for -0.5,
// shown as -0,50.
TEST(FormatNumbers, FormatKronerGroupsFromTheUnitsDigit) {
  SeparatorsGuard guard(kEnglish);  // fixed marks: the system's must not matter
  struct {
    uint8_t mode;
    double v;
    const char* text;
  } cases[] = {
      {2, 0.5, "0,50"},
      {2, -1234567.0, "-1.234.567,00"},
      {2, 1234567.891, "1.234.567,89"},
      {2, -0.5, "-0,50"},
      {0, 999, "999"},
      {0, 1000, "1.000"},
      {0, -1234, "-1.234"},
      {0, -123, "-123"},
      {0, 123456, "123.456"},
      {0, 0, "0"},
      {0, -0.4, "0"},
      {2, -0.004, "0,00"},
      {1, 1234.5, "1.234"},
      {0, 1e15, "1.000.000.000.000.000"},
  };
  // The mode is cast to int because a uint8_t would be streamed as a character.
  for (const auto& c : cases) EXPECT_EQ(FormatKroner(c.mode, c.v), c.text) << int(c.mode) << " " << c.v;
}

// The width is a minimum: 1234.5 is padded to nine characters, whereas -12.345 needs five and gets
// them in a width of four. A width of zero or below adds no padding to these values.
TEST(FormatNumbers, FormatFixedKeepsThePointAndNeverCuts) {
  SeparatorsGuard guard(kDanish);  // '.' whatever the system says
  struct {
    double v;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1234.5, 9, 2, "  1234.50"}, {1234567.0, 9, 0, "  1234567"}, {2.5, 4, 0, "   2"},
      {-12.345, 4, 1, "-12.3"},    {7.0, 0, 0, "7"},              {0.5, -3, 1, "0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.width, c.decimals), c.text) << c.v;
}

}  // namespace
