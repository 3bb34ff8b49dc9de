// SPDX-License-Identifier: GPL-2.0-or-later
// Leaving the program: the opening cue, the red question with its Enter
// symbol, the blinking mark, and the decision, through the whole program on
// the headless back end and its tone log.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

struct Tone {
  std::uint64_t start;
  int hz;
  std::uint32_t ticks;
  bool operator==(const Tone&) const = default;
};

std::vector<Tone> tonesOf(const HeadlessRun& run) {
  std::vector<Tone> tones;
  std::istringstream in(run.tones());
  Tone t{};
  while (in >> t.start >> t.hz >> t.ticks) tones.push_back(t);
  return tones;
}

// The cues as they sound from `start` on, each note right after the last.
std::vector<Tone> cueFrom(std::uint64_t start, std::initializer_list<std::pair<int, int>> notes) {
  std::vector<Tone> tones;
  for (auto [hz, ticks] : notes) {
    tones.push_back(Tone{start, hz, static_cast<std::uint32_t>(ticks)});
    start += static_cast<std::uint64_t>(ticks);
  }
  return tones;
}
std::vector<Tone> openingCue(std::uint64_t start) {
  return cueFrom(start, {{698, 3}, {440, 3}, {1046, 5}});
}
std::vector<Tone> closingCue(std::uint64_t start) {
  return cueFrom(start, {{1046, 3}, {440, 3}, {698, 5}});
}
std::vector<Tone> joined(std::vector<Tone> a, const std::vector<Tone>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int countColour(const Frame& f, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += f.at(x, y) == colour;
  }
  return n;
}
int countColour(const HeadlessRun& run, int left, int top, int right, int bottom, int colour) {
  return countColour(run.display->frame(), left, top, right, bottom, colour);
}

// The program ends itself only through endProgram, which returns once the
// queued tones have played; a run the headless runner stops for idleness
// ends long after them.
bool programEnded(const HeadlessRun& run) {
  return run.ended && run.backend->nowTicks() == run.backend->tonesEndTick();
}

// On the menu, a key given as the menu key is taken at tick 8 and answered
// at tick 16, when the opening cue starts.
constexpr std::uint64_t kCueStart = 16;

TEST(ExitConfirmation, YesPlaysTheClosingCueRightAfterTheOpeningCueAndEnds) {
  struct Case {
    const char* script;
  } cases[] = {{"{Enter}{Enter}"}, {"0{Enter}"}, {"0j"}, {"xJ"}, {"{F3}j"}, {"{burst}0j{/burst}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto run = runScript(c.script);
    EXPECT_TRUE(programEnded(run));
    const auto tones = tonesOf(run);
    ASSERT_EQ(tones.size(), 6u);
    const std::uint64_t t = tones[0].start;
    EXPECT_EQ(t, kCueStart);
    // The answer, typed ahead, is taken by the first pass (ticks t..t+8),
    // so the closing cue follows the opening cue without a gap...
    EXPECT_EQ(tones, joined(openingCue(t), closingCue(t + 11)));
    // ...and the program ends once it has played.
    EXPECT_EQ(run.backend->nowTicks(), t + 22);
    // The mark was erased when the wait ended; the question stays.
    EXPECT_EQ(countColour(run, 556, 430, 638, 462, 4), 0);
    EXPECT_GT(countColour(run, 50, 439, 555, 454, 4), 100);
  }
}

TEST(ExitConfirmation, OtherKeysEndAtOnceAfterTheOpeningCueWithoutTheClosingCue) {
  for (const char* script : {"0x", "0{Esc}", "0{F3}", "0{F10}", "0{F12}", "0{Up}", "0{Space}",
                             "01", "00", "0k", "0{Backspace}", "{Enter}{Tab}"}) {
    SCOPED_TRACE(script);
    const auto run = runScript(script);
    EXPECT_TRUE(programEnded(run));
    EXPECT_EQ(tonesOf(run), openingCue(kCueStart));
    // The first pass ends at t + 8; the end waits for the cue to finish.
    EXPECT_EQ(run.backend->nowTicks(), kCueStart + 11);
  }
}

TEST(ExitConfirmation, KeyPressedWhileTheCuePlaysIsTakenByTheNextPass) {
  // "j" comes 3 ticks into the cue, after the first pass took its key
  // (none): the second pass takes it at t + 8 and decides at t + 16; the
  // closing cue starts then, after the opening cue, and plays in full.
  const auto run = runScript("0{wait 10}j");
  EXPECT_TRUE(programEnded(run));
  EXPECT_EQ(tonesOf(run), joined(openingCue(kCueStart), closingCue(kCueStart + 16)));
  EXPECT_EQ(run.backend->nowTicks(), kCueStart + 27);
}

TEST(ExitConfirmation, NoReturnsToTheFreshMenuAndTheCycleGoesOn) {
  const auto menu = runScript("");
  for (const char* script : {"0n", "{Enter}N"}) {
    SCOPED_TRACE(script);
    const auto run = runScript(script);
    EXPECT_FALSE(programEnded(run));
    EXPECT_EQ(tonesOf(run), openingCue(kCueStart));
    // The menu is drawn from scratch: the question is gone and every pixel
    // but the blinking mark is the menu's.
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (y >= 112 && y < 128 && x >= 328 && x < 336) continue;  // row 8, column 42
        ASSERT_EQ(run.pixel(x, y), menu.pixel(x, y)) << x << "," << y;
      }
    }
    EXPECT_EQ(run.display->frame().backgroundCode, 63);
    EXPECT_EQ(run.display->currentColour(), 8);
  }
  // The question can be asked again, and answered differently.
  const auto again = runScript("0n0j");
  EXPECT_TRUE(programEnded(again));
  const auto tones = tonesOf(again);
  ASSERT_EQ(tones.size(), 9u);
  EXPECT_EQ(std::vector<Tone>(tones.begin(), tones.begin() + 3), openingCue(kCueStart));
  EXPECT_EQ(std::vector<Tone>(tones.begin() + 3, tones.end()),
            joined(openingCue(tones[3].start), closingCue(tones[3].start + 11)));
}

