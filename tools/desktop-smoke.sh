#!/usr/bin/env bash
# Plays the desktop game in a virtual X display, as a player would: the title's first
# frame, the window made landscape (a click in the bar beside the picture does nothing, a
# click on play reaches the selection), a tap there, full screen and back (F11, with no
# window manager), a trip to the background and back, then Back twice, which ends the
# game. Checks the engine log on standard
# output, that the window's pixels are not blank and that no GL library is loaded.
#
#   tools/desktop-smoke.sh CAREWYND ASSET_DIR [WORK_DIR]
#
# Needs xvfb-run, xdotool and ImageMagick (tools/bootstrap.sh installs them); without them
# it exits 77, which CTest reports as skipped. Screenshots and logs stay in WORK_DIR.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 CAREWYND ASSET_DIR [WORK_DIR]" >&2
  exit 2
fi

if [ "${DESKTOP_SMOKE_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xauth xdotool import identify; do
    if ! command -v "$tool" >/dev/null; then
      echo "desktop-smoke: skipped: '$tool' is not installed (tools/bootstrap.sh installs it)"
      exit 77
    fi
  done
  # A screen larger than the window, so that the window opens at its usual fitted size.
  DESKTOP_SMOKE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

game=$1
assets=$2
work=${3:-$(mktemp -d)}
mkdir -p "$work"
out=$work/stdout
err=$work/stderr

fail() {
  echo "desktop-smoke: FAIL: $*"
  echo "--- standard output"; cat "$out"
  echo "--- standard error"; cat "$err"
  echo "--- screenshots and logs in $work"
  exit 1
}

set -E
trap 'fail "line $LINENO stopped the run: $BASH_COMMAND"' ERR

# wait_for FILE PATTERN SECONDS: true once a line of FILE matches the extended regex.
wait_for() {
  local deadline=$((SECONDS + $3))
  until grep -Eq -- "$2" "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A number in a log line may come out one off after the window -> design conversion.
near() { echo "($(($1 - 1))|$1|$(($1 + 1)))"; }

# view: sets VX VY VW VH, the largest centred 3:4 part of the window, where the game is.
view() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ $((WIDTH * 4)) -gt $((HEIGHT * 3)) ]; then
    VH=$HEIGHT VW=$(( (HEIGHT * 3 + 2) / 4 ))
  else
    VW=$WIDTH VH=$(( (WIDTH * 4 + 1) / 3 ))
  fi
  VX=$(( (WIDTH - VW) / 2 )) VY=$(( (HEIGHT - VH) / 2 ))
}

# click X Y: a left click at a design point (768 x 1024, origin bottom left).
click() {
  view
  xdotool mousemove --window "$window" $(( VX + ($1 * VW + 384) / 768 )) \
    $(( VY + ((1024 - $2) * VH + 512) / 1024 )) click 1
}

# colour_at FILE X Y: the pixel's colour as RRGGBB.
colour_at() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# The soft colour beside the picture.
bar=D4E8F6

# screenshot NAME: the window's pixels as seen on the X server, refused when blank.
screenshot() {
  local file=$work/$1.png colours
  import -silent -window "$window" "$file"
  colours=$(identify -format '%k' "$file")
  [ "$colours" -ge 64 ] || fail "the $1 screenshot is blank ($colours colours)"
}

# Under AddressSanitizer: the session bus library keeps what SDL's desktop integration
# opened until the process ends, by design (CTest passes the same file).
suppressions="$(cd "$(dirname "$0")" && pwd)/lsan-suppressions.txt"
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;;
esac

# Emptied first: the game's own redirections happen only once its process is under way.
: >"$out"
: >"$err"
SDL_AUDIODRIVER=dummy CAREWYND_TIMING=1 "$game" --assets "$assets" >"$out" 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wait_for "$err" '^first frame after' 20 || fail "no frame was shown"
window=$(xdotool search --onlyvisible --name '^Carewynd$' | head -n 1) ||
  fail "no window named Carewynd"
echo "desktop-smoke: $(grep -m 1 '^first frame after' "$err") (launch to the title's first frame)"

