// Number and date texts, the typed-value parsers and the message routine.
// Every text the system shows or writes comes from here, so grids, texts,
// exports, message lines and the run without windows agree to the digit.
// Nothing here looks at the process locale.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "records/Dato.h"

// ---------------------------------------------------------------- separators

// The system's decimal mark and thousands separator (0 = no grouping).
struct NumberSeparators {
  char Decimal = '.';
  char Thousands = ',';
};

// The pair taken once from the C library's locale data for the user's
// LC_NUMERIC (LC_ALL, LC_NUMERIC, LANG), unless a test has set another.
NumberSeparators SystemSeparators();
void SetSystemSeparators(NumberSeparators separators);
// The pair the environment names now; a locale not installed counts as C
// ('.' and no grouping).
NumberSeparators SeparatorsFromEnvironment();
// The pair of an installed locale such as "da_DK.UTF-8" ("" the environment's);
// nothing when the system has no such locale.
std::optional<NumberSeparators> SeparatorsOfLocale(const std::string& name);

// ---------------------------------------------------------------- numbers
// A value of exactly -1.0 means "not entered" and gives the blank text noted.

std::string FloatStr7_5(float v);      // "%7.5f", '.', blank ""
std::string FloatStr7_6(float v);      // "%7.6f", '.', blank ""
std::string FloatStr13_2(float v);     // "%13.2f", '.', blank ""
std::string DoubleStr9_8(double v);    // "%9.8f", system decimal mark, blank ""
std::string FloatStr9_0n(float v);     // "%9.0n", system thousands, blank ""
std::string FloatStr10_0(float v);     // "%10.0f", blank ""
std::string FloatStr3_0n(float v);     // "%3.0n", system thousands, blank "   "
std::string DoubleStr10_0n(double v);  // "%10.0n", '.' thousands, blank " "
std::string DoubleStr10_2n(double v);  // "%10.2n", system separators, blank " "
// Nearest whole number, halves to even, as a 64-bit decimal (clamped to the
// 64-bit range; not-a-number gives 0).
std::string RoundIntStr(float v);
// Zeros in front to three digits: 7 -> "007", 42 -> "042", 123 -> "123".
std::string IntStr3(int32_t v);
// Amount for reading: '.' between groups of three, mode 2 adds ',' and two
// decimals (1234567.891 -> "1.234.567,89"; mode 0 of -1234 -> "-1.234").
std::string FormatKroner(uint8_t mode, double v);
// "%<width>.<decimals>f": '.' as decimal mark, no grouping, no blank rule.
std::string FormatFixed(double v, int width, int decimals);

// ---------------------------------------------------------------- dates

std::string DatoStr(const TDato& d);              // dd.mm.yy
std::string PakketDatoStr(TPakketDato d);         // dd.mm.yy
// Deposit-date entry: the day sits in the top byte of the day field.
std::string IndskudDatoStr(const TDato& d);       // dd-mm-yy
std::string DatoStr6(const TDato& d);             // ddmmyy (an age stays "65")
std::string DatoStr8(const TDato& d);             // ddmmyyyy

std::string StripPunktum(std::string_view s);     // every '.' removed
std::string StripBlanke(std::string_view s);      // every ' ' removed

// ---------------------------------------------------------------- parsers
// A bad text sets Prognose.FejlAntal to 99 and reports it through ShowFejl
// with dialog type mtError; the parser then returns its blank value or the
// parts it read.

double TextToFloat(std::string_view text);        // empty -> -1.0
int32_t TextToInt(std::string_view text);         // empty -> -1
TDato TextToDato6(std::string_view text, std::string_view label);
TDato TextToDato8(std::string_view text, std::string_view label);
TPakketDato TextToPakketDato(std::string_view text, std::string_view label);
// Masked edit "dd-mm-yy"; the empty mask gives (1, 0, 2000) without message.
TDato MaskToDato(std::string_view text, std::string_view label);
// Deposit n (1..9); the two low bytes of the day field are kept from stored.
TDato MaskToIndskudDato(std::string_view text, int n, const TDato& stored);

// ---------------------------------------------------------------- messages

// Dialog types of ShowFejl.
constexpr int mtWarning = 0;
constexpr int mtError = 1;
constexpr int mtInformation = 2;

// 0 = no window (the initial value), 1 or more = interactive.
extern int32_t VisningsMode;

// The window installs the dialog that shows a message of a given type.
using DialogSink = std::function<void(const std::string& message, int dialogType)>;
void SetDialogSink(DialogSink sink);
// The sink installed now (empty when none), so a caller can put it back.
DialogSink CurrentDialogSink();

// Interactive: shows the message through the dialog sink (the floating-point
// environment is saved and restored around it). Without a window: appends
// the first 80 characters to the message list while FejlAntal is below 60.
void ShowFejl(std::string_view message, int dialogType);
