#!/usr/bin/env bash
# A monkey run recorded with --record and the script replayed headless give the same trace
# and the same engine log. Arguments: the carewynd executable, the asset folder, a seed.
set -euo pipefail
carewynd=$1 assets=$2 seed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$carewynd" --headless --monkey 800 --seed "$seed" --assets "$assets" --trace \
  --record "$work/run.txt" >"$work/log1" 2>"$work/trace1"
"$carewynd" --headless --seed "$seed" --assets "$assets" --trace --input "$work/run.txt" \
  >"$work/log2" 2>"$work/trace2"
# Trace lines start with the game time; the monkey's report does not.
grep '^[0-9]' "$work/trace1" >"$work/events1"
grep '^[0-9]' "$work/trace2" >"$work/events2"
test -s "$work/events1"
diff -q "$work/events1" "$work/events2"
diff -q "$work/log1" "$work/log2"
