// SPDX-License-Identifier: GPL-2.0-or-later
// Screen grabs of the window back end (Print Screen, Alt+G, and Ctrl+P
// without a print command).
#pragma once

#include <string>
#include <vector>

#include "display/backends/sdl_backend.h"

namespace nb {

struct GrabResult {
  bool saved = false;
  std::vector<std::string> paths;  // the files written, in the order asked
  std::string title;               // German, for the window title
  std::string log;                 // the line for standard error, unprefixed
};

// Saves `frame` once in each of `formats` ("png", "pdf", "svg", "ps") as
// grab_NN.EXT in `folder`, all with the first number that no grab_NN file
// of any format holds yet; never replaces a file.  Pages go through
// `write_page`.  A format that fails leaves no file and is named in the
// title and the log; the others are saved all the same.
GrabResult saveScreenGrab(const Frame& frame, const std::string& folder,
                          const std::vector<std::string>& formats,
                          const decltype(WindowOptions::writePage)& write_page);

}  // namespace nb
