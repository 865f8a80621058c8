#!/usr/bin/env bash
# Installs what the build, the asset generator, the tests and the package check need on
# Debian, including the browser build: emscripten, Chromium, the browser tests' node
# packages and the sources of libpng and zlib, which the page compiles to WebAssembly
# (emscripten's own copies would be downloaded at build time, and the build must work
# offline).
# Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev fonts-dejavu-core
  flite festival festvox-us-slt-hts libebur128-dev lame libmpg123-dev
  xvfb xauth xdotool imagemagick
  dpkg-dev file desktop-file-utils appstream
  emscripten chromium
)
# Node may come from elsewhere than Debian; Debian's is taken only when there is none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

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

# Debian's source packages, unpacked under .cache/web-sources/<name>, through a source
# list of our own so that the machine's apt configuration stays as it is.
web_sources=.cache/web-sources
fetch_source() {
  local name=$1
  [ -d "$web_sources/$name" ] && return 0
  local apt_dir
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/lists/partial" "$web_sources"
  cat >"$apt_dir/sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir"
                  -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=$(id -un)")
  echo "bootstrap: fetching the sources of $name for the browser build" >&2
  apt-get "${apt_opts[@]}" update -qq
  (cd "$apt_dir" && apt-get "${apt_opts[@]}" source -qq "$name" >/dev/null)
  local unpacked
  unpacked=$(find "$apt_dir" -mindepth 1 -maxdepth 1 -type d ! -name lists | head -n 1)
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
