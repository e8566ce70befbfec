#!/usr/bin/env bash
# Builds the Windows x86-64 SDK that Linderia cross-compiles against, from Debian 12's own source
# packages, with Debian's mingw-w64 (GCC 12, posix threads), into PREFIX (default /opt/win64),
# then packs it as OUT (default build-sdk/linderia-win64-sdk.tar.xz in the repository). Run once,
# as root; about 50 min on 2 cores (Qt 37 min, the libraries 13). GDAL's and PROJ's CMake files
# name PREFIX absolutely: keep it there, or unpack the tarball there (scripts/windows/sdk.sh).
# Qt 6.4.2 uses Debian's own Qt 6.4.2 (qt6-base-dev) as its host tools. Then:
#   LINDERIA_WIN64_SDK=build-sdk bash scripts/windows/build.sh
set -euxo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
P=${PREFIX:-/opt/win64}
W=${WORK:-/tmp/linderia-win64-sdk}
OUT=${OUT:-$root/build-sdk/linderia-win64-sdk.tar.xz}
mkdir -p "$(dirname "$OUT")"
mkdir -p "$W/src" "$W/b" "$W/apt/lists/partial" "$P"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools ninja-build \
  cmake tcl sqlite3 qt6-base-dev qt6-base-dev-tools googletest xz-utils >/dev/null

# Debian's source packages, through a private deb-src list
cat > "$W/apt/src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_src=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$W/apt" -o "Dir::State::Lists=$W/apt/lists")
apt-get -o DPkg::Lock::Timeout=600 "${apt_src[@]}" update -qq
cd "$W/src"
for p in qt6-base pugixml expat libxml2 sqlite3 geos proj gdal; do
  ls ${p}_*.orig.tar.* >/dev/null 2>&1 || apt-get "${apt_src[@]}" --download-only source "$p" >/dev/null
done
for t in *.orig.tar.*; do tar -xf "$t"; done

# the toolchain file, kept in the SDK
mkdir -p "$P/share/cmake"
cat > "$P/share/cmake/mingw-w64-x86_64.cmake" <<TC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
get_filename_component(_sdk "\${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH "\${_sdk}" "\${_sdk}/qt6" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
T=$P/share/cmake/mingw-w64-x86_64.cmake
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=$T -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$P -DBUILD_SHARED_LIBS=ON)
S=$W/src; B=$W/b
j=$(nproc)

# Qt: Core, Gui, Widgets, PrintSupport, Test; windows, offscreen and minimal platform plugins
cmake -S $S/qtbase-everywhere-src-6.4.2 -B $B/qt -G Ninja -DCMAKE_TOOLCHAIN_FILE=$T -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=$P/qt6 -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_pkg_config=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
cmake --build $B/qt --parallel $j && cmake --install $B/qt
# the installed Qt toolchain file chain-loads the SDK's own, wherever the SDK stands
sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../../share/cmake/mingw-w64-x86_64.cmake")|' \
  $P/qt6/lib/cmake/Qt6/qt.toolchain.cmake

cmake -S $S/pugixml-1.13 -B $B/pugixml "${common[@]}" -DPUGIXML_BUILD_TESTS=OFF
cmake --build $B/pugixml -j$j && cmake --install $B/pugixml
cmake -S $S/libexpat-R_2_5_0/expat -B $B/expat "${common[@]}" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
cmake --build $B/expat -j$j && cmake --install $B/expat
cmake -S $S/libxml2-2.9.14 -B $B/libxml2 "${common[@]}" -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_LZMA=OFF \
  -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
  -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF
cmake --build $B/libxml2 -j$j && cmake --install $B/libxml2
# SQLite: the amalgamation made on the host, compiled as a DLL
mkdir -p $B/sqlite && cd $B/sqlite && { [ -f sqlite3.c ] || { $S/sqlite3-3.40.1/configure >/dev/null && make sqlite3.c >/dev/null; }; }
mkdir -p $P/bin $P/lib $P/include
x86_64-w64-mingw32-gcc-posix -O2 -shared -o $P/bin/libsqlite3-0.dll -Wl,--out-implib,$P/lib/libsqlite3.dll.a \
  -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_COLUMN_METADATA "-DSQLITE_API=__declspec(dllexport)" sqlite3.c
cp sqlite3.h sqlite3ext.h $P/include/
cmake -S $S/geos-3.11.1 -B $B/geos "${common[@]}" -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
  -DBUILD_DOCUMENTATION=OFF -DDISABLE_GEOS_INLINE=ON
cmake --build $B/geos -j$j && cmake --install $B/geos
cmake -S $S/proj-9.1.1 -B $B/proj "${common[@]}" -DENABLE_TIFF=OFF -DENABLE_CURL=OFF -DBUILD_APPS=OFF -DBUILD_TESTING=OFF \
  -DSQLite3_INCLUDE_DIR=$P/include -DSQLite3_LIBRARY=$P/lib/libsqlite3.dll.a -DEXE_SQLITE3=/usr/bin/sqlite3
cmake --build $B/proj -j$j && cmake --install $B/proj
cmake -S $S/gdal-3.6.2 -B $B/gdal "${common[@]}" -DGDAL_USE_EXTERNAL_LIBS=OFF -DGDAL_USE_GEOS=ON \
  -DGDAL_USE_SQLITE3=ON -DGDAL_USE_EXPAT=ON -DGDAL_BUILD_OPTIONAL_DRIVERS=OFF -DOGR_BUILD_OPTIONAL_DRIVERS=OFF \
  -DOGR_ENABLE_DRIVER_DXF=ON -DOGR_ENABLE_DRIVER_CSV=ON -DOGR_ENABLE_DRIVER_GML=ON -DOGR_ENABLE_DRIVER_SQLITE=ON \
  -DOGR_ENABLE_DRIVER_GPKG=ON -DBUILD_APPS=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DBUILD_PYTHON_BINDINGS=OFF \
  -DBUILD_JAVA_BINDINGS=OFF -DBUILD_CSHARP_BINDINGS=OFF -DENABLE_GNM=OFF \
  -DPROJ_INCLUDE_DIR=$P/include -DPROJ_LIBRARY=$P/lib/libproj.dll.a \
  -DSQLite3_INCLUDE_DIR=$P/include -DSQLite3_LIBRARY=$P/lib/libsqlite3.dll.a \
  -DEXPAT_INCLUDE_DIR=$P/include -DEXPAT_LIBRARY=$P/lib/libexpat.dll.a
cmake --build $B/gdal -j$j
# Debian's repacked GDAL source leaves out two data files that GDAL's install still lists
for f in cubewerx_extra.wkt ecw_cs.wkt; do [ -e $S/gdal-3.6.2/data/$f ] || : > $S/gdal-3.6.2/data/$f; done
cmake --install $B/gdal

# GoogleTest from Debian's googletest package (static, as the tests link it)
cmake -S /usr/src/googletest -B $B/gtest "${common[@]}" -DBUILD_SHARED_LIBS=OFF
cmake --build $B/gtest -j$j && cmake --install $B/gtest

# mingw's own run-time DLLs, beside the others
cp /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll \
   /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll $P/bin/
x86_64-w64-mingw32-strip --strip-unneeded $P/bin/*.dll $P/qt6/bin/*.dll $P/qt6/plugins/*/*.dll 2>/dev/null || true
tar -C "$(dirname "$P")" -cJf "$OUT" "$(basename "$P")"
echo "SDK in $P, packed as $OUT"
