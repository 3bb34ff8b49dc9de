// SPDX-License-Identifier: GPL-2.0-or-later
// Turns a finished frame into the picture the page writers draw.
#pragma once

#include <string>

#include "display/backend.h"
#include "export/page_options.h"
#include "export/page_picture.h"

namespace nb {

// The page of `frame` for `options` (checked by checkPageOptions): exact
// mode gives every pixel its colour; fine lines replay the frame's display
// list (page_replay.h), every line whole at its exact place with its role's
// width.  The title is the frame's
// (trimmed, UTF-8) or "netzbogen".  False and `error` set when the scale
// asked for does not fit the paper (pageLayoutOf).
bool makePagePicture(const Frame& frame, const PageOptions& options, PagePicture& picture,
                     std::string& error);
// The same for a frame known to fit; a scale that does not fit gives the
// fitted page.
PagePicture makePagePicture(const Frame& frame, const PageOptions& options);

// The title a page of `frame` carries: the frame's, trimmed, in UTF-8, or
// "netzbogen" when it has none.
std::string pageTitleOf(const Frame& frame);

// The creation date pages carry: SOURCE_DATE_EPOCH (seconds since 1970, UTC)
// when it holds a whole number in range, otherwise 1980-01-01T00:00:00Z, so
// the same screen always gives the same bytes.
std::string pageCreationDate();

}  // namespace nb
