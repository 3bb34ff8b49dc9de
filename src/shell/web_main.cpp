// SPDX-License-Identifier: GPL-2.0-or-later
// netzbogen in a web page: the same program on the browser back end.
#include <cstdio>
#include <exception>
#include <memory>

#include "display/backends/browser_backend.h"
#include "shell/main_menu.h"

int main() {
  auto backend = nb::makeBrowserBackend();
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  try {
    nb::startProgram(*program);
  } catch (const nb::RunEnded&) {
  } catch (const std::exception& failure) {
    // Out of memory and the like: the page still says the run has ended.
    std::fprintf(stderr, "netzbogen: %s\n", failure.what());
  }
  nb::announceProgramEnded();
  return 0;
}
