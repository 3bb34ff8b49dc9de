// SPDX-License-Identifier: GPL-2.0-or-later
// Typing answer lines and reading numbers and texts from them.
#include <gtest/gtest.h>

#include <cfloat>

#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;

// Checks how typed keys become an answer line and how such a line is read as a number or as a
// text. The two readers are called directly on strings; the line tests queue their keys first,
// Enter included, and then read, so the test needs no second thread to type.
std::string typeLine(TestDisplay& t, const std::vector<Key>& keys) {
  for (const Key& key : keys) t.display.keyPressed(key);
  return t.display.readAnswerLine("", false, true);
}

// The number ends at the first character that cannot continue it, so "1,5" gives 1; a line without
// a readable start gives 0, as does a value too large for a float. The float 4294967295.0f is
// itself rounded to 4294967296, which is what &HFFFFFFFF is compared with.
TEST(ReadNumber, LongestReadablePrefix) {
  struct Case {
    const char* line;
    float value;
  } cases[] = {
      {"1,5", 1},        {"  12abc", 12},   {"abc", 0},       {"", 0},
      {"&H10", 16},      {"&h1f", 31},      {"&O777777", 262143}, {"&B101", 5},
      {"&HFFFFFFFF", 4294967295.0f},        {"&", 0},         {"&X1", 0},
      {"&H", 0},         {"1.5", 1.5f},     {"-2", -2},       {"+3", 3},
      {".5", 0.5f},      {"5.", 5},         {"--5", 0},       {"1e", 1},
      {"1e3", 1000},     {"2.5E-1x", 0.25f}, {"1d2", 100},    {"\t\n 7", 7},
      {"3 Dekaden", 3},  {"1e999", 0},      {"-1e999", 0},    {"1e-45", 1e-45f},
      {"3e38", 3e38f},   {"1e39", 0},       {"-", 0},         {".", 0},
      {"0", 0},          {"-0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Display::readNumber(c.line), c.value) << c.line;
  // Forty F digits make 16^40 - 1, about 1.5e48, against a float maximum near 3.4e38.
  EXPECT_EQ(Display::readNumber("&H" + std::string(40, 'F')), 0);  // beyond single range
}

TEST(ReadText, QuotesCommasAndBlanks) {
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      {"  Kurve, A", "Kurve"},     {"\"Kurve, A\"", "Kurve, A"},
      {"\"open quote", "open quote"}, {"Spannung, Strom", "Spannung"},
      {"  Messung 1", "Messung 1"}, {"trailing  ", "trailing  "},
      {"", ""},                    {" ws", "ws"},
      {"ws ", "ws "},              {"\"\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Display::readText(c.line), c.text) << c.line;
}

TEST(ReadAnswerLine, EditingKeys) {
  TestDisplay t;
  t.display.setColours(8, 63);
  EXPECT_EQ(typeLine(t, {"a", "b", keys::kBackspace, "c", keys::kEnter}), "ac");
  // Left removes the last character just as Backspace does; Escape, in the next case, empties the
  // line without ending it.
  EXPECT_EQ(typeLine(t, {"a", "b", keys::kLeft, keys::kEnter}), "a");
  EXPECT_EQ(typeLine(t, {"x", "y", keys::kEscape, keys::kEnter}), "");
  EXPECT_EQ(typeLine(t, {keys::kBackspace, "q", keys::kEnter}), "q");
  // Keys that are neither characters nor editing keys change nothing.
  EXPECT_EQ(typeLine(t, {"1", keys::kTab, keys::scanKey(61), keys::scanKey(72), keys::kEnter}), "1");
}

TEST(ReadAnswerLine, KeepsAtMost255CharactersAndBlanksRemovedCells) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.locate(1, 1);
  // One key more than fits: the 256th z is dropped, yet Enter still ends the line.
  t.backend.typing.assign(256, "z");
  t.backend.typing.push_back(keys::kEnter);
  EXPECT_EQ(t.display.readAnswerLine("", false, true).size(), 255u);

  t.display.locate(5, 10);
  const std::vector<Key> typed = {"W", keys::kBackspace, keys::kEnter};
  typeLine(t, typed);
  // Row 5, column 10 of the 8 x 16 grid starts at y = (5 - 1) * 16 = 64 and x = (10 - 1) * 8 = 72;
  // the erased W must leave no pixel there.
  for (int y = 64; y < 80; ++y) {
    for (int x = 72; x < 80; ++x) ASSERT_EQ(t.display.frame().at(x, y), 0) << x << "," << y;
  }
}

TEST(ReadAnswerLine, PromptQuestionMarkAndLineEnd) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.locate(22, 2);
  t.display.keyPressed(keys::kEnter);
  t.display.readAnswerLine(cp437("Überschrift: "), true, true);
  EXPECT_EQ(t.display.cursorRow(), 23);
  EXPECT_EQ(t.display.cursorColumn(), 1);
  t.display.locate(22, 2);
  t.display.keyPressed(keys::kEnter);
  // With the last argument false the cursor stays put; with true, above, it went to column 1 of
  // the next row.
  t.display.readAnswerLine("", false, false);
  EXPECT_EQ(t.display.cursorRow(), 22);
  EXPECT_EQ(t.display.cursorColumn(), 2);
}

TEST(ReadAnswerLine, HotKeyWaitsUntilEnter) {
  TestDisplay t;
  int served = 0;
  bool line_done_when_served = false;
  t.display.armHotKeys();
  t.display.bindHotKey(1, [&] {
    ++served;
    // A handler run straight at F1 would find the 2 and Enter still queued and record false.
    line_done_when_served = t.display.keyQueueEmpty();
  });
  t.display.keyPressed("4");
  t.display.keyPressed(keys::kF1);
  t.display.keyPressed("2");
  t.display.keyPressed(keys::kEnter);
  EXPECT_EQ(t.display.readAnswerLine("", false, true), "42");
  EXPECT_EQ(served, 1);
  EXPECT_TRUE(line_done_when_served);  // not before the 2 and Enter were typed
}

}  // namespace
}  // namespace nb
