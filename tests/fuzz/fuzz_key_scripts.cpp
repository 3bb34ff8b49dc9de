// SPDX-License-Identifier: GPL-2.0-or-later
// Coverage-guided fuzz target: turns its input into a key script and runs
// the whole program on the headless back end within a budget of virtual
// ticks.  The same bytes also go, as text, through the parser of --keys
// scripts, which must accept or refuse them without harm.  Crashes,
// sanitizer reports and runs that exceed the budget of wall time
// (libFuzzer's -timeout) or memory (-rss_limit_mb) are findings, and so is
// a run that stops taking keys or ends in a state outside the display
// model (cursor off the grid, a tone the speaker cannot sound).  Scripts
// may also add pages to a PDF ({page}) and write a screen as a PDF ({shot
// x.pdf}) in a temporary folder, so the page export runs under the
// sanitizers too; a page that cannot be written there is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/key_script.h"
#include "display/backends/module_path.h"
#include "display/translation.h"
#include "export/page_export.h"
#include "shell/main_menu.h"

namespace {

using nb::Key;
using nb::ScriptItem;

// Every kind of key the program knows: menu digits, placement keys, yes/no,
// colour codes, the pieces of numbers, editing keys, cursor and function
// keys, the hot keys.  New keys go at the end: the seeds in corpus/ are
// indices into this table.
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
    // Hex digits and the lower-case radix letters, the D exponent, a line
    // feed (a leading blank to readNumber), the remaining function and
    // cursor keys.
    for (char c : std::string("FfDhbZ\n")) t.emplace_back(1, c);
    for (int scan : {63, 64, 65, 66, 67, 73, 81, 82, 134}) {
      t.push_back(nb::keys::scanKey(scan));
    }
    // The English letters the German ones lack: t(op), y(es), c(lockwise),
    // the k of the colour code bk.
    for (char c : std::string("tyckTY")) t.emplace_back(1, c);
    return t;
  }();
  return table;
}

// Input bytes, each starting one script item:
//   0x00..0xDB  one key of the table (byte modulo the table's size)
//   0xDC b      the one-character key of code b (any code page 437 code)
//   0xDD b      code 0 followed by scan code b (any function or cursor key)
//   0xE0..0xE7 b  a long line: 40 to 320 presses of table key b
//   0xE8..0xEF  the next 2 to 9 bytes as table keys, typed ahead as one burst
//   0xF0..0xFF  a pause of 5 to 80 ticks
//   0xDA 'P'    {page}; 0xDA 'S' {shot x.pdf} (0xDA before any other byte
//               is a table key, as it was)
//   0xDA 'M'    at the start: the run has --more-sheets, so the main
//               menu's W (M in English) opens the further chart papers
//   0xDA 'E'    at the start (before or after 0xDA 'M'): the run is in
//               English, its questions taking the English letters
constexpr std::uint8_t kRawCharacter = 0xDC;
constexpr std::uint8_t kRawScanCode = 0xDD;
constexpr std::uint8_t kPageItem = 0xDA;
// A page costs as much as hundreds of keys: a run exports at most this
// many, so the smoke run in ./test stays short.
constexpr int kMaxPageItems = 1;

// Each key is taken within one pass of the slowest waiting loop (a blinking
// question: two pauses of 4 ticks); this allows three times that.  The end
// adds the exit's queued cues and the idle time after the script.
constexpr std::uint64_t kTicksPerKey = 24;
constexpr std::uint64_t kTicksAtTheEnd = 2000;
constexpr std::uint64_t kIdleTicks = 60;

struct FuzzScript {
  bool moreSheets = false;
  bool english = false;
  std::vector<ScriptItem> items;
  std::uint64_t tickBudget = kTicksAtTheEnd;
  bool hasPage = false;
};

// The folder the pages go to, made once and removed at exit.
const std::string& pageFolder() {
  static const std::string folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "fuzz_pages_XXXXXX").string();
    if (!::mkdtemp(name.data())) __builtin_trap();
    static std::string removed_at_exit = name;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed_at_exit, ignored);
    });
    return name;
  }();
  return folder;
}

