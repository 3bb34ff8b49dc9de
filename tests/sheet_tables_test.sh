#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The README's and the manual page's table of sheet kinds and keys is the
# program's own (--list-sheets): tools/update_sheet_tables.py --check.
#
# Usage: bash sheet_tables_test.sh path/to/netzbogen
set -u
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
python3 "$SOURCE/tools/update_sheet_tables.py" "$(realpath "$1")" --check
