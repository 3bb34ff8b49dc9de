#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the table of sheet kinds and keys, as `netzbogen --list-sheets`
prints it, into the README and the manual page, so the documents hold the
program's own table.

    update_sheet_tables.py path/to/netzbogen           rewrites both files
    update_sheet_tables.py path/to/netzbogen --check   exit 1 when one differs
"""
import pathlib
import subprocess
import sys

SOURCE = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "sheet kinds: tools/update_sheet_tables.py writes this block"
END = "end of sheet kinds"


def man_escaped(text):
    lines = []
    for line in text.splitlines():
        line = line.replace("\\", "\\e").replace("-", "\\-")
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return "\n".join(lines) + "\n"


def replaced(document, begin_line, end_line, block):
    start = document.index(begin_line)
    start = document.index("\n", start) + 1
    end = document.index(end_line, start)
    end = document.rindex("\n", 0, end) + 1
    return document[:start] + block + document[end:]


def main():
    binary, check = sys.argv[1], "--check" in sys.argv[2:]
    table = subprocess.run([binary, "--list-sheets"], check=True, capture_output=True,
                           text=True).stdout
    targets = {
        SOURCE / "README.md": ("<!-- " + BEGIN + " -->", "<!-- " + END + " -->",
                               "```text\n" + table + "```\n"),
        SOURCE / "packaging/netzbogen.1.in": (".\\\" " + BEGIN, ".\\\" " + END,
                                               ".nf\n" + man_escaped(table)),
    }
    stale = []
    for path, (begin, end, block) in targets.items():
        document = path.read_text(encoding="utf-8")
        new = replaced(document, begin, end, block)
        if new != document:
            stale.append(path.relative_to(SOURCE))
            if not check:
                path.write_text(new, encoding="utf-8")
    if check and stale:
        print("the sheet table differs from --list-sheets in: %s (run %s %s)"
              % (", ".join(map(str, stale)), sys.argv[0], binary))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
