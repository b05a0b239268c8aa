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

// A woman on her own law, beside the man of the default case.
std::unique_ptr<Sag> Kvinde() {
    auto s = StandardSag();
    s->k.Lbr1 = 2;
    s->k.Fodt1 = {3, 4, 1971};
    return s;
}

// Cases of different laws and widths one after another, as a user switches
// between them: one iteration calculates all three.
void BM_RunBeregningSkiftende(benchmark::State& state) {
    std::unique_ptr<Sag> sager[] = {FemtenRaekker(), StandardSag(), Kvinde()};
    for (auto _ : state)
        for (auto& s : sager) {
            s->p.FejlAntal = 0;
            RunBeregning(0, s->y, s->s, s->p, s->h, s->k);
            benchmark::DoNotOptimize(s->p.PremieIalt);
        }
    for (auto& s : sager)
        if (s->p.FejlAntal != 0) state.SkipWithError("a case does not calculate");
}

void BM_RunBeregningStandard(benchmark::State& state) { Beregn(state, StandardSag); }
void BM_RunBeregningFemtenRaekker(benchmark::State& state) { Beregn(state, FemtenRaekker); }

}  // namespace

BENCHMARK(BM_RunBeregningStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunBeregningFemtenRaekker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunBeregningSkiftende)->Unit(benchmark::kMillisecond);
