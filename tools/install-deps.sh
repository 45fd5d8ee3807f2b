#!/usr/bin/env bash
# Installs every Debian package that building and testing Ondrel needs.
# Idempotent: packages already present are skipped, so a second run takes seconds.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # drawing layer: Qt's raster painter (its offscreen platform runs headless) and the fonts it ships
  qt6-base-dev fonts-dejavu-core fonts-liberation
  # the previews' movie player: the open SWF player in a hidden web view
  qt6-webengine-dev
  # window layer: a virtual display (xvfb-run) for the desktop back-end's check
  xvfb xauth
  # real key events through the X server in the keyboard checks (XTest)
  libxtst-dev
  # the program's session check: real key and mouse input through the X server
  xdotool
  # the edition's check: a compositing manager, under which the start-up splash is translucent
  xcompmgr
  # the text window's check: keys of their own for characters beyond ASCII (xmodmap)
  x11-xserver-utils
  # desktop back-end: it looks for an X server or a Wayland compositor before
  # Qt starts, and shows its windows through Qt's Wayland plug-in where no X is
  libxcb1-dev libwayland-dev qt6-wayland
  # file types for the desktop: the tools that index the MIME package and the
  # entry the program writes at start-up
  shared-mime-info desktop-file-utils
  # SWF writing: libdeflate compresses movies; zlib reads them back in the tests
  zlib1g-dev libdeflate-dev
  # audio layer: ALSA output and libsndfile decoding (its codecs come with it)
  libasound2-dev libsndfile1-dev
  # script engine: the parser's LALR tables are generated at build time
  bison
  # fuzz targets of the readers and the script engine: libFuzzer comes with clang
  clang libclang-rt-14-dev
  # file library: PNG and JPEG images
  libpng-dev libjpeg-dev
  # object plug-in: the font engine that draws and outlines text, and the font
  # configuration that lists the installed fonts for it
  libfreetype-dev libfontconfig-dev
  # SWF checks in the tests: node runs the independent parser of tools/swfcheck,
  # and the render stage shows movies in headless chromium
  nodejs chromium
)
# Some node builds bring npm along; Debian's own package only where none is there.
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The parser's npm packages, as pinned by tools/swfcheck/package-lock.json.
install_swfcheck_modules() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/swfcheck"
  # Again when the lock file is newer than what was installed from it.
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "install-deps: installing the npm packages of tools/swfcheck"
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  install_swfcheck_modules
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: these packages are missing and this is not root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
install_swfcheck_modules
