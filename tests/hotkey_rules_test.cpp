// SPDX-License-Identifier: GPL-2.0-or-later
// The hot-key rules with the real help pages: a page opens at the next step
// boundary, its own key is held back and reopens it once, the other key
// opens its page on top, and the interrupted step goes on where it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/help_pages.h"
#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

int countColour(const Frame& frame, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += frame.at(x, y) == colour;
  }
  return n;
}

enum class Band { kBlank, kPage1, kPage2, kOther };

// What the help band shows: blank (white, the prompt gone), page 1 (dark
// grey text, no blue), page 2 (with the blue column of its example).
Band bandShown(const Frame& f) {
  const int area = 638 * 121;
  const int white = countColour(f, 1, 342, 638, 462, 15);
  const bool prompt = countColour(f, 1, 466, 200, 477, 6) > 0;
  const bool rule = countColour(f, 1, 341, 638, 341, 8) == 638;
  if (white == area && !prompt && countColour(f, 1, 341, 638, 341, 15) == 638) {
    return Band::kBlank;
  }
  if (!rule || !prompt) return Band::kOther;
  const int grey = countColour(f, 1, 342, 638, 462, 8);
  const int blue = countColour(f, 1, 342, 638, 462, 1);
  if (blue > 0 && grey > 0) return Band::kPage2;
  if (blue == 0 && grey > 0 && grey + white == area) return Band::kPage1;
  return Band::kOther;
}

Band bandShown(const HeadlessRun& run) { return bandShown(run.display->frame()); }

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(HotKeys, OwnKeyHeldBackAndReopensThePageOnceItIsLeft) {
  struct Case {
    std::string script;
    Band shown;
  } cases[] = {
      {"{F1}", Band::kPage1},
      {"{F1}x", Band::kBlank},
      {"{F1}{F1}", Band::kPage1},
      {"{F1}{F1}x", Band::kPage1},  // shown again after it was left
      {"{F1}{F1}xy", Band::kBlank},
      {"{F1}{F1}{F1}{F1}x", Band::kPage1},  // remembered once, not four times
      {"{F1}{F1}{F1}{F1}xy", Band::kBlank},
      {"{F2}{F2}x", Band::kPage2},
      {"{F2}{F2}xy", Band::kBlank},
      {"{F1}x{F1}", Band::kPage1},  // a fresh press after leaving opens it
  };
  for (const Case& c : cases) {
    const auto run = runScript(c.script);
    EXPECT_EQ(bandShown(run), c.shown) << c.script;
    EXPECT_EQ(run.tones(), "") << c.script;  // no key reached the menu
  }
}

TEST(HotKeys, OtherKeyOpensItsPageOnTopAndLeavingItReturnsToTheFirst) {
  struct Case {
    std::string script;
    Band shown;
    bool menuGotAKey;  // the exit question's opening cue was heard
  } cases[] = {
      {"{F1}{F2}", Band::kPage2, false},
      {"{F2}{F1}", Band::kPage1, false},
      // Page 2 left: page 1 still waits, its text blanked by page 2.
      {"{F1}{F2}x", Band::kBlank, false},
      {"{F1}{F2}x0", Band::kBlank, false},  // "0" leaves page 1
      {"{F1}{F2}x00", Band::kOther, true},  // the next "0" is the menu's
      // F1 pressed on top of page 1's own wait is held until page 1 is left.
      {"{F1}{F2}{F1}x", Band::kBlank, false},
      {"{F1}{F2}{F1}xy", Band::kPage1, false},
      {"{F1}{F2}{F1}xyz", Band::kBlank, false},
      {"{F1}{F2}{F1}xyz0", Band::kOther, true},
      // F2 held inside page 2 on top of page 1: reopens on top of page 1.
      {"{F1}{F2}{F2}x", Band::kPage2, false},
      {"{F1}{F2}{F2}xyz0", Band::kOther, true},
  };
  for (const Case& c : cases) {
    const auto run = runScript(c.script);
    EXPECT_EQ(bandShown(run), c.shown) << c.script;
    EXPECT_EQ(!run.tones().empty(), c.menuGotAKey) << c.script;
  }
}

