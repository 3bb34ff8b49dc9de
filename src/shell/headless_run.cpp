// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/headless_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/output_files.h"
#include "display/backends/png_snapshot.h"
#include "display/utf8.h"
#include "export/page_export.h"
#include "shell/main_menu.h"
#include "shell/sheet_requests.h"

namespace nb {
namespace {

// Writes `text` into the open `file`; false and `why` set on failure.
bool writeText(std::FILE* file, const std::string& text, std::string& why) {
  if (std::fwrite(text.data(), 1, text.size(), file) == text.size()) return true;
  why = std::strerror(errno);
  return false;
}

bool hasItem(const std::vector<ScriptItem>& script, ScriptItem::Kind kind) {
  return std::any_of(script.begin(), script.end(),
                     [kind](const ScriptItem& item) { return item.kind == kind; });
}

// What the command line cannot check: every shot's extension, and {page}
// only with --pdf.  On a fault sets `error` to a one-line message.
bool checkScriptOutputs(const std::vector<ScriptItem>& script, const CommandLine& command_line,
                        std::string& error) {
  for (const ScriptItem& item : script) {
    if (item.kind == ScriptItem::Kind::kShot && !isPngShotPath(item.shotPath) &&
        !pageFormatOfPath(item.shotPath)) {
      error = "key script: {shot " + shortenedForMessage(item.shotPath) +
              "}: the file name does not end in .png, .pdf, .svg or .ps";
      return false;
    }
    if (item.kind != ScriptItem::Kind::kShot) continue;
    // The final file would replace the shot (or a failed run remove it).
    for (const auto& [option, path] : finalOutputs(command_line)) {
      if (!namesOneFile(item.shotPath, path)) continue;
      error = "key script: {shot " + shortenedForMessage(item.shotPath) + "}: the file is already the file of " + option;
      return false;
    }
  }
  if (command_line.pdfPath.empty() && hasItem(script, ScriptItem::Kind::kPage)) {
    error = "key script: {page} needs --pdf FILE, the document it adds pages to";
    return false;
  }
  return true;
}

// A run that writes nothing says so once (and goes on: it may be meant,
// to check a request), since an output forgotten looks like a run that
// worked.
void warnWhenNothingIsWritten(const CommandLine& command_line,
                              const std::vector<ScriptItem>& script) {
  if (!command_line.pngPath.empty() || !command_line.pdfPath.empty() ||
      !command_line.svgPath.empty() || !command_line.psPath.empty() ||
      !command_line.tonesPath.empty() || command_line.describe ||
      hasItem(script, ScriptItem::Kind::kShot)) {
    return;
  }
  std::fputs("netzbogen: warning: the run writes nothing: give --png, --pdf, --svg, --ps, --tones "
             "or --describe (or {shot FILE} in the key script)\n",
             stderr);
}

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "netzbogen: %s\n", message.c_str());
  return status;
}

void printLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A run of sheets by name: the whole request read and checked, then each
// sheet drawn and its files written into one batch of temporary files,
// renamed over their targets when every sheet is done.  A fault of the
// request (a line, an output, a page that does not fit its options) ends
// the run with exit status 2 before a file is begun.
int runSheets(const CommandLine& command_line) {
  std::vector<SheetRequest> requests;
  std::vector<std::string> faults;
  if (!collectSheetRequests(command_line, requests, faults)) {
    for (const std::string& fault : faults) fail(2, fault);
    return 2;
  }
  std::string error;
  if (!checkSheetOutputs(command_line, requests.size(), error)) return fail(2, error);
  warnWhenNothingIsWritten(command_line, {});

  auto backend = std::make_unique<HeadlessBackend>(std::vector<ScriptItem>{},
                                                   command_line.idleTicks, command_line.maxTicks);
  auto display = std::make_unique<Display>(*backend);
  auto program = std::make_unique<Program>(*display);
  applyToProgram(command_line, *program);
  prepareProgram(*program);

  // Whether a sheet's page fits its options depends on the sheet only
  // where they ask for a unit or the ruler: those sheets are drawn once
  // first, so every fault of the request is known before a file is begun.
  const bool pages = !command_line.pdfPath.empty() || !command_line.svgPath.empty() ||
                     !command_line.psPath.empty();
  auto origin = [&requests](std::size_t k) {
    return requests[k].origin.empty() ? "--sheet " + std::to_string(k + 1) : requests[k].origin;
  };
  for (std::size_t k = 0; pages && k < requests.size(); ++k) {
    const PageOptions& page = requests[k].page;
    const bool depends_on_sheet = page.ruler || page.xUnit_mm > 0 || page.yUnit_mm > 0 ||
                                  page.upperXUnit_mm > 0 || page.upperYUnit_mm > 0;
    if (!depends_on_sheet) continue;
    drawSheetRequest(*program, requests[k]);
    if (!pageFits(display->frame(), page, error)) return fail(2, origin(k) + ": " + error);
  }

  OutputFiles finals;
  std::unique_ptr<PageBook> book;
  if (!command_line.pdfPath.empty()) {
    std::FILE* file = finals.stage(command_line.pdfPath, error);
    if (file) book = openPageBookInto(command_line.page, file, command_line.pdfPath, error);
    if (!book) return fail(1, error);
  }

  // One file of sheet `k` for an output option, staged in the batch.
  auto written = [&finals, &error](const std::string& path, std::size_t k, const auto& write) {
    if (path.empty()) return true;
    const std::string target = numberedPath(path, k + 1);
    std::FILE* file = finals.stage(target, error);
    if (!file) return false;
    std::string why;
    if (write(file, why)) return true;
    error = "cannot write " + target + ": " + why;
    return false;
  };
  std::vector<std::string> descriptions;
  for (std::size_t k = 0; k < requests.size(); ++k) {
    const SheetRequest& request = requests[k];
    drawSheetRequest(*program, request);
    const Frame& frame = display->frame();
    if (pages && !pageFits(frame, request.page, error)) return fail(2, origin(k) + ": " + error);
    auto page_file = [&frame, &request](PageFormat format) {
      return [&frame, &request, format](std::FILE* file, std::string& why) {
        return writePageInto(frame, format, request.page, file, why);
      };
    };
    const bool sheet_written =
        written(command_line.pngPath, k,
                [&frame](std::FILE* file, std::string& why) {
                  return writeSnapshotPngInto(frame, file, why);
                }) &&
        (!book || book->addPage(frame, request.page, error)) &&
        written(command_line.svgPath, k, page_file(PageFormat::svg)) &&
        written(command_line.psPath, k, page_file(PageFormat::postscript));
    if (!sheet_written) return fail(1, error);
    if (command_line.describe) descriptions.push_back(describeSheetRequest(*program, request));
  }
  const bool all_written =
      (!book || book->finish(error)) &&
      written(command_line.tonesPath, 0, [&backend](std::FILE* file, std::string& why) {
        return writeText(file, backend->toneLogText(), why);
      });
  if (!all_written) return fail(1, error);
  if (!finals.commit(error)) return fail(1, error);
  printLines(descriptions);
  return 0;
}
}  // namespace

