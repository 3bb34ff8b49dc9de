// SPDX-License-Identifier: GPL-2.0-or-later
// The window back end lives in a module of its own that is loaded only when
// a window is wanted, so a headless run loads neither SDL nor the dozens of
// libraries behind it.
#pragma once

#include <memory>

#include "display/backends/sdl_backend.h"

namespace nb {

// Loads the window module (found by modulePath) and opens the window.
// Throws std::runtime_error when the module or a display is missing.
std::unique_ptr<Backend> loadWindowBackend(const WindowOptions& options);

}  // namespace nb
