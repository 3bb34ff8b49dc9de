#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs every benchmark of netzbogen and prints one table (Markdown).

    /usr/bin/python3 bench/run_bench.py BUILD_DIR

BUILD_DIR holds a Release build with NETZBOGEN_BENCH=ON (netzbogen,
bench/netzbogen_bench, bench/window_probe).  Progress goes to standard
error, the table to standard output.  The figures:

- drawing: Google Benchmark, in process, each routine from a filled record;
  median and interquartile range over the repetitions;
- whole process: wall time from spawn to exit of a headless run from the
  menu to the written sheet PNG, and of gnuplot and matplotlib writing the
  comparable log-log PNG (scripts in bench/peers/), with their ratio to ours;
- peak memory: maximum resident set size (GNU time), headless, and in the
  window (VmHWM at the end of the window run);
- pages: a headless run from the menu to a one-page A4 PDF of the sheet
  against gnuplot's pdfcairo terminal drawing the log-log grid on A4,
  timed in pairs (one run of each, alternately) and compared by the median
  of the pairs' ratios;
- window under Xvfb: start to the first frame that shows the whole menu,
  seen from outside by bench/window_probe; CPU used over 10 s idle on the
  menu and on a finished sheet (utime + stime from /proc).
"""
import glob
import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = os.path.join(HERE, "peers")

ITEM2_KEYS = "2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}"
ITEM2_XDOTOOL = "2 u 1 Return 2 Return T i t e l Return H z Return".split()
ITEM7_KEYS = "74{Enter}ws{Enter}sw{Enter}"

HEADLESS_RUNS = 50
GNUPLOT_RUNS = 20
MATPLOTLIB_RUNS = 10
MEMORY_RUNS = 5
WINDOW_STARTS = 10
IDLE_SECONDS = 10
BENCH_REPETITIONS = 10


def progress(text):
    print("== " + text, file=sys.stderr, flush=True)


def fail(text):
    print("bench: " + text, file=sys.stderr)
    sys.exit(1)


# ---- figures ----------------------------------------------------------------

class Row:
    """One line of the table: a value (seconds, bytes, ratio or percent)."""

    def __init__(self, group, name, kind, median, spread=None, target=None,
                 met=None, note=""):
        self.group, self.name, self.kind = group, name, kind
        self.median, self.spread = median, spread
        self.target, self.met, self.note = target, met, note


def quartile_spread(values):
    if len(values) < 2:
        return None
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[2] - q[0]


def show_time(seconds):
    if seconds is None:
        return "–"
    if seconds < 1e-3:
        return "%.1f µs" % (seconds * 1e6)
    if seconds < 1:
        return "%.2f ms" % (seconds * 1e3)
    return "%.2f s" % seconds


def show(row, value):
    if value is None:
        return "–"
    if row.kind == "time":
        return show_time(value)
    if row.kind == "memory":
        return "%.1f MB" % (value / 1e6)
    if row.kind == "ratio":
        return "%.1f x" % value
    if row.kind == "percent":
        return "%.2f %%" % value
    return str(value)


# ---- drawing benchmarks -------------------------------------------------------

def drawing_rows(build, work):
    progress("drawing routines (Google Benchmark, %d repetitions)" % BENCH_REPETITIONS)
    out = os.path.join(work, "drawing.json")
    subprocess.run(
        [os.path.join(build, "bench", "netzbogen_bench"),
         "--benchmark_repetitions=%d" % BENCH_REPETITIONS,
         "--benchmark_min_time=0.05",
         "--benchmark_out=" + out, "--benchmark_out_format=json"],
        check=True, stdout=subprocess.DEVNULL)
    with open(out) as file:
        report = json.load(file)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    samples = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") != "iteration" or entry.get("error_occurred"):
            continue
        name = entry.get("run_name", entry["name"])
        samples.setdefault(name, []).append(entry["real_time"] * scale[entry["time_unit"]])
    rows = []
    for name, values in samples.items():
        group, _, label = name.partition("/")
        median = statistics.median(values)
        target = met = None
        if group == "page":
            target = "< 15 ms" if label.endswith(" fine") else "< 20 ms"
            met = median < (15e-3 if label.endswith(" fine") else 20e-3)
        elif "/typical" in label:
            target, met = "< 1 ms", median < 1e-3
        elif "/worst" in label:
            target, met = "< 100 ms", median < 0.1
        title = {"sheet": "Drawing: sheet ", "shell": "Drawing: ", "png": "Encoding: ",
                 "page": "Page export: sheet "}[group]
        rows.append(Row("drawing", title + label.replace("/", ", "), "time", median,
                        quartile_spread(values), target, met))
    return rows


# ---- whole processes ------------------------------------------------------------

def time_runs(argv, runs, warmups=2, env=None):
    """Wall times of `runs` runs of argv (output discarded), after warm-ups."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    env = env or dict(os.environ)
    times = []
    for index in range(warmups + runs):
        start = time.perf_counter_ns()
        pid = os.posix_spawnp(argv[0], argv, env, file_actions=actions)
        _, status, _ = os.wait4(pid, 0)
        elapsed = (time.perf_counter_ns() - start) / 1e9
        if os.waitstatus_to_exitcode(status) != 0:
            fail("%s exited with status %d" % (" ".join(argv), os.waitstatus_to_exitcode(status)))
        if index >= warmups:
            times.append(elapsed)
    return times


