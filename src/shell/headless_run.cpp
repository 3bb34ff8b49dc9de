// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "display/backends/headless_backend.h"
#include "display/backends/png_snapshot.h"
#include "export/page_export.h"
#include "shell/main_menu.h"

namespace nb {
namespace {

// Writes `text` beside `path` and renames it, so a failed write (a full
// disk, a missing folder) leaves neither a partial file nor a stale one.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::remove(temporary.c_str());
      error = "cannot write " + path;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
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
      error = "key script: {shot " + item.shotPath +
              "}: the file name does not end in .png, .pdf, .svg or .ps";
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

}  // namespace

int runHeadless(const CommandLine& command_line) {
  std::vector<ScriptItem> script;
  std::string error;
  if (!parseKeyScript(command_line.keys, script, error) ||
      !checkScriptOutputs(script, command_line, error)) {
    return fail(2, error);
  }
  const PageOptions& page = command_line.page;
  // With {page} the --pdf file is a book that grows during the run; the
  // final screen is its last page.
  std::unique_ptr<PageBook> book;
  if (hasItem(script, ScriptItem::Kind::kPage)) {
    book = openPageBook(page, command_line.pdfPath, error);
    if (!book) return fail(1, error);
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
  if (!command_line.pngPath.empty() &&
      !writeSnapshotPng(frame, command_line.pngPath, &error)) {
    return fail(1, error);
  }
  if (book) {
    if (!book->addPage(frame, error) || !book->finish(error)) return fail(1, error);
  } else if (!command_line.pdfPath.empty() &&
             !writePageFile(frame, PageFormat::pdf, page, command_line.pdfPath, error)) {
    return fail(1, error);
  }
  if (!command_line.svgPath.empty() &&
      !writePageFile(frame, PageFormat::svg, page, command_line.svgPath, error)) {
    return fail(1, error);
  }
  if (!command_line.psPath.empty() &&
      !writePageFile(frame, PageFormat::postscript, page, command_line.psPath, error)) {
    return fail(1, error);
  }
  if (!command_line.tonesPath.empty() &&
      !writeTextFile(command_line.tonesPath, backend->toneLogText(), error)) {
    return fail(1, error);
  }
  return 0;
}

}  // namespace nb
