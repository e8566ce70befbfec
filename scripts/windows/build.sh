#!/usr/bin/env bash
# Cross-builds Linderia for Windows x86-64 in build-win64/ (WIN64_BUILD_DIR) with the SDK of
# scripts/windows/sdk.sh, runs every test under wine, then writes the installer and the ZIP
# (scripts/windows/package.sh). Arguments go to CMake's configure step. Under no display it runs
# itself on Xvfb: the window tests show their windows, and the drawing tests take their fonts,
# with Qt's windows platform.
#   JOBS=2 bash scripts/windows/build.sh       # parallel jobs (default: every core)
#   LINDERIA_WINDOWS_TESTS=0 ...               # build and package without running the tests
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/build.sh" "$@"
fi

sdk=$("$here/sdk.sh")
build=${WIN64_BUILD_DIR:-$root/build-win64}
jobs=${JOBS:-$(nproc)}
prefix=$build/wine
mkdir -p "$build"
# wine's server of the private prefix ends with this script, not with whoever started it.
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true' EXIT

# The private prefix is made once, before anything runs in it side by side.
"$here/wine-run.sh" "$prefix" wineboot -u >/dev/null 2>&1

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/qt6/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DLINDERIA_BUILD_TESTS=ON -DLINDERIA_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh;$prefix" \
  "$@"
cmake --build "$build" -j"$jobs"
# linderia-cli loads its modules' libraries from its own folder only (never from PATH or the
# working folder): the SDK's DLLs, Qt's plugins and Qt's Spanish translation go beside the built
# programs, as the installer puts them. Qt takes the folder of its own DLL as its prefix, so the
# programs find the translation there (bin\translations).
cp -u "$sdk"/qt6/bin/*.dll "$sdk"/bin/*.dll "$build/bin/"
for plugins in platforms styles imageformats; do
  mkdir -p "$build/bin/$plugins"
  cp -u "$sdk/qt6/plugins/$plugins"/*.dll "$build/bin/$plugins/"
done
mkdir -p "$build/bin/translations"
cp -u /usr/share/qt6/translations/qtbase_es.qm "$build/bin/translations/"

if [[ ${LINDERIA_WINDOWS_TESTS:-1} != 0 ]]; then
  # Now and then wine fails to start a program at all (no output, exit in 10 ms): a failed test
  # runs once more before it counts as failed. A test under wine spends most of its time waiting
  # on wine, not on a core: on two cores, three tests a core took 151 s where one took 588 s.
  ctest --test-dir "$build" --output-on-failure -j"$((jobs * 3))" --timeout 300 \
    --repeat until-pass:2
fi
WIN64_BUILD_DIR=$build bash "$here/package.sh"
