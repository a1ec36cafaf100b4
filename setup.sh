#!/usr/bin/env bash
# Installs every Debian package the build, the tools and the tests need.
# Idempotent and non-interactive; run as root (or through sudo) on Debian 12.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config ccache lld
  # platform layer
  libsdl2-dev libx11-dev libepoxy-dev libgl-dev libegl-dev libpng-dev libstb-dev libunwind-dev libdw-dev
  # libraries
  liblua5.1-0-dev libzstd-dev zlib1g-dev libmsgpack-cxx-dev libvpx-dev libopus-dev libvorbis-dev libogg-dev
  libwebm-dev libbox2d-dev libimgui-dev libfmt-dev nlohmann-json3-dev libxxhash-dev libmuparser-dev
  # shaders
  glslang-tools
  # content tools
  libfreetype-dev fonts-dejavu-core fonts-ipafont-gothic
  # tests
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 ffmpeg
  # fuzzing (ORRIN_FUZZ): clang with libFuzzer
  clang libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
