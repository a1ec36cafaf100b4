#!/usr/bin/env bash
# Sets up the machine, builds everything with the sanitizers on, and runs every test.
# Tests that need a display start their own (offscreen SDL or Xvfb); none needs one here.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRIN_SANITIZE=ON
cmake --build build/test -j "$jobs"
cd build/test
ctest --output-on-failure -j "$jobs" "$@"
