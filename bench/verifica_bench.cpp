// One whole check of the worked example: five conversions, two table lookups, the
// arithmetic, six formatted figures and two verdicts.
#include <benchmark/benchmark.h>

#include "sostra/core.hpp"

namespace {

void BM_VerificaPilastro(benchmark::State& state) {
    const sostra::Separatori italian{",", "."};
    const sostra::DatiPilastro dati{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
    for ([[maybe_unused]] auto _ : state) {
        auto esito = sostra::VerificaPilastro(dati, italian);
        benchmark::DoNotOptimize(esito);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerificaPilastro);

}  // namespace
