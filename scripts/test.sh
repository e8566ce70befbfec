#!/usr/bin/env bash
# Installs what is missing, builds Linderia with its tests and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DLINDERIA_BUILD_TESTS=ON -DLINDERIA_BUILD_BENCH=ON
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
