// SPDX-License-Identifier: GPL-2.0-or-later
// The values of the page options, read in one place for the command line
// (--paper a3) and for sheet descriptions (paper=a3).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export/page_options.h"

namespace nb {

// The page options by name without "--", in the order --help lists them.
// Flags (portrait, ruler, ink-saver) take yes or no in a description.
std::span<const char* const> pageOptionNames();
bool isPageOption(std::string_view name);
bool isPageFlag(std::string_view name);

// Sets the page option `name` (without "--") from `value` in `page`; for a
// unit, `shown_as` is the name later messages about the unit give.  False
// and `why` ("'x' is not one of a3, a4, a5, letter, legal") when the value
// is not one the option takes or the name is no page option.
bool setPageOption(std::string_view name, std::string_view value, PageOptions& page,
                   const std::string& shown_as, std::string& why);

}  // namespace nb
