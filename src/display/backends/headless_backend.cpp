// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/headless_backend.h"

#include <algorithm>

#include "display/backends/png_snapshot.h"

namespace nb {

HeadlessBackend::HeadlessBackend(std::vector<ScriptItem> script,
                                 std::uint64_t idle_ticks, std::uint64_t max_ticks)
    : script_(std::move(script)), idleTicks_(idle_ticks), maxTicks_(max_ticks) {}

void HeadlessBackend::attach(const Frame& frame, KeySink& sink) {
  frame_ = &frame;
  sink_ = &sink;
}

void HeadlessBackend::waitUntil(std::uint64_t deadline_ticks) {
  // One tick per call: callers loop, and every tick is a moment at which the
  // script may press its next key.
  if (now_ < deadline_ticks) ++now_;
  feedScript();
  if (maxTicks_ != 0 && now_ >= maxTicks_) {
    budgetUsedUp_ = true;
    throw RunEnded{};
  }
  // Idle time counts from the last key taken (or from the end of a final
  // {wait N}); a key the program never takes does not hold the run open.
  const std::uint64_t idle_from = std::max(lastTakenTick_, readyTick_);
  if (scriptUsedUp() && now_ >= idle_from && now_ - idle_from >= idleTicks_) {
    throw RunEnded{};
  }
}

void HeadlessBackend::feedScript() {
  if (awaitingTake_) {
    if (!sink_->keyQueueEmpty()) return;  // a person waits for the program
    awaitingTake_ = false;
    lastTakenTick_ = now_;
  }
  while (next_ < script_.size() && now_ >= readyTick_) {
    const ScriptItem& item = script_[next_];
    ++next_;
    switch (item.kind) {
      case ScriptItem::Kind::kWait:
        readyTick_ = now_ + item.waitTicks;
        break;
      case ScriptItem::Kind::kShot: {
        std::string error;
        if (isPngShotPath(item.shotPath)) {
          if (!writeSnapshotPng(*frame_, item.shotPath, &error)) throw ShotFailed(error);
        } else if (!pageWriters_.shot) {
          throw ShotFailed("cannot write " + item.shotPath + ": no page export in this run");
        } else if (!pageWriters_.shot(*frame_, item.shotPath, error)) {
          throw ShotFailed(error);
        }
        break;
      }
      case ScriptItem::Kind::kPage: {
        std::string error;
        if (!pageWriters_.page) throw ShotFailed("{page}: no PDF document in this run");
        if (!pageWriters_.page(*frame_, error)) throw ShotFailed(error);
        break;
      }
      case ScriptItem::Kind::kPress:
        for (const Key& key : item.keys) sink_->keyPressed(key);
        awaitingTake_ = true;
        return;  // one press (or burst) per moment
    }
  }
}

void HeadlessBackend::queueTone(int frequency_hz, std::uint32_t duration_ticks) {
  const std::uint64_t start = std::max(now_, tonesEnd_);
  tonesEnd_ = start + duration_ticks;
  if (duration_ticks > 0) toneLog_.push_back(ToneRecord{start, frequency_hz, duration_ticks});
}

std::string HeadlessBackend::toneLogText() const {
  std::string text;
  for (const ToneRecord& tone : toneLog_) {
    text += std::to_string(tone.startTick) + " " + std::to_string(tone.frequencyHz) +
            " " + std::to_string(tone.durationTicks) + "\n";
  }
  return text;
}

}  // namespace nb
