// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/test_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "display/cell_font.h"
#include "shell/main_menu.h"

namespace nb::test {

// Runs the whole program in this process on a scripted back end, then reads its last screen back
// as text. The back end, display and program are built in that order, each on the one before, and
// HeadlessRun keeps them alive for the checks. cellText recognises characters by their shapes;
// onMenu and showsAt rest on it.
HeadlessRun runScript(const std::string& script, std::uint64_t idle_ticks) {
  return runScript(script, idle_ticks, [](Program&) {});
}

HeadlessRun runScript(const std::string& script, std::uint64_t idle_ticks,
                      const std::function<void(Program&)>& setup) {
  std::vector<ScriptItem> items;
  std::string error;
  // A malformed script marks the test as failed but does not stop here; the program still runs
  // with whatever items holds.
  EXPECT_TRUE(parseKeyScript(script, items, error)) << error;
  HeadlessRun run;
  run.backend = std::make_unique<HeadlessBackend>(std::move(items), idle_ticks, 2000000);
  run.display = std::make_unique<Display>(*run.backend);
  run.program = std::make_unique<Program>(*run.display);
  setup(*run.program);
  try {
    startProgram(*run.program);
  } catch (const RunEnded&) {
    run.ended = true;
  }
  return run;
}

std::string HeadlessRun::cellText(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    // Rows and columns count from 1: row 3, column 3 starts at pixel (16, 32).
    const int left = 8 * (c - 1), top = 16 * (row - 1);
    int found = '?';
    for (int code = 0; code < 256 && found == '?'; ++code) {
      bool same = true;
      for (int r = 0; r < 16 && same; ++r) {
        for (int b = 0; b < 8 && same; ++b) {
          // Any colour code but 0 counts as ink, so text matches whatever its colour. A cell that
          // fits no shape reads as '?'.
          const bool ink = display->frame().at(left + b, top + r) != 0;
          same = ink == ((kCellFont[code][r] & (0x80 >> b)) != 0);
        }
      }
      if (same) found = code;
    }
    if (found == 0 || found == 255) found = ' ';  // blank shapes
    text += static_cast<char>(found);
  }
  return text;
}

bool HeadlessRun::onMenu() const {
  return cellText(3, 3, 18) == " 1 Achse pro Blatt" && cellText(17, 7, 4) == "ENDE" &&
         display->frame().backgroundCode == 63;
}

::testing::AssertionResult showsAt(const HeadlessRun& run, int row, int column,
                                   const std::string& expected) {
  // Converted first so that one byte stands for one cell: "Maße" has five bytes in UTF-8 but
  // covers four cells.
  const std::string want = cp437(expected);
  const std::string got = run.cellText(row, column, static_cast<int>(want.size()));
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " shows \"" << utf8FromCp437(got)
                                       << "\", not \"" << expected << "\"";
}

std::string binaryPath() { return NETZBOGEN_BINARY; }

std::string sourcePath(const std::string& relative) {
  return std::string(NETZBOGEN_SOURCE_DIR) + "/" + relative;
}

int runCommand(const std::string& command, std::string* output) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  std::string text;
  std::size_t got;
  // The pipe is drained before pclose, as a command with much output would otherwise block or be
  // cut off.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    text.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  if (output) *output = text;
  // A command killed by a signal gives -1, just like a pipe that could not be opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace nb::test
