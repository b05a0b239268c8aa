/*
 * Turns typed text into numbers and dates. The public parsers check the text through the helpers
 * above them and report a bad one through InputError, which sets the error count before showing
 * the message. They still return a value after an error: -1 for numbers, the parts read so far for
 * dates. A caller must therefore look at FejlAntal to tell bad input from an empty field or a
 * typed -1.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "records/DecU.h"
#include "format/Format.h"
#include "format/TextHelpers.h"

using format_detail::Copy;
using format_detail::DecimalText;
using format_detail::ReadInt;
using format_detail::Trim;

namespace {

// The count tells the caller that the input was bad and already shown.
void InputError(const std::string& message) {
  Prognose.FejlAntal = 99;
  ShowFejl(message, mtError);
}

// Optional sign, digits with an optional point and fraction (at least one
// digit in all), optional exponent. Nothing else: no "inf", no hex.
bool IsDecimalNumber(std::string_view s) {
  size_t i = 0, n = s.size();
  // Moves i past a run of digits and returns its length, so that a missing run can be told from a
  // present one.
  auto digits = [&] {
    size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < n && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Both "5." and ".5" pass, but a lone "." or sign does not.
  if (mantissa == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over, such as a second point, makes the text bad.
  return i == n;
}

// Two-digit years: 80-99 are 1980-1999, 00-79 are 2000-2079.
int32_t Pivot(int32_t twoDigits) {
  int32_t year = twoDigits + 1900;
  // 79 gives 1979, which is below 1980 and so becomes 2079; 80 stays 1980.
  return year < 1980 ? year + 100 : year;
}

// ddmmyy (or ddmmyyyy when eight), a two-digit year or age, or bad.
TDato ReadTypedDate(std::string_view raw, std::string_view label, bool eight) {
  const size_t full = eight ? 8 : 6;
  std::string text(Trim(raw));
  // Restores the place of a dropped leading zero, so that day and month sit at fixed positions.
  // "10524" becomes " 10524": day 1, month 05, year 24, which Pivot makes 2024.
  if (text.size() == full - 1) text.insert(0, 1, ' ');

  TDato d{0, 0, 0};
  bool good = false;
  int32_t value = 0;
  if ((text.size() == 2 || text.size() == full) && ReadInt(text, value)) {
    if (text.size() == 2) {
      // Two digits alone are kept as typed, without Pivot, and day and month stay 0; "65" gives
      // (0, 0, 65).
      d.year = value % 100;
      good = true;
    } else {
      int32_t day = 0, month = 0;
      bool readDay = ReadInt(Copy(text, 1, 2), day);
      bool readMonth = ReadInt(Copy(text, 3, 2), month);
      d.day = day;
      d.month = month;
      d.year = eight ? value % 10000 : Pivot(value % 100);
      good = readDay && readMonth && day >= 1 && day <= 31 && month >= 1 && month <= 12;
    }
  }
  if (!good) {
    // An empty label becomes a blank, which cannot match the 'M' that marks an optional date.
    std::string name = label.empty() ? std::string(" ") : std::string(label);
    // An optional date left empty is no error.
    bool optionalEmpty = name[0] == 'M' && text.size() < 2;
    if (!optionalEmpty) InputError(name + " er ikke korrekt " + text);
  }
  return d;
}

// The masked edit "dd-mm-yy": the day is the first or, typed as ?2, the second.
TDato ReadMaskedDate(std::string_view text, bool& good) {
  TDato d{Copy(text, 2, 1) == "2" ? 2 : 1, 0, 0};
  int32_t month = 0, year = 0;
  // The added "0" lets a blank field read as 0 instead of failing. An empty month is then caught
  // by the range check, and an empty year becomes 2000.
  bool readMonth = ReadInt(Trim(std::string("0").append(Copy(text, 4, 2))), month);
  bool readYear = ReadInt(Trim(std::string("0").append(Copy(text, 7, 2))), year);
  d.month = readMonth ? month : 0;
  d.year = Pivot(readYear ? year : 0);
  good = readMonth && readYear && d.month >= 1 && d.month <= 12;
  return d;
}

constexpr std::string_view kEmptyMask = "  -  -  ";

}  // namespace

void TalFejl(std::string_view text) { InputError("Der er et tal som ikke er korrekt " + std::string(text)); }

double TextToFloat(std::string_view raw) {
  std::string text(Trim(raw));
  if (text.empty()) return -1.0;
  // Only the first comma is changed, so "1,5" reads as 1.5 while "1,234,5" keeps a comma and is
  // rejected.
  if (size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  if (IsDecimalNumber(text)) {
    // from_chars does not accept a leading '+', so it is skipped here.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double v = 0;
    auto r = std::from_chars(first, last, v, std::chars_format::general);
    // Values too large for a double fail on r.ec, and the amount must also stay strictly below
    // MaksBeloeb in either direction.
    if (r.ec == std::errc() && r.ptr == last && std::fabs(v) < MaksBeloeb) return v;
  }
  TalFejl(text);
  return -1.0;
}

int32_t TextToInt(std::string_view raw) {
  std::string_view text = Trim(raw);
  if (text.empty()) return -1;
  int32_t v = 0;
  if (ReadInt(text, v)) return v;
  TalFejl(text);
  return -1;
}

TDato TextToDato6(std::string_view text, std::string_view label) { return ReadTypedDate(text, label, false); }

TDato TextToDato8(std::string_view text, std::string_view label) { return ReadTypedDate(text, label, true); }

TPakketDato TextToPakketDato(std::string_view text, std::string_view label) {
  TDato d = ReadTypedDate(text, label, false);
  // A correct date fits the narrower fields, as its year is at most 2079.
  return TPakketDato{static_cast<uint8_t>(d.day), static_cast<uint8_t>(d.month), static_cast<int16_t>(d.year)};
}

TDato MaskToDato(std::string_view text, std::string_view label) {
  bool good = false;
  TDato d = ReadMaskedDate(text, good);
  // The empty mask has month 0 and so is never good; it is compared untrimmed to keep it free of a
  // message.
  if (!good && text != kEmptyMask) InputError(std::string(label) + " er ikke korrekt" + std::string(text));
  return d;
}

TDato MaskToIndskudDato(std::string_view text, int n, const TDato& stored) {
  bool good = false;
  TDato d = ReadMaskedDate(text, good);
  if (!good && text != kEmptyMask)
    InputError("Indskudsdato" + DecimalText(n) + " er ikke korrekt" + std::string(text));
  // Day in the top byte, third byte 0, the two low bytes as they were.
  uint32_t kept = static_cast<uint32_t>(stored.day) & 0xFFFFu;
  // Unsigned arithmetic keeps the shift clear of the sign bit. Day 2 with a stored day field of
  // 0x01000005 gives 0x02000005, and IndskudDatoStr reads the 2 back from the top byte.
  uint32_t day = static_cast<uint32_t>(static_cast<uint8_t>(d.day)) << 24;
  return TDato{static_cast<int32_t>(day | kept), d.month, d.year};
}