int runHeadless(const CommandLine& command_line) {
  if (!command_line.sheetSources.empty()) return runSheets(command_line);
  std::vector<ScriptItem> script;
  std::string error;
  if (!parseKeyScript(command_line.keys, script, error) ||
      !checkScriptOutputs(script, command_line, error)) {
    return fail(2, error);
  }
  warnWhenNothingIsWritten(command_line, script);
  const PageOptions& page = command_line.page;
  // The run's final files (--png, --pdf, --svg, --ps, --tones) are one
  // batch: each is written to its temporary file, and only when all are
  // written are they renamed over their targets, so a failed run leaves
  // every old file as it was.
  OutputFiles finals;
  // With {page} the --pdf file is a book that grows during the run; the
  // final screen is its last page.
  std::unique_ptr<PageBook> book;
  if (hasItem(script, ScriptItem::Kind::kPage)) {
    std::FILE* file = finals.stage(command_line.pdfPath, error);
    if (file) book = openPageBookInto(page, file, command_line.pdfPath, error);
    if (!book) return fail(1, error);
  }
  // A script whose last item takes the screen ({shot}, {page}) ended where
  // it wanted its picture.
  const bool ends_on_picture = !script.empty() &&
                               (script.back().kind == ScriptItem::Kind::kShot ||
                                script.back().kind == ScriptItem::Kind::kPage);
  auto backend = std::make_unique<HeadlessBackend>(
      std::move(script), command_line.idleTicks, command_line.maxTicks);
  PageWriters writers;
  // A page whose scale does not fit is a fault of the options: exit 2.
  int shot_status = 1;
  writers.shot = [&page, &shot_status](const Frame& frame, const std::string& path,
                                       std::string& why) {
    const std::optional<PageFormat> format = pageFormatOfPath(path);
    if (!format) {
      why = "cannot write " + path + ": not a page file name";
      return false;
    }
    if (!pageFits(frame, page, why)) {
      shot_status = 2;
      return false;
    }
    return writePageFile(frame, *format, page, path, why);
  };
  if (book) {
    writers.page = [&book, &page, &shot_status](const Frame& frame, std::string& why) {
      if (!pageFits(frame, page, why)) {
        shot_status = 2;
        return false;
      }
      return book->addPage(frame, why);
    };
  }
  backend->setPageWriters(std::move(writers));
  auto display = std::make_unique<Display>(*backend);
  auto program = std::make_unique<Program>(*display);
  applyToProgram(command_line, *program);
  std::vector<std::string> descriptions;
  if (command_line.describe) {
    program->sheetFinished = [&descriptions](const Program& finished) {
      descriptions.push_back(describeFinishedSheet(finished));
    };
  }
  try {
    startProgram(*program);
  } catch (const RunEnded&) {
  } catch (const ShotFailed& failure) {
    return fail(shot_status, failure.what());
  }
  const Frame& frame = display->frame();
  const bool pages = book || !command_line.pdfPath.empty() || !command_line.svgPath.empty() ||
                     !command_line.psPath.empty();
  // Before anything is written: the final screen's page must fit.
  if (pages && !pageFits(frame, page, error)) return fail(2, error);
  // Every final file into its temporary file first; a failed one names
  // its target.
  auto written = [&finals, &error](const std::string& path, const auto& write) {
    if (path.empty()) return true;
    std::FILE* file = finals.stage(path, error);
    if (!file) return false;
    std::string why;
    if (write(file, why)) return true;
    error = "cannot write " + path + ": " + why;
    return false;
  };
  auto page_file = [&frame, &page](PageFormat format) {
    return [&frame, &page, format](std::FILE* file, std::string& why) {
      return writePageInto(frame, format, page, file, why);
    };
  };
  const bool all_written =
      written(command_line.pngPath,
              [&frame](std::FILE* file, std::string& why) {
                return writeSnapshotPngInto(frame, file, why);
              }) &&
      (book ? book->addPage(frame, error) && book->finish(error)
            : written(command_line.pdfPath, page_file(PageFormat::pdf))) &&
      written(command_line.svgPath, page_file(PageFormat::svg)) &&
      written(command_line.psPath, page_file(PageFormat::postscript)) &&
      written(command_line.tonesPath,
              [&backend](std::FILE* file, std::string& why) {
                return writeText(file, backend->toneLogText(), why);
              });
  if (!all_written) return fail(1, error);
  if (!finals.commit(error)) return fail(1, error);
  // A script that stops short of a finished sheet still writes its screen
  // (a dialog may be what it wants), but says where it stopped.
  const bool screen_written = pages || !command_line.pngPath.empty();
  if (const std::string& place = display->waitingAt();
      screen_written && !place.empty() && !ends_on_picture) {
    std::fprintf(stderr,
                 "netzbogen: warning: the key script ended at %s before a sheet was finished\n",
                 utf8FromCp437(place).c_str());
  }
  printLines(descriptions);
  return 0;
}

}  // namespace nb
