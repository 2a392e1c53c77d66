#!/usr/bin/env bash
# node-gtest.sh NATIVE SCRIPT.js: runs a test program built for Node and
# checks that it holds the very same tests as its native build, every one
# run and passed. A test missing from either side, a test that fails, or a
# run that ends early fails the check.
set -euo pipefail
native=$1
script=$2

names() { awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'; }
expected=$("$native" --gtest_list_tests | names)
listed=$(node "$script" --gtest_list_tests | names)
if [ "$expected" != "$listed" ]; then
  echo "the tests for Node differ from the native ones:"
  diff <(echo "$expected") <(echo "$listed") || true
  exit 1
fi

count=$(echo "$expected" | grep -c .)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
node "$script" --gtest_color=no >"$out" 2>&1 || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "node $script ended with status $status"
  exit 1
fi
if ! grep -Eq "^\[  PASSED  \] $count tests?\.$" "$out"; then
  echo "expected all $count tests to pass under Node"
  exit 1
fi
echo "all $count tests passed under Node, as in the native build"
