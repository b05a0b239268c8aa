// One whole calculation (RunBeregning) of the default case, and of a case
// with all 15 rows on 3 bases.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/calculation/driver_sag.h"
#include "../tests/calculation/femten_raekker.h"

namespace {

// The default case on the built-in default bases.
std::unique_ptr<Sag> StandardSag() { return Sag::Standard(); }

// Fifteen rows on three bases.
std::unique_ptr<Sag> FemtenRaekker() {
    auto s = StandardSag();
    FemtenRaekker(s->k, s->y);
    return s;
}

void Beregn(benchmark::State& state, std::unique_ptr<Sag> (*lav)()) {
    auto s = lav();
    for (auto _ : state) {
        s->p.FejlAntal = 0;
        RunBeregning(0, s->y, s->s, s->p, s->h, s->k);
        benchmark::DoNotOptimize(s->p.PremieIalt);
    }
    if (s->p.FejlAntal != 0) state.SkipWithError("the case does not calculate");
    state.counters["aar"] = s->p.AntalAar;
}

void BM_RunBeregningStandard(benchmark::State& state) { Beregn(state, StandardSag); }
void BM_RunBeregningFemtenRaekker(benchmark::State& state) { Beregn(state, FemtenRaekker); }

}  // namespace

BENCHMARK(BM_RunBeregningStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunBeregningFemtenRaekker)->Unit(benchmark::kMillisecond);