TEST(HotKeys, HundredsOfPressesEndInADefinedState) {
  // However often they are pressed, each page is opened at most twice more:
  // once on top and once held back.  Keys count out the pages that are
  // left; the first key after the last page is the menu's.
  struct Case {
    std::string presses;
    int pagesToLeave;
    Band shownWithOneKeyShort;
  } cases[] = {
      {repeat("{F1}", 500), 2, Band::kPage1},
      {repeat("{F2}", 500), 2, Band::kPage2},
      // page 1, page 2 on top, then both held: page 2 again on top of page
      // 1, then page 1 once more.
      {repeat("{F1}{F2}", 300), 4, Band::kPage1},
      // Caught at the same moment: page 1 starts, page 2 opens on top at
      // its first step, and page 1 is drawn once page 2 is left.
      {"{burst}" + repeat("{F1}{F2}", 300) + "{/burst}", 2, Band::kPage1},
      {"{burst}" + repeat("{F2}{F1}", 300) + "{/burst}", 2, Band::kPage1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses.substr(0, 40));
    const std::string keys = repeat("x", c.pagesToLeave);
    const auto short_run = runScript(c.presses + keys.substr(1));
    EXPECT_EQ(bandShown(short_run), c.shownWithOneKeyShort);
    EXPECT_EQ(short_run.tones(), "");
    const auto left = runScript(c.presses + keys);
    EXPECT_EQ(bandShown(left), Band::kBlank);
    EXPECT_EQ(left.tones(), "");
    const auto menu = runScript(c.presses + keys + "0");
    EXPECT_FALSE(menu.tones().empty());  // the menu took the "0"
  }
}

TEST(HotKeys, F1TypedInAnAnswerOpensThePageAfterEnterAndTheDialogGoesOn) {
  // Item 7's screen count is typed at row 22 into a yellow box from y 334.
  const auto typing = runScript("74");
  const auto shown = runScript("74{F1}{Enter}");
  EXPECT_EQ(bandShown(shown), Band::kPage1);
  // The answered question stays as far as it lies above y 341.
  const Frame& a = shown.display->frame();
  const Frame& b = typing.display->frame();
  for (int y = 0; y <= 340; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
  }
  EXPECT_EQ(a.at(560, 334), 14);

  // Nothing happens before Enter, whatever is typed around F1.
  const auto still_typing = runScript("75{F1}{Backspace}4");
  EXPECT_EQ(countColour(still_typing.display->frame(), 1, 466, 200, 477, 6), 0);  // no prompt
  EXPECT_NE(bandShown(still_typing), Band::kPage1);

  // After the page the next question is drawn over what it left: the
  // background question's box at y 398..416, white where the first box
  // reached into the band.
  const auto next = runScript("74{F1}{Enter}x");
  const Frame& n = next.display->frame();
  EXPECT_EQ(n.at(560, 334), 14);
  EXPECT_EQ(n.at(560, 345), 15);
  EXPECT_EQ(n.at(560, 400), 14);
  EXPECT_EQ(n.at(300, 341), 15);
  EXPECT_EQ(countColour(n, 1, 464, 200, 478, 15), 200 * 15);

  // The dialog went on with the typed answer, and the key that left the
  // page was not taken as the next answer: the sheet is the one without
  // the page (every sheet clears the screen first).
  struct Case {
    std::string script, plain;
  } cases[] = {
      {"74{F1}{Enter}xbl{Enter}or{Enter}", "74{Enter}bl{Enter}or{Enter}"},
      {"75{F1}{Backspace}4{Enter}xbl{Enter}or{Enter}", "74{Enter}bl{Enter}or{Enter}"},
      {"74{Enter}bl{F2}{Enter}xor{Enter}", "74{Enter}bl{Enter}or{Enter}"},
      {"74{Enter}bl{Enter}o{F1}{F2}r{Enter}xy", "74{Enter}bl{Enter}or{Enter}"},
      {"1u5{Enter}3{Enter}Mess{F1}ung{Enter}xHz{Enter}", "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"},
      // Between two questions: F1 while the placement key's mark blinks.
      {"1u{F1}x5{Enter}3{Enter}Messung{Enter}Hz{Enter}", "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"},
      {"3m4{F2}{Enter}x6{Enter}Titel{Enter}V{Enter}", "3m4{Enter}6{Enter}Titel{Enter}V{Enter}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto plain = runScript(c.plain);
    const auto run = runScript(c.script);
    EXPECT_EQ(run.program->scope.screenCount, plain.program->scope.screenCount);
    EXPECT_EQ(run.program->colours.sheetBackground, plain.program->colours.sheetBackground);
    EXPECT_EQ(run.program->colours.gridColour, plain.program->colours.gridColour);
    EXPECT_EQ(run.program->axis.titleText, plain.program->axis.titleText);
    EXPECT_EQ(run.program->axis.yCount, plain.program->axis.yCount);
    EXPECT_EQ(run.display->frame().pixels, plain.display->frame().pixels);
    EXPECT_EQ(run.tones(), "");
  }
}

// The headless program, with F1 pressed at the first step boundary after
// the sheet's colours were applied (background code 8): in the middle of
// the drawing, where a script cannot reach because drawing takes no time.
class DrawingInterrupter : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void attach(const Frame& frame, KeySink& sink) override {
    frame_ = &frame;
    sink_ = &sink;
    HeadlessBackend::attach(frame, sink);
  }
  void pump() override {
    if (!pressed && frame_->backgroundCode == 8) {
      pressed = true;
      sink_->keyPressed(keys::kF1);
    }
  }
  void waitUntil(std::uint64_t deadline) override {
    if (pressed && !seen) {  // the first wait after the press: the page's
      seen = true;
      bandWhilePaged = bandShown(*frame_);
      screenCornerWhilePaged = frame_->at(195, 140);
    }
    HeadlessBackend::waitUntil(deadline);
  }
  bool pressed = false, seen = false;
  Band bandWhilePaged = Band::kOther;
  int screenCornerWhilePaged = -1;

 private:
  const Frame* frame_ = nullptr;
  KeySink* sink_ = nullptr;
};

