// The reserve check after a policy change: the first result year against the
// snapshot taken before the change, in total and per cover.
#include <cmath>
#include <string>

#include "calculation/change_tariff.h"
#include "format/Format.h"

namespace {
using LD = long double;

// Nearest whole kroner, halves to even, without separators or leading blanks.
std::string Kroner(LD v) { return FormatFixed(static_cast<double>(std::nearbyint(v)) + 0.0, 0, 0); }
}  // namespace

void TForlob::CheckReserveSpring() {
    const TPrognoseAar& efter = Prog().Aar[1];
    const TPrognoseAar& foer = B.EndringFoer;
    const int n = Antal();
    const int nFoer = AntalFoerAendring(foer);

    struct Kontrol {
        int first;  // ya index; basis 2 or 3 of it, or the reserve itself
        int k;      // 0 for the reserve
        const char* overskrift;
        const char* foerTekst;
        const char* efterTekst;
        const char* raekke;
    };
    static const Kontrol kontroller[] = {
        {ya::Res, 0, "Reserven springer med mere end 2 kr.", "Reserve  før  ændring=", "Reserve efter ændring=",
         "Res"},
        {ya::PassivGrl, 2, "Grundlagsrettigheder på grundlag 2 stiger mere end 2 kr.", "Passiv 2  før  ændring=",
         "Passiv 2 efter ændring=", "Passiv"},
        {ya::PassivGrl, 3, "Grundlagsrettigheder på grundlag 3 stiger mere end 2 kr.", "Passiv 3  før  ændring=",
         "Passiv 3 efter ændring=", "Passiv"},
    };

    for (const Kontrol& kt : kontroller) {
        const int i = kt.k == 0 ? kt.first : ya::Grl(kt.first, kt.k);
        LD A = 0.0L, Bf = 0.0L;
        for (int c = 1; c <= n; ++c) A += efter.Ydelse[c].get(i);
        // the deposit made with the change counts as reserve before it
        if (kt.k == 0) Bf = foer.Ydelse[1].get(ya::Indskud);
        for (int j = 1; j <= nFoer; ++j) Bf += foer.Ydelse[j].get(i);

        // the reserve may not move either way; the old bases' benefits may not rise
        const bool spring = kt.k == 0 ? std::fabs(Bf - A) > 2.0L : A - Bf > 2.0L;
        if (!spring) continue;
        TilfoejFejl(Prog(), kt.overskrift);
        TilfoejFejl(Prog(), kt.foerTekst + Kroner(Bf));
        TilfoejFejl(Prog(), kt.efterTekst + Kroner(A));
        for (int c = 1; c <= n; ++c) {
            const TYdelse& y = B.Ydelser[c];
            const int j = y.EndringIndeks;
            const std::string gammel = j == 0 ? std::string(" 0") : Kroner(foer.Ydelse[j].get(i));
            TilfoejFejl(Prog(), kt.raekke + std::to_string(y.Koncnr) + "= " + gammel + " ==> " +
                                    Kroner(efter.Ydelse[c].get(i)));
        }
    }
}
