#!/usr/bin/env bash
# The identity test: generates the requests, then sets the wasm module's replies under Node
# beside the native twin's. Exit 77 (skipped) only when Node is missing.
# Uso: run_identita.sh GENERATORE SOSTRA_CAPI_NATIVO SOSTRA_WASM [NUMERO]
set -euo pipefail
generatore="$1" nativo="$2" wasm="$3" numero="${4:-100000}"
if ! command -v node >/dev/null; then
    echo "identita: node is not installed: the wasm module cannot be run, test skipped"
    exit 77
fi
richieste="$(mktemp)"
trap 'rm -f "$richieste"' EXIT
"$generatore" 2000 "$numero" >"$richieste"
node "$(dirname "$0")/identita.mjs" "$nativo" "$wasm" "$richieste"
