#!/usr/bin/env bash
# Plays the desktop game in a virtual X display under a window manager (openbox), as a
# desktop does to a window: F11 twice, the manager's own full screen, maximise and
# restore, sizes of 50 x 50 and 2400 x 1800 (larger than the display), minimise and
# restore. After each, a click that the game must take (its touch line, at the clicked
# design point) and the window's pixels against the letterbox expected for its size: the
# picture at 3:4 in the middle, the soft colour beside it. Then a random drive with a fixed
# seed (clicks, drags, keys other than Back, resizes, full screen, maximise, minimise) for
# DRIVE_SECONDS. No X error, no exit; closing the window ends the game with status 0.
#
#   tools/window-manager-test.sh CAREWYND ASSET_DIR [WORK_DIR [DRIVE_SECONDS [SEED]]]
#
# DRIVE_SECONDS defaults to 60 and SEED to 1; the drive's actions are listed in
# WORK_DIR/drive.log, and a failed letterbox check leaves the display's picture there. The
# X display is a free one, or WM_TEST_DISPLAY (":N") when set. Needs Xvfb, openbox,
# xdotool, xprop, xwininfo and ImageMagick (tools/bootstrap.sh installs them); without
# them it exits 77, which CTest reports as skipped.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 CAREWYND ASSET_DIR [WORK_DIR [DRIVE_SECONDS [SEED]]]" >&2
  exit 2
fi
for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "wm-test: skipped: '$tool' is not installed (tools/bootstrap.sh installs it)"
    exit 77
  fi
done

game=$1
assets=$2
work=${3:-$(mktemp -d)}
drive_seconds=${4:-60}
seed=${5:-1}
mkdir -p "$work"
out=$work/stdout
err=$work/stderr
: >"$out"
: >"$err"
: >"$work/drive.log"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

fail() {
  echo "wm-test: FAIL: $*"
  echo "--- standard output (last lines)"; tail -n 20 "$out"
  echo "--- standard error"; cat "$err"
  echo "--- the drive's last actions"; tail -n 10 "$work/drive.log"
  echo "--- screenshots and logs in $work"
  exit 1
}
set -E
trap 'fail "line $LINENO stopped the run: $BASH_COMMAND"' ERR

# The display: 1600 x 1200, so that 2400 x 1800 is larger than it.
if [ -n "${WM_TEST_DISPLAY:-}" ]; then
  Xvfb "$WM_TEST_DISPLAY" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=$WM_TEST_DISPLAY
else
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$number
fi
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done

# The manager's own full screen, maximise, minimise and close on keys that only it sees.
cat >"$work/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-F1"><action name="ToggleMaximize"/></keybind>
    <keybind key="W-F2"><action name="ToggleFullscreen"/></keybind>
    <keybind key="W-F3"><action name="Iconify"/></keybind>
    <keybind key="W-F4"><action name="Close"/></keybind>
  </keyboard>
</openbox_config>
EOF
openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

# Under AddressSanitizer only the D-Bus library's lifelong allocations are let pass.
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-suppressions.txt" ;;
esac

# The store page's opener only notes the address: no browser opens.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

PATH=$work/bin:$PATH SDL_AUDIODRIVER=dummy CAREWYND_TIMING=1 \
  "$game" --assets "$assets" --record "$work/record.txt" >"$out" 2>"$err" &
pid=$!
pids+=("$pid")

