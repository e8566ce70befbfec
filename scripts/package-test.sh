#!/usr/bin/env bash
# Builds the Debian package from the build folder, installs it with apt-get as a user would on a
# fresh Debian 12, uses both installed programs from an unrelated folder and removes the package
# again. Needs root (CI runs as root) and a finished build (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: se necesita root para instalar el paquete; no se ha probado." >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' linderia 2>/dev/null | grep -q 'install ok installed'; then
  echo "package-test: linderia ya está instalado en esta máquina; no se toca." >&2
  exit 1
fi

fail() {
  echo "package-test: FALLO: $*" >&2
  exit 1
}

export DEBIAN_FRONTEND=noninteractive
apt_get() {
  apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}

rm -f "$build"/linderia_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/linderia_*.deb)
echo "Paquete: $deb"
dpkg-deb --field "$deb" Depends

scratch=$(mktemp -d "${TMPDIR:-/tmp}/linderia-package-XXXXXX")
cleanup() {
  apt_get purge linderia >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
apt_get install "$deb" >/dev/null

# Both programs on the PATH, the menu entry and the icon in place.
[ "$(command -v linderia)" = /usr/bin/linderia ] || fail "linderia no está en el PATH"
[ "$(command -v linderia-cli)" = /usr/bin/linderia-cli ] || fail "linderia-cli no está en el PATH"
for file in /usr/share/applications/linderia.desktop \
    /usr/share/icons/hicolor/scalable/apps/linderia.svg \
    /usr/share/man/man1/linderia.1.gz /usr/share/man/man1/linderia-cli.1.gz \
    /usr/share/bash-completion/completions/linderia-cli \
    /usr/share/linderia/BASE_PARCELAS.XML /usr/share/linderia/ayuda.pdf \
    /usr/share/linderia/schemas/validate-gml /usr/lib/linderia/linderia-cli-gui.so \
    /usr/lib/linderia/linderia-cli-gdal.so; do
  [ -e "$file" ] || fail "falta $file"
done
ls /usr/share/metainfo/*.metainfo.xml >/dev/null || fail "falta la descripción de AppStream"

# From a folder that holds no templates.
cd "$scratch"
printf '500000 4400000\n500010 4400000\n500010 4400010\n500000 4400010\n' > parcela.txt
linderia-cli crear --ref 1234567AB1234C --sup 100 --huso 30 --coords parcela.txt -o parcela.gml ||
  fail "linderia-cli crear"
linderia-cli comprobar parcela.gml || fail "linderia-cli comprobar"
sh /usr/share/linderia/schemas/validate-gml parcela.gml || fail "el esquema rechaza parcela.gml"
QT_QPA_PLATFORM=offscreen linderia-cli vista --ref 1234567AB1234C --sup 100 \
  --coords parcela.txt -o vista.png || fail "linderia-cli vista"
linderia-cli exportar --geojson --coords parcela.txt -o parcela.geojson || fail "linderia-cli exportar"
QT_QPA_PLATFORM=offscreen linderia-cli vista --desde parcela.geojson -o desde.png ||
  fail "linderia-cli vista --desde"

# The window: --version without a display, then the program itself on the offscreen platform,
# which must still be running (waiting for its user) after a few seconds.
QT_QPA_PLATFORM=offscreen linderia --version
status=0
QT_QPA_PLATFORM=offscreen timeout 5 linderia 2> window.err || status=$?
[ "$status" -eq 124 ] || fail "la ventana terminó con $status: $(cat window.err)"

apt_get purge linderia >/dev/null
for left in /usr/bin/linderia /usr/bin/linderia-cli /usr/share/linderia /usr/lib/linderia \
    /usr/share/applications/linderia.desktop; do
  [ ! -e "$left" ] || fail "$left sigue ahí tras quitar el paquete"
done
echo "package-test: el paquete se instala, funciona desde $scratch y se quita: correcto"
