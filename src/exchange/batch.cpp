/*
 * Runs one calculation without a window, from a data file named by the first command line
 * parameter. The data file names a case file and carries coded numbers; the case is loaded into
 * the global records first, then the codes overwrite single fields, so the two steps can't change
 * places. The calculation reads those same globals and leaves its outcome in Prognose, from which
 * the result text is built. That text, or a short failure text, goes to the data file's name plus
 * ".ud". The exit status and one line on standard error tell the caller about anything but a plain
 * success.
 */
#include "exchange/Batch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <optional>

#include "calculation/Beregning.h"
#include "exchange/KundeFil.h"
#include "platform/Filer.h"
#include "platform/Kommandolinje.h"
#include "format/Format.h"

namespace {

// 64 MiB, 67108864 bytes: the limit handed to ReadWholeFile for the data file.
constexpr std::size_t DataFilMaxStoerrelse = 64u << 20;

// The cast matters where char is signed: a cp1252 letter such as 'ø' would be negative there and
// count as a blank.
bool ErBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One line of the text from pos on, without its end (LF, CR or CR LF).
std::string_view NextLine(std::string_view tekst, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < tekst.size() && tekst[pos] != '\n' && tekst[pos] != '\r') ++pos;
    const std::string_view line = tekst.substr(start, pos - start);
    // CR is taken before LF, so CR LF is one line end while LF CR is two. At the end of the text
    // the line is empty and pos stays put.
    if (pos < tekst.size() && tekst[pos] == '\r') ++pos;
    if (pos < tekst.size() && tekst[pos] == '\n') ++pos;
    return line;
}

