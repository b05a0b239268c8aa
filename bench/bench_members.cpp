// Speed of the members themselves: every number without a spouse's table, one
// after the other on row 1 of a built default block.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/engine/EngineCase.h"
#include "engine/members.h"

namespace {

void BM_MedlemmerUdenEgtefelletabel(benchmark::State& state) {
    auto c = EngineCase::Standard();
    c->Kunde.Udlob.month = 6;
    c->Byg(1);
    // Collected before the timed loop, so that walking and filtering the member table is not part
    // of the measured time.
    std::vector<const TMedlemFakta*> numre;
    for (int i = 0; i < MedlemAntal(); ++i) {
        const int nr = MedlemNr(i).Info.Koncnr;
        const bool egtefelle = (nr >= 801 && nr <= 830) || nr == 218 || nr == 219;
        if (!egtefelle) numre.push_back(&MedlemNr(i));
    }
    auto ctx = c->Kontekst(1);
    ctx->Raekke = 1;
    TYdelse& y = c->Ydelser[1];
    // All routines work on the same row, so number, ages and Evt are set again before each call.
    // Evt follows the number: 850 gets 21, 419 gets 60, 115 gets 10.
    for (auto _ : state) {
        for (const TMedlemFakta* f : numre) {
            const int nr = f->Info.Koncnr;
            y.Koncnr = nr;
            y.Sudl = 65;
            y.Pudl = 65;
            y.Evt = (nr >= 840 && nr <= 949) ? 21 : (nr == 419 || nr == 429 || nr == 418) ? 60 : 10;
            f->Info.Rutine(*ctx, 1);
        }
        benchmark::DoNotOptimize(c->Faktor(1, 50, Vaerdi, 1));
    }
    // One iteration runs every collected routine once, so the reported time divided by this
    // counter is the average per member.
    state.counters["medlemmer"] = static_cast<double>(numre.size());
}
BENCHMARK(BM_MedlemmerUdenEgtefelletabel)->Unit(benchmark::kMicrosecond);

}  // namespace
