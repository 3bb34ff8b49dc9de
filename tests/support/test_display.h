// SPDX-License-Identifier: GPL-2.0-or-later
// Small fixtures for tests: a display on a back end that does nothing, a
// scripted back end, pixel checks, and a runner for the headless program.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/png_snapshot.h"
#include "display/display.h"
#include "item_common/program.h"

namespace nb::test {

// A back end whose clock advances one tick per wait; tests press keys with
// display.keyPressed, or put them into `typing` to have them pressed one
// per tick as time passes.
class QuietBackend : public Backend {
 public:
  void attach(const Frame& frame, KeySink& sink) override {
    frame_ = &frame;
    sink_ = &sink;
  }
  void present() override {}
  void waitUntil(std::uint64_t deadline) override {
    if (now < deadline) ++now;
    if (!typing.empty()) {
      sink_->keyPressed(typing.front());
      typing.pop_front();
    }
    if (now > tickLimit) throw RunEnded{};
  }
  void pump() override {}
  std::uint64_t nowTicks() override { return now; }
  void queueTone(int hz, std::uint32_t ticks) override {
    tones.push_back(ToneRecord{std::max(now, tonesEnd), hz, ticks});
    tonesEnd = std::max(now, tonesEnd) + ticks;
  }
  std::uint64_t tonesEndTick() override { return tonesEnd; }

  std::uint64_t now = 0;
  std::uint64_t tonesEnd = 0;
  std::uint64_t tickLimit = 1000000;  // a runaway wait ends the test
  std::vector<ToneRecord> tones;
  std::deque<Key> typing;

 private:
  const Frame* frame_ = nullptr;
  KeySink* sink_ = nullptr;
};

struct TestDisplay {
  QuietBackend backend;
  Display display{backend};
};

inline int pixelAt(const Display& display, int x, int y) {
  return display.frame().at(x, y);
}

// A whole program on the headless back end with a key script, run in this
// process from start-up to its end.
struct HeadlessRun {
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Display> display;
  std::unique_ptr<Program> program;
  bool ended = false;

  int pixel(int x, int y) const { return display->frame().at(x, y); }
  // The code page 437 character shapes are not compared here; cellText
  // reads which character a grid cell shows by matching the cell font.
  std::string cellText(int row, int column, int length) const;
  std::string tones() const { return backend->toneLogText(); }
  // True when the screen shows the white main menu (its texts in place).
  bool onMenu() const;
};

// Whether the cells from (row, column) show `expected` (UTF-8), with a
// message naming what they show instead.
::testing::AssertionResult showsAt(const HeadlessRun& run, int row, int column,
                                   const std::string& expected);

// Runs the program with `script` (key script syntax of the runner) and
// `idle_ticks`; fails the calling test on a malformed script.
HeadlessRun runScript(const std::string& script, std::uint64_t idle_ticks = 182);
// The same with `setup` applied to the program before it starts (options
// of the command line, such as the further chart papers).
HeadlessRun runScript(const std::string& script, std::uint64_t idle_ticks,
                      const std::function<void(Program&)>& setup);

// Path of the netzbogen executable and of the source tree.
std::string binaryPath();
std::string sourcePath(const std::string& relative);

// Runs a shell command, returns its exit status; output into `output`.
int runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace nb::test
