// The text export to the spreadsheet: a text of ';'-separated cells and
// line-feed-ended rows goes into the sheet "forudset" of a new workbook made
// from the template. Used by Copy Case, the assumptions, the breakdown of one
// year and "Kopier kunde".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Regneark.h"

// The text export's block: rows 0..900, columns 1..199 (column 0 unused).
inline constexpr int EksportRaekker = 901;
inline constexpr int EksportKolonner = 199;
// Of the block, rows 0..898 reach the sheet ("a1".."gq899").
inline constexpr int EksportArkRaekker = 899;

class TEksportBlok {
public:
    TEksportBlok() : celler_(static_cast<std::size_t>(EksportRaekker * EksportKolonner)) {}
    // Row 0..900, column 1..199; outside: empty text.
    const std::string& Celle(int raekke, int kolonne) const;
    void Set(int raekke, int kolonne, std::string tekst);

private:
    std::vector<std::string> celler_;
};

// Lays the text into the block: a line feed ends a row, ';' a cell; text
// after the last of them is dropped; at the last row or column what follows
// overwrites it.
TEksportBlok BygEksportBlok(std::string_view tekst);

// Which texts reach the sheet as numbers: after trimming blanks, an optional
// '-' and either digits grouped by threes with '.' (or the system's thousands
// separator), optionally followed by the system's decimal mark and digits, or
// plain digits (no leading zero, unless the only digit) optionally followed by
// '.' or the system's decimal mark and digits. "1.234.567" and "1234.50" are
// numbers; "45-6", "->01.01.24", "010150" and blanks stay text.
TRegnearkCelle CelleAfTekst(std::string_view tekst);

// The name of the user's template, and its old binary form.
inline constexpr const char* SkabelonNavn = "grafik123.xlsx";
inline constexpr const char* GammelSkabelonNavn = "grafik123.xls";
// The template that ships with the program, used when the user's folder has
// none (empty: there is none).
void SetStandardSkabelon(std::string sti);
const std::string& StandardSkabelon();

// The template to use for a folder: the user's there, else the shipped one.
// With neither, Sti is the user's path and Fundet false; with only the old
// binary template there, Fejl holds the message to show instead.
struct TSkabelonValg {
    std::string Sti;
    bool Fundet = false;
    std::string Fejl;
};
TSkabelonValg FindSkabelon(RegnearkSession& regneark, const std::string& mappe);

// A folder and a file name joined portably; an empty folder is the current one.
std::string MappeSti(const std::string& mappe, const std::string& navn);

// The export of a text with the caption, when the case's "Start af Excel"
// (Kunde.StartExcel) is 1. The template is looked for in the working folder.
void ExportExcel(const std::string& tekst, const std::string& caption);

// ---------------------------------------------------------------- Copy Case

// The window's side of Copy Case: the result grids' cells and two edits.
struct TKopiKilde {
    bool ResultaterAktuelle = false;
    // The text of a cell (column, row) of the grid "depot" or "prognose".
    std::function<std::string(const std::string& grid, int kolonne, int raekke)> Celle;
    std::string Fodt1;  // the birth-date edit as typed
    std::string Lbr;    // the serial-number edit
    int PrognoseKolonner = 0;  // the width of "prognose": its columns 0..width-1 exist
    int Raekker = 0;           // the grids' rows 0..rows-1 exist
};

// Copy Case: the account and projection rows, the policy wording and the
// assumptions to the sheet "Police udseende". buildPoliceTekst appends the
// wording to Prognose's message lines; forudsaetninger gives the assumptions.
void CopyCase(const TKopiKilde& kilde, const std::function<void()>& buildPoliceTekst,
              const std::function<std::string()>& forudsaetninger);
