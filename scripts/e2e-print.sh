#!/usr/bin/env bash
# Prints the calculation report from a built or installed sostra2000 on a real CUPS queue and
# checks the sheet that comes out, driving the program through the accessibility interface as
# scripts/e2e.sh does (tests/e2e/print_sostra.py does the pressing and the reading).
#
# The machine's printing is never touched. This script starts a cupsd of its own, with its
# configuration, spool, cache, logs and socket in a temporary folder, and one cups-pdf queue,
# its default; the program, Qt's print dialog, lp and lpstat reach only that server
# (CUPS_SERVER). cups-pdf reads its settings from /etc/cups/cups-pdf.conf and nowhere else (a
# queue's own file is looked for in /etc/cups too), so the private cupsd runs in a mount
# namespace of its own, where a private copy of that file is bound over it: in there, and only
# in there, cups-pdf writes its PDFs into the temporary folder.
#
#   bash scripts/e2e-print.sh PROGRAM      e.g. build/release/app/sostra2000 or /usr/bin/sostra2000
#   E2E_CASES="print_report"               runs only the cases named
set -euo pipefail

program=$(command -v "${1:?usage: e2e-print.sh PROGRAM}" || true)
[[ -n $program && -x $program ]] || { echo "e2e-print: no program at ${1}" >&2; exit 2; }
program=$(realpath "$program")
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
driver=tests/e2e/print_sostra.py
# Debian's own interpreter: python3-pyatspi and gi live there, not in another python3 on PATH.
python=/usr/bin/python3
case_seconds=${E2E_CASE_SECONDS:-120}
queue=SostraPDF
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# A print test that could not print has not passed: say why, and fail.
cannot_run() {
    echo "e2e-print: cannot run: $*"
    echo "e2e-print: 0 passed, 1 failed"
    exit 1
}

[[ $(id -u) -eq 0 ]] ||
    cannot_run "a private cupsd, which runs its filters as lp, in a mount namespace needs root"
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin lp lpstat ipptool unshare mount pdfinfo pdftotext \
    dbus-run-session Xvfb; do
    command -v "$tool" >/dev/null || cannot_run "$tool is missing (bash scripts/install-deps.sh)"
done
[[ -x $backend && -f $ppd ]] ||
    cannot_run "cups-pdf is missing: no $backend or $ppd (printer-driver-cups-pdf)"
[[ -f /etc/cups/cups-pdf.conf ]] ||
    cannot_run "no /etc/cups/cups-pdf.conf to bind the private settings over"

workdir=$(mktemp -d)
cupsd_pid=
stop_cupsd() {
    [[ -n $cupsd_pid ]] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    return 0
}
trap 'stop_cupsd; stop_xvfb; rm -rf "$workdir"' EXIT
# cupsd runs the filters as lp, and they read the job from the spool below: lp must be able to
# walk into the folder.
chmod 0755 "$workdir"
cups="$workdir/cups"
out="$workdir/pdf"
mkdir -p "$cups/etc/ppd" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log" \
    "$cups/cups-pdf-spool" "$cups/gs-tmp" "$out"
socket="$cups/cups.sock"

# Every path cupsd would write to otherwise (/var/spool/cups, /var/cache/cups, /run/cups,
# /var/log/cups, the printcap) is a private one.
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/state/printcap
User lp
Group lp
SystemGroup root
EOF
# Only the socket, no network, no sharing; anyone who can reach the socket may administer the
# server and read every job's name (the socket lies in this script's temporary folder). A job
# that fails is aborted, so that the test sees its end instead of a queue stopped for good.
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Policy default>
  JobPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
# cups-pdf writes every PDF into $out, whoever prints, and keeps its spool, log and
# Ghostscript's scratch files here too.
cat >"$cups/cups-pdf.conf" <<EOF
Out $out
AnonDirName $out
Spool $cups/cups-pdf-spool
Log $cups/log
LogType 3
GSTmp $cups/gs-tmp
Grp lp
EOF

