#!/usr/bin/env bash
# Plays the laser procedure with the real executable (carewynd --headless --autoplay laser
# --trace) and checks that it reaches the well-done screen and that the trace holds the
# run table's voice-overs in order.
# Arguments: the carewynd executable, the asset folder, the expected voices, a seed.
set -euo pipefail
carewynd=$1 assets=$2 expected=$3 seed=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$carewynd" --headless --autoplay laser --trace --seed "$seed" --assets "$assets" \
    >"$work/out" 2>"$work/trace"; then
  echo "autoplay did not finish:" >&2
  grep -v '^[0-9]' "$work/trace" >&2 || true
  exit 1
fi
grep -q ' scene run WellDonePopUpView$' "$work/trace" || { echo "no well-done screen" >&2; exit 1; }
# Voice-overs are the music channel's plays that do not loop, from the laser scene on.
sed -n 's/^[0-9.]* music play \(.*\) once$/\1/p' "$work/trace" |
  sed -n '/^meet-john-paragraph.mp3$/,$p' >"$work/voices"
diff -u "$expected" "$work/voices"
