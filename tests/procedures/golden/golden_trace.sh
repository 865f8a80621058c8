#!/usr/bin/env bash
# A procedure's golden trace: the by-sight player's run from the title screen to the
# well-done screen (carewynd --headless --autoplay NAME --by-sight --trace, seed 1, the
# design screen), every scene change, voice, effect, gate and host call with its time.
# Compares the run with the kept file event by event, or, with --update, writes the file.
# Arguments: the carewynd executable, the asset folder, the procedure, the golden file
# and, optionally, --update.
set -euo pipefail
carewynd=$1 assets=$2 procedure=$3 golden=$4 mode=${5:-check}
regenerate="cmake --build build/release --target update_golden_traces"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$carewynd" --headless --autoplay "$procedure" --by-sight --trace --seed 1 \
    --screen 768x1024 --assets "$assets" >"$work/out" 2>"$work/err"; then
  echo "golden trace $procedure: the by-sight run did not finish:" >&2
  grep -v '^[0-9]' "$work/err" >&2 || true
  exit 1
fi
# Only the timed event lines: anything else on standard error is not part of the story.
grep '^[0-9]' "$work/err" >"$work/trace" || true

if [[ $mode == --update ]]; then
  cp "$work/trace" "$golden"
  echo "wrote $golden ($(wc -l <"$golden") events)"
  exit 0
fi

if [[ ! -f $golden ]]; then
  echo "golden trace $procedure: no $golden; write it with: $regenerate" >&2
  exit 1
fi
if cmp -s "$golden" "$work/trace"; then
  exit 0
fi
# The first event that differs, numbered as the golden file's lines, then the context.
read -r line change < <(diff "$golden" "$work/trace" |
  sed -n '1s/^\([0-9]*\)\(,[0-9]*\)\{0,1\}\([acd]\).*/\1 \3/p')
if [[ $change == a ]]; then
  line=$((line + 1))  # events added after that line: the next one is the first to differ
fi
expected=$(sed -n "${line}p" "$golden")
got=$(sed -n "${line}p" "$work/trace")
{
  echo "golden trace $procedure: event $line differs"
  echo "  expected: ${expected:-(the trace ends here)}"
  echo "  got:      ${got:-(the trace ends here)}"
  echo "--- $golden"
  echo "+++ this run"
  diff -u "$golden" "$work/trace" | tail -n +3 | head -n 40 || true
  echo "If the change is meant, regenerate the golden traces from the source folder with"
  echo "  $regenerate"
  echo "and commit the new files with the reason in the commit message."
} >&2
exit 1
