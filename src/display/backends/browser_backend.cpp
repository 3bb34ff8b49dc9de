// SPDX-License-Identifier: GPL-2.0-or-later
// The browser back end: the page's clock, sleeping through Asyncify until a
// deadline or a key, presenting into the canvas, WebAudio tones, downloads.
// The JavaScript halves of these calls live here too; the page (web/) only
// loads the program and routes key events to nb_key_down.
#include "display/backends/browser_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <deque>
#include <string>

#include "display/backends/browser_keys.h"
#include "display/backends/png_snapshot.h"

// ---- The JavaScript side ---------------------------------------------------

// Finds the canvas and makes the one ImageData every present fills.
EM_JS(void, nb_js_attach, (), {
  const canvas = Module.canvas || document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const image = context.createImageData(640, 480);
  Module.nbScreen = {context: context, image: image,
                     pixels: new Uint32Array(image.data.buffer),
                     palette: new Uint32Array(16)};
  Module.frames = 0;
});

// Maps the colour numbers of the rectangle (left, top, width, height) of
// the 640 x 480 frame through the 16 palette entries (r, g, b bytes) into
// the canvas; only that rectangle is handed to the browser.  Then tells the
// page (Module.onFrame, when it set one).
EM_JS(void, nb_js_present, (const unsigned char* pixels, const unsigned char* rgb,
                            int left, int top, int width, int height), {
  const screen = Module.nbScreen;
  const palette = screen.palette;
  for (let i = 0; i < 16; ++i) {
    const r = HEAPU8[rgb + 3 * i], g = HEAPU8[rgb + 3 * i + 1], b = HEAPU8[rgb + 3 * i + 2];
    palette[i] = ((0xff << 24) | (b << 16) | (g << 8) | r) >>> 0;
  }
  const out = screen.pixels;
  for (let y = top; y < top + height; ++y) {
    const row = y * 640;
    for (let x = row + left, end = row + left + width; x < end; ++x) {
      out[x] = palette[HEAPU8[pixels + x] & 15];
    }
  }
  screen.context.putImageData(screen.image, 0, 0, left, top, width, height);
  if (Module.frames === 0) Module.firstFrameMs = performance.now();
  Module.frames += 1;
  if (Module.onFrame) Module.onFrame();
});

// Sleeps `ms` milliseconds, or until the page calls Module.nbWake() (a key
// arrived).  The program's whole stack waits through Asyncify meanwhile.
EM_JS(void, nb_js_sleep, (double ms), {
  Asyncify.handleSleep(wakeUp => {
    const timer = setTimeout(() => { Module.nbWake = null; wakeUp(); }, ms);
    Module.nbWake = () => { clearTimeout(timer); Module.nbWake = null; wakeUp(); };
  });
});

// Schedules a square wave on the audio clock right after the tones before
// it; returns the page time (ms) at which the queue will have played.
// Every scheduled tone is logged in Module.toneLog (audio-clock seconds).
EM_JS(double, nb_js_queue_tone, (int hz, double seconds), {
  const audio = Module.nbAudio || (Module.nbAudio = {context: null, end: 0, endMs: 0});
  if (!Module.toneLog) Module.toneLog = [];
  if (!audio.context) {
    try {
      audio.context = new AudioContext();
    } catch (e) {
      audio.context = null;
    }
  }
  const nowMs = performance.now();
  const context = audio.context;
  if (!context) {
    audio.endMs = Math.max(audio.endMs, nowMs) + seconds * 1000;
    return audio.endMs;
  }
  if (context.state === 'suspended' || audio.suspending) {
    // Resumed after a pending suspend, if one is under way.
    Promise.resolve(audio.suspending).then(() => context.resume());
  }
  const now = context.currentTime;
  // A margin, as currentTime may move on while this script runs.
  const start = Math.max(now + 0.02, audio.end);
  const stop = start + seconds;
  const oscillator = context.createOscillator();
  oscillator.type = 'square';
  oscillator.frequency.value = hz;
  const gain = context.createGain();
  gain.gain.value = 0.15;
  oscillator.connect(gain);
  gain.connect(context.destination);
  oscillator.start(start);
  oscillator.stop(stop);
  audio.end = stop;
  audio.endMs = nowMs + (stop - now) * 1000;
  Module.toneLog.push({hz: hz, start: start, stop: stop});
  // A running audio context keeps the browser's audio thread busy (a few
  // per cent of a core) even in silence: suspended once the queue has
  // played, resumed by the next tone.
  const suspendWhenPlayed = () => {
    const left = audio.end - context.currentTime;
    if (left > 0) {
      audio.suspendTimer = setTimeout(suspendWhenPlayed, left * 1000 + 100);
      return;
    }
    audio.suspending = context.suspend().catch(() => {}).then(() => { audio.suspending = null; });
  };
  clearTimeout(audio.suspendTimer);
  audio.suspendTimer = setTimeout(suspendWhenPlayed, (stop - now) * 1000 + 100);
  return audio.endMs;
});

