#!/usr/bin/env bash
# Times the PDF of the worked example's report against its aim of 150 ms, for the first PDF of
# a run and for the ones after it. Reports and never fails on a missed aim.
# Usage: run_report_bench.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."

bench=${1:-build/release}/bench/report/report_bench
[[ -x $bench ]] || { echo "run_report_bench.sh: no $bench (build it in Release first)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A first PDF is first only once per process: five processes, one each.
for run in 1 2 3 4 5; do
    "$bench" --benchmark_format=json --benchmark_filter=BM_FirstPdf >"$out/first$run.json" 2>/dev/null
done
"$bench" --benchmark_format=json --benchmark_filter='BM_Pdf$' --benchmark_repetitions=5 \
    >"$out/steady.json" 2>/dev/null

python3 - "$out" <<'PY'
import glob
import json
import statistics
import sys

AIM_MS = 150
runs = []
for path in glob.glob(sys.argv[1] + "/*.json"):
    with open(path) as f:
        runs += [b for b in json.load(f)["benchmarks"] if b.get("run_type") == "iteration"]
for name, label in (("BM_FirstPdf", "first PDF of a run"), ("BM_Pdf", "every PDF after it")):
    times = [b["real_time"] for b in runs if b["run_name"].split("/")[0] == name]
    median = statistics.median(times)
    verdict = "met" if median < AIM_MS else "MISSED"
    print(f"report PDF, {label}: median {median:.1f} ms of {len(times)} runs "
          f"(aim < {AIM_MS} ms: {verdict})")
PY
