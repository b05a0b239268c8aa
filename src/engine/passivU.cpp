// The dispatcher: blocks per basis, the member of every row, the disability
// loading, tax categories and the commutation dump.
#include "engine/passivU.h"

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "engine/Grundform.h"
#include "records/DecU.h"
#include "format/Format.h"

namespace {

// Members of these numbers start from a zeroed work buffer. Others that use it, such as 218 or 417
// through Sammensat, get whatever an earlier row left there and must write a cell before they read
// it.
bool MedArbejdsBuffer(int nr) { return (nr >= 900 && nr <= 935) || (nr >= 965 && nr <= 992); }

// Lines differ in length: ages 1..49 end with AnnuitetSikker, age 51 ends with PrmDivisor, and age
// 50 and those above 51 stop after MxInv. No semicolon follows the age, which is padded to four
// characters.
void WriteGrundlagCsv(const TKommutation& K) {
    std::string text;
    for (int a = 1; a <= 70; ++a) {
        std::string line = std::to_string(a);
        line.insert(0, 4 - line.size(), ' ');
        auto felt = [&](double v, int w) {
            line += FormatFixed(v, w, 8);
            line += ';';
        };
        felt(K.Dx[a], 10);
        felt(K.DxAktiv[a], 10);
        felt(K.Nx[a], 12);
        felt(K.NxAktiv[a], 12);
        felt(K.Mx[a], 10);
        felt(K.MxInv[a], 10);
        if (a <= 49) felt(K.AnnuitetSikker[a], 12);
        if (a == 51) felt(K.PrmDivisor, 12);
        text += line;
        text += "\r\n";
    }
    // a failed write leaves the previous dump in place
    const char* navn = "grundlag.csv";
    const std::string tmp = std::string(navn) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, so that an error in the last flush also shows in the stream
        // state.
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, navn, ec);
    if (ec) std::remove(tmp.c_str());
}

}  // namespace

// Scales what the member has just written, so it must run exactly once per row and basis.
// Composite members call their parts directly, so the outer number decides: the 315 part of a 417
// row is not divided by 1.2.
void Invalidetillaeg(TGrundformKontekst& ctx, std::uint8_t c) {
    const TKunde& ku = ctx.Kunde;
    const int nr = ctx.Ydelser[c].Koncnr;
    if (!(ku.Faktor50 == 1 && ku.Fak429 == 0 && nr > 300 && nr < 500)) return;
    const int fra = std::max(1, ctx.Blok().Alder);
    long double f = 1.0L + static_cast<long double>(ku.Faktor429);
    // CalcGrundform429 has already multiplied by Faktor429. With 0.5, k1 ends at 0.5 * 0.55 =
    // 0.275 and k0 at 0.5 * 1.5 = 0.75 of the plain value.
    if (nr == 429)
        for (int a = fra; a <= 75; ++a) {
            float& x = ctx.F(c, a, VaerdiInvalid);
            x = static_cast<float>(x * 0.55L);
        }
    // With Faktor429 = 0.5 a 315 row gets 1.5 / 1.2 = 1.25; with 0.1 it gets about 0.92 and k0
    // stays as it is, since the loading never lowers a value.
    if (nr < 400) f /= 1.2L;
    if (f > 1.0L)
        for (int a = fra; a <= 99; ++a) {
            float& x = ctx.F(c, a, Vaerdi);
            x = static_cast<float>(x * f);
        }
}

