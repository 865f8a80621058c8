#!/usr/bin/env bash
# Plays a procedure with the real executable (carewynd --headless --autoplay NAME --trace)
# and checks that it reaches the well-done screen and that the trace holds the expected
# voice-overs in order, from the first one in the expected file on.
# It also fails when the run names anything a child could not see when it was needed.
# Arguments: the carewynd executable, the asset folder, the procedure, the expected
# voices (one file name a line), a seed, the screen size (WxH) and, optionally, the
# autoplay's own options (--margin N).
set -euo pipefail
carewynd=$1 assets=$2 procedure=$3 expected=$4 seed=$5 screen=$6
player=("${@:7}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$carewynd" --headless --autoplay "$procedure" "${player[@]}" --trace --seed "$seed" \
    --screen "$screen" --assets "$assets" >"$work/out" 2>"$work/trace"; then
  echo "autoplay $procedure did not finish:" >&2
  grep -v '^[0-9]' "$work/trace" >&2 || true
  exit 1
fi
grep -q ' scene run WellDonePopUpView$' "$work/trace" || { echo "no well-done screen" >&2; exit 1; }
if grep 'could not see' "$work/trace" >&2; then
  exit 1
fi
first=$(head -n 1 "$expected")
# Voice-overs are the music channel's plays that do not loop.
sed -n 's/^[0-9.]* music play \(.*\) once$/\1/p' "$work/trace" |
  awk -v first="$first" '$0 == first { on = 1 } on' >"$work/voices"
diff -u "$expected" "$work/voices"