FuzzScript scriptFrom(const std::uint8_t* data, std::size_t size) {
  FuzzScript script;
  const auto& table = keyTable();
  auto tableKey = [&](std::uint8_t byte) { return table[byte % table.size()]; };
  auto press = [&](std::vector<Key> keys) {
    script.tickBudget += kTicksPerKey * keys.size();
    script.items.push_back(ScriptItem{ScriptItem::Kind::kPress, std::move(keys), 0, {}});
  };
  int page_items = 0;
  std::size_t first = 0;
  for (int pair = 0; pair < 2 && first + 1 < size && data[first] == kPageItem; ++pair) {
    if (data[first + 1] == 'M' && !script.moreSheets) {
      script.moreSheets = true;
    } else if (data[first + 1] == 'E' && !script.english) {
      script.english = true;
    } else {
      break;
    }
    first += 2;
  }
  for (std::size_t i = first; i < size; ++i) {
    const std::uint8_t byte = data[i];
    const std::uint8_t next = i + 1 < size ? data[i + 1] : 0;
    if (byte == kPageItem && (next == 'P' || next == 'S')) {
      ++i;
      if (++page_items > kMaxPageItems) continue;
      if (next == 'P') {
        script.items.push_back(ScriptItem{ScriptItem::Kind::kPage, {}, 0, {}});
        script.hasPage = true;
      } else {
        script.items.push_back(
            ScriptItem{ScriptItem::Kind::kShot, {}, 0, pageFolder() + "/x.pdf"});
      }
    } else if (byte == kRawCharacter) {
      press({Key(1, static_cast<char>(next))});
      ++i;
    } else if (byte == kRawScanCode) {
      press({nb::keys::scanKey(next)});
      ++i;
    } else if (byte < 0xE0) {
      press({tableKey(byte)});
    } else if (byte < 0xE8) {
      const Key key = tableKey(next);
      for (int k = 0; k < 40 * (byte - 0xDF); ++k) press({key});
      ++i;
    } else if (byte < 0xF0) {
      const std::size_t count = std::min<std::size_t>(byte - 0xE6, size - i - 1);
      std::vector<Key> keys;
      for (std::size_t k = 0; k < count; ++k) keys.push_back(tableKey(data[i + 1 + k]));
      i += count;
      if (!keys.empty()) press(std::move(keys));
    } else {
      const std::uint64_t ticks = (byte - 0xEF) * 5;
      script.tickBudget += ticks;
      script.items.push_back(ScriptItem{ScriptItem::Kind::kWait, {}, ticks, {}});
    }
  }
  return script;
}

// A script the parser accepts holds no empty press; a refused one says why.
void parseAsKeyScriptText(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptItem> items;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (nb::parseKeyScript(text, items, error)) {
    for (const ScriptItem& item : items) {
      if (item.kind == ScriptItem::Kind::kPress && item.keys.empty()) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  parseAsKeyScriptText(data, size);
  FuzzScript script = scriptFrom(data, size);
  auto backend =
      std::make_unique<nb::HeadlessBackend>(std::move(script.items), kIdleTicks, script.tickBudget);
  nb::PageOptions page;
  page.creator = "netzbogen fuzz";
  std::string error;
  std::unique_ptr<nb::PageBook> book;
  if (script.hasPage) {
    book = nb::openPageBook(page, pageFolder() + "/book.pdf", error);
    if (!book) __builtin_trap();
  }
  nb::PageWriters writers;
  writers.shot = [&page](const nb::Frame& frame, const std::string& path, std::string& why) {
    return nb::writePageFile(frame, nb::PageFormat::pdf, page, path, why);
  };
  int pages_added = 0;
  if (book) {
    writers.page = [&book, &pages_added](const nb::Frame& frame, std::string& why) {
      ++pages_added;
      return book->addPage(frame, why);
    };
  }
  backend->setPageWriters(std::move(writers));
  // Each run in its own language: English from the catalog built beside
  // the target (a build without it is no place to fuzz), German with none.
  if (!nb::useLanguage(script.english ? "en" : "de", nb::catalogFolder())) __builtin_trap();
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  program->moreSheets = script.moreSheets;
  try {
    nb::startProgram(*program);
  } catch (const nb::RunEnded&) {
  } catch (const nb::ShotFailed&) {
    __builtin_trap();  // the folder is writable: the export failed
  }
  // A book is finished once it has a page (the run may end before its
  // {page}); without one it is discarded.
  if (pages_added > 0 && !book->finish(error)) __builtin_trap();
  // Out of ticks with keys still unpressed: the program stopped taking keys.
  if (backend->tickBudgetUsedUp() && !backend->scriptUsedUp()) __builtin_trap();
  // The run ends inside the model: the cursor on the grid (column 81 is the
  // wrap still waiting for its character) and only tones the speaker plays.
  if (display->cursorRow() < 1 || display->cursorRow() > nb::kTextRows ||
      display->cursorColumn() < 1 || display->cursorColumn() > nb::kTextColumns + 1) {
    __builtin_trap();
  }
  for (const nb::ToneRecord& tone : backend->toneLog()) {
    if (tone.frequencyHz < 37) __builtin_trap();
  }
  return 0;
}
