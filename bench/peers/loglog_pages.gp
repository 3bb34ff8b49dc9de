# SPDX-License-Identifier: GPL-2.0-or-later
# gnuplot's side of the pack benchmark: the log-log grid of loglog_grid.gp
# on `pages` A4 landscape pages of one PDF (pdfcairo).
#   gnuplot -e "out='pages.pdf'; pages=100" loglog_pages.gp
if (!exists("out")) out = "loglog_pages.pdf"
if (!exists("pages")) pages = 100
set terminal pdfcairo size 29.7cm,21cm
set output out
set logscale xy
set xrange [10:1000]
set yrange [1:10]
set mxtics 10
set mytics 10
set grid xtics mxtics ytics mytics lt 1 lc rgb "#555555" lw 1, lt 1 lc rgb "#555555" lw 1
set xlabel "Hz"
unset key
do for [i=1:pages] {
  set title sprintf("Titel %d", i)
  plot NaN notitle
}
