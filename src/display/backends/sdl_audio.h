// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker: square-wave tones played one after another by SDL audio.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

namespace nb {

class SdlSpeaker {
 public:
  // Opens the audio device; without one, the dummy driver keeps the timing
  // and the run is silent.  Never throws.
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Appends a tone (frequency 0 or below: a rest) after those queued.
  void queue(int frequency_hz, std::uint32_t duration_ticks, std::uint64_t now_tick);
  // Tick by which every queued tone will have played.
  std::uint64_t endTick(std::uint64_t now_tick);
  // Waits until everything queued has been heard (before closing).
  void drain();
  // Drops every queued tone at once (the run was ended from outside).
  void silence();

 private:
  struct Tone {
    std::uint32_t phaseStep;  // 0: a rest
    std::int64_t endSample;   // on the timeline, exclusive
  };
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);
  void fill(std::int16_t* out, int count);
  bool busyLocked() const;

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  // Guarded by the device lock: the callback reads and pops them.
  std::deque<Tone> tones_;
  std::int64_t played_ = 0;  // samples of the current timeline
  std::uint32_t phase_ = 0;
  // The timeline starts when a tone is queued onto an idle speaker.
  std::uint64_t startTick_ = 0;
  std::uint64_t queuedTicks_ = 0;
  bool everQueued_ = false;
};

}  // namespace nb
