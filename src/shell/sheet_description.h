// SPDX-License-Identifier: GPL-2.0-or-later
// Sheets by name: one line that names a kind and its answers,
// "log-log y=2 x=3 title=Frequenzgang x-dimension=Hz".  Values with blanks
// or "=" in double quotes (\" and \\ inside); UTF-8.  Page options may
// stand in a line too (paper=a3 unit-mm=50) for that sheet's page.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/page_options.h"
#include "item_common/program.h"
#include "item_common/sheet_answers.h"

namespace nb {

// Bounds of untrusted input: a description line's length in bytes and the
// sheets of one request (all --sheet and --sheets lines together).
inline constexpr std::size_t kMaxDescriptionBytes = 4096;
inline constexpr std::size_t kMaxSheetsPerRequest = 1000;

// Every kind in the main menu's order, then the further papers.
std::span<const SheetKind* const> sheetKinds();
const SheetKind* sheetKindByName(std::string_view name);

// A checked description: its kind, the answers it gives (each value known
// to be one the answer takes), and the page options for its sheet.
struct SheetRequest {
  const SheetKind* kind = nullptr;
  std::vector<std::pair<const SheetAnswer*, std::string>> answers;
  PageOptions page;
  // The line's own page options as it gave them ("paper", "a3"), in order.
  std::vector<std::pair<std::string, std::string>> pageWords;
  std::string origin;  // "NAME:LINE" in a pack, for messages; else empty
};

// Parses one description; `page_defaults` are the command line's page
// options, which the line's own page options override.  On faults returns
// false with one line per fault (at most a few) in `faults`, without a
// prefix.
bool parseSheetDescription(std::string_view line, const PageOptions& page_defaults,
                           SheetRequest& request, std::vector<std::string>& faults);

// Parses a pack: one description a line, blank lines and lines starting
// with # ignored.  Faults are prefixed "NAME:LINE: ".  Appends to
// `requests`.
bool parseSheetPack(std::string_view text, const std::string& name,
                    const PageOptions& page_defaults, std::vector<SheetRequest>& requests,
                    std::vector<std::string>& faults);

// Puts the request into the program's record of its kind (defaults for the
// answers left out, then the given ones, in table order), sets the page
// area the sheet is drawn for from request.page, clears the screen and
// draws the sheet; the program then names it as the finished sheet.  The
// program must be started (prepareProgram in shell/main_menu.h).
void drawSheetRequest(Program& program, const SheetRequest& request);

// The description of the sheet last finished on `program` (by its dialog
// or by drawSheetRequest), every answer written; empty when none yet.
// Never depends on the language of the screen's texts.
std::string describeFinishedSheet(const Program& program);

// The description of the sheet drawn from `request` (drawSheetRequest),
// its page options included: describeFinishedSheet and then the line's own
// page options, so the line makes the same screen and page again.
std::string describeSheetRequest(const Program& program, const SheetRequest& request);

// `head` and then `words`, wrapped at blanks within 79 columns, the lines
// after the first indented by `indent` (help texts).
std::string helpLines(std::string head, std::string_view words, std::size_t indent);

// --list-sheets, --sheet help: the kinds with a line each; with a kind's
// name, its keys with their values and defaults.  Empty for an unknown
// name.
std::string sheetHelpText(std::string_view kind_name = {});

}  // namespace nb
