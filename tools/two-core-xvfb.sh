# Sourced by the measuring scripts: runs the calling script again, once, inside a virtual X
# display, the script and the X server held to cores 0 and 1 so that figures compare.
#
#   source "$(dirname "$0")/two-core-xvfb.sh"
#   rerun_in_two_core_xvfb NAME SCREEN "ARGUMENTS" "$@"   # SCREEN as WIDTHxHEIGHTxDEPTH
#
# ARGUMENTS is the usage line's; the first two (the game and its asset folder) must be
# given.

rerun_in_two_core_xvfb() {
  local name=$1 screen=$2 usage=$3
  shift 3
  if [ $# -lt 2 ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
  [ "${TWO_CORE_XVFB_INSIDE:-}" = 1 ] && return 0
  for tool in xvfb-run xauth taskset; do
    command -v "$tool" >/dev/null || { echo "$name: '$tool' is not installed" >&2; exit 2; }
  done
  TWO_CORE_XVFB_INSIDE=1 exec taskset -c 0,1 xvfb-run -a -s "-screen 0 $screen" "$0" "$@"
}