TEST(ExitConfirmation, QuestionAndEnterSymbolStandInRedInTheLowerArea) {
  // No answer: the run ends while the question waits.
  const auto run = runScript("0");
  EXPECT_FALSE(programEnded(run));
  const Frame& f = run.display->frame();
  // Red only in the rows of the 12-row cells at y 439..443 (the pieces of
  // the Enter symbol stand 1 higher and 3 lower than the question).
  EXPECT_EQ(countColour(f, 0, 0, 639, 438, 4), 0);
  EXPECT_EQ(countColour(f, 0, 455, 639, 479, 4), 0);
  // From x 50 on; the question's own "?" at x 480 is the last thing in red
  // before the mark at x 560.
  EXPECT_EQ(countColour(f, 0, 439, 49, 454, 4), 0);
  EXPECT_GT(countColour(f, 50, 439, 60, 454, 4), 0);
  EXPECT_GT(countColour(f, 480, 439, 490, 454, 4), 0);
  EXPECT_EQ(countColour(f, 495, 439, 555, 454, 4), 0);
  // The six blanks after "j oder" span x 420..449; the Enter symbol fills
  // them from x 425: the arrowhead at 425, "─" at 429, "┘" at 435.
  EXPECT_EQ(countColour(f, 420, 439, 424, 454, 4), 0);
  EXPECT_GT(countColour(f, 425, 443, 428, 454, 4), 0);
  EXPECT_EQ(countColour(f, 425, 439, 428, 442, 4), 0);  // the arrowhead from y 443
  EXPECT_GT(countColour(f, 435, 439, 449, 450, 4), 0);
  // Everything else in the lower area is the white of the blanking.
  const int area = 638 * 123;
  EXPECT_EQ(countColour(f, 1, 340, 638, 462, 15) + countColour(f, 1, 340, 638, 462, 4), area);
}

