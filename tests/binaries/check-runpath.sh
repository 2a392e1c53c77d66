#!/usr/bin/env bash
# Every ELF file the build makes, and every one it installs, may name only
# absolute directories (or ones below $ORIGIN) in its RUNPATH or RPATH. An
# empty or relative entry is read by the loader against the current
# directory: a library planted where a player starts the game would be run.
#
# usage: check-runpath.sh BUILD-DIR
set -uo pipefail
build=${1:?usage: check-runpath.sh BUILD-DIR}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bad=0 checked=0
check_tree() {
  local where=$1 file kind paths entry rest
  while IFS= read -r -d '' file; do
    # Executables and shared objects only: ELF type 2 or 3 at byte 16.
    [ "$(head -c 4 "$file" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    kind=$(od -An -tu1 -j16 -N1 "$file" | tr -d ' ')
    [ "$kind" = 2 ] || [ "$kind" = 3 ] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    # Entries are separated by ':'; an empty one may be first, last or
    # anywhere between.
    rest="$paths:"
    while [ -n "$rest" ]; do
      entry=${rest%%:*}
      rest=${rest#*:}
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *)
          echo "FAIL: $file: RUNPATH \"$paths\" has the entry \"$entry\", which the loader reads against the current directory"
          bad=$((bad + 1))
          break
          ;;
      esac
    done
  done < <(find "$where" -type f -print0)
}

check_tree "$build"
cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install did not work"; exit 1; }
check_tree "$scratch/usr"

echo "$checked ELF files checked, $bad with an empty or relative RUNPATH entry"
[ "$checked" -gt 0 ] || { echo "FAIL: no ELF file found in $build"; exit 1; }
[ "$bad" -eq 0 ]
