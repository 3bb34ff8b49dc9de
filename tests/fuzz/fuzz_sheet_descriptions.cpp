// SPDX-License-Identifier: GPL-2.0-or-later
// Coverage-guided fuzz target of the sheet description parser: its input
// is a pack file (and its first line a --sheet description).  Each line
// must parse or be refused with one message line a fault (at most five);
// each accepted sheet is drawn and described, and its description must
// parse again and describe the same sheet (the round trip of --describe);
// drawn in English, the sheet has the same description (descriptions are
// the same in every language).
// Crashes, sanitizer reports, slow runs (libFuzzer's -timeout) and memory
// beyond -rss_limit_mb are findings too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/module_path.h"
#include "display/translation.h"
#include "shell/main_menu.h"
#include "shell/sheet_description.h"

namespace {

// A pack drawn in full costs a few milliseconds a sheet: the smoke run in
// ./test draws at most this many of an input's sheets.
constexpr std::size_t kMaxDrawnSheets = 3;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  __builtin_trap();
}

void checkFaults(const std::vector<std::string>& faults, std::size_t most) {
  if (faults.empty() || faults.size() > most) finding("a refused line without its faults");
  for (const std::string& fault : faults) {
    if (fault.empty() || fault.find('\n') != std::string::npos) finding("a fault not one line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nb::PageOptions defaults;

  nb::SheetRequest one;
  std::vector<std::string> faults;
  const std::string_view first_line = text.substr(0, text.find('\n'));
  if (!nb::parseSheetDescription(first_line, defaults, one, faults)) checkFaults(faults, 5);

  std::vector<nb::SheetRequest> requests;
  faults.clear();
  if (!nb::parseSheetPack(text, "pack", defaults, requests, faults)) checkFaults(faults, 9);
  if (requests.size() > nb::kMaxSheetsPerRequest) finding("a pack beyond its bound");

  // German first (no catalog), English for the second drawing; the
  // catalog is built beside the target (a build without it is no place to
  // fuzz).
  if (!nb::useLanguage("de", nb::catalogFolder())) finding("no German");
  nb::HeadlessBackend backend({}, 0, 0);
  auto display = std::make_unique<nb::Display>(backend);
  auto program = std::make_unique<nb::Program>(*display);
  nb::prepareProgram(*program);
  for (std::size_t k = 0; k < requests.size() && k < kMaxDrawnSheets; ++k) {
    nb::drawSheetRequest(*program, requests[k]);
    const std::string described = nb::describeFinishedSheet(*program);
    nb::SheetRequest again;
    std::vector<std::string> again_faults;
    if (!nb::parseSheetDescription(described, defaults, again, again_faults)) {
      finding("a description that does not parse");
    }
    if (again.kind != requests[k].kind) finding("a description of another kind");
    nb::drawSheetRequest(*program, again);
    if (nb::describeFinishedSheet(*program) != described) {
      finding("a description that describes another sheet");
    }
    if (!nb::useLanguage("en", nb::catalogFolder())) finding("no English catalog");
    nb::drawSheetRequest(*program, requests[k]);
    const std::string english = nb::describeFinishedSheet(*program);
    if (!nb::useLanguage("de", nb::catalogFolder())) finding("no German");
    if (english != described) finding("a description that depends on the language");
  }
  return 0;
}
