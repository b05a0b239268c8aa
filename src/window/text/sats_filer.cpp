/*
 * Reads survivor numbers, a zero-coupon curve and a group-life scheme from text files into the
 * rate tables. HentSatsFil fetches the text and shows the message on failure, a parser goes
 * through the lines and passes over those it cannot use, and the values land in rows derived from
 * age or term. For survivor numbers and group life the file name is kept beside the values it
 * gave, and it is reported only while the tables still hold those values.
 */
#include "window/text/SatsFiler.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <vector>

#include "format/Format.h"
#include "platform/Dialoger.h"
#include "platform/Filer.h"
#include "window/text/KundeForm.h"
#include "window/text/presets.h"

namespace {

// The lines of a text, without their line ends (LF or CR LF); a last line
// without an end counts, an empty text after the last end does not.
std::vector<std::string_view> Linjer(std::string_view tekst) {
    // The pieces are views into tekst, which must outlive them.
    std::vector<std::string_view> ud;
    std::size_t start = 0;
    while (start < tekst.size()) {
        std::size_t slut = tekst.find('\n', start);
        if (slut == std::string_view::npos) slut = tekst.size();
        std::string_view l = tekst.substr(start, slut - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        ud.push_back(l);
        start = slut + 1;
    }
    return ud;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The first n blank-separated numbers of a line ('.' as decimal mark); false
// when the line holds fewer, or a word that is no finite number comes first.
template <std::size_t N>
bool LaesTal(std::string_view linje, std::array<double, N>& tal) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < N; ++n) {
        while (i < linje.size() && Blank(linje[i])) ++i;
        std::size_t j = i;
        while (j < linje.size() && !Blank(linje[j])) ++j;
        if (i == j) return false;
        const char* fra = linje.data() + i;
        // from_chars takes no plus sign, so one is stepped over.
        if (*fra == '+') ++fra;
        double v = 0;
        const auto r = std::from_chars(fra, linje.data() + j, v, std::chars_format::general);
        // The number must fill the word: 12abc or 1,5 is refused. from_chars itself accepts inf
        // and nan, hence the last test.
        if (r.ec != std::errc() || r.ptr != linje.data() + j || !std::isfinite(v)) return false;
        tal[n] = v;
        i = j;
    }
    return true;
}

bool ISingle(double v) { return std::fabs(v) <= FLT_MAX; }

TFilDialog& KurveDialog() {
    // Static, so the file chosen last is still in the dialog at the next call.
    static TFilDialog d{"Hent 0-kupon rentekurve til beregning af 0-kupon rente grundlag",
                        "RenteKurveFil (*.ren *.REN)|*.ren;*.REN", "ren", "", ""};
    return d;
}

TFilDialog& GruppelivDialog() {
    static TFilDialog d{"Hent gruppelivsordning", "Kunde (*.GRP *.grp)|*.GRP;*.grp", "GRP", "", ""};
    return d;
}

}  // namespace

