#!/usr/bin/env bash
# Installs, from Debian's own packages, what the Windows cross build, its tests under wine and the
# installer need beyond scripts/install-deps.sh. Run as root on Debian 12.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build qt6-base-dev-tools
  wine wine64 nsis zip unzip
  xvfb xauth openbox xdotool imagemagick
  qt6-translations-l10n
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
