#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#   tools/play.sh --web [PORT]  builds the web edition instead (build/web) and
#                               serves it on 127.0.0.1 (port 8080, or a free one
#                               when that is taken); open the address it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  tools/web/build.sh
  exec python3 tools/web/serve.py build/web "${2:-8080}"
fi
cmake --preset default >/dev/null
# Only the game and what it needs (its sounds, help and sound module): the
# test programs take minutes more and are the test command's business.
cmake --build --preset default --target bamso
exec build/default/bin/bamso
