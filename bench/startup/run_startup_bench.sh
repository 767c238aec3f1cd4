#!/usr/bin/env bash
# Start-up time and memory of sostra2000 against a bare Qt window of the same size, both under
# one private Xvfb, run alternately. Reports medians and ratios; never fails on a missed aim.
# Usage: run_startup_bench.sh [BUILD_DIR] [RUNS]      (default build/release, 31 runs each)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
runs=${2:-31}
program=$build/app/sostra2000
bare=$build/bench/startup/startup_bare
for binary in "$program" "$bare"; do
    [[ -x $binary ]] || { echo "run_startup_bench.sh: no $binary (build $build first)" >&2; exit 2; }
done

runtime_dir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$runtime_dir"' EXIT
source scripts/xvfb.sh
start_xvfb
# The same settings for both: a real X connection, a private session bus as a desktop has one
# (without it libdbus would launch one through the X server, where dbus-x11 is installed, and
# not elsewhere), accessibility left to that bus, which does not ask for it, the same locale.
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    LANG=it_IT.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime_dir" \
    dbus-run-session -- python3 bench/startup/startup_bench.py "$program" "$bare" "$runs" \
    2> >(grep -v -e '^dbus-daemon\[' >&2)
