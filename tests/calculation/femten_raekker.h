#pragma once
// The widest case of the benchmarks and the pinned results: fifteen rows of five
// kinds on the default case; a start in 1999, before bases 1 and 2 begin, puts
// it on three bases.
#include "records/DecU.h"

inline void FemtenRaekker(TKunde& k, TYdelser& ydelser) {
    k.Begynd = {1, 12, 1999};
    k.Premie = 20000.0f;
    k.AntalYdelser = 15;
    const int koncnr[] = {115, 415, 175, 125, 135};
    for (int c = 1; c <= 15; ++c) {
        TYdelse& y = ydelser[c];
        y = TYdelse{};
        y.Koncnr = koncnr[(c - 1) % 5];
        y.Sum = c == 15 ? -1.0f : 20000.0f + 1000.0f * c;
        y.Prm = -1.0f;
        y.Evt = y.Koncnr == 175 ? 10 : -1;
        y.Sudl = y.Pudl = -1;
    }
}
