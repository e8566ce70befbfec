#!/usr/bin/env bash
# Writes the PNGs of docs/ that show the parcel sheet ("linderia-cli informe"): the sheet of a
# cadastre download with its block's neighbours, of a parcel of 500 vertices and of a grouping.
# Run from the repository after building into ./build; needs pdftoppm (poppler-utils).
set -euo pipefail

cli=${1:-build/bin/linderia-cli}
data=tests/report/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tecnico="Ana Pérez Gil, arquitecta técnica colegiada nº 1234"

"$cli" informe --vecinas "$data/manzana_catastro.gml" --tecnico "$tecnico" \
  -o "$work/parcela.pdf" "$data/parcela_catastro.gml"
pdftoppm -r 100 -png "$work/parcela.pdf" docs/hoja-parcela

# A wavy ring of 500 vertices, 100 m round, with two decimals.
awk 'BEGIN { pi = atan2(0, -1); for (i = 0; i < 500; i++) { a = 2 * pi * i / 500;
  r = 100 + 3 * sin(7 * a) + 1.5 * sin(23 * a);
  printf "%.2f %.2f\n", 440000 + r * cos(a), 4470000 + r * sin(a) } }' > "$work/v500.txt"
"$cli" informe --ref 9872023VH5797S --sup 31433 --coords "$work/v500.txt" --tecnico "$tecnico" \
  -o "$work/v500.pdf"
pdftoppm -r 80 -png "$work/v500.pdf" docs/hoja-500-vertices

"$cli" informe --tecnico "$tecnico" -o "$work/agrupacion.pdf" "$data/manzana_catastro.gml"
pdftoppm -r 72 -png "$work/agrupacion.pdf" docs/hoja-agrupacion
