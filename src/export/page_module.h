// SPDX-License-Identifier: GPL-2.0-or-later
// The one entry point of the page module (cairo_pages.cpp), which holds
// everything that needs cairo; the program loads it on the first page.
#pragma once

#include <cstdio>
#include <string>

#include "export/page_options.h"
#include "export/page_picture.h"

namespace nb {

class PageDocument {
 public:
  // Closing a document that was not finished leaves its file unfinished;
  // the caller discards it.
  virtual ~PageDocument() = default;
  // Draws `picture` as the next page (a single-page format takes one).
  // False and `error` set when it cannot.
  virtual bool addPage(const PagePicture& picture, std::string& error) = 0;
  // Completes the file and flushes it.  False and `error` set to the
  // reason on failure.
  virtual bool finish(std::string& error) = 0;
};

// Opens a document in `format` that writes to `file`, an empty file open
// for reading and writing (a PDF is read back at its end).  The file stays
// the caller's: the document writes and flushes it, never closes it.
// nullptr and `error` set when the document cannot be started.
using OpenPageDocument = PageDocument*(PageFormat format, const DocumentInfo& info,
                                       std::FILE* file, std::string& error);

inline constexpr const char* kOpenPageDocumentSymbol = "netzbogen_open_page_document";

}  // namespace nb
