// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/sdl_audio.h"

#include <cmath>
#include <cstdio>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define NETZBOGEN_QUIET_STDERR 1
#endif

#include "display/backend.h"

namespace nb {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 512;
constexpr std::int16_t kAmplitude = 6000;

// Lock that is a no-op without a device (then nothing runs concurrently).
class AudioLock {
 public:
  explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~AudioLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Silences standard error while it lives: ALSA prints several lines of
// complaints when a machine has no sound card, which is normal here.
class QuietStandardError {
 public:
  QuietStandardError() {
#ifdef NETZBOGEN_QUIET_STDERR
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStandardError() {
#ifdef NETZBOGEN_QUIET_STDERR
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
#endif
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlSpeaker::SdlSpeaker() {
  const QuietStandardError quiet;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::callback;
  wanted.userdata = this;
  auto open = [&] {
    SDL_AudioSpec obtained{};
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  };
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_) device_ = open();
  if (device_ == 0) {
    // No sound card: the dummy driver consumes samples in real time, so
    // tones still take their time.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) device_ = open();
  }
  if (device_) SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::queue(int frequency_hz, std::uint32_t duration_ticks,
                       std::uint64_t now_tick) {
  if (duration_ticks == 0) return;
  AudioLock lock(device_);
  const bool idle = device_ ? !busyLocked()
                            : now_tick >= startTick_ + queuedTicks_;
  if (idle) {
    tones_.clear();
    played_ = 0;
    phase_ = 0;
    startTick_ = now_tick;
    queuedTicks_ = 0;
  }
  queuedTicks_ += duration_ticks;
  everQueued_ = true;
  if (!device_) return;
  // Ends from the running total, so rounding never accumulates.
  const auto end = static_cast<std::int64_t>(
      std::llround(static_cast<double>(queuedTicks_) * kRate / kTicksPerSecond));
  std::uint32_t step = 0;
  if (frequency_hz > 0 && frequency_hz < kRate / 2) {
    step = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(frequency_hz) << 32) / kRate);
  }
  tones_.push_back(Tone{step, end});
}

std::uint64_t SdlSpeaker::endTick(std::uint64_t now_tick) {
  AudioLock lock(device_);
  if (device_ && !busyLocked()) return now_tick;
  const std::uint64_t end = startTick_ + queuedTicks_;
  return end > now_tick ? end : now_tick;
}

bool SdlSpeaker::busyLocked() const {
  return !tones_.empty() && played_ < tones_.back().endSample;
}

void SdlSpeaker::drain() {
  if (!device_ || !everQueued_) return;
  // Bounded, should the device stall: what is queued plus a second.
  std::int64_t left;
  {
    AudioLock lock(device_);
    left = busyLocked() ? tones_.back().endSample - played_ : 0;
  }
  const Uint64 give_up = SDL_GetTicks64() + 1000 + left * 1000 / kRate;
  for (;;) {
    {
      AudioLock lock(device_);
      if (!busyLocked()) break;
    }
    if (SDL_GetTicks64() > give_up) break;
    SDL_Delay(5);
  }
  // "Empty" is about one buffer ahead of what is heard.
  SDL_Delay(2 * kBufferSamples * 1000 / kRate + 5);
}

void SdlSpeaker::silence() {
  AudioLock lock(device_);
  tones_.clear();
  everQueued_ = false;
}

void SDLCALL SdlSpeaker::callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                       bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlSpeaker::fill(std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    while (!tones_.empty() && played_ >= tones_.front().endSample) {
      tones_.pop_front();
      phase_ = 0;  // each tone starts on a fresh rising half
    }
    if (tones_.empty()) {
      out[i] = 0;
      continue;
    }
    const Tone& tone = tones_.front();
    if (tone.phaseStep == 0) {
      out[i] = 0;
    } else {
      out[i] = phase_ < 0x80000000u ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += tone.phaseStep;
    }
    ++played_;
  }
}

}  // namespace nb
