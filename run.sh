#!/usr/bin/env bash
# Installs what is missing, builds the release build in build/ and starts the program.
# Arguments pass through: ./run.sh data.txt is the run without windows.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
zantu_install_missing
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTU_TESTS=OFF -DZANTU_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/src/zantu "$@"
