// The number conversions against the standard library's, on the same figures: the core
// does more (separators, grouping, rounding halves away from zero on the exact value), so
// the standard library is the floor to measure against.
//
// Only results go through DoNotOptimize. The core is a separately compiled library, so no
// input can be folded away; and benchmark 1.7's DoNotOptimize on a double input (its "+m,r"
// constraint) made GCC 12 pass a stack slot that nothing had written instead of the figure.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "sostra/core.hpp"

namespace {

const sostra::Separatori kItalian{",", "."};

// The same six numbers, as a user types them in an Italian locale and in C form.
constexpr std::array<std::string_view, 6> kItalianTexts{"30", "1.250,5",     "16",
                                                        "-3", "1234567,891", "0,125"};
constexpr std::array<std::string_view, 6> kCTexts{"30", "1250.5",      "16",
                                                  "-3", "1234567.891", "0.125"};

// The worked figures of the number format and of a whole column check.
constexpr std::array<double, 12> kFigures{2200.0,
                                          5459.4,
                                          8.0384,
                                          1234567.891,
                                          0.125,
                                          0.0,
                                          -45.678,
                                          16.076800000000002,
                                          59.49999999999999,
                                          1500.0,
                                          861.4985940342945,
                                          57.4332396022863};

void BM_ConvertiNumero(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        for (std::string_view text : kItalianTexts) {
            auto value = sostra::ConvertiNumero(text, kItalian);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kItalianTexts.size()));
}
BENCHMARK(BM_ConvertiNumero);

void BM_FromChars(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        for (std::string_view text : kCTexts) {
            double value = 0.0;
            auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCTexts.size()));
}
BENCHMARK(BM_FromChars);

void BM_FormatoCifre(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        for (double figure : kFigures) {
            auto text = sostra::FormatoCifre(figure, kItalian);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFigures.size()));
}
BENCHMARK(BM_FormatoCifre);

void BM_ToChars(benchmark::State& state) {
    std::array<char, 64> buffer{};
    for ([[maybe_unused]] auto _ : state) {
        for (double figure : kFigures) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), figure,
                                        std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFigures.size()));
}
BENCHMARK(BM_ToChars);

}  // namespace
