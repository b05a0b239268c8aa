#include <cstdint>
#include <string>

#include "format/Format.h"
#include "format/TextHelpers.h"

using format_detail::Copy;
using format_detail::DecimalText;

namespace {

// Two-digit day, month and year from one decimal text; in 64 bits so that
// no stored value can overflow, and clipped like a substring for values
// outside the usual ranges.
std::string DayMonthYear(int64_t day, int64_t month, int64_t year, char sep) {
  std::string s = DecimalText(100000000 + day * 1000000 + month * 10000 + year);
  std::string out(Copy(s, 2, 2));
  out += sep;
  out += Copy(s, 4, 2);
  out += sep;
  out += Copy(s, 8, 2);
  return out;
}

struct Parts {
  int64_t day, month, year;
};

// A day 0 within a month is the first; month 13 is January of the next year.
Parts Normalised(const TDato& d) {
  Parts n{d.day, d.month, d.year};
  if (n.day == 0 && n.month >= 1) n.day = 1;
  if (n.month == 13) {
    n.month = 1;
    n.year += 1;
  }
  return n;
}

std::string WithZeroIfShort(std::string s, size_t shortLength) {
  if (s.size() == shortLength) s.insert(0, 1, '0');
  return s;
}

}  // namespace

std::string DatoStr(const TDato& d) { return DayMonthYear(d.day, d.month, d.year, '.'); }

std::string PakketDatoStr(TPakketDato d) { return DayMonthYear(d.day, d.month, d.year, '.'); }

std::string IndskudDatoStr(const TDato& d) {
  int8_t day = static_cast<int8_t>(static_cast<uint32_t>(d.day) >> 24);
  return DayMonthYear(day, d.month, d.year, '-');
}

std::string DatoStr6(const TDato& d) {
  Parts n = Normalised(d);
  return WithZeroIfShort(DecimalText(n.day * 10000 + n.month * 100 + n.year % 100), 5);
}

std::string DatoStr8(const TDato& d) {
  Parts n = Normalised(d);
  return WithZeroIfShort(DecimalText(n.day * 1000000 + n.month * 10000 + n.year), 7);
}

std::string StripPunktum(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '.') out += c;
  return out;
}

std::string StripBlanke(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}
