#pragma once
// Collective spouse's pensions: the spouse tables ("fx.ps", "fy.ps" or computed),
// their cache, and the value columns EgtefelleVaerdi1 (E1) and EgtefelleVaerdi2
// (E2) of the commutation block that the spouse's pension members turn into
// factors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Grundform.h"

// A spouse table: 125 rows of 125 Singles, both 1-based. Row 1, column a: P(a),
// the probability that an insured dying at age a leaves a spouse; row a, column
// j: the weight of spouse age j. Rows 121..125 are not used. Checked.
struct TEgtefelleMatrix {
    static constexpr int N = 125;
    std::array<float, N * N> Celle{};

    static std::size_t Pos(long long raekke, long long kolonne) {
        if (raekke < 1 || raekke > N || kolonne < 1 || kolonne > N)
            throw std::out_of_range("egtefelletabel [" + std::to_string(raekke) + "," + std::to_string(kolonne) +
                                    "]");
        return static_cast<std::size_t>((raekke - 1) * N + (kolonne - 1));
    }
    float get(long long raekke, long long kolonne) const { return Celle[Pos(raekke, kolonne)]; }
    void set(long long raekke, long long kolonne, float v) { Celle[Pos(raekke, kolonne)] = v; }
    float P(long long a) const { return get(1, a); }
    void Clear() { Celle.fill(0.0f); }
};

// Size of the one record of a spouse table file: 120 rows of 125 little-endian
// Singles. Bytes beyond it are ignored.
inline constexpr std::size_t EgtefelleFilBytes = 120 * 125 * 4;

// Reads a spouse table file into rows 1..120 (rows 121..125 become 0). False when
// the file is missing, shorter than one record or unreadable; the table is then
// left as it was.
bool LaesEgtefelleFil(const std::string& filnavn, TEgtefelleMatrix& tabel);

// What a slot's spouse columns were computed from; a slot whose columns were
// built from other values is built again.
struct TEgtefelleNoegle {
    int Kol = -1;
    double A = 0, B = 0, C = 0;  // spouse death parameters as used (B after the generation shift)
    double Rente = 0;
    bool operator==(const TEgtefelleNoegle&) const = default;
};

// What a cached children's column was computed from.
struct TBornNoegle {
    int Kol = -1;
    double p = 0, X = 0, c = 0, w = 0;  // fertility parameters
    double Rente = 0;
    bool operator==(const TBornNoegle&) const = default;
};

// Children's model columns of one basis (see Born.h). Checked accessors.
struct TBornKolonner {
    std::array<double, 250 * 2> Beta{};          // [h 1..250][s0 1..2]
    std::array<double, 61> Ann{};                // [0..60]
    std::array<double, 125 * 2 * 7> Born1{};     // [age 1..125][s0 1..2][e 18..24]

    static std::size_t BetaPos(long long h, long long s0) {
        if (h < 1 || h > 250 || s0 < 1 || s0 > 2)
            throw std::out_of_range("boernegitter [" + std::to_string(h) + "," + std::to_string(s0) + "]");
        return static_cast<std::size_t>((h - 1) * 2 + (s0 - 1));
    }
    static std::size_t Born1Pos(long long alder, long long s0, long long e) {
        if (alder < 1 || alder > 125 || s0 < 1 || s0 > 2 || e < 18 || e > 24)
            throw std::out_of_range("born1 [" + std::to_string(alder) + "," + std::to_string(s0) + "," +
                                    std::to_string(e) + "]");
        return static_cast<std::size_t>(((alder - 1) * 2 + (s0 - 1)) * 7 + (e - 18));
    }
    double& BetaVaerdi(long long h, long long s0) { return Beta[BetaPos(h, s0)]; }
    double& Born1Vaerdi(long long alder, long long s0, long long e) { return Born1[Born1Pos(alder, s0, e)]; }
};

// One slot of the spouse-table cache. Slots 1..4 hold file tables (key 1 "fx.ps",
// 2 "fy.ps", 3 and 4 the same files for mode 4); slot k holds the spouse and
// children's columns of basis k.
struct TEgtefelleTabel {
    std::uint8_t TabelHentet = 0;
    std::array<std::uint8_t, 2> EgtefelleKolonneKlar{};  // [sex 1..2]
    std::array<std::uint8_t, 14> BornKolonneKlar{};      // [(s0 - 1) * 7 + e - 17]
    TEgtefelleMatrix Tabel;
    TBornKolonner BornKolonner;
    std::array<double, 125 * 2> EgtefelleAnnuitet{};     // [age 1..125][sex 1..2]
    std::array<double, 110 * 2> EgtefelleIntegral{};     // [age 10..119][sex 1..2]
    std::array<TEgtefelleNoegle, 2> EgtefelleNoegle{};   // [sex 1..2]
    std::array<TBornNoegle, 14> BornNoegle{};            // as BornKolonneKlar
};

struct TEgtefelleCache {
    std::array<TEgtefelleTabel, 8> Slot{};
    TEgtefelleTabel& operator[](long long k) {
        if (k < 1 || k > 8) throw std::out_of_range("egtefelletabel slot " + std::to_string(k));
        return Slot[static_cast<std::size_t>(k - 1)];
    }
};

// The cache, kept for the whole program run and never saved.
extern TEgtefelleCache EgtefelleTabel;

// Clears every load flag of the cache, so that tables and columns are built
// again on next use.
void ResetEgtefelleTabel();

// Values a spouse's pension row (a copy is taken) for the context's basis k: fills
// the block's EgtefelleVaerdi1 and EgtefelleVaerdi2 according to the row's
// Koncnr at the time of the call (810, 814, 815, 816, 820, 830; the cohort
// variant under mortality method 3). A missing or bad table leaves two message
// lines and FejlAntal 2, and no value columns.
void CalcEgtefelleYdelse(TGrundformKontekst& ctx, const TYdelse& raekke);

// Obtains the spouse table for the context's basis (from the cache, the file or
// computed into the caller's buffer `beregnet`) and the spouse columns of the
// block. Returns the table to use, or nullptr after its message lines; s is the
// sex the table was chosen for.
const TEgtefelleMatrix* LoadEgtefelleTabel(TGrundformKontekst& ctx, TEgtefelleMatrix& beregnet, std::uint8_t& s);
