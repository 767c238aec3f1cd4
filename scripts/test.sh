#!/usr/bin/env bash
# Builds and runs every test: the release suites (the page's core in WebAssembly against the
# native one included), the static checks, the page in Chromium and Firefox ESR, the program
# driven end to end through the accessibility interface, with the Orca screen reader and under
# a window manager (built, then packaged, checked with lintian and installed), the installed
# program's calculation report printed on a private CUPS server's PDF queue, the sanitizer
# suites, the fuzz targets for a short bounded time, and the benchmarks (which report their
# ratios and never fail the run).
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

# Runs a suite that closes with "NAME: N passed, 0 failed" and adds its count to the tally.
run_counted() {
    local name=$1 log
    shift
    log=$(mktemp)
    "$@" 2>&1 | tee "$log"
    passed=$((passed + $(sed -n "s/^${name}: \([0-9]*\) passed, 0 failed\$/\1/p" "$log")))
    rm -f "$log"
}

section "Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
run_ctest release

section "Static checks (clang-tidy, cppcheck)"
bash scripts/static-checks.sh build/release

section "The page in Debian's chromium and firefox-esr, headless (puppeteer-core)"
run_counted web bash scripts/web-test.sh build/release

section "End to end through AT-SPI: the program as built"
run_counted e2e bash scripts/e2e.sh build/release/app/sostra2000

section "Under a window manager (openbox in Xvfb): the program as built"
run_counted e2e-wm bash scripts/e2e-wm.sh build/release/app/sostra2000

section "Debian package: built, checked with lintian, installed, driven end to end, printing"
bash scripts/package.sh build/release
bash scripts/check-cli-package.sh
# The package carries the very page that the browser tests drove.
cmp "build/release/web/Sostra 2000.html" "/usr/share/sostra2000/Sostra 2000.html"
echo "package: /usr/share/sostra2000/Sostra 2000.html is the page as built and tested"
run_counted e2e bash scripts/e2e.sh /usr/bin/sostra2000
run_counted e2e-print bash scripts/e2e-print.sh /usr/bin/sostra2000
run_counted e2e-wm bash scripts/e2e-wm.sh /usr/bin/sostra2000

section "The installed program with the Orca screen reader, from the keyboard"
run_counted orca bash scripts/e2e-orca.sh /usr/bin/sostra2000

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

section "Report benchmark (the PDF of the worked example)"
bash bench/report/run_report_bench.sh build/release ||
    echo "report benchmark: could not run (reported only, not a test)"

section "Batch tool benchmarks (sostra2000-verifica against VerificaPilastro alone)"
bash bench/run_cli_bench.sh build/release ||
    echo "batch tool benchmark: could not run (reported only, not a test)"

section "Start-up benchmark (sostra2000 against a bare Qt window, under Xvfb)"
bash bench/startup/run_startup_bench.sh build/release ||
    echo "start-up benchmark: could not run (reported only, not a test)"

section "The page's benchmarks: the core in WebAssembly against the native core, size, opening, CSV"
bash bench/web/run_web_bench.sh build/release ||
    echo "WebAssembly benchmark: could not run (reported only, not a test)"
bash bench/web/pagina/run_page_bench.sh build/release ||
    echo "page benchmark: could not run (reported only, not a test)"

section "Summary"
echo "tests: ${passed} passed, 0 failed"
