#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build with warnings as errors, and one with AddressSanitizer and
# UndefinedBehaviorSanitizer. Then the fuzz targets, built with clang: each
# replays its committed corpus and fuzzes for about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

# No display and no sound device are needed.
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt's own libraries keep a few process-lifetime allocations.
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0

jobs=$(nproc)
for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

# A failing input is kept in fuzz/corpus/TARGET and printed in base64.
echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
echo "== fuzz tests"
ctest --preset fuzz -j "$jobs"
