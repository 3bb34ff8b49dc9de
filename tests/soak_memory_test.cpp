// Thousands of menu cycles in one headless run: every return to the menu goes
// back to the one menu loop, so the peak memory must not grow with them.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "support/test_display.h"

extern char** environ;

namespace nb {
namespace {

namespace fs = std::filesystem;

// Menu cycles through random items, each ending in a cancel, a finished
// sheet or the "n" of the exit question.
std::string cycleScript(int cycles, unsigned seed) {
  static const char* kCycles[] = {
      "1u{Enter}",          "2m0{Enter}",          "3o5{Enter}{Enter}",
      "4U{Enter}",          "5uu{Enter}",          "6mo3{Enter}0{Enter}",
      "7{Enter}",           "72{Enter}{Enter}",    "8{Enter}",
      "8100{Enter}0{Enter}", "9{Enter}",           "0n",
      "{Enter}N",           "1u5{Enter}3{Enter}T{Enter}Hz{Enter}x",
      "71{Enter}ws{Enter}sw{Enter}x",
  };
  std::mt19937 random(seed);
  std::string script;
  for (int i = 0; i < cycles; ++i) script += kCycles[random() % std::size(kCycles)];
  return script;
}

// Peak resident memory in KiB of one headless run of `script`.
long peakKilobytes(const std::string& script) {
  const fs::path keys = fs::temp_directory_path() /
                        ("netzbogen_soak_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(keys) << script;
  const std::string binary = test::binaryPath();
  const std::string keys_path = keys.string();
  std::vector<char*> argv = {const_cast<char*>(binary.c_str()),
                             const_cast<char*>("--headless"),
                             const_cast<char*>("--keys-file"),
                             const_cast<char*>(keys_path.c_str()),
                             const_cast<char*>("--idle-ticks"), const_cast<char*>("20"),
                             nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fs::remove(keys);
  return usage.ru_maxrss;
}

TEST(Soak, TenThousandMenuCyclesUseNoMoreMemoryThanAThousand) {
  const long first = peakKilobytes(cycleScript(1000, 7));
  const long many = peakKilobytes(cycleScript(10000, 7));
  EXPECT_LE(many, first + 8) << "KiB after 1,000 cycles: " << first << ", after 10,000: " << many;
}

}  // namespace
}  // namespace nb
