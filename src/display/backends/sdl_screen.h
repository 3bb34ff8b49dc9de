// SPDX-License-Identifier: GPL-2.0-or-later
// The window that shows the 640 x 480 indexed screen, whole-scaled.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "display/backend.h"

namespace nb {

class SdlScreen {
 public:
  // Opens the window; scale 0 picks the largest whole factor that fits the
  // usable desktop area.  Throws std::runtime_error without a display.
  SdlScreen(int scale, bool fullscreen);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Converts the frame if it changed since it was converted, then draws
  // and presents it (also to repair an uncovered or resized window).
  void show(const Frame& frame);
  void toggleFullscreen();
  // The window's drawable size changed: keep whole factors while they fit.
  void outputResized();
  // Sets the window's title (UTF-8).
  void setTitle(const std::string& title);

 private:
  void convert(const Frame& frame);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool converted_ = false;
  std::uint64_t convertedVersion_ = 0;
};

}  // namespace nb