TEST(HotKeys, PageOpensWhileASheetIsDrawnAndTheDrawingGoesOn) {
  // Grid "sw" (colour 8): the sheet's flood fill stops at the rule's end
  // pixels, which then have the grid colour.
  const std::string sheet = "71{Enter}bl{Enter}sw{Enter}";
  const auto plain = runScript(sheet);
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(parseKeyScript(sheet + "x", items, error)) << error;
  DrawingInterrupter backend(std::move(items), 182, 20000);
  Display display(backend);
  Program program(display);
  EXPECT_THROW(startProgram(program), RunEnded);
  ASSERT_TRUE(backend.seen);
  EXPECT_EQ(backend.bandWhilePaged, Band::kPage1);
  EXPECT_EQ(backend.screenCornerWhilePaged, 0);  // the screen was not drawn yet
  // Then the sheet was finished and waits; "x" was the page's key.  The one
  // screen lies above the band, so only the rule's two end pixels tell.
  ASSERT_EQ(plain.pixel(0, 341), 15);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool rule_end = y == 341 && (x == 0 || x == 639);
      ASSERT_EQ(display.frame().at(x, y), rule_end ? 8 : plain.pixel(x, y)) << x << "," << y;
    }
  }
}

// A back end that presses given keys at given ticks; the clock moves one
// tick per wait.
class TimedKeysBackend : public Backend {
 public:
  explicit TimedKeysBackend(std::vector<std::pair<std::uint64_t, Key>> presses)
      : presses_(std::move(presses)) {}
  void attach(const Frame&, KeySink& sink) override { sink_ = &sink; }
  void present() override {}
  void pump() override {}
  void waitUntil(std::uint64_t deadline) override {
    if (now < deadline) ++now;
    while (next_ < presses_.size() && presses_[next_].first <= now) {
      sink_->keyPressed(presses_[next_++].second);
    }
    if (now > 10000) throw RunEnded{};
  }
  std::uint64_t nowTicks() override { return now; }
  void queueTone(int, std::uint32_t) override {}
  std::uint64_t tonesEndTick() override { return now; }

  std::uint64_t now = 0;

 private:
  std::vector<std::pair<std::uint64_t, Key>> presses_;
  std::size_t next_ = 0;
  KeySink* sink_ = nullptr;
};

// A program with its fonts and both pages bound; records the ticks at which
// page 1 opened and was left.
struct PagedProgram {
  explicit PagedProgram(std::vector<std::pair<std::uint64_t, Key>> presses)
      : backend(std::move(presses)) {
    program.text.startTextKit();
    for (int slot : {31, 32, 34, 35}) program.text.registerFont(slot, *builtinFont(slot));
    display.armHotKeys();
    display.setGraphicsMode();
    display.setColours(8, 63);
    display.bindHotKey(1, [this] {
      opened.push_back(backend.now);
      showHelpPage1(program);
      left.push_back(backend.now);
    });
    display.bindHotKey(2, [this] { showHelpPage2(program); });
  }
  TimedKeysBackend backend;
  Display display{backend};
  Program program{display};
  std::vector<std::uint64_t> opened, left;
};

