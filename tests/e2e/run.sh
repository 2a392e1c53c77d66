#!/usr/bin/env bash
# End-to-end test: the game as a person gets it and plays it.
#
#  1. Builds the Debian package with cpack and checks what is in it
#     (dpkg-deb -c, its control fields) and that lintian finds no error.
#  2. Installs the build into a fresh temporary DESTDIR with cmake --install.
#  3. Starts the installed bin/bamso (the symlink) on a virtual X screen of
#     1024x768 with no window manager and no sound device, waits for its
#     window, checks that it covers the screen and shows the park, clicks on
#     the scene and sees Bamso walk, then closes the game from File > Close
#     with the keyboard and checks that it ends with exit code 0.
#
# Screenshots, the game's output, the package and lintian's report are kept
# in <build-dir>/e2e, to be looked at afterwards.
#
# usage: run.sh --build-dir DIR [--bindir bin] [--gamesdir games] [--progdir lib/bamso]
set -uo pipefail

build_dir="" bindir="bin" gamesdir="games" progdir="lib/bamso" inside=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="$2"; shift 2 ;;
    --bindir) bindir="$2"; shift 2 ;;
    --progdir) progdir="$2"; shift 2 ;;
    --gamesdir) gamesdir="$2"; shift 2 ;;
    --inside-x) inside=1; shift ;;
    *) echo "run.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$build_dir" ] || { echo "usage: run.sh --build-dir DIR [--bindir bin] [--gamesdir games] [--progdir lib/bamso]" >&2; exit 2; }
build_dir=$(cd "$build_dir" && pwd)
out="$build_dir/e2e"

checks=0
step() { echo "== $*"; }
ok() { checks=$((checks + 1)); echo "   ok: $*"; }
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${game_log:-}" ] && [ -s "$game_log" ]; then
    echo "---- the game's output ($game_log):" >&2
    tail -n 40 "$game_log" >&2
  fi
  echo "Screenshots and logs are in $out" >&2
  exit 1
}

