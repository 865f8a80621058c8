#!/usr/bin/env bash
# Installs what the game's build, the asset generator, the tests, the fuzz targets and the
# package check need on Debian.
#
#   tools/bootstrap.sh [--web]
#
# --web adds the browser build: emscripten, Chromium, Node, the browser tests' node
# packages and the sources of libpng and zlib, which the page compiles to WebAssembly
# (emscripten's own copies would be downloaded at build time, and the build must work
# offline). Those sources come from the machine's own apt sources, whatever mirror and
# release they name.
# Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

web=false
for arg in "$@"; do
  case $arg in
    --web) web=true ;;
    *) echo "usage: $0 [--web]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev fonts-dejavu-core
  flite festival festvox-us-slt-hts libebur128-dev lame libmpg123-dev
  xvfb xauth xdotool openbox x11-utils imagemagick
  dpkg-dev file desktop-file-utils appstream lintian man-db
)
if $web; then
  packages+=(emscripten chromium)
  # Node may come from elsewhere than Debian; Debian's is taken only when there is none.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
fi
need_root() {
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "bootstrap: run as root or install sudo to get: $*" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  need_root "${missing[*]}"
  echo "bootstrap: installing ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

$web || exit 0

# The machine's apt sources, each package source turned into the matching source-package
# source, in a configuration of this step's own: the machine's stays as it is.
source_entries() {
  local list parts f n=0
  eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
  local one_line=("$list")
  local deb822=()
  if [ -d "$parts" ]; then
    for f in "$parts"/*; do
      case $f in
        *.list) one_line+=("$f") ;;
        *.sources) deb822+=("$f") ;;
      esac
    done
  fi
  for f in "${one_line[@]}"; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >"$1/$n.list"
  done
  for f in "${deb822[@]}"; do
    n=$((n + 1))
    sed -E 's/^Types:(.*[[:space:]])?deb([[:space:]].*)?$/Types: deb-src/' "$f" >"$1/$n.sources"
  done
}

web_sources=.cache/web-sources
fetch_source() {
  local name=$1
  [ -d "$web_sources/$name" ] && return 0
  local apt_dir
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$web_sources"
  source_entries "$apt_dir/parts"
  local apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
                  -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=$(id -un)")
  echo "bootstrap: fetching the sources of $name for the browser build" >&2
  apt-get "${apt_opts[@]}" update -qq
  (cd "$apt_dir" && apt-get "${apt_opts[@]}" source -qq "$name" >/dev/null)
  local unpacked
  unpacked=$(find "$apt_dir" -mindepth 1 -maxdepth 1 -type d ! -name lists ! -name parts |
             head -n 1)
  [ -n "$unpacked" ] || { echo "bootstrap: apt-get source $name gave no folder" >&2; exit 1; }
  mv "$unpacked" "$web_sources/$name"
  rm -rf "$apt_dir"
}
fetch_source libpng1.6
fetch_source zlib

# The browser tests' packages, at the versions package-lock.json names.
if [ ! -d tests/web/node_modules ]; then
  echo "bootstrap: installing the browser tests' node packages" >&2
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
