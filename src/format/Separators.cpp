#include <clocale>
#include <langinfo.h>
#include <locale.h>

#include <optional>
#include <string>
#include <string_view>

#include "format/Format.h"

namespace {

// Read once: the locale settings do not change while the program runs.
std::optional<NumberSeparators>& Current() {
  static std::optional<NumberSeparators> current;
  return current;
}

// One byte for a mark the C library spells in UTF-8: the no-break spaces some
// locales group with become a blank; any other mark of several bytes is none.
char EnByte(std::string_view mark, char ellers) {
  if (mark.size() == 1) return mark[0];
  if (mark == "\xC2\xA0" || mark == "\xE2\x80\xAF" || mark == "\xE2\x80\x89") return ' ';
  return ellers;
}

}  // namespace

std::optional<NumberSeparators> SeparatorsOfLocale(const std::string& name) {
  // newlocale reads the locale data itself; "" means the environment's
  // LC_ALL, LC_NUMERIC or LANG, whatever the process's own locale is.
  locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return std::nullopt;
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  const char* thousands = nl_langinfo_l(THOUSEP, loc);
  NumberSeparators s;
  s.Decimal = EnByte(radix ? radix : ".", '.');
  s.Thousands = EnByte(thousands ? thousands : "", 0);
  freelocale(loc);
  return s;
}

NumberSeparators SeparatorsFromEnvironment() {
  // A locale the environment names but the system lacks counts as C.
  if (auto s = SeparatorsOfLocale("")) return *s;
  return SeparatorsOfLocale("C").value_or(NumberSeparators{'.', 0});
}

NumberSeparators SystemSeparators() {
  std::optional<NumberSeparators>& current = Current();
  if (!current) current = SeparatorsFromEnvironment();
  return *current;
}

void SetSystemSeparators(NumberSeparators separators) { Current() = separators; }
