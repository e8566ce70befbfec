#!/usr/bin/env bash
# Runs a program of the Windows build under wine: the cross build's emulator (tests, and the help
# document typeset at build time) and the installer's test. The first argument is the wine prefix,
# private to the build; the SDK's libraries, Qt's plugins and PROJ's data come from LINDERIA_SDK
# (/opt/win64, where the SDK's CMake files expect it).
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail
prefix=$1
shift
sdk=${LINDERIA_SDK:-/opt/win64}
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No .NET or Gecko installer prompts in a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [[ ! -f $prefix/.linderia-ready ]]; then
  mkdir -p "$prefix"
  wine wineboot -u >/dev/null 2>&1
  # Windows' core faces, which wine lacks, from Debian's metric-compatible Liberation fonts
  # (fonts-liberation), as every Windows machine has them.
  for face in "Arial:Liberation Sans" "Courier New:Liberation Mono" \
    "Times New Roman:Liberation Serif"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f \
      >/dev/null 2>&1
  done
  wineserver -w
  touch "$prefix/.linderia-ready"
fi
# The Unix file system is drive Z: in every prefix.
windows() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }
export WINEPATH="$(windows "$sdk/qt6/bin");$(windows "$sdk/bin")"
export QT_PLUGIN_PATH=${QT_PLUGIN_PATH_WINDOWS:-$(windows "$sdk/qt6/plugins")}
export PROJ_DATA=${PROJ_DATA_WINDOWS:-$(windows "$sdk/share/proj")}
export GDAL_DATA=${GDAL_DATA_WINDOWS:-$(windows "$sdk/share/gdal")}
exec wine "$@"
