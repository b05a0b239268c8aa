/*
 * Turns text with ';' after each cell and a line feed after each row into a block of numbers and
 * texts, and sends it to a spreadsheet made from a template. CopyCase builds such a text from the
 * result grids and hands it to ExportExcel. ExportExcel cuts it up with BygEksportBlok, finds the
 * template with FindSkabelon, types each filled cell with CelleAfTekst and then drives the
 * spreadsheet session. The path kept by SetStandardSkabelon is shared state that FindSkabelon
 * falls back on, so it has to be set before an export that needs it.
 */
#include "exchange/Eksport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "format/Format.h"
#include "records/DecU.h"

namespace {

// While this is empty, FindSkabelon has no fallback.
std::string standardSkabelon;

bool Ciffer(char c) { return c >= '0' && c <= '9'; }

// Digits from i on; returns how many.
std::size_t Cifre(std::string_view s, std::size_t i) {
    std::size_t n = 0;
    while (i + n < s.size() && Ciffer(s[i + n])) ++n;
    return n;
}

// A run of digits ended by the end of the cell, or by a decimal mark and digits.
bool Decimaler(std::string_view s, std::size_t i, std::string_view maerker, std::string& ren) {
    if (i == s.size()) return true;
    if (maerker.find(s[i]) == std::string_view::npos) return false;
    const std::size_t n = Cifre(s, i + 1);
    // A mark without digits ("12,") or with anything after them ("12,5 kr") is refused before ren
    // is touched, so a failed call leaves ren as it was.
    if (n == 0 || i + 1 + n != s.size()) return false;
    ren += '.';
    ren.append(s.substr(i + 1, n));
    return true;
}

// The text as plain digits with '.' as the decimal mark, when it is a number.
bool TalTekst(std::string_view s, std::string& ren) {
    const NumberSeparators sep = SystemSeparators();
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        ren = "-";
        ++i;
    }
    const std::size_t start = i;
    const std::size_t foerste = Cifre(s, i);
    if (foerste == 0) return false;
    // Leading zeros mark a code and not an amount: "007" stays text, while "0" and "0,5" are
    // numbers.
    const bool nulForan = s[i] == '0' && foerste > 1;

    // Grouped by threes: 1-3 digits, then one or more of separator + 3 digits.
    for (char tusind : {'.', sep.Thousands}) {
        // The point is tried as a group separator before it is tried as a decimal mark: "1.234"
        // gives 1234, but "1.23" has no group of three and is read further down as 1.23. A leading
        // zero or more than three first digits rule grouping out, so "0.123" and "1234.567" keep
        // their decimals.
        if (tusind == 0 || foerste > 3 || s[start] == '0') continue;
        std::string tal(s.substr(start, foerste));
        std::size_t j = start + foerste;
        int grupper = 0;
        while (j < s.size() && s[j] == tusind && Cifre(s, j + 1) == 3) {
            tal.append(s.substr(j + 1, 3));
            j += 4;
            ++grupper;
        }
        if (grupper == 0) continue;
        // One character cannot both group and mark decimals in the same number, so after grouping
        // by '.' a decimal mark '.' is switched off.
        const char decimal = sep.Decimal != tusind ? sep.Decimal : '\0';
        // The attempt is made on a copy, because ren must still hold just the sign if the next
        // separator or the plain reading is tried.
        std::string med = ren + tal;
        if (Decimaler(s, j, decimal ? std::string_view(&decimal, 1) : std::string_view(), med)) {
            ren = med;
            return true;
        }
    }
    if (nulForan) return false;
    ren.append(s.substr(start, foerste));
    // The closing zero is needed: the array is turned into a string_view as a C string.
    const char maerker[] = {'.', sep.Decimal, '\0'};
    return Decimaler(s, start + foerste, maerker, ren);
}

}  // namespace

const std::string& TEksportBlok::Celle(int raekke, int kolonne) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string tom;
    // Rows count from 0 and columns from 1. A place outside the block reads as empty here, and Set
    // ignores it, so callers may run past the edges.
    if (raekke < 0 || raekke >= EksportRaekker || kolonne < 1 || kolonne > EksportKolonner) return tom;
    return celler_[static_cast<std::size_t>(raekke * EksportKolonner + kolonne - 1)];
}

