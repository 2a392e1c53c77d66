#!/usr/bin/env bash
# Runs the screen tests on a virtual X server of their own, at a scale factor.
# usage: run.sh SCALE SCREEN_TESTS [gtest arguments]
set -euo pipefail
scale="$1"; shift
tests="$1"; shift
# The same screen in logical pixels at every scale.
width=$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s }')
height=$(awk -v s="$scale" 'BEGIN { printf "%d", 768 * s }')
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" SDL_AUDIODRIVER=dummy
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
exec xvfb-run -a -s "-screen 0 ${width}x${height}x24 -nolisten tcp" "$tests" "$@"
