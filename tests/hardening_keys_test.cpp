// SPDX-License-Identifier: GPL-2.0-or-later
// Keys in floods: F1 and F2 pressed hundreds of times during each kind of
// wait, keys typed ahead during every wait, and more keys than the keyboard
// holds.  However they come, the program ends up where the same answers
// typed one by one would have brought it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

std::string screenOf(const HeadlessRun& run) {
  const auto& pixels = run.display->frame().pixels;
  return std::string(pixels.begin(), pixels.end());
}

// Frequencies and durations of the tones heard, without their start ticks
// (a help page shifts them).
std::string tonesHeard(const HeadlessRun& run) {
  std::string heard;
  for (const ToneRecord& tone : run.backend->toneLog()) {
    heard += std::to_string(tone.frequencyHz) + "/" + std::to_string(tone.durationTicks) + " ";
  }
  return heard;
}

// True while a help page waits: its prompt stands at the left of the
// bottom strip.
bool helpPageShown(const HeadlessRun& run) {
  for (int y = 466; y < 478; ++y) {
    for (int x = 5; x < 175; ++x) {
      if (run.pixel(x, y) == 6) return true;
    }
  }
  return false;
}

TEST(HotKeyFloods, EachWaitServesHundredsOfPressesWithAFewPages) {
  // Presses while a page is shown are held back once per page, so a flood
  // needs at most four keys to be left.  Inside an answer line the presses
  // are only remembered, and after Enter each page opens once.  (Floods on
  // the menu itself: hotkey_rules_test.)
  struct Wait {
    const char* name;
    std::string before, after;  // the flood comes between the two
    bool answerLine;
  } waits[] = {
      {"placement question", "3", "u5{Enter}4{Enter}T{Enter}H{Enter}", false},
      {"count answer", "3u5", "{Enter}4{Enter}T{Enter}H{Enter}", true},
      {"colour answer", "71{Enter}bl", "{Enter}or{Enter}", true},
      {"finished sheet", "3u5{Enter}4{Enter}T{Enter}H{Enter}", "x", false},
      {"exit question", "0", "n", false},
  };
  struct Flood {
    const char* name;
    std::string presses;
    int pages, pagesInAnAnswerLine;
  } floods[] = {
      {"F1 x 300", repeat("{F1}", 300), 2, 1},
      {"F2 x 300", repeat("{F2}", 300), 2, 1},
      {"F1 F2 x 200", repeat("{F1}{F2}", 200), 4, 2},
      {"F1 x 200, F2 x 200", repeat("{F1}", 200) + repeat("{F2}", 200), 4, 2},
      {"F2 F1 x 200 at once", "{burst}" + repeat("{F2}{F1}", 200) + "{/burst}", 2, 2},
  };
  for (const Wait& wait : waits) {
    const auto plain = runScript(wait.before + wait.after);
    ASSERT_TRUE(plain.ended);
    for (const Flood& flood : floods) {
      SCOPED_TRACE(std::string(wait.name) + ", " + flood.name);
      const int pages = wait.answerLine ? flood.pagesInAnAnswerLine : flood.pages;
      // Keys that leave the pages: an answer line goes on only after Enter,
      // so there the keys come after the rest of the answer's line.
      std::string one_short, left;
      if (wait.answerLine) {
        const std::string enter = "{Enter}";
        const std::string rest = wait.after.substr(enter.size());
        one_short = wait.before + flood.presses + enter + repeat("x", pages - 1);
        left = wait.before + flood.presses + enter + repeat("x", pages) + rest;
      } else {
        one_short = wait.before + flood.presses + repeat("x", pages - 1);
        left = wait.before + flood.presses + repeat("x", pages) + wait.after;
      }
      const auto short_run = runScript(one_short);
      EXPECT_TRUE(helpPageShown(short_run));
      const auto run = runScript(left);
      ASSERT_TRUE(run.ended);
      EXPECT_FALSE(helpPageShown(run));
      // Everything after the pages is drawn afresh, so the screen is the
      // one of the same answers without any help page.
      EXPECT_TRUE(screenOf(run) == screenOf(plain));
      EXPECT_EQ(tonesHeard(run), tonesHeard(plain));
    }
  }
}

