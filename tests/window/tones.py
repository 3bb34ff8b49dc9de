#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the tones in a raw recording (signed 16-bit, mono, 44100 Hz).

Usage: tones.py FILE HZ:TICKS...  The square waves are found by their rising
edges; rests and idle stretches are zero samples.  Each tone must have its
frequency within 1 % and its length within one clock tick, counted in
samples (the disk driver runs faster than wall time); each unbroken run
of tones must last its exact number of samples.
"""
import sys
from array import array

RATE = 44100
TICKS_PER_SECOND = 18.20648193359375
SAMPLES_PER_TICK = RATE / TICKS_PER_SECOND


def stretches(samples):
    """(start, end) of each run of non-zero samples."""
    runs, start = [], None
    for i, value in enumerate(samples):
        if value and start is None:
            start = i
        elif not value and start is not None:
            runs.append((start, i))
            start = None
    if start is not None:
        runs.append((start, len(samples)))
    return runs


def tones_in(samples, start, end):
    """[(hz, length in samples)] of the square waves in one stretch."""
    edges = [start] if samples[start] > 0 else []
    edges += [i for i in range(start + 1, end)
              if samples[i] > 0 and samples[i - 1] < 0]
    groups = []  # lists of edge positions with one period length
    for a, b in zip(edges, edges[1:]):
        period = b - a
        if groups:
            group = groups[-1]
            mean = (group[-1] - group[0]) / (len(group) - 1)
            if abs(period - mean) <= 0.05 * mean:
                group.append(b)
                continue
        groups.append([a, b])
    # Periods across a tone change form short groups of their own: they
    # count towards the tone before, not towards its frequency.
    steady = [group for group in groups if len(group) >= 4]
    tones = []
    for k, group in enumerate(steady):
        head = start if k == 0 else group[0]
        stop = steady[k + 1][0] if k + 1 < len(steady) else end
        hz = RATE * (len(group) - 1) / (group[-1] - group[0])
        tones.append((hz, stop - head))
    return tones


def main():
    path, wanted = sys.argv[1], sys.argv[2:]
    wanted = [tuple(float(x) for x in item.split(":")) for item in wanted]
    samples = array("h")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    if sys.byteorder == "big":
        samples.byteswap()
    found, bad = [], 0
    for start, end in stretches(samples):
        tones = tones_in(samples, start, end)
        # A run of tones starts a fresh timeline and ends exactly where its
        # samples stop, so its length shows any drift to the sample.
        ticks = sum(t for _, t in wanted[len(found):len(found) + len(tones)])
        exact = round(ticks * SAMPLES_PER_TICK)
        if abs((end - start) - exact) > 1:
            print(f"FAIL: a run of {len(tones)} tones lasts {end - start} samples,"
                  f" wanted {exact}")
            bad += 1
        found += tones
    print("tones: " + ", ".join(f"{hz:.1f} Hz/{n} samples" for hz, n in found))
    if len(found) != len(wanted):
        print(f"FAIL: {len(found)} tones, wanted {len(wanted)}")
        return 1
    for (hz, n), (want_hz, want_ticks) in zip(found, wanted):
        want_n = want_ticks * SAMPLES_PER_TICK
        if abs(hz - want_hz) > 0.01 * want_hz or abs(n - want_n) > SAMPLES_PER_TICK:
            print(f"FAIL: {hz:.1f} Hz for {n} samples, wanted {want_hz:g} Hz"
                  f" for {want_ticks:g} ticks ({want_n:.0f} samples)")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
