#!/usr/bin/env bash
# The page's core in wasm under Node against the native core, checks per second side by side.
# Usage: run_web_bench.sh [BUILD_DIR] [SECONDS]. Reports only; never fails on a missed aim.
set -euo pipefail
build="${1:-build/release}"
secondi="${2:-2}"
nativo="$build/bench/web/web-bench-nativo"
wasm="$build/web/sostra.wasm"
for file in "$nativo" "$wasm"; do
    if [[ ! -e "$file" ]]; then
        echo "run_web_bench.sh: no $file (build the targets web_bench_nativo and sostra_wasm)" >&2
        exit 2
    fi
done
if ! command -v node >/dev/null; then
    echo "run_web_bench.sh: node is not installed: nothing to measure" >&2
    exit 0
fi
node "$(dirname "$0")/web_bench.mjs" "$nativo" "$wasm" "$secondi"
