#!/usr/bin/env bash
# The page's benchmarks: its size, its open time, and the CSV pipeline on 1,000,000 rows.
# Reports only; the aims are printed beside the figures.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 64
fi
radice="$(cd "$(dirname "$0")/../../.." && pwd)"
build="$(cd "$1" && pwd)"
pagina="${SOSTRA_PAGINA:-$build/web/Sostra 2000.html}"

grezzo=$(stat -c %s "$pagina")
compresso=$(gzip -9 -c "$pagina" | wc -c)
echo "page size: $((grezzo / 1024)) KB raw (aim <= 400 KB), $((compresso / 1024)) KB gzipped (aim <= 150 KB)"

export PUPPETEER_SKIP_DOWNLOAD=1
(cd "$radice/tests/web/browser" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
SOSTRA_BUILD_DIR="$build" SOSTRA_PAGINA="$pagina" node "$radice/bench/web/pagina/banco_pagina.mjs"
