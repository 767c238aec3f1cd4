#!/usr/bin/env bash
# Drives a built or installed sostra2000 end to end through the accessibility interface, as a
# screen reader would: a real X server (Xvfb), a private session bus with the AT-SPI bus on it,
# Qt's accessibility bridge switched on, and tests/e2e/drive_sostra.py doing the typing and the
# pressing. Every case runs in a fresh program under a hard time limit, so a hang fails the case
# instead of the whole run.
#
#   bash scripts/e2e.sh PROGRAM        e.g. build/release/app/sostra2000 or /usr/bin/sostra2000
#   E2E_CASES="worked_example esci"    runs only the cases named
set -euo pipefail

program=$(command -v "${1:?usage: e2e.sh PROGRAM}" || true)
[[ -n $program && -x $program ]] || { echo "e2e: no program at ${1}" >&2; exit 2; }
program=$(realpath "$program")
cd "$(dirname "$0")/.."
driver=tests/e2e/drive_sostra.py
# Debian's own interpreter: python3-pyatspi and gi live there, not in another python3 on PATH.
python=/usr/bin/python3
case_seconds=${E2E_CASE_SECONDS:-120}

workdir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$workdir"' EXIT
source scripts/xvfb.sh
start_xvfb
display=$DISPLAY

runtime_dir="$workdir/runtime"
mkdir -m 0700 "$runtime_dir"

passed=0
failed=0
failures=()
while read -r name locale; do
    if [[ -n ${E2E_CASES:-} && " ${E2E_CASES} " != *" ${name} "* ]]; then
        continue
    fi
    started=$(date +%s%N)
    set +e
    timeout --kill-after=10 "$case_seconds" \
        env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANGUAGE \
        LANG="$locale" DISPLAY="$display" XDG_RUNTIME_DIR="$runtime_dir" \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        dbus-run-session -- "$python" "$driver" --case "$name" "$program" \
        >"$workdir/case.log" 2>&1
    status=$?
    set -e
    elapsed_ms=$((($(date +%s%N) - started) / 1000000))
    seconds="$((elapsed_ms / 1000)).$((elapsed_ms % 1000 / 100))"
    if [[ $status -eq 0 ]]; then
        passed=$((passed + 1))
        echo "PASS ${name} (${locale}, ${seconds} s)"
        grep '^  ' "$workdir/case.log" || true
    else
        failed=$((failed + 1))
        failures+=("${name} (${locale})")
        [[ $status -eq 124 ]] && echo "e2e: ${name} hit the ${case_seconds} s limit" >>"$workdir/case.log"
        echo "FAIL ${name} (${locale}, ${seconds} s, exit ${status})"
        # dbus-daemon's notes on starting the AT-SPI bus are noise here.
        grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' "$workdir/case.log" | sed 's/^/    /'
    fi
done < <("$python" "$driver" --list)

[[ ${#failures[@]} -gt 0 ]] && printf 'failed: %s\n' "${failures[@]}"
echo "e2e: ${passed} passed, ${failed} failed"
[[ $failed -eq 0 ]]
