#pragma once
// The engine's entry: commutation blocks per basis and the factor table of every
// benefit row.

#include <array>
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
// (basis varies fastest). Every index is checked (std::out_of_range).
struct TFaktorTabel {
    static constexpr int Raekker = 15, Aldre = 110, Arter = 4, Grundlag = 8;
    std::array<float, Raekker * Aldre * Arter * Grundlag> V{};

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
        Nul = false;
        return V[i];
    }
    float operator()(long long raekke, long long alder, long long art, long long basis) const {
        return V[Pos(raekke, alder, art, basis)];
    }
    float get(long long raekke, long long alder, long long art, long long basis) const {
        return (*this)(raekke, alder, art, basis);
    }
    void set(long long raekke, long long alder, long long art, long long basis, float x) {
        (*this)(raekke, alder, art, basis) = x;
    }
    // A table nothing was written to since it was cleared is not cleared again.
    void Clear() {
        if (!Nul) V.fill(0.0f);
        Nul = true;
    }
    bool Nul = true;  // every entry is 0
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
