#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Fails when a source file includes a room above its own.

The rooms are the folders under src/.  Each line of ROOMS names a room and
the rooms below it that it may include; a room may always include itself.
Usage: check_room_order.py [SRC_DIR]   (default: src next to this tool)
"""
import pathlib
import re
import sys

# From the ground up.  The back ends sit beside the upper rooms: they use the
# display model only, and only the shell (at start-up) names one.  The page
# export reads finished frames; the shell hands it to the window as a writer.
ROOMS = {
    "display": [],
    "display/backends": ["display"],
    "export": ["display", "display/backends"],
    "textkit": ["display"],
    "scales": ["display", "textkit"],
    "item_common": ["display", "textkit", "scales"],
    "axis_sheets": ["display", "textkit", "scales", "item_common"],
    "special_sheets": ["display", "textkit", "scales", "item_common"],
    # The round papers lay out their typeset pages' own labels with the
    # page's type metrics and line weights.
    "round_sheets": ["display", "export", "textkit", "scales", "item_common"],
    "more_sheets": ["display", "textkit", "scales", "item_common", "round_sheets"],
    "shell": ["display", "display/backends", "export", "textkit", "scales", "item_common",
              "axis_sheets", "special_sheets", "round_sheets", "more_sheets"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(relative_path):
    """The longest room name that the path lies in, or None."""
    parts = pathlib.PurePosixPath(relative_path).parts[:-1]
    for length in range(len(parts), 0, -1):
        name = "/".join(parts[:length])
        if name in ROOMS:
            return name
    return None


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        room = room_of(relative)
        if room is None:
            problems.append(f"{relative}: lies in no room named in the room order")
            continue
        allowed = set(ROOMS[room]) | {room}
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = room_of(match.group(1))
            if target is None:
                problems.append(f"{relative}:{number}: includes \"{match.group(1)}\", "
                                "which lies in no room")
            elif target not in allowed:
                problems.append(f"{relative}:{number}: room {room} includes "
                                f"\"{match.group(1)}\" from room {target}, which is not below it")
    return problems


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the room order")
        return 1
    print("room order holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
