#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Puts the SPDX licence line at the top of every file the project wrote,
in the comment form of its kind (after a shebang, an XML declaration or a
doctype), and leaves files that have it alone, so it can be run again after
every merge.

    tools/add_licence_headers.py [ROOT]          add the line where missing
    tools/add_licence_headers.py --check [ROOT]  list the files without it
                                                 (exit status 1)

ROOT defaults to the source tree this tool lies in.  A file of a kind the
tool has no rule for fails --check too, so each new kind gets a decision.
"""
import fnmatch
import os
import sys

LICENCE = "GPL-2.0-or-later"
TAG = "SPDX-License-Identifier: " + LICENCE
# A file counts as marked when the tag is within its first lines.
HEAD_LINES = 5

# Comment forms, by file name pattern (the first match wins).
HASH = ("# ", "")
RULES = [
    ("*.cpp", ("// ", "")), ("*.h", ("// ", "")),
    ("*.js", ("// ", "")), ("*.js.in", ("// ", "")), ("*.mjs", ("// ", "")),
    ("*.css", ("/* ", " */")),
    ("*.html", ("<!-- ", " -->")), ("*.svg", ("<!-- ", " -->")),
    ("*.xml", ("<!-- ", " -->")), ("*.xml.in", ("<!-- ", " -->")),
    ("*.1", ('.\\" ', "")), ("*.1.in", ('.\\" ', "")),
    ("*.sh", HASH), ("*.py", HASH), ("*.cmake", HASH), ("CMakeLists.txt", HASH),
    ("*.gp", HASH), ("*.desktop", HASH), ("*.dict", HASH), ("*.po", HASH), ("po/LINGUAS", HASH),
    ("*.bash-completion.in", HASH),
    ("*.tsv", HASH),
    (".clang-tidy", HASH), (".gitignore", HASH),
    ("debian/rules", HASH), ("debian/control", HASH),
]

# Left without the line, and why.
SKIPPED = [
    ("LICENSE", "the licence text itself"),
    ("debian/copyright", "states the licence of every file itself"),
    ("debian/changelog", "its format has no comments"),
    ("debian/source/format", "one fixed line"),
    ("*.json", "JSON has no comments"),
    ("*.webmanifest.in", "a web app manifest is JSON, which has no comments"),
    ("*.md", "documentation; the README states the licence"),
    ("*.png", "pictures"),
    ("*.bdf", "font data; debian/copyright gives their terms"),
    ("tests/fuzz/corpus/*", "fuzz inputs: raw key scripts"),
    ("tests/fuzz/descriptions/*", "fuzz inputs: raw sheet descriptions"),
    (".ci/*", "the CI service's entry point, which only runs ./test"),
]

# Folders that hold no sources: builds, the package build's work, the
# browser test's installed driver.
PRUNED_DIRS = {".git", "node_modules"}
PRUNED_PREFIXES = ("build", "obj-")
# Of debian/, only these are sources; the rest is made by the build.
DEBIAN_SOURCES = {"debian/control", "debian/rules", "debian/copyright", "debian/changelog",
                  "debian/source/format"}


def matches(relative, pattern):
    name = os.path.basename(relative)
    return fnmatch.fnmatch(relative, pattern) or ("/" not in pattern and
                                                  fnmatch.fnmatch(name, pattern))


def has_shebang(path):
    with open(path, "rb") as f:
        return f.read(2) == b"#!"


def rule_for(relative, path):
    """The comment form for a file, "skip", or None when no rule applies."""
    for pattern, _reason in SKIPPED:
        if matches(relative, pattern):
            return "skip"
    for pattern, form in RULES:
        if matches(relative, pattern):
            return form
    if has_shebang(path):  # scripts without an extension: run, test, ...
        return HASH
    return None


def project_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs
                         if d not in PRUNED_DIRS and not d.startswith(PRUNED_PREFIXES))
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative.startswith("debian/") and relative not in DEBIAN_SOURCES:
                continue
            # .git is a file in a linked work tree.
            if name in PRUNED_DIRS or name.endswith(".part") or os.path.islink(path):
                continue
            yield relative, path


def is_marked(text):
    return TAG in "\n".join(text.split("\n")[:HEAD_LINES])


def with_line(text, form):
    opening, closing = form
    line = opening + TAG + closing + "\n"
    lines = text.splitlines(keepends=True)
    # The line goes after what must stay first.
    keep = 0
    if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml") or
                  lines[0].lower().startswith("<!doctype")):
        keep = 1
    if keep and not lines[0].endswith("\n"):
        lines[0] += "\n"
    return "".join(lines[:keep]) + line + "".join(lines[keep:])


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    missing, unknown, added = [], [], []
    for relative, path in project_files(root):
        form = rule_for(relative, path)
        if form == "skip":
            continue
        if form is None:
            unknown.append(relative)
            continue
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        if is_marked(text):
            continue
        if check:
            missing.append(relative)
            continue
        part = path + ".part"
        with open(part, "w", encoding="utf-8", newline="") as f:
            f.write(with_line(text, form))
        os.chmod(part, os.stat(path).st_mode)
        os.replace(part, path)
        added.append(relative)
    for relative in added:
        print("added: " + relative)
    for relative in missing:
        print("no SPDX-License-Identifier line: " + relative)
    for relative in unknown:
        print("no rule for this kind of file (add one to tools/add_licence_headers.py): "
              + relative)
    return 1 if missing or unknown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
