#!/usr/bin/env bash
# The game on real desktops, read from the screen.
#
# Starts its own display server and desktop, then the game, and checks what a
# player sees:
#   cover   the game window's outer frame (the window manager's decorations
#           included) lies exactly over the work area, and follows when the
#           panel reserves more space;
#   panel   the whole bottom panel (START, news line, score) is on screen;
#   click   after a click the red marker lies 5 left and 7 up from the
#           pointer (the game's rule), and Bamso walks to the pointer;
#   roles   About, Billboard and the help window belong to the game window
#           (WM_TRANSIENT_FOR, _NET_WM_WINDOW_TYPE_DIALOG), none of the
#           game's windows can be maximised or sized, About has no close box
#           and Billboard only a close box (_MOTIF_WM_HINTS), a moved game
#           window goes back;
#   about   About opens centred on the game's monitor.
#
# Desktops: openbox and xfwm4 on Xvfb with a test panel that reserves space
# with _NET_WM_STRUT_PARTIAL; weston (headless backend, screenshots through
# its screenshooter; the x11 backend inside Xvfb where a pointer is needed).
# Scales: 1, factor:F (QT_SCALE_FACTOR), xft:DPI (Xft.dpi),
# screens:F (QT_SCREEN_SCALE_FACTORS).
#
# usage: run.sh --build-dir DIR --desktop openbox|xfwm4|weston-headless|weston-x11
#               [--scale 1|factor:F|xft:DPI|screens:F] [--monitors 1|2]
set -uo pipefail

build_dir="" desktop="" scale="1" monitors=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="$2"; shift 2 ;;
    --desktop) desktop="$2"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --monitors) monitors="$2"; shift 2 ;;
    *) echo "run.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$build_dir" ] && [ -n "$desktop" ] || { echo "usage: run.sh --build-dir DIR --desktop NAME [--scale S] [--monitors N]" >&2; exit 2; }
build_dir=$(cd "$build_dir" && pwd)
game="$build_dir/bin/bamso"
dock_bin="$build_dir/bin/bamso-test-dock"
name="$desktop-$(echo "$scale" | tr ':' '-')-m$monitors"
out="$build_dir/desktop/$name"
rm -rf "$out" && mkdir -p "$out"
tmp=$(mktemp -d) || exit 1
pids=()

cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

results=()
fail() {
  echo "FAIL [$name]: $*" >&2
  for r in "${results[@]}"; do echo "   $r"; done
  echo "Screenshots and logs are in $out" >&2
  if [ -s "$out/bamso.log" ]; then echo "---- the game's output:" >&2; tail -n 20 "$out/bamso.log" >&2; fi
  exit 1
}
pass() { results+=("$name | $1 | pass: $2"); echo "   ok  $1: $2"; }

# The scale in device pixels per game pixel, and how it is asked for.
ratio=1 steps=""
export -n QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
xft_dpi=""
case "$scale" in
  1) ;;
  factor:*) ratio=${scale#factor:}; export QT_SCALE_FACTOR=$ratio ;;
  screens:*) ratio=${scale#screens:} ;;
  # Qt 6.4 takes the text's DPI from Xft.dpi, not a pixel ratio; but it
  # asks the window manager for resize steps of that scale.
  xft:*) xft_dpi=${scale#xft:}; steps=$(awk -v d="$xft_dpi" 'BEGIN { print d / 96 }') ;;
  *) echo "run.sh: unknown scale '$scale'" >&2; exit 2 ;;
