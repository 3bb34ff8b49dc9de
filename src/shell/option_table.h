// SPDX-License-Identifier: GPL-2.0-or-later
// Every command-line option the program takes, declared once: the parser
// refuses a name that is not here, and the shell completion
// (tools/make_completion.cpp) is made from this table at build time.
#pragma once

#include <span>
#include <string_view>

namespace nb {

// What an option's value is, as far as a shell can offer one.
enum class OptionValue {
  none,         // a flag
  number,       // a count or a size: nothing to offer
  text,         // free text (a key script)
  file,         // a file to read or write; `values` may name its ending
  folder,
  program,      // a command found on PATH
  choice,       // one of `values`
  choiceList,   // a comma-separated list of `values`
  language,     // one of the languages the program has texts in
  sheet,        // a sheet description
  sheetFile,    // a file of descriptions, or - for standard input
};

struct DeclaredOption {
  const char* name;  // "--paper"
  OptionValue value;
  // The values a choice takes, blank-separated ("a3 a4 a5 letter legal"),
  // or the ending of a file ("png"); empty otherwise.
  const char* values = "";
};

// Every option, grouped as --help groups them.
std::span<const DeclaredOption> declaredOptions();

// The option called `name` ("--paper", without "=value"), or nullptr.
const DeclaredOption* findDeclaredOption(std::string_view name);

}  // namespace nb
