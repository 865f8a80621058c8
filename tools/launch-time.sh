#!/usr/bin/env bash
# Measures launch to the title's first frame in the desktop window: starts the game RUNS
# times in a virtual X display held to two cores (the X server too) and prints each time
# the game reports with CAREWYND_TIMING=1, then the median.
#
#   tools/launch-time.sh CAREWYND ASSET_DIR [RUNS]
set -euo pipefail

source "$(dirname "$0")/two-core-xvfb.sh"
rerun_in_two_core_xvfb launch-time 1280x1024x24 "CAREWYND ASSET_DIR [RUNS]" "$@"

game=$1
assets=$2
runs=${3:-15}
err=$(mktemp)
trap 'rm -f "$err"' EXIT

times=()
for _ in $(seq "$runs"); do
  SDL_AUDIODRIVER=dummy CAREWYND_TIMING=1 "$game" --assets "$assets" >/dev/null 2>"$err" &
  pid=$!
  for _ in $(seq 100); do
    grep -q '^first frame after' "$err" && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  ms=$(sed -n 's/^first frame after \([0-9]*\) ms$/\1/p' "$err")
  [ -n "$ms" ] || { echo "launch-time: no first frame reported:" >&2; cat "$err" >&2; exit 1; }
  times+=("$ms")
  sleep 0.3  # lets the X server settle after the last window
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "launch to first frame (ms): ${times[*]}"
echo "median ${sorted[$((${#sorted[@]} / 2))]} ms, fastest ${sorted[0]} ms, slowest ${sorted[-1]} ms"
