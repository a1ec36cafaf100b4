#!/usr/bin/env bash
# Sets up the machine, builds the program and the sample content, and runs it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRIN_BUILD_TESTS=OFF -DORRIN_BUILD_BENCH=OFF
cmake --build build/release
cd build/release/run
exec ./orrin "$@"
