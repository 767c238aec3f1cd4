#!/usr/bin/env bash
# Builds the Debian package from a configured and built build directory, checks the desktop
# entry and the AppStream metadata as installed, checks the package with lintian, and installs
# it on this machine with apt-get. Then `bash scripts/e2e.sh /usr/bin/sostra2000` drives the installed program.
#
#   bash scripts/package.sh [BUILD_DIR]        default build/release
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/release}")
[[ -f $build/CPackConfig.cmake ]] || { echo "package: $build has no CPack set-up" >&2; exit 2; }
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "---- the installed tree"
cmake --install "$build" --prefix "$stage/usr" >/dev/null
find "$stage" -type f -printf '  /%P\n' | sort
desktop-file-validate "$stage/usr/share/applications/sostra2000.desktop"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$stage"

echo "---- the Debian package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(find "$build/package" -maxdepth 1 -name 'sostra2000_*.deb' | head -n1)
[[ -n $deb ]] || { echo "package: cpack made no .deb" >&2; exit 1; }
dpkg-deb --field "$deb" Package Version Architecture Section Priority Maintainer Homepage Depends

echo "---- lintian"
# Debian's own checks of the package: any error or warning fails it; information tags are
# shown too. Each override, if one is ever needed, goes in an overrides file with its reason.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$stage/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$stage/lintian.log" || true
[[ $status -eq 0 ]] || { echo "package: lintian found errors or warnings (exit $status)" >&2; exit 1; }
echo "lintian: no error or warning in $(basename "$deb")"
# --reinstall: the same version may be installed already from an earlier run with other files.
# The lock timeout waits for another apt or dpkg run on the machine instead of failing at once.
if ! DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --reinstall \
    -o DPkg::Lock::Timeout=600 "$deb" >"$stage/apt.log" 2>&1; then
    cat "$stage/apt.log" >&2
    echo "package: apt-get could not install $deb" >&2
    exit 1
fi
grep -E '^(Setting up|Unpacking)' "$stage/apt.log" || true
installed=$(dpkg-query -W -f='${Status} ${Version}' sostra2000)
[[ $installed == "install ok installed $(dpkg-deb --field "$deb" Version)" ]] ||
    { echo "package: dpkg reports sostra2000 as '$installed'" >&2; exit 1; }
echo "installed sostra2000 ${installed##* } from $(basename "$deb")"
