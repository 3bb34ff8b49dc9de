// SPDX-License-Identifier: GPL-2.0-or-later
// netzbogen: blank chart sheets on a 640 x 480, 16-colour screen.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/translation.h"
#include "display/utf8.h"
#include "shell/command_line.h"
#include "shell/headless_run.h"
#include "shell/main_menu.h"
#include "shell/sheet_description.h"

#ifdef NETZBOGEN_HAVE_WINDOW
#include "display/backends/module_path.h"
#include "display/backends/output_files.h"
#include "display/backends/window_loader.h"
#include "export/page_export.h"
#include "item_common/wait_key_then_menu.h"
#include "shell/sheet_requests.h"
#endif

namespace {

#ifdef NETZBOGEN_HAVE_WINDOW
// The window's run: start-up, each sheet of --sheet and --sheets drawn in
// turn (a key goes on to the next, as after a dialog), then the menu.
[[noreturn]] void runWindowProgram(nb::Program& program,
                                   const std::vector<nb::SheetRequest>& sheets) {
  if (sheets.empty()) nb::startProgram(program);
  nb::prepareProgram(program);
  for (const nb::SheetRequest& sheet : sheets) {
    nb::drawSheetRequest(program, sheet);
    nb::waitKeyThenMenu(program);
  }
  nb::runMenuLoop(program);
}
#endif

int runInWindow(const nb::CommandLine& command_line) {
#ifdef NETZBOGEN_HAVE_WINDOW
  // The whole request is checked before a window opens.
  std::vector<nb::SheetRequest> sheets;
  std::vector<std::string> faults;
  if (!nb::collectSheetRequests(command_line, sheets, faults)) {
    for (const std::string& fault : faults) std::fprintf(stderr, "netzbogen: %s\n", fault.c_str());
    return 2;
  }
  // The grab folder is made or checked now, not at the first grab.
  std::string folder_error;
  if (!nb::makeOutputFolder(command_line.grabDir, folder_error)) {
    std::fprintf(stderr, "netzbogen: option --grab-dir: %s\n", folder_error.c_str());
    return 1;
  }
  // The program the window's copy key describes, once it runs.
  const nb::Program* running = nullptr;
  std::unique_ptr<nb::Backend> backend;
  try {
    nb::WindowOptions options;
    options.scale = command_line.scale;
    options.fullscreen = command_line.fullscreen;
    options.grabDir = command_line.grabDir;
    options.grabFormats = command_line.grabFormats;
    if (!command_line.printCommand.empty()) options.printCommand = command_line.printCommand;
    options.language = nb::currentLanguage();
    options.catalogFolder = nb::catalogFolder();
    options.writePage = [page = command_line.page](const nb::Frame& frame,
                                                    const std::string& format,
                                                    const std::string& path,
                                                    std::string& error) {
      const std::optional<nb::PageFormat> kind = nb::pageFormatOfPath("." + format);
      if (!kind) {
        error = "no page format " + format;
        return false;
      }
      return nb::writePageFile(frame, *kind, page, path, error);
    };
    // Ctrl+C: the finished sheet on the screen, none while it shows another
    // screen (the menu, a question).
    options.describeSheet = [&running]() -> std::string {
      if (!running || !running->sheetWaiting) return {};
      return nb::describeFinishedSheet(*running);
    };
    backend = nb::loadWindowBackend(options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "netzbogen: %s\n", failure.what());
    return 1;
  }
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  nb::applyToProgram(command_line, *program);
  running = program.get();
  try {
    runWindowProgram(*program, sheets);
  } catch (const nb::RunEnded&) {
  }
  running = nullptr;
  return 0;
#else
  (void)command_line;
  std::fprintf(stderr, "netzbogen: built without a window; use --headless\n");
  return 1;
#endif
}

// Prints --help's or --version's text: 0, or 1 with a message when
// standard output cannot take it (a full disk, a closed pipe).
int printText(const std::string& text) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written) return 0;
  std::fprintf(stderr, "netzbogen: cannot write to standard output: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  nb::CommandLine command_line;
  std::string error;
  if (!nb::parseCommandLine(arguments, command_line, error)) {
    std::fprintf(stderr, "netzbogen: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (command_line.showHelp) return printText(nb::usageText());
  if (command_line.showVersion) return printText(nb::versionText());
  if (command_line.listSheets) {
    const std::string help = nb::sheetHelpText(command_line.listKind);
    if (help.empty()) {
      std::fprintf(stderr, "netzbogen: option --sheet: no sheet kind '%s' (see --list-sheets)\n",
                   nb::shortenedForMessage(command_line.listKind).c_str());
      return 2;
    }
    return printText(help);
  }
  if (!nb::applyLanguage(command_line, error)) {
    std::fprintf(stderr, "netzbogen: %s\n", error.c_str());
    return 1;
  }
  if (command_line.headless) return nb::runHeadless(command_line);
  return runInWindow(command_line);
}
