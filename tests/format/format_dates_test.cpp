#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "format/Format.h"

namespace {

std::string Show(const TDato& d) {
  return std::to_string(d.day) + "," + std::to_string(d.month) + "," + std::to_string(d.year);
}

TEST(FormatDates, DateTexts) {
  struct {
    TDato d;
    const char* dato;   // DatoStr
    const char* dato6;  // DatoStr6
    const char* dato8;  // DatoStr8
  } cases[] = {
      {{16, 9, 1966}, "16.09.66", "160966", "16091966"},
      {{5, 3, 2007}, "05.03.07", "050307", "05032007"},
      {{0, 0, 65}, "00.00.65", "65", "65"},            // an age
      {{0, 5, 2007}, "00.05.07", "010507", "01052007"},  // day 0 within a month
      {{1, 13, 2007}, "01.13.07", "010108", "01012008"}, // the moment before the year change
      {{1, 1, 2005}, "01.01.05", "010105", "01012005"},
      {{31, 12, 2079}, "31.12.79", "311279", "31122079"},
      // Garbage from a file: computed in 64 bits, cut like a substring.
      {{INT_MIN, INT_MIN, INT_MIN}, "21.68.05", "-21689584844848", "-2168960631963648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DatoStr(c.d), c.dato) << Show(c.d);
    EXPECT_EQ(DatoStr6(c.d), c.dato6) << Show(c.d);
    EXPECT_EQ(DatoStr8(c.d), c.dato8) << Show(c.d);
  }
}

TEST(FormatDates, PackedAndDepositDates) {
  EXPECT_EQ(PakketDatoStr(TPakketDato{16, 9, 1966}), "16.09.66");
  EXPECT_EQ(PakketDatoStr(TPakketDato{255, 255, -32768}), "57.51.32");

  // The deposit day lives in the top byte; the low bytes are someone else's.
  TDato deposit{static_cast<int32_t>((2u << 24) | 0xBEEFu), 7, 2009};
  EXPECT_EQ(IndskudDatoStr(deposit), "02-07-09");
  TDato signedDay{static_cast<int32_t>(0xFF000000u), 7, 2009};  // day byte -1: one digit short
  EXPECT_EQ(IndskudDatoStr(signedDay), "90-72-9");
}

TEST(FormatDates, StripPunktumAndBlanke) {
  EXPECT_EQ(StripPunktum("1.234.567,89"), "1234567,89");
  EXPECT_EQ(StripPunktum(""), "");
  EXPECT_EQ(StripBlanke("  1 234 ;\t5 "), "1234;\t5");
  EXPECT_EQ(StripBlanke(""), "");
}

}  // namespace
