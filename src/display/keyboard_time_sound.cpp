// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard layer with its hot keys, the pause, and the tone queue.
#include <algorithm>
#include <cmath>
#include <exception>

#include "display/display.h"

namespace nb {

namespace {
// More keys than anyone types ahead; beyond it presses are dropped, as a
// PC keyboard buffer does, so key floods cannot grow memory.
constexpr std::size_t kKeyQueueCapacity = 256;
}  // namespace

Key keys::scanKey(int scan_code) {
  Key key(2, '\0');
  key[1] = static_cast<char>(scan_code);
  return key;
}

Display::Display(Backend& backend) : backend_(backend) {
  backend_.attach(frame_, *this);
}

void Display::keyPressed(const Key& key) {
  if (key.empty()) return;
  if (hotKeysArmed_ && (key == keys::kF1 || key == keys::kF2)) {
    hotPending_ |= key == keys::kF1 ? 1u : 2u;
    return;
  }
  if (keyQueue_.size() < kKeyQueueCapacity) keyQueue_.push_back(key);
}

void Display::armHotKeys() { hotKeysArmed_ = true; }

void Display::bindHotKey(int number, std::function<void()> handler) {
  if (number == 1 || number == 2) hotHandlers_[number - 1] = std::move(handler);
}

void Display::serveHotKeys() {
  // A page whose key is pressed again while it is shown is held back until
  // it has been left; the other page may open on top of it.
  for (;;) {
    int which = -1;
    for (int i = 0; i < 2; ++i) {
      const unsigned bit = 1u << i;
      if ((hotPending_ & bit) && !(hotActive_ & bit) && hotHandlers_[i]) {
        which = i;
        break;
      }
    }
    if (which < 0) return;
    const unsigned bit = 1u << which;
    hotPending_ &= ~bit;
    hotActive_ |= bit;
    struct Leave {
      unsigned& active;
      unsigned bit;
      ~Leave() { active &= ~bit; }
    } leave{hotActive_, bit};
    hotHandlers_[which]();
  }
}

Key Display::pollKey() {
  stepBoundary();
  if (keyQueue_.empty()) return Key();
  Key key = std::move(keyQueue_.front());
  keyQueue_.pop_front();
  return key;
}

bool Display::keyWaiting() {
  stepBoundary();
  return !keyQueue_.empty();
}

void Display::waitPass() {
  stepBoundary();
  backend_.present();
  backend_.waitUntil(backend_.nowTicks() + 1);
}

void Display::pause(float seconds) {
  const double ticks = roundHalfEven(static_cast<double>(seconds) * kTicksPerSecond);
  pauseTicks(ticks > 0 ? static_cast<std::int64_t>(std::fmin(ticks, 1e9)) : 0);
}

void Display::pauseTicks(std::int64_t ticks) {
  // A step boundary at every tick that passes: a help page opened here is
  // followed by the ticks that were still left.  The back end is asked for
  // all the ticks left at once: a real clock sleeps through them in one go
  // (and returns as soon as a key arrives), rather than waking every tick;
  // the headless clock lets one tick pass per call, so each of its ticks is
  // a step boundary as it always was.
  std::int64_t left = ticks;
  while (left > 0) {
    stepBoundary();
    const std::uint64_t from = backend_.nowTicks();
    backend_.present();
    backend_.waitUntil(from + static_cast<std::uint64_t>(left));
    const std::uint64_t passed = backend_.nowTicks() - from;
    left -= static_cast<std::int64_t>(std::min(passed, static_cast<std::uint64_t>(left)));
  }
}

void Display::playTone(float frequency_hz, std::int64_t duration_ticks) {
  stepBoundary();
  const double hz = roundHalfEven(frequency_hz);
  if (!(hz >= 37)) return;  // the speaker cannot sound lower tones
  const int whole_hz = static_cast<int>(std::fmin(hz, 1193182.0));
  const auto duration = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(duration_ticks, 0, 65535));
  backend_.queueTone(whole_hz, duration);
}

void Display::endProgram() {
  // Queued tones are heard to their end before the run stops.
  backend_.present();
  while (backend_.nowTicks() < backend_.tonesEndTick()) {
    backend_.waitUntil(backend_.tonesEndTick());
  }
  // The program ended itself: after a sheet that is what a script wants;
  // before any, the exit question it ended at is worth a word.
  if (sheetFinished_) waitingAt_.clear();
  throw RunEnded{};
}

// Out of line: inlined, GCC 12 takes the short copies for overlapping ones
// (-Wrestrict).
void Display::setQuestionKeys(std::string_view letters) { questionKeys_.assign(letters); }

QuestionKeys::QuestionKeys(Display& display, std::string_view letters)
    : display_(display), previous_(display.questionKeys()) {
  display.setQuestionKeys(letters);
}

QuestionKeys::~QuestionKeys() { display_.setQuestionKeys(previous_); }

QuestionArea::QuestionArea(Display& display, const TextArea& area, bool losesWork)
    : display_(display),
      previous_(display.questionArea()),
      previousLosesWork_(display.questionLosesWork()) {
  display.setQuestionArea(area, losesWork);
}

QuestionArea::~QuestionArea() { display_.setQuestionArea(previous_, previousLosesWork_); }

WaitingAt::WaitingAt(Display& display, std::string_view place)
    : display_(display), previous_(display.waitingAt()),
      exceptions_(std::uncaught_exceptions()) {
  display.setWaitingAt(place);
}

WaitingAt::~WaitingAt() {
  // Left by the end of the run: the place is what the run ended at.
  if (std::uncaught_exceptions() > exceptions_) return;
  display_.setWaitingAt(previous_);
}

}  // namespace nb