std::optional<std::string> HentSatsFil(const std::string& navn) {
    if (!FileExists(navn)) {
        ShowFejl("Kan ikke finde filen " + navn, mtError);
        return std::nullopt;
    }
    std::string fejl;
    const auto data = ReadWholeFile(navn, SatsFilMaksBytes, fejl);
    if (!data) {
        ShowFejl("Kan ikke læse filen " + navn, mtError);
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

// ---------------------------------------------------------------- survivor numbers

namespace {

// Calls f(x, men, women) for each line after the first that holds an age with
// a row in the table and two numbers a single can hold.
template <class F>
int ForHverOverlevelseslinje(std::string_view tekst, F&& f) {
    const auto linjer = Linjer(tekst);
    int antal = 0;
    // Two lines for the same age are both passed on and counted; when f stores them, the later one
    // wins.
    for (std::size_t i = 1; i < linjer.size(); ++i) {
        std::array<double, 3> tal{};
        if (!LaesTal(linjer[i], tal)) continue;
        // The age is checked as a real number before it becomes a whole one.
        if (!(tal[0] >= 0.5 && tal[0] <= 190.5) || !ISingle(tal[1]) || !ISingle(tal[2])) continue;
        // nearbyint rounds a tie to even, so 0.5 becomes 0 and is turned away by the next test,
        // while 190.5 becomes 190.
        const int x = static_cast<int>(std::nearbyint(tal[0]));
        if (x < 1 || x > 190) continue;
        f(x, static_cast<float>(tal[1]), static_cast<float>(tal[2]));
        ++antal;
    }
    return antal;
}

// A file's name and the values it left in the records, so that the window can
// name the file for as long as the records still hold what it gave.
struct TIndlaest {
    std::string Navn;
    std::vector<float> Tal;
    // Compares by value, so a change to a single number in the tables makes the name disappear. An
    // empty Tal means no file is remembered.
    std::string NavnHvis(const std::vector<float>& nu) const { return !Tal.empty() && nu == Tal ? Navn : ""; }
};

TIndlaest& LxTavle() {
    static TIndlaest t;
    return t;
}

TIndlaest& Gruppelivsordning() {
    static TIndlaest t;
    return t;
}

std::vector<float> Overlevelsestal(const TSelskab& s) {
    std::vector<float> v;
    for (int g = 1; g <= 2; ++g)
        for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar)
            for (int trin = 1; trin <= 2; ++trin) v.push_back(s.Grundlag[g].Satser[aar].Knaekgraense(trin));
    return v;
}

std::vector<float> Gruppelivstal(const TSelskab& s) {
    std::vector<float> v;
    for (int alder = 14; alder <= 70; ++alder)
        for (int i = 1; i <= 3; ++i) v.push_back(s.Grundlag[1].Satser[1982 + alder].Gruppeliv[i]);
    return v;
}

}  // namespace

// Men go to basis 1, women to basis 2. Ages below 100 and from 100 up share rows and differ by
// step: 35 lands in row 2025 at step 1, 105 in row 2005 at step 2.
int LaesOverlevelsestal(std::string_view tekst, TSelskab& s) {
    return ForHverOverlevelseslinje(tekst, [&s](int x, float mand, float kvinde) {
        const int trin = x < 100 ? 1 : 2;
        const int aar = x < 100 ? 1990 + x : 1900 + x;
        s.Grundlag[1].Satser[aar].Knaekgraense(trin) = mand;
        s.Grundlag[2].Satser[aar].Knaekgraense(trin) = kvinde;
    });
}

// Uses the same line filter as the storing reader, so a file can be judged before a record is
// touched.
int TaelOverlevelsestal(std::string_view tekst) {
    return ForHverOverlevelseslinje(tekst, [](int, float, float) {});
}

std::optional<std::string> HentOverlevelsestal(const std::string& navn) {
    auto tekst = HentSatsFil(navn);
    if (tekst && TaelOverlevelsestal(*tekst) == 0) {
        // Code 45 without a single survivor number would fail every calculation.
        ShowFejl("Kan ikke læse LX-værdier fra filen " + navn, mtError);
        return std::nullopt;
    }
    return tekst;
}

// n 0 only sets code 45 and lays the file over the current tables. Any other n builds on the
// standard basis with an interest taken from n: 1 gives 1.01, 5 gives 1.02.
void LoadSatsFilTekst(TSelskab& s, TKunde& k, int n, std::string_view tekst) {
    if (n == 0) {
        k.SelskabKode = 45;
    } else {
        SetStandardGrundlag(s, k, 0.05f);
        // Must follow SetStandardGrundlag, which writes basis 1's interest itself.
        s.Grundlag[1].Rente = 1.01 + 0.0025 * (n - 1);
        s.TegnOmk = 0.0f;
        s.IndsOmk = 0.0f;
        for (int g = 1; g <= 2; ++g)
            for (int aar = SatsFoersteAar; aar <= SatsSidsteAar; ++aar) {
                // Ages the file leaves out would otherwise keep a survivor number from before.
                s.Grundlag[g].Satser[aar].Knaekgraense(1) = 0.0f;
                s.Grundlag[g].Satser[aar].Knaekgraense(2) = 0.0f;
            }
    }
    LaesOverlevelsestal(tekst, s);
}

bool LoadSatsFil(TSelskab& s, TKunde& k, int n, const std::string& navn) {
    const auto tekst = HentOverlevelsestal(navn);
    if (!tekst) return false;
    LoadSatsFilTekst(s, k, n, *tekst);
    if (n == 0) {
        const std::size_t skel = navn.find_last_of('/');
        // Taken after the load, so that the list holds what the tables now contain. Only the part
        // after the last slash is kept as the name.
        LxTavle() = {skel == std::string::npos ? navn : navn.substr(skel + 1), Overlevelsestal(s)};
    } else {
        GlemLxTavle();
    }
    return true;
}

bool LoadSatsFil(int n, const std::string& navn) { return LoadSatsFil(Selskab, Kunde, n, navn); }

std::string LxTavleIBrug(const TSelskab& s, const TKunde& k) {
    return k.SelskabKode == 45 ? LxTavle().NavnHvis(Overlevelsestal(s)) : "";
}

void GlemLxTavle() { LxTavle() = {}; }

// ---------------------------------------------------------------- zero-coupon curve

TNulKuponKurve LaesNulKuponKurve(std::string_view tekst) {
    TNulKuponKurve kurve;
    for (std::string_view linje : Linjer(tekst)) {
        std::array<double, 2> tal{};
        if (!LaesTal(linje, tal)) continue;
        const double term = tal[0];
        double rente = tal[1];
        // Terms between 0.9 and 50 round to 1 to 50, the indexes used in Rente.
        if (!(term > 0.9 && term < 50.0) || !ISingle(rente)) continue;
        const int k = static_cast<int>(std::nearbyint(term));
        // A rate above 1 is read as percent: 4.5 becomes 0.045, while 0.045 is kept.
        if (rente > 1.0) rente /= 100.0;
        kurve.Rente[static_cast<std::size_t>(k)] = static_cast<float>(rente);
        if (kurve.Laengste < term) kurve.Laengste = k;
    }
    return kurve;
}

void GemNulKuponKurve(const TNulKuponKurve& kurve, TSelskab& s) {
    const int m = kurve.Laengste;
    if (m <= 0) return;
    TGrundlag& g = s.Grundlag[1];
    for (int k = 1; k <= m; ++k) g.Satser[1990 + k].NulKuponRente = kurve.Rente[static_cast<std::size_t>(k)];
    // Past the longest term the curve runs flat: with m 30, rows 2020 to 2060 get the 30-year
    // rate.
    for (int k = m; k <= 70; ++k) g.Satser[1990 + k].NulKuponRente = kurve.Rente[static_cast<std::size_t>(m)];
}

std::string LoadNulKuponKurve(TSelskab& s) {
    TFilDialog& d = KurveDialog();
    if (!AktiveDialoger().ExecuteOpen(d)) return "Standard";
    // A file that cannot be read ends, after its message, as a cancelled dialog.
    const auto tekst = HentSatsFil(d.FileName);
    if (!tekst) return "Standard";
    GemNulKuponKurve(LaesNulKuponKurve(*tekst), s);
    return d.FileName;
}

std::string LoadNulKuponKurve() { return LoadNulKuponKurve(Selskab); }

// ---------------------------------------------------------------- group-life scheme

int SplitNumbers(std::string_view linje, std::array<int32_t, 5>& tal) {
    // A number is a run of digits, points and commas, cut at the first mark: 12,5 gives 12. Any
    // other character separates, even a minus sign. The count returned includes numbers past the
    // fifth, which are not stored.
    int antal = 0;
    std::size_t i = 0;
    auto behold = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; };
    while (i < linje.size()) {
        if (!behold(linje[i])) {
            ++i;
            continue;
        }
        int64_t v = 0;
        bool heltal = true;
        for (; i < linje.size() && behold(linje[i]); ++i) {
            const char c = linje[i];
            if (c == '.' || c == ',') heltal = false;
            // The cap at each digit keeps a long run from overflowing before it is narrowed to 32
            // bits.
            if (heltal) v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
        }
        if (antal < 5) tal[static_cast<std::size_t>(antal)] = static_cast<int32_t>(v);
        ++antal;
    }
    return antal;
}