wait_for() {  # FILE PATTERN SECONDS: true once a line of FILE matches the extended regex
  local deadline=$((SECONDS + $3))
  until grep -Eq -- "$2" "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
wait_for "$err" '^first frame after' 30 || fail "no frame was shown"
window=$(xdotool search --onlyvisible --name '^Carewynd$' | head -n 1) ||
  fail "no window named Carewynd"

alive() {
  kill -0 "$pid" 2>/dev/null || fail "the game exited during: $1"
  ! grep -q 'X Error' "$err" || fail "an X error during: $1"
}

# geometry: sets WIDTH HEIGHT and X Y (the window's place on the display, inside the
# manager's frame) once they have stayed the same for 0.3 s.
geometry() {
  local last="" now deadline=$((SECONDS + 5))
  while :; do
    if ! now=$(xwininfo -id "$window" 2>&1 | awk '/Absolute upper-left X:/ { print "X=" $4 }
      /Absolute upper-left Y:/ { print "Y=" $4 } /Width:/ { print "WIDTH=" $2 }
      /Height:/ { print "HEIGHT=" $2 }' | tr '\n' ' ') || [ -z "$now" ]; then
      alive "a change of the window"
      fail "the window is gone"
    fi
    [ "$now" = "$last" ] && break
    [ "$SECONDS" -lt "$deadline" ] || break
    last=$now
    sleep 0.3
  done
  eval "$now"
}

# view: VX VY VW VH, the largest centred 3:4 part of the window, where the game is.
view() {
  if [ $((WIDTH * 4)) -gt $((HEIGHT * 3)) ]; then
    VH=$HEIGHT VW=$(((HEIGHT * 3 + 2) / 4))
  else
    VW=$WIDTH VH=$(((WIDTH * 4 + 1) / 3))
  fi
  VX=$(((WIDTH - VW) / 2)) VY=$(((HEIGHT - VH) / 2))
}

bar=d4e8f6  # the soft colour beside the picture

# check_letterbox NAME: the bars (where the window has them) have the soft colour and the
# picture fills the view up to its edges. Points off the display are not looked at.
check_letterbox() {
  # An uncompressed picture of the display, kept as a PNG only when the check fails.
  local name=$1 shot=$work/display.ppm points=() wanted=() format="" i colours
  import -silent -window root -depth 8 "$shot"
  add() {  # window X, Y, and whether the pixel is the bar's colour
    local rx=$((X + $1)) ry=$((Y + $2))
    if [ "$rx" -ge 0 ] && [ "$ry" -ge 0 ] && [ "$rx" -lt 1600 ] && [ "$ry" -lt 1200 ] &&
      [ "$1" -lt "$WIDTH" ] && [ "$2" -lt "$HEIGHT" ]; then
      points+=("$1,$2")
      wanted+=("$3")
      format+="%[hex:p{$rx,$ry}] "
    fi
  }
  local bottom=$((VY + VH - 2 - VH / 40))
  # Low in the picture, at both sides and in the middle: the title's hill and figures.
  add $((VX + 1)) "$bottom" no
  add $((VX + VW - 2)) "$bottom" no
  add $((VX + VW / 2)) $((VY + VH / 2)) no
  if [ "$VX" -ge 2 ]; then
    add $((VX - 2)) "$bottom" yes
    add $((VX + VW + 1)) "$bottom" yes
  fi
  if [ "$VY" -ge 2 ]; then
    add $((VX + VW / 2)) $((VY - 2)) yes
    add $((VX + VW / 2)) $((VY + VH + 1)) yes
  fi
  [ ${#points[@]} -gt 0 ] || return 0
  read -r -a colours <<<"$(convert "$shot" -format "$format" info: | tr 'A-F' 'a-f')"
  for i in "${!points[@]}"; do
    local is=no
    [ "${colours[$i]:0:6}" = "$bar" ] && is=yes
    if [ "$is" != "${wanted[$i]}" ]; then
      convert "$shot" "$work/$name.png"
      fail "$name (${WIDTH}x$HEIGHT at $X,$Y, picture ${VW}x$VH at $VX,$VY): window pixel ${points[$i]}" \
        "is ${colours[$i]:0:6}, wanted $([ "${wanted[$i]}" = yes ] || echo "not ")the bar colour"
    fi
  done
}

# click_taken NAME FX FY: a click on the picture FX/100 of its width from the left and FY/100
# of its height from the top (kept on the display) gives the game's touch line at that
# design point (768 x 1024, origin bottom left), within a window pixel's worth of units.
click_taken() {
  local name=$1 lines tolerance logged x y px py
  px=$((VX + VW * $2 / 100)) py=$((VY + VH * $3 / 100))
  [ $((X + px)) -lt 1600 ] || px=$((1599 - X))
  [ $((Y + py)) -lt 1200 ] || py=$((1199 - Y))
  local dx=$(((px - VX) * 768 / VW)) dy=$((1024 - (py - VY) * 1024 / VH))
  lines=$(wc -l <"$out")
  xdotool mousemove --window "$window" "$px" "$py" click 1
  tolerance=$((768 / VW + 2))
  local deadline=$((SECONDS + 5))
  while :; do
    logged=$(tail -n +$((lines + 1)) "$out" | grep -Eo 'POSX\*[0-9]+,POSY\*[0-9]+' | tail -n 1 || true)
    [ -n "$logged" ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "$name: the click at design $dx,$dy was not taken"
    sleep 0.05
  done
  x=${logged#POSX\*}
  x=${x%%,*}
  y=${logged##*POSY\*}
  if [ $((x - dx)) -gt "$tolerance" ] || [ $((dx - x)) -gt "$tolerance" ] ||
    [ $((y - dy)) -gt "$tolerance" ] || [ $((dy - y)) -gt "$tolerance" ]; then
    fail "$name: the click at design $dx,$dy reached the game at $x,$y"
  fi
}

# step NAME: after a change of the window, its letterbox and a click on the title's sky
# and hill, away from its buttons, each step at another point.
clicks=0
step() {
  sleep 0.3
  geometry
  view
  alive "$1"
  check_letterbox "$1"
  clicks=$((clicks + 1))
  click_taken "$1" $((8 + 2 * clicks)) $((60 + clicks))
  alive "$1"
  echo "wm-test: $1: ${WIDTH}x$HEIGHT, picture ${VW}x$VH at $VX,$VY, click taken ($((SECONDS - started)) s)"
}

key() { xdotool windowactivate --sync "$window" key "$@"; }

started=$SECONDS
sleep 1.5  # the title's buttons slide in
step opened
geometry
opened_size=${WIDTH}x$HEIGHT
head -n 3 "$work/record.txt" | grep -q -- "--screen $opened_size " ||
  fail "the recording's replay line does not name the window's ${opened_size}: $(head -n 3 "$work/record.txt")"

key F11
step "F11 full screen"
[ "${WIDTH}x$HEIGHT" = 1600x1200 ] || fail "F11 left the window at ${WIDTH}x$HEIGHT"
key F11
step "F11 again"
[ "${WIDTH}x$HEIGHT" = "$opened_size" ] || fail "F11 again left the window at ${WIDTH}x$HEIGHT"
# Quick toggles, as an impatient finger gives them: each lands mid-frame.
for _ in 1 2 3 4 5 6; do
  key F11
  sleep 0.$((RANDOM % 4 + 1))
  alive "F11 pressed quickly"
done
step "F11 six times quickly"
[ "${WIDTH}x$HEIGHT" = "$opened_size" ] || fail "F11 six times left the window at ${WIDTH}x$HEIGHT"
key super+F2
step "the manager's full screen"
key super+F2
step "the manager's full screen ended"
key super+F1
step "maximised"
key super+F1
step "restored"
xdotool windowsize --sync "$window" 50 50 || true
step "50x50"
xdotool windowsize --sync "$window" 2400 1800 || true
step "2400x1800"
xdotool windowsize --sync "$window" 810 1080 || true
step "back to 810x1080"
key super+F3
sleep 0.5
alive "minimised"
xdotool windowactivate --sync "$window"
step "restored from minimised"
echo "wm-test: the set cases took $((SECONDS - started)) s"

# The random drive: the same actions for the same seed.
RANDOM=$seed
declare -A done_=([click]=0 [drag]=0 [key]=0 [resize]=0 [F11]=0 [maximise]=0 [minimise]=0)
keys=(space Return Tab a z 1 Left Right Up Down Home End F1 F5 ctrl+a shift+x)
actions=0
drive_end=$((SECONDS + drive_seconds))
while [ "$SECONDS" -lt "$drive_end" ]; do
  geometry_now=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
  eval "$geometry_now"
  roll=$((RANDOM % 100))
  x=$((RANDOM % (WIDTH + 10))) y=$((RANDOM % (HEIGHT + 10)))
  if [ "$roll" -lt 35 ]; then
    kind=click
    xdotool mousemove --window "$window" "$x" "$y" click 1
  elif [ "$roll" -lt 60 ]; then
    kind=drag
    x2=$((RANDOM % WIDTH)) y2=$((RANDOM % HEIGHT))
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 \
      mousemove --window "$window" $(((x + x2) / 2)) $(((y + y2) / 2)) sleep 0.05 \
      mousemove --window "$window" "$x2" "$y2" sleep 0.05 mouseup 1
  elif [ "$roll" -lt 75 ]; then
    kind=key
    xdotool key --window "$window" "${keys[$((RANDOM % ${#keys[@]}))]}"
  elif [ "$roll" -lt 90 ]; then
    kind=resize
    xdotool windowsize "$window" $((50 + RANDOM % 2351)) $((50 + RANDOM % 1751)) || true
  elif [ "$roll" -lt 95 ]; then
    kind=F11
    key F11
  elif [ "$roll" -lt 98 ]; then
    kind=maximise
    key super+F1
  else
    kind=minimise
    key super+F3
    sleep 0.2
    xdotool windowactivate --sync "$window" || true
  fi
  actions=$((actions + 1))
  done_[$kind]=$((done_[$kind] + 1))
  echo "$actions $kind $x $y" >>"$work/drive.log"
  alive "the drive's action $actions ($kind)"
  sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
done
echo "wm-test: random drive: ${drive_seconds} s, seed $seed, $actions actions" \
  "(clicks ${done_[click]}, drags ${done_[drag]}, keys ${done_[key]}, resizes ${done_[resize]}," \
  "F11 ${done_[F11]}, maximise ${done_[maximise]}, minimise ${done_[minimise]})"

# Still drawing the letterbox for its size, then closed by the manager like any window.
xdotool windowsize --sync "$window" 1000 700 || true
xdotool windowactivate --sync "$window" || true
sleep 0.5
geometry
view
alive "the end of the drive"
check_letterbox "after the drive"
key super+F4
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$pid" 2>/dev/null || fail "closing the window did not end the game"
status=0
wait "$pid" || status=$?
! grep -q 'X Error' "$err" || fail "an X error"
[ "$status" -eq 0 ] || fail "the game exited with status $status"
echo "wm-test: passed in $((SECONDS - started)) s"
