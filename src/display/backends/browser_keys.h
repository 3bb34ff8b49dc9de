// SPDX-License-Identifier: GPL-2.0-or-later
// Browser key events (the DOM's KeyboardEvent) -> the program's key strings,
// with the same PC codes as the window back end (pc_keys.h).  Pure code, so
// a native test checks the whole mapping without a browser.
#pragma once

#include <string>

#include "display/backend.h"

namespace nb::browserkeys {

enum class Command { None, Deliver, Grab, ToggleFullscreen, Print };

struct Action {
  Command command = Command::None;
  Key key;  // for Deliver
  bool operator==(const Action&) const = default;
};

// One keydown as the page sees it.
struct KeyEvent {
  std::string key;   // KeyboardEvent.key (UTF-8): "a", "ä", "F1", "ArrowLeft"
  std::string code;  // KeyboardEvent.code, the physical key: "KeyA", "Digit1"
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool altGraph = false;  // getModifierState("AltGraph")
  bool repeat = false;
};

// The action for a keydown.  Command::None means the page leaves the key to
// the browser; every other action is the program's, and the page keeps the
// browser's own use of it (help, reload, back) from happening.
Action keyDown(const KeyEvent& event);

}  // namespace nb::browserkeys
