// Coverage-guided fuzz target: turns its input into a key script and runs
// the whole program on the headless back end within a budget of virtual
// ticks.  Crashes, sanitizer reports and runs that exceed the budget of
// wall time (libFuzzer's -timeout) or memory (-rss_limit_mb) are findings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/backends/headless_backend.h"
#include "shell/main_menu.h"

namespace {

using nb::Key;
using nb::ScriptItem;

// Every kind of key the program knows: menu digits, placement keys, yes/no,
// colour codes, the pieces of numbers, editing keys, cursor and function
// keys, the hot keys.
const std::vector<Key>& keyTable() {
  static const std::vector<Key> table = [] {
    std::vector<Key> t;
    for (char c : std::string("0123456789umoUMOjnJNwshgdbrlEe+-.,&HOB xaK\"")) {
      t.emplace_back(1, c);
    }
    for (const char* c : {"\r", "\r", "\r", "\r", "\x1b", "\b", "\t", "\x84", "\xe1"}) {
      t.emplace_back(c);
    }
    for (int scan : {59, 60, 59, 60, 61, 62, 68, 72, 75, 77, 80, 71, 79, 83, 133}) {
      t.push_back(nb::keys::scanKey(scan));
    }
    return t;
  }();
  return table;
}

std::vector<ScriptItem> scriptFrom(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptItem> items;
  const auto& table = keyTable();
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    ScriptItem item;
    if (byte < 0xE0) {
      item.keys.push_back(table[byte % table.size()]);
    } else if (byte < 0xE8) {  // a long line of one character
      item.keys.clear();
      const Key key = table[(i + 1 < size ? data[i + 1] : 0) % table.size()];
      for (int k = 0; k < 40 * (byte - 0xDF); ++k) {
        items.push_back(ScriptItem{ScriptItem::Kind::kPress, {key}, 0, {}});
      }
      ++i;
      continue;
    } else if (byte < 0xF0) {  // a burst of keys typed ahead
      const std::size_t count = std::min<std::size_t>(byte - 0xE6, size - i - 1);
      for (std::size_t k = 0; k < count; ++k) {
        item.keys.push_back(table[data[i + 1 + k] % table.size()]);
      }
      i += count;
      if (item.keys.empty()) continue;
    } else {
      item.kind = ScriptItem::Kind::kWait;
      item.waitTicks = (byte - 0xEF) * 5;
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  // Every key costs at most a few hundred ticks (a key question's pass, a
  // cue); the budget ends runs that stop taking keys.
  const std::uint64_t budget = 2000 + 400 * static_cast<std::uint64_t>(size);
  auto backend = std::make_unique<nb::HeadlessBackend>(scriptFrom(data, size), 60, budget);
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  try {
    nb::startProgram(*program);
  } catch (const nb::RunEnded&) {
  }
  // Out of ticks with keys still unpressed: the program stopped taking keys.
  if (backend->tickBudgetUsedUp() && !backend->scriptUsedUp()) __builtin_trap();
  return 0;
}
