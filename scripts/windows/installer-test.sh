#!/usr/bin/env bash
# Installs Linderia-<version>-win64-setup.exe silently into a fresh wine prefix and uses it as a
# user would, from a folder with accents and with nothing of the build on the path: the installed
# linderia-cli crear, comprobar, vista (to a file and to standard output), importar of a drawing
# and exportar --kml; the file written passes the schema; the window starts and shows; then the
# silent uninstall leaves nothing of it behind. Under no display it runs itself on Xvfb.
#   installer-test.sh [BUILD_DIR]          (default build-win64/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/installer-test.sh" "$@"
fi
build=$(cd "${1:-${WIN64_BUILD_DIR:-$root/build-win64}}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/Linderia-$version-win64-setup.exe
[[ -f $setup ]] || { echo "No está el instalador $setup" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/linderia-win-XXXXXX")
export WINEPREFIX=$scratch/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH PROJ_DATA PROJ_LIB GDAL_DATA QT_QPA_PLATFORM
window_pid=""
cleanup() {
  [[ -n $window_pid ]] && kill "$window_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FALLO: $*" >&2
  exit 1
}
step() { echo "== $*"; }

step "prefijo de wine nuevo"
wine wineboot -u >/dev/null 2>&1
wineserver -w
programs=$WINEPREFIX/drive_c/Program\ Files
[[ ! -e $programs/Linderia ]] || fail "el prefijo nuevo ya tiene Linderia"

step "instalación silenciosa (/S)"
wine "$setup" /S
wineserver -w
installed=$programs/Linderia
cli='C:\Program Files\Linderia\bin\linderia-cli.exe'
[[ -f $installed/bin/linderia.exe && -f $installed/bin/linderia-cli.exe ]] ||
  fail "no se instalaron los programas en $installed"
for file in lib/linderia/linderia-cli-gui.dll lib/linderia/linderia-cli-gdal.dll \
  share/linderia/BASE_PARCELAS.XML share/linderia/ayuda.pdf share/linderia/schemas/catalog.xml \
  share/proj/proj.db bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll \
  bin/translations/qtbase_es.qm Desinstalar.exe; do
  [[ -f $installed/$file ]] || fail "falta $file en la instalación"
done
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Linderia
[[ -f $menu/Linderia.lnk ]] || fail "falta la entrada del menú Inicio"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Linderia' \
  /v UninstallString >/dev/null 2>&1 || fail "el desinstalador no está registrado"

# A folder nobody built in, with accents in its name and in the files'.
work="$scratch/Obra en Peñas de San Ándres/Señorío"
mkdir -p "$work"
cd "$work"
printf '500000 4400000\r\n500010 4400000\r\n500010 4400010\r\n500000 4400010\r\n' >"coordenadas ñ.txt"
run() { wine "$cli" "$@"; }

step "crear"
run crear --ref 1234567AB1234C --sup 100 --huso 30 --coords "coordenadas ñ.txt" \
  -o "Peñas_Ávila.gml" || fail "crear"
[[ -s Peñas_Ávila.gml ]] || fail "crear no escribió Peñas_Ávila.gml"
step "comprobar"
run comprobar "Peñas_Ávila.gml" || fail "comprobar rechaza Peñas_Ávila.gml"
sh "$root/data/schemas/validate-gml" "Peñas_Ávila.gml" || fail "el esquema rechaza Peñas_Ávila.gml"
step "crear sobre el mismo fichero (se reemplaza)"
run crear --ref 1234567AB1234D --sup 100 --huso 30 --coords "coordenadas ñ.txt" \
  -o "Peñas_Ávila.gml" || fail "crear sobre un fichero que ya existe"
grep -q 1234567AB1234D "Peñas_Ávila.gml" || fail "el fichero no se reemplazó"
[[ $(find . -name '*.tmp' | wc -l) == 0 ]] || fail "quedó un fichero temporal"

step "vista"
run vista --gml "Peñas_Ávila.gml" -o "vista ñ.png" || fail "vista"
file "vista ñ.png" | grep -q 'PNG image data' || fail "vista no escribió un PNG"
run vista --coords "coordenadas ñ.txt" -o - >salida.png || fail "vista -o -"
file salida.png | grep -q 'PNG image data' || fail "vista -o - no da un PNG: $(file salida.png)"
cmp -s <(head -c 8 salida.png) <(printf '\x89PNG\r\n\x1a\n') || fail "la salida estándar no es binaria"

step "importar de un DXF"
printf '0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLWPOLYLINE\r\n8\r\nPARCELA\r\n90\r\n4\r\n70\r\n1\r\n10\r\n500000\r\n20\r\n4400000\r\n10\r\n500010\r\n20\r\n4400000\r\n10\r\n500010\r\n20\r\n4400010\r\n10\r\n500000\r\n20\r\n4400010\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n' \
  >"linde Ávila.dxf"
imported=$(run importar "linde Ávila.dxf") || fail "importar"
grep -q '500010' <<<"$imported" || fail "importar no da los vértices: $imported"
run crear --ref 1234567AB1234C --sup 100 --huso 30 --desde "linde Ávila.dxf" -o desde.gml ||
  fail "crear --desde un DXF"
run comprobar desde.gml || fail "comprobar rechaza desde.gml"

step "exportar --kml"
run exportar --kml -o "parcelas ñ.kml" "Peñas_Ávila.gml" || fail "exportar --kml"
grep -q '<coordinates>' "parcelas ñ.kml" || fail "el KML no tiene coordenadas"
grep -Eq -- '(-2\.99|-3[.,])[0-9]*,39\.' "parcelas ñ.kml" || fail "el KML no está en longitud y latitud"

step "la ventana"
wine 'C:\Program Files\Linderia\bin\linderia.exe' &
window_pid=$!
shown=""
for _ in $(seq 60); do
  if shown=$(xdotool search --name '^Linderia' 2>/dev/null | head -1) && [[ -n $shown ]]; then
    break
  fi
  sleep 1
done
[[ -n $shown ]] || fail "la ventana no se muestra"
sleep 2
if [[ -n ${LINDERIA_SCREENSHOT:-} ]]; then
  import -window root "$LINDERIA_SCREENSHOT"
fi
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
window_pid=""
wineserver -k 2>/dev/null || true
wineserver -w

step "desinstalación silenciosa"
cd "$scratch"
wine "C:\\Program Files\\Linderia\\Desinstalar.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself and returns at once; wait for it to end.
for _ in $(seq 30); do
  [[ -e $installed ]] || break
  sleep 1
done
[[ ! -e $installed ]] || fail "quedó $(find "$installed" | head)"
[[ ! -e $menu ]] || fail "quedó la entrada del menú Inicio"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Linderia' \
  >/dev/null 2>&1 || fail "quedó el registro del desinstalador"
! wine reg query 'HKLM\Software\Linderia' >/dev/null 2>&1 || fail "quedó la clave HKLM\\Software\\Linderia"
echo "El instalador de Linderia $version funciona."
