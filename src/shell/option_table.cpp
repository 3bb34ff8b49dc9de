// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/option_table.h"

namespace nb {
namespace {

// Holds the command-line options as one constant table and gives it out whole or searched by name.
// The table lives as long as the program, so the span and the pointers handed out stay valid. Its
// value lists are what a shell can offer, not a full check: --line-weights lists only "standard",
// while setPageOption also takes three widths.
constexpr DeclaredOption kOptions[] = {
    // The window.
    {"--scale", OptionValue::number},
    {"--fullscreen", OptionValue::none},
    {"--grab-dir", OptionValue::folder},
    {"--grab-formats", OptionValue::choiceList, "png pdf svg ps"},
    {"--print-command", OptionValue::program},
    {"--more-sheets", OptionValue::none},
    {"--lang", OptionValue::language},
    // Headless runs.
    {"--headless", OptionValue::none},
    {"--keys", OptionValue::text},
    {"--keys-file", OptionValue::file},
    {"--png", OptionValue::file, "png"},
    {"--pdf", OptionValue::file, "pdf"},
    {"--svg", OptionValue::file, "svg"},
    {"--ps", OptionValue::file, "ps"},
    {"--tones", OptionValue::file},
    {"--sheet", OptionValue::sheet},
    {"--sheets", OptionValue::sheetFile},
    {"--describe", OptionValue::none},
    {"--list-sheets", OptionValue::none},
    {"--idle-ticks", OptionValue::number},
    {"--max-ticks", OptionValue::number},
    // Pages.
    {"--paper", OptionValue::choice, "a3 a4 a5 letter legal"},
    {"--portrait", OptionValue::none},
    {"--margin", OptionValue::number},
    {"--line-width", OptionValue::number},
    {"--line-weights", OptionValue::choice, "standard"},
    {"--unit-mm", OptionValue::number},
    {"--x-unit-mm", OptionValue::number},
    {"--y-unit-mm", OptionValue::number},
    {"--upper-unit-mm", OptionValue::number},
    {"--upper-x-unit-mm", OptionValue::number},
    {"--upper-y-unit-mm", OptionValue::number},
    {"--ruler", OptionValue::none},
    {"--correction", OptionValue::number},
    {"--print-colours", OptionValue::choice, "screen grey blue orange green"},
    {"--ink-saver", OptionValue::none},
    {"--page-text", OptionValue::choice, "type pixels"},
    {"--help", OptionValue::none},
    {"--version", OptionValue::none},
};

}  // namespace

std::span<const DeclaredOption> declaredOptions() { return kOptions; }

// A linear search in table order; the first match wins, so a name should be declared once.
const DeclaredOption* findDeclaredOption(std::string_view name) {
  for (const DeclaredOption& option : kOptions) {
    // Compares whole strings, dashes included: "--sheet" does not find "--sheets", and
    // "--paper=a3" finds nothing until the caller cuts it at the equals sign.
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace nb
