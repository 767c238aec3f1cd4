#!/usr/bin/env bash
# Times the column check and sets it beside the standard library's own conversions.
# Usage: run_core_bench.sh [CORE_BENCH_BINARY | BUILD_DIR] [extra benchmark flags...]
# It reports and never fails on a missed aim: the aims are printed with MISSED beside them.
set -euo pipefail

target="${1:-build/release}"
shift || true
if [[ -d "$target" ]]; then
    target="$target/bench/core_bench"
fi
if [[ ! -x "$target" ]]; then
    echo "run_core_bench.sh: no core_bench at '$target' (build it in Release first)" >&2
    exit 2
fi

json="$(mktemp)"
trap 'rm -f "$json"' EXIT

"$target" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@" >"$json"

python3 - "$json" <<'PY'
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

context = report.get("context", {})
medians = {
    b["run_name"]: b
    for b in report["benchmarks"]
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"
}

def cpu_ns(name):
    b = medians[name]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["cpu_time"] * scale

def ratio_line(label, core, std, aim):
    ratio = cpu_ns(core) / cpu_ns(std)
    verdict = "" if ratio <= aim else "  MISSED"
    print(f"{label}: {ratio:.2f}x (aim <= {aim:g}x){verdict}")

print("median of 5 repetitions, CPU time per item:")
for name, b in medians.items():
    items = b.get("items_per_second")
    per_item = f"{1e9 / items:8.1f} ns" if items else "       ?"
    print(f"  {name:<22}{per_item}")
if context.get("cpu_scaling_enabled"):
    print("  (CPU frequency scaling is on: figures may wander between runs)")
ratio_line("ConvertiNumero/from_chars", "BM_ConvertiNumero", "BM_FromChars", 2)
ratio_line("FormatoCifre/to_chars", "BM_FormatoCifre", "BM_ToChars", 2)

for arg, unknown in (("0", "bars"), ("1", "height"), ("2", "square side")):
    ratio_line(f"ProgettaPilastro ({unknown})/VerificaPilastro", f"BM_ProgettaPilastro/{arg}",
               "BM_VerificaPilastro", 20)

checks = 1e9 / cpu_ns("BM_VerificaPilastro")
verdict = "" if checks > 1e6 else "  MISSED"
print(f"VerificaPilastro: {checks:,.0f} checks/s on one core (aim > 1,000,000){verdict}")
PY
