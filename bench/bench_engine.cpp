// Speed of the commutation block of one basis and of the whole dispatcher.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Grundform.h"
#include "records/DecU.h"

namespace {

struct BenchCase {
    TKunde Kunde{};
    TYdelser Ydelser{};
    TPrognoseAar Endring{};
    TSelskab Selskab{};
    TPrognose Prognose{};
    TKommutationer Kommutation{};
    TFaktorTabel Faktor{};

    explicit BenchCase(int bases) {
        ResetKunde(Kunde, Ydelser, Endring, Selskab);
        Kunde.AntalGrundlag = bases;
        for (int c = 1; c <= 4; ++c) {
            Ydelser[c].Sudl = 65;
            Ydelser[c].Pudl = 65;
        }
        Ydelser[2].Evt = 65;
        Ydelser[4].Evt = 10;
        Head();
    }
    // the head fields of the age derivation (41 years 2 months, end age 65)
    void Head() {
        for (int k = 1; k <= 8; ++k) {
            TKommutation& K = Kommutation[k];
            K.Gyldig = 0;
            K.Alder = 41;
            K.AlderMaaneder = 2;
            K.Slutalder = 65;
            K.AlderForskel = 7;
            K.MdrMellemRater = 1;
        }
    }
};

void BM_BuildGrundlagTabel(benchmark::State& state) {
    auto c = std::make_unique<BenchCase>(1);
    TGrundformKontekst ctx(c->Kommutation, c->Faktor, c->Kunde, c->Ydelser, c->Prognose, c->Selskab);
    ctx.k = 1;
    ctx.RenteK = c->Selskab.Grundlag[1].Rente;
    for (auto _ : state) {
        c->Kommutation[1].Gyldig = 0;
        BuildGrundlagTabel(ctx, 0);
        benchmark::DoNotOptimize(c->Kommutation[1].Nx[40]);
    }
}
BENCHMARK(BM_BuildGrundlagTabel)->Unit(benchmark::kMicrosecond);

void BM_CalcGrundformer(benchmark::State& state) {
    auto c = std::make_unique<BenchCase>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c->Head();
        c->Prognose.FejlAntal = 0;
        CalcGrundformer(c->Kommutation, c->Faktor, c->Kunde, c->Ydelser, c->Prognose, c->Selskab,
                        &c->Prognose.FejlAntal);
        benchmark::DoNotOptimize(c->Faktor(1, 41, Vaerdi, 1));
    }
}
BENCHMARK(BM_CalcGrundformer)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
