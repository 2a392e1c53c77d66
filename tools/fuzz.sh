#!/usr/bin/env bash
# Runs one fuzz target for longer than the test suite does, then keeps in its
# committed corpus (fuzz/corpus/TARGET) the new inputs that reach code the
# corpus did not; commit them to have every later run start from there.
#   tools/fuzz.sh TARGET MINUTES     TARGET: wav_check, sim_lines or json
# An input that fails is kept in the corpus folder as well (crash-*, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET MINUTES (TARGET: wav_check, sim_lines or json)" >&2
  exit 2
fi
target=$1 minutes=$2
tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"
bin=build/fuzz/bin/fuzz_$target
work=build/fuzz/work

export SDL_AUDIODRIVER=dummy
status=0
bash fuzz/run.sh "$bin" "$target" $((minutes * 60)) "$work" || status=$?

echo "== $target: keeping the inputs that add coverage in fuzz/corpus/$target"
before=$(find "fuzz/corpus/$target" -type f | wc -l)
"$bin" -merge=1 -max_len=65536 "fuzz/corpus/$target" "$work/$target" 2>&1 | grep -E "^MERGE-OUTER: [0-9]+ new files" || true
after=$(find "fuzz/corpus/$target" -type f | wc -l)
echo "== $target: corpus $before -> $after inputs"
exit $status