# The CPU renderer needs no GPU stack (libGL, libGLX_mesa, libEGL, libGLESv2, Vulkan...).
gl='lib(GL|EGL|OpenGL|vulkan)[A-Za-z0-9_]*\.so'
if grep -Eq "$gl" "/proc/$pid/maps"; then
  fail "a GL library is loaded: $(grep -Eo "$gl[^ ]*" "/proc/$pid/maps" | sort -u | tr '\n' ' ')"
fi
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
wait_for "$out" "^ScreenSizeH:$HEIGHT\.000000$" 5 &&
  [ "$(head -n 1 "$out")" = "ScreenSizeW:$WIDTH.000000" ] ||
  fail "the logged screen size is not the window's ${WIDTH}x$HEIGHT"

# The play button slides in to (584, 608) within the first second.
sleep 1.5
screenshot title

# A landscape window shows the picture at 3:4 in the middle, the soft colour beside it.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1200 900
sleep 0.3
screenshot landscape
view
[ "$(colour_at "$work/landscape.png" 5 450)" = "$bar" ] || fail "no soft bar left of the picture"
[ "$(colour_at "$work/landscape.png" $((VX + VW / 2)) 450)" != "$bar" ] ||
  fail "the picture is not in the middle of the landscape window"
# A click in the bar beside the play button presses nothing.
xdotool mousemove --window "$window" $((VX / 2)) $(( VY + (416 * VH + 512) / 1024 )) click 1
sleep 0.5
[ "$(wc -l <"$out")" -eq 2 ] || fail "a click in the bar reached the game: $(tail -n 1 "$out")"
click 584 608
wait_for "$out" "^Vec2\(POSX\*$(near 584),POSY\*$(near 608)\)$" 10 ||
  fail "the click on play was not logged"

# After the 0.5 s fade the selection has the input: an empty spot logs its own line. (A
# tap that comes while the fade still runs reaches the title and logs a plain line.)
selected=no
for _ in $(seq 10); do
  sleep 0.5
  click 384 1000
  if wait_for "$out" "^abc_words_posi\[1\]= Vec2\(POSX\*$(near 384),POSY\*$(near 1000)\)$" 1; then
    selected=yes
    break
  fi
done
[ "$selected" = yes ] || fail "the selection did not log a tap"
screenshot selection
[ "$(identify -format '%#' "$work/title.png")" != "$(identify -format '%#' "$work/selection.png")" ] ||
  fail "the selection looks like the title screen"

# Full screen without a window manager covers the screen with the whole picture, and F11
# brings the window back as it was.
xdotool key F11
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
[ "${WIDTH}x$HEIGHT" = 1280x1024 ] || fail "full screen left the window at ${WIDTH}x$HEIGHT"
screenshot fullscreen
view
[ "$(colour_at "$work/fullscreen.png" 5 512)" = "$bar" ] &&
  [ "$(colour_at "$work/fullscreen.png" $((VX + VW / 2)) 20)" != "$bar" ] ||
  fail "the full-screen picture is not the whole 3:4 picture in the middle"
xdotool key F11
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
[ "${WIDTH}x$HEIGHT" = 1200x900 ] || fail "leaving full screen left the window at ${WIDTH}x$HEIGHT"

# Hidden, then shown but without focus, the game stays in the background: a click waits.
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
sleep 0.3
click 700 1000
sleep 1
! grep -q 'POSX\*700' "$out" || fail "the game took a tap while in the background"
# Focus brings it back.
xdotool windowfocus --sync "$window"
click 700 1000
wait_for "$out" "^abc_words_posi\[[23]\]= Vec2\(POSX\*$(near 700),POSY\*$(near 1000)\)$" 10 ||
  fail "the game did not come back from the background"

# Back leads from the selection to the title, and Back there ends the game. (Back during
# the fade reaches the selection again, which only starts the fade anew.)
for _ in $(seq 10); do
  xdotool key Escape
  for _ in $(seq 10); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
! kill -0 "$pid" 2>/dev/null || fail "Back on the title did not end the game"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status"
echo "desktop-smoke: passed"
