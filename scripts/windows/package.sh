#!/usr/bin/env bash
# Writes, from the Windows build in build-win64/ (WIN64_BUILD_DIR), the installer
# Linderia-<version>-win64-setup.exe (NSIS, 64-bit, Unicode) and the portable
# Linderia-<version>-win64.zip beside it. Both hold the same tree: the programs and, beside them,
# every DLL they load that is not Windows' own, Qt's platform, style and image plugins and Qt's
# Spanish translations; the command-line tool's modules in lib\linderia; the templates, the help,
# the schemas, PROJ's and GDAL's data in share\.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${WIN64_BUILD_DIR:-$root/build-win64}
sdk=${LINDERIA_SDK:-/opt/win64}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/stage/Linderia
rm -rf "$build/stage"

cmake --install "$build" --prefix "$stage" >/dev/null
# The Unix desktop files have no use on Windows.
rm -rf "$stage/share/applications" "$stage/share/icons" "$stage/share/metainfo" \
  "$stage/share/bash-completion"
x86_64-w64-mingw32-strip "$stage"/bin/*.exe "$stage"/lib/linderia/*.dll

mkdir -p "$stage/bin/platforms" "$stage/bin/styles" "$stage/bin/imageformats" \
  "$stage/bin/translations" "$stage/share/proj"
cp "$sdk"/qt6/plugins/platforms/{qwindows,qoffscreen,qminimal}.dll "$stage/bin/platforms/"
cp "$sdk"/qt6/plugins/styles/qwindowsvistastyle.dll "$stage/bin/styles/"
cp "$sdk"/qt6/plugins/imageformats/*.dll "$stage/bin/imageformats/"
cp /usr/share/qt6/translations/qtbase_es.qm "$stage/bin/translations/"
cp "$sdk"/share/proj/proj.db "$stage/share/proj/"
cp -r "$sdk"/share/gdal "$stage/share/gdal"

# The DLLs every program, module and plugin imports, followed through the SDK's folders; what the
# SDK does not hold is Windows' own.
declare -A copied=()
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
follow() {
  local dll found
  for dll in $(imports "$1"); do
    [[ -n ${copied[${dll,,}]:-} ]] && continue
    found=""
    for folder in "$sdk/qt6/bin" "$sdk/bin"; do
      [[ -f $folder/$dll ]] && found=$folder/$dll && break
    done
    [[ -z $found ]] && continue
    copied[${dll,,}]=1
    cp "$found" "$stage/bin/"
    follow "$found"
  done
}
for file in "$stage"/bin/*.exe "$stage"/lib/linderia/*.dll "$stage"/bin/*/*.dll; do
  follow "$file"
done

zip=$build/Linderia-$version-win64.zip
rm -f "$zip"
(cd "$build/stage" && zip -qr -9 "$zip" Linderia)

# The installer removes exactly what it installed: the lists of files and folders are written
# from the staged tree, deepest folder first.
lists=$build/stage/lists
mkdir -p "$lists"
(cd "$stage" && find . -type d | sort -r | sed 's|^\./||; /^\.$/d; s|/|\\|g' |
  sed 's|^|  RMDir "$INSTDIR\\|; s|$|"|') >"$lists/folders.nsh"
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g' |
  sed 's|^|  Delete "$INSTDIR\\|; s|$|"|') >"$lists/files.nsh"
setup=$build/Linderia-$version-win64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DLISTS="$lists" \
  -DLICENSE="$root/LICENSE" -DOUTFILE="$setup" "$here/linderia.nsi"
echo "Instalador: $setup"
echo "ZIP: $zip"