// Offers the bytes as a download named grab_NN.png, numbered per page
// session.
EM_JS(void, nb_js_download_grab, (const unsigned char* bytes, int length), {
  let number = 1;
  try {
    number = Number(sessionStorage.getItem('netzbogenGrab') || '0') + 1;
    sessionStorage.setItem('netzbogenGrab', String(number));
  } catch (e) {
    number = (Module.nbGrabs = (Module.nbGrabs || 0) + 1);
  }
  const name = 'grab_' + String(number).padStart(2, '0') + '.png';
  const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'image/png'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  Module.lastGrab = name;
});

EM_JS(void, nb_js_ended, (), {
  if (Module.onProgramEnded) Module.onProgramEnded();
});

// Sleeps until the page calls Module.nbRestart() (its "Neu starten"); then
// tells it the program runs again (Module.onProgramRestarted).
EM_JS(void, nb_js_wait_restart, (), {
  Asyncify.handleSleep(wakeUp => {
    Module.nbRestart = () => {
      Module.nbRestart = null;
      if (Module.onProgramRestarted) Module.onProgramRestarted();
      wakeUp();
    };
  });
});

// ---- The C++ side ------------------------------------------------------------

namespace nb {
namespace {

// Longest single sleep, so a far deadline never overflows the arithmetic.
constexpr double kMaxSleepMs = 60'000;
// While the program draws without waiting, let the page paint and take
// keys this often.
constexpr double kYieldIntervalMs = 50;
// pump() reads the clock only every this many calls: it runs per step.
constexpr int kPumpCallsPerClockRead = 8;
// Keys that arrived before the program's next wait, at most.
constexpr std::size_t kMaxPendingKeys = 256;

class BrowserBackend;
BrowserBackend* activeBackend = nullptr;

class BrowserBackend final : public Backend {
 public:
  BrowserBackend() : startMs_(emscripten_get_now()), yieldedMs_(startMs_) {
    activeBackend = this;
  }
  ~BrowserBackend() override {
    if (activeBackend == this) activeBackend = nullptr;
  }
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;

  void attach(const Frame& frame, KeySink& sink) override {
    frame_ = &frame;
    sink_ = &sink;
    nb_js_attach();
  }

  void present() override {
    if (!frame_ || (shownOnce_ && frame_->version == shownVersion_)) return;
    const auto palette = framePalette(*frame_);
    // Only the rectangle that changed goes to the canvas: a blinking mark
    // must not cost a whole screen.
    int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
    if (shownOnce_ && palette == shownPalette_) {
      if (!changedRectangle(left, top, right, bottom)) {
        shownVersion_ = frame_->version;
        return;
      }
    }
    unsigned char rgb[16 * 3];
    for (int i = 0; i < 16; ++i) {
      rgb[3 * i] = palette[i].red;
      rgb[3 * i + 1] = palette[i].green;
      rgb[3 * i + 2] = palette[i].blue;
    }
    nb_js_present(frame_->pixels.data(), rgb, left, top, right - left + 1, bottom - top + 1);
    shown_ = frame_->pixels;
    shownPalette_ = palette;
    shownOnce_ = true;
    shownVersion_ = frame_->version;
  }

