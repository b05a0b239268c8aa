// The clipboard mass calculation: rows of the case layout in, one result row
// per case out, as plain text; and the case as one row of that layout for the
// spreadsheet ("Kopier kunde"). No GUI library: the window hands in the
// clipboard and the progress label.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Udklipsholder.h"
#include "records/DecU.h"

// A case row holds at most 210 cells; the first 27 are the case header, then
// 9 groups of 12 cells hold benefit rows (group j from cell 12j + 16).
inline constexpr int MasseCeller = 210;
inline constexpr int MasseGrupper = 9;
inline constexpr int MasseBlokLinjer = 5000;
constexpr int MasseGruppeStart(int j) { return 12 * j + 16; }

// Cell texts 1..210 of one case row (index 0 unused).
using TMasseRaekke = std::array<std::string, MasseCeller + 1>;

// The cell texts into the case header and benefit rows; linje is the row's line
// number, used in the date labels. Bad cells are reported by the parsers.
void ReadMasseRow(const TMasseRaekke& celler, int linje, TKunde& k, TYdelser& y);

// The heading line of the results (cells each followed by TAB, no line end).
std::string BuildMasseHeader();
// One result line of a calculated case (cells each followed by TAB, no line end).
std::string BuildMasseResultRow(const TPrognose& p, const TKunde& k, const TYdelser& y);

// The heading line (ended by LF) and the case line of "Kopier kunde", cells
// separated by ';'.
std::string BuildKopierKundeHoved();
std::string BuildKopierKundeLinje(const TKunde& k, const TYdelser& y);

// "&Kopier kunde": reads the window and writes the heading and the case line to
// the sheet "forudset" of a new workbook (when Kunde.StartExcel is 1).
void KopierKundeClick();

// The counts of one run.
struct TMasseUdfald {
    std::int64_t Beregninger = 0;  // case rows, the bad ones included
    std::int64_t IkkeRegnet = 0;   // rows ended by a message
    std::int64_t Blokke = 0;       // completed blocks of 5000 lines
};

// The run over a clipboard text on the global case: each row ended by a line
// feed is read into Kunde and Ydelser and calculated; the result text (no
// blanks, lines ended by LF) is returned. fremdrift receives the progress
// label's text; beregn runs one calculation (RunBeregning mode 0 when empty).
std::string RunMasseberegning(std::string_view tekst, TMasseUdfald& udfald,
                              const std::function<void(const std::string&)>& fremdrift = {},
                              const std::function<void()>& beregn = {});

// The closing message of a run.
std::string MasseSlutBesked(const TMasseUdfald& udfald);

// "&Alm bonus kørsel": reads the window (readKundeForm), runs over the
// clipboard's text and puts the results back on it. The global case, its
// results and the early-retirement record are as before when it returns.
// korsel1 receives the texts of the progress label (empty at the end).
void MassekorselClick(Udklipsholder& udklipsholder, const std::function<void()>& readKundeForm,
                      const std::function<void(const std::string&)>& korsel1,
                      const std::function<void()>& beregn = {});
