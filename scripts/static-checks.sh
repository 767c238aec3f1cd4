#!/usr/bin/env bash
# clang-tidy (the checks in .clang-tidy) and cppcheck over our own sources, read with the
# compile database of a configured build, so both see the flags and include paths the compiler
# sees. Files that the build generates (moc, rcc) are not ours and are not checked; Qt and the
# standard library are system headers. Exits non-zero on any finding.
#
#   bash scripts/static-checks.sh [BUILD_DIR]       default build/release, configured and built
#                                                    (cppcheck wants every file of the database)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
database=$build/compile_commands.json
[[ -f $database ]] || { echo "static-checks: no $database (configure $build first)" >&2; exit 2; }
jobs=$(nproc)
status=0

# Our translation units: those of the database that live in the repository's source folders.
# They also go, without the folders where moc writes, into a database of cppcheck's own (below).
mkdir -p "$build/cppcheck"
mapfile -t sources < <(python3 - "$database" "$PWD" "$build/cppcheck/compile_commands.json" <<'PY'
import json, os, shlex, sys
database, root, for_cppcheck = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
ours = ("core", "cli", "ui", "app", "web", "tests", "bench", "fuzz", "packaging")
seen, entries = set(), []
for entry in json.load(open(database)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if relative.split(os.sep)[0] in ours and path not in seen:
        seen.add(path)
        print(relative)
        words = entry.get("arguments") or shlex.split(entry["command"])
        entry.pop("command", None)
        entry["arguments"] = [w for w in words if not (w.startswith("-I") and "_autogen" in w)]
        entries.append(entry)
json.dump(entries, open(for_cppcheck, "w"), indent=1)
PY
)
[[ ${#sources[@]} -gt 0 ]] || { echo "static-checks: no sources of ours in $database" >&2; exit 2; }
echo "static-checks: ${#sources[@]} files from $database"

echo "---- clang-tidy"
tidy_logs=$(mktemp -d)
trap 'rm -rf "$tidy_logs"' EXIT
# shellcheck disable=SC2016  # the single-quoted script expands its own arguments
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
    log="$1/$(printf %s "$2" | tr / _).log"
    clang-tidy -p "$0" --quiet "$2" >"$log" 2>&1 || printf "%s\n" "$2" >>"$1/failed"
' "$build" "$tidy_logs" || true
if [[ $(find "$tidy_logs" -name '*.log' | wc -l) -ne ${#sources[@]} ]]; then
    echo "static-checks: clang-tidy did not run on every file" >&2
    exit 2
fi
# clang-tidy counts what it suppressed in system headers; only findings are worth printing.
cat "$tidy_logs"/*.log | grep -v -E \
    -e '^[0-9]+ (warnings?|errors?)( and [0-9]+ (warnings?|errors?))? generated\.$' \
    -e '^Suppressed [0-9]+ warnings' -e '^Use -header-filter=' -e '^Use -system-headers' || true
if [[ -s $tidy_logs/failed ]]; then
    echo "clang-tidy: findings in $(wc -l <"$tidy_logs/failed") files"
    status=1
else
    echo "clang-tidy: clean"
fi

echo "---- cppcheck"
# cppcheck reads our translation units only, and without the folders where moc writes: the
# window tests include their moc output, which is Qt's code and which cppcheck, reading none of
# Qt's headers, cannot parse (it would stop at its first line and skip the whole test). A header
# it cannot find is only information, not a finding. The suppressions keep findings in system
# headers out, and missingIncludeSystem is only cppcheck noting that it did not read them.
if cppcheck --project="$build/cppcheck/compile_commands.json" \
    --enable=warning,performance,portability --std=c++20 --library=qt --library=googletest \
    --inline-suppr --error-exitcode=1 --quiet -j "$jobs" \
    --cppcheck-build-dir="$build/cppcheck" \
    --suppress=missingIncludeSystem --suppress='*:/usr/include/*' \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]'; then
    echo "cppcheck: clean"
else
    echo "cppcheck: findings above"
    status=1
fi

[[ $status -eq 0 ]] && echo "static-checks: clean" || echo "static-checks: FAILED"
exit "$status"
