#!/usr/bin/env bash
# Builds the two Debian packages (carewynd and carewynd-data) from a release build and
# checks them as Debian and a user's machine would get them: lintian with no error and no
# warning, installed with dpkg into a scratch root (the machine's own packages are never
# touched), their dependencies resolvable by apt, the menu entry and the software-centre
# description valid, the icon where the menu entry names it, the manual page naming every
# option the game knows, and the installed game playing the laser procedure from its
# installed data, then opening its window from the menu entry's command.
#
#   tools/check-package.sh [BUILD_DIR]      (default build/release)
#
# Needs dpkg-dev, lintian, man-db, desktop-file-utils and appstream (tools/bootstrap.sh
# installs them); the window check needs xvfb-run and is skipped without it.
# CHECK_PACKAGE_DISPLAY=N runs that check on display :N instead of the first free one.
set -euo pipefail

build=${1:-build/release}
fail() { echo "check-package: FAIL: $*" >&2; exit 1; }

# Only what the packages hold is built: the game and its assets.
cmake --build "$build" --target carewynd carewynd_assets
cpack --config "$build/CPackConfig.cmake" -B "$build" >/dev/null
newest() {
  find "$build" -maxdepth 1 -name "$1" -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-
}
deb=$(newest 'carewynd_*.deb')
data=$(newest 'carewynd-data_*_all.deb')
[ -n "$deb" ] && [ -n "$data" ] || fail "no carewynd and carewynd-data packages in $build"
for package in "$deb" "$data"; do
  echo "check-package: $package"
  echo "check-package:   Depends: $(dpkg-deb -f "$package" Depends)"
done

# Information tags are shown; an error or a warning fails the check.
lintian --fail-on error,warning --display-info "$deb" "$data" ||
  fail "lintian found errors or warnings"

# apt only simulates here: it resolves the declared dependencies and installs nothing.
apt-get install --simulate "$(realpath "$deb")" "$(realpath "$data")" >/dev/null ||
  fail "apt cannot resolve the packages' dependencies"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root's empty package database knows none of the libraries, which the
# machine itself provides.
force=(--force-depends --force-script-chrootless)
[ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
dpkg --root="$root" "${force[@]}" -i "$data" "$deb" >/dev/null 2>&1 ||
  fail "dpkg could not install $deb and $data"

desktop=$root/usr/share/applications/org.carewynd.carewynd.desktop
metainfo=$root/usr/share/metainfo/org.carewynd.carewynd.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstream=$(appstreamcli validate --pedantic --no-net "$metainfo") ||
  { echo "$appstream" >&2; fail "appstreamcli refused $metainfo"; }
! grep -q '^[[:upper:]]:' <<<"$appstream" ||
  { echo "$appstream" >&2; fail "appstreamcli has notes on $metainfo"; }

exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/games/${exec_line%% *}" ] || fail "the menu entry runs '$exec_line', not installed"
for size in 16 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
    fail "no ${size}x$size icon named $icon"
done

game=$root/usr/games/carewynd
page=$(MANWIDTH=100 man -l "$root/usr/share/man/man6/carewynd.6.gz" 2>&1) ||
  fail "man could not show the installed manual page"
for option in $("$game" --help | grep -oE -- '--[a-z][-a-z]*' | sort -u); do
  grep -qe "$option\b" <<<"$page" || fail "the manual page does not describe $option"
done
echo "check-package: the manual page describes every option of carewynd --help"

"$game" --headless --autoplay laser >/dev/null || fail "the installed game did not finish the laser autoplay"
echo "check-package: the installed game played the laser procedure from its installed data"

if ! command -v xvfb-run >/dev/null; then
  echo "check-package: window check skipped: xvfb-run is not installed"
  exit 0
fi
xvfb=(-a)
[ -z "${CHECK_PACKAGE_DISPLAY:-}" ] || xvfb=(-n "$CHECK_PACKAGE_DISPLAY")
# The menu entry's command, found on the PATH as a desktop would find it, shows a frame.
err=$root/window.err
PATH=$root/usr/games:$PATH SDL_AUDIODRIVER=dummy CAREWYND_TIMING=1 \
  timeout 20 xvfb-run "${xvfb[@]}" sh -c "$exec_line & pid=\$!; \
    for i in \$(seq 150); do grep -q '^first frame after' '$err' && break; sleep 0.1; done; \
    kill \$pid; wait \$pid" >/dev/null 2>"$err" || true
grep -q '^first frame after' "$err" || { cat "$err" >&2; fail "the menu entry's command showed no window"; }
echo "check-package: passed"
