// SPDX-License-Identifier: GPL-2.0-or-later
// The window back end: clock, waiting, event handling and repaint pacing.
#include "display/backends/sdl_backend.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "display/backends/print_jobs.h"
#include "display/backends/sdl_audio.h"
#include "display/backends/sdl_grab.h"
#include "display/backends/sdl_keyboard.h"
#include "display/backends/sdl_screen.h"
#include "display/translation.h"

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Repaint at most this often while the program draws.
constexpr auto kFrameInterval = milliseconds(16);
// How often pump() looks at SDL's events while the program draws.
constexpr auto kPollInterval = milliseconds(4);
// pump() reads the clock only every this many calls: it runs per step.
constexpr int kPumpCallsPerClockRead = 8;
// Longest single wait, so a far deadline never overflows the arithmetic.
constexpr std::uint64_t kMaxWaitTicks = 18 * 60;
// How long the title tells what a grab or print did.
constexpr auto kStatusShown = std::chrono::seconds(3);
// How often a running print command is looked at.
constexpr auto kPrintPollInterval = milliseconds(100);
constexpr const char* kWindowTitle = "netzbogen";

// Sets hints before anything starts, and shuts SDL down last.
struct SdlLibrary {
  SdlLibrary() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A program that only shows a sheet must not keep the screen saver off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  }
  ~SdlLibrary() { SDL_Quit(); }
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
};

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const WindowOptions& options)
      : screen_(options.scale, options.fullscreen),
        grabDir_(options.grabDir),
        grabFormats_(options.grabFormats),
        writePage_(options.writePage),
        describeSheet_(options.describeSheet),
        printCommand_(options.printCommand),
        start_(Clock::now()) {}

  ~WindowBackend() override {
    if (!quit_ && speaker_) speaker_->drain();
  }

  void attach(const Frame& frame, KeySink& sink) override {
    frame_ = &frame;
    sink_ = &sink;
  }

  void present() override {
    if (dirty()) show(Clock::now());
  }

  void waitUntil(std::uint64_t deadline_ticks) override {
    if (quit_) return endIfQuit();
    delivered_ = false;
    pollEvents();
    for (;;) {
      Clock::time_point now = Clock::now();
      bool show_pending = false;
      if (dirty()) {
        if (now >= shownAt_ + kFrameInterval) {
          show(now);
          now = Clock::now();
        } else {
          show_pending = true;
        }
      }
      if (delivered_) return;
      const std::uint64_t now_ticks = ticksAt(now);
      if (now_ticks >= deadline_ticks) return;
      const std::uint64_t wait_ticks =
          std::min(deadline_ticks - now_ticks, kMaxWaitTicks);
      Clock::time_point wake = timeOfTick(now_ticks + wait_ticks);
      if (show_pending) wake = std::min(wake, shownAt_ + kFrameInterval);
      if (statusUntil_) wake = std::min(wake, *statusUntil_);
      if (printJobs_.running()) wake = std::min(wake, now + kPrintPollInterval);
      const auto left = std::chrono::ceil<milliseconds>(wake - now).count();
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(left, 1)))) {
        handle(event);
        pollEvents();
      } else {
        lookAfterStatus();
      }
    }
  }

  void pump() override {
    if (quit_) return endIfQuit();
    if (--pumpCountdown_ > 0) return;
    pumpCountdown_ = kPumpCallsPerClockRead;
    const Clock::time_point now = Clock::now();
    if (now < nextPoll_) return;
    nextPoll_ = now + kPollInterval;
    pollEvents();
    if (dirty() && now >= shownAt_ + kFrameInterval) show(now);
  }

  std::uint64_t nowTicks() override { return ticksAt(Clock::now()); }

  void queueTone(int frequency_hz, std::uint32_t duration_ticks) override {
    // Opened at the first tone: without a sound card, finding that out
    // takes SDL up to 100 ms, which the first frame should not wait for.
    if (!speaker_) speaker_.emplace();
    speaker_->queue(frequency_hz, duration_ticks, nowTicks());
  }

  std::uint64_t tonesEndTick() override {
    return speaker_ ? speaker_->endTick(nowTicks()) : nowTicks();
  }

 private:
  std::uint64_t ticksAt(Clock::time_point time) const {
    const auto us = std::chrono::duration_cast<microseconds>(time - start_).count();
    return static_cast<std::uint64_t>(us) * 182065 / 10'000'000'000ull;
  }
  // The first moment at which ticksAt() reaches `tick`.
  Clock::time_point timeOfTick(std::uint64_t tick) const {
    const std::uint64_t us = (tick * 10'000'000'000ull + 182064) / 182065;
    return start_ + microseconds(us);
  }

  bool dirty() const {
    return frame_ && (redraw_ || !shownOnce_ || frame_->version != shownVersion_);
  }

  void show(Clock::time_point now) {
    screen_.show(*frame_);
    shownOnce_ = true;
    shownVersion_ = frame_->version;
    redraw_ = false;
    shownAt_ = now;
  }

  // Once the run was ended from outside, every later call ends it again,
  // except from a destructor while it unwinds.
  void endIfQuit() const {
    if (quit_ && std::uncaught_exceptions() == 0) throw RunEnded{};
  }

  void pollEvents() {
    if (quit_) return endIfQuit();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    lookAfterStatus();
  }

  // Reports print commands that failed, and gives the title back once a
  // message has been shown long enough.
  void lookAfterStatus() {
    if (printJobs_.running()) {
      for (const std::string& failure : printJobs_.reap()) tell(failure, failure);
    }
    if (statusUntil_ && Clock::now() >= *statusUntil_) {
      statusUntil_.reset();
      screen_.setTitle(kWindowTitle);
    }
  }

  // Shows `title` in the window's title for a few seconds and writes
  // `log` (without the program's name) to standard error.
  void tell(const std::string& title, const std::string& log) {
    std::cerr << "netzbogen: " << log << std::endl;
    screen_.setTitle(title);
    statusUntil_ = Clock::now() + kStatusShown;
  }

  void grab() {
    if (!frame_) return;
    const GrabResult result = saveScreenGrab(*frame_, grabDir_, grabFormats_, writePage_);
    tell(result.title, result.log);
  }

  // Ctrl+P: the PDF to the print command, or saved as a grab without one.
  void print() {
    if (!frame_) return;
    const char* search_path = std::getenv("PATH");
    // Without PATH, execvp searches these.
    const std::string program =
        findProgram(printCommand_, search_path ? search_path : "/bin:/usr/bin");
    const std::string name = std::filesystem::path(printCommand_).filename().string();
    if (program.empty()) {
      const GrabResult result = saveScreenGrab(*frame_, grabDir_, {"pdf"}, writePage_);
      if (!result.saved) return tell(result.title, result.log);
      tell(fillIn(trUtf8("%s nicht gefunden: %s"), {name, result.title}),
           fillIn(trUtf8("%s nicht gefunden: %s gespeichert"), {name, result.paths.front()}));
      return;
    }
    std::string error = trUtf8("keine Seitenausgabe in diesem Programm");
    std::string file;
    if (writePage_) {
      file = temporaryPdf(error);
      if (!file.empty() && !writePage_(*frame_, "pdf", file, error)) {
        std::remove(file.c_str());
        file.clear();
      }
    }
    if (file.empty()) {
      const std::string failure = fillIn(trUtf8("Drucken fehlgeschlagen: %s"), {error});
      tell(failure, failure);
      return;
    }
    if (!printJobs_.start(program, name, file, error)) {
      // The page is made: kept, so it can be printed another way.
      error = fillIn(trUtf8("%s; die Seite bleibt in %s"), {error, file});
      tell(error, error);
      return;
    }
    const std::string sent = fillIn(trUtf8("an %s gesendet: %s"), {name, file});
    tell(sent, sent);
  }

  // Ctrl+C: the sheet's description to the clipboard, told in the title
  // (the screen's pixels stay as they are).
  void copyDescription() {
    std::string description;
    try {
      if (describeSheet_) description = describeSheet_();
    } catch (const std::exception& failure) {
      const std::string message = fillIn(trUtf8("Kopieren fehlgeschlagen: %s"), {failure.what()});
      return tell(message, message);
    }
    if (description.empty()) {
      const std::string nothing = trUtf8("kein fertiges Blatt: nichts kopiert");
      return tell(nothing, nothing);
    }
    if (SDL_SetClipboardText(description.c_str()) != 0) {
      const std::string failure = fillIn(trUtf8("Kopieren fehlgeschlagen: %s"), {SDL_GetError()});
      return tell(failure, failure);
    }
    tell(fillIn(trUtf8("kopiert: %s"), {description}),
         fillIn(trUtf8("Beschreibung kopiert: %s"), {description}));
  }

  // A fresh, empty file for the PDF to print; empty and `error` set when
  // none can be made.
  static std::string temporaryPdf(std::string& error) {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") +
                       "/netzbogen_druck_XXXXXX.pdf";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
      error = fillIn(trUtf8("keine temporäre Datei in %s: %s"),
                     {path.substr(0, path.rfind('/')), std::strerror(errno)});
      return {};
    }
    ::close(fd);
    return path;
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closed window, SIGTERM or SIGINT: end at once, tones and all.
        quit_ = true;
        if (speaker_) speaker_->silence();
        throw RunEnded{};
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            screen_.outputResized();
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            redraw_ = true;  // an uncovered X11 window keeps stale pixels
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        act(keys_.keyDown(event.key.keysym, event.key.repeat != 0));
        break;
      case SDL_TEXTINPUT:
        for (const Key& key : keys_.text(event.text.text)) deliver(key);
        break;
      default:
        break;
    }
  }

  void act(const sdlkeys::Action& action) {
    switch (action.command) {
      case sdlkeys::Command::Deliver:
        deliver(action.key);
        break;
      case sdlkeys::Command::Grab:
        grab();
        break;
      case sdlkeys::Command::Print:
        print();
        break;
      case sdlkeys::Command::CopyDescription:
        copyDescription();
        break;
      case sdlkeys::Command::ToggleFullscreen:
        screen_.toggleFullscreen();
        redraw_ = true;
        break;
      case sdlkeys::Command::None:
        break;
    }
  }

  void deliver(const Key& key) {
    if (!sink_) return;
    sink_->keyPressed(key);
    delivered_ = true;
  }

  // Members in order of construction: SDL first, the speaker before the
  // window's destruction so the drain still has SDL.
  SdlLibrary library_;
  SdlScreen screen_;
  std::optional<SdlSpeaker> speaker_;
  sdlkeys::KeyTranslator keys_;
  std::string grabDir_;
  std::vector<std::string> grabFormats_;
  decltype(WindowOptions::writePage) writePage_;
  decltype(WindowOptions::describeSheet) describeSheet_;
  std::string printCommand_;
  PrintJobs printJobs_;
  std::optional<Clock::time_point> statusUntil_;
  const Frame* frame_ = nullptr;
  KeySink* sink_ = nullptr;
  Clock::time_point start_;
  Clock::time_point shownAt_{};
  Clock::time_point nextPoll_{};
  std::uint64_t shownVersion_ = 0;
  bool shownOnce_ = false;
  bool redraw_ = false;
  bool delivered_ = false;
  bool quit_ = false;
  int pumpCountdown_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace nb