def peak_memory(argv, runs=MEMORY_RUNS):
    """Largest maximum resident set size (bytes) over `runs` runs, by GNU time,
    which forks from a process far smaller than the one it measures."""
    peak = 0
    for _ in range(runs):
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, check=True,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        peak = max(peak, int(result.stderr.strip().splitlines()[-1]) * 1024)
    return peak


def check_png(path, what):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or int.from_bytes(head[16:20], "big") != 640 \
            or int.from_bytes(head[20:24], "big") != 480:
        fail("%s did not write a 640 x 480 PNG (%s)" % (what, path))


def process_rows(build, work):
    binary = os.path.join(build, "netzbogen")
    item2_png = os.path.join(work, "item2.png")
    item7_png = os.path.join(work, "item7.png")
    item2 = [binary, "--headless", "--keys", ITEM2_KEYS, "--png", item2_png, "--idle-ticks", "1"]
    item7 = [binary, "--headless", "--keys", ITEM7_KEYS, "--png", item7_png, "--idle-ticks", "1"]
    gnuplot_cairo_png = os.path.join(work, "gnuplot_pngcairo.png")
    gnuplot_gd_png = os.path.join(work, "gnuplot_png.png")
    matplotlib_png = os.path.join(work, "matplotlib.png")
    script = os.path.join(PEERS, "loglog_grid.gp")
    gnuplot_cairo = ["gnuplot", "-e", "out='%s'; term='pngcairo'" % gnuplot_cairo_png, script]
    gnuplot_gd = ["gnuplot", "-e", "out='%s'; term='png'" % gnuplot_gd_png, script]
    matplotlib = ["/usr/bin/python3", os.path.join(PEERS, "loglog_grid.py"), matplotlib_png]

    progress("headless runs, %d each" % HEADLESS_RUNS)
    item2_times = time_runs(item2, HEADLESS_RUNS)
    item7_times = time_runs(item7, HEADLESS_RUNS)
    check_png(item2_png, "menu item 2")
    check_png(item7_png, "menu item 7")
    progress("gnuplot, %d runs per terminal" % GNUPLOT_RUNS)
    cairo_times = time_runs(gnuplot_cairo, GNUPLOT_RUNS)
    gd_times = time_runs(gnuplot_gd, GNUPLOT_RUNS)
    check_png(gnuplot_cairo_png, "gnuplot (pngcairo)")
    check_png(gnuplot_gd_png, "gnuplot (png)")
    progress("matplotlib, %d runs" % MATPLOTLIB_RUNS)
    # The first run after installing builds matplotlib's font cache.
    matplotlib_times = time_runs(matplotlib, MATPLOTLIB_RUNS, warmups=1)
    check_png(matplotlib_png, "matplotlib")

    ours = statistics.median(item2_times)
    group = "process"
    rows = [
        Row(group, "Headless, menu item 2 (log-log) to PNG", "time", ours,
            quartile_spread(item2_times), "< 10 ms", ours < 0.01),
        Row(group, "Headless, menu item 7 (four scope screens) to PNG", "time",
            statistics.median(item7_times), quartile_spread(item7_times), "< 10 ms",
            statistics.median(item7_times) < 0.01),
    ]
    for name, times, target, factor in (
            ("gnuplot (pngcairo), log-log PNG", cairo_times, ">= 5 x", 5),
            ("gnuplot (png, libgd), log-log PNG", gd_times, ">= 10 x", 10),
            ("matplotlib (Agg), log-log PNG", matplotlib_times, ">= 50 x", 50)):
        median = statistics.median(times)
        rows.append(Row(group, name, "time", median, quartile_spread(times)))
        rows.append(Row(group, "  its time / ours (item 2)", "ratio", median / ours, None,
                        target, None if factor is None else median / ours >= factor))

    progress("peak memory, %d runs each" % MEMORY_RUNS)
    memory = "memory"
    for name, argv in (("Headless, menu item 2", item2), ("Headless, menu item 7", item7)):
        peak = peak_memory(argv)
        rows.append(Row(memory, "Peak memory: " + name, "memory", peak, None,
                        "< 10 MB", peak < 10e6))
    for name, argv in (("gnuplot (pngcairo)", gnuplot_cairo), ("matplotlib", matplotlib)):
        rows.append(Row(memory, "Peak memory: " + name, "memory", peak_memory(argv, 2)))
    return rows


