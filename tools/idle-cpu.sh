#!/usr/bin/env bash
# Measures how much of a core the game uses while it sits on the title screen in a desktop
# window: starts it in a virtual X display held to two cores (the X server too), lets the
# title settle, then reads the game's own CPU time over the measuring window from /proc.
#
#   tools/idle-cpu.sh CAREWYND ASSET_DIR [WIDTHxHEIGHT] [SECONDS]
#
# Defaults: a 972x1296 window, measured for 10 s after 4 s of settling.
set -euo pipefail

source "$(dirname "$0")/two-core-xvfb.sh"
rerun_in_two_core_xvfb idle-cpu 2400x2400x24 "CAREWYND ASSET_DIR [WIDTHxHEIGHT] [SECONDS]" "$@"

game=$1
assets=$2
size=${3:-972x1296}
seconds=${4:-10}
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "idle-cpu: size must read WIDTHxHEIGHT" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "idle-cpu: seconds must be a whole number" >&2; exit 2; }

SDL_AUDIODRIVER=dummy "$game" --assets "$assets" --screen "$size" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks. The name in
# field 2 has no spaces here.
ticks() {
  awk '{ print $14 + $15 }' "/proc/$pid/stat"
}
sleep 4
kill -0 "$pid" 2>/dev/null || { echo "idle-cpu: the game did not start" >&2; exit 1; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v size="$size" \
  'BEGIN { printf "idle title at %s: %.1f %% of a core over %d s\n", size, 100 * t / hz / s, s }'