// The three lists do not overlap, so their order does not affect the result. Range ends are
// inclusive: 821 and 823 give 1, while 822 lies between two ranges and gives 0.
int SkattekodeFor(int n) {
    auto in = [n](int lo, int hi) { return n >= lo && n <= hi; };
    static constexpr int kat2[] = {160, 162, 165, 175, 185, 186, 187, 195, 365};
    for (int k : kat2)
        if (n == k) return 2;
    if (in(110, 110) || n == 11 || in(115, 117) || n == 123 || in(125, 126) || n == 130 || in(135, 137) ||
        n == 235 || n == 315 || n == 510 || n == 515 || n == 525 || n == 530 || n == 535)
        return 3;
    static constexpr int kat1[][2] = {
        {101, 102}, {131, 131}, {161, 161}, {201, 202}, {210, 213}, {215, 216}, {218, 219}, {225, 225},
        {231, 231}, {236, 236}, {240, 240}, {250, 250}, {265, 265}, {275, 275}, {281, 282}, {291, 292},
        {301, 302}, {391, 392}, {414, 415}, {417, 419}, {429, 429}, {610, 610}, {612, 612}, {615, 615},
        {617, 617}, {620, 620}, {630, 630}, {635, 635}, {645, 645}, {655, 655}, {660, 661}, {665, 666},
        {715, 715}, {717, 717}, {725, 725}, {801, 802}, {810, 810}, {812, 812}, {814, 821}, {823, 824},
        {830, 830}, {840, 842}, {850, 852}, {900, 935}, {940, 943}, {945, 946}, {949, 949}, {965, 973},
        {975, 975}, {980, 983}, {985, 985}, {991, 992},
    };
    for (const auto& r : kat1)
        if (in(r[0], r[1])) return 1;
    return 0;
}

void CalcGrundformer(TKommutationer& Kommutation, TFaktorTabel& Faktor, TKunde& Kunde, TYdelser& Ydelser,
                     TPrognose& Prognose, TSelskab& Selskab, const int32_t* Raekke) {
    // read once, bytewise: the selector may point into a packed record
    int32_t valgt = 0;
    if (Raekke) std::memcpy(&valgt, Raekke, sizeof valgt);
    const bool alle = valgt == 0;
    int fra = valgt, til = valgt;
    if (alle) {
        // Only a full run clears the table; a single-row run leaves the other rows' factors in
        // place.
        Faktor.Clear();
        fra = 1;
        til = RowCount(Kunde);
    } else if (valgt < 1 || valgt > 15) {
        throw std::out_of_range("ydelse " + std::to_string(valgt));
    }

    auto ctx = std::make_unique<TGrundformKontekst>(Kommutation, Faktor, Kunde, Ydelser, Prognose, Selskab);
    const int antalGrundlag = BasisCount(Kunde);
    for (int k = 1; k <= antalGrundlag; ++k) {
        ctx->k = k;
        for (int c = fra; c <= til; ++c) {
            const auto raekke = static_cast<std::uint8_t>(c);
            // The block is built once per basis, ahead of the first row, and shared by the rows
            // after it. With no rows, nothing is built or dumped.
            if (c == fra) {
                ctx->RenteK = Selskab.Grundlag[k].Rente;
                BuildGrundlagTabel(*ctx, Kunde.NulKupon);
                if (k == 1 && Kunde.BeregnArt == 3) {
                    // the file outlives the calculation: no values of a faulted build
                    if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW))
                        throw std::domain_error("regnefejl i grundlag 1");
                    // Taken before any row is valued, so MxInv is not yet the integral that a 315
                    // or 365 row puts there.
                    WriteGrundlagCsv(Kommutation[1]);
                }
            }
            Prognose.Deling[c].AntalDele = 0;
            const int nr = Ydelser[c].Koncnr;
            if (MedArbejdsBuffer(nr)) ctx->Buffer.Clear();
            ctx->Raekke = raekke;
            if (const TMedlemInfo* m = FindMedlem(nr); m && m->Rutine) {
                m->Rutine(*ctx, raekke);
            } else {
                SetFejlLinje(Prognose, 1, "Der mangler deklaration til koncesions-nummer " + std::to_string(nr));
                // The run goes on with the next row, but CalcEgtefelleYdelse stops on a nonzero
                // count, so later spouse's pensions get no new columns.
                Prognose.FejlAntal = 1;
            }
            Invalidetillaeg(*ctx, raekke);
        }
    }

    if (alle) {
        // For these two codes a category already on the row wins; for others it is replaced
        // whenever the number has one.
        const bool behold = Kunde.SelskabKode == 20 || Kunde.SelskabKode == 50;
        for (int c = 1; c <= RowCount(Kunde); ++c) {
            TYdelse& y = Ydelser[c];
            if (behold && y.Skattekode != 0) continue;
            if (const int kat = SkattekodeFor(y.Koncnr); kat != 0) y.Skattekode = static_cast<std::uint8_t>(kat);
        }
    }
}