# ---- printable pages --------------------------------------------------------------

PDF_PAIRS = 30


def paired_times(first, second, pairs, warmups=2):
    """Wall times of `pairs` runs of each argv, run alternately, so both see the
    same moments of a shared machine."""
    a, b = [], []
    time_runs(first, warmups, warmups=0)
    time_runs(second, warmups, warmups=0)
    for _ in range(pairs):
        a += time_runs(first, 1, warmups=0)
        b += time_runs(second, 1, warmups=0)
    return a, b


def check_pdf(path, what):
    with open(path, "rb") as file:
        if not file.read(5) == b"%PDF-":
            fail("%s did not write a PDF (%s)" % (what, path))


def page_rows(build, work):
    binary = os.path.join(build, "netzbogen")
    ours_pdf = os.path.join(work, "item2.pdf")
    gnuplot_pdf = os.path.join(work, "gnuplot_pdfcairo.pdf")
    ours = [binary, "--headless", "--keys", ITEM2_KEYS, "--pdf", ours_pdf, "--idle-ticks", "1"]
    gnuplot = ["gnuplot", "-e", "out='%s'; term='pdfcairo'" % gnuplot_pdf,
               os.path.join(PEERS, "loglog_grid.gp")]
    progress("one-page A4 PDF, ours and gnuplot (pdfcairo), %d pairs" % PDF_PAIRS)
    ours_times, gnuplot_times = paired_times(ours, gnuplot, PDF_PAIRS)
    check_pdf(ours_pdf, "menu item 2")
    check_pdf(gnuplot_pdf, "gnuplot (pdfcairo)")
    ratio = statistics.median(g / o for g, o in zip(gnuplot_times, ours_times))
    group = "process"
    ours_median = statistics.median(ours_times)
    return [
        Row(group, "Headless, menu item 2 to a one-page A4 PDF (%.0f KB)" %
            (os.path.getsize(ours_pdf) / 1e3), "time", ours_median, quartile_spread(ours_times)),
        Row(group, "gnuplot (pdfcairo), log-log grid on A4", "time",
            statistics.median(gnuplot_times), quartile_spread(gnuplot_times)),
        Row(group, "  its time / ours (PDF, median of pairs)", "ratio", ratio, None,
            ">= 1.5 x", ratio >= 1.5),
    ] + typeset_rows(binary, work)


PACK_SHEETS = 100
PACK_PAIRS = 10


def pack_table():
    """(description, keys) of every kind in turn, from bench/pack_sheets.tsv."""
    rows = []
    with open(os.path.join(HERE, "pack_sheets.tsv"), encoding="utf-8") as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                description, keys = line.rstrip("\n").split("\t")
                rows.append((description, keys))
    return rows


