#!/usr/bin/env bash
# Installs what is missing, checks that the sources keep .clang-format, builds Linderia with its
# tests and runs every test headless; builds the Debian package, installs it, uses it and removes
# it again (scripts/package-test.sh); then builds it again with AddressSanitizer and
# UndefinedBehaviorSanitizer (no benchmarks) and runs every test there too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/build.sh" -DLINDERIA_BUILD_TESTS=ON -DLINDERIA_BUILD_BENCH=ON
build=${BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
BUILD_DIR=$build "$root/scripts/package-test.sh"

# LINDERIA_SANITIZED_RUN=0 leaves the second, sanitized run out (the continuous integration does,
# to keep its Windows part within its time on two cores).
if [[ ${LINDERIA_SANITIZED_RUN:-1} == 0 ]]; then
  echo "Se omite la segunda pasada con AddressSanitizer y UndefinedBehaviorSanitizer."
  exit 0
fi
sanitized=${SANITIZE_BUILD_DIR:-$root/build-san}
BUILD_DIR=$sanitized "$root/scripts/build.sh" -DLINDERIA_SANITIZE=ON \
  -DLINDERIA_BUILD_TESTS=ON -DLINDERIA_BUILD_BENCH=OFF
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
ctest --test-dir "$sanitized" --output-on-failure -j"$(nproc)"
