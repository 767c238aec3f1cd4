#!/usr/bin/env bash
# Type-checks the page's scripts with TypeScript (strict, JSDoc types), the version pinned in
# package-lock.json; installs it first when it is missing.
set -euo pipefail
cd "$(dirname "$0")"
if [[ ! -x node_modules/.bin/tsc ]]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
node_modules/.bin/tsc -p tsconfig.json
echo "tipi delle pagine: nessun errore"