def pack_files(work, sheets):
    """A pack file of `sheets` mixed descriptions, and one key script that
    types the same sheets through their dialogs, each followed by {page}."""
    table = pack_table()
    pack = os.path.join(work, "pack_%d.txt" % sheets)
    script = os.path.join(work, "pack_%d.keys" % sheets)
    with open(pack, "w", encoding="utf-8") as lines, \
            open(script, "w", encoding="utf-8") as keys:
        for k in range(sheets):
            description, typed = table[k % len(table)]
            lines.write(description + "\n")
            # x returns to the menu the dialog came from; Esc leaves the
            # further papers' menu for the main menu.
            keys.write(typed + "{page}x" + ("{Esc}" if typed.startswith("w") else "") + "\n")
    return pack, script


def pdf_pages(path):
    result = subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True)
    return int(next(line.split()[1] for line in result.stdout.splitlines()
                    if line.startswith("Pages:")))


def pack_rows(build, work):
    """A pack of 100 mixed sheets to one PDF: by descriptions, by key
    scripts, and gnuplot's 100 log-log pages; the parser alone in process
    is the shell/parsing row of the drawing table.  Peak memory of packs of
    100 and 1000 sheets."""
    binary = os.path.join(build, "netzbogen")
    pack, script = pack_files(work, PACK_SHEETS)
    by_name_pdf = os.path.join(work, "pack.pdf")
    by_keys_pdf = os.path.join(work, "pack_keys.pdf")
    gnuplot_pdf = os.path.join(work, "gnuplot_pages.pdf")
    by_name = [binary, "--headless", "--sheets", pack, "--pdf", by_name_pdf,
               "--line-weights", "standard"]
    by_keys = [binary, "--headless", "--more-sheets", "--keys-file", script, "--pdf",
               by_keys_pdf, "--line-weights", "standard", "--idle-ticks", "1"]
    gnuplot = ["gnuplot", "-e", "out='%s'; pages=%d" % (gnuplot_pdf, PACK_SHEETS),
               os.path.join(PEERS, "loglog_pages.gp")]
    progress("a pack of %d mixed sheets to one PDF: by name, by key scripts, gnuplot, %d rounds"
             % (PACK_SHEETS, PACK_PAIRS))
    name_times, keys_times = paired_times(by_name, by_keys, PACK_PAIRS)
    gnuplot_times = time_runs(gnuplot, PACK_PAIRS)
    # Like for like with gnuplot: the same log-log grid on every page.
    loglog = os.path.join(work, "pack_loglog.txt")
    with open(loglog, "w", encoding="utf-8") as lines:
        for k in range(PACK_SHEETS):
            lines.write("log-log y=1 x=2 title=\"Titel %d\" x-dimension=Hz\n" % (k + 1))
    loglog_times = time_runs([binary, "--headless", "--sheets", loglog, "--pdf",
                              os.path.join(work, "pack_loglog.pdf"), "--line-weights",
                              "standard"], PACK_PAIRS)
    if pdf_pages(by_name_pdf) != PACK_SHEETS:
        fail("the pack's PDF has not %d pages" % PACK_SHEETS)
    # The key script's document ends with the final screen, the main menu.
    if pdf_pages(by_keys_pdf) != PACK_SHEETS + 1:
        fail("the key script's PDF has not %d pages" % (PACK_SHEETS + 1))
    check_pdf(gnuplot_pdf, "gnuplot (pdfcairo, %d pages)" % PACK_SHEETS)
    big_pack, _ = pack_files(work, 10 * PACK_SHEETS)
    memory_100 = peak_memory(by_name)
    memory_1000 = peak_memory([binary, "--headless", "--sheets", big_pack, "--pdf",
                               os.path.join(work, "pack_1000.pdf"), "--line-weights", "standard"])
    name_median = statistics.median(name_times)
    gnuplot_median = statistics.median(gnuplot_times)
    return [
        Row("process", "Pack of %d mixed sheets by name to one PDF" % PACK_SHEETS, "time",
            name_median, quartile_spread(name_times)),
        Row("process", "  the same sheets by key script ({page} each)", "time",
            statistics.median(keys_times), quartile_spread(keys_times)),
        Row("process", "gnuplot (pdfcairo), %d log-log pages in one PDF" % PACK_SHEETS, "time",
            gnuplot_median, quartile_spread(gnuplot_times)),
        Row("process", "Pack of %d log-log sheets by name to one PDF" % PACK_SHEETS, "time",
            statistics.median(loglog_times), quartile_spread(loglog_times)),
        Row("process", "  gnuplot's time / ours (log-log pages)", "ratio",
            gnuplot_median / statistics.median(loglog_times)),
        Row("memory", "Peak memory: pack of %d sheets to one PDF" % PACK_SHEETS, "memory",
            memory_100),
        Row("memory", "Peak memory: pack of %d sheets to one PDF" % (10 * PACK_SHEETS), "memory",
            memory_1000, None, "flat", memory_1000 < 1.2 * memory_100),
    ]