TEST(HotKeys, PauseInterruptedByAPageGoesOnWithItsRemainingTicks) {
  // A 10-tick pause; F1 at tick 2, the page left at tick 9: the 8 ticks
  // still left follow, so the pause returns at tick 17.
  PagedProgram p({{2, keys::kF1}, {9, "x"}});
  p.display.pauseTicks(10);
  EXPECT_EQ(p.opened, std::vector<std::uint64_t>{2});
  EXPECT_EQ(p.left, std::vector<std::uint64_t>{9});
  EXPECT_EQ(p.backend.now, 17u);
  EXPECT_EQ(p.display.pollKey(), "");  // the key that left the page is gone
  EXPECT_EQ(bandShown(p.display.frame()), Band::kBlank);

  // The 0.2 s pause is 4 ticks.  F1 caught in its last tick opens the
  // page at the next step boundary, after the pause.
  PagedProgram q({{4, keys::kF1}, {7, "x"}});
  q.display.pause(0.2f);
  EXPECT_EQ(q.backend.now, 4u);
  EXPECT_TRUE(q.opened.empty());
  EXPECT_FALSE(q.display.keyWaiting());
  EXPECT_EQ(q.opened, std::vector<std::uint64_t>{4});
  EXPECT_EQ(q.left, std::vector<std::uint64_t>{7});
  PagedProgram r({{3, keys::kF1}, {7, "x"}});
  r.display.pause(0.2f);
  EXPECT_EQ(r.opened, std::vector<std::uint64_t>{3});
  EXPECT_EQ(r.backend.now, 8u);  // one tick was left
}

TEST(HotKeys, AnswerLineTypedThroughThePageOpensAfterEnter) {
  // F1 typed in the middle of an answer: nothing happens until Enter; the
  // page then takes the next key, and the answer is what was typed.
  PagedProgram p({{1, "5"}, {2, keys::kF1}, {3, "6"}, {4, keys::kEnter}, {6, "x"}, {7, "y"}});
  p.display.locate(20, 1);
  const std::string answer = p.display.readAnswerLine("", true, true);
  EXPECT_EQ(answer, "56");
  EXPECT_EQ(p.opened, std::vector<std::uint64_t>{4});
  EXPECT_EQ(p.left, std::vector<std::uint64_t>{6});
  // Nothing blanked above the band: row 20 (y 304..319) keeps "? 56".
  EXPECT_GT(countColour(p.display.frame(), 0, 304, 40, 319, 8), 20);
  EXPECT_EQ(p.display.cursorRow(), 21);
  EXPECT_EQ(p.display.cursorColumn(), 1);
  while (p.display.pollKey().empty()) p.display.waitPass();
  EXPECT_EQ(p.backend.now, 7u);  // "y" was the next key, "x" never came through
}

TEST(HotKeys, PageOverlaysWhateverIsShownAndKeepsColoursAndCursor) {
  // A dark screen (background code 0) with text: the page draws white
  // over it and afterwards the current colour, background code and cursor
  // are what they were.
  PagedProgram p({{1, keys::kF2}, {3, "x"}});
  p.display.setColours(14, 0);
  p.display.fillBox(0, 0, 639, 479, 2);
  p.display.locate(12, 30);
  p.display.pause(0.2f);
  EXPECT_EQ(p.display.currentColour(), 14);
  EXPECT_EQ(p.display.frame().backgroundCode, 0);
  EXPECT_EQ(p.display.cursorRow(), 12);
  EXPECT_EQ(p.display.cursorColumn(), 30);
  const Frame& f = p.display.frame();
  EXPECT_EQ(countColour(f, 1, 341, 638, 462, 15), 638 * 122);
  EXPECT_EQ(countColour(f, 1, 464, 200, 478, 15), 200 * 15);
  EXPECT_EQ(f.at(0, 341), 8);
  EXPECT_EQ(f.at(639, 341), 8);
  EXPECT_EQ(f.at(0, 340), 2);
  EXPECT_EQ(f.at(320, 340), 2);
  EXPECT_EQ(f.at(201, 470), 2);
  EXPECT_EQ(f.at(639, 470), 2);
  EXPECT_EQ(f.at(0, 463), 2);
  EXPECT_EQ(f.at(100, 463), 2);
  EXPECT_EQ(f.at(100, 479), 2);
}

}  // namespace
}  // namespace nb
