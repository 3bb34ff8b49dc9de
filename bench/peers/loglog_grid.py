#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The comparable sheet in matplotlib: a 640 x 480 PNG of a log-log grid with
two X decades (10 to 1000) and one Y decade (1 to 10), a line at 1 to 10
times each decade's base, a title and the X dimension.

    /usr/bin/python3 loglog_grid.py sheet.png
"""
import sys

import matplotlib

matplotlib.use("Agg")  # no window: straight to the PNG
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import LogLocator  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else "loglog_matplotlib.png"
figure, axes = plt.subplots(figsize=(6.4, 4.8), dpi=100)
axes.set_xscale("log")
axes.set_yscale("log")
axes.set_xlim(10, 1000)
axes.set_ylim(1, 10)
for axis in (axes.xaxis, axes.yaxis):
    axis.set_minor_locator(LogLocator(base=10, subs=range(2, 10)))
axes.grid(which="both", color="#555555", linewidth=0.8)
axes.set_title("Titel")
axes.set_xlabel("Hz")
figure.savefig(out, dpi=100)
