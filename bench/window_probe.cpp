// SPDX-License-Identifier: GPL-2.0-or-later
// Watches an X display until the program's window shows one of the given
// pictures, and tells when: the moment a user sees it, measured from outside
// the program.
//
//   window_probe [--timeout-ms N] [--name TITLE] PICTURE.png...
//
// Prints "ready" once connected and the pictures are loaded; then, when a
// viewable top-level window named TITLE (default "netzbogen") shows one of
// the pictures pixel for pixel at its top left corner (all pictures one size):
//   shown INDEX MONOTONIC_NS WINDOW_ID
// (CLOCK_MONOTONIC, the clock Python's time.monotonic_ns reads) and exits
// 0; prints "timeout" and exits 1 when none showed in time.  Pictures are
// snapshots of the headless runner (palette PNGs).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "display/backends/png_snapshot.h"

namespace {

std::uint64_t monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ull +
         static_cast<std::uint64_t>(now.tv_nsec);
}

// A window that vanished or is not viewable yet makes a request fail; the
// next poll simply tries again.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
};

bool loadPicture(const std::string& path, Picture& picture) {
  nb::SnapshotImage image;
  std::string error;
  if (!nb::readSnapshotPng(path, image, &error)) {
    std::fprintf(stderr, "window_probe: %s\n", error.c_str());
    return false;
  }
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const nb::Rgb c = image.palette[image.at(x, y) & 15];
      picture.rgb[static_cast<std::size_t>(y) * image.width + x] =
          (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    }
  }
  return true;
}

// 8-bit channel value of `pixel` under `mask`.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  unsigned long bits = mask >> shift;
  const unsigned long value = (pixel & mask) >> shift;
  int width = 0;
  while (bits) {
    ++width;
    bits >>= 1;
  }
  return static_cast<std::uint32_t>(width >= 8 ? value >> (width - 8)
                                               : value << (8 - width));
}

bool imageShows(XImage* image, const Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const std::uint32_t rgb = (channel(pixel, image->red_mask) << 16) |
                                (channel(pixel, image->green_mask) << 8) |
                                channel(pixel, image->blue_mask);
      if (rgb != picture.rgb[static_cast<std::size_t>(y) * picture.width + x]) return false;
    }
  }
  return true;
}

bool hasName(Display* display, Window window, const std::string& name) {
  char* title = nullptr;
  if (!XFetchName(display, window, &title) || !title) return false;
  const bool same = name == title;
  XFree(title);
  return same;
}

// Viewable windows named `name` among the root's children and (under a
// window manager's frames) their children.
std::vector<Window> findWindows(Display* display, const std::string& name) {
  std::vector<Window> found;
  const auto scan = [&](Window parent, int depth, auto& self) -> void {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display, children[i], &attributes) ||
          attributes.map_state != IsViewable) {
        continue;
      }
      if (hasName(display, children[i], name)) {
        found.push_back(children[i]);
      } else if (depth > 0) {
        self(children[i], depth - 1, self);
      }
    }
    if (children) XFree(children);
  };
  scan(DefaultRootWindow(display), 1, scan);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  long timeout_ms = 5000;
  std::string name = "netzbogen";
  std::vector<Picture> pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--timeout-ms" && i + 1 < argc) {
      timeout_ms = std::strtol(argv[++i], nullptr, 10);
    } else if (argument == "--name" && i + 1 < argc) {
      name = argv[++i];
    } else {
      Picture picture;
      if (!loadPicture(argument, picture)) return 2;
      pictures.push_back(std::move(picture));
    }
  }
  if (pictures.empty()) {
    std::fprintf(stderr, "usage: window_probe [--timeout-ms N] [--name TITLE] PICTURE.png...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXError);
  std::printf("ready\n");
  std::fflush(stdout);

  const std::uint64_t end = monotonicNs() + static_cast<std::uint64_t>(timeout_ms) * 1'000'000ull;
  const timespec pause{0, 1'000'000};
  while (monotonicNs() < end) {
    for (Window window : findWindows(display, name)) {
      const Picture& first = pictures.front();
      XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(first.width),
                                static_cast<unsigned>(first.height), AllPlanes, ZPixmap);
      if (!image) continue;  // smaller than the pictures, or gone
      const std::uint64_t captured = monotonicNs();
      for (std::size_t p = 0; p < pictures.size(); ++p) {
        if (pictures[p].width != first.width || pictures[p].height != first.height) continue;
        if (imageShows(image, pictures[p])) {
          std::printf("shown %zu %llu %lu\n", p, static_cast<unsigned long long>(captured),
                      static_cast<unsigned long>(window));
          XDestroyImage(image);
          XCloseDisplay(display);
          return 0;
        }
      }
      XDestroyImage(image);
    }
    nanosleep(&pause, nullptr);
  }
  std::printf("timeout\n");
  XCloseDisplay(display);
  return 1;
}