export CUPS_SERVER=$socket
unset PRINTER LPDEST
# shellcheck disable=SC2016  # the single-quoted script expands its own arguments
unshare --mount --propagation private sh -c \
    'mount --bind "$1" /etc/cups/cups-pdf.conf && exec /usr/sbin/cupsd -f -c "$2" -s "$3"' \
    cupsd "$cups/cups-pdf.conf" "$cups/etc/cupsd.conf" "$cups/etc/cups-files.conf" \
    >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -qx 'scheduler is running' && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
    cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null | tail -n 20 | sed 's/^/    /'
    cannot_run "the private cupsd did not start"
fi

# Qt converts nothing: it hands the queue a PDF, which cups-pdf's PostScript chain turns into
# PostScript and back. Poppler's pdftops makes Type 3 fonts of the text that pdftotext cannot
# read back; pdftocairo keeps the fonts and their Unicode.
if ! /usr/sbin/lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo 2>"$cups/log/lpadmin.err" ||
    ! /usr/sbin/lpadmin -d "$queue" 2>>"$cups/log/lpadmin.err"; then
    sed 's/^/    /' "$cups/log/lpadmin.err"
    cannot_run "lpadmin could not add the cups-pdf queue $queue"
fi
lpstat -d | grep -q ": ${queue}\$" || cannot_run "$queue is not the server's default queue"

# The queue itself, before the program: a short text printed with lp must come out as a PDF
# whose text reads back, else a failure below would blame the program for the printing chain.
probe="Sostra 2000: prova della coda di stampa"
echo "$probe" >"$workdir/probe.txt"
lp -d "$queue" -t probe "$workdir/probe.txt" >/dev/null ||
    cannot_run "lp could not send a job to $queue"
for _ in $(seq 300); do
    lpstat -W not-completed -o "$queue" | grep -q . || break
    sleep 0.1
done
probe_pdf=$(find "$out" -name '*.pdf' | head -n1)
if [[ -z $probe_pdf ]] || ! pdftotext "$probe_pdf" - | grep -qF "$probe"; then
    tail -n 20 "$cups/log/error_log" "$cups/log/cups-pdf-${queue}_log" 2>/dev/null | sed 's/^/    /'
    cannot_run "cups-pdf made no readable PDF of a test job${probe_pdf:+ ($probe_pdf)}"
fi
rm -f "$out"/*
echo "e2e-print: cupsd and the cups-pdf queue $queue print (a test job came out as text)"

start_xvfb
display=$DISPLAY
runtime_dir="$workdir/runtime"
home="$workdir/home"
mkdir -m 0700 "$runtime_dir" "$home"

passed=0
failed=0
failures=()
while read -r name locale; do
    if [[ -n ${E2E_CASES:-} && " ${E2E_CASES} " != *" ${name} "* ]]; then
        continue
    fi
    rm -f "$out"/*
    started=$(date +%s%N)
    set +e
    # HOME is private: neither a user's saved print settings nor lpoptions default reach Qt.
    timeout --kill-after=10 "$case_seconds" \
        env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANGUAGE \
        LANG="$locale" DISPLAY="$display" XDG_RUNTIME_DIR="$runtime_dir" HOME="$home" \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        dbus-run-session -- "$python" "$driver" --case "$name" --queue "$queue" --out "$out" \
        "$program" >"$workdir/case.log" 2>&1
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
        [[ $status -eq 124 ]] &&
            echo "e2e-print: ${name} hit the ${case_seconds} s limit" >>"$workdir/case.log"
        echo "FAIL ${name} (${locale}, ${seconds} s, exit ${status})"
        # dbus-daemon's notes on starting the AT-SPI bus are noise here.
        grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' "$workdir/case.log" | sed 's/^/    /'
        echo "    cupsd and cups-pdf said:"
        tail -n 15 "$cups/log/error_log" "$cups/log/cups-pdf-${queue}_log" 2>/dev/null |
            sed 's/^/      /'
    fi
done < <("$python" "$driver" --list)

[[ ${#failures[@]} -gt 0 ]] && printf 'failed: %s\n' "${failures[@]}"
echo "e2e-print: ${passed} passed, ${failed} failed"
[[ $failed -eq 0 ]]
