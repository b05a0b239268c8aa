#include "window/text/FuzzSatsFil.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "window/text/SatsFiler.h"

namespace {

struct Raa {
    TSelskab s;
    TKunde k;
};

// The default records, made once, and the set every input works on: a fresh
// set per input would cost more than reading the input.
Raa& ArbejdsRecords() {
    static const std::unique_ptr<Raa> standard = [] {
        auto r = std::make_unique<Raa>();
        std::memset(static_cast<void*>(r.get()), 0, sizeof(Raa));
        TYdelser y;
        TPrognoseAar endring;
        ResetKunde(r->k, y, endring, r->s);
        return r;
    }();
    static const std::unique_ptr<Raa> arbejde = std::make_unique<Raa>();
    std::memcpy(static_cast<void*>(arbejde.get()), standard.get(), sizeof(Raa));
    return *arbejde;
}

// Only whole numbers from the scheme reader, never negative (ages 14..70, the
// rows it clears first).
bool GruppelivHeltal(const TSelskab& s) {
    for (int alder = 14; alder <= 70; ++alder)
        for (int i = 1; i <= 3; ++i) {
            const float v = s.Grundlag[1].Satser[1982 + alder].Gruppeliv[i];
            if (!(v >= 0.0f) || v != std::trunc(v)) return false;
        }
    return true;
}

}  // namespace

bool FuzzSatsFil(std::span<const std::uint8_t> data) {
    const std::string_view tekst(reinterpret_cast<const char*>(data.data()), data.size());
    bool ok = true;

    Raa& r = ArbejdsRecords();
    LoadSatsFilTekst(r.s, r.k, data.empty() ? 0 : data[0] % 6, tekst);

    const TNulKuponKurve kurve = LaesNulKuponKurve(tekst);
    ok = ok && kurve.Laengste >= 0 && kurve.Laengste <= 50;
    for (const float r : kurve.Rente) ok = ok && std::isfinite(r);
    // The curve and the scheme each write rows of their own: the same records serve.
    GemNulKuponKurve(kurve, r.s);
    ResetGruppeliv(r.s);
    LaesGruppeliv(tekst, r.s);
    ok = ok && GruppelivHeltal(r.s);

    std::array<int32_t, 5> tal{};
    std::size_t start = 0;
    while (start <= tekst.size()) {
        const std::size_t slut = std::min(tekst.find('\n', start), tekst.size());
        const int n = SplitNumbers(tekst.substr(start, slut - start), tal);
        ok = ok && n >= 0;
        for (const int32_t v : tal) ok = ok && v >= 0;
        start = slut + 1;
    }
    return ok;
}
