#!/usr/bin/env bash
# Builds the release configuration and starts Sostra 2000.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/app/sostra2000 "$@"
