// SPDX-License-Identifier: GPL-2.0-or-later
// The one entry point of the page module (cairo_pages.cpp), which holds
// everything that needs cairo; the program loads it on the first page.
#pragma once

#include <string>

#include "export/page_options.h"
#include "export/page_picture.h"

namespace nb {

class PageDocument {
 public:
  // Closing a document that was not finished leaves its file unfinished;
  // the caller removes it.
  virtual ~PageDocument() = default;
  // Draws `picture` as the next page (a single-page format takes one).
  // False and `error` set when it cannot.
  virtual bool addPage(const PagePicture& picture, std::string& error) = 0;
  // Completes the file and closes it.  False and `error` set on failure.
  virtual bool finish(std::string& error) = 0;
};

// Opens a document in `format` that writes to `path` (created or truncated).
// nullptr and `error` set when the file cannot be opened.
using OpenPageDocument = PageDocument*(PageFormat format, const DocumentInfo& info,
                                       const std::string& path, std::string& error);

inline constexpr const char* kOpenPageDocumentSymbol = "netzbogen_open_page_document";

}  // namespace nb
