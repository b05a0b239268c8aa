// One whole calculation (RunBeregning) of the default case, and of a case
// with all 15 rows on 3 bases.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/calculation/driver_sag.h"

namespace {

// The default case on the built-in default bases.
std::unique_ptr<Sag> StandardSag() { return Sag::Standard(); }

// Fifteen rows; a start in 1999, before bases 1 and 2 begin, puts the case on
// three bases.
std::unique_ptr<Sag> FemtenRaekker() {
    auto s = StandardSag();
    s->k.Begynd = {1, 12, 1999};
    s->k.Premie = 20000.0f;
    s->k.AntalYdelser = 15;
    const int koncnr[] = {115, 415, 175, 125, 135};
    for (int c = 1; c <= 15; ++c) {
        TYdelse& y = s->y[c];
        y = TYdelse{};
        y.Koncnr = koncnr[(c - 1) % 5];
        y.Sum = c == 15 ? -1.0f : 20000.0f + 1000.0f * c;
        y.Prm = -1.0f;
        y.Evt = y.Koncnr == 175 ? 10 : -1;
        y.Sudl = y.Pudl = -1;
    }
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
