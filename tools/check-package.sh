#!/usr/bin/env bash
# Builds the Debian package from a release build and checks it as a user's machine would
# get it: installed with dpkg into a scratch root (the machine's own packages are never
# touched), its dependencies resolvable by apt, the menu entry and the software-centre
# description valid, the icon where the menu entry names it, and the installed game
# playing the laser procedure from its installed data, then opening its window from the
# menu entry's command.
#
#   tools/check-package.sh [BUILD_DIR]      (default build/release)
#
# Needs dpkg-dev, desktop-file-utils and appstream (tools/bootstrap.sh installs them);
# the window check needs xvfb-run and is skipped without it.
set -euo pipefail

build=${1:-build/release}
fail() { echo "check-package: FAIL: $*" >&2; exit 1; }

cmake --build "$build" --target package
deb=$(find "$build" -maxdepth 1 -name 'carewynd_*.deb' -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-)
[ -n "$deb" ] || fail "no package in $build"
echo "check-package: $deb"
echo "check-package: Depends: $(dpkg-deb -f "$deb" Depends)"

# apt only simulates here: it resolves the declared dependencies and installs nothing.
apt-get install --simulate "$(realpath "$deb")" >/dev/null ||
  fail "apt cannot resolve the package's dependencies"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root's empty package database knows none of the libraries, which the
# machine itself provides.
force=(--force-depends --force-script-chrootless)
[ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
dpkg --root="$root" "${force[@]}" -i "$deb" >/dev/null 2>&1 || fail "dpkg could not install $deb"

desktop=$root/usr/share/applications/org.carewynd.Carewynd.desktop
metainfo=$root/usr/share/metainfo/org.carewynd.Carewynd.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"

exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the menu entry runs '$exec_line', not installed"
for size in 16 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
    fail "no ${size}x$size icon named $icon"
done

game=$root/usr/bin/carewynd
"$game" --headless --autoplay laser >/dev/null || fail "the installed game did not finish the laser autoplay"
echo "check-package: the installed game played the laser procedure from its installed data"

if ! command -v xvfb-run >/dev/null; then
  echo "check-package: window check skipped: xvfb-run is not installed"
  exit 0
fi
# The menu entry's command, found on the PATH as a desktop would find it, shows a frame.
err=$root/window.err
PATH=$root/usr/bin:$PATH SDL_AUDIODRIVER=dummy CAREWYND_TIMING=1 \
  timeout 20 xvfb-run -a sh -c "$exec_line & pid=\$!; \
    for i in \$(seq 150); do grep -q '^first frame after' '$err' && break; sleep 0.1; done; \
    kill \$pid; wait \$pid" >/dev/null 2>"$err" || true
grep -q '^first frame after' "$err" || { cat "$err" >&2; fail "the menu entry's command showed no window"; }
echo "check-package: passed"
