// A design of the worked section at 120 t, for each unknown: one trial check, the derivation's
// figures and texts, and the checks that confirm the proposal. Set beside one whole check by
// run_core_bench.sh.
#include <benchmark/benchmark.h>

#include "sostra/progetto.hpp"

namespace {

void BM_ProgettaPilastro(benchmark::State& state) {
    const sostra::Separatori italian{",", "."};
    const sostra::DatiPilastro dati{"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"};
    const auto incognita = static_cast<sostra::Incognita>(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        auto progetto = sostra::ProgettaPilastro(dati, incognita, italian);
        benchmark::DoNotOptimize(progetto);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgettaPilastro)
    ->Arg(static_cast<int>(sostra::Incognita::NumFer))
    ->Arg(static_cast<int>(sostra::Incognita::AltzSez))
    ->Arg(static_cast<int>(sostra::Incognita::LatoQuadrato));

}  // namespace
