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
# The further chart papers (--more-sheets).  Millimetre, probability,
# Weibull and reactance paper as printed pages: their finest lines are on
# the page alone.  A4 landscape with the standard weights, rendered from the
# PDF at 220 dpi, cut to the paper inside the 10 mm margins and halved (so
# the 0.5 mm steps read as grey, not as moiré).
more_work=$(mktemp -d)
more_page() {  # KEYS OUT
  "$binary" --headless --more-sheets --keys "$1" --idle-ticks 20 \
    --line-weights standard --pdf "$more_work/more.pdf"
  pdftoppm -r 220 -x 87 -y 87 -W 2400 -H 1646 -singlefile -png "$more_work/more.pdf" \
    "$more_work/more"
  convert "$more_work/more.png" -resize 50% +dither -colors 32 -bordercolor '#999999' -border 1 -strip "$2"
}
more_page 'w1j' docs/sheet_millimetre.png
more_page 'w2g3{Enter}Lebensdauer{Enter}t / h{Enter}' docs/sheet_probability.png
more_page 'w33{Enter}Ausfallverhalten{Enter}t / h{Enter}' docs/sheet_weibull.png
more_page 'w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}' docs/sheet_reactance.png
rm -rf "$more_work"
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
