#!/usr/bin/env bash
# The page's browser tests: Debian's chromium and firefox-esr, headless, driven by
# puppeteer-core, on BUILD_DIR/web/Sostra 2000.html opened from disk. Closes with
# "web: N passed, M failed" and fails on any failure.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 64
fi
radice="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
pagina="${SOSTRA_PAGINA:-$build/web/Sostra 2000.html}"
for necessario in "$pagina" "$build/web/layout.json" "$build/web/sostra-capi-nativo" "$build/cli/sostra2000-verifica"; do
    if [[ ! -e "$necessario" ]]; then
        echo "web-test: missing $necessario: build the release first" >&2
        echo "web: 0 passed, 1 failed"
        exit 1
    fi
done

# puppeteer-core drives the browsers Debian installs; it must fetch none of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
(cd "$radice/tests/web/browser" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

lavoro="$build/web-test"
mkdir -p "$lavoro"
# The desktop's separators, from Qt's own locale data (QtCore only).
# shellcheck disable=SC2046
c++ -std=c++20 -O1 -Wall -Wextra -Werror -fPIC "$radice/tests/web/separatori/separatori_qt.cpp" \
    -o "$lavoro/separatori_qt" $(pkg-config --cflags --libs Qt6Core)
"$lavoro/separatori_qt" it en de fr de-CH es pt-BR it-CH nl pl ru sv ja >"$lavoro/separatori-qt.json"

export SOSTRA_BUILD_DIR="$build" SOSTRA_PAGINA="$pagina"
export SOSTRA_SEPARATORI_QT="$lavoro/separatori-qt.json"
rm -rf "$build/web-shots"
stato=0
node --test --test-concurrency=1 --test-reporter=tap \
    "$radice/tests/web/separatori/separatori.test.mjs" \
    "$radice/tests/web/browser/chromium.test.mjs" \
    "$radice/tests/web/browser/firefox.test.mjs" >"$lavoro/tap.log" 2>&1 || stato=$?
grep -v '^ *# Subtest' "$lavoro/tap.log" | grep -E '^ *(not )?ok |^# [^ ]' || true

passati=$(awk '/^# pass /{n += $3} END {print n + 0}' "$lavoro/tap.log")
falliti=$(awk '/^# fail /{n += $3} END {print n + 0}' "$lavoro/tap.log")
if [[ $stato -ne 0 && $falliti -eq 0 ]]; then
    echo "web-test: node --test ended with status $stato (see $lavoro/tap.log)" >&2
    falliti=1
fi
echo "web: $passati passed, $falliti failed"
[[ $falliti -eq 0 && $passati -gt 0 ]]