  void waitUntil(std::uint64_t deadline_ticks) override {
    for (;;) {
      present();
      if (deliverPending()) return;
      const double now = emscripten_get_now();
      const std::uint64_t now_ticks = ticksAt(now);
      if (now_ticks >= deadline_ticks) return;
      // Just past the tick's start, so one wake-up reaches it.
      const double wait_ms = std::min(msOfTick(deadline_ticks) + 0.5 - now, kMaxSleepMs);
      nb_js_sleep(std::max(wait_ms, 1.0));
      yieldedMs_ = emscripten_get_now();
    }
  }

  void pump() override {
    if (--pumpCountdown_ > 0) return;
    pumpCountdown_ = kPumpCallsPerClockRead;
    if (emscripten_get_now() < yieldedMs_ + kYieldIntervalMs) return;
    present();
    nb_js_sleep(0);
    yieldedMs_ = emscripten_get_now();
    deliverPending();
  }

  std::uint64_t nowTicks() override { return ticksAt(emscripten_get_now()); }

  void queueTone(int frequency_hz, std::uint32_t duration_ticks) override {
    if (duration_ticks == 0) return;
    tonesEndMs_ = nb_js_queue_tone(frequency_hz, duration_ticks / kTicksPerSecond);
  }

  std::uint64_t tonesEndTick() override {
    const std::uint64_t now = nowTicks();
    // The first tick at which the queue has played: rounded up.
    const std::uint64_t end = tickCeil(tonesEndMs_);
    return std::max(end, now);
  }

  // A key event from the page; returns what the page should do (see
  // nb_key_down).
  int keyDown(const browserkeys::KeyEvent& event) {
    const browserkeys::Action action = browserkeys::keyDown(event);
    switch (action.command) {
      case browserkeys::Command::None: return 0;
      case browserkeys::Command::Deliver:
        // Held beyond what anyone types ahead, as the display model's queue
        // is, so a key flood cannot grow memory.
        if (pending_.size() < kMaxPendingKeys) pending_.push_back(action.key);
        return 1;
      case browserkeys::Command::Grab:
        grab();
        return 2;
      case browserkeys::Command::ToggleFullscreen: return 3;
      case browserkeys::Command::Print: return 4;
    }
    return 0;
  }

  // Keys that arrived but the program has not taken yet (0 or more).
  int keysWaiting() const {
    const bool queued = sink_ != nullptr && !sink_->keyQueueEmpty();
    return static_cast<int>(pending_.size()) + (queued ? 1 : 0);
  }

 private:
  std::uint64_t ticksAt(double ms) const {
    const double elapsed = ms - startMs_;
    return elapsed <= 0 ? 0 : static_cast<std::uint64_t>(elapsed * kTicksPerSecond / 1000);
  }
  std::uint64_t tickCeil(double ms) const {
    const double ticks = (ms - startMs_) * kTicksPerSecond / 1000;
    if (ticks <= 0) return 0;
    const auto whole = static_cast<std::uint64_t>(ticks);
    return static_cast<double>(whole) < ticks ? whole + 1 : whole;
  }
  double msOfTick(std::uint64_t tick) const {
    return startMs_ + static_cast<double>(tick) * 1000 / kTicksPerSecond;
  }

  // The bounds of the pixels that differ from those shown; false when none.
  bool changedRectangle(int& left, int& top, int& right, int& bottom) const {
    const auto& now = frame_->pixels;
    top = -1;
    for (int y = 0; y < kScreenHeight && top < 0; ++y) {
      if (!sameRow(now, y)) top = y;
    }
    if (top < 0) return false;
    bottom = top;
    for (int y = kScreenHeight - 1; y > top; --y) {
      if (!sameRow(now, y)) {
        bottom = y;
        break;
      }
    }
    left = kScreenWidth - 1;
    right = 0;
    for (int y = top; y <= bottom; ++y) {
      const int row = y * kScreenWidth;
      for (int x = 0; x < left; ++x) {
        if (now[row + x] != shown_[row + x]) {
          left = x;
          break;
        }
      }
      for (int x = kScreenWidth - 1; x > right; --x) {
        if (now[row + x] != shown_[row + x]) {
          right = x;
          break;
        }
      }
    }
    if (right < left) right = left;
    return true;
  }
  bool sameRow(const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& now, int y) const {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    return std::memcmp(now.data() + row, shown_.data() + row, kScreenWidth) == 0;
  }

