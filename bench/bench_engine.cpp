// Speed of the commutation block of one basis and of the whole dispatcher.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/engine/EngineCase.h"

namespace {

// The default case, its four rows valued to the end age 65.
std::unique_ptr<EngineCase> Standard(int bases) {
    auto c = EngineCase::Standard();
    c->Kunde.AntalGrundlag = bases;
    for (int r = 1; r <= 4; ++r) {
        c->Ydelser[r].Sudl = 65;
        c->Ydelser[r].Pudl = 65;
    }
    c->Ydelser[2].Evt = 65;
    c->Ydelser[4].Evt = 10;
    return c;
}

void BM_BuildGrundlagTabel(benchmark::State& state) {
    auto c = Standard(1);
    for (auto _ : state) benchmark::DoNotOptimize(c->Byg(1).Nx[40]);
}
BENCHMARK(BM_BuildGrundlagTabel)->Unit(benchmark::kMicrosecond);

void BM_CalcGrundformer(benchmark::State& state) {
    auto c = Standard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int k = 1; k <= 8; ++k) c->Kommutation[k].Gyldig = 0;
        c->Prognose.FejlAntal = 0;
        CalcGrundformer(c->Kommutation, c->Faktor, c->Kunde, c->Ydelser, c->Prognose, c->Selskab,
                        &c->Prognose.FejlAntal);
        benchmark::DoNotOptimize(c->Faktor(1, 41, Vaerdi, 1));
    }
}
BENCHMARK(BM_CalcGrundformer)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
