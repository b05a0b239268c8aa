// The clipboard mass calculation over generated rows of the default case (about
// 1 % of them with a bad cell), beside the bare calculation of the same rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "exchange/Masse.h"
#include "format/Format.h"

namespace {

void StandardSag() {
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    ResetKunde(Selskab);
    VisningsMode = 0;
}

// Typical rows: the default case with other birth dates, sums and premiums.
std::string Raekker(int antal) {
    StandardSag();
    std::string s;
    for (int i = 0; i < antal; ++i) {
        Kunde.Fodt1 = TDato{1 + i % 28, 1 + i % 12, 1955 + i % 30};
        Kunde.Premie = static_cast<float>(1500 + 10 * (i % 200));
        Ydelser[1].Sum = static_cast<float>(100000 + 1000 * (i % 300));
        std::string r = BuildKopierKundeLinje(Kunde, Ydelser);
        for (char& c : r)
            if (c == ';') c = '\t';
        if (i % 100 == 50) {
            // a bad premium cell (cell 9)
            std::size_t p = 0;
            for (int c = 1; c < 9; ++c) p = r.find('\t', p) + 1;
            r.replace(p, r.find('\t', p) - p, "1250.50");
        }
        s += r + "\r\n";
    }
    StandardSag();
    return s;
}

void BM_Masseberegning(benchmark::State& state) {
    const std::string tekst = Raekker(static_cast<int>(state.range(0)));
    TMasseUdfald u;
    for (auto _ : state) {
        StandardSag();
        std::string ud = RunMasseberegning(tekst, u);
        benchmark::DoNotOptimize(ud.data());
    }
    state.counters["raekker"] = static_cast<double>(u.Beregninger);
    state.counters["ikke_regnet"] = static_cast<double>(u.IkkeRegnet);
}

// The same rows' calculations alone: the cases read beforehand.
void BM_RunBeregningSammeRaekker(benchmark::State& state) {
    const std::string tekst = Raekker(static_cast<int>(state.range(0)));
    struct Sag {
        TKunde k;
        TYdelser y;
    };
    std::vector<std::unique_ptr<Sag>> sager;
    TMasseUdfald u;
    StandardSag();
    RunMasseberegning(tekst, u, {}, [&] {
        sager.push_back(std::make_unique<Sag>(Sag{Kunde, Ydelser}));
        Prognose.FejlAntal = 0;
    });
    for (auto _ : state) {
        StandardSag();
        for (const auto& s : sager) {
            Kunde = s->k;
            Ydelser = s->y;
            Prognose.FejlAntal = 0;
            RunBeregning(0);
        }
        benchmark::DoNotOptimize(Prognose.PremieIalt);
    }
    state.counters["raekker"] = static_cast<double>(sager.size());
}

}  // namespace

BENCHMARK(BM_Masseberegning)->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RunBeregningSammeRaekker)->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond)->Iterations(2);
