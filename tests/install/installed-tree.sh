#!/bin/sh
# Installs this build under a scratch prefix, as a user who picks their own prefix would, and uses
# it from an unrelated folder: the tool finds its templates and schemas beside itself, the window
# answers --version and --help without a display, and the desktop files pass their validators.
# Usage: installed-tree.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/linderia-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/opt/linderia
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FALLO: $*" >&2
    exit 1
}

mkdir "$scratch/trabajo"
cd "$scratch/trabajo"
printf '500000 4400000\n500010 4400000\n500010 4400010\n500000 4400010\n' > parcela.txt
"$prefix/bin/linderia-cli" crear --ref 1234567AB1234C --sup 100 --huso 30 --coords parcela.txt \
    -o parcela.gml || fail "linderia-cli crear no encuentra sus datos en $prefix"
"$prefix/bin/linderia-cli" comprobar parcela.gml >/dev/null || fail "comprobar rechaza parcela.gml"
sh "$prefix/share/linderia/schemas/validate-gml" parcela.gml 2>/dev/null ||
    fail "el esquema instalado rechaza parcela.gml"
[ "$("$prefix/bin/linderia-cli" --version)" = "linderia-cli $version" ] || fail "linderia-cli --version"
# The commands that need Qt Gui or GDAL load their modules from the installation as well:
# exportar the GDAL one, vista and informe the Qt Gui one, and vista --desde both.
QT_QPA_PLATFORM=offscreen "$prefix/bin/linderia-cli" vista --coords parcela.txt -o vista.png ||
    fail "linderia-cli vista no carga su módulo desde $prefix"
"$prefix/bin/linderia-cli" exportar --geojson --coords parcela.txt -o parcela.geojson ||
    fail "linderia-cli exportar no carga su módulo desde $prefix"
QT_QPA_PLATFORM=offscreen "$prefix/bin/linderia-cli" vista --desde parcela.geojson -o desde.png \
    2>/dev/null || fail "linderia-cli vista --desde no carga sus módulos desde $prefix"
"$prefix/bin/linderia-cli" informe -o hoja.pdf parcela.gml 2>/dev/null &&
    head -c 5 hoja.pdf | grep -q '^%PDF-' || fail "linderia-cli informe no escribe la hoja desde $prefix"

# No display at all: --version and --help must not need one.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/linderia" --version)" = \
    "linderia $version" ] || fail "linderia --version"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/linderia" --help |
    grep -q '^Uso: linderia' || fail "linderia --help"

for page in linderia linderia-cli; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH \"\{0,1\}$(echo "$page" | tr a-z A-Z)" ||
        fail "la página de manual de $page"
done

hints=$(desktop-file-validate "$prefix/share/applications/linderia.desktop" 2>&1) ||
    fail "desktop-file-validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
appstreamcli validate --no-net --strict "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net --strict "$prefix"/share/metainfo/*.metainfo.xml)"
[ -f "$prefix/share/icons/hicolor/scalable/apps/linderia.svg" ] || fail "el icono"

# The completion offers the commands the tool lists, then the options of the command typed.
complete_words() {
    PATH="$prefix/bin:$PATH" bash -c '
        . /usr/share/bash-completion/bash_completion
        . "$1/share/bash-completion/completions/linderia-cli"
        shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _linderia_cli; echo "${COMPREPLY[*]}"' complete "$prefix" "$@"
}
[ "$(complete_words linderia-cli comp)" = "comprobar" ] || fail "completar la orden"
[ "$(complete_words linderia-cli crear --re)" = "--ref" ] || fail "completar una opción"
echo "instalado en $prefix y usado desde $scratch/trabajo: correcto"
