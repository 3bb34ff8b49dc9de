// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/png_snapshot.h"
#include "export/page_export.h"
#include "shell/main_menu.h"
#include "shell/sheet_requests.h"

namespace nb {
namespace {

// Writes `text` to `path` (a temporary name of FinalFiles).  On a failed
// write (a full disk, a missing folder) removes what was written.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::remove(path.c_str());
  error = "cannot write " + path;
  return false;
}

// The run's final files (--png, --pdf, --svg, --ps, --tones).  Each is
// written under a temporary name beside its target; only when every one is
// written are they all renamed into place, so a run that fails leaves none
// of them (and no temporary).
class FinalFiles {
 public:
  FinalFiles() = default;
  FinalFiles(const FinalFiles&) = delete;
  FinalFiles& operator=(const FinalFiles&) = delete;
  ~FinalFiles() {
    for (const Staged& file : files_) std::remove(file.temporary.c_str());
  }

  // The temporary name to write the contents of `path` to.
  const std::string& stage(const std::string& path) {
    files_.push_back({path, path + ".part"});
    return files_.back().temporary;
  }

  // A writer's message about the temporary name, said of the file itself.
  static std::string aboutTarget(std::string message, const std::string& temporary,
                                 const std::string& path) {
    for (std::size_t at = message.find(temporary); at != std::string::npos;
         at = message.find(temporary, at + path.size())) {
      message.replace(at, temporary.size(), path);
    }
    return message;
  }