void TEksportBlok::Set(int raekke, int kolonne, std::string tekst) {
    if (raekke < 0 || raekke >= EksportRaekker || kolonne < 1 || kolonne > EksportKolonner) return;
    celler_[static_cast<std::size_t>(raekke * EksportKolonner + kolonne - 1)] = std::move(tekst);
}

// A cell is stored when its ';' or line feed is met, so the builders must end the last cell with
// one of them. "a;b;\nc;" gives a and b in row 0 and c in row 1. Cells beyond the last column all
// land in that column and rows beyond the last in that row, where the latest text wins.
TEksportBlok BygEksportBlok(std::string_view tekst) {
    TEksportBlok blok;
    int raekke = 0;
    int kolonne = 1;
    std::string celle;
    for (char c : tekst) {
        if (c == '\n') {
            blok.Set(raekke, kolonne, std::move(celle));
            // A moved-from string has no promised content, so it is cleared before the next cell
            // is gathered.
            celle.clear();
            kolonne = 1;
            if (raekke < EksportRaekker - 1) ++raekke;
        } else if (c == ';') {
            blok.Set(raekke, kolonne, std::move(celle));
            celle.clear();
            if (kolonne < EksportKolonner) ++kolonne;
        } else {
            celle += c;
        }
    }
    return blok;
}

TRegnearkCelle CelleAfTekst(std::string_view tekst) {
    std::string_view s = tekst;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::string ren;
    // The blanks at the ends are removed for the test alone; a cell that turns out to be text
    // keeps them. Over 40 characters is taken as text without a try.
    if (s.empty() || s.size() > 40 || !TalTekst(s, ren)) {
        if (s.empty()) return {};
        return TRegnearkCelle::AfTekst(std::string(tekst));
    }
    double v = 0.0;
    // from_chars reads '.' as the decimal mark whatever the locale, which is why TalTekst rewrites
    // the digits first.
    const auto [slut, fejl] = std::from_chars(ren.data(), ren.data() + ren.size(), v);
    if (fejl != std::errc() || slut != ren.data() + ren.size()) return TRegnearkCelle::AfTekst(std::string(tekst));
    return TRegnearkCelle::AfTal(v);
}

void SetStandardSkabelon(std::string sti) { standardSkabelon = std::move(sti); }
const std::string& StandardSkabelon() { return standardSkabelon; }

std::string MappeSti(const std::string& mappe, const std::string& navn) {
    std::error_code fejl;
    // An empty folder means the current one. The error_code forms report a failure through fejl
    // instead of throwing.
    std::filesystem::path m = mappe.empty() ? std::filesystem::current_path(fejl) : std::filesystem::path(mappe);
    if (!m.is_absolute()) m = std::filesystem::absolute(m, fejl);
    return (m / navn).string();
}

TSkabelonValg FindSkabelon(RegnearkSession& regneark, const std::string& mappe) {
    TSkabelonValg valg;
    valg.Sti = MappeSti(mappe, SkabelonNavn);
    if (regneark.SkabelonFindes(valg.Sti)) {
        valg.Fundet = true;
        return valg;
    }
    // An old-format file in the folder stops the search with a message, even when a standard
    // template could have been used. Callers therefore look at Fejl before Fundet.
    const std::string gammel = MappeSti(mappe, GammelSkabelonNavn);
    if (regneark.SkabelonFindes(gammel)) {
        valg.Fejl = "Filen " + gammel + " er i Excels gamle format. Gem den én gang som " + SkabelonNavn +
                    ", kald til Excel afbrudt\n";
        return valg;
    }
    if (!standardSkabelon.empty() && regneark.SkabelonFindes(standardSkabelon)) {
        valg.Sti = standardSkabelon;
        valg.Fundet = true;
    }
    // With nothing found, Sti still names the place in the folder that was tried first, and the
    // callers put it in their messages.
    return valg;
}