esac
px() { awk -v v="$1" -v r="$ratio" 'BEGIN { printf "%d", v * r + 0.5 }'; }
# A frame's one-pixel border is half a game pixel at scale 2: placing by
# whole game pixels can leave up to one game pixel of the work area free.
tolerance=$(awk -v r="${steps:-$ratio}" 'BEGIN { printf "%d", (r == 1) ? 1 : r + 1.5 }')
near() { local d=$(($1 - $2)); [ ${d#-} -le "$3" ]; }

# A person's session: their own home, no sound device.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache"
export XDG_DATA_HOME="$tmp/home/.local/share" XDG_RUNTIME_DIR="$tmp/runtime" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

wait_for() { # seconds command...
  local n=$(($1 * 10)); shift
  while [ $n -gt 0 ]; do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; n=$((n - 1)); done
  return 1
}

# ---------------------------------------------------------------- X servers
start_x() { # width height
  local fd_file="$tmp/display" screen="$1x$2x24"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset +extension RANDR 3>"$fd_file" >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -s "$fd_file" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$fd_file")"
  wait_for 10 xdpyinfo || fail "no X display $DISPLAY"
}

root_prop() { xprop -root "$1" 2>/dev/null | sed -n 's/.* = //p'; }
win_prop() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'; }

# The work area of the monitor at (mx, my, mw, mh): the desktop's
# _NET_WORKAREA less what the panel reserves on other monitors.
work_area() {
  local wa
  wa=$(root_prop _NET_WORKAREA | cut -d, -f1-4 | tr -d ' ')
  IFS=, read -r wx wy ww wh <<<"$wa"
  # Clip to the monitor.
  local x1=$((wx > mx ? wx : mx)) y1=$((wy > my ? wy : my))
  local x2=$((wx + ww < mx + mw ? wx + ww : mx + mw)) y2=$((wy + wh < my + mh ? wy + wh : my + mh))
  echo "$x1 $y1 $((x2 - x1)) $((y2 - y1))"
}

# The outer frame of a client window: the window manager's frame window
# (the client's ancestor just below the root), in root coordinates.
outer_frame() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
  while :; do
    parent=$(xwininfo -id "$w" -children 2>/dev/null | awk '/Parent window id:/ { print $4; exit }')
    [ -z "$parent" ] && break
    [ "$((parent))" = "$((root))" ] && break
    w=$parent
  done
  # Its own X border is part of it.
  xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                          /Width:/ { w = $2 } /Height:/ { h = $2 } /Border width:/ { b = $3 }
                          END { print x - b, y - b, w + 2 * b, h + 2 * b }'
}
client_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

find_window() { # title
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

check_cover() { # label
  local area frame
  for _ in $(seq 1 50); do
    area=$(work_area); frame=$(outer_frame "$gamewin")
    [ "$area" = "$frame" ] && break
    read -r ax ay aw ah <<<"$area"; read -r fx fy fw fh <<<"$frame"
    if near "$fx" "$ax" "$tolerance" && near "$fy" "$ay" "$tolerance" &&
       near $((fx + fw)) $((ax + aw)) "$tolerance" && near $((fy + fh)) $((ay + ah)) "$tolerance"; then
      [ $((fy + fh)) -le $((ay + ah)) ] && break
    fi
    sleep 0.1
  done
  read -r ax ay aw ah <<<"$area"; read -r fx fy fw fh <<<"$frame"
  near "$fx" "$ax" "$tolerance" && near "$fy" "$ay" "$tolerance" &&
    near $((fx + fw)) $((ax + aw)) "$tolerance" && near $((fy + fh)) $((ay + ah)) "$tolerance" &&
    [ $((fy + fh)) -le $((ay + ah)) ] ||
    fail "$1: the outer frame ${fw}x${fh}+${fx}+${fy} does not cover the work area ${aw}x${ah}+${ax}+${ay}"
  pass "$1" "outer frame ${fw}x${fh}+${fx}+${fy} over the work area ${aw}x${ah}+${ax}+${ay}"
}

shot_x() { import -window root "$out/$1.png" || fail "cannot take the screenshot $1"; }

# The colour of the pixel at x,y of a screenshot, as r,g,b.
pixel() { convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The box (WxH+X+Y, in the shot) of the pure red pixels in a region of a shot.
red_box() { # shot x y w h
  convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -fx '(r>0.75 && g<0.3 && b<0.3) ? 1 : 0' \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' -v x="$2" -v y="$3" '{ if ($1 > 0 && $1 < 1000) printf "%dx%d+%d+%d\n", $1, $2, $3 - 1 + x, $4 - 1 + y }'
}
# The box of the pixels that changed between two shots within a region.
diff_box() { # a b x y w h
  convert "$out/$1.png" "$out/$2.png" -crop "$5x$6+$3+$4" +repage -compose difference -composite \
    -threshold 8% -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' -v x="$3" -v y="$4" '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1 + x, $4 - 1 + y }'
}

# The bottom panel: its face colour along the client area's bottom, under
# START and the score, and every row of it on the screen.
check_panel() { # shot cx cy cw ch screen_h
  local top=$(($3 + $5 - $(px 41))) bottom=$(($3 + $5)) c
  [ "$bottom" -le "$6" ] || fail "panel: the client area ends at y=$bottom, below the screen's $6"
  for y in $((top + $(px 3))) $((bottom - $(px 3))); do
    for x in $(($2 + $(px 4))) $(($2 + $4 / 2)) $(($2 + $4 - $(px 4))); do
      c=$(pixel "$1" "$x" "$y")
      IFS=, read -r r g b <<<"$c"
      [ "$r" -ge 190 ] && [ "$r" -le 235 ] && [ "$g" -ge 185 ] && [ "$b" -ge 175 ] && [ "$b" -le 225 ] ||
        fail "panel: the pixel at $x,$y is $c, not the panel's face (see $out/$1.png)"
    done
  done
  pass panel "the bottom panel's rows $top..$((bottom - 1)) are on screen, its face at both ends and the middle"
}

# No seams: at any scale the scene's elements meet without a gap, so no row
# or column of the scene shows the window's own colour (212,208,200) for
# more than a fifth of its length (the art has that grey only in spots).
check_seams() { # shot x y w h
  local mask="$out/$1.seams.png" rows cols
  convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz 3% -fill white -opaque 'rgb(212,208,200)' \
    -fill black +opaque white -colorspace gray "$mask" || fail "seams: cannot read $1"
  rows=$(convert "$mask" -scale "1x$5!" -format '%[fx:int(100*maxima)]' info:)
  cols=$(convert "$mask" -scale "$4x1!" -format '%[fx:int(100*maxima)]' info:)
  [ "$rows" -le 20 ] && [ "$cols" -le 20 ] ||
    fail "seams: a row ($rows%) or column ($cols%) of the scene shows the window's colour (see $mask)"
  pass seams "the scene $4x$5+$2+$3: at most $rows% of a row and $cols% of a column in the window's colour"
}

# A click in the sky of the park: the marker 5 left and 7 up of the pointer,
# then Bamso walks there (a change near the pointer's x along the ground).
check_click() { # shot-prefix cx cy cw ch clickfn shotfn
  local cx=$2 cy=$3 cw=$4 ch=$5 click=$6 shoot=$7
  local vx=$((cx + cw * 15 / 100)) vy=$((cy + $(px 24) + (ch - $(px 24)) * 9 / 100))
  "$shoot" "$1-before"
  "$click" "$vx" "$vy"
  sleep 0.4
  "$shoot" "$1-marker"
  local box bw bh bx by
  box=$(red_box "$1-marker" $((vx - $(px 20))) $((vy - $(px 20))) $(px 40) $(px 40))
  [ -n "$box" ] || fail "click: no red marker near the pointer at $vx,$vy (see $out/$1-marker.png)"
  IFS='x+' read -r bw bh bx by <<<"$box"
  local marker=$box
  # The marker's 5x5 circle has its top left corner at pointer - (5, 7):
  # its red middle at pointer - (2.5, 4.5).
  local ex=$((vx - $(px 2.5))) ey=$((vy - $(px 4.5))) t=$((tolerance + 1))
  near $((bx + bw / 2)) "$ex" "$t" && near $((by + bh / 2)) "$ey" "$t" ||
    fail "click: the marker's middle (box $box) is not at pointer - (2.5, 4.5) = $ex,$ey (see $out/$1-marker.png)"
  sleep 3.5
  "$shoot" "$1-walked"
  local gy=$((vy + $(px 40))) gh=$(((ch * 45 / 100) - $(px 40)))
  box=$(diff_box "$1-before" "$1-walked" "$cx" "$gy" "$cw" "$gh")
  IFS='x+' read -r bw bh bx by <<<"$box"
  # He stops with his reference point (23 pixels into a picture that grows
  # with the window) just right of the marker: his picture reaches over the
  # pointer's x from its left.
  [ "${bw:-0}" -gt 0 ] && [ "$bx" -le "$vx" ] && [ "$bx" -ge $((vx - $(px 100))) ] ||
    fail "click: Bamso did not walk to the pointer's x=$vx: the ground changed in $box (see $out/$1-walked.png)"
  pass click "the marker's middle at $ex,$ey (its red $marker, within $t px); Bamso walked over the pointer's x=$vx (the ground changed in $box)"
}

x_click() { xdotool mousemove --sync "$1" "$2" click 1; }
# Weston's X backend takes the pointer in when it enters its window: come
# in from outside (the X screen is larger than weston's window), then click.
weston_click() {
  xdotool mousemove --sync 1090 790; sleep 0.3
  xdotool mousemove --sync "$1" "$2"; sleep 0.3
  xdotool click 1
}

start_game() {
  "$game" >"$out/bamso.log" 2>&1 &
  gamepid=$!
  pids+=($gamepid)
}

# ---------------------------------------------------------------- X desktops
x_desktop() {
  local sw=1024 sh=768
  [ "$monitors" = 2 ] && sw=2048
  start_x "$sw" "$sh"
  if [ "$monitors" = 2 ]; then
    # Two monitors side by side; the left one is the primary.
    # (Xvfb keeps its own monitor for the whole screen too; Qt lists it last.)
    xrandr --setmonitor left 1024/271x768/203+0+0 none >/dev/null || fail "xrandr cannot set the first monitor"
    xrandr --setmonitor right 1024/271x768/203+1024+0 none >/dev/null || fail "xrandr cannot set the second monitor"
    [ "$(xrandr --listmonitors | awk 'NR == 2 { print $2 }')" = left ] || fail "the left monitor is not the first"
  fi
  mx=0 my=0 mw=1024 mh=768
  [ -n "$xft_dpi" ] && { echo "Xft.dpi: $xft_dpi" | xrdb -merge || fail "xrdb cannot set Xft.dpi"; }
  if [ "${scale%%:*}" = screens ]; then
    local names
    names=$(xrandr --listmonitors | awk 'NR > 1 { print $NF }' | paste -sd';')
    local factors=""
    for n in ${names//;/ }; do factors="$factors${factors:+;}$n=$ratio"; done
    export QT_SCREEN_SCALE_FACTORS="$factors"
  fi

  case "$desktop" in
    openbox) openbox --sm-disable >"$out/wm.log" 2>&1 & pids+=($!) ;;
    xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$out/wm.log" 2>&1 & pids+=($!) ;;
  esac
  wait_for 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$desktop did not start"

  # The panel along the bottom of the game's monitor.
  coproc DOCK { "$dock_bin" bottom 40 "$mx" "$mw" "$sh"; }
  pids+=($DOCK_PID)
  read -r -t 10 dockwin <&"${DOCK[0]}" || fail "the test panel did not start"
  # A window manager still starting may miss the panel: map it again.
  local tries
  for tries in 1 2 3; do
    wait_for 4 sh -c "xprop -root _NET_WORKAREA | grep -q ' 728'" && break
    echo "   (the panel is mapped again: $desktop missed it)"
    xdotool windowunmap --sync "$dockwin"; sleep 0.3; xdotool windowmap --sync "$dockwin"
  done
  xprop -root _NET_WORKAREA | grep -q ' 728' || fail "$desktop does not reserve the panel's space"
  [ "$monitors" = 2 ] && xrandr --listmonitors >"$out/monitors.txt"

  start_game
  gamewin=""
  for _ in $(seq 1 150); do
    kill -0 "$gamepid" 2>/dev/null || fail "bamso ended before showing its window"
    gamewin=$(find_window "Zovazo Bamso")
    [ -n "$gamewin" ] && break
    sleep 0.2
  done
  [ -n "$gamewin" ] || fail "no game window"
  sleep 1

  check_cover cover
  shot_x 01-start
  read -r cx cy cw ch <<<"$(client_rect "$gamewin")"
  check_panel 01-start "$cx" "$cy" "$cw" "$ch" "$sh"
  # The scene: below the menu bar, above the panel (whose face, scanning up
  # from the client area's bottom, has the window's colour).
  local ptop=$((cy + ch - $(px 10)))
  while [ "$(pixel 01-start $((cx + cw / 2)) $((ptop - 1)))" = "212,208,200" ]; do ptop=$((ptop - 1)); done
  check_seams 01-start $((cx + 4)) $((cy + $(px 30))) $((cw - 8)) $((ptop - $(px 4) - cy - $(px 30)))

  # The panel takes more room: the window follows.
  xprop -id "$dockwin" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
    "0, 0, 0, 80, 0, 0, 0, 0, 0, 0, $mx, $((mx + mw - 1))"
  xprop -id "$dockwin" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 0, 80"
  wait_for 10 sh -c "xprop -root _NET_WORKAREA | grep -q ' 688'" || fail "$desktop does not follow the panel's new strut"
  check_cover follows
  shot_x 02-follows
  read -r cx cy cw ch <<<"$(client_rect "$gamewin")"
  check_panel 02-follows "$cx" "$cy" "$cw" "$ch" $((sh - 80))

  check_click 03-click "$cx" "$cy" "$cw" "$ch" x_click shot_x

  check_roles
  [ "$scale" = 1 ] && [ "$monitors" = 1 ] && check_box
}

# The missing-sound warning, the box that comes before the game window: a
# dialog of the game (transient for its group), with only a close box.
check_box() {
  kill "$gamepid" 2>/dev/null; wait "$gamepid" 2>/dev/null
  mkdir -p "$tmp/nosound" && cp "$game" "$tmp/nosound/bamso" || fail "box: cannot copy the game"
  "$tmp/nosound/bamso" >"$out/bamso-nosound.log" 2>&1 &
  gamepid=$!
  pids+=($gamepid)
  local title='Game isn`t properly installed - Sound is OFF' box
  wait_for 20 find_window "$title" || fail "box: no missing-sound warning"
  box=$(find_window "$title")
  sleep 0.5
  shot_x 05-box
  [ -n "$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ { print $NF }')" ] ||
    fail "box: the warning is transient for nothing"
  has_atom "$box" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG || fail "box: the warning is not a dialog"
  for a in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    has_atom "$box" _NET_WM_ALLOWED_ACTIONS "$a" && fail "box: the warning allows $a"
  done
  [ $(($(motif "$box" 1) & 1)) -ne 0 ] && [ $(($(motif "$box" 2) & 26)) -eq 0 ] &&
    [ $(($(motif "$box" 2) & 32)) -ne 0 ] && [ $(($(motif "$box" 3) & 112)) -eq 0 ] ||
    fail "box: the warning's Motif hints ($(win_prop "$box" _MOTIF_WM_HINTS)) are not a close box only"
  pass box "the missing-sound warning: a dialog of the game with only a close box"
}

has_atom() { [[ ",$(win_prop "$1" "$2" | tr -d ' ')," == *",$3,"* ]]; }
motif() { # window index(1-based) -> number
  local v; v=$(win_prop "$1" _MOTIF_WM_HINTS | cut -d, -f"$2" | tr -d ' ')
  echo $((v))
}

check_roles() {
  local w t
  # The game window: fixed, never maximised, and moved back when moved.
  for a in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    has_atom "$gamewin" _NET_WM_ALLOWED_ACTIONS "$a" && fail "roles: the game window allows $a"
  done
  xdotool windowmove "$gamewin" $((mx + 60)) 90
  sleep 1
  check_cover moved-back

  # About, from the Help menu: centred the first time.
  xdotool windowactivate --sync "$gamewin" >/dev/null 2>&1 || xdotool windowfocus "$gamewin"
  xdotool key --clearmodifiers alt+h; sleep 0.4; xdotool key a
  wait_for 10 find_window About || fail "roles: About did not open"
  aboutwin=$(find_window About)
  sleep 0.5
  check_about_x
  check_dialog "$aboutwin" About
  [ $(($(motif "$aboutwin" 2) & 32)) -eq 0 ] || fail "roles: About's Motif hints give it a close box"
  # Billboard, the Help menu's last command.
  xdotool windowactivate --sync "$gamewin" >/dev/null 2>&1 || xdotool windowfocus "$gamewin"
  xdotool key --clearmodifiers alt+h; sleep 0.4; xdotool key Up; sleep 0.2; xdotool key Return
  wait_for 10 find_window Billboard || fail "roles: Billboard did not open"
  billwin=$(find_window Billboard)
  sleep 0.3
  check_dialog "$billwin" Billboard
  [ $(($(motif "$billwin" 2) & 32)) -ne 0 ] || fail "roles: Billboard's Motif hints take away its close box"
  # The help window, from F1 over the game window.
  xdotool windowactivate --sync "$gamewin" >/dev/null 2>&1 || xdotool windowfocus "$gamewin"
  xdotool key --clearmodifiers F1
  wait_for 20 find_window "Zovazo Bamso Help" || fail "roles: the help window did not open"
  helpwin=$(find_window "Zovazo Bamso Help")
  sleep 0.5
  shot_x 04-roles
  check_owner "$helpwin" help
  pass roles "About, Billboard, help: transient for the game window, dialogs; not resizable or maximisable; About without close box, Billboard with"
}

# A window of the game window: transient for it, and a dialog.
check_owner() { # window label
  [ "$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '{ print $NF }')" = "$(printf '0x%x' "$gamewin")" ] ||
    fail "roles: $2 is not transient for the game window"
  has_atom "$1" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG || fail "roles: $2 is not a dialog"
}

# An information window: the game window's, neither sized nor maximised; its
# Motif hints give the functions (flag 1) without resize (2), minimise (8) or
# maximise (16), and decorations without menu (16), minimise (32) or
# maximise (64).
check_dialog() { # window label
  check_owner "$1" "$2"
  wait_for 5 sh -c "xprop -id $1 _NET_WM_ALLOWED_ACTIONS | grep -q MOVE" || fail "roles: $2 has no allowed actions"
  for a in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    has_atom "$1" _NET_WM_ALLOWED_ACTIONS "$a" && fail "roles: $2 allows $a"
  done
  [ $(($(motif "$1" 1) & 1)) -ne 0 ] && [ $(($(motif "$1" 2) & 26)) -eq 0 ] && [ $(($(motif "$1" 3) & 112)) -eq 0 ] ||
    fail "roles: $2's Motif hints ($(win_prop "$1" _MOTIF_WM_HINTS)) allow more than its boxes"
}

check_about_x() {
  local area frame
  area=$(work_area); frame=$(outer_frame "$aboutwin")
  read -r ax ay aw ah <<<"$area"; read -r fx fy fw fh <<<"$frame"
  local dx=$(((fx + fw / 2) - (ax + aw / 2))) dy=$(((fy + fh / 2) - (ay + ah / 2)))
  # The game centres the frame it was designed with; a real frame differs by
  # a few pixels from it.
  near "$dx" 0 $(px 12) && near "$dy" 0 $(px 12) ||
    fail "about: About's frame ${fw}x${fh}+${fx}+${fy} is off the work area's centre by $dx,$dy"
  pass about "About's frame ${fw}x${fh}+${fx}+${fy}, off the centre of ${aw}x${ah}+${ax}+${ay} by $dx,$dy"
}

# ---------------------------------------------------------------- weston
# The box of the navy caption bar of a window the game draws inside its own.
caption_bar() { # shot
  convert "$out/$1.png" -fx '(r < 0.02 && g < 0.02 && b > 0.48 && b < 0.52) ? 1 : 0' \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' '{ if ($1 > 20 && $2 > 5 && $2 < 80) printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }'
}
navy_at() { # shot x y
  [ "$(pixel "$1" "$2" "$3")" = "0,0,128" ]
}

weston_shot() { # name
  local before after f
  before=$(ls "$tmp/shots" 2>/dev/null | wc -l)
  (cd "$tmp/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter failed"
  f=$(ls -t "$tmp/shots"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$f" ] || fail "no screenshot from weston"
  mv "$f" "$out/$1.png"
}

# The window's app_id, as the compositor received it, is the name of the
# desktop entry: the task bar finds the launcher and the icon by it.
check_app_id() {
  local entry id app_id
  entry=$(ls "$(dirname "${BASH_SOURCE[0]}")"/../../packaging/*.desktop)
  id=$(basename "$entry" .desktop)
  wait_for 10 grep -q 'xdg_toplevel@[0-9]*\.set_app_id(' "$out/proto.log" ||
    fail "app_id: the game set none (see $out/proto.log)"
  app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$out/proto.log" | sort -u)
  [ "$app_id" = "$id" ] || fail "app_id: the game's windows have '$app_id', the desktop entry is $id.desktop"
  pass app_id "the windows' app_id is the desktop entry's name, $id"
}

weston_desktop() {
  mkdir -p "$tmp/shots"
  local backend=headless-backend.so
  if [ "$desktop" = weston-x11 ]; then
    start_x 1100 800
    backend=x11-backend.so
  fi
  local wscale=1
  case "$scale" in
    screens:*) wscale=${scale#screens:} ;;
  esac
  weston --backend=$backend --use-pixman --socket=bamso-test --width=$((1024 / wscale)) --height=$((768 / wscale)) \
    --scale="$wscale" --idle-time=0 --debug --shell=desktop-shell.so >"$out/weston.log" 2>&1 &
  pids+=($!)
  export WAYLAND_DISPLAY=bamso-test
  wait_for 15 test -S "$XDG_RUNTIME_DIR/bamso-test" || fail "weston did not start"
  sleep 2
  weston_shot 00-desktop
  # The compositor's panel: the dark rows along the top of the empty desktop.
  panel_h=0
  while :; do
    IFS=, read -r r g b <<<"$(pixel 00-desktop 512 "$panel_h")"
    [ $((r + g + b)) -lt 200 ] || break
    panel_h=$((panel_h + 1))
  done
  [ "$panel_h" -gt 0 ] || fail "no panel on weston's desktop (see $out/00-desktop.png)"

  # The game chooses Wayland by itself, with no QT_QPA_PLATFORM; under the
  # x11 backend an X server is there too (as XWayland is in a desktop
  # session), and a game on X would not show in the compositor's shots.
  # The compositor's record of its clients' requests, for the window's app_id.
  weston-debug proto >"$out/proto.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -s "$out/proto.log" || fail "weston-debug does not report the protocol"
  "$game" >"$out/bamso.log" 2>&1 &
  gamepid=$!
  pids+=($gamepid)
  sleep 4
  kill -0 "$gamepid" 2>/dev/null || fail "bamso ended on weston"
  check_app_id
  grep -q "wayland" <(tr '\0' '\n' <"/proc/$gamepid/environ" 2>/dev/null) || true
  weston_shot 01-start

  # Cover: under the compositor's panel, nothing of the empty desktop is left.
  local left
  left=$(convert "$out/00-desktop.png" "$out/01-start.png" -crop "1024x$((768 - panel_h))+0+$panel_h" +repage \
    -compose difference -composite -threshold 1% -negate -format '%[fx:int(mean*w*h)]' info:)
  [ "$left" -le 2000 ] || fail "cover: $left pixels of the empty desktop still show under the panel (see $out/01-start.png)"
  pass cover "the window covers all of the work area 1024x$((768 - panel_h))+0+$panel_h ($left desktop pixels left)"

  # The client area's bottom: scanning up from the screen's bottom, the first
  # row of panel face colour is the panel's last.
  local y=767 c found=""
  while [ $y -gt 600 ]; do
    IFS=, read -r r g b <<<"$(pixel 01-start 300 $y)"
    if [ "$r" -ge 200 ] && [ "$r" -le 225 ] && [ "$g" -ge 195 ] && [ "$b" -ge 185 ] && [ "$b" -le 215 ]; then found=$y; break; fi
    y=$((y - 1))
  done
  [ -n "$found" ] || fail "panel: no panel face along the bottom of the screen (see $out/01-start.png)"
  # The whole panel: 41 game pixels of face colour up from there.
  local top=$((found - $(px 41) + 2))
  for yy in $((top + $(px 3))) $((found - $(px 3))); do
    IFS=, read -r r g b <<<"$(pixel 01-start 300 $yy)"
    [ "$r" -ge 190 ] && [ "$r" -le 235 ] || fail "panel: row $yy is not the panel's face (see $out/01-start.png)"
  done
  pass panel "the bottom panel's rows $top..$found are on screen"
  check_seams 01-start 8 $((panel_h + $(px 70))) 1008 $((top - panel_h - $(px 74)))

  if [ "$desktop" = weston-x11 ]; then
    # The game's idea of the cursor comes from its own window's coordinates:
    # the pointer moves over weston's output, which lies at the X root's 0,0.
    local cx=4 cy=$((panel_h + $(px 38))) cw=1016 ch=$((found - panel_h - $(px 38)))
    check_click 03-click "$cx" "$cy" "$cw" "$ch" weston_click weston_shot

    # A right click on START opens the game's menu at the pointer (a popup
    # the compositor places by the game window's own coordinates).
    local sx=$(px 58) sy=$((found - $(px 20))) menu mw mh mx2 my2
    xdotool mousemove --sync "$sx" "$sy"; sleep 0.5
    weston_shot 04-before-menu
    xdotool click 3; sleep 0.8
    weston_shot 04-menu
    xdotool key Escape; sleep 0.3
    menu=$(diff_box 04-before-menu 04-menu 0 "$panel_h" 1024 $((768 - panel_h)) | tail -n 1)
    IFS='x+' read -r mw mh mx2 my2 <<<"$menu"
    [ "${mw:-0}" -gt $(px 40) ] && [ "${mh:-0}" -ge $(px 60) ] ||
      fail "popup: no whole menu ($menu) after a right click on START (see $out/04-menu.png)"
    # It opens at the pointer, upwards (the panel is at the screen's bottom),
    # whole on the screen: its bottom left corner by the pointer.
    local mb=$((my2 + mh))
    near "$mx2" "$sx" $(px 12) && [ "$mb" -le 768 ] && near "$mb" "$sy" $(px 30) ||
      fail "popup: the menu ($menu) is not whole above the pointer $sx,$sy (see $out/04-menu.png)"
    pass popup "the menu of START at ${menu}, by the pointer at $sx,$sy"

    # The information windows are drawn inside the game window (a compositor
    # puts separate windows where it likes), with caption bars of their own.
    # Billboard, the Help menu's last command, has a close box that works.
    xdotool key --clearmodifiers alt+h; sleep 0.5; xdotool key Up; sleep 0.2; xdotool key Return
    local bar
    for _ in $(seq 1 20); do
      sleep 0.5; weston_shot 05-billboard
      bar=$(caption_bar 05-billboard); [ -n "$bar" ] && break
    done
    [ -n "$bar" ] || fail "roles: no Billboard window in the game window (see $out/05-billboard.png)"
    IFS='x+' read -r bw bh bx by <<<"$bar"
    local closex=$((bx + bw - $(px 10))) closey=$((by + bh / 2))
    ! navy_at 05-billboard "$closex" "$closey" || fail "roles: Billboard's caption bar has no close box"
    weston_click "$closex" "$closey"; sleep 0.8
    weston_shot 06-closed
    [ -z "$(caption_bar 06-closed)" ] || fail "roles: Billboard's close box did not close it (see $out/06-closed.png)"
    pass roles "Billboard inside the game window, caption bar ${bar}; its close box closes it"

    # About from the Help menu: centred, and no box on its caption bar.
    xdotool key --clearmodifiers alt+h; sleep 0.5; xdotool key a
    for _ in $(seq 1 20); do
      sleep 0.5; weston_shot 07-about
      bar=$(caption_bar 07-about); [ -n "$bar" ] && break
    done
    [ -n "$bar" ] || fail "about: no About window in the game window (see $out/07-about.png)"
    IFS='x+' read -r bw bh bx by <<<"$bar"
    # Its outer size is the client area plus the caption and a border.
    local aw=$(px 270) ah=$((bh + $(px 282)))
    local dx=$(((bx + bw / 2) - 512)) dy=$(((by + ah / 2) - (panel_h + 768) / 2))
    near "$dx" 0 $(px 4) && near "$dy" 0 $(px 24) ||
      fail "about: About ($bar) is off the game window's centre by $dx,$dy (see $out/07-about.png)"
    navy_at 07-about $((bx + bw - $(px 8))) $((by + bh / 2)) || fail "about: About's caption bar has a box at its right end"
    pass about "About inside the game window at ${aw}x${ah}+$bx+$by, off its centre by $dx,$dy; no box on its caption"
  fi
}

case "$desktop" in
  openbox | xfwm4) x_desktop ;;
  weston-headless | weston-x11) weston_desktop ;;
  *) echo "run.sh: unknown desktop '$desktop'" >&2; exit 2 ;;
esac

echo "== $name: every check passed"
for r in "${results[@]}"; do echo "   $r"; done
