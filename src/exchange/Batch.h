// The run without windows: a data file names a case file and the values to
// change, one calculation runs, and the coded results (or why there are none)
// go to the data file's name + ".ud".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/DecU.h"

// The numbers of a data file, v[1], v[2], ...: at most 190 are read, and
// every position behind the last one read counts as 0.
class TBatchTal {
public:
    static constexpr int MaxAntal = 190;
    double operator[](int i) const { return i >= 1 && i <= MaxAntal ? v_[static_cast<std::size_t>(i)] : 0.0; }
    // False once 190 numbers are held (the rest of the file is ignored).
    bool Tilfoej(int& antal, double x);

private:
    std::array<double, MaxAntal + 1> v_{};
};

// Codes of the data file that carry more than one value.
inline constexpr int BatchKodeFoersteYdelse = 101;
inline constexpr int BatchKodeSidsteYdelse = 115;
inline constexpr int BatchKodeOverspring = 200;
inline constexpr int BatchKodeHendelse = 300;

// Nearest whole number, halves to even, limited to the 32-bit range.
std::int32_t BatchRund(double v);

struct TBatchData {
    std::string KundeFil;        // line 1, cp1252, without its line end
    std::string Identifikation;  // line 2, cp1252, without its line end
    TBatchTal Tal;
    int Antal = 0;
};
// The text of a data file: lines 1 and 2, line 3 skipped, then numbers
// separated by blanks or line ends to the end of the text. A CR counts as a
// blank; reading stops at the 190th number or at the first word that is no
// number.
TBatchData ParseBatchData(std::string_view tekst);

// KundeFilFejl: the case file is there but its load ended with a message; the
// run goes on with the records as the loader left them.
enum class TBatchLaesning { DataFilMangler, KundeFilMangler, KundeFilFejl, Laest };
// Reads the data file and loads the case file it names; the numbers read are
// in data (their count in data.Antal, also when it is 0). A data file that
// cannot be read counts as missing; a missing case file's name is in data.
// Unless the result is Laest, aarsag says what went wrong, in one line.
TBatchLaesning ReadBatchDataFil(const std::string& dataFil, TBatchData& data, std::string& aarsag);

void ApplyBatchKoder(int antal, const TBatchTal& v);
void ApplyBatchKoder(int antal, const TBatchTal& v, TKunde& k, TYdelser& y, THendelser& h);

// The result text of a calculation (status and messages, or the coded results).
std::string BuildBatchResultat(const std::string& identifikation, const TBatchTal& v);
std::string BuildBatchResultat(const std::string& identifikation, const TBatchTal& v, TPrognose& p,
                               const TKunde& k, const THendelser& h);
std::string BuildBatchAarTekst(const TPrognose& p, int aar, int g);
std::string BuildBatchGrundformTekst(const TPrognose& p, int aar, int g);
std::string AddBatchKode(std::string_view kode, double vaerdi);
void RoundBatchBelob(TPrognose& p, const TKunde& k, const THendelser& h);

// Mode 1 replaces the file, any other mode appends; the text is followed by
// CR LF. False with error when the file cannot be written.
bool WriteTekstFil(const std::string& fil, std::string_view tekst, int mode, std::string& error);

// Exit statuses of the whole run.
inline constexpr int BatchExitBeregnet = 0;     // calculated to status 0, result file written
inline constexpr int BatchExitMeddelelser = 1;  // the calculation ended with messages
inline constexpr int BatchExitIkkeLaest = 2;    // the data file or the case file could not be read
inline constexpr int BatchExitIkkeSkrevet = 3;  // the result file could not be written

// The whole run, named by the first command-line argument. Returns one of the
// exit statuses above; for any but 0 one line on standard error names the cause.
int RunBatch();
