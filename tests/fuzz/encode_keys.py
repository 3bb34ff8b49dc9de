#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Encodes key scripts as inputs of fuzz_key_scripts, and decodes them.

    encode_keys.py encode 'item1' '1u5{Enter}3{Enter}T{Enter}Hz{Enter}x' DIR
    encode_keys.py decode FILE...
    encode_keys.py dict > keys.dict

The table mirrors keyTable() in fuzz_key_scripts.cpp; keep the two alike.
"""
import os
import sys

SCAN = {"F1": 59, "F2": 60, "F3": 61, "F4": 62, "F5": 63, "F6": 64, "F7": 65,
        "F8": 66, "F9": 67, "F10": 68, "F11": 133, "F12": 134, "Up": 72,
        "Left": 75, "Right": 77, "Down": 80, "Home": 71, "End": 79, "Del": 83,
        "PgUp": 73, "PgDn": 81, "Ins": 82}
NAMES = {"Enter": "\r", "Esc": "\x1b", "Backspace": "\b", "Tab": "\t"}


def table():
    keys = list("0123456789umoUMOjnJNwshgdbrlEe+-.,&HOB xaK\"")
    keys += ["\r"] * 4 + ["\x1b", "\b", "\t", "\x84", "\xe1"]
    keys += [("scan", s) for s in (59, 60, 59, 60, 61, 62, 68, 72, 75, 77, 80, 71, 79, 83, 133)]
    keys += list("FfDhbZ\n")
    keys += [("scan", s) for s in (63, 64, 65, 66, 67, 73, 81, 82, 134)]
    keys += list("tyckTY")
    return keys


TABLE = table()
RAW_CHARACTER, RAW_SCAN = 0xDC, 0xDD
# 0xDA then 'P' or 'S': {page} or {shot x.pdf}.
PAGE_ITEM = 0xDA
PAGE_ITEMS = {"page": ord("P"), "shot x.pdf": ord("S")}
# 0xDA 'M' as the first two bytes: the run starts with --more-sheets
# (written {more-sheets} at the start of a script).
MORE_SHEETS = bytes([PAGE_ITEM, ord("M")])
# 0xDA 'E' at the start (before or after 0xDA 'M'): the run is in English
# (written {english} at the start of a script).
ENGLISH = bytes([PAGE_ITEM, ord("E")])
STARTS = {"{more-sheets}": MORE_SHEETS, "{english}": ENGLISH}


def key_bytes(key):
    if key in TABLE:
        return bytes([TABLE.index(key)])
    if isinstance(key, tuple):
        return bytes([RAW_SCAN, key[1]])
    if ord(key) > 255:
        raise SystemExit("no code page 437 code for %r" % key)
    return bytes([RAW_CHARACTER, ord(key)])


def parse(script):
    """Yields ('key', key), ('burst', None), ('/burst', None), ('wait', n),
    ('page', name)."""
    i = 0
    while i < len(script):
        c = script[i]
        if c != "{":
            yield "key", {"ä": "\x84", "ß": "\xe1"}.get(c, c)
            i += 1
            continue
        end = script.index("}", i)
        name = script[i + 1:end]
        i = end + 1
        if name in NAMES:
            yield "key", NAMES[name]
        elif name in SCAN:
            yield "key", ("scan", SCAN[name])
        elif name in ("burst", "/burst"):
            yield name, None
        elif name in PAGE_ITEMS:
            yield "page", name
        elif name.startswith("code "):
            yield "key", chr(int(name[5:]))
        elif name.startswith("scan "):
            yield "key", ("scan", int(name[5:]))
        elif name.startswith("wait "):
            yield "wait", int(name[5:])
        else:
            raise SystemExit("unknown key {%s}" % name)


def encode(script):
    out = bytearray()
    for _ in range(2):
        for name, start in STARTS.items():
            if script.startswith(name) and start not in out:
                out += start
                script = script[len(name):]
    burst = None
    for kind, value in parse(script):
        if kind == "key" and burst is not None:
            burst.append(key_bytes(value)[0] if len(key_bytes(value)) == 1 else None)
            if burst[-1] is None:
                raise SystemExit("a burst holds table keys only")
        elif kind == "key":
            out += key_bytes(value)
        elif kind == "page":
            out += bytes([PAGE_ITEM, PAGE_ITEMS[value]])
        elif kind == "burst":
            burst = []
        elif kind == "/burst":
            while burst:
                chunk, burst = burst[:9], burst[9:]
                if len(chunk) == 1:
                    out += bytes(chunk)
                else:
                    out += bytes([0xE6 + len(chunk)]) + bytes(chunk)
            burst = None
        else:
            ticks = value
            while ticks > 0:
                step = min(80, max(5, ticks))
                out.append(0xEF + (step + 4) // 5)
                ticks -= step
    return bytes(out)


def name_of(key):
    if isinstance(key, tuple):
        return "{%s}" % next(n for n, s in SCAN.items() if s == key[1])
    for n, k in NAMES.items():
        if key == k:
            return "{%s}" % n
    return {"\x84": "ä", "\xe1": "ß", "\n": "{LF}"}.get(key, key)


def decode(data):
    out, i = [], 0
    while i < 4 and data[i:i + 2] in STARTS.values() and data[i:i + 2] not in data[:i]:
        out.append(next(n for n, s in STARTS.items() if s == data[i:i + 2]))
        i += 2
    while i < len(data):
        b = data[i]
        nxt = data[i + 1] if i + 1 < len(data) else 0
        if b == PAGE_ITEM and nxt in PAGE_ITEMS.values():
            out.append("{%s}" % next(n for n, c in PAGE_ITEMS.items() if c == nxt))
            i += 1
        elif b == RAW_CHARACTER:
            out.append("{code %d}" % nxt)
            i += 1
        elif b == RAW_SCAN:
            out.append("{scan %d}" % nxt)
            i += 1
        elif b < 0xE0:
            out.append(name_of(TABLE[b % len(TABLE)]))
        elif b < 0xE8:
            out.append("{%d x %s}" % (40 * (b - 0xDF), name_of(TABLE[nxt % len(TABLE)])))
            i += 1
        elif b < 0xF0:
            n = min(b - 0xE6, len(data) - i - 1)
            out.append("{burst}" + "".join(name_of(TABLE[x % len(TABLE)])
                                           for x in data[i + 1:i + 1 + n]) + "{/burst}")
            i += n
        else:
            out.append("{wait %d}" % ((b - 0xEF) * 5))
        i += 1
    return "".join(out)


# Pieces of answers worth splicing in: odd numbers, colour codes, hot keys.
DICTIONARY = ["1e30{Enter}", "-1e30{Enter}", "1e-30{Enter}", "3e38{Enter}", "1e999",
              "-1e999", "1e-45", "&HFFFFFFFF", "&O777777", "&B101", "--5", ".5", "5.",
              "1e", "1,5", "-2.5", "640", "480", "ws", "hg", "dg", "gn", "bl", "bg",
              "sw", "gr", "or", "{F1}{F2}", "{Enter}{Enter}", "0n", "\"Kurve, A\"",
              "{page}", "{shot x.pdf}", "0.001{Enter}", "-10{Enter}", "lg", "w"]


# Pieces of the --keys script syntax, as text.
SCRIPT_SYNTAX = ["{Enter}", "{F1}", "{burst}", "{/burst}", "{wait 1", "{shot ", "{page}", "{{", "}",
                 "ä", "\u20ac"]


def main(argv):
    if len(argv) >= 2 and argv[1] == "decode":
        for path in argv[2:]:
            with open(path, "rb") as f:
                print("%s: %s" % (os.path.basename(path), decode(f.read())))
    elif len(argv) == 5 and argv[1] == "encode":
        with open(os.path.join(argv[4], argv[2]), "wb") as f:
            f.write(encode(argv[3]))
    elif len(argv) == 2 and argv[1] == "dict":
        print("# Pieces of key scripts, encoded for fuzz_key_scripts (encode_keys.py dict).")
        for piece in DICTIONARY:
            data = encode(piece)
            print("# %s" % piece)
            print('"%s"' % "".join("\\x%02X" % b for b in data))
        print("# The same bytes are parsed as --keys text: pieces of that syntax.")
        for piece in SCRIPT_SYNTAX:
            print('"%s"' % "".join("\\x%02X" % b for b in piece.encode("utf-8")))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
