// SPDX-License-Identifier: GPL-2.0-or-later
// The browser page: a canvas shows the screen, the page's key events feed
// the keyboard, WebAudio sounds the speaker.  Built only into the
// WebAssembly program; no browser type appears here.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"

namespace nb {

// The back end of the page.  Only one exists at a time: the page's key
// events are routed to it.
std::unique_ptr<Backend> makeBrowserBackend();

// Tells the page that the program has ended, so it can say so and offer a
// new start.  Call after the run ended.
void announceProgramEnded();

// Sleeps (through Asyncify) until the page asks for a new start after the
// run ended ("Neu starten").
void waitForRestart();

// The screen as the PNG a headless snapshot writes (the same bytes);
// empty when it cannot be written (the reason goes to stderr).
std::string screenPng(const Frame& frame);

}  // namespace nb
