#!/usr/bin/env bash
# The Windows part of the continuous integration, run by .ci/run after the Linux one: installs the
# cross tools, builds Linderia for Windows once with the prebuilt SDK of ../shared/windows (or
# LINDERIA_WIN64_SDK), runs its tests under wine, writes the installer and the ZIP and tests the
# installer. Without an SDK it says so and ends successfully: the Linux part is the whole run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
sdk=${LINDERIA_WIN64_SDK:-$root/../shared/windows}
if [[ ! -e $sdk ]]; then
  echo "No está el SDK de Windows ($sdk): se omiten la compilación para Windows y sus pruebas."
  exit 0
fi
export LINDERIA_WIN64_SDK=$sdk
"$here/install-deps.sh"
start=$SECONDS
bash "$here/build.sh"
bash "$here/installer-test.sh"
echo "Parte de Windows: $((SECONDS - start)) s."
