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
constexpr Screen kFixedScreens[] = {
    {"menu", "", "", false},
    {"menu_more_sheets", "", "", true},
    {"help_page_1", "{F1}", "{F1}", false},
    {"help_page_2", "{F2}", "{F2}", false},
    {"exit_question", "0", "0", false},
    {"more_sheets_menu", "m", "w", true},
};

// Every kind's dialog as a person answers it, in English and German
// letters, one answer after each '|': a screen after each answer, the last
// one the finished sheet.
struct Dialog {
  const char* kind;
  const char* english;
  const char* german;
  bool moreSheets;
  // False where the finished sheet's lines give way to its labels, whose
  // widths differ by language (decimal point or comma, the Smith chart's
  // names): there only the questions' screens are compared line by line.
  bool sameSheetLines = true;
};
constexpr Dialog kDialogs[] = {
    {"log_lin", "1|b|5{Enter}|3{Enter}|Response{Enter}|Hz{Enter}",
     "1|u|5{Enter}|3{Enter}|Response{Enter}|Hz{Enter}", false},
    {"log_log", "2|m|2{Enter}|4{Enter}|Damping{Enter}|f/Hz{Enter}",
     "2|m|2{Enter}|4{Enter}|Damping{Enter}|f/Hz{Enter}", false},
    {"lin_lin", "3|T|5{Enter}|10{Enter}|Curve{Enter}|U/V{Enter}",
     "3|O|5{Enter}|10{Enter}|Curve{Enter}|U/V{Enter}", false},
    {"lin_log", "4|m|3{Enter}|7{Enter}|{Enter}|{Enter}", "4|m|3{Enter}|7{Enter}|{Enter}|{Enter}", false},
    {"two_lin_lin", "5|b|t|4{Enter}|10{Enter}|5{Enter}|8{Enter}|Current{Enter}|Voltage{Enter}",
     "5|u|o|4{Enter}|10{Enter}|5{Enter}|8{Enter}|Current{Enter}|Voltage{Enter}", false},
    {"two_log_lin", "6|B|m|3{Enter}|2{Enter}|3{Enter}|3{Enter}|{Enter}|{Enter}",
     "6|U|m|3{Enter}|2{Enter}|3{Enter}|3{Enter}|{Enter}|{Enter}", false},
    {"scope", "7|2{Enter}|s{Enter}|wh{Enter}|bk{Enter}", "7|2{Enter}|n{Enter}|ws{Enter}|sw{Enter}", false},
    {"scope_above", "7|2{Enter}|a{Enter}|lg{Enter}|gr{Enter}", "7|2{Enter}|u{Enter}|hg{Enter}|gr{Enter}", false},
    {"quadrants_centre", "8|400{Enter}|300{Enter}|5{Enter}|3{Enter}|bl{Enter}|or{Enter}",
     "8|400{Enter}|300{Enter}|5{Enter}|3{Enter}|bl{Enter}|or{Enter}", false},
    {"quadrants_free", "9|600{Enter}|200{Enter}|12{Enter}|8{Enter}|2{Enter}|3{Enter}|dg{Enter}|wh{Enter}",
     "9|600{Enter}|200{Enter}|12{Enter}|8{Enter}|2{Enter}|3{Enter}|dg{Enter}|ws{Enter}", false},
    {"millimetre", "m|1|y", "w|1|j", true},
    {"probability", "m|2|g|3{Enter}|Lifetime{Enter}|t/h{Enter}", "w|2|g|3{Enter}|Lifetime{Enter}|t/h{Enter}",
     true},
    {"weibull", "m|3|2{Enter}|Failures{Enter}|t/h{Enter}", "w|3|2{Enter}|Failures{Enter}|t/h{Enter}", true,
     false},
    {"reactance", "m|4|10{Enter}|5{Enter}|0.1{Enter}|5{Enter}|Filter{Enter}",
     "w|4|10{Enter}|5{Enter}|0.1{Enter}|5{Enter}|Filter{Enter}", true},
    {"polar", "m|5|5{Enter}|t|a|l|4{Enter}|Antenna{Enter}", "w|5|5{Enter}|o|g|l|4{Enter}|Antenna{Enter}", true},
    {"polar_db", "m|5|10{Enter}|r|c|a|30{Enter}|{Enter}", "w|5|10{Enter}|r|u|a|30{Enter}|{Enter}", true},
    {"smith", "m|6|b|{Enter}|y|Match{Enter}", "w|6|b|{Enter}|j|Match{Enter}", true, false},
};

