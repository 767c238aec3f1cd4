#!/usr/bin/env bash
# Sostra 2000 under a real window manager: Xvfb (1280 x 1024) with openbox on it, and
# tests/e2e/window_manager.py reading the windows from the X server. Where the main window opens
# at scale 1 and 2, and what openbox makes of the secondary windows: the main window's modal
# dialogs, never maximised, and back with the main window if minimised.
#
#   bash scripts/e2e-wm.sh PROGRAM [CASE...]     e.g. build/release/app/sostra2000
#   SOSTRA_SHOTS=DIR bash scripts/e2e-wm.sh ...  also leaves screenshots in DIR
set -euo pipefail

program=$(command -v "${1:?usage: e2e-wm.sh PROGRAM [CASE...]}" || true)
[[ -n $program && -x $program ]] || { echo "e2e-wm: no program at ${1}" >&2; exit 2; }
program=$(realpath "$program")
shift
cd "$(dirname "$0")/.."

workdir=$(mktemp -d)
stop_openbox() {
    [[ -n ${openbox_pid:-} ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    return 0
}
trap 'stop_openbox; stop_xvfb; rm -rf "$workdir"' EXIT
source scripts/xvfb.sh
start_xvfb

mkdir -m 0700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime" HOME="$workdir"
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
openbox_pid=$!
# openbox has taken the screen once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    { echo "e2e-wm: openbox did not start" >&2; cat "$workdir/openbox.log" >&2; exit 1; }

timeout --kill-after=10 "${E2E_WM_SECONDS:-300}" \
    env -u WAYLAND_DISPLAY -u LC_ALL /usr/bin/python3 tests/e2e/window_manager.py "$program" "$@"
