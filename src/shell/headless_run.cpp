#include "shell/headless_run.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "display/backends/headless_backend.h"
#include "display/backends/png_snapshot.h"
#include "shell/main_menu.h"

namespace nb {

int runHeadless(const CommandLine& command_line) {
  std::vector<ScriptItem> script;
  std::string error;
  if (!parseKeyScript(command_line.keys, script, error)) {
    std::fprintf(stderr, "netzbogen: %s\n", error.c_str());
    return 2;
  }
  auto backend = std::make_unique<HeadlessBackend>(
      std::move(script), command_line.idleTicks, command_line.maxTicks);
  auto display = std::make_unique<Display>(*backend);
  auto program = std::make_unique<Program>(*display);
  try {
    startProgram(*program);
  } catch (const RunEnded&) {
  } catch (const ShotFailed& failure) {
    std::fprintf(stderr, "netzbogen: %s\n", failure.what());
    return 1;
  }
  if (!command_line.pngPath.empty() &&
      !writeSnapshotPng(display->frame(), command_line.pngPath, &error)) {
    std::fprintf(stderr, "netzbogen: %s\n", error.c_str());
    return 1;
  }
  if (!command_line.tonesPath.empty()) {
    std::ofstream tones(command_line.tonesPath, std::ios::binary | std::ios::trunc);
    tones << backend->toneLogText();
    tones.close();
    if (!tones) {
      std::fprintf(stderr, "netzbogen: cannot write %s\n", command_line.tonesPath.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace nb