def typeset_rows(binary, work):
    """A fine page with its texts in type against the same page with the
    screen's glyphs: the difference is what finding, loading and embedding
    the fonts costs a headless run once."""
    typed_pdf = os.path.join(work, "item2_type.pdf")
    pixels_pdf = os.path.join(work, "item2_pixels.pdf")
    fine = [binary, "--headless", "--keys", ITEM2_KEYS, "--idle-ticks", "1",
            "--line-weights", "standard"]
    progress("fine A4 PDF with typeset and with pixel texts, %d pairs" % PDF_PAIRS)
    typed, pixels = paired_times(fine + ["--pdf", typed_pdf],
                                 fine + ["--page-text", "pixels", "--pdf", pixels_pdf], PDF_PAIRS)
    check_pdf(typed_pdf, "menu item 2, typeset")
    extra = statistics.median(t - p for t, p in zip(typed, pixels))
    group = "process"
    return [
        Row(group, "Headless, menu item 2 to a fine A4 PDF, texts in type (%.0f KB)" %
            (os.path.getsize(typed_pdf) / 1e3), "time", statistics.median(typed),
            quartile_spread(typed)),
        Row(group, "  the same with --page-text pixels (%.0f KB)" %
            (os.path.getsize(pixels_pdf) / 1e3), "time", statistics.median(pixels),
            quartile_spread(pixels)),
        Row(group, "  fonts found, loaded and embedded once (difference of pairs)", "time",
            extra, None, "< 10 ms", extra < 0.010),
    ]


# ---- the window under Xvfb --------------------------------------------------------

def start_xvfb(work):
    read_end, write_end = os.pipe()
    log = open(os.path.join(work, "xvfb.log"), "w")
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 10
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        server.wait()
        fail("Xvfb did not start (see %s)" % log.name)
    return server, ":" + number.decode().strip()


def menu_pictures(binary, work):
    """Headless snapshots of the menu over a blink cycle of its key question."""
    script = "".join("{shot %s}{wait 1}" % os.path.join(work, "menu_%02d.png" % i)
                     for i in range(20))
    subprocess.run([binary, "--headless", "--keys", script, "--idle-ticks", "0"],
                   check=True, stdout=subprocess.DEVNULL)
    return sorted(glob.glob(os.path.join(work, "menu_*.png")))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss(pid):
    with open("/proc/%d/status" % pid) as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    return None


