// SPDX-License-Identifier: GPL-2.0-or-later
// The page's key mapping, checked without a browser: the DOM's keydown
// (key, code, modifiers) in, the same PC key codes as the window out.
#include <gtest/gtest.h>

#include "display/backends/browser_keys.h"
#include "display/display.h"

namespace {

using nb::Key;
using nb::browserkeys::Action;
using nb::browserkeys::Command;
using nb::browserkeys::KeyEvent;
using nb::keys::scanKey;

// Runs a table of key presses through keyDown, each row independent of the others, and compares
// the whole resulting action, both its command and the key it carries. The small helpers build the
// expected actions, so a row states only the character or the scan code that should reach the
// program.
Action deliver(Key key) { return Action{Command::Deliver, std::move(key)}; }
Action scan(int code) { return deliver(scanKey(code)); }
// The default action stands for a press that gives the program nothing.
const Action kNone{};
const Action kGrab{Command::Grab, {}};

// One bit for each modifier, so that a row can join them with |. Windows reports AltGr as Ctrl and
// Alt together with AltGraph, which needs all three at once.
enum Mod { kPlain = 0, kAlt = 1, kCtrl = 2, kShift = 4, kAltGraph = 8, kRepeat = 16 };

struct Case {
  const char* what;
  // What the press types in the current layout; the next field names the key's physical position.
  // On a German keyboard the key typing "z" has the code KeyY.
  const char* key;
  const char* code;
  int mods;
  Action expected;
};

// Where modifiers meet, AltGraph outranks Ctrl and Alt, so the character is typed, and Alt
// outranks Ctrl for function keys. A held key repeats for F3 and Backspace, but F1 and Alt+G act
// once.
TEST(BrowserKeys, KeyDownGivesTheSameCodesAsSdl) {
  // Alt with a letter goes by the typed letter, and by the position when the layout types
  // something else, as with © on KeyG. Alt with a digit has to work from the position: Digit0
  // gives 129 even where it types "à". Ctrl with a letter gives its place in the alphabet, so "Z"
  // becomes 26, or \x1a. Plain text must be a single character with a code page 437 code: "ä"
  // becomes \x84, while "€" gives nothing.
  const Case cases[] = {
      {"F1", "F1", "F1", kPlain, scan(59)},
      {"F5 (not a reload)", "F5", "F5", kPlain, scan(63)},
      {"Shift+F1", "F1", "F1", kShift, scan(84)},
      {"Ctrl+Alt+F2 counts as Alt", "F2", "F2", kCtrl | kAlt, scan(105)},
      {"F12", "F12", "F12", kPlain, scan(134)},
      {"Ctrl+F11", "F11", "F11", kCtrl, scan(137)},
      {"F13 is none of the PC's", "F13", "F13", kPlain, kNone},
      {"F1 held", "F1", "F1", kRepeat, kNone},
      {"F3 held repeats", "F3", "F3", kRepeat, scan(61)},
      {"Left", "ArrowLeft", "ArrowLeft", kPlain, scan(75)},
      {"keypad 2 without NumLock", "ArrowDown", "Numpad2", kPlain, scan(80)},
      {"keypad 2 with NumLock types text", "2", "Numpad2", kPlain, deliver("2")},
      {"Home", "Home", "Home", kPlain, scan(71)},
      {"Delete", "Delete", "Delete", kPlain, scan(83)},
      {"Enter", "Enter", "NumpadEnter", kPlain, deliver("\r")},
      {"Esc", "Escape", "Escape", kPlain, deliver("\x1b")},
      {"Backspace (not back)", "Backspace", "Backspace", kRepeat, deliver("\b")},
      {"Tab", "Tab", "Tab", kPlain, deliver("\t")},
      {"Shift+Tab", "Tab", "Tab", kShift, scan(15)},
      {"Alt+Enter", "Enter", "Enter", kAlt, Action{Command::ToggleFullscreen, {}}},
      {"Print Screen", "PrintScreen", "PrintScreen", kPlain, kGrab},
      {"Alt+G", "g", "KeyG", kAlt, kGrab},
      {"Alt+G held", "g", "KeyG", kAlt | kRepeat, kNone},
      {"Alt+G on a Mac (Option types ©)", "©", "KeyG", kAlt, kGrab},
      {"AltGr+G is no grab", "g", "KeyG", kAlt | kCtrl | kAltGraph, deliver("g")},
      {"Alt+X", "x", "KeyX", kAlt, scan(45)},
      {"Alt+Z by the layout's letter", "z", "KeyY", kAlt, scan(44)},
      {"Alt+1", "1", "Digit1", kAlt, scan(120)},
      {"Alt+0 with Shift on a French layout", "à", "Digit0", kAlt | kShift, scan(129)},
      {"Alt+ü makes nothing", "ü", "BracketLeft", kAlt, kNone},
      {"AltGr+Q types @", "@", "KeyQ", kAltGraph, deliver("@")},
      {"Windows AltGr+Q types @", "@", "KeyQ", kCtrl | kAlt | kAltGraph, deliver("@")},
      {"Ctrl+A", "a", "KeyA", kCtrl, deliver("\x01")},
      {"Ctrl+Shift+Z by the layout's letter", "Z", "KeyY", kCtrl | kShift, deliver("\x1a")},
      {"Ctrl+P prints the page", "p", "KeyP", kCtrl, Action{Command::Print, {}}},
      {"Ctrl+1 is the browser's", "1", "Digit1", kCtrl, kNone},
      {"German letters", "ä", "Quote", kPlain, deliver("\x84")},
      {"capital umlaut", "Ü", "BracketLeft", kShift, deliver("\x9a")},
      {"sharp s", "ß", "Minus", kPlain, deliver("\xe1")},
      {"blank", " ", "Space", kPlain, deliver(" ")},
      {"no code page 437 code", "€", "KeyE", kAltGraph, kNone},
      {"two code points", "ab", "KeyA", kPlain, kNone},
      {"Shift alone", "Shift", "ShiftLeft", kShift, kNone},
      {"a dead key waits for its letter", "Dead", "Equal", kPlain, kNone},
      {"broken UTF-8", "\xC3", "KeyA", kPlain, kNone},
      {"empty", "", "", kPlain, kNone},
  };
  for (const Case& c : cases) {
    // A fresh event for each row keeps modifiers of the row before from leaking in.
    KeyEvent event;
    event.key = c.key;
    event.code = c.code;
    event.alt = (c.mods & kAlt) != 0;
    event.ctrl = (c.mods & kCtrl) != 0;
    event.shift = (c.mods & kShift) != 0;
    event.altGraph = (c.mods & kAltGraph) != 0;
    event.repeat = (c.mods & kRepeat) != 0;
    // A mismatch prints the row's description and the loop goes on, so one run shows every failing
    // row.
    EXPECT_EQ(nb::browserkeys::keyDown(event), c.expected) << c.what;
  }
}

}  // namespace
