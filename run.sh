#!/usr/bin/env bash
# Installs what is missing, builds the release build in build/ and starts the program.
# Arguments pass through: ./run.sh data.txt is the run without windows.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
zantu_install_missing
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTU_TESTS=OFF -DZANTU_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found, so the window cannot open. Showing the run without windows instead:"
  echo "  ./build/src/zantu examples/standard.txt"
  ./build/src/zantu examples/standard.txt
  echo "Result file examples/standard.txt.ud (first lines):"
  head -n 5 examples/standard.txt.ud
  exit 0
fi
exec ./build/src/zantu "$@"
