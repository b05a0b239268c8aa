#include <cstdlib>
#include <optional>
#include <string>

#include "format/Format.h"

namespace {

// Read once: the locale settings do not change while the program runs.
std::optional<NumberSeparators>& Current() {
  static std::optional<NumberSeparators> current;
  return current;
}

std::string EnvironmentLocaleName() {
  // The usual precedence: LC_ALL over LC_NUMERIC over LANG.
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') return v;
  }
  return "C";
}

bool In(std::string_view word, std::initializer_list<std::string_view> list) {
  for (std::string_view w : list)
    if (w == word) return true;
  return false;
}

}  // namespace

NumberSeparators SeparatorsForLocaleName(std::string_view name) {
  // "ll_TT.codeset@modifier": only language and territory matter here.
  size_t end = name.find_first_of(".@");
  std::string_view tag = name.substr(0, end);
  size_t cut = tag.find_first_of("_-");
  std::string_view language = tag.substr(0, cut);
  std::string_view territory = cut == std::string_view::npos ? std::string_view() : tag.substr(cut + 1);

  if (In(language, {"de", "it", "fr"}) && territory == "CH") return {'.', '\''};
  if (In(language, {"da", "de", "nl", "it", "es", "pt", "id", "tr", "el", "ro", "hr", "sl", "sr", "is"}))
    return {',', '.'};
  if (In(language, {"fr", "sv", "nb", "nn", "no", "fi", "ru", "pl", "cs", "sk", "uk", "hu", "bg", "et",
                    "lv", "lt"}))
    return {',', ' '};
  return {'.', ','};
}

NumberSeparators SeparatorsFromEnvironment() { return SeparatorsForLocaleName(EnvironmentLocaleName()); }

NumberSeparators SystemSeparators() {
  std::optional<NumberSeparators>& current = Current();
  if (!current) current = SeparatorsFromEnvironment();
  return *current;
}

void SetSystemSeparators(NumberSeparators separators) { Current() = separators; }
