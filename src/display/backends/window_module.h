// SPDX-License-Identifier: GPL-2.0-or-later
// The one entry point of the window module (built from the sdl_* files).
#pragma once

#include <string>

#include "display/backends/sdl_backend.h"

namespace nb {

// Opens the window back end; returns nullptr and sets `error` when it
// cannot.  The caller owns the result.
using CreateWindowBackend = Backend*(const WindowOptions& options, std::string& error);

inline constexpr const char* kCreateWindowBackendSymbol = "netzbogen_create_window_backend";

}  // namespace nb