TEST(ExitConfirmation, NoKeepsTheSettingsOfTheItems) {
  // A sheet of item 7 (four screens, dark blue, brown grid), back on the
  // menu, then the question answered with n.
  const std::string first = "74{Enter}bl{Enter}or{Enter}x";
  const auto before = runScript(first);
  const auto after = runScript(first + "0n");
  EXPECT_EQ(after.cellText(17, 3, 8), "    ENDE");
  EXPECT_EQ(after.program->scope.screenCount, before.program->scope.screenCount);
  EXPECT_EQ(after.program->scope.arrangement, before.program->scope.arrangement);
  EXPECT_EQ(after.program->colours.sheetBackground, 8);
  EXPECT_EQ(after.program->colours.gridColour, 6);
  // Run again with empty colour answers, which keep the earlier colours:
  // the same sheet as the first time.
  const auto sheet = runScript("74{Enter}bl{Enter}or{Enter}");
  const auto again = runScript(first + "0n74{Enter}{Enter}{Enter}");
  EXPECT_EQ(again.display->frame().pixels, sheet.display->frame().pixels);
  EXPECT_EQ(again.display->frame().backgroundCode, 8);
}

// The fonts as the program registers them, on a fresh display.
struct ReferenceText {
  ReferenceText() {
    program.text.startTextKit();
    for (int slot : {31, 32, 34, 35}) program.text.registerFont(slot, *builtinFont(slot));
    t.display.setGraphicsMode();
  }
  test::TestDisplay t;
  Program program{t.display};
};

TEST(ExitConfirmation, QuestionIsExactlyItsTextsAtTheirPlaces) {
  ReferenceText ref;
  ref.t.display.fillBox(1, 340, 638, 462, 15);
  TextKit& text = ref.program.text;
  text.drawFontText(440, 50, 4, 31, 1,
                    cp437("=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? "));
  text.drawFontText(443, 425, 4, 31, 1, "\x07");
  text.drawFontText(440, 429, 4, 31, 1, cp437("─"));
  text.drawFontText(439, 435, 4, 31, 1, cp437("┘"));
  const auto run = runScript("0");
  int differing = 0;
  for (int y = 340; y <= 462; ++y) {
    for (int x = 1; x <= 555; ++x) differing += run.pixel(x, y) != ref.t.display.frame().at(x, y);
  }
  EXPECT_EQ(differing, 0);
}

// The headless program with an eye on every tick: what the mark area shows
// whenever time passes.
class WatchingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void attach(const Frame& frame, KeySink& sink) override {
    frame_ = &frame;
    HeadlessBackend::attach(frame, sink);
  }
  void waitUntil(std::uint64_t deadline) override {
    std::vector<int> red;
    for (int y = 430; y <= 462; ++y) {
      for (int x = 556; x <= 638; ++x) {
        if (frame_->at(x, y) == 4) red.push_back(y * 640 + x);
      }
    }
    marks.push_back(red);
    bandBlank.push_back(countColour(*frame_, 1, 341, 555, 462, 15) == 555 * 122);
    try {
      HeadlessBackend::waitUntil(deadline);
    } catch (const RunEnded&) {
      stoppedIdle = true;  // the runner, not the program, ended the run
      throw;
    }
  }
  bool stoppedIdle = false;
  std::vector<std::vector<int>> marks;  // red pixels of the mark, per tick
  std::vector<bool> bandBlank;          // the band left of the mark all white

 private:
  const Frame* frame_ = nullptr;
};

struct WatchedRun {
  std::unique_ptr<WatchingBackend> backend;
  std::unique_ptr<Display> display;
  std::unique_ptr<Program> program;
  bool programEnded = false;
};

WatchedRun runWatched(const std::string& script) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_TRUE(parseKeyScript(script, items, error)) << error;
  WatchedRun run;
  run.backend = std::make_unique<WatchingBackend>(std::move(items), 182, 20000);
  run.display = std::make_unique<Display>(*run.backend);
  run.program = std::make_unique<Program>(*run.display);
  try {
    startProgram(*run.program);
  } catch (const RunEnded&) {
    run.programEnded = !run.backend->stoppedIdle;
  }
  return run;
}

