// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/sdl_screen.h"


#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace nb {
namespace {

// Shows a 16-colour frame in a resizable SDL window, enlarged by whole factors wherever the output
// has room. The constructor starts the video subsystem, then creates window, renderer and
// streaming texture, each needing the one before; the destructor undoes this in reverse. Showing a
// frame converts its pixels into the texture only when the frame's version has changed, then draws
// the texture over a black background. Resizing and fullscreen switches only adjust the scaling
// mode, so the caller has to show the frame again afterwards.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// Largest whole factor at which both dimensions fit: for 640 x 480, an area of 1920 x 1040 gives
// min(3, 2) = 2. Areas that are too small, even negative ones, give 1.
int fittingScale(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

// Falls back from the usable area to the full desktop size, and then to the bare picture size,
// which yields factor 1.
SDL_Rect usableArea() {
  SDL_Rect area{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) area = {0, 0, mode.w, mode.h};
  }
  return area;
}

// SDL's own software renderer: a 640 x 480 frame costs about half a
// millisecond to present, and unlike an OpenGL renderer it loads no GPU
// driver (on Mesa's CPU-only OpenGL that alone is some 70 MB and 30
// threads).  A renderer the user names in SDL_RENDER_DRIVER is honoured.
SDL_Renderer* createRenderer(SDL_Window* window) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    if (SDL_Renderer* named = SDL_CreateRenderer(window, -1, 0)) return named;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlScreen::SdlScreen(int scale, bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fail("cannot open a window");
  }
  // Without any display SDL falls back to drawing nowhere; unless asked for
  // by name, that is no window at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    // A constructor that throws never reaches the destructor, so every failure from here on
    // releases what was set up so far.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(
        "cannot open a window: no display could be opened (is DISPLAY set?); "
        "--headless runs without one");
  }
  const bool automatic = scale < 1;
  const SDL_Rect area = usableArea();
  if (automatic) scale = fittingScale(area.w, area.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto create = [&](Uint32 extra) {
    return SDL_CreateWindow("netzbogen", SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                            kScreenHeight * scale, flags | extra);
  };
  // Keeps SDL from backing the window surface, which the software renderer draws to, with an
  // accelerated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = create(0);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("cannot open a window");
  }
  // A smaller window would crop the picture.
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  int top = 0, left = 0, bottom = 0, right = 0;
  // Border sizes are known only once the window exists, hence the second fitting. With 1920 x 1000
  // usable the first factor is 2 (960 rows); borders of 42 rows leave 958, so it drops to 1. A
  // scale chosen by the caller stays as it is.
  if (automatic && !fullscreen &&
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    // The frame counts against the usable area too.
    const int fitting = fittingScale(area.w - left - right, area.h - top - bottom);
    if (fitting < scale) {
      SDL_SetWindowSize(window_, kScreenWidth * fitting, kScreenHeight * fitting);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  renderer_ = createRenderer(window_);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
  }
  if (!texture_) {
    // Copied before the cleanup calls, which could replace SDL's message.
    const std::string error = SDL_GetError();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot draw into the window: " + error);
  }
  // From here on drawing uses picture coordinates; SDL scales and centres the result in the
  // output.
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  outputResized();
}

SdlScreen::~SdlScreen() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Asks for the size in output pixels, which can differ from the window size on high-DPI displays.
// At 1000 x 900 the picture stays at factor 1 with bars around it; at 600 x 400 it shrinks to
// about 0.83.
void SdlScreen::outputResized() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Below one whole factor, integer scaling would show nothing: shrink.
  const bool whole = width >= kScreenWidth && height >= kScreenHeight;
  SDL_RenderSetIntegerScale(renderer_, whole ? SDL_TRUE : SDL_FALSE);
}

void SdlScreen::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlScreen::toggleFullscreen() {
  // The desktop fullscreen flag contains this bit, so the test recognises that mode too.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  outputResized();
}

void SdlScreen::convert(const Frame& frame) {
  const auto palette = framePalette(frame);
  Uint32 table[16];
  for (int i = 0; i < 16; ++i) {
    table[i] = 0xFF000000u | (Uint32{palette[i].red} << 16) |
               (Uint32{palette[i].green} << 8) | Uint32{palette[i].blue};
  }
  void* pixels = nullptr;
  int pitch = 0;
  // On failure the version stays unrecorded, so the next show() tries the conversion again.
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    // The pitch counts bytes and may exceed the width of a row, so the offset is applied before
    // the cast.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    const std::uint8_t* source = &frame.pixels[y * kScreenWidth];
    // The mask keeps every index inside the 16-entry table.
    for (int x = 0; x < kScreenWidth; ++x) row[x] = table[source[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  converted_ = true;
  convertedVersion_ = frame.version;
}

void SdlScreen::show(const Frame& frame) {
  if (!converted_ || frame.version != convertedVersion_) convert(frame);
  // Clearing paints the bars around the picture, which the copy does not cover.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace nb
