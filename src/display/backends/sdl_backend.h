// SPDX-License-Identifier: GPL-2.0-or-later
// The real window: SDL2 shows the screen, reads the keyboard and sounds the
// speaker.  No SDL type appears here, so main needs no SDL headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/backend.h"

namespace nb {

struct WindowOptions {
  // Whole screen pixels per program pixel; 0 = the largest that fits the
  // usable desktop area (at least 1).
  int scale = 0;
  bool fullscreen = false;
  // Folder that Print Screen and Alt+G save grab_NN.png files in.
  std::string grabDir = ".";
  // What a grab writes, each under the same free number: "png", "pdf",
  // "svg", "ps".
  std::vector<std::string> grabFormats = {"png", "pdf"};
  // Writes `frame` as a page in `format` ("pdf", "svg", "ps") to `path`,
  // leaving no file on failure (false, `error` set).  The back ends know
  // only the display model: the shell wires this to the page export.
  // Without it a grab writes only its PNG and Ctrl+P reports that it
  // cannot print.
  std::function<bool(const Frame& frame, const std::string& format, const std::string& path,
                     std::string& error)>
      writePage;
  // Ctrl+C: the description of the finished sheet the screen shows (one
  // line, UTF-8), empty while it shows none (a menu, a question).  The
  // window puts it on the clipboard and says so in its title; it never
  // draws on the screen.  The shell wires this to the program's state.
  std::function<std::string()> describeSheet;
  // The program Ctrl+P hands the PDF to (its path the last argument, no
  // shell); a name without '/' is looked up on PATH.  When it cannot be
  // found, the PDF is saved as a grab instead.
  std::string printCommand = "lp";
  // The language of the status lines, and where its catalog is (the module
  // puts it into effect for itself: it carries its own copy of the texts'
  // lookup).
  std::string language = "de";
  std::string catalogFolder;
};

// Opens the window (and the speaker, silently without one).  Throws
// std::runtime_error when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(const WindowOptions& options);

}  // namespace nb
