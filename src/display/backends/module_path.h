// SPDX-License-Identifier: GPL-2.0-or-later
// Where the program's loadable modules (the window back end, and any other
// part kept out of headless start-up) are found: from the executable's own
// location, never from the current folder or an environment variable.
#pragma once

#include <string>

namespace nb {

// The folder of the running executable ("." when it cannot be told).
std::string executableFolder();

// The full path of module `file_name` (e.g. "libnetzbogen_window.so") for
// this executable: next to it when the file is there (the build tree), else
// in the installed private module folder relative to it.  Returns the path
// even when no such file exists, so the caller's dlopen error names it.
std::string modulePath(const std::string& file_name);

// The folder of the message catalogs for this executable: locale/ next to
// it when there is one (the build tree), else the installed locale folder
// relative to it (../share/locale).
std::string catalogFolder();

// Loads module `file_name` (found by modulePath, kept loaded for the rest of
// the run) and returns its entry point `symbol`.  On failure returns nullptr
// and sets `error` to a line that names the module as "the `what` module".
void* loadModuleEntry(const std::string& file_name, const char* symbol,
                      const std::string& what, std::string& error);

}  // namespace nb
