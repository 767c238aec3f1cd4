#!/usr/bin/env bash
# Runs the Orca screen reader beside a built or installed sostra2000 and checks what it says
# (tests/e2e/orca_sostra.py): a real X server (Xvfb), a private session bus with the AT-SPI bus
# on it, a private HOME for Orca's settings, and speech switched on with no speech server, so
# that Orca's debug log holds every utterance and nothing is played.
#
#   bash scripts/e2e-orca.sh PROGRAM      e.g. build/release/app/sostra2000 or /usr/bin/sostra2000
set -euo pipefail

program=$(command -v "${1:?usage: e2e-orca.sh PROGRAM}" || true)
[[ -n $program && -x $program ]] || { echo "orca: no program at ${1}" >&2; exit 2; }
program=$(realpath "$program")
cd "$(dirname "$0")/.."

workdir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$workdir"' EXIT
source scripts/xvfb.sh
start_xvfb
mkdir -m 0700 "$workdir/runtime" "$workdir/home" "$workdir/prefs"

set +e
# Speech Dispatcher is pointed at a socket that nothing serves and may not start a server.
timeout --kill-after=10 "${ORCA_SECONDS:-240}" \
    env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANGUAGE \
    LANG=it_IT.UTF-8 HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime" \
    XDG_CONFIG_HOME="$workdir/home/.config" XDG_DATA_HOME="$workdir/home/.local/share" \
    SPEECHD_ADDRESS="unix_socket:$workdir/no-speech-dispatcher" SPEECHD_CMD=/bin/false \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ORCA_WORKDIR="$workdir" \
    dbus-run-session -- /usr/bin/python3 tests/e2e/orca_sostra.py "$program" \
    >"$workdir/run.log" 2>&1
status=$?
set -e
# dbus-daemon's notes on starting the AT-SPI bus are noise here.
grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' "$workdir/run.log" || true
if [[ $status -ne 0 ]]; then
    [[ $status -eq 124 ]] && echo "orca: the run hit its time limit"
    echo "orca: what Orca said:"
    grep -a -o "SPEECH OUTPUT: .*" "$workdir/orca.log" 2>/dev/null | tail -n 60 | sed 's/^/    /'
fi
exit "$status"
