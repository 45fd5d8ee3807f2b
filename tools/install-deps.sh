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
  # SWF writing: zlib for compressed movies
  zlib1g-dev
  # audio layer: ALSA output and libsndfile decoding (its codecs come with it)
  libasound2-dev libsndfile1-dev
  # script engine: the parser's LALR tables are generated at build time
  bison
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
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
