// SPDX-License-Identifier: GPL-2.0-or-later
// SDL key events -> the program's key strings (PC keyboard codes).
//
// Kept free of SDL calls (constants and structs only), so a test can check
// the whole mapping without a window or the SDL library.  The PC codes
// themselves come from pc_keys.h, which the browser page shares.
#pragma once

#if __has_include(<SDL_keyboard.h>)
#include <SDL_keyboard.h>
#else
#include <SDL2/SDL_keyboard.h>
#endif

#include <string>
#include <vector>

#include "display/backends/pc_keys.h"
#include "display/display.h"

namespace nb::sdlkeys {

enum class Command { None, Deliver, Grab, Print, CopyDescription, ToggleFullscreen };

struct Action {
  Command command = Command::None;
  Key key;  // for Deliver
  bool operator==(const Action&) const = default;
};

// Alt pressed as Alt, not as AltGr (right Alt on X11, Ctrl + right Alt on
// Windows): only then does Alt + letter become a scan code.
inline bool altWithoutAltGr(Uint16 mod) {
  return (mod & KMOD_LALT) != 0 && (mod & (KMOD_RALT | KMOD_MODE)) == 0;
}

// PC scan code of a letter key (by its keycode, so the layout's letters
// count), or 0.
inline int letterScanCode(SDL_Keycode keycode) {
  if (keycode < SDLK_a || keycode > SDLK_z) return 0;
  return pckeys::letterScanCode(static_cast<char32_t>(keycode));
}

// Alt + digit on a PC: 1..9 -> 120..128, 0 -> 129.
inline int altDigitScanCode(SDL_Keycode keycode) {
  if (keycode < SDLK_0 || keycode > SDLK_9) return 0;
  return pckeys::altDigitScanCode(static_cast<char32_t>(keycode));
}

// Scan code of a cursor-block key, or of a keypad key while NumLock is off.
inline int navigationScanCode(SDL_Scancode scancode, Uint16 mod) {
  using pckeys::NavigationKey;
  const auto code = [](NavigationKey key) { return pckeys::navigationScanCode(key); };
  switch (scancode) {
    case SDL_SCANCODE_HOME: return code(NavigationKey::Home);
    case SDL_SCANCODE_UP: return code(NavigationKey::Up);
    case SDL_SCANCODE_PAGEUP: return code(NavigationKey::PageUp);
    case SDL_SCANCODE_LEFT: return code(NavigationKey::Left);
    case SDL_SCANCODE_RIGHT: return code(NavigationKey::Right);
    case SDL_SCANCODE_END: return code(NavigationKey::End);
    case SDL_SCANCODE_DOWN: return code(NavigationKey::Down);
    case SDL_SCANCODE_PAGEDOWN: return code(NavigationKey::PageDown);
    case SDL_SCANCODE_INSERT: return code(NavigationKey::Insert);
    case SDL_SCANCODE_DELETE: return code(NavigationKey::Delete);
    default: break;
  }
  // With NumLock on the keypad types digits, which come as text.
  if (mod & KMOD_NUM) return 0;
  switch (scancode) {
    case SDL_SCANCODE_KP_7: return code(NavigationKey::Home);
    case SDL_SCANCODE_KP_8: return code(NavigationKey::Up);
    case SDL_SCANCODE_KP_9: return code(NavigationKey::PageUp);
    case SDL_SCANCODE_KP_4: return code(NavigationKey::Left);
    case SDL_SCANCODE_KP_6: return code(NavigationKey::Right);
    case SDL_SCANCODE_KP_1: return code(NavigationKey::End);
    case SDL_SCANCODE_KP_2: return code(NavigationKey::Down);
    case SDL_SCANCODE_KP_3: return code(NavigationKey::PageDown);
    case SDL_SCANCODE_KP_0: return code(NavigationKey::Insert);
    case SDL_SCANCODE_KP_PERIOD: return code(NavigationKey::Delete);
    default: return 0;
  }
}

// F1..F12 with the PC's shifted codes, or 0.
inline int functionScanCode(SDL_Scancode scancode, Uint16 mod) {
  if (scancode < SDL_SCANCODE_F1 || scancode > SDL_SCANCODE_F12) return 0;
  return pckeys::functionScanCode(1 + (scancode - SDL_SCANCODE_F1), (mod & KMOD_ALT) != 0,
                                  (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0);
}

// Turns key-down and text events into actions.  Remembers the modifiers of
// the last key-down, because the text event that follows it may be read
// after Alt was already released (SDL's live modifier state runs ahead).
class KeyTranslator {
 public:
  Action keyDown(const SDL_Keysym& keysym, bool repeat) {
    lastMod_ = keysym.mod;
    const Uint16 mod = keysym.mod;
    const SDL_Scancode scancode = keysym.scancode;
    const SDL_Keycode keycode = keysym.sym;
    // One action per real press: holding these must not repeat them.
    const Action none;
    if (scancode == SDL_SCANCODE_PRINTSCREEN) {
      return repeat ? none : Action{Command::Grab, {}};
    }
    const bool enter = scancode == SDL_SCANCODE_RETURN ||
                       scancode == SDL_SCANCODE_RETURN2 ||
                       scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (mod & KMOD_ALT)) {
      return repeat ? none : Action{Command::ToggleFullscreen, {}};
    }
    if (altWithoutAltGr(mod) && keycode == SDLK_g) {
      return repeat ? none : Action{Command::Grab, {}};
    }
    if (const int code = functionScanCode(scancode, mod)) {
      if (repeat && (code == 59 || code == 60)) return none;  // hot keys
      return deliver(keys::scanKey(code));
    }
    if (const int code = navigationScanCode(scancode, mod)) {
      return deliver(keys::scanKey(code));
    }
    if (enter) return deliver(keys::kEnter);
    switch (scancode) {
      case SDL_SCANCODE_ESCAPE: return deliver(keys::kEscape);
      case SDL_SCANCODE_BACKSPACE: return deliver(keys::kBackspace);
      case SDL_SCANCODE_TAB:
        return deliver((mod & KMOD_SHIFT) ? keys::scanKey(pckeys::kShiftTabScanCode) : keys::kTab);
      default: break;
    }
    if (altWithoutAltGr(mod)) {
      int code = letterScanCode(keycode);
      if (code == 0) code = altDigitScanCode(keycode);
      return code ? deliver(keys::scanKey(code)) : none;
    }
    // Ctrl + letter brings no text event; the keycode follows the layout.
    // Ctrl+P prints the screen and Ctrl+C copies the sheet's description;
    // neither reaches the program.
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && keycode == SDLK_p) {
      return repeat ? none : Action{Command::Print, {}};
    }
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && keycode == SDLK_c) {
      return repeat ? none : Action{Command::CopyDescription, {}};
    }
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && keycode >= SDLK_a &&
        keycode <= SDLK_z) {
      return deliver(Key(1, static_cast<char>(keycode - SDLK_a + 1)));
    }
    return none;
  }

  // Keys of a text event (UTF-8): code page 437 characters, those without
  // a code dropped; none while Alt (not AltGr) was held for it.
  std::vector<Key> text(const char* utf8) const {
    std::vector<Key> keys;
    if (altWithoutAltGr(lastMod_)) return keys;
    for (char code : cp437(utf8)) keys.emplace_back(1, code);
    return keys;
  }

 private:
  static Action deliver(Key key) { return Action{Command::Deliver, std::move(key)}; }
  Uint16 lastMod_ = 0;
};

}  // namespace nb::sdlkeys
