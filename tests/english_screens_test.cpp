// SPDX-License-Identifier: GPL-2.0-or-later
// The screens in English: each one as a person checked it once (golden
// PNGs in tests/golden/english; a mismatch writes NAME-ACTUAL.png beside
// the golden file), and laid out as the German one is: no English text
// leaves the screen or runs into another text where the German one does
// not, read from the display list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "display/backends/module_path.h"
#include "display/backends/png_snapshot.h"
#include "display/translation.h"
#include "support/test_display.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

struct Screen {
  const char* name;
  const char* script;        // in English letters
  const char* germanScript;  // the same answers in German letters
  bool moreSheets;
};

// Every screen that shows its own texts, stopped where it waits.
constexpr Screen kScreens[] = {
    {"menu", "", "", false},
    {"menu_more_sheets", "", "", true},
    {"help_page_1", "{F1}", "{F1}", false},
    {"help_page_2", "{F2}", "{F2}", false},
    {"exit_question", "0", "0", false},
    {"more_sheets_menu", "m", "w", true},
};

test::HeadlessRun runIn(const std::string& language, const Screen& screen, const char* script) {
  EXPECT_TRUE(useLanguage(language, catalogFolder()));
  test::HeadlessRun run = test::runScript(script, 40, [&screen](Program& program) {
    program.moreSheets = screen.moreSheets;
  });
  useLanguage("de", catalogFolder());
  return run;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EnglishScreens, MatchTheirGoldenSnapshots) {
  for (const Screen& screen : kScreens) {
    const test::HeadlessRun run = runIn("en", screen, screen.script);
    const std::string golden = test::sourcePath(std::string("tests/golden/english/") + screen.name + ".png");
    const std::string actual = test::sourcePath(std::string("tests/golden/english/") + screen.name + "-ACTUAL.png");
    std::string error;
    ASSERT_TRUE(writeSnapshotPng(run.display->frame(), actual, &error)) << error;
    if (fileBytes(actual) == fileBytes(golden)) {
      std::remove(actual.c_str());
    } else {
      ADD_FAILURE() << screen.name << ": the screen differs from " << golden << "; see " << actual;
    }
  }
}

// A box in pixel edges (right and bottom one past the last pixel).
struct Box {
  int left, top, right, bottom;
  bool meets(const Box& other, int reach) const {
    return left < other.right + reach && other.left < right + reach && top < other.bottom + reach &&
           other.top < bottom + reach;
  }
};

// One text of a screen: a drawFontText's glyph pixels, or a run of
// text-grid characters written one after another on one row (their cells).
struct ScreenText {
  bool grid = false;
  std::string text;            // code page 437, for messages
  Box box{0, 0, 0, 0};         // as drawn, before the screen's edge clips it
  std::vector<PixelRun> runs;  // font texts: the glyph pixels on the screen
};

// Grid texts meet when they share a cell; a font text meets another text
// when one of its pixels touches (or covers) the other's.
bool meet(const ScreenText& a, const ScreenText& b) {
  if (a.grid && b.grid) return a.box.meets(b.box, 0);
  if (!a.box.meets(b.box, 1)) return false;
  if (a.grid || b.grid) {
    const ScreenText& font = a.grid ? b : a;
    const Box& cells = a.grid ? a.box : b.box;
    for (const PixelRun& run : font.runs) {
      if (Box{run.xFrom, run.y, run.xTo + 1, run.y + 1}.meets(cells, 1)) return true;
    }
    return false;
  }
  for (const PixelRun& p : a.runs) {
    for (const PixelRun& q : b.runs) {
      if (std::abs(p.y - q.y) <= 1 && p.xFrom <= q.xTo + 1 && q.xFrom <= p.xTo + 1) return true;
    }
  }
  return false;
}

std::vector<ScreenText> textsOf(const test::HeadlessRun& run) {
  const DisplayList& list = run.display->frame().list;
  std::vector<ScreenText> texts;
  const ListedCell* last = nullptr;
  for (const ListedItem& item : list.items) {
    if (item.kind == ListedKind::cell) {
      const ListedCell& cell = list.cells[item.index];
      if (last && last->row == cell.row && last->column + 1 == cell.column) {
        texts.back().box.right = cell.right;
        texts.back().text += static_cast<char>(cell.code);
      } else {
        texts.push_back(ScreenText{true, std::string(1, static_cast<char>(cell.code)),
                                   Box{cell.left, cell.top, cell.right, cell.bottom}, {}});
      }
      last = &cell;
      continue;
    }
    last = nullptr;
    if (item.kind != ListedKind::fontText) continue;
    const ListedFontText& text = list.texts[item.index];
    // The ink as drawn, not as clipped by the screen's edge.
    const TextInk ink = run.program->text.textInk(text.slot, text.spacing, text.text);
    if (ink.empty()) continue;
    ScreenText font{false, text.text,
                    Box{text.x + ink.left, text.y + ink.top, text.x + ink.right + 1, text.y + ink.bottom + 1},
                    {}};
    font.runs.assign(list.runs.begin() + text.firstRun, list.runs.begin() + text.firstRun + text.runCount);
    texts.push_back(std::move(font));
  }
  return texts;
}

// Blank runs of the grid are the program clearing a field, not a text.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

TEST(EnglishScreens, TextsStayInTheirFieldsAsTheGermanOnesDo) {
  const Box screen_box{0, 0, kScreenWidth, kScreenHeight};
  for (const Screen& screen : kScreens) {
    const std::vector<ScreenText> german = textsOf(runIn("de", screen, screen.germanScript));
    const std::vector<ScreenText> english = textsOf(runIn("en", screen, screen.script));
    ASSERT_EQ(english.size(), german.size())
        << screen.name << ": the English screen writes its texts in other pieces";
    for (std::size_t i = 0; i < english.size(); ++i) {
      const Box& e = english[i].box;
      const bool inside = e.left >= 0 && e.top >= 0 && e.right <= kScreenWidth && e.bottom <= kScreenHeight;
      EXPECT_TRUE(inside || !german[i].box.meets(screen_box, 0))
          << screen.name << ": \"" << utf8FromCp437(english[i].text) << "\" leaves the screen";
      if (blank(english[i].text)) continue;
      for (std::size_t j = i + 1; j < english.size(); ++j) {
        if (blank(english[j].text) || !meet(english[i], english[j])) continue;
        EXPECT_TRUE(meet(german[i], german[j]))
            << screen.name << ": \"" << utf8FromCp437(english[i].text) << "\" runs into \""
            << utf8FromCp437(english[j].text) << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace nb
