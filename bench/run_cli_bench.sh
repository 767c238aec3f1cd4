#!/usr/bin/env bash
# The batch tool sostra2000-verifica on generated spreadsheets, in one run, on one core:
#  - throughput: the whole tool over 1,000,000 rows against a loop that calls VerificaPilastro
#    on the same rows held in memory (aim: at most 1.5x);
#  - memory: the tool's peak resident memory at 1,000,000 rows against 100,000 (aim: at most
#    1.2x, streaming);
#  - the CSV reader against libcsv reading the same file (why the tool has its own reader).
# Usage: run_cli_bench.sh [BUILD_DIR]        default build/release, built in Release
# It reports and never fails on a missed aim: the aims are printed with MISSED beside them.
set -euo pipefail

build="${1:-build/release}"
tool="$build/cli/sostra2000-verifica"
bench="$build/bench/cli_bench"
for binary in "$tool" "$bench"; do
    if [[ ! -x "$binary" ]]; then
        echo "run_cli_bench.sh: no $binary (build it in Release first)" >&2
        exit 2
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" genera 1000000 "$work/1m.csv"
"$bench" genera 100000 "$work/100k.csv"

python3 - "$tool" "$bench" "$work" <<'PY'
import os
import resource
import subprocess
import sys
import time

tool, bench, work = sys.argv[1:4]
big, small = os.path.join(work, "1m.csv"), os.path.join(work, "100k.csv")

def run_tool(path):
    """CPU seconds (user + system), wall seconds and peak RSS (KiB) of one run of the tool."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    # taskset keeps the run on one core where it is available.
    command = [tool, "--locale", "it_IT.UTF-8", "-o", os.path.join(work, "out.csv"), path]
    if os.path.exists("/usr/bin/taskset"):
        command = ["taskset", "-c", "0"] + command
    status = subprocess.run(command, stderr=subprocess.DEVNULL).returncode
    wall = time.monotonic() - start
    if status not in (0, 1, 2):
        sys.exit(f"run_cli_bench.sh: the tool ended with {status}")
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall, after.ru_maxrss

def peak_rss(path):
    """Peak RSS (KiB) of one run, measured in a child of its own so that maxima do not mix."""
    code = ("import resource,subprocess,sys;"
            "subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL);"
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", code, tool, "--locale", "it_IT.UTF-8", path],
                         capture_output=True, text=True, check=True).stdout
    return int(out.strip())

def run_loop():
    """CPU seconds of the VerificaPilastro loop over the same rows (best of its three)."""
    command = [bench, "ciclo", big]
    if os.path.exists("/usr/bin/taskset"):
        command = ["taskset", "-c", "0"] + command
    return float(subprocess.run(command, capture_output=True, text=True,
                                check=True).stdout.split()[0])

# The two side by side, in turns, so that a busy spell of the machine weighs on both alike;
# the best of each is the figure least disturbed by other work.
loops, runs = [], []
for _ in range(3):
    loops.append(run_loop())
    runs.append(run_tool(big))
loop = min(loops)
cpu = min(r[0] for r in runs)
wall = min(r[1] for r in runs)
ratio = cpu / loop
print(f"1,000,000 rows: VerificaPilastro loop {loop:.3f} s CPU; "
      f"sostra2000-verifica {cpu:.3f} s CPU, {wall:.3f} s wall (best of 3, in turns)")
print(f"  {1e6 / cpu:,.0f} rows/s on one core")
verdict = "" if ratio <= 1.5 else "  MISSED"
print(f"sostra2000-verifica/VerificaPilastro loop: {ratio:.2f}x (aim <= 1.5x){verdict}")

rss_small, rss_big = peak_rss(small), peak_rss(big)
rss_ratio = rss_big / rss_small
verdict = "" if rss_ratio <= 1.2 else "  MISSED"
print(f"peak RSS: {rss_small / 1024:.1f} MiB at 100,000 rows, {rss_big / 1024:.1f} MiB at "
      f"1,000,000 rows: {rss_ratio:.2f}x (aim <= 1.2x){verdict}")

ours, libcsv, records, _ = subprocess.run([bench, "lettori", big], capture_output=True,
                                          text=True, check=True).stdout.split()
size = os.path.getsize(big) / 1e6
print(f"reading {size:.0f} MB ({int(records):,} records): LettoreCsv {float(ours):.3f} s, "
      f"libcsv {float(libcsv):.3f} s CPU ({float(libcsv) / float(ours):.1f}x)")
PY
