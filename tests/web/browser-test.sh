#!/usr/bin/env bash
# The browser tests: installs their npm packages (puppeteer-core, pngjs) from
# the committed lock file when they are missing, then runs the given test
# files in Node against the static folder build/web/ (or $BAMSO_WEB_DIR).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export BAMSO_WEB_DIR="${BAMSO_WEB_DIR:-$root/build/web}"

# Installed again when the lock file changed since.
stamp="$here/node_modules/.bamso-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$here/package-lock.json" "$stamp"; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$stamp"
fi

cd "$here"
exec node --test "$@"
