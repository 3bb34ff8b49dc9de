// SPDX-License-Identifier: GPL-2.0-or-later
// The sheets a headless run makes by name (--sheet, --sheets), read and
// checked whole before anything is drawn or written.
#pragma once

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/sheet_description.h"

namespace nb {

// Parses every --sheet and --sheets line of `command_line` in order, each
// on the command line's page options.  On faults returns false with one
// line per fault ("FILE:LINE: ..." for a pack's line, "--sheet: ..." for
// an option's), at most a few in all.
bool collectSheetRequests(const CommandLine& command_line, std::vector<SheetRequest>& requests,
                          std::vector<std::string>& faults);

// Whether the outputs can take `sheets` sheets: a --png, --svg or --ps
// name needs {page} (the sheet's number) for more than one.  False and
// `error` otherwise.
bool checkSheetOutputs(const CommandLine& command_line, std::size_t sheets, std::string& error);

// The file of sheet `number` (from 1) for an output name: each {page}
// replaced by the number.
std::string numberedPath(const std::string& path, std::size_t number);

}  // namespace nb
