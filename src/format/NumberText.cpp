#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "format/Format.h"
#include "format/TextHelpers.h"

namespace {

// Fixed notation with the given marks; thousands 0 leaves the digits ungrouped.
// The digits are the exact decimal rounding of the binary value.
std::string Fixed(double v, int decimals, char decimalMark, char thousands) {
  char buf[400];  // the largest double has 309 integer digits
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  if (!std::isfinite(v)) return s;

  size_t start = s[0] == '-' ? 1 : 0;
  size_t point = s.find('.');
  std::string_view digits = std::string_view(s).substr(start, point == std::string::npos ? std::string::npos
                                                                                           : point - start);
  std::string out = s.substr(0, start);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (thousands != 0 && i > 0 && (digits.size() - i) % 3 == 0) out += thousands;
    out += digits[i];
  }
  if (point != std::string::npos) {
    out += decimalMark;
    out += s.substr(point + 1);
  }
  return out;
}

std::string PadLeft(std::string s, size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// An amount that rounds to nothing reads "0", not "-0": a reserve of -0.3 kr is no debt.
std::string UdenMinusNul(std::string s) {
  if (!s.empty() && s[0] == '-' && s.find('0') != std::string::npos && s.find_first_of("123456789") == std::string::npos)
    s.erase(0, 1);
  return s;
}

bool Blank(float v) { return v == -1.0f; }
bool Blank(double v) { return v == -1.0; }

}  // namespace

std::string FloatStr7_5(float v) { return Blank(v) ? "" : PadLeft(Fixed(v, 5, '.', 0), 7); }

std::string FloatStr7_6(float v) { return Blank(v) ? "" : PadLeft(Fixed(v, 6, '.', 0), 7); }

std::string FloatStr13_2(float v) { return Blank(v) ? "" : PadLeft(Fixed(v, 2, '.', 0), 13); }

std::string DoubleStr9_8(double v) {
  return Blank(v) ? "" : PadLeft(Fixed(v, 8, SystemSeparators().Decimal, 0), 9);
}

std::string FloatStr9_0n(float v) {
  return Blank(v) ? "" : PadLeft(UdenMinusNul(Fixed(v, 0, '.', SystemSeparators().Thousands)), 9);
}

std::string FloatStr10_0(float v) { return Blank(v) ? "" : PadLeft(Fixed(v, 0, '.', 0), 10); }

std::string FloatStr3_0n(float v) {
  return Blank(v) ? "   " : PadLeft(UdenMinusNul(Fixed(v, 0, '.', SystemSeparators().Thousands)), 3);
}

std::string DoubleStr10_0n(double v) { return Blank(v) ? " " : PadLeft(UdenMinusNul(Fixed(v, 0, ',', '.')), 10); }

std::string DoubleStr10_2n(double v) {
  NumberSeparators sep = SystemSeparators();
  return Blank(v) ? " " : PadLeft(UdenMinusNul(Fixed(v, 2, sep.Decimal, sep.Thousands)), 10);
}

std::string RoundIntStr(float v) {
  double r = std::nearbyint(static_cast<double>(v));
  if (std::isnan(r)) return "0";
  // 2^63 is exact in double; anything at or beyond it would not convert.
  constexpr double limit = 9223372036854775808.0;
  if (r >= limit) return format_detail::DecimalText(std::numeric_limits<int64_t>::max());
  if (r < -limit) return format_detail::DecimalText(std::numeric_limits<int64_t>::min());
  return format_detail::DecimalText(static_cast<int64_t>(r));
}

std::string IntStr3(int32_t v) {
  std::string s = format_detail::DecimalText(v);
  if (v < 10) return "00" + s;
  if (v < 100) return "0" + s;
  return s;
}

std::string FormatKroner(uint8_t mode, double v) {
  // Grouping by three from the units digit keeps the sign clear of the '.'.
  return UdenMinusNul(mode == 2 ? Fixed(v, 2, ',', '.') : Fixed(v, 0, ',', '.'));
}

std::string FormatFixed(double v, int width, int decimals) {
  return PadLeft(Fixed(v, std::clamp(decimals, 0, 20), '.', 0), static_cast<size_t>(std::max(width, 0)));
}
