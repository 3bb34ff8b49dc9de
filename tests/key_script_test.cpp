// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts of the headless runner: parsing and pacing.
#include <gtest/gtest.h>

#include "support/test_display.h"

namespace nb {
namespace {

// Parses a script that has to be valid. A function that returns a value cannot use ASSERT, so a
// failed parse is reported and the items are still handed back; check their number before indexing
// into them.
std::vector<ScriptItem> parse(const std::string& script) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_TRUE(parseKeyScript(script, items, error)) << error;
  return items;
}

TEST(KeyScript, CharactersNamedKeysAndItems) {
  // Ten items come out: {{ stands for one literal brace and the third brace opens {Space}, the
  // line break adds no item, and the whole burst counts as one item holding both of its keys.
  const auto items = parse("aÄ{Enter}{F1}{F12}{{{Space}\n{wait 5}{shot x.png}{burst}12{/burst}");
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[0].keys[0], "a");
  EXPECT_EQ(items[1].keys[0], "\x8e");  // Ä in code page 437
  EXPECT_EQ(items[2].keys[0], "\r");
  EXPECT_EQ(items[3].keys[0], keys::scanKey(59));
  EXPECT_EQ(items[4].keys[0], keys::scanKey(134));
  EXPECT_EQ(items[5].keys[0], "{");
  EXPECT_EQ(items[6].keys[0], " ");
  EXPECT_EQ(items[7].kind, ScriptItem::Kind::kWait);
  EXPECT_EQ(items[7].waitTicks, 5u);
  EXPECT_EQ(items[8].shotPath, "x.png");
  EXPECT_EQ(items[9].keys, (std::vector<Key>{"1", "2"}));
  const auto pages = parse("1{page}{shot a.pdf}");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].kind, ScriptItem::Kind::kPage);
  EXPECT_EQ(pages[2].kind, ScriptItem::Kind::kShot);
  EXPECT_EQ(pages[2].shotPath, "a.pdf");
  const auto umlauts = parse("äöüÖÜß");
  const char expected[] = {'\x84', '\x94', '\x81', '\x99', '\x9a', '\xe1'};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(umlauts[i].keys[0], std::string(1, expected[i]));
}

TEST(KeyScript, MalformedScriptsNameWhatAndWhere) {
  struct Case {
    const char* script;
    const char* message_part;
  } cases[] = {
      {"ab{Foo}", "character 3: unknown key name {Foo}"},
      {"{Enter", "'{' without '}'"},
      {"€", "no code page 437 code"},
      {"{wait x}", "whole number"},
      {"{burst}a", "{burst} without {/burst}"},
      {"{/burst}", "without {burst}"},
      {"{burst}{wait 1}{/burst}", "inside {burst}"},
      {"{burst}a{page}{/burst}", "{page} inside {burst}"},
      {"{page 2}", "unknown key name {page 2}"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(parseKeyScript(c.script, items, error)) << c.script;
    // Looks for a part of the message, so the wording around it may change. Positions count from
    // 1: in ab{Foo} the opening brace is character 3.
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.script << ": " << error;
  }
}

TEST(KeyScript, ShotsEndingInPngAreSnapshots) {
  for (const char* png : {"a.png", "dir/b.PNG", ".png", "x.pdf.png"}) {
    EXPECT_TRUE(isPngShotPath(png)) << png;
  }
  // The dot belongs to the ending, so png and a_png do not count, and what matters is the last
  // ending: a.png.pdf is a page, x.pdf.png a snapshot.
  for (const char* page : {"a.pdf", "a.svg", "a.ps", "png", "a.png.pdf", "a_png", ""}) {
    EXPECT_FALSE(isPngShotPath(page)) << page;
  }
}

TEST(HeadlessPacing, EachKeyWaitsUntilTheOneBeforeWasTaken) {
  HeadlessBackend backend(parse("ab{wait 3}c"), 10);
  Display display(backend);
  std::vector<std::pair<std::uint64_t, Key>> taken;
  try {
    for (int pass = 0; pass < 100; ++pass) {
      // Pass n arrives at tick n + 1, so the odd passes poll at ticks 2, 4, 6 and 8. The poll at 6
      // finds the queue empty, as c is still held back by its wait. RunEnded leaves the loop well
      // before the 100 passes are used up.
      backend.waitUntil(backend.nowTicks() + 1);
      if (pass % 2 == 1) {  // the program takes a key only every other tick
        const Key key = display.pollKey();
        if (!key.empty()) taken.emplace_back(backend.nowTicks(), key);
      }
    }
  } catch (const RunEnded&) {
  }
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0], (std::pair<std::uint64_t, Key>{2, "a"}));
  EXPECT_EQ(taken[1], (std::pair<std::uint64_t, Key>{4, "b"}));
  // c: b taken at 4, seen at 5, then 3 more ticks pass -> pressed at 8.
  EXPECT_EQ(taken[2], (std::pair<std::uint64_t, Key>{8, "c"}));
  EXPECT_LE(backend.nowTicks(), 20u);  // ended by the idle ticks
}

}  // namespace
}  // namespace nb