std::vector<std::string> answers(const char* script) {
  std::vector<std::string> parts;
  std::string_view rest = script;
  for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
    parts.emplace_back(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
  }
  parts.emplace_back(rest);
  return parts;
}

// The fixed screens, then each dialog after each of its answers.
struct NamedScreen {
  std::string name, script, germanScript;
  bool moreSheets;
  bool sameLines = true;
};
std::vector<NamedScreen> allScreens() {
  std::vector<NamedScreen> screens;
  for (const Screen& s : kFixedScreens) screens.push_back({s.name, s.script, s.germanScript, s.moreSheets});
  for (const Dialog& dialog : kDialogs) {
    const std::vector<std::string> english = answers(dialog.english), german = answers(dialog.german);
    std::string e, g;
    for (std::size_t i = 0; i < english.size() && i < german.size(); ++i) {
      e += english[i];
      g += german[i];
      const std::string name = i + 1 == english.size() ? std::string(dialog.kind) + "_sheet"
                                                       : std::string(dialog.kind) + "_" + std::to_string(i + 1);
      screens.push_back({name, e, g, dialog.moreSheets, dialog.sameSheetLines || i + 1 < english.size()});
    }
  }
  return screens;
}

test::HeadlessRun runIn(const std::string& language, bool more_sheets, const std::string& script) {
  EXPECT_TRUE(useLanguage(language, catalogFolder()));
  test::HeadlessRun run = test::runScript(script, 40, [more_sheets](Program& program) {
    program.moreSheets = more_sheets;
  });
  useLanguage("de", catalogFolder());
  return run;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EnglishScreens, MatchTheirGoldenSnapshots) {
  for (const NamedScreen& screen : allScreens()) {
    const test::HeadlessRun run = runIn("en", screen.moreSheets, screen.script);
    const std::string golden = test::sourcePath("tests/golden/english/" + screen.name + ".png");
    const std::string actual = test::sourcePath("tests/golden/english/" + screen.name + "-ACTUAL.png");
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
  for (const NamedScreen& screen : allScreens()) {
    const std::vector<ScreenText> german = textsOf(runIn("de", screen.moreSheets, screen.germanScript));
    const std::vector<ScreenText> english = textsOf(runIn("en", screen.moreSheets, screen.script));
    // Where the label board places labels by their widths (a decimal point
    // where German has a comma), the two screens place different numbers
    // of labels: there no English text may meet another at all.
    const bool paired = english.size() == german.size();
    for (std::size_t i = 0; i < english.size(); ++i) {
      const Box& e = english[i].box;
      const bool inside = e.left >= 0 && e.top >= 0 && e.right <= kScreenWidth && e.bottom <= kScreenHeight;
      EXPECT_TRUE(inside || (paired && !german[i].box.meets(screen_box, 0)))
          << screen.name << ": \"" << utf8FromCp437(english[i].text) << "\" leaves the screen";
      if (blank(english[i].text)) continue;
      for (std::size_t j = i + 1; j < english.size(); ++j) {
        if (blank(english[j].text) || !meet(english[i], english[j])) continue;
        EXPECT_TRUE(paired && meet(german[i], german[j]))
            << screen.name << ": \"" << utf8FromCp437(english[i].text) << "\" runs into \""
            << utf8FromCp437(english[j].text) << "\"";
      }
    }
  }
}

// What a run drew besides its texts: every line, arc and flood in order,
// with its place and colour (not the fills and points, which clear the
// ground of texts and labels of each language's widths).  The same in both
// languages when their keys took the same way through the program.
std::string drawingOf(const test::HeadlessRun& run) {
  const DisplayList& list = run.display->frame().list;
  std::ostringstream out;
  for (const ListedItem& item : list.items) {
    switch (item.kind) {
      case ListedKind::line: {
        // A line by where it runs, not where it ends: a grid line broken
        // around a label and an arrow beside a name end where the label's
        // or name's width in each language puts them.
        const RecordedLine& l = list.lines[item.index];
        if (l.y1 == l.y2) {
          out << "H" << l.y1;
        } else if (l.x1 == l.x2) {
          out << "V" << l.x1;
        } else {
          out << "S" << l.x2 - l.x1 << "," << l.y2 - l.y1;
        }
        out << "," << l.mask << "," << int(l.colour) << "," << int(l.role) << l.pageOnly << ";";
        break;
      }
      case ListedKind::arc: {
        const RecordedArc& a = list.arcs[item.index];
        out << "A" << a.cx << "," << a.cy << "," << a.radius << "," << a.from_deg << "," << a.sweep_deg
            << "," << a.mask << "," << int(a.colour) << ";";
        break;
      }
      case ListedKind::flood:
        out << "D" << int(list.floods[item.index].colour) << "," << list.floods[item.index].runCount << ";";
        break;
      default:
        break;
    }
  }
  out << " background " << int(run.display->frame().backgroundCode);
  return out.str();
}

// The English letters take every dialog the way the German ones do: after
// each answer the same lines, boxes and colours (only the texts differ),
// up to the same finished sheet.
TEST(EnglishScreens, EnglishLettersDriveEveryDialogAsTheGermanOnes) {
  for (const NamedScreen& screen : allScreens()) {
    if (!screen.sameLines) continue;
    EXPECT_TRUE(drawingOf(runIn("en", screen.moreSheets, screen.script)) ==
                drawingOf(runIn("de", screen.moreSheets, screen.germanScript)))
        << screen.name << ": " << screen.script << " in English, " << screen.germanScript << " in German";
  }
}

// Esc, 0 and keys a question does not take act as in German; the German
// letters are such keys in English (and the English ones in German).
TEST(EnglishScreens, EscZeroAndOddKeysAsInGerman) {
  struct Case {
    const char* english;
    const char* german;
    bool moreSheets;
  };
  const Case cases[] = {
      {"1ux{Esc}b5{Enter}0{Enter}", "1bx{Esc}u5{Enter}0{Enter}", false},  // foreign letters wait
      {"5bo{F3}t2{Enter}0{Enter}", "5ut{F3}o2{Enter}0{Enter}", false},
      {"72{Enter}n{Enter}ws{Enter}sw{Enter}", "72{Enter}s{Enter}wh{Enter}bk{Enter}", false},  // not a code
      {"0j", "0y", false},              // another letter ends the program without its cue
      {"0n", "0n", false},              // back to the menu
      {"0{Enter}", "0{Enter}", false},  // Enter is yes
      {"w", "m", true},                 // not the further papers' letter
      {"m{Esc}", "w{Esc}", true},
      {"m0", "w0", true},
      {"m1n{Esc}", "w1y{Esc}", true},
      {"m1x0", "w1x0", true},
      {"m2u{Esc}", "w2u{Esc}", true},
      {"m5{Enter}5{Enter}o0", "w5{Enter}5{Enter}t0", true},
      {"m6j{Esc}", "w6j{Esc}", true},
      {"m6z{Enter}j{Esc}", "w6z{Enter}y{Esc}", true},
  };
  for (const Case& c : cases) {
    const test::HeadlessRun english = runIn("en", c.moreSheets, c.english);
    const test::HeadlessRun german = runIn("de", c.moreSheets, c.german);
    EXPECT_EQ(english.ended, german.ended) << c.english;
    EXPECT_EQ(english.tones(), german.tones()) << c.english;
    EXPECT_TRUE(drawingOf(english) == drawingOf(german)) << c.english << " in English, " << c.german << " in German";
  }
}

}  // namespace
}  // namespace nb
