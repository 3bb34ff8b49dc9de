// SPDX-License-Identifier: GPL-2.0-or-later
// A hundred thousand menu cycles in one run: every return to the menu goes
// back to the one menu loop, so the peak memory after the first thousand
// cycles must not grow any more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

// Menu cycles through items, each ending in a cancel, a finished sheet or
// the "n" of the exit question.
const std::vector<std::string>& cycles() {
  static const std::vector<std::string> list = {
      "1u\r",           "2m0\r",          "3o5\r\r",        "4U\r",
      "5uu\r",          "6mo3\r0\r",      "7\r",            "72\r\r",
      "8\r",            "8100\r0\r",      "9\r",            "0n",
      "\rN",            "1u5\r3\rT\rHz\rx", "71\rws\rsw\rx", "6uo2\r2\r3\r3\rA\rB\rx",
      "9600\r400\r12\r8\r2\r3\rgn\rbl\rx",
  };
  return list;
}

#if defined(__SANITIZE_ADDRESS__)
#define NETZBOGEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NETZBOGEN_ASAN 1
#endif
#endif

#ifdef NETZBOGEN_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

long peakKilobytes() {
#ifdef NETZBOGEN_ASAN
  // AddressSanitizer holds freed blocks in a quarantine, so the resident
  // size grows with no growth of the program's own memory: count the bytes
  // the program holds instead.
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#endif
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Types random cycles as a person would: a key once the one before was
// taken, one per tick; records the peak memory after the first 1,000.
class CycleTypist : public Backend {
 public:
  CycleTypist(int cycle_count, unsigned seed) : cyclesLeft_(cycle_count), random_(seed) {}
  void attach(const Frame&, KeySink& sink) override { sink_ = &sink; }
  void present() override {}
  void pump() override {}
  std::uint64_t nowTicks() override { return now_; }
  void queueTone(int, std::uint32_t ticks) override { tonesEnd_ = std::max(now_, tonesEnd_) + ticks; }
  std::uint64_t tonesEndTick() override { return tonesEnd_; }
  void waitUntil(std::uint64_t deadline) override {
    if (now_ < deadline) ++now_;
    if (!sink_->keyQueueEmpty()) return;
    if (position_ >= current_.size()) {
      if (++done_ == 1000) peakAfterThousand = peakKilobytes();
      if (cyclesLeft_-- == 0) {
        // Measured before the throw: the first exception maps the unwind
        // tables, which is no growth of the program's own memory.
        peakAtEnd = peakKilobytes();
        throw RunEnded{};
      }
      current_ = cycles()[random_() % cycles().size()];
      position_ = 0;
    }
    sink_->keyPressed(Key(1, current_[position_++]));
  }
  long peakAfterThousand = -1;
  long peakAtEnd = -1;

 private:
  KeySink* sink_ = nullptr;
  std::uint64_t now_ = 0, tonesEnd_ = 0;
  int cyclesLeft_;
  int done_ = 0;
  std::mt19937 random_;
  std::string current_;
  std::size_t position_ = 0;
};

TEST(Soak, PeakMemoryStaysAtItsLevelAfterTheFirstThousandCycles) {
  const char* override_count = std::getenv("NETZBOGEN_SOAK_CYCLES");
  const int cycle_count = override_count ? std::atoi(override_count) : 100000;
  CycleTypist typist(cycle_count, 7);
  auto display = std::make_unique<Display>(typist);
  auto program = std::make_unique<Program>(*display);
  EXPECT_THROW(startProgram(*program), RunEnded);
  const long peak = typist.peakAtEnd;
  ASSERT_GT(typist.peakAfterThousand, 0);
  EXPECT_LE(peak, typist.peakAfterThousand + 8)
      << "KiB after 1,000 cycles: " << typist.peakAfterThousand << ", after "
      << cycle_count << ": " << peak;
}

}  // namespace
}  // namespace nb
