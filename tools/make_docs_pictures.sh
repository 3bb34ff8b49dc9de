#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Renews the pictures in docs/ with the headless runner (the printed page
# also needs pdftoppm and convert: poppler-utils, imagemagick):
#   tools/make_docs_pictures.sh path/to/netzbogen
set -euo pipefail
binary=${1:?usage: $0 path/to/netzbogen}
cd "$(dirname "$0")/.."
"$binary" --headless --keys '' --idle-ticks 4 --png docs/main_menu.png
"$binary" --headless --keys '2u1{Enter}2{Enter}Frequenzgang{Enter}Hz{Enter}' \
  --idle-ticks 4 --png docs/sheet_log_log.png
# The further chart papers (--more-sheets).
"$binary" --headless --more-sheets --keys 'w1j' --idle-ticks 20 --png docs/sheet_millimetre.png
"$binary" --headless --more-sheets --keys 'w2g3{Enter}Lebensdauer{Enter}t / h{Enter}' \
  --idle-ticks 20 --png docs/sheet_probability.png
"$binary" --headless --more-sheets --keys 'w33{Enter}Ausfallverhalten{Enter}t / h{Enter}' \
  --idle-ticks 20 --png docs/sheet_weibull.png
"$binary" --headless --more-sheets --keys 'w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}' \
  --idle-ticks 20 --png docs/sheet_reactance.png
"$binary" --headless --more-sheets --keys 'w55{Enter}oua40{Enter}Antennendiagramm{Enter}' \
  --idle-ticks 20 --png docs/sheet_polar.png
"$binary" --headless --more-sheets --keys 'w6z{Enter}jAnpassung{Enter}' \
  --idle-ticks 20 --png docs/sheet_smith.png
# A printed page: the same sheet exported as an A4 PDF with fine lines,
# rendered back from the PDF as a reader would see it on screen.
page_work=$(mktemp -d)
trap 'rm -rf "$page_work"' EXIT
"$binary" --headless --keys '2u1{Enter}2{Enter}Frequenzgang{Enter}Hz{Enter}' \
  --idle-ticks 4 --line-width 0.25 --pdf "$page_work/page.pdf"
pdftoppm -r 80 -singlefile -png "$page_work/page.pdf" "$page_work/page"
# A grey edge shows where the white paper ends.
convert "$page_work/page.png" -bordercolor '#999999' -border 1 -strip docs/printed_page.png
# Chart paper at a true scale: square 50 mm decades, the ruler, three weights.
"$binary" --headless --keys '2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}' \
  --idle-ticks 4 --unit-mm 50 --ruler --line-weights standard --pdf "$page_work/true.pdf"
pdftoppm -r 80 -singlefile -png "$page_work/true.pdf" "$page_work/true"
convert "$page_work/true.png" -bordercolor '#999999' -border 1 -strip docs/true_scale_page.png
# The application icon at its sizes, as drawn for the menu, on a white and
# on a dark panel.
icons=$(dirname "$binary")/packaging/icons
panel() {  # COLOUR OUT: the sizes side by side on a panel of that colour
  local args=() x=12 size
  for size in 16 22 24 32 48 64 128; do
    args+=("$icons/netzbogen_$size.png" -geometry "+$x+$(( (152 - size) / 2 ))" -composite)
    x=$((x + size + 16))
  done
  convert -size "${x}x152" "xc:$1" "${args[@]}" "$2"
}
panel '#ffffff' "$page_work/white.png"
panel '#2e3436' "$page_work/dark.png"
convert "$page_work/white.png" "$page_work/dark.png" -append -strip docs/icons.png
