#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus, so the repository is
# never written. Exits non-zero when any target finds an input that breaks it; that input is
# kept and its path printed.
# Usage: run_fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
    exit 2
fi
build="$1"
seconds="${2:-20}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
targets=(fuzz_valore_iniziale fuzz_converti_numero fuzz_formato_cifre fuzz_verifica_pilastro
    fuzz_verifica_csv fuzz_capi)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$(mktemp -d -t sostra-fuzz-findings.XXXXXX)"

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    if [[ ! -x "$binary" ]]; then
        echo "$target: not built at $binary" >&2
        exit 2
    fi
    corpus="$work/$target"
    mkdir -p "$corpus"
    cp "$here/corpus/$target/"* "$corpus/"
    options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/$target-")
    # The doubles of fuzz_formato_cifre are raw bytes: text pieces would only get in the way.
    # The batch tool reads spreadsheets: the pieces of a CSV file.
    case "$target" in
        fuzz_formato_cifre) ;;
        fuzz_verifica_csv) options+=(-dict="$here/csv.dict") ;;
        *) options+=(-dict="$here/numbers.dict") ;;
    esac

    log="$work/$target.log"
    if "$binary" "${options[@]}" "$corpus" >"$log" 2>&1; then
        executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        progress="$(grep -E '^#[0-9]+' "$log" | tail -n 1)"
        coverage="$(sed -nE 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+\/[^ ]+).*/\1/p' \
            <<<"$progress")"
        echo "$target: ok, ${executions:-?} runs in ${seconds}s, ${coverage:-no coverage line}"
    else
        failed+=("$target")
        echo "$target: FOUND A PROBLEM; the log ends:"
        tail -n 40 "$log" | sed 's/^/    /'
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failing targets: ${failed[*]}; inputs kept in $findings"
    exit 1
fi
rmdir "$findings" 2>/dev/null || true
echo "all ${#targets[@]} targets ran ${seconds}s each without a finding"