class Probe:
    """bench/window_probe, connected and waiting for one of `pictures`."""

    def __init__(self, build, env, pictures, timeout_ms=10000):
        self.process = subprocess.Popen(
            [os.path.join(build, "bench", "window_probe"), "--timeout-ms", str(timeout_ms)]
            + pictures, env=env, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            fail("window_probe could not start")

    def wait(self, what):
        """(monotonic ns when shown, window id)."""
        words = self.process.stdout.readline().split()
        self.process.wait()
        self.process.stdout.close()
        if not words or words[0] != "shown":
            fail("the window never showed " + what)
        return int(words[2]), words[3]


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def window_rows(build, work):
    binary = os.path.join(build, "netzbogen")
    pictures = menu_pictures(binary, work)
    sheet_png = os.path.join(work, "window_sheet.png")
    subprocess.run([binary, "--headless", "--keys", ITEM2_KEYS, "--png", sheet_png,
                    "--idle-ticks", "1"], check=True)
    server, display = start_xvfb(work)
    env = dict(os.environ, DISPLAY=display)
    running = []

    def start_app():
        app = subprocess.Popen([binary, "--scale", "1"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        running.append(app)
        return app

    def stop_app(app):
        stop(app)
        running.remove(app)

    group = "window"
    try:
        progress("window start-up under Xvfb, %d starts" % WINDOW_STARTS)
        starts = []
        for _ in range(WINDOW_STARTS):
            probe = Probe(build, env, pictures)
            begin = time.monotonic_ns()
            app = start_app()
            shown, _ = probe.wait("the main menu")
            starts.append((shown - begin) / 1e9)
            stop_app(app)

        progress("window idle CPU, %d s on the menu and %d s on a sheet" %
                 (IDLE_SECONDS, IDLE_SECONDS))
        probe = Probe(build, env, pictures)
        app = start_app()
        _, window = probe.wait("the main menu")
        time.sleep(1)
        before = cpu_seconds(app.pid)
        time.sleep(IDLE_SECONDS)
        menu_cpu = (cpu_seconds(app.pid) - before) / IDLE_SECONDS * 100

        probe = Probe(build, env, [sheet_png])
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        subprocess.run(["xdotool", "key", "--delay", "30"] + ITEM2_XDOTOOL, env=env, check=True)
        probe.wait("the finished sheet of menu item 2")
        time.sleep(1)
        before = cpu_seconds(app.pid)
        time.sleep(IDLE_SECONDS)
        sheet_cpu = (cpu_seconds(app.pid) - before) / IDLE_SECONDS * 100
        window_peak = peak_rss(app.pid)
        stop_app(app)
    finally:
        for app in running:
            stop(app)
        stop(server)

    first = statistics.median(starts)
    return [
        Row(group, "Window (Xvfb): start to first frame showing the menu", "time", first,
            quartile_spread(starts), "< 200 ms", first < 0.2),
        Row(group, "Window: idle CPU on the menu (10 s)", "percent", menu_cpu, None,
            "< 2 %", menu_cpu < 2),
        Row(group, "Window: idle CPU on a finished sheet (10 s)", "percent", sheet_cpu, None,
            "< 1 %", sheet_cpu < 1),
        Row(group, "Peak memory: window, menu and sheet", "memory", window_peak, None,
            "< 40 MB", window_peak is not None and window_peak < 40e6),
    ]


# ---- the table ----------------------------------------------------------------------

def machine_line():
    model = platform.processor() or "unknown CPU"
    try:
        with open("/proc/cpuinfo") as file:
            for line in file:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    cores = len(os.sched_getaffinity(0))
    load = os.getloadavg()[0]
    return "Machine: %d cores (nproc), %s, Linux %s; load average %.1f at the end" % (
        cores, model, platform.release(), load)


def print_table(rows):
    order = {"drawing": 0, "process": 1, "memory": 2, "window": 3}
    rows = sorted(rows, key=lambda row: order[row.group])
    # Peak memory of the window joins the other peaks.
    header = ["Figure", "Median", "Spread (IQR)", "Target", "Met"]
    lines = []
    for row in rows:
        met = "" if row.met is None else ("yes" if row.met else "NO")
        lines.append([row.name, show(row, row.median), show(row, row.spread),
                      row.target or "", met])
    widths = [max(len(header[i]), *(len(line[i]) for line in lines)) for i in range(5)]
    right = {1, 2}

    def format_line(cells):
        padded = [cell.rjust(widths[i]) if i in right else cell.ljust(widths[i])
                  for i, cell in enumerate(cells)]
        return "| " + " | ".join(padded) + " |"

    print(machine_line())
    print()
    print(format_line(header))
    print("|" + "|".join(("-" * (widths[i] + 1) + ":") if i in right else "-" * (widths[i] + 2)
                         for i in range(5)) + "|")
    for line in lines:
        print(format_line(line))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    build = os.path.abspath(sys.argv[1])
    for tool in ("gnuplot", "Xvfb", "xdotool", "/usr/bin/time", "pdfinfo"):
        if not shutil.which(tool):
            fail("%s is missing (./benchmark installs it)" % tool)
    work = tempfile.mkdtemp(prefix="netzbogen_bench_")
    try:
        rows = drawing_rows(build, work)
        rows += process_rows(build, work)
        rows += page_rows(build, work)
        rows += pack_rows(build, work)
        window = window_rows(build, work)
        memory_row = [row for row in window if row.kind == "memory"]
        for row in memory_row:
            row.group = "memory"
        rows += window
        print_table(rows)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