void ResetGruppeliv(TSelskab& s) {
    for (int alder = 14; alder <= 70; ++alder) {
        TSats& r = s.Grundlag[1].Satser[1982 + alder];
        for (int i = 1; i <= 3; ++i) r.Gruppeliv[i] = 0.0f;
    }
}

// The first line is the scheme's name, the second is passed over, and the rest hold an age and
// three amounts. Ages 15 to 69 are taken; 40 goes to row 2022.
std::string LaesGruppeliv(std::string_view tekst, TSelskab& s) {
    const auto linjer = Linjer(tekst);
    std::string navn;
    if (!linjer.empty()) {
        std::string_view l = linjer[0];
        while (!l.empty() && Blank(l.back())) l.remove_suffix(1);
        // Written by an editor of today the name is UTF-8 (perhaps behind a
        // byte-order mark); anything else is the records' cp1252.
        std::string_view utf8 = l;
        if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
        navn = GyldigUtf8(utf8) ? std::string(utf8) : Cp1252ToUtf8(l);
    }
    std::array<int32_t, 5> tal{};
    for (std::size_t i = 2; i < linjer.size(); ++i) {
        if (SplitNumbers(linjer[i], tal) == 0) continue;
        const int32_t alder = tal[0];
        if (alder <= 14 || alder >= 70) continue;
        TSats& r = s.Grundlag[1].Satser[1982 + alder];
        for (int v = 1; v <= 3; ++v) r.Gruppeliv[v] = static_cast<float>(tal[static_cast<std::size_t>(v)]);
    }
    return navn;
}

TGruppelivBoks CgruppelivChange(bool valgt, TSelskab& s) {
    if (valgt) {
        TFilDialog& d = GruppelivDialog();
        if (AktiveDialoger().ExecuteOpen(d)) {
            if (const auto tekst = HentSatsFil(d.FileName)) {
                // The braces evaluate left to right, so LaesGruppeliv has filled the tables before
                // Gruppelivstal copies them.
                Gruppelivsordning() = {LaesGruppeliv(*tekst, s), Gruppelivstal(s)};
                return GruppelivBoks(s);
            }
        }
    }
    // Reached when the box is unticked, but also when the dialog is cancelled or the file cannot
    // be read, so a scheme already loaded is cleared then too.
    ResetGruppeliv(s);
    return {};
}

TGruppelivBoks GruppelivBoks(const TSelskab& s) {
    if (!HarGruppeliv(s)) return {};
    // The box follows the tables, not the file, so it can be ticked with no name.
    return {true, Gruppelivsordning().NavnHvis(Gruppelivstal(s))};
}
