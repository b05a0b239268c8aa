// The calculate command and the start-up state, apart from the widgets.
#pragma once

#include <chrono>
#include <functional>
#include <string>

// Calculate buttons: tag 0 for the five ordinary ones, 8 for the MVR tab's.
inline constexpr int BeregnTagMVR = 8;

// Reads the form (through readKundeForm), hands a pending change to the
// calculation and runs it in its showing mode, unless the reading left a
// message. Kunde.MVR holds 1 for the MVR button only during the calculation.
// beregn runs the calculation; by default RunBeregning in its showing mode.
// genberegnAar gives Kunde.GenberegnAar once the form is read (none: 0).
void CalcFromForm(int kind, const std::function<void()>& readKundeForm,
                  const std::function<void()>& beregn = {}, const std::function<int()>& genberegnAar = {});

// The calculation date shown at start-up: the first of the month of the date
// 30 days after today, as typed ("01mmyy").
std::string StartBegyndelsesDato(std::chrono::year_month_day idag);
std::string StartBegyndelsesDato();

// The name of the default case file in the working folder.
inline constexpr const char* DefaultKundeFil = "Default.ku2";

// The records' side of the start-up state: the default case file when present,
// else the built-in defaults with the standard basis at 5 %. Returns true when
// the default case file was there (and has been loaded).
bool InitProgramRecords();
