// SPDX-License-Identifier: GPL-2.0-or-later
// Writes finished screens as printable pages (PDF, SVG, PostScript).  It
// reads only the frame (colour numbers, background code and what the display
// model recorded of the lines drawn), never a menu item, so every screen of
// the program exports the same way.  cairo is loaded on first use, so a run
// that writes no page starts without it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "display/backend.h"
#include "export/page_options.h"

namespace nb {

// Whether `frame` can be laid out with `options` (a chosen scale at which
// the picture fits the paper, a screen with the unit asked for).  False
// and `error` set to a one-line message naming the option otherwise.
bool pageFits(const Frame& frame, const PageOptions& options, std::string& error);

// Writes `frame` as a one-page document in `format` to `path`, whole
// (through a temporary file, output_files.h): a failed write leaves the old
// file.  On failure returns false and sets `error` to a one-line message
// ("cannot write PATH: reason" for a failed write).
bool writePageFile(const Frame& frame, PageFormat format, const PageOptions& options,
                   const std::string& path, std::string& error);

// Writes `frame` as a one-page document in `format` into the open, empty
// `file` (an OutputFiles temporary), which stays open.  False and `why` set
// to the reason on failure.
bool writePageInto(const Frame& frame, PageFormat format, const PageOptions& options,
                   std::FILE* file, std::string& why);

// A PDF document that grows a page at a time ({page} in a key script).
class PageBook {
 public:
  virtual ~PageBook() = default;
  // Adds `frame` as the next page.  False and `error` set on failure.
  virtual bool addPage(const Frame& frame, std::string& error) = 0;
  // The same, laid out by `options` instead of the book's (a page of its
  // own paper, orientation or scale in one document).
  virtual bool addPage(const Frame& frame, const PageOptions& options, std::string& error) = 0;
  // Finishes the document and moves it to its path.  False and `error` set
  // on failure (then the old file stays).  Without a call to finish the
  // document is discarded.
  virtual bool finish(std::string& error) = 0;
};

// Opens a PDF book that will be written to `path`; nullptr and `error` set
// when it cannot be started.
std::unique_ptr<PageBook> openPageBook(const PageOptions& options, const std::string& path,
                                       std::string& error);

// Opens a PDF book written into the open, empty `file` (an OutputFiles
// temporary whose batch commits it over `path`, the name its messages
// give).  Its finish completes the document only.
std::unique_ptr<PageBook> openPageBookInto(const PageOptions& options, std::FILE* file,
                                           const std::string& path, std::string& error);

}  // namespace nb
