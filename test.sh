#!/usr/bin/env bash
# Installs what is missing, builds build-test/ with AddressSanitizer and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
zantu_install_missing
zantu_danish_locale
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTU_SANITIZE=ON -DZANTU_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
exec ctest --output-on-failure -j"$(nproc)"
