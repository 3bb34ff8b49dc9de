# SPDX-License-Identifier: GPL-2.0-or-later
# The comparable sheet in gnuplot: a 640 x 480 PNG of a log-log grid with
# two X decades (10 to 1000) and one Y decade (1 to 10), a line at 1 to 10
# times each decade's base, a title and the X dimension.
#   gnuplot -e "out='sheet.png'; term='pngcairo'" loglog_grid.gp
# term: pngcairo (the usual choice, antialiased) or png (libgd); pdfcairo
# draws the same grid on an A4 landscape page.
if (!exists("out")) out = "loglog_gnuplot.png"
if (!exists("term")) term = "pngcairo"
if (term eq "pdfcairo") {
  set terminal pdfcairo size 29.7cm,21cm
} else {
  set terminal term size 640,480
}
set output out
set logscale xy
set xrange [10:1000]
set yrange [1:10]
set mxtics 10
set mytics 10
set grid xtics mxtics ytics mytics lt 1 lc rgb "#555555" lw 1, lt 1 lc rgb "#555555" lw 1
set title "Titel"
set xlabel "Hz"
unset key
plot NaN notitle
