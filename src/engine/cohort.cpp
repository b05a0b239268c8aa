/*
 * Loads a text table of yearly Makeham parameters into the shared KohorteTabel and answers lookups
 * by birth year and sex. A load is attempted at most once per table, so it must precede the first
 * lookup meant to see file values. An absent or unreadable file raises no error and leaves the
 * rows as they were.
 */
#include "engine/Kommutation.h"

#include <charconv>
#include <filesystem>
#include <fstream>

TKohorteTabel KohorteTabel;

TMakehamSaet TKohorteTabel::Hent(long long aar, int kon) const {
    if (aar < FoersteAar) aar = FoersteAar;
    if (aar > SidsteAar) aar = SidsteAar;
    const auto& r = Raekke[static_cast<size_t>(aar - FoersteAar)];
    // A row is three triples: kon 1 starts at 0, kon 2 at 3, anything else at 6.
    const int o = kon == 1 ? 0 : kon == 2 ? 3 : 6;
    return {r[static_cast<size_t>(o)], r[static_cast<size_t>(o + 1)], r[static_cast<size_t>(o + 2)]};
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Next blank-separated token of the line; false at the end.
bool NextToken(const std::string& line, size_t& pos, const char*& first, const char*& last) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size()) return false;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    first = line.data() + start;
    // from_chars accepts no leading plus; a lone + is kept and then fails to parse.
    if (*first == '+' && pos - start > 1) ++first;
    last = line.data() + pos;
    return true;
}

}  // namespace

void IndlaesKohorteTabel(TKohorteTabel& tabel, const std::string& filnavn) {
    if (tabel.Indlaest) return;
    // Set before the file is tried, so a failed load isn't repeated.
    tabel.Indlaest = true;
    // Only a plain file: opening a FIFO of that name would block the calculation for ever.
    std::error_code fejl;
    if (!std::filesystem::is_regular_file(filnavn, fejl)) return;
    std::ifstream in(filnavn, std::ios::binary);
    if (!in) return;
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        size_t pos = 0;
        const char* first;
        const char* last;
        long long aar = 0;
        if (!NextToken(line, pos, first, last)) continue;
        if (auto r = std::from_chars(first, last, aar); r.ec != std::errc() || r.ptr != last) continue;
        double v[9];
        bool ok = true;
        for (double& x : v) {
            if (!NextToken(line, pos, first, last)) { ok = false; break; }
            auto r = std::from_chars(first, last, x);
            if (r.ec != std::errc() || r.ptr != last) { ok = false; break; }
        }
        // A line counts only if year and nine values parse fully; further tokens are ignored and a
        // repeated year overwrites.
        if (!ok || aar < TKohorteTabel::FoersteAar || aar > TKohorteTabel::SidsteAar) continue;
        // file: women, unisex, men; table: men, women, unisex
        auto& row = tabel.Raekke[static_cast<size_t>(aar - TKohorteTabel::FoersteAar)];
        for (int i = 0; i < 3; ++i) {
            row[static_cast<size_t>(3 + i)] = v[i];
            row[static_cast<size_t>(6 + i)] = v[3 + i];
            row[static_cast<size_t>(i)] = v[6 + i];
        }
    }
}
