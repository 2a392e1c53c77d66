#!/usr/bin/env bash
# Builds the web edition with Emscripten (the wasm preset): the rules, the
# headless driver and their tests for Node in build/wasm, and the static
# folder build/web.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "${BAMSO_JOBS:-$(nproc)}"