# Inside the virtual X display: play the game.
play() {
  local root="$E2E_ROOT"
  local bin="$root/usr/$bindir/bamso"
  game_log="$out/bamso.log"

  # A person's session: their own home, no sound device, the X display.
  export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
  export XDG_DATA_HOME="$E2E_TMP/home/.local/share" XDG_CACHE_HOME="$E2E_TMP/home/.cache"
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

  local sw sh
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
  [ "$sw" = 1024 ] && [ "$sh" = 768 ] || fail "the virtual screen is ${sw}x${sh}, not 1024x768"

  step "starting $bin"
  "$bin" >"$game_log" 2>&1 &
  local pid=$!

  # Wait for the window (polling, so that a crash is told at once).
  local wid="" tries=0
  while [ -z "$wid" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "bamso ended (exit code $?) before showing its window"; }
    wid=$(xdotool search --onlyvisible --name "Zovazo Bamso" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    tries=$((tries + 1))
    [ $tries -lt 150 ] || { kill "$pid"; fail "no visible window named 'Zovazo Bamso' after 30 s"; }
    sleep 0.2
  done
  ok "window $wid is up: \"$(xdotool getwindowname "$wid")\""

  # A dock or task bar ties the window to its launcher and icon by the
  # desktop entry's StartupWMClass, matched with the window's class.
  local entry wmclass startup
  entry=$(ls "$root"/usr/share/applications/*.desktop)
  startup=$(sed -n 's/^StartupWMClass=//p' "$entry")
  wmclass=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)".*/\1/p')
  [ -n "$startup" ] && [ "$startup" = "$wmclass" ] ||
    fail "the desktop entry's StartupWMClass '$startup' is not the window's class '$wmclass' ($(xprop -id "$wid" WM_CLASS))"
  ok "the desktop entry $(basename "$entry") names the window's class: StartupWMClass=$startup"

  # With no window manager the work area is the whole screen; the window's
  # outer frame is its client area.
  local X Y WIDTH HEIGHT geom=""
  for tries in $(seq 1 50); do
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    geom="${WIDTH}x${HEIGHT}+${X}+${Y}"
    if [ "$X" -le 0 ] && [ "$Y" -le 0 ] && [ $((X + WIDTH)) -ge "$sw" ] && [ $((Y + HEIGHT)) -ge "$sh" ]; then
      break
    fi
    geom="$geom (does not cover)"
    sleep 0.1
  done
  case "$geom" in *cover*) xwininfo -id "$wid" >&2; fail "the window ($geom) does not cover the screen's work area ${sw}x${sh}+0+0" ;; esac
  ok "the window covers the screen: $geom"

  # The scene band: the upper part of the screen, below the menu bar, where
  # the park is drawn and Bamso walks.
  local band="1024x300+0+40"
  shot() { import -window root "$out/$1.png" || fail "cannot take the screenshot $1"; }
  colours() { convert "$out/$1.png" -crop "$band" +repage -format %k info:; }
  band_diff() {
    # The number of pixels of the scene band that differ between two shots.
    # compare exits 1 when the pictures differ; only 2 is a failure.
    local a="$out/$1.band.png" b="$out/$2.band.png" n
    convert "$out/$1.png" -crop "$band" +repage "$a" && convert "$out/$2.png" -crop "$band" +repage "$b" ||
      { echo error; return; }
    n=$(compare -metric AE -fuzz 2% "$a" "$b" null: 2>&1)
    [ $? -le 1 ] && [[ "$n" =~ ^[0-9]+$ ]] && echo "$n" || echo error
  }

  # The park, not a blank window: many distinct colours in the scene band.
  local n=0
  for tries in $(seq 1 50); do
    shot 01-park
    n=$(colours 01-park)
    [ "$n" -ge 64 ] && break
    sleep 0.2
  done
  [ "$n" -ge 64 ] || fail "the scene band shows only $n colours: no park (see $out/01-park.png)"
  ok "the park is drawn: $n colours in the scene band"

  # Click on the scene, left of Bamso: he walks there.
  xdotool mousemove --sync 150 120 click 1 || fail "xdotool cannot click"
  sleep 0.3
  shot 02-walking
  sleep 1.5
  shot 03-walked
  local d
  d=$(band_diff 02-walking 03-walked)
  [ "$d" != error ] || fail "cannot compare the screenshots"
  [ "$d" -gt 0 ] || fail "the scene did not change after the click: Bamso does not walk (see $out/02-walking.png, $out/03-walked.png)"
  # Where the band changed: a bear-sized box between the click and where he
  # stood (near x=440), not the whole scene.
  local box bw bh bx by
  compare -fuzz 2% "$out/02-walking.band.png" "$out/03-walked.band.png" -compose src \
    -highlight-color white -lowlight-color black "$out/03-walked.diff.png" 2>/dev/null
  box=$(convert "$out/03-walked.diff.png" -format '%@' info:)
  IFS='x+' read -r bw bh bx by <<<"$box"
  [ "$bx" -ge 100 ] && [ $((bx + bw)) -le 500 ] && [ "$bh" -le 150 ] ||
    fail "the change after the click ($box in the band) is not Bamso walking left towards x=150 (see $out/03-walked.diff.png)"
  ok "Bamso walks after the click: $d pixels changed in 1.5 s, within $box of the band"

  # File > Close from the keyboard, as a person without a mouse would.
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || fail "cannot focus the window"
  xdotool key --clearmodifiers alt+f || fail "xdotool cannot press Alt+F"
  sleep 0.5
  shot 04-file-menu
  xdotool key c || fail "xdotool cannot press C"
  local ended=0
  for tries in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ $ended -eq 0 ]; then
    shot 05-not-closed
    kill "$pid"
    fail "bamso still runs 5 s after File > Close (Alt+F, C); see $out/04-file-menu.png"
  fi
  wait "$pid"
  local rc=$?
  [ $rc -eq 0 ] || fail "bamso ended with exit code $rc after File > Close"
  ok "File > Close ends the game with exit code 0"
  echo "$checks" >"$E2E_TMP/checks-inside"
}

if [ $inside -eq 1 ]; then
  play
  exit 0
fi

# ---------------------------------------------------------------------------
for tool in cmake cpack dpkg-deb lintian xvfb-run xdotool xdpyinfo xwininfo import convert compare; do
  command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (tools/install-deps.sh installs it)"
done
rm -rf "$out" && mkdir -p "$out"
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/bamso-e2e.XXXXXX")
trap 'rm -rf "$E2E_TMP"' EXIT
export E2E_TMP

# 1. The Debian package.
step "building the Debian package with cpack"
(cd "$build_dir" && cpack -G DEB -B "$E2E_TMP/deb" >"$out/cpack.log" 2>&1) || { tail -n 30 "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$E2E_TMP"/deb/bamso_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no bamso_*.deb"
cp "$deb" "$out/"
ok "$(basename "$deb")"

dpkg-deb -c "$deb" >"$out/deb-contents.txt" || fail "dpkg-deb cannot list $deb"
has() {
  # has MODE PATH [LINK]: one entry of the listing, with its permissions.
  local line
  line=$(awk -v p="./usr/$2" '$6 == p' "$out/deb-contents.txt")
  [ -n "$line" ] || fail "the package lacks /usr/$2"
  case "$line" in "$1"*) ;; *) fail "/usr/$2 has the wrong mode or type: $line" ;; esac
  if [ $# -ge 3 ]; then
    [ "$(awk -v p="./usr/$2" '$6 == p { print $8 }' "$out/deb-contents.txt")" = "$3" ] ||
      fail "/usr/$2 does not point to $3: $line"
  fi
}
link_target=$(realpath -m --relative-to="/usr/$bindir" "/usr/$progdir/bamso")
has lrwxrwxrwx "$bindir/bamso" "$link_target"
if [ -n "$gamesdir" ]; then
  has lrwxrwxrwx "$gamesdir/bamso" "$(realpath -m --relative-to="/usr/$gamesdir" "/usr/$progdir/bamso")"
