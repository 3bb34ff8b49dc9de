// Screen grabs of the window back end (Print Screen, Alt+G).
#pragma once

#include <string>

#include "display/backend.h"

namespace nb {

// Saves `frame` as the first free grab_NN.png in `folder`, never replacing
// a file.  Returns the line to tell the user (the file, or why not).
std::string saveScreenGrab(const Frame& frame, const std::string& folder);

}  // namespace nb
