#!/usr/bin/env bash
# same-output.sh NATIVE SCRIPT.js INPUT: plays INPUT through the native
# bamso-sim and through its build for Node reading standard input; the two
# must print the same lines. Prints Node's output for further checks.
set -euo pipefail
native=$1
script=$2
input=$3

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$native" <"$input" >"$dir/native"
node "$script" <"$input" >"$dir/node"
if ! cmp -s "$dir/native" "$dir/node"; then
  echo "bamso-sim under Node prints other lines than the native one:"
  diff "$dir/native" "$dir/node" | head -40
  exit 1
fi
cat "$dir/node"
