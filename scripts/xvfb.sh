# shellcheck shell=bash
# Sourced, not run. start_xvfb starts a private X server on a free display and exports DISPLAY;
# stop_xvfb ends it (call it from the caller's EXIT trap). -noreset keeps the server up between
# the programs that come and go on it: a reset refuses connections for a moment.
start_xvfb() {
    xvfb_dir=$(mktemp -d)
    exec {xvfb_fd}>"$xvfb_dir/display"
    Xvfb -displayfd "$xvfb_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset \
        >"$xvfb_dir/log" 2>&1 &
    xvfb_pid=$!
    exec {xvfb_fd}>&-
    for _ in $(seq 100); do
        [[ -s $xvfb_dir/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $xvfb_dir/display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$xvfb_dir/log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$xvfb_dir/display")"
    export DISPLAY
}

stop_xvfb() {
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [[ -n ${xvfb_dir:-} ]] && rm -rf "$xvfb_dir"
    return 0
}