  // Hands the keys that arrived to the program; true when there were any.
  bool deliverPending() {
    if (pending_.empty() || !sink_) return false;
    while (!pending_.empty()) {
      sink_->keyPressed(pending_.front());
      pending_.pop_front();
    }
    return true;
  }

  void grab() {
    if (!frame_) return;
    const std::string bytes = screenPng(*frame_);
    if (!bytes.empty()) {
      nb_js_download_grab(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
    }
  }

  const Frame* frame_ = nullptr;
  KeySink* sink_ = nullptr;
  std::deque<Key> pending_;
  double startMs_;
  double yieldedMs_;
  double tonesEndMs_ = 0;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_{};
  std::array<Rgb, 16> shownPalette_{};
  std::uint64_t shownVersion_ = 0;
  bool shownOnce_ = false;
  int pumpCountdown_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeBrowserBackend() { return std::make_unique<BrowserBackend>(); }

void announceProgramEnded() { nb_js_ended(); }

void waitForRestart() { nb_js_wait_restart(); }

// The headless snapshot's writer into a nameless temporary file of the
// page's in-memory file system, read back.
std::string screenPng(const Frame& frame) {
  std::FILE* file = std::tmpfile();
  if (!file) {
    std::fprintf(stderr, "netzbogen: cannot write the screen as PNG: no temporary file\n");
    return {};
  }
  std::string error, bytes;
  if (writeSnapshotPngInto(frame, file, error) && std::fflush(file) == 0) {
    const long size = std::ftell(file);
    std::rewind(file);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
  }
  if (bytes.empty()) {
    std::fprintf(stderr, "netzbogen: cannot write the screen as PNG: %s\n",
                 error.empty() ? "cannot read it back" : error.c_str());
  }
  std::fclose(file);
  return bytes;
}

}  // namespace nb

namespace {
// Where the page writes a keydown's key and code (UTF-8, NUL-terminated):
// the page calls the exports directly, as ccall would treat every call made
// while the program sleeps as an asynchronous one.
constexpr int kKeyTextBytes = 64;
char keyTexts[2][kKeyTextBytes];
}  // namespace

// The buffer for a keydown's key (0) or code (1), kKeyTextBytes long.
extern "C" EMSCRIPTEN_KEEPALIVE char* nb_key_text(int which) { return keyTexts[which == 1 ? 1 : 0]; }

// Called by the page for every keydown: key and code as the DOM names them,
// flags bit 0 Alt, 1 Ctrl, 2 Shift, 3 AltGraph, 4 repeat.  Returns 0 when the
// program does not take the key (the browser may act on it), 1 for a key
// handed to the program, 2 for a screen grab that was offered as a download,
// 3 for "toggle full screen", 4 for "print the page".
extern "C" EMSCRIPTEN_KEEPALIVE int nb_key_down(const char* key, const char* code, int flags) {
  if (!nb::activeBackend || !key || !code) return 0;
  nb::browserkeys::KeyEvent event;
  event.key.assign(key, ::strnlen(key, kKeyTextBytes));
  event.code.assign(code, ::strnlen(code, kKeyTextBytes));
  event.alt = (flags & 1) != 0;
  event.ctrl = (flags & 2) != 0;
  event.shift = (flags & 4) != 0;
  event.altGraph = (flags & 8) != 0;
  event.repeat = (flags & 16) != 0;
  return nb::activeBackend->keyDown(event);
}

// For the page's tests: how many typed keys the program has yet to take
// (0 once it has taken every key, as a person waits before the next one).
extern "C" EMSCRIPTEN_KEEPALIVE int nb_keys_waiting() {
  return nb::activeBackend ? nb::activeBackend->keysWaiting() : 0;
}
