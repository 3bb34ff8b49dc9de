// netzbogen in a web page: the same program on the browser back end.
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "display/backends/browser_backend.h"
#include "shell/main_menu.h"

// The page hands --more-sheets in when its address asks for it (page.js).
int main(int argc, char** argv) {
  auto backend = nb::makeBrowserBackend();
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--more-sheets") program->moreSheets = true;
  }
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
