#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every netzbogen command line that README.md, docs/*.md and the manual page
# show runs as printed.  The examples are the lines of the fenced ```sh
# blocks of the Markdown files and of the .EX blocks of the manual page
# that start with "netzbogen" (a trailing backslash continues a line);
# the other commands there (./run, apt-get, cmake, tools/...) build or
# install and are not examples of the program.  Each runs in a fresh
# temporary folder, headless: a window example gets --headless added, so its
# options are checked and it ends after the idle ticks.  A failing example
# is named with its file and line.
#
# Usage: bash doc_examples_test.sh path/to/netzbogen
set -u
BIN=$(realpath "$1")
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
TEST_NAME=doc_examples_test
source "$SOURCE/tests/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --test installs it" python3

python3 - "$BIN" "$SOURCE" "$WORK" <<'PY'
import glob, os, re, shlex, subprocess, sys, tempfile

binary, source, work = sys.argv[1:4]

def joined(lines):
    """(first line number, command) for each logical line."""
    out, start, text = [], None, ''
    for number, line in lines:
        if start is None:
            start = number
        if line.rstrip().endswith('\\'):
            text += line.rstrip()[:-1] + ' '
            continue
        out.append((start, text + line))
        start, text = None, ''
    return out

def markdown_examples(path):
    lines, inside = [], False
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if line.startswith('```'):
            inside = not inside and line[3:].strip() in ('sh', 'bash', 'shell')
            continue
        if inside:
            lines.append((number, line))
    return joined(lines)

def manual_examples(path):
    lines, inside = [], False
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if line == '.EX':
            inside = True
        elif line == '.EE':
            inside = False
        elif inside:
            for troff, plain in (('\\-', '-'), ('\\[aq]', "'"), ('\\(aq', "'"), ('\\e', '\\')):
                line = line.replace(troff, plain)
            lines.append((number, line))
    return joined(lines)

files = [os.path.join(source, 'README.md')] + sorted(glob.glob(os.path.join(source, 'docs', '*.md')))
examples = []
for path in files:
    examples += [(path, n, c) for n, c in markdown_examples(path)]
manual = os.path.join(source, 'packaging', 'netzbogen.1.in')
examples += [(manual, n, c) for n, c in manual_examples(manual)]

passed = failed = 0
for path, number, command in examples:
    words = shlex.split(command, comments=True)
    if not words or words[0] != 'netzbogen':
        continue
    where = f'{os.path.relpath(path, source)}:{number}'
    arguments = words[1:]
    if '--headless' not in arguments:
        arguments = ['--headless'] + arguments
    folder = tempfile.mkdtemp(dir=work)
    try:
        run = subprocess.run([binary] + arguments, cwd=folder, capture_output=True,
                             text=True, timeout=120)
        status, message = run.returncode, (run.stderr or run.stdout).strip()
    except subprocess.TimeoutExpired:
        status, message = 'timeout', 'still running after 120 s'
    if status == 0:
        print(f'ok: {where}: {command.strip()}')
        passed += 1
    else:
        print(f'FAIL: {where}: exit {status}: {command.strip()}\n  {message}')
        failed += 1
print(f'{passed} passed, {failed} failed')
if passed == 0:
    print('FAIL: no examples found')
sys.exit(0 if failed == 0 and passed > 0 else 1)
PY
