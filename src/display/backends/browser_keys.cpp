// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/browser_keys.h"

#include <string_view>

#include "display/backends/pc_keys.h"
#include "display/display.h"

namespace nb::browserkeys {
namespace {

Action deliver(Key key) { return Action{Command::Deliver, std::move(key)}; }
Action scan(int code) { return deliver(keys::scanKey(code)); }

// The one code point of a UTF-8 string, or 0 when it holds none or more.
char32_t singleCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    value = lead & 0x07u;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0x80) {
    return 0;
  }
  if (text.size() != length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  return value;
}

// The letter a..z of the key: from what it types (the layout's letter), or
// from the physical key when the modifier turns it into another character
// (Option on a Mac).  0 for any other key.
char32_t letterOf(const KeyEvent& event) {
  const char32_t typed = singleCodePoint(event.key);
  if (typed >= U'a' && typed <= U'z') return typed;
  if (typed >= U'A' && typed <= U'Z') return typed - U'A' + U'a';
  if (typed >= 0x80 && event.code.size() == 4 && event.code.starts_with("Key")) {
    const char letter = event.code[3];
    if (letter >= 'A' && letter <= 'Z') return static_cast<char32_t>(letter - 'A' + 'a');
  }
  return 0;
}

char32_t digitOf(const KeyEvent& event) {
  const char32_t typed = singleCodePoint(event.key);
  if (typed >= U'0' && typed <= U'9') return typed;
  if (event.code.size() == 6 && event.code.starts_with("Digit")) {
    const char digit = event.code[5];
    if (digit >= '0' && digit <= '9') return static_cast<char32_t>(digit);
  }
  return 0;
}

// F1..F24 -> 1..24; 0 for any other key name.
int functionNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return key[1] == '0' ? 0 : number;
}

int navigationCode(std::string_view key) {
  using pckeys::NavigationKey;
  struct Name {
    std::string_view name;
    NavigationKey key;
  };
  static constexpr Name kNames[] = {
      {"Home", NavigationKey::Home},          {"ArrowUp", NavigationKey::Up},
      {"PageUp", NavigationKey::PageUp},      {"ArrowLeft", NavigationKey::Left},
      {"ArrowRight", NavigationKey::Right},   {"End", NavigationKey::End},
      {"ArrowDown", NavigationKey::Down},     {"PageDown", NavigationKey::PageDown},
      {"Insert", NavigationKey::Insert},      {"Delete", NavigationKey::Delete}};
  for (const Name& name : kNames) {
    if (key == name.name) return pckeys::navigationScanCode(name.key);
  }
  return 0;
}

}  // namespace

Action keyDown(const KeyEvent& event) {
  // AltGr types characters; only a plain Alt makes scan codes, and the
  // Ctrl that Windows reports with AltGr is no Ctrl.
  const bool alt = event.alt && !event.altGraph;
  const bool ctrl = event.ctrl && !event.altGraph;
  const Action none;
  // One action per real press: holding these must not repeat them.
  if (event.key == "PrintScreen" || event.code == "PrintScreen") {
    return event.repeat ? none : Action{Command::Grab, {}};
  }
  const bool enter = event.key == "Enter";
  if (enter && alt) return event.repeat ? none : Action{Command::ToggleFullscreen, {}};
  const char32_t letter = letterOf(event);
  if (alt && letter == U'g') return event.repeat ? none : Action{Command::Grab, {}};
  if (const int number = functionNumber(event.key)) {
    const int code = pckeys::functionScanCode(number, alt, ctrl, event.shift);
    if (code == 0) return none;
    if (event.repeat && (code == 59 || code == 60)) return none;  // hot keys
    return scan(code);
  }
  if (const int code = navigationCode(event.key)) return scan(code);
  if (enter) return deliver(keys::kEnter);
  if (event.key == "Escape") return deliver(keys::kEscape);
  if (event.key == "Backspace") return deliver(keys::kBackspace);
  if (event.key == "Tab") {
    return event.shift ? scan(pckeys::kShiftTabScanCode) : deliver(keys::kTab);
  }
  if (alt) {
    int code = letter != 0 ? pckeys::letterScanCode(letter) : 0;
    if (code == 0) code = pckeys::altDigitScanCode(digitOf(event));
    return code != 0 ? scan(code) : none;
  }
  if (ctrl) {
    // Ctrl+P prints the page; Ctrl + another letter is its control code.
    if (letter == U'p') return event.repeat ? none : Action{Command::Print, {}};
    if (letter != 0) return deliver(Key(1, static_cast<char>(letter - U'a' + 1)));
    return none;
  }
  const char32_t typed = singleCodePoint(event.key);
  if (typed < 0x20 || typed == 0x7F) return none;
  const int code = cp437Code(typed);
  if (code < 0) return none;
  return deliver(Key(1, static_cast<char>(code)));
}

}  // namespace nb::browserkeys
