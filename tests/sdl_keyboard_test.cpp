// SPDX-License-Identifier: GPL-2.0-or-later
// The window back end's key mapping, checked without a window: SDL key
// events in, the program's PC key codes (or back-end commands) out.
#include <gtest/gtest.h>

#if __has_include(<SDL_keyboard.h>) || __has_include(<SDL2/SDL_keyboard.h>)
#include "display/backends/sdl_keyboard.h"

namespace {

using nb::Key;
using nb::keys::scanKey;
using nb::sdlkeys::Action;
using nb::sdlkeys::Command;
using nb::sdlkeys::KeyTranslator;

// Builds the result the tables expect when a key press goes to the program. The key is taken by
// value and moved into the action, so a literal such as "\r" can be passed directly.
Action deliver(Key key) { return Action{Command::Deliver, std::move(key)}; }
// Expected result for keys without a character of their own. The tables give the PC code in
// decimal, such as 59 for F1.
Action scan(int code) { return deliver(scanKey(code)); }
// Expected both where a press is swallowed, such as a held F1, and where the key-down stays silent
// because the character comes with the text event.
const Action kNone{};
// This and the next three are commands to the back end; their key stays empty because nothing is
// to reach the program.
const Action kGrab{Command::Grab, {}};
const Action kFullscreen{Command::ToggleFullscreen, {}};
const Action kPrint{Command::Print, {}};
const Action kCopy{Command::CopyDescription, {}};

// One key-down event and its expected result. The rows fill the fields by position, so their order
// matters.
struct DownCase {
  const char* what;
  // Physical position of the key. It differs from the keycode in the rows named "by the layout's
  // letter": position Y with keycode z must give the code of Alt+Z, 44.
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // Bit mask that keeps left and right apart, which the table needs: left Alt+G grabs the screen,
  // right Alt (AltGr) with G does not.
  Uint16 mod;
  bool repeat;
  Action expected;
};

// The function key codes run in blocks: F1 to F10 start at 59 plain, 84 with Shift, 94 with Ctrl
// and 104 with Alt. Ctrl+Alt+F2 is expected as 105, the second of the Alt block, and not as 95.
// F11 and F12 follow in pairs from 133, 135, 137 and 139.
TEST(SdlKeyboard, KeyDownGivesPcCodes) {
  // Holding a key is tested per combination: plain F1 and F2 must not repeat, while F3 and
  // Shift+F1 must. Commands also fire once per press, so holding Ctrl+P does not print again.
  const DownCase cases[] = {
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, false, scan(59)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, false, scan(68)},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, false, scan(84)},
      {"Ctrl+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_RCTRL, false, scan(94)},
      {"Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, false, scan(113)},
      {"Ctrl+Alt+F2 counts as Alt", SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL | KMOD_LALT, false, scan(105)},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, 0, false, scan(133)},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, 0, false, scan(134)},
      {"Shift+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT, false, scan(136)},
      {"Ctrl+F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL, false, scan(137)},
      {"Alt+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, false, scan(140)},
      {"F1 held", SDL_SCANCODE_F1, SDLK_F1, 0, true, kNone},
      {"F2 held", SDL_SCANCODE_F2, SDLK_F2, 0, true, kNone},
      {"Shift+F1 held repeats", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, true, scan(84)},
      {"F3 held repeats", SDL_SCANCODE_F3, SDLK_F3, 0, true, scan(61)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, false, scan(71)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, false, scan(72)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, false, scan(73)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, false, scan(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, false, scan(77)},
      {"End", SDL_SCANCODE_END, SDLK_END, 0, false, scan(79)},
      {"Down held repeats", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true, scan(80)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, false, scan(81)},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, false, scan(82)},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, false, scan(83)},
      {"keypad 7 without NumLock", SDL_SCANCODE_KP_7, SDLK_KP_7, 0, false, scan(71)},
      {"keypad 2 without NumLock", SDL_SCANCODE_KP_2, SDLK_KP_2, 0, false, scan(80)},
      {"keypad 0 without NumLock", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, false, scan(82)},
      {"keypad . without NumLock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, false, scan(83)},
      {"keypad 7 with NumLock types text", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, false, kNone},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, false, deliver("\r")},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, false, deliver("\r")},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, false, deliver("\x1b")},
      {"Backspace held repeats", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, true, deliver("\b")},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, false, deliver("\t")},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, false, scan(15)},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false, kFullscreen},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, false, kFullscreen},
      {"Alt+Enter held", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true, kNone},
      {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, false, kGrab},
      {"Print Screen held", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, true, kNone},
      {"Alt+G", SDL_SCANCODE_G, SDLK_g, KMOD_LALT, false, kGrab},
      {"Alt+G held", SDL_SCANCODE_G, SDLK_g, KMOD_LALT, true, kNone},
      {"AltGr+G is no grab", SDL_SCANCODE_G, SDLK_g, KMOD_RALT, false, kNone},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, scan(45)},
      {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, false, scan(16)},
      {"Alt+Z by the layout's letter", SDL_SCANCODE_Y, SDLK_z, KMOD_LALT, false, scan(44)},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, false, scan(120)},
      {"Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, false, scan(129)},
      {"AltGr+Q (@) comes as text", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, false, kNone},
      {"Windows AltGr+Q comes as text", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, false, kNone},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, false, deliver("\x01")},
      {"Ctrl+Z by the layout's letter", SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, false, deliver("\x1a")},
      {"Ctrl+P prints, not a program key", SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL, false, kPrint},
      {"Ctrl+Shift+P prints too", SDL_SCANCODE_P, SDLK_p, KMOD_RCTRL | KMOD_LSHIFT, false, kPrint},
      {"Ctrl+P held prints once", SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL, true, kNone},
      {"Ctrl+O stays a program key", SDL_SCANCODE_O, SDLK_o, KMOD_LCTRL, false, deliver("\x0f")},
      {"AltGr+P (Ctrl+Alt on Windows) is no print", SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL | KMOD_RALT, false, kNone},
      {"Ctrl+C copies the description", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, false, kCopy},
      {"Ctrl+C held copies once", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, true, kNone},
      {"Ctrl+C by the layout's letter", SDL_SCANCODE_X, SDLK_c, KMOD_LCTRL, false, kCopy},
      {"AltGr+C is no copy", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_RALT, false, kNone},
      {"a comes as text", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, false, kNone},
  };
  // Each row gets a fresh translator, because a translator remembers the modifiers of its last
  // key-down and one row could otherwise affect the next.
  for (const DownCase& c : cases) {
    KeyTranslator translator;
    const SDL_Keysym keysym{c.scancode, c.keycode, c.mod, 0};
    EXPECT_EQ(translator.keyDown(keysym, c.repeat), c.expected) << c.what;
  }
}

