#pragma once
// A case of the tests' own for the calculation steps: the five records on the heap.
#include <memory>

#include "calculation/Beregning.h"

// Packed fields are compared by value (never bound to a reference).
template <class T>
T Val(T v) {
    return v;
}

struct Sag {
    TKunde k{};
    TYdelser y{};
    TSelskab s{};
    THendelser h{};
    TPrognose p{};
    TPrognoseAar endring{};

    // The built-in default case and bases.
    static std::unique_ptr<Sag> Standard() {
        auto s = std::make_unique<Sag>();
        ResetKunde(s->k, s->y, s->endring, s->s);
        return s;
    }
    std::unique_ptr<TBeregning> Kontekst() { return std::make_unique<TBeregning>(y, s, p, h, k); }
};