  // Renames every staged file into place.  When one rename fails, the ones
  // already renamed are removed again and `error` names the file.
  bool commit(std::string& error) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (std::rename(files_[i].temporary.c_str(), files_[i].path.c_str()) == 0) continue;
      error = "cannot write " + files_[i].path;
      for (std::size_t k = 0; k < i; ++k) std::remove(files_[k].path.c_str());
      files_.erase(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(i));
      return false;
    }
    files_.clear();
    return true;
  }

 private:
  struct Staged {
    std::string path;
    std::string temporary;
  };
  std::vector<Staged> files_;
};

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
      error = "key script: {shot " + item.shotPath +
              "}: the file name does not end in .png, .pdf, .svg or .ps";
      return false;
    }
    if (item.kind != ScriptItem::Kind::kShot) continue;
    // The final file would replace the shot (or a failed run remove it).
    for (const auto& [option, path] : finalOutputs(command_line)) {
      if (!namesOneFile(item.shotPath, path)) continue;
      error = "key script: {shot " + item.shotPath + "}: the file is already the file of " + option;
      return false;
    }
  }
  if (command_line.pdfPath.empty() && hasItem(script, ScriptItem::Kind::kPage)) {
    error = "key script: {page} needs --pdf FILE, the document it adds pages to";
    return false;
  }
  return true;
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
// sheet drawn and its files written under temporary names, renamed into
// place when every sheet is done.  A page that does not fit its options
// ends the run (exit 2) with nothing written.
int runSheets(const CommandLine& command_line) {
  std::vector<SheetRequest> requests;
  std::vector<std::string> faults;
  if (!collectSheetRequests(command_line, requests, faults)) {
    for (const std::string& fault : faults) fail(2, fault);
    return 2;
  }
  std::string error;
  if (!checkSheetOutputs(command_line, requests.size(), error)) return fail(2, error);

  FinalFiles finals;
  std::unique_ptr<PageBook> book;
  if (!command_line.pdfPath.empty()) {
    const std::string temporary = finals.stage(command_line.pdfPath);
    book = openPageBook(command_line.page, temporary, error);
    if (!book) return fail(1, FinalFiles::aboutTarget(error, temporary, command_line.pdfPath));
  }
  auto backend = std::make_unique<HeadlessBackend>(std::vector<ScriptItem>{},
                                                   command_line.idleTicks, command_line.maxTicks);
  auto display = std::make_unique<Display>(*backend);
  auto program = std::make_unique<Program>(*display);
  applyToProgram(command_line, *program);
  prepareProgram(*program);

  const bool pages =
      book || !command_line.svgPath.empty() || !command_line.psPath.empty();
  std::vector<std::string> descriptions;
  for (std::size_t k = 0; k < requests.size(); ++k) {
    const SheetRequest& request = requests[k];
    const std::string origin =
        request.origin.empty() ? "--sheet " + std::to_string(k + 1) : request.origin;
    drawSheetRequest(*program, request);
    const Frame& frame = display->frame();
    if (pages && !pageFits(frame, request.page, error)) return fail(2, origin + ": " + error);
    auto staged = [&finals, k](const std::string& path) {
      const std::string target = numberedPath(path, k + 1);
      return std::pair{target, finals.stage(target)};
    };
    if (!command_line.pngPath.empty()) {
      const auto [target, temporary] = staged(command_line.pngPath);
      if (!writeSnapshotPng(frame, temporary, &error)) {
        return fail(1, FinalFiles::aboutTarget(error, temporary, target));
      }
    }
    if (book && !book->addPage(frame, request.page, error)) {
      return fail(1, FinalFiles::aboutTarget(error, command_line.pdfPath + ".part",
                                             command_line.pdfPath));
    }
    for (const auto& [path, format] : {std::pair{&command_line.svgPath, PageFormat::svg},
                                       std::pair{&command_line.psPath, PageFormat::postscript}}) {
      if (path->empty()) continue;
      const auto [target, temporary] = staged(*path);
      if (!writePageFile(frame, format, request.page, temporary, error)) {
        return fail(1, FinalFiles::aboutTarget(error, temporary, target));
      }
    }
    if (command_line.describe) descriptions.push_back(describeFinishedSheet(*program));
  }
  if (book && !book->finish(error)) {
    return fail(1, FinalFiles::aboutTarget(error, command_line.pdfPath + ".part",
                                           command_line.pdfPath));
  }
  if (!command_line.tonesPath.empty()) {
    const std::string temporary = finals.stage(command_line.tonesPath);
    if (!writeTextFile(temporary, backend->toneLogText(), error)) {
      return fail(1, FinalFiles::aboutTarget(error, temporary, command_line.tonesPath));
    }
  }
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
  const PageOptions& page = command_line.page;
  FinalFiles finals;
  // With {page} the --pdf file is a book that grows during the run; the
  // final screen is its last page.
  std::unique_ptr<PageBook> book;
  if (hasItem(script, ScriptItem::Kind::kPage)) {
    const std::string& temporary = finals.stage(command_line.pdfPath);
    book = openPageBook(page, temporary, error);
    if (!book) return fail(1, FinalFiles::aboutTarget(error, temporary, command_line.pdfPath));
  }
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
  // Every final file under its temporary name first; a failed one names
  // its target.
  auto written = [&finals, &error](const std::string& path, const auto& write) {
    if (path.empty()) return true;
    const std::string& temporary = finals.stage(path);
    if (write(temporary)) return true;
    error = FinalFiles::aboutTarget(error, temporary, path);
    return false;
  };
  auto page_file = [&frame, &page, &error](PageFormat format) {
    return [&frame, &page, &error, format](const std::string& temporary) {
      return writePageFile(frame, format, page, temporary, error);
    };
  };
  const bool all_written =
      written(command_line.pngPath,
              [&frame, &error](const std::string& temporary) {
                return writeSnapshotPng(frame, temporary, &error);
              }) &&
      (book ? book->addPage(frame, error) && book->finish(error)
            : written(command_line.pdfPath, page_file(PageFormat::pdf))) &&
      written(command_line.svgPath, page_file(PageFormat::svg)) &&
      written(command_line.psPath, page_file(PageFormat::postscript)) &&
      written(command_line.tonesPath,
              [&backend, &error](const std::string& temporary) {
                return writeTextFile(temporary, backend->toneLogText(), error);
              });
  if (!all_written) {
    if (book) error = FinalFiles::aboutTarget(error, command_line.pdfPath + ".part",
                                              command_line.pdfPath);
    return fail(1, error);
  }
  if (!finals.commit(error)) return fail(1, error);
  printLines(descriptions);
  return 0;
}

}  // namespace nb
