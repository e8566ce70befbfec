#!/usr/bin/env bash
# Makes the Windows SDK available at /opt/win64, where its CMake files expect it. The SDK is
# taken from LINDERIA_WIN64_SDK: a folder holding linderia-win64-sdk.tar.xz (by default
# ../shared/windows beside the repository), the tarball itself, or an unpacked SDK folder.
# Unpacks only when /opt/win64 does not hold the same tarball already. Prints the SDK's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
given=${LINDERIA_WIN64_SDK:-$root/../shared/windows}
target=/opt/win64

if [[ -d $given && -f $given/qt6/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
  if [[ $(cd "$given" && pwd) != "$target" ]]; then
    echo "El SDK debe estar en $target (sus ficheros de CMake lo nombran así): $given" >&2
    exit 1
  fi
  echo "$target"
  exit 0
fi
tarball=$given
[[ -d $given ]] && tarball=$given/linderia-win64-sdk.tar.xz
if [[ ! -f $tarball ]]; then
  echo "No se encuentra el SDK de Windows en $given (LINDERIA_WIN64_SDK)." >&2
  exit 1
fi

stamp=$target/.linderia-sdk-source
signature="$(stat -c '%s %Y' "$tarball") $(basename "$tarball")"
if [[ -f $stamp && $(cat "$stamp") == "$signature" ]]; then
  echo "$target"
  exit 0
fi
# An SDK unpacked by hand, as its README says: kept, since builds may be using it.
if [[ ! -f $stamp && -f $target/qt6/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
  echo "Se usa el SDK de Windows que ya está en $target." >&2
  echo "$target"
  exit 0
fi
sudo=()
if [[ $(id -u) != 0 ]]; then
  sudo=(sudo)
fi
echo "Desempaquetando el SDK de Windows en $target ..." >&2
"${sudo[@]}" rm -rf "$target"
"${sudo[@]}" tar -C "$(dirname "$target")" -xJf "$tarball"
echo "$signature" | "${sudo[@]}" tee "$stamp" >/dev/null
echo "$target"
