/*
 * Chooses the policy file and the event file, and runs a step once for each event file in a
 * numbered series. The two names are shared state: the run puts each file's name in
 * HendelseDataFil before calling the step, so the step finds its file there and not through a
 * parameter. The chosen name and the display mode are put back when the run ends, also after an
 * exception. Without a step of its own the run only checks that the policy file exists.
 */
#include "exchange/Bestand.h"

#include <cstring>
#include <exception>

#include "calculation/Beregning.h"
#include "exchange/KundeFil.h"
#include "format/Format.h"
#include "format/TextHelpers.h"
#include "platform/Dialoger.h"
#include "platform/Filer.h"

std::string HendelseDataFil = "HENDELSE.DAT";

namespace {

bool ErCiffer(char c) { return c >= '0' && c <= '9'; }

std::string Trimmet(std::string_view s) { return std::string(format_detail::Trim(s)); }

// Clears the forecast and marks the results as outdated, so that figures from an earlier run do
// not stay on as current.
void RydResultater() {
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    MarkResultaterForaeldede();
}

// An interval end from the reply; nothing when it is no number of a file (reported once).
std::optional<int> IntervalTal(const std::string& tekst) {
    const std::string t = Trimmet(tekst);
    // Empty and negative texts are whole numbers to the parser, but no file's number.
    if (t.empty() || t[0] == '-') {
        ShowFejl("Der er et tal som ikke er korrekt " + t, mtError);
        return std::nullopt;
    }
    const int32_t v = TextToInt(t);  // its own message for what is no whole number
    // A negative result is taken as refused without a second message.
    if (v < 0) return std::nullopt;
    // Files are numbered 0..255: a larger end is refused rather than wrapped to
    // another file's number or run as thousands of steps.
    if (v > 255) {
        ShowFejl("Der er et tal som ikke er korrekt " + t, mtError);
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// False means the dialog was cancelled, and valgt is then untouched. Callers pass the same string
// as navn and valgt, which works because navn is copied into the dialog before valgt is written.
bool VaelgFil(const std::string& navn, const char* titel, const char* filter, const char* endelse,
              std::string& valgt) {
    OpenDialog1.FileName = navn;
    OpenDialog1.Title = titel;
    OpenDialog1.Filter = filter;
    OpenDialog1.DefaultExt = endelse;
    if (!AktiveDialoger().ExecuteOpen(OpenDialog1)) return false;
    // The path as chosen: the file system tells letter cases apart.
    valgt = OpenDialog1.FileName;
    return true;
}

}  // namespace

std::string PolNavnTekst() { return "Pol/hæn data=" + PoliceDataFil + " / " + HendelseDataFil; }

std::optional<std::string> Policebestand1Click() {
    // The answer can be ignored: after a cancel PoliceDataFil is unchanged and the label text
    // comes out the same.
    VaelgFil(PoliceDataFil, "Fastsæt police bestand som der regnes på", "Selskab (*.Dat)|*.DAT", "DAT",
             PoliceDataFil);
    return PolNavnTekst();
}

std::optional<std::string> SkiftHndelsesfil1Click() {
    if (!VaelgFil(HendelseDataFil, "Fastsæt hvilken hændelses fil som der regnes på", "Hændelsesfil (*.hen)|*.hen",
                  "hen", HendelseDataFil))
        return std::nullopt;
    return PolNavnTekst();
}

void CheckBestandFil() {
    try {
        if (!FileExists(PoliceDataFil)) {
            RydResultater();
            ShowFejl("Police data der skulle ligge i " + PoliceDataFil + "\nkunne ikke findes.\n", mtInformation);
        }
    } catch (...) {
        std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
        const std::string navn = Kunde.Navn.str();
        ShowFejl("Der skete fejl ved fremhentning af " + navn +
                     "\neventuelle beregningerne vil være fejlbehæftet, og\nprogrammet bør muligvis startes forfra.",
                 mtInformation);
        // Adds a message only where the count is still 0 after ShowFejl, so one already recorded
        // is kept.
        if (Prognose.FejlAntal == 0) {
            Prognose.FejlAntal = 1;
            SetFejlLinje(Prognose, 1, "Der skete en fejl på " + navn);
        }
        MarkResultaterForaeldede();
    }
}

// Splits a name from its end: four characters of extension, three of number, the rest is the base.
// "HEN012.hen" gives "HEN", "012" and ".hen". Only the first of the three is tested as a digit
// here; KorBestandClick tests the other two and reports them.
std::optional<TNummereretFil> NummereretFil(const std::string& navn) {
    // Shorter names have no room for a base, three digits and an extension.
    if (navn.size() < 7) return std::nullopt;
    const std::size_t start = navn.size() - 7;
    if (!ErCiffer(navn[start])) return std::nullopt;
    return TNummereretFil{navn.substr(0, start), navn.substr(start, 3), navn.substr(navn.size() - 4)};
}

void KorBestandClick(const std::function<void()>& trin) {
    const std::string valgt = HendelseDataFil;
    // Equal ends mean a single run, which is also what a name without a number gets.
    int foerste = 1;
    int sidste = 1;
    const std::optional<TNummereretFil> nummer = NummereretFil(valgt);
    if (nummer) {
        const std::string& n = nummer->Nummer;
        if (!ErCiffer(n[1]) || !ErCiffer(n[2])) {
            ShowFejl("'" + n + "' er ikke et gyldigt tal", mtError);
            return;
        }
        foerste = (n[0] - '0') * 100 + (n[1] - '0') * 10 + (n[2] - '0');
        sidste = foerste;
        auto fil = [&](int k) { return nummer->Basis + IntStr3(k) + nummer->Endelse; };
        while (sidste < 999 && FileExists(fil(sidste + 1))) ++sidste;
    }
    // The search above stops at the first gap: with 012 to 014 present and 015 absent the user is
    // offered "012 - 014". A single file is run without asking.
    if (sidste > foerste) {
        const std::string interval = IntStr3(foerste) + " - " + IntStr3(sidste);
        const std::optional<std::string> svar = AktiveDialoger().InputLine(
            "Hvilket interval skal der køres fra, Blank for at køre valgte fil", "Der kan køres fra " + interval,
            interval);
        if (!svar) return;
        const std::string t = Trimmet(*svar);
        const std::size_t streg = t.find('-');
        // A blank reply, or one without '-', runs just the chosen file.
        if (streg == std::string::npos) {
            sidste = foerste;
        } else {
            const std::optional<int> fra = IntervalTal(t.substr(0, streg));
            // The second end is read only when the first was good, so a bad reply gives one
            // message and not two.
            const std::optional<int> til = fra ? IntervalTal(t.substr(streg + 1)) : std::nullopt;
            if (!fra || !til) return;
            foerste = *fra;
            sidste = *til;
        }
    }

    const int32_t visningsMode = VisningsMode;
    VisningsMode = 0;
    // -1 marks a single file, 0 a series.
    Kunde.MasseMode = sidste == foerste ? -1 : 0;
    try {
        for (int k = foerste; k <= sidste; ++k) {
            // nummer is set whenever the ends differ, because only a numbered name leads to the
            // question above. If the reply has its ends reversed, the loop runs no step.
            HendelseDataFil = sidste == foerste ? valgt : nummer->Basis + IntStr3(k) + nummer->Endelse;
            if (trin)
                trin();
            else
                CheckBestandFil();
        }
    } catch (...) {
        // the step keeps its own faults; nothing may leave the command
    }
    // Reached after a caught exception as well, so the names and mode of the window survive a
    // failed step.
    HendelseDataFil = valgt;
    VisningsMode = visningsMode;
}

std::string OsmerGemTekst(const TKunde& k, const std::string& fremfor) {
    return "Her skal fremføres fra " + DatoStr(k.Begynd) + " til " + fremfor;
}
