#!/usr/bin/env bash
# The real game on a virtual X screen against what a player's machine may
# hold, each case behind a watchdog so that a hang fails instead of blocking:
#
#  - Star.wav is a pipe nobody writes to, or a link to /dev/zero: reading the
#    letter brings an error box within 2 s, and the game still answers (Bamso
#    walks after a click, File > Close ends it with exit code 0).
#  - The help's scratch folder: gone after File > Close, and gone when the X
#    server dies under the game (Qt then ends the program with exit()).
#  - The help window fits the screen: 640x480, and 1024x768 at scale 2.
#
# Each case runs its own Xvfb, started here. Screenshots and the game's
# output are kept in <build-dir>/hostile.
#
# usage: hostile.sh --build-dir DIR
set -uo pipefail

build_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="$2"; shift 2 ;;
    *) echo "hostile.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$build_dir" ] || { echo "usage: hostile.sh --build-dir DIR" >&2; exit 2; }
build_dir=$(cd "$build_dir" && pwd)
bin="$build_dir/bin"
out="$build_dir/hostile"
rm -rf "$out" && mkdir -p "$out"

for tool in Xvfb xdotool xprop import compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: the tool '$tool' is missing (tools/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/bamso-hostile.XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" TERM INT

checks=0 failures=0 case_name=""
ok() { checks=$((checks + 1)); echo "   ok: $case_name: $*"; }
bad() {
  failures=$((failures + 1))
  echo "FAIL: $case_name: $*" >&2
  [ -s "$work/game.log" ] && sed 's/^/      game: /' "$work/game.log" >&2
  return 1
}

# A program directory of its own: the game finds its sounds and help beside
# its real path, so the executable is copied, not linked.
make_program() {
  rm -rf "$work/prog" && mkdir -p "$work/prog/SOUND"
  cp "$bin/bamso" "$bin/libbamso_sdlsound.so" "$bin/Bamso.qhc" "$bin/Bamso.qch" "$work/prog/" &&
    cp "$bin/SOUND/Star.wav" "$bin/SOUND/oklaski.wav" "$work/prog/SOUND/"
}

start_x() { # WIDTHxHEIGHT
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local tries
  for tries in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { bad "Xvfb did not start"; return 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
}

stop_x() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

start_game() { # [env assignments...]
  # The watchdog: whatever happens, the game is gone after 60 s.
  env HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
    TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$@" \
    timeout -s KILL 60 "$work/prog/bamso" >"$work/game.log" 2>&1 &
  game_pid=$!
  local tries
  for tries in $(seq 1 150); do
    kill -0 "$game_pid" 2>/dev/null || { bad "the game ended before showing its window"; return 1; }
    main_window=$(xdotool search --onlyvisible --name '^Zovazo Bamso$' 2>/dev/null | head -n 1)
    [ -n "$main_window" ] && return 0
    sleep 0.2
  done
  bad "no game window after 30 s"
}

# The message boxes on the screen: visible dialog windows.
dialogs() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Zovazo Bamso$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$w"
  done
}

# The park, above the chamber.
scene_shot() { import -window root -crop 1024x250+0+20 +repage "$out/$1.png"; }

# Right-clicks the letter in the park and chooses "Take", which plays the
# star chime; `chosen` is when the choice was made, in nanoseconds.
read_letter() {
  xdotool mousemove --sync 830 189 click 3 && sleep 0.3 && chosen=$(date +%s%N) && xdotool key Down Return
}

# Waits up to `tenths` tenths of a second for `count` boxes.
wait_boxes() { # COUNT TENTHS
  local tries
  for tries in $(seq 1 "$2"); do
    [ "$(dialogs | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

close_game() {
  xdotool windowfocus --sync "$main_window" 2>/dev/null || xdotool windowfocus "$main_window"
  xdotool key --clearmodifiers alt+f && sleep 0.3 && xdotool key c
  local tries
  for tries in $(seq 1 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    import -window root "$out/$case_name-not-closed.png"
    bad "still running 5 s after File > Close"
    return 1
  fi
  wait "$game_pid"
  local rc=$?
  game_pid=""
  [ $rc -eq 0 ] || { bad "File > Close ended the game with exit code $rc"; return 1; }
  ok "File > Close ends the game with exit code 0"
}

# --- a sound file that is not a file -------------------------------------
sound_case() { # NAME MAKE-COMMAND...
  case_name=$1
  shift
  make_program || { bad "cannot lay out the program"; return; }
  rm -f "$work/prog/SOUND/Star.wav"
  "$@" || { bad "cannot make Star.wav"; return; }
  start_x 1024x768 || return
  start_game || { stop_x; return; }
  sleep 1
  read_letter
  if wait_boxes 1 20; then
    ok "an error box $(( ($(date +%s%N) - chosen) / 1000000 )) ms after the letter was read"
  else
    import -window root "$out/$case_name-no-box.png"
    bad "no error box within 2 s of reading the letter (see $out/$case_name-no-box.png)"
    stop_x
    return
  fi
  import -window root "$out/$case_name-box.png"
  xdotool key Return
  local tries
  for tries in $(seq 1 20); do [ -z "$(dialogs)" ] && break; sleep 0.1; done
  [ -z "$(dialogs)" ] || { bad "the box does not go away with Enter"; stop_x; return; }
  # Still answering: a click on the path, and Bamso walks there.
  scene_shot "$case_name-before-walk"
  xdotool mousemove --sync 150 230 click 1
  sleep 1.5
  scene_shot "$case_name-walked"
  local changed
  changed=$(compare -metric AE -fuzz 2% "$out/$case_name-before-walk.png" "$out/$case_name-walked.png" null: 2>&1)
  if [[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 0 ]; then
    ok "the game still answers: Bamso walks after a click ($changed pixels of the park changed)"
  else
    bad "the park did not change after a click ($changed): the game does not answer"
    stop_x
    return
  fi
  close_game
  stop_x
}

sound_case pipe mkfifo "$work/prog/SOUND/Star.wav"
sound_case dev-zero ln -s /dev/zero "$work/prog/SOUND/Star.wav"

# --- the help's scratch folder ----------------------------------------------
open_help() {
  xdotool windowfocus --sync "$main_window" 2>/dev/null || xdotool windowfocus "$main_window"
  xdotool key F1
  local tries
  for tries in $(seq 1 100); do
    help_window=$(xdotool search --onlyvisible --name '^Zovazo Bamso Help$' 2>/dev/null | head -n 1)
    [ -n "$help_window" ] && return 0
    sleep 0.2
  done
  import -window root "$out/$case_name-no-help.png"
  bad "no help window 20 s after F1"
}

scratch_folders() { find "$work/tmp" -maxdepth 1 -name 'bamso-help-*' 2>/dev/null; }

help_folder_case() { # NAME HOW-IT-ENDS
  case_name=$1
  make_program || { bad "cannot lay out the program"; return; }
  rm -rf "$work/tmp" && mkdir -p "$work/tmp"
  start_x 1024x768 || return
  start_game || { stop_x; return; }
  open_help || { stop_x; return; }
  [ -n "$(scratch_folders)" ] || { bad "the help made no folder in TMPDIR"; stop_x; return; }
  ok "the help is open, its folder in TMPDIR"
  case "$2" in
    close)
      close_game
      stop_x
      ;;
    display-lost)
      stop_x
      local tries
      for tries in $(seq 1 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 "$game_pid" 2>/dev/null; then bad "the game still runs 10 s after its display went"; return; fi
      wait "$game_pid"
      ok "the game ended (exit code $?) when its display went"
      game_pid=""
      ;;
  esac
  local left
  left=$(scratch_folders)
  [ -z "$left" ] && ok "no scratch folder left behind" || bad "left behind: $left"
}

help_folder_case help-folder-close close
help_folder_case help-folder-display-lost display-lost

# --- the help window on small screens ----------------------------------------
help_size_case() { # NAME SCREEN [env...]
  case_name=$1
  local screen=$2
  shift 2
  make_program || { bad "cannot lay out the program"; return; }
  start_x "$screen" || return
  start_game "$@" || { stop_x; return; }
  open_help || { stop_x; return; }
  sleep 0.5
  import -window root "$out/$case_name.png"
  local X Y WIDTH HEIGHT sw sh
  sw=${screen%x*} sh=${screen#*x}
  eval "$(xdotool getwindowgeometry --shell "$help_window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  if [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$sw" ] && [ $((Y + HEIGHT)) -le "$sh" ]; then
    ok "the help window ${WIDTH}x${HEIGHT}+${X}+${Y} lies inside the ${screen} screen"
  else
    bad "the help window ${WIDTH}x${HEIGHT}+${X}+${Y} does not fit the ${screen} screen (see $out/$case_name.png)"
  fi
  close_game
  stop_x
}

help_size_case help-640x480 640x480
help_size_case help-1024x768-scale-2 1024x768 QT_SCALE_FACTOR=2

echo "$checks passed, $failures failed"
[ "$failures" -eq 0 ] && [ "$checks" -gt 0 ]
