// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/key_script.h"

#include <charconv>
#include <map>

#include "display/display.h"
#include "display/utf8.h"

namespace nb {
namespace {

// Turns the text of a key script into the list of presses, waits, shots and pages that a back end
// plays back in order. The parser walks the text once: a plain character becomes a one-byte code
// page 437 key, while a name in braces is looked up in a table built on first use or handled as a
// command. The first error stops it with a message that gives the character position. A separate
// suffix test tells PNG shots from other shot files.
const std::map<std::string, Key, std::less<>>& namedKeys() {
  static const std::map<std::string, Key, std::less<>> names = [] {
    std::map<std::string, Key, std::less<>> m = {
        {"Enter", "\r"},        {"Esc", "\x1b"},         {"Backspace", "\b"},
        {"Tab", "\t"},          {"Space", " "},          {"Up", keys::scanKey(72)},
        {"Left", keys::scanKey(75)},  {"Right", keys::scanKey(77)},
        {"Down", keys::scanKey(80)},  {"Home", keys::scanKey(71)},
        {"End", keys::scanKey(79)},   {"PgUp", keys::scanKey(73)},
        {"PgDn", keys::scanKey(81)},  {"Ins", keys::scanKey(82)},
        {"Del", keys::scanKey(83)},   {"F11", keys::scanKey(133)},
        {"F12", keys::scanKey(134)}};
    // F1 to F10 get the consecutive codes 59 to 68; F11 and F12 do not follow on from these, so
    // the table lists them itself.
    for (int i = 1; i <= 10; ++i) {
      std::string name(1, 'F');
      name.append(std::to_string(i));
      m[name] = keys::scanKey(58 + i);
    }
    return m;
  }();
  return names;
}

}  // namespace

// On failure, items keeps what was parsed before the error, so use it only when the result is
// true. On success, error is left untouched.
bool parseKeyScript(std::string_view script, std::vector<ScriptItem>& items,
                    std::string& error) {
  items.clear();
  bool in_burst = false;
  std::size_t burst_start = 0;
  std::size_t character = 0;  // 1-based position of the current character
  auto fail = [&](const std::string& what, std::size_t position) {
    error = "key script, character " + std::to_string(position) + ": " + what;
    return false;
  };
  // Inside a burst the last item is the burst's own press, because waits, pages, shots and nested
  // bursts are refused there; appending to back() relies on that.
  auto press = [&](const Key& key) {
    if (in_burst) {
      items.back().keys.push_back(key);
    } else {
      items.push_back(ScriptItem{ScriptItem::Kind::kPress, {key}, 0, {}});
    }
  };
  std::size_t i = 0;
  while (i < script.size()) {
    ++character;
    char32_t c = 0;
    const int length = decodeUtf8(script, i, c);
    if (length == 0) return fail("not valid UTF-8", character);
    // Line breaks type nothing, so a script may span lines, but they still count towards
    // positions.
    if (c == '\n' || c == '\r') {
      i += length;
      continue;
    }
    if (c != '{') {
      const int code = cp437Code(c);
      if (code < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
        return fail(std::string("character ") + hex + " has no code page 437 code",
                    character);
      }
      press(Key(1, static_cast<char>(code)));
      i += length;
      continue;
    }
    // A doubled brace types one literal brace; the loop has counted the first, so only the second
    // is added here.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      press("{");
      i += 2;
      ++character;
      continue;
    }
    const std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) return fail("'{' without '}'", character);
    const std::string_view name = script.substr(i + 1, close - i - 1);
    const std::size_t item_position = character;
    // Must run before i moves on: for {Up} at i = 0, close is 3 and character goes from 1 to 4,
    // the closing brace.
    character += close - i;  // the name's bytes and the closing brace
    i = close + 1;
    if (auto found = namedKeys().find(name); found != namedKeys().end()) {
      press(found->second);
    } else if (name == "burst") {
      if (in_burst) return fail("{burst} inside {burst}", item_position);
      in_burst = true;
      burst_start = item_position;
      items.push_back(ScriptItem{ScriptItem::Kind::kPress, {}, 0, {}});
    } else if (name == "/burst") {
      if (!in_burst) return fail("{/burst} without {burst}", item_position);
      in_burst = false;
      // An empty burst leaves no item behind, so it does not become a press without keys.
      if (items.back().keys.empty()) items.pop_back();
    } else if (name.rfind("wait ", 0) == 0) {
      if (in_burst) return fail("{wait} inside {burst}", item_position);
      const std::string_view number = name.substr(5);
      std::uint64_t ticks = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ticks);
      // Requiring end to reach the last byte refuses trailing text such as "5x"; a sign, a second
      // space or an overflowing number is refused too.
      if (ec != std::errc() || end != number.data() + number.size() || number.empty() ||
          ticks > 100000000) {
        return fail("{wait N} needs a whole number of ticks", item_position);
      }
      items.push_back(ScriptItem{ScriptItem::Kind::kWait, {}, ticks, {}});
    } else if (name == "page") {
      if (in_burst) return fail("{page} inside {burst}", item_position);
      items.push_back(ScriptItem{ScriptItem::Kind::kPage, {}, 0, {}});
    } else if (name.rfind("shot ", 0) == 0 && name.size() > 5) {
      if (in_burst) return fail("{shot} inside {burst}", item_position);
      items.push_back(ScriptItem{ScriptItem::Kind::kShot, {}, 0, std::string(name.substr(5))});
    } else {
      return fail("unknown key name {" + shortenedForMessage(name) + "}", item_position);
    }
  }
  // Reports where the open burst began, as the end of the script would not help to find it.
  if (in_burst) return fail("{burst} without {/burst}", burst_start);
  return true;
}

bool isPngShotPath(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view end = path.substr(path.size() - 4);
  // Setting bit 0x20 lowers ASCII capitals ('P' 0x50 becomes 0x70), so .PNG matches as well.
  return end[0] == '.' && (end[1] | 0x20) == 'p' && (end[2] | 0x20) == 'n' &&
         (end[3] | 0x20) == 'g';
}

}  // namespace nb
