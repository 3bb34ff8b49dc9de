// SPDX-License-Identifier: GPL-2.0-or-later
// The headless back end: a virtual clock that advances only when the
// program lets time pass, keys from a script, snapshots, and a tone log.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/backends/key_script.h"

namespace nb {

struct ToneRecord {
  std::uint64_t startTick;
  int frequencyHz;
  std::uint32_t durationTicks;
};

// A {shot FILE} or {page} that could not be written; ends the run with
// status 1.
struct ShotFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the screens go that are pages, not PNG snapshots.  The back ends
// know only the display model, so the shell hands these in (wired to the
// page export).  Each returns false and sets `error` on failure.
struct PageWriters {
  // {shot FILE} whose FILE is not a .png.
  std::function<bool(const Frame& frame, const std::string& path, std::string& error)> shot;
  // {page}: the screen as the next page of the run's PDF.
  std::function<bool(const Frame& frame, std::string& error)> page;
};

class HeadlessBackend : public Backend {
 public:
  // The run ends once the script is used up and `idle_ticks` pass without
  // a key being taken, or after `max_ticks` in all (0 = no limit).
  HeadlessBackend(std::vector<ScriptItem> script, std::uint64_t idle_ticks,
                  std::uint64_t max_ticks = 0);

  // Page shots and {page} fail the run (ShotFailed) until these are set.
  void setPageWriters(PageWriters writers) { pageWriters_ = std::move(writers); }

  void attach(const Frame& frame, KeySink& sink) override;
  void present() override {}
  void waitUntil(std::uint64_t deadline_ticks) override;
  void pump() override {}
  std::uint64_t nowTicks() override { return now_; }
  void queueTone(int frequency_hz, std::uint32_t duration_ticks) override;
  std::uint64_t tonesEndTick() override { return tonesEnd_; }

  const std::vector<ToneRecord>& toneLog() const { return toneLog_; }
  // The tone log as text: "START_TICK FREQUENCY_HZ DURATION_TICKS" lines.
  std::string toneLogText() const;
  bool scriptUsedUp() const { return next_ >= script_.size(); }
  // True when the run ended because `max_ticks` passed.
  bool tickBudgetUsedUp() const { return budgetUsedUp_; }

 private:
  void feedScript();

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  std::uint64_t idleTicks_;
  std::uint64_t maxTicks_;
  const Frame* frame_ = nullptr;
  KeySink* sink_ = nullptr;
  std::uint64_t now_ = 0;
  std::uint64_t readyTick_ = 0;    // a {wait N} holds the script until then
  bool awaitingTake_ = false;      // the last pressed key is still queued
  bool budgetUsedUp_ = false;
  std::uint64_t lastTakenTick_ = 0;
  std::uint64_t tonesEnd_ = 0;
  std::vector<ToneRecord> toneLog_;
  PageWriters pageWriters_;
};

}  // namespace nb
