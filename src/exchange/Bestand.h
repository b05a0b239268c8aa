// The portfolio menus: the policy data file and the event file a portfolio run
// works on, the portfolio step and the run over numbered event files.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "exchange/DataFilNavne.h"
#include "records/DecU.h"

// The event file of the portfolio runs, beside PoliceDataFil; both live for the
// whole run of the program and are not saved with a case.
extern std::string HendelseDataFil;  // "HENDELSE.DAT" at start

// The text of the label Pol_navn for the two names.
std::string PolNavnTekst();

// The file choices; the label's new text, or nothing when it stays as it is
// (the policy file's choice always sets it, the event file's only when picked).
std::optional<std::string> Policebestand1Click();
std::optional<std::string> SkiftHndelsesfil1Click();

// The portfolio step: a check that the policy data file exists; when it does
// not, the results are cleared (and marked stale) and the message says so.
void CheckBestandFil();

// A name numbered as base + three digits + extension (at least 7 characters,
// a digit where the number starts).
struct TNummereretFil {
    std::string Basis;
    std::string Nummer;  // the three characters
    std::string Endelse; // the last four, as the name has them
};
std::optional<TNummereretFil> NummereretFil(const std::string& navn);

// The interval run over the event files numbered from the chosen one; trin is
// the step run per file (the portfolio step unless given).
void KorBestandClick(const std::function<void()>& trin = {});

// "&Fremfør og gem policen": what would be carried forward (nothing is).
std::string OsmerGemTekst(const TKunde& k, const std::string& fremfor);
