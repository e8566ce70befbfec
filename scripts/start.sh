#!/usr/bin/env bash
# Installs what is missing, builds Linderia and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DLINDERIA_BUILD_TESTS=OFF -DLINDERIA_BUILD_BENCH=OFF
build=${BUILD_DIR:-$root/build}
if [ -x "$build/bin/linderia" ]; then
  exec "$build/bin/linderia"
fi
exec "$build/bin/linderia-cli" --help
