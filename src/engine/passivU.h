#pragma once
// The engine's entry: commutation blocks per basis and the factor table of every
// benefit row.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Kommutation.h"
#include "records/Kunde.h"
#include "records/Selskab.h"

struct TPrognose;

// Kinds of the factor table.
enum TFaktorArt : int { Vaerdi = 0, VaerdiInvalid = 1, VaerdiDod = 2, PrmFaktor = 3 };

// Present-value factors, Single by row 1..15, age 1..110, kind 0..3, basis 1..8
// (basis varies fastest). Every index is checked (std::out_of_range). A row is
// cleared on its first use after the table was made or cleared, so a
// calculation with few rows clears no more than those.
class TFaktorTabel {
public:
    static constexpr int Raekker = 15, Aldre = 110, Arter = 4, Grundlag = 8;
    static constexpr std::size_t PrRaekke = static_cast<std::size_t>(Aldre) * Arter * Grundlag;

    TFaktorTabel() noexcept {}

    static std::size_t Pos(long long raekke, long long alder, long long art, long long basis) {
        if (raekke < 1 || raekke > Raekker || alder < 1 || alder > Aldre || art < 0 || art >= Arter ||
            basis < 1 || basis > Grundlag)
            throw std::out_of_range("faktortabel [" + std::to_string(raekke) + "," + std::to_string(alder) +
                                    "," + std::to_string(art) + "," + std::to_string(basis) + "]");
        return static_cast<std::size_t>(((raekke - 1) * Aldre + (alder - 1)) * Arter + art) * Grundlag +
               static_cast<std::size_t>(basis - 1);
    }
    float& operator()(long long raekke, long long alder, long long art, long long basis) {
        const std::size_t i = Pos(raekke, alder, art, basis);
        Klar(raekke);
        return V[i];
    }
    float operator()(long long raekke, long long alder, long long art, long long basis) const {
        const std::size_t i = Pos(raekke, alder, art, basis);
        Klar(raekke);
        return V[i];
    }
    float get(long long raekke, long long alder, long long art, long long basis) const {
        return (*this)(raekke, alder, art, basis);
    }
    void set(long long raekke, long long alder, long long art, long long basis, float x) {
        (*this)(raekke, alder, art, basis) = x;
    }
    void Clear() { klar_ = 0; }

private:
    void Klar(long long raekke) const {
        const unsigned bit = 1u << (raekke - 1);
        if (klar_ & bit) return;
        const auto fra = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(raekke - 1) * PrRaekke);
        std::fill_n(V.begin() + fra, PrRaekke, 0.0f);
        klar_ |= bit;
    }
    mutable std::array<float, Raekker * PrRaekke> V;
    mutable unsigned klar_ = 0;  // rows cleared since the table was made or cleared
};

// Builds the block of every basis in use and values every benefit row (*Raekke = 0)
// or the one row *Raekke. The row selector is read once, on entry: the message
// count it usually points at moves while the rows are valued. Basis 1's interest
// in Selskab is never touched. Problems go to Prognose's message list;
// arithmetic faults and indices out of range throw.
void CalcGrundformer(TKommutationer& Kommutation, TFaktorTabel& Faktor, TKunde& Kunde, TYdelser& Ydelser,
                     TPrognose& Prognose, TSelskab& Selskab, const int32_t* Raekke);

// Tax category of a concession number (1..3), 0 = leave the row's category as it is.
int SkattekodeFor(int koncnr);
