#!/usr/bin/env bash
# Installs, from Debian's own packages, whatever Linderia needs to build, run, test and package
# that is not installed yet. Run as root on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n
  libpugixml-dev libgeos-dev libgdal-dev gdal-bin
  libgtest-dev libbenchmark-dev libxml2-utils libxml2-dev
  fonts-dejavu-core fonts-liberation
  xdg-utils
  help2man dpkg-dev file appstream desktop-file-utils bash-completion
  clang-format time
  poppler-utils qpdf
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
  # Wait for another package manager (an unattended upgrade) instead of failing at once.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
