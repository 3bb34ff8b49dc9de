// SPDX-License-Identifier: GPL-2.0-or-later
// A started program on a back end that never waits, so a benchmark times the
// drawing routines alone, and the settings records filled as the dialogs
// would leave them.
#pragma once

#include <cstdint>
#include <string>

#include "axis_sheets/one_axis_dialog.h"
#include "axis_sheets/two_diagram_dialog.h"
#include "display/display.h"
#include "item_common/program.h"
#include "special_sheets/scope_sheet.h"

namespace nb::bench {

// Time passes at once: a wait returns at its deadline, no key ever comes
// from here (a benchmark queues the keys a routine waits for).
class InstantBackend : public Backend {
 public:
  void attach(const Frame&, KeySink&) override {}
  void present() override {}
  void waitUntil(std::uint64_t deadline_ticks) override {
    if (now_ < deadline_ticks) now_ = deadline_ticks;
  }
  void pump() override {}
  std::uint64_t nowTicks() override { return now_; }
  void queueTone(int, std::uint32_t) override {}
  std::uint64_t tonesEndTick() override { return now_; }

 private:
  std::uint64_t now_ = 0;
};

// The program after start-up: notes, text kit with its four fonts, hot keys
// armed, graphics mode.  The menu loop is not entered.
struct BenchProgram {
  BenchProgram();
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  InstantBackend backend;
  Display display{backend};
  Program program{display};
};

// The answers of an axis sheet dialog: placement key, counts, title and
// dimension text, with the title column the dialog derives.
struct OneAxisAnswers {
  std::string placementKey;
  float yCount, xCount;
  std::string title, dimension;
};
struct TwoDiagramAnswers {
  std::string upperPlacementKey, lowerPlacementKey;
  float upperYCount, upperXCount, lowerYCount, lowerXCount;
  std::string upperTitle, lowerTitle;
};

// Fills program.axis for menu item 1..4 with `answers`, as its dialog does.
void fillOneAxisSheet(Program& program, int item, const OneAxisAnswers& answers);
// Fills program.axis for menu item 5 or 6 with `answers`.
void fillTwoDiagramSheet(Program& program, int item, const TwoDiagramAnswers& answers);

}  // namespace nb::bench
