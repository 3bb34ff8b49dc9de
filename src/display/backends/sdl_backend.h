// The real window: SDL2 shows the screen, reads the keyboard and sounds the
// speaker.  No SDL type appears here, so main needs no SDL headers.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"

namespace nb {

struct WindowOptions {
  // Whole screen pixels per program pixel; 0 = the largest that fits the
  // usable desktop area (at least 1).
  int scale = 0;
  bool fullscreen = false;
  // Folder that Print Screen and Alt+G save grab_NN.png files in.
  std::string grabDir = ".";
};

// Opens the window (and the speaker, silently without one).  Throws
// std::runtime_error when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(const WindowOptions& options);

}  // namespace nb
