#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian 12 packages the build, the program and the tests need
# and the machine does not have yet. Nothing is installed when everything is already there.
set -euo pipefail

packages=(
    # toolchains and build
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    # Qt 6 Widgets and SVG, as Debian ships them
    qt6-base-dev qt6-svg-dev libgl-dev
    # the batch tool sostra2000-verifica: its command line (CLI11), and libcsv, against which its
    # CSV reader is tested
    libcli11-dev libcsv-dev
    # the fonts the windows are laid out with (metric-compatible with Arial and Times New Roman)
    fonts-liberation fonts-dejavu-core
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # the calculation report: Qt's Italian texts for its dialogs, and poppler's tools, with which
    # the tests read its PDF back
    qt6-translations-l10n poppler-utils
    # a real X server for running the program without a desktop, a window manager on it, the X
    # tools that read and work its windows, and screenshots (import)
    xvfb xauth openbox xdotool x11-utils imagemagick
    # libxcb, with which the program tries the X display before Qt does
    libxcb1-dev
    # the end-to-end test: a private session bus, the accessibility bus, and Debian's python3
    # with its AT-SPI bindings
    dbus-daemon at-spi2-core python3-pyatspi
    # the screen reader that the program is tried with, and the keyboard that drives it
    orca xdotool
    # the report's print test: a private CUPS server and its client tools, ipptool to follow a
    # job, and the cups-pdf queue it prints to (which brings Ghostscript; poppler's pdftocairo
    # turns the program's PDF into PostScript for it with the fonts intact)
    cups-daemon cups-client cups-ipp-utils printer-driver-cups-pdf
    # the Debian package (CPack reads the binary with file, dpkg-shlibdeps computes its
    # dependencies) and the checks of its desktop entry and metadata
    file dpkg-dev appstream desktop-file-utils
    # Debian's checks of the built package, and man(1) reading the manual page as lintian does
    lintian man-db
    # the page: the core for wasm32-wasi by Debian's clang 14 and its libraries, fast_float for
    # reading doubles where libc++ 14 has no from_chars, and the browsers it is tested in
    wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14
    libfast-float-dev chromium firefox-esr
    # the exporter that writes the windows' layout tables for the page as JSON, and its test;
    # the page's C interface tests: a strict JSON parser that holds the replies to the grammar
    nlohmann-json3-dev
    # static checks
    clang-tidy cppcheck
)
if [[ $# -gt 0 ]]; then
    packages+=("$@")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