// A text event together with the modifiers of the key-down before it.
struct TextCase {
  const char* what;
  Uint16 modOfKeyDown;
  const char* utf8;
  // One key per character, in order; empty when the whole text must be ignored.
  std::vector<Key> expected;
};

// Each umlaut is two bytes in UTF-8 but must come out as a single code page 437 byte, so ä gives
// "\x84". The euro sign has no place in that code page and is dropped without losing the x after
// it. Text under left Alt is ignored because the key-down has already delivered a scan code;
// otherwise one press would count twice.
TEST(SdlKeyboard, TextBecomesCodePage437) {
  const TextCase cases[] = {
      {"German letters", 0, "äöüÄÖÜß", {"\x84", "\x94", "\x81", "\x8e", "\x99", "\x9a", "\xe1"}},
      {"plain characters", KMOD_LSHIFT, "A1", {"A", "1"}},
      {"no code: dropped", 0, "€x", {"x"}},
      {"AltGr on X11", KMOD_RALT, "@", {"@"}},
      {"AltGr on Windows", KMOD_LCTRL | KMOD_RALT, "{", {"{"}},
      {"Alt held: the X11 text of Alt+letter", KMOD_LALT, "x", {}},
  };
  for (const TextCase& c : cases) {
    KeyTranslator translator;
    // The key is A in every row, whatever the text says; only its modifiers vary, and the returned
    // action is not looked at.
    translator.keyDown(SDL_Keysym{SDL_SCANCODE_A, SDLK_a, c.modOfKeyDown, 0}, false);
    EXPECT_EQ(translator.text(c.utf8), c.expected) << c.what;
  }
}

TEST(SdlKeyboard, TextFollowsTheModifiersOfItsKeyDown) {
  // SDL's live state may already show Alt released when the text of
  // Alt+X is read; the key-down's own modifiers decide.
  KeyTranslator translator;
  translator.keyDown(SDL_Keysym{SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0}, false);
  EXPECT_TRUE(translator.text("x").empty());
  // The same translator goes on, so this key-down without modifiers must replace the remembered
  // Alt. If Alt stuck, the y would be swallowed as the x was.
  translator.keyDown(SDL_Keysym{SDL_SCANCODE_Y, SDLK_y, 0, 0}, false);
  EXPECT_EQ(translator.text("y"), std::vector<Key>{"y"});
}

}  // namespace

#else
// Without the SDL headers the tests above cannot compile, so this one stands in and reports a skip
// instead of letting the suite vanish unnoticed.
TEST(SdlKeyboard, NeedsSdlHeaders) { GTEST_SKIP() << "SDL2 headers not installed"; }
#endif
