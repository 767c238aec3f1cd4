#!/usr/bin/env bash
# Builds and runs every test: the release and the sanitizer suites, the fuzz targets for a short
# bounded time, and the core benchmarks (which report their ratios and never fail the run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

section() { printf '\n==== %s ====\n' "$1"; }

# Runs one ctest preset and adds its count to the closing tally.
passed=0
run_ctest() {
    local log
    log=$(mktemp)
    ctest --preset "$1" -j "$jobs" 2>&1 | tee "$log"
    passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
    rm -f "$log"
}

section "Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
run_ctest release

section "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
run_ctest asan

section "Fuzz targets (clang, libFuzzer)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
bash fuzz/run_fuzzers.sh build/fuzz "${SOSTRA_FUZZ_SECONDS:-20}"

section "Core benchmarks"
bash bench/run_core_bench.sh build/release

section "Summary"
echo "tests: ${passed} passed, 0 failed"
