#include "window/text/SatserGrid.h"

#include <cmath>

#include "format/Format.h"
#include "window/text/CelleTekst.h"

namespace {

constexpr int kForsteAlder = 16;
constexpr int kAlderTilAar = 1982;
constexpr int kSidsteGridAar = 2088;
constexpr TSatsArt kPristalInflation = 22;

bool Vises(int aar) { return aar >= SatsFoersteAar && aar <= kSidsteGridAar; }

// A label read as a whole number without reporting: labels are the grid's own.
int LabelTal(const std::string& etiket) { return celle::StilleHeltal(etiket); }

}  // namespace

bool SatsAlderRaekker(TSatsArt art) {
    switch (art) {
        case 3: case 5: case 7: case 9: case 27: case 29: case 30: case 46: case 47: return true;
        default: return false;
    }
}

TSatsFormat SatsFormat(TSatsArt art) {
    if (art == 0 || art == 1 || (art >= 43 && art <= 47)) return TSatsFormat::F9_8;
    switch (art) {
        case 12: case 13: case 14: case 15: case 16: case 18: case 20: case 28:
        case 34: case 36: case 38: case 40: case 42: return TSatsFormat::F10_0;
        default: return TSatsFormat::F7_5;
    }
}

bool SatsKunGrundlag1(TSatsArt art) { return art >= 10 && art != 31; }

std::string Grundlag1Besked(TSatsArt art) {
    return "\n" + SatsArtTekst(art) + "\nskal ændres under grundlag 1.\nRetter grundlag til 1\n";
}

std::string SatsCelleTekst(TSatsArt art, double v) {
    const float f = static_cast<float>(v);
    switch (SatsFormat(art)) {
        case TSatsFormat::F10_0: return FloatStr10_0(f);
        case TSatsFormat::F9_8: return DoubleStr9_8(f);
        case TSatsFormat::F7_5: break;
    }
    return FloatStr7_5(f);
}

int SatsRaekkeAar(const std::string& etiket) {
    const int v = LabelTal(etiket);
    if (v >= 15 && v <= 100) return v + kAlderTilAar;
    return v;
}

void ShowSatserGrid(TTekstGrid& grid, const TSelskab& s, TSatsArt art, int grundlag, const std::string& titel) {
    const bool alder = SatsAlderRaekker(art);
    grid.SetCelle(1, 0, titel);
    grid.SetCelle(0, 0, alder ? "Alder" : " År");
    for (int r = 1; r <= SatsGridVisteRaekker; ++r) {
        const std::string etiket =
            alder ? " " + std::to_string(kForsteAlder - 1 + r) : std::to_string(SatsFoersteAar - 1 + r);
        grid.SetCelle(0, r, etiket);
        const int aar = SatsRaekkeAar(etiket);
        grid.SetCelle(1, r, Vises(aar) ? SatsCelleTekst(art, SatsVaerdi(s, art, grundlag, aar)) : std::string());
    }
}

void ReadSatserGrid(const TTekstGrid& grid, TSelskab& s, TSatsArt art, int grundlag) {
    for (int r = 1; r <= SatsGridVisteRaekker; ++r) {
        const int aar = SatsRaekkeAar(grid.Celle(0, r));
        const double v = TextToFloat(grid.Celle(1, r));
        if (Vises(aar)) SetSatsVaerdi(s, art, grundlag, aar, v);
    }
}

void ReadSatsKolonne(const TSelskab& s, TSatsArt art, int grundlag, TSatsAarKolonne& ud) {
    for (int i = 1; i <= 90; ++i) ud[i] = static_cast<float>(SatsVaerdi(s, art, grundlag, SatsFoersteAar - 1 + i));
}

void ReadSatsKolonne(TSatsArt art, int grundlag, TSatsAarKolonne& ud) { ReadSatsKolonne(Selskab, art, grundlag, ud); }

bool Bopdater(TTekstGrid& grid, const TSelskab& s, const std::string& generelt, const std::string& fraAar,
              bool reguleret) {
    double v = TextToFloat(generelt);
    double start = TextToFloat(fraAar);
    const bool aarRaekker = LabelTal(grid.Celle(0, 1)) > 1900;
    if (start == -1.0) start = aarRaekker ? 1996 : 15;
    if (v == -1.0) return false;
    for (int r = 1; r <= SatsGridVisteRaekker; ++r) {
        const int etiket = LabelTal(grid.Celle(0, r));
        if (!(etiket > 15 && etiket < 2089 && etiket >= start)) continue;
        if (!std::isfinite(v)) break;
        grid.SetCelle(1, r, v > 10 ? FormatFixed(v, 8, 0) : FormatFixed(v, 9, 8));
        // The index is kept per calendar year: an age row has none.
        if (reguleret && aarRaekker)
            v *= 1.0 + SatsVaerdi(s, kPristalInflation, 1, etiket + 1);
    }
    return true;
}
