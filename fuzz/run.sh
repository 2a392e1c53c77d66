#!/usr/bin/env bash
# Runs one fuzz target as the test suite does:
#   run.sh BINARY NAME SECONDS WORK_DIR
# First every input of its committed corpus (fuzz/corpus/NAME) is replayed;
# then it fuzzes for SECONDS, starting from that corpus, with its dictionary.
# New inputs go to WORK_DIR, never into the tree; an input that crashes is
# written into the corpus folder (crash-*, leak-*, timeout-*, oom-*), where it
# is replayed from then on once committed, and printed in base64 so that it
# can be had from a CI log too.
set -uo pipefail
bin=$1 name=$2 seconds=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
# The longest input each target is given.
declare -A max_lens=([wav_check]=65536 [sim_lines]=8192 [json]=16384)
max_len=${max_lens[$name]:?no such fuzz target: $name}
# The decoder is a system library, built without coverage: comparing its
# output with the check's count is what leads the WAV target towards a sound
# that decodes to more than counted, so that comparison's operands count as
# progress too.
declare -A extras=([wav_check]=-use_value_profile=1)
corpus=$here/corpus/$name
dict=$here/$name.dict
mkdir -p "$work/$name"

# Sanitizer reports end the run with a non-zero status.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1
options=(-max_len="$max_len" -timeout=20 -rss_limit_mb=3072 -artifact_prefix="$corpus/"
         -print_final_stats=1)
[ -f "$dict" ] && options+=(-dict="$dict")
[ -n "${extras[$name]:-}" ] && options+=("${extras[$name]}")

show_new_artifacts() {
  local f
  for f in "$corpus"/crash-* "$corpus"/leak-* "$corpus"/timeout-* "$corpus"/oom-* "$corpus"/slow-unit-*; do
    [ -e "$f" ] || continue
    [ "$f" -nt "$stamp" ] || continue
    echo "== kept as a regression case: $f ($(stat -c %s "$f") bytes), base64:"
    base64 "$f"
  done
}
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT

echo "== $name: replaying $(find "$corpus" -type f | wc -l) committed inputs"
if ! "$bin" "${options[@]}" -runs=0 "$corpus"; then
  echo "== $name: a committed input fails"
  exit 1
fi

echo "== $name: fuzzing for $seconds s"
"$bin" "${options[@]}" -max_total_time="$seconds" "$work/$name" "$corpus"
status=$?
show_new_artifacts
if [ $status -ne 0 ]; then
  echo "== $name: the fuzzer found a failing input (exit $status)"
  exit 1
fi