void ExportExcel(const std::string& tekst, const std::string& caption) {
    // Without this setting the export ends silently, with no message to the user.
    if (Kunde.StartExcel != 1) return;
    RegnearkSession& regneark = AktivtRegneark();
    const TEksportBlok blok = BygEksportBlok(tekst);
    const TSkabelonValg skabelon = FindSkabelon(regneark, "");
    if (!skabelon.Fejl.empty()) {
        ShowFejl(skabelon.Fejl, mtWarning);
        return;
    }
    if (!skabelon.Fundet) {
        ShowFejl("Filen " + skabelon.Sti + " kunne ikke findes, kald til Excel afbrudt\n", mtWarning);
        return;
    }
    TRegnearkBlok celler(EksportArkRaekker, EksportKolonner);
    // The text block counts columns from 1 and the spreadsheet block from 0, hence k - 1. Empty
    // cells are not set.
    for (int r = 0; r < EksportArkRaekker; ++r)
        for (int k = 1; k <= EksportKolonner; ++k)
            if (const std::string& t = blok.Celle(r, k); !t.empty()) celler.Set(r, k - 1, CelleAfTekst(t));
    // The steps depend on each other and the chain stops at the first that fails. The range from
    // a1 to gq899 is 199 columns (G is 7, Q is 17: 7 * 26 + 17) by 899 rows.
    const bool ok = regneark.Forbind() && regneark.GoerSynlig() && regneark.NyMappe(skabelon.Sti) &&
                    regneark.VaelgArk("forudset") && regneark.SetTitel(caption) &&
                    regneark.SkrivBlok("forudset", "a1", "gq899", celler) && regneark.Slip();
    if (!ok) {
        ShowFejl("Fejl i kald til Excel\n", mtWarning);
        return;
    }
    if (const std::string besked = regneark.Besked(); !besked.empty()) ShowFejl(besked, mtInformation);
}

// ---------------------------------------------------------------- Copy Case

void CopyCase(const TKopiKilde& kilde, const std::function<void()>& buildPoliceTekst,
              const std::function<std::string()>& forudsaetninger) {
    if (!kilde.ResultaterAktuelle) {
        ShowFejl(std::string("Der kan ikke kopieres før der er lavet en beregning,\n") +
                     "og der ikke er foretaget ændringer i forudsætningerne." + "\n",
                 mtInformation);
        return;
    }
    // The clipboard is left as it is: nothing here goes through it.
    std::string hoved = Kunde.Navn.str() + ";" + kilde.Fodt1 + "-" + kilde.Lbr + "\n\n";
    std::string prognose;
    // Only the year records and the grids' own rows and columns exist.
    const int antalAar = Prognose.AntalAar;  // a copy: the packed field may sit unaligned
    // Row 0 is copied too, so the last row index is the number of years, held to 65 and to the
    // grid's last row. With 30 years and a grid of 20 rows, rows 0 to 19 are copied.
    const int raekker = std::min({std::max(antalAar, 0), 65, kilde.Raekker - 1});
    // Three columns for each row of the case follow column 0, so two rows give columns 0 to 6 if
    // the grid has them.
    const int prognoseKolonner = std::min(3 * RowCount(Kunde), kilde.PrognoseKolonner - 1);
    for (int i = 0; i <= raekker; ++i) {
        for (int k = 0; k <= 17; ++k) hoved += StripPunktum(kilde.Celle("depot", k, i)) + ";";
        hoved += "\n";
        for (int k = 0; k <= prognoseKolonner; ++k) prognose += StripPunktum(kilde.Celle("prognose", k, i)) + ";";
        prognose += "\n";
    }
    // This runs before the message lines are read below, so lines it adds to Prognose come along.
    // Either function may be empty and is then skipped.
    if (buildPoliceTekst) buildPoliceTekst();
    std::string ordlyd = "\n";
    const int linjer = std::clamp(Prognose.FejlAntal, 0, FejlLinjer);
    for (int l = 1; l <= linjer; ++l) ordlyd += FejlLinje(Prognose, l) + "\n";
    ExportExcel(ordlyd + "\n" + hoved + "\n\n" + prognose + (forudsaetninger ? forudsaetninger() : std::string()),
                "Police udseende");
}
