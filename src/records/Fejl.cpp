/*
 * Keeps the numbered message lines in TPrognose, where FejlAntal serves as both write position and
 * show state, so the readers derive from it how many stored lines to join.
 */
#include <algorithm>
#include <limits>

#include "records/Prognose.h"

void SetFejlLinje(TPrognose& p, int linje, std::string_view utf8) {
    if (linje < 1 || linje > FejlLinjer) return;
    p.FejlTekst[linje].set(utf8);
}

void TilfoejFejl(TPrognose& p, std::string_view utf8) {
    const int32_t n = p.FejlAntal;
    // With FejlAntal at 70 nothing is stored and the count becomes 71, yet 70 lines show.
    if (n >= 0 && n < FejlLinjer) SetFejlLinje(p, n + 1, utf8);
    if (n < std::numeric_limits<int32_t>::max()) p.FejlAntal = n + 1;
}

std::string FejlLinje(const TPrognose& p, int linje) {
    if (linje < 1 || linje > FejlLinjer) return {};
    return p.FejlTekst[linje].str();
}

int FejlLinjerAtVise(const TPrognose& p) {
    const int32_t n = p.FejlAntal;
    if (n <= 0 || n >= FejlAlleredeVist) return 0;
    return std::min<int32_t>(n, FejlLinjer);
}

std::string FejlBesked(const TPrognose& p) {
    std::string s;
    const int n = FejlLinjerAtVise(p);
    for (int i = 1; i <= n; ++i) {
        s += FejlLinje(p, i);
        s += '\n';
    }
    return s;
}