// A decimal number with '.' as mark: optional sign, digits, fraction, exponent.
std::optional<double> ParseTal(std::string_view word) {
    std::string_view s = word;
    // from_chars accepts no leading '+', so it is taken off first.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const std::size_t digits = s.empty() || s[0] != '-' ? 0 : 1;
    // A digit or '.' must follow the sign, which keeps out "inf" and "nan"; from_chars would read
    // both as numbers. A lone "-" stops here too.
    if (s.size() <= digits || !(std::isdigit(static_cast<unsigned char>(s[digits])) || s[digits] == '.'))
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole word must be used up: "12,5" stops at the comma and is no number.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The date arrives as a number, so a leading zero is gone before TextToDato8 sees it: 01021999 is
// handed on as "1021999".
TDato BatchDato(double v, std::string_view label) { return TextToDato8(std::to_string(BatchRund(v)), label); }

TPakketDato Pak(const TDato& d) {
    return {static_cast<std::uint8_t>(d.day), static_cast<std::uint8_t>(d.month), static_cast<std::int16_t>(d.year)};
}

// i is the place of the group's code, with the values after it; the one at i + 8 is not read. FL
// is 'F' for 1, 'L' for 2 and blank for any other value.
void ApplyYdelse(TYdelse& r, const TBatchTal& v, int i) {
    r.Sum = static_cast<float>(v[i + 1]);
    r.Prm = static_cast<float>(v[i + 2]);
    r.Evt = BatchRund(v[i + 3]);
    r.FL = v[i + 4] == 1.0 ? 'F' : v[i + 4] == 2.0 ? 'L' : ' ';
    r.Sudl = BatchRund(v[i + 5]);
    r.Pudl = BatchRund(v[i + 6]);
    r.Koncnr = BatchRund(v[i + 7]);
    r.Konto = static_cast<float>(v[i + 9]);
}

void ApplyHendelse(THendelser& h, const TBatchTal& v, int i) {
    // The list holds 14 events; a group beyond them is passed over.
    if (h.Antal >= 14) return;
    // The count is raised first because the list is filled from index 1: with Antal 3 the new
    // event goes to Hendelse[4].
    h.Antal = static_cast<std::uint8_t>(h.Antal + 1);
    THendelse& e = h.Hendelse[h.Antal];
    e.Type = static_cast<std::uint8_t>(BatchRund(v[i + 1]));
    e.Dato = Pak(BatchDato(v[i + 2], "Hændelsesdato"));
    e.Vaerdi[1] = static_cast<float>(v[i + 3]);
    e.Vaerdi[2] = static_cast<float>(v[i + 4]);
    // Only type 18 takes the two further values, yet the group has the same length for every type;
    // ApplyBatchKoder steps 9 numbers past it either way.
    if (e.Type == 18) {
        e.Kode = BatchRund(v[i + 5]);
        e.Vaerdi[3] = static_cast<float>(v[i + 6]);
    }
}

// "data file 'x' not found", "... is not a regular file", "... could not be read: why".
std::string FilAarsag(std::string_view hvad, const std::string& navn, const std::string& problem) {
    std::string s(hvad);
    s.append(" '").append(navn).append("' ");
    // The joining words depend on the problem: "not found" and texts starting with "could not"
    // follow the name directly, while a bare reason from the system gets "could not be read: " in
    // front.
    if (problem == "not a regular file") s += "is ";
    else if (problem != "not found" && problem.rfind("could not", 0) != 0) s += "could not be read: ";
    // A reason that starts with the name again says it once.
    const std::string gentaget = navn + ": ";
    const std::size_t p = problem.find(gentaget);
    if (p != std::string::npos) s.append(problem, 0, p).append(problem, p + gentaget.size());
    else s += problem;
    return s;
}

// True when a relative case file name finds a file from the data file's folder
// (and that folder is not the working folder).
// Also true when the data file's folder holds a file of the case file's own
// name: started inside that folder, "examples/standard.ku2" is looked for in
// examples/examples.
bool VedSidenAfDataFil(const std::string& dataFil, const std::string& kundeFil) {
    if (kundeFil.empty() || kundeFil.back() == '/') return false;
    const std::size_t slash = dataFil.rfind('/');
    const std::string mappe = slash == std::string::npos ? std::string() : dataFil.substr(0, slash + 1);
    // With no '/' in the name rfind gives npos, and npos + 1 is 0, so the own name is the whole
    // name and the last test below is false.
    const std::string egetNavn = kundeFil.substr(kundeFil.rfind('/') + 1);
    if (kundeFil[0] != '/' && !mappe.empty() && FileExists(mappe + kundeFil)) return true;
    return egetNavn != kundeFil && FileExists(mappe + egetNavn);
}

// The first message of a calculation that ended with status above 0.
std::string BeregningsAarsag(const TPrognose& p) {
    // Copied out of the record because std::min takes its arguments by reference.
    const std::int32_t antal = p.FejlAntal;
    std::string s = "the calculation ended with status " + std::to_string(antal);
    for (int i = 1; i <= std::min(antal, FejlLinjer); ++i) {
        const std::string linje = FejlLinje(p, i);
        if (linje.find_first_not_of(" \r\n") == std::string::npos) continue;
        return s.append(": ").append(linje);
    }
    return s;
}

// One line on standard error, whatever the cause holds.
void MeldFejl(const std::string& aarsag) {
    // The prefix also keeps the trimming below from emptying the string: it stops at the colon at
    // the latest, so back() always has a character.
    std::string linje = "zantu: ";
    for (const char c : aarsag) {
        if (c == '\0') linje += "\\0";
        else if (c == '\n' || c == '\r') linje += ' ';
        else linje += c;
    }
    while (linje.back() == ' ') linje.pop_back();
    linje += '\n';
    std::fwrite(linje.data(), 1, linje.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

// Numbers are stored from index 1, so MaxAntal is itself a valid index. When the list is full,
// antal and the stored numbers stay as they are.
bool TBatchTal::Tilfoej(int& antal, double x) {
    if (antal >= MaxAntal) return false;
    ++antal;
    v_[static_cast<std::size_t>(antal)] = x;
    return true;
}

// Rounds to the nearest whole number, halves to even in the default rounding mode: 2.5 gives 2 and
// 3.5 gives 4. NaN becomes 0 and values outside 32 bits stop at the limits, since converting them
// directly is undefined.
std::int32_t BatchRund(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

TBatchData ParseBatchData(std::string_view tekst) {
    TBatchData d;
    std::size_t pos = 0;
    d.KundeFil = std::string(NextLine(tekst, pos));
    d.Identifikation = std::string(NextLine(tekst, pos));
    // The third line is passed over unread; the numbers start on the fourth.
    NextLine(tekst, pos);
    while (pos < tekst.size()) {
        while (pos < tekst.size() && ErBlank(tekst[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < tekst.size() && !ErBlank(tekst[pos])) ++pos;
        if (start == pos) break;
        const auto tal = ParseTal(tekst.substr(start, pos - start));
        // The first word that is no number ends the list, as does a full list. What was read
        // before it is kept, and the rest of the file is ignored without a message.
        if (!tal || !d.Tal.Tilfoej(d.Antal, *tal)) break;
    }
    return d;
}

TBatchLaesning ReadBatchDataFil(const std::string& dataFil, TBatchData& data, std::string& aarsag) {
    data = TBatchData{};
    aarsag.clear();
    std::string error;
    const std::string problem = FileProblem(dataFil);
    const auto bytes = problem.empty() ? ReadWholeFile(dataFil, DataFilMaxStoerrelse, error) : std::nullopt;
    if (!bytes) {
        aarsag = FilAarsag("data file", dataFil, problem.empty() ? "could not be read: " + error : problem);
        return TBatchLaesning::DataFilMangler;
    }
    // ApplyBatchKoder sets this again, because the load below fills Kunde from the case file.
    Kunde.MasseMode = 1;
    data = ParseBatchData(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The name is cp1252 like the rest of the file; the file system's names are UTF-8.
    const std::string kundeFil = Cp1252ToUtf8(data.KundeFil);
    if (const std::string mangler = FileProblem(kundeFil); !mangler.empty()) {
        aarsag = FilAarsag("case file", kundeFil, mangler);
        // It is looked up from the working folder; running from another folder
        // than the data file's is the common mistake.
        if (mangler == "not found" && VedSidenAfDataFil(dataFil, kundeFil))
            aarsag += "; a case file of that name is beside the data file";
        return TBatchLaesning::KundeFilMangler;
    }
    // On a failed load the caller still gets the parsed data, and RunBatch goes on to calculate
    // with it.
    if (!LoadKundeFil(kundeFil, KundeFilMode0, GlobaleKundeRecords(), &error)) {
        aarsag = FilAarsag("case file", kundeFil, "could not be read: " + error);
        return TBatchLaesning::KundeFilFejl;
    }
    return TBatchLaesning::Laest;
}

void ApplyBatchKoder(int antal, const TBatchTal& v) { ApplyBatchKoder(antal, v, Kunde, Ydelser, Hendelser); }

// Walks the numbers as groups of a code and its values, from v[2] on; v[1] is a setting of its
// own. With v = 1, 2, 3, 8, 12 the code 2 sets Lbr1 to 3 and the code 8 sets PrmRate to 12. An
// unknown code is skipped together with one value.
void ApplyBatchKoder(int antal, const TBatchTal& v, TKunde& k, TYdelser& y, THendelser& h) {
    k.UdenDelpremie = 1;
    int rows = 0;
    int i = 2;
    // i stops below antal, so a code standing last without a value is not applied.
    while (i < antal) {
        const std::int32_t kode = BatchRund(v[i]);
        const double a = v[i + 1];
        int step = 2;
        switch (kode) {
            case 1: k.Fodt1 = BatchDato(a, "Fødselsdato"); break;
            case 2: k.Lbr1 = BatchRund(a); break;
            case 3: k.Fodt2 = BatchDato(a, "Fødselsdato medforsikret"); break;
            case 4: k.Lbr2 = BatchRund(a); break;
            case 5: k.Begynd = BatchDato(a, "Beregningsdato"); break;
            case 6: k.Ressikring = BatchRund(a); break;
            case 7:
                // Other values leave both fields as the case file had them.
                switch (BatchRund(a)) {
                    case 0: k.PrmFritag = 0; k.Faktor50 = 0; break;
                    case 1: k.PrmFritag = 1; k.Faktor50 = 0; break;
                    case 2: k.PrmFritag = 1; k.Faktor50 = 1; break;
                    default: break;
                }
                break;
            case 8: k.PrmRate = BatchRund(a); break;
            case 9: k.Udlob = BatchDato(a, "Udløbssdato"); break;
            case 10: k.Lon = static_cast<float>(a); break;
            case 12: k.OverfortRes = static_cast<float>(a); break;
            case 13: k.Premie = static_cast<float>(a); break;
            case 14: k.Indskud = static_cast<float>(a); break;
            case 15: k.Regulering = BatchRund(a); break;
            case 16: k.Forfald = BatchRund(a); k.RegManed = BatchRund(a); break;
            case 20: k.FriholdtRes = static_cast<float>(a); break;
            // A value above 1 also turns AltGrundlag off; 0 and 1 leave it alone. Codes 31 and 32
            // work alike.
            case 30: k.DTavle1 = BatchRund(a); if (k.DTavle1 > 1) k.AltGrundlag = 0; break;
            case 31: k.DTavle2 = BatchRund(a); if (k.DTavle2 > 1) k.AltGrundlag = 0; break;
            case 32: k.ITavle = BatchRund(a); if (k.ITavle > 1) k.AltGrundlag = 0; break;
            // Counted in unsigned: 1 minus the lowest 32-bit value would overflow.
            case 40: k.UdenDelpremie = static_cast<std::uint8_t>(1u - static_cast<std::uint32_t>(BatchRund(a))); break;
            case BatchKodeOverspring: step = 7; break;
            case BatchKodeHendelse:
                ApplyHendelse(h, v, i);
                step = 9;
                break;
            default:
                if (kode >= BatchKodeFoersteYdelse && kode <= BatchKodeSidsteYdelse) {
                    // The case holds 15 rows; a 16th group is passed over.
                    if (rows < 15) ApplyYdelse(y[++rows], v, i);
                    step = 21;
                }
                break;
        }
        i += step;
    }
    // Must wait until the loop is done, as either date can come from a code and in any order. Born
    // 2045 with a start in 2020 becomes 1945.
    if (k.Fodt1.year > k.Begynd.year) k.Fodt1.year -= 100;
    k.MasseMode = 1;
    k.BeregnArt = 0;
    k.GenberegnAar = v[1] == 1.0 ? k.Begynd.year : 0;
    k.AntalYdelser = rows;
}

// Mode 1 replaces the file, any other mode appends to it. The closing CR LF is added here, so the
// callers' texts need none.
bool WriteTekstFil(const std::string& fil, std::string_view tekst, int mode, std::string& error) {
    std::string indhold(tekst);
    indhold += "\r\n";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(indhold.data()), indhold.size());
    return mode == 1 ? ReplaceFile(fil, bytes, error) : AppendFile(fil, bytes, error);
}

int RunBatch() {
    const std::string dataFil = TrimBlanks(ParamStr(1));
    std::string tekst;
    std::string aarsag;
    int status = BatchExitBeregnet;
    TBatchData data;
    const TBatchLaesning laest = ReadBatchDataFil(dataFil, data, aarsag);
    if (laest == TBatchLaesning::DataFilMangler) {
        // The result file is cp1252, so the UTF-8 name is converted; data.KundeFil below is still
        // in the bytes of the data file and goes in unchanged.
        tekst = "1\nData file '" + Utf8ToCp1252(dataFil) + "' not found";
        status = BatchExitIkkeLaest;
    } else if (laest == TBatchLaesning::KundeFilMangler) {
        tekst = "2\nClient file '" + data.KundeFil + "' not found\n" + data.Identifikation;
        status = BatchExitIkkeLaest;
    } else {
        // A case file that was found but not loaded does not stop the run: the codes are applied
        // and a result is written, while the status keeps telling of the failed load.
        if (laest == TBatchLaesning::KundeFilFejl) status = BatchExitIkkeLaest;
        ApplyBatchKoder(data.Antal, data.Tal);
        RunBeregning(0);
        tekst = BuildBatchResultat(data.Identifikation, data.Tal);
        // Tested only after the result text is built, because the rounding in BuildBatchResultat
        // can itself set FejlAntal to 2.
        if (status == BatchExitBeregnet && Prognose.FejlAntal != 0) {
            status = BatchExitMeddelelser;
            aarsag = BeregningsAarsag(Prognose);
        }
    }
    std::string error;
    if (!WriteTekstFil(dataFil + ".ud", tekst, 1, error)) {
        // The run's own failure stays on the line: the result file that would say it is missing.
        const std::string skrevet = FilAarsag("result file", dataFil + ".ud", "could not be written: " + error);
        MeldFejl(status == BatchExitBeregnet ? skrevet : aarsag + "; " + skrevet);
        return BatchExitIkkeSkrevet;
    }
    if (status != BatchExitBeregnet) MeldFejl(aarsag);
    return status;
}