TEST(ExitConfirmation, MarkBlinksAtX560AndIsErasedBetween) {
  const auto run = runWatched("0");
  const auto& marks = run.backend->marks;
  // From the cue on, each pass shows "?" for 4 ticks, then "¿" for 4.
  ASSERT_GT(marks.size(), kCueStart + 40);
  const auto& question = marks[kCueStart];
  const auto& turned = marks[kCueStart + 4];
  EXPECT_FALSE(question.empty());
  EXPECT_FALSE(turned.empty());
  EXPECT_NE(question, turned);
  for (std::uint64_t tick = kCueStart; tick < kCueStart + 40; ++tick) {
    const bool first_half = (tick - kCueStart) % 8 < 4;
    EXPECT_EQ(marks[tick], first_half ? question : turned) << tick;
  }
  // The mark stands from x 560 inside its 12-row cell at y 440.
  for (int p : question) {
    EXPECT_GE(p % 640, 560);
    EXPECT_GE(p / 640, 440);
    EXPECT_LE(p / 640, 451);
  }
  // The mark is "?" and "¿" of slot 31 at (560, 440).
  for (const char* mark : {"?", "¿"}) {
    ReferenceText ref;
    ref.program.text.drawFontText(440, 560, 4, 31, 0, cp437(mark));
    std::vector<int> want;
    for (int y = 430; y <= 462; ++y) {
      for (int x = 556; x <= 638; ++x) {
        if (ref.t.display.frame().at(x, y) == 4) want.push_back(y * 640 + x);
      }
    }
    EXPECT_EQ(std::string(mark) == "?" ? question : turned, want) << mark;
  }
  // Before the question nothing is red there.
  for (std::uint64_t tick = 0; tick < kCueStart; ++tick) EXPECT_TRUE(marks[tick].empty()) << tick;
}

TEST(ExitConfirmation, HelpPageOverTheQuestionLeavesTheMarkBlinking) {
  // F1 comes 3 ticks into the question's wait.  The page covers the band
  // (question and Enter symbol included); the key that leaves it is
  // swallowed, the band stays white and the mark blinks on.
  const auto shown = runScript("0{wait 10}{F1}");
  EXPECT_FALSE(programEnded(shown));
  EXPECT_EQ(countColour(shown, 0, 0, 639, 479, 4), 0);
  EXPECT_GT(countColour(shown, 1, 346, 638, 354, 8), 100);  // page 1's first line

  const auto run = runWatched("0{wait 10}{F1}x");
  EXPECT_FALSE(run.programEnded);
  const auto& marks = run.backend->marks;
  const auto& blank = run.backend->bandBlank;
  // Find where the page was left: from then on the band left of the mark
  // is white, and the mark keeps coming back.
  std::size_t left_at = 0;
  for (std::size_t i = marks.size(); i-- > 0;) {
    if (!blank[i]) {
      left_at = i + 1;
      break;
    }
  }
  ASSERT_GT(left_at, kCueStart);
  int shown_ticks = 0;
  for (std::size_t i = left_at; i < marks.size(); ++i) shown_ticks += !marks[i].empty();
  EXPECT_GT(shown_ticks, 100);
  EXPECT_EQ(run.backend->toneLogText(), "16 698 3\n19 440 3\n22 1046 5\n");
  EXPECT_EQ(tonesOf(shown), openingCue(kCueStart));

  // The next key is the question's answer.
  const auto yes = runScript("0{wait 10}{F1}xj");
  EXPECT_TRUE(programEnded(yes));
  const auto tones = tonesOf(yes);
  ASSERT_EQ(tones.size(), 6u);
  EXPECT_EQ(std::vector<Tone>(tones.begin(), tones.begin() + 3), openingCue(kCueStart));
  EXPECT_EQ(tones[3].hz, 1046);
  const auto no = runScript("0{wait 10}{F2}yn");
  EXPECT_FALSE(programEnded(no));
  EXPECT_EQ(no.cellText(17, 3, 8), "    ENDE");
}

TEST(SoundCues, NoteTableHoldsTheStoredFrequenciesAndTonesSoundTheNearestHertz) {
  const auto run = runScript("");
  EXPECT_EQ(run.program->notes.a4, 440.0f);
  EXPECT_EQ(run.program->notes.f5, 698.46f);
  EXPECT_EQ(run.program->notes.c6, 1046.5f);
  test::TestDisplay t;
  struct Case {
    float hz;
    int sounded;
  } cases[] = {{440.0f, 440}, {698.46f, 698}, {1046.5f, 1046}, {1047.5f, 1048}, {37.0f, 37}};
  for (const Case& c : cases) t.display.playTone(c.hz, 3);
  t.display.playTone(36.4f, 3);  // below the speaker's range: refused
  ASSERT_EQ(t.backend.tones.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(t.backend.tones[i].frequencyHz, cases[i].sounded);
}

}  // namespace
}  // namespace nb