fi
has -rwxr-xr-x "$progdir/bamso"
has -rw-r--r-- "$progdir/SOUND/Star.wav"
has -rw-r--r-- "$progdir/SOUND/oklaski.wav"
has -rw-r--r-- "$progdir/Bamso.qhc"
has -rw-r--r-- "$progdir/Bamso.qch"
has -rw-r--r-- share/applications/example.zovazo.Bamso.desktop
has -rw-r--r-- share/metainfo/example.zovazo.Bamso.metainfo.xml
for size in 16 32 48 64 128 256; do
  has -rw-r--r-- "share/icons/hicolor/${size}x${size}/apps/example.zovazo.Bamso.png"
done
has -rw-r--r-- share/icons/hicolor/scalable/apps/example.zovazo.Bamso.svg
has -rw-r--r-- share/doc/bamso/copyright
has -rw-r--r-- share/doc/bamso/changelog.gz
has -rw-r--r-- share/man/man6/bamso.6.gz
ok "the package holds the program, its sounds and help, the symlink, desktop entry, metadata, icons and docs"

bad=$(awk '$2 != "root/root" ||
           ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
           ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")' "$out/deb-contents.txt")
[ -z "$bad" ] || fail "entries with the wrong owner or mode:"$'\n'"$bad"
ok "every entry is root/root, directories 0755, files 0644 or 0755"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = bamso ] || fail "Package is '$(field Package)'"
# The project's one version number, as the build was configured with it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] && [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is '$version'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
[ "$(field Maintainer)" = "Zovazo <games@zovazo.example>" ] || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Homepage)" = "https://zovazo.example/" ] || fail "Homepage is '$(field Homepage)'"
depends=$(field Depends)
for dep in libc6 libqt6widgets6 libqt6help6 libsdl2-mixer-2.0-0 qt6-qpa-plugins libqt6sql6-sqlite; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is not qt6-wayland: $(field Recommends)"
ok "control fields; Depends: $depends"

step "lintian"
lintian --fail-on error --display-info "$deb" >"$out/lintian.txt" 2>&1
lintian_rc=$?
cat "$out/lintian.txt"
grep -q '^E: ' "$out/lintian.txt" && fail "lintian reports errors"
[ $lintian_rc -eq 0 ] || fail "lintian failed (exit code $lintian_rc)"
ok "lintian: no errors ($(grep -c '^W: ' "$out/lintian.txt") warnings)"

# 2. A fresh install into a temporary DESTDIR.
step "installing into a temporary DESTDIR"
export E2E_ROOT="$E2E_TMP/root"
DESTDIR="$E2E_ROOT" cmake --install "$build_dir" --prefix /usr >"$out/install.log" 2>&1 ||
  { tail -n 30 "$out/install.log" >&2; fail "cmake --install failed"; }
[ -L "$E2E_ROOT/usr/$bindir/bamso" ] || fail "/usr/$bindir/bamso is not a symlink"
[ -x "$E2E_ROOT/usr/$bindir/bamso" ] || fail "/usr/$bindir/bamso does not lead to an executable"
# Everything in the package is in the installed tree too.
missing=$(awk '{ print $6 }' "$out/deb-contents.txt" | sed 's|^\./|/|; s|/$||' | grep -v '^/$' |
  while read -r p; do [ -e "$E2E_ROOT$p" ] || [ -L "$E2E_ROOT$p" ] || echo "$p"; done)
[ -z "$missing" ] || fail "the DESTDIR install lacks what the package has:"$'\n'"$missing"
ok "installed; the tree matches the package"

# 3. Play.
step "playing on a virtual 1024x768 screen with no sound device"
# -noreset: without it the server resets whenever its last client leaves
# (xdpyinfo, say), and a program connecting during the reset is refused.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
  bash "${BASH_SOURCE[0]}" --inside-x --build-dir "$build_dir" --bindir "$bindir" --progdir "$progdir" ||
  exit 1
checks=$((checks + $(cat "$E2E_TMP/checks-inside")))

echo "e2e: all $checks checks passed"