TEST(TypedAhead, EveryWaitTakesKeysTypedAheadInTheirOrder) {
  // Each dialog typed one key at a time, and the same keys typed ahead:
  // all at once, or in bursts that land in the middle of a blinking
  // question's pauses.  Every wait takes them in order.  (A finished sheet
  // is the one wait that drops keys typed ahead; see below.)
  const std::vector<std::string> scripts = {
      "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}",
      "2m2{Enter}3{Enter}Pegel{Enter}dB{Enter}",
      "3o4{Enter}10{Enter}Strom{Enter}mA{Enter}",
      "4U2{Enter}5{Enter}ab{Backspace}c{Enter}xy{Esc}s{Enter}",
      "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}",
      "6xmM2{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}",
      "72{Enter}n{Enter}ws{Enter}sw{Enter}",
      "74{Enter}gn{Enter}bl{Enter}",
      "8500{Enter}300{Enter}3{Enter}3{Enter}bg{Enter}ws{Enter}",
      "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}",
      "0n",
      "{Enter}N7{Enter}",
      "{Enter}j",
      "0x",
      "{F1}x1u",
      "{F2}{F1}xx3",
  };
  for (const std::string& keys : scripts) {
    SCOPED_TRACE(keys);
    const auto paced = runScript(keys);
    ASSERT_TRUE(paced.ended);
    const std::vector<std::string> typed_ahead = {
        "{burst}" + keys + "{/burst}",
        "{wait 2}{burst}" + keys + "{/burst}",  // during the menu's first pause
        "{wait 6}{burst}" + keys + "{/burst}",  // during its second pause
    };
    for (const std::string& script : typed_ahead) {
      const auto run = runScript(script);
      ASSERT_TRUE(run.ended);
      EXPECT_TRUE(screenOf(run) == screenOf(paced)) << script;
      EXPECT_EQ(tonesHeard(run), tonesHeard(paced)) << script;
      EXPECT_EQ(run.program->axis.titleText, paced.program->axis.titleText);
      EXPECT_EQ(run.program->colours.gridColour, paced.program->colours.gridColour);
    }
  }
}

TEST(TypedAhead, AFloodOfKeysOnAFinishedSheetIsDiscardedWithTheKeyThatEndsIt) {
  // The sheet's wait ends on the first key and drops the rest, however
  // many (a short burst: main_menu_test); the menu then waits for a key.
  const std::string sheet = "3u5{Enter}4{Enter}T{Enter}H{Enter}";
  const auto menu = runScript(sheet + "x");
  const auto run = runScript(sheet + "{burst}" + repeat("1u7{Enter}", 40) + "{/burst}");
  EXPECT_TRUE(screenOf(run) == screenOf(menu));
  EXPECT_EQ(run.program->axis.yCount, 5);
}

TEST(TypedAhead, KeysBeyondTheKeyboardBufferAreLost) {
  // The keyboard holds 256 keys typed ahead, as a PC keyboard buffer does;
  // further keys are dropped.  Here the answer line is filled with 256
  // Tabs (which change no answer), so the 5 and Enter typed behind them
  // are lost and the count is what is typed next.
  const auto run = runScript("3u{burst}" + repeat("{Tab}", 256) +
                             "5{Enter}{/burst}7{Enter}4{Enter}T{Enter}H{Enter}");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.program->axis.yCount, 7);
  EXPECT_EQ(run.program->axis.xCount, 4);
  // Two Tabs fewer, and the 5 and its Enter fit.
  const auto fits = runScript("3u{burst}" + repeat("{Tab}", 254) +
                              "5{Enter}{/burst}4{Enter}T{Enter}H{Enter}");
  EXPECT_EQ(fits.program->axis.yCount, 5);
  EXPECT_EQ(fits.program->axis.xCount, 4);
}

}  // namespace
}  // namespace nb
