#!/usr/bin/env bash
# tools/play.sh on a fresh copy of the sources shows the game before any test
# program is built: the one build it runs before starting the game makes the
# game and what it needs, and no test program.
#
# A stand-in cmake hands everything to the real one, except that the build is
# only planned (ninja -n) and the game it then starts is a stand-in that notes
# that it was started.
# usage: run.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The files a clone holds, as they are in the working tree.
mkdir "$tmp/clone" "$tmp/bin"
(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar -C "$tmp/clone" -xf -

export PLAY_LOG="$tmp/log" PLAY_PLAN="$tmp/plan" REAL_CMAKE
REAL_CMAKE=$(command -v cmake)
cat >"$tmp/bin/cmake" <<'STANDIN'
#!/usr/bin/env bash
echo "cmake $*" >>"$PLAY_LOG"
if [ "${1:-}" = --build ]; then
  "$REAL_CMAKE" "$@" -- -n >"$PLAY_PLAN"
  mkdir -p build/default/bin
  printf '#!/bin/sh\necho "game started" >>"%s"\n' "$PLAY_LOG" >build/default/bin/bamso
  chmod +x build/default/bin/bamso
  exit 0
fi
exec "$REAL_CMAKE" "$@"
STANDIN
chmod +x "$tmp/bin/cmake"

PATH="$tmp/bin:$PATH" "$tmp/clone/tools/play.sh" >"$tmp/out" 2>&1 || { cat "$tmp/out" >&2; fail "tools/play.sh failed"; }

# Configured, built once, started.
mapfile -t steps < <(sed 's/ .*--build.*/ build/; s/ .*--preset default$/ configure/' "$PLAY_LOG")
[ "${steps[*]}" = "cmake configure cmake build game started" ] ||
  fail "tools/play.sh ran: $(tr '\n' ';' <"$PLAY_LOG") -- not one configure, one build, then the game"

# The test programs: executables linked from objects of tests/ or bench/.
ninja_file="$tmp/clone/build/default/build.ninja"
mapfile -t test_programs < <(grep -E '^build bin/[^:]+: CXX_EXECUTABLE_LINKER' "$ninja_file" |
  grep -E ' (tests|bench)/' | sed -E 's/^build (bin\/[^:]+):.*/\1/')
[ ${#test_programs[@]} -gt 0 ] || fail "no test programs found in $ninja_file"
linked=$(grep -oE 'Linking CXX (executable|shared module) [^ ]+' "$PLAY_PLAN" | awk '{ print $NF }')
echo "linked before the game starts: $(echo $linked)"
grep -qx 'bin/bamso' <<<"$linked" || fail "the build before the game starts does not link the game"
for t in "${test_programs[@]}"; do
  grep -qx "$t" <<<"$linked" && fail "the build before the game starts links the test program $t"
done
grep -q 'sound effects' "$PLAY_PLAN" || fail "the build before the game starts makes no sounds"
grep -q 'help collection' "$PLAY_PLAN" || fail "the build before the game starts makes no help"
echo "ok: the game is built and started first; ${#test_programs[@]} test programs are left to the test command"
