// Speed of the computed collective spouse table and of the dispatcher for a case
// with a spouse's pension on computed tables and a children's pension, two bases.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/engine/EngineCase.h"
#include "engine/Egtefelle.h"
#include "engine/dan_koll.h"
#include "engine/passivU.h"

namespace {

std::unique_ptr<EngineCase> SpouseChildrenCase() {
    auto c = EngineCase::Standard();
    c->Kunde.AntalGrundlag = 2;
    c->Kunde.AntalYdelser = 2;
    const int nr[2] = {810, 840};
    for (int r = 1; r <= 2; ++r) {
        c->Ydelser[r].Koncnr = nr[r - 1];
        c->Ydelser[r].Sudl = 65;
        c->Ydelser[r].Pudl = 65;
        c->Ydelser[r].Evt = 21;
    }
    for (int k = 1; k <= 2; ++k) c->Selskab.Grundlag[k].Kol = 3;
    return c;
}

void BM_CalcKollTabel(benchmark::State& state) {
    auto c = EngineCase::Standard();
    auto tabel = std::make_unique<TEgtefelleMatrix>();
    for (auto _ : state) {
        CalcKollTabel(c->Kunde, 1, c->Selskab, *tabel);
        benchmark::DoNotOptimize(tabel->Celle[125 + 40]);
    }
}
BENCHMARK(BM_CalcKollTabel)->Unit(benchmark::kMicrosecond);

// range(0) = 1: the spouse and children's cache is cleared before every run.
void BM_CalcGrundformerSpouseChildren(benchmark::State& state) {
    auto c = SpouseChildrenCase();
    const int32_t alle = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) ResetEgtefelleTabel();
        for (int k = 1; k <= 8; ++k) c->Kommutation[k].Gyldig = 0;
        c->Prognose.FejlAntal = 0;
        CalcGrundformer(c->Kommutation, c->Faktor, c->Kunde, c->Ydelser, c->Prognose, c->Selskab, &alle);
        benchmark::DoNotOptimize(c->Faktor(1, 41, Vaerdi, 2));
    }
    if (c->Prognose.FejlAntal != 0) state.SkipWithError("the case left messages");
}
BENCHMARK(BM_CalcGrundformerSpouseChildren)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
