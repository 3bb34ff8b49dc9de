// SPDX-License-Identifier: GPL-2.0-or-later
// The page module: draws prepared pictures with cairo as PDF or PostScript,
// and its entry point.  Built with the SVG writer (svg_page.cpp, which needs
// no cairo) as libnetzbogen_export.so, the only part of the program that
// sees cairo.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/cairo_labels.h"
#include "export/cairo_type.h"
#include "export/page_picture.h"
#include "export/page_module.h"
#include "export/svg_page.h"

namespace nb {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// Sets pixel `x` of one row of an A1 image: cairo packs A1 pixels into
// 32-bit words in the machine's bit order.
void setA1Pixel(std::uint32_t* row, int x) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  row[x >> 5] |= 0x80000000u >> (x & 31);
#else
  row[x >> 5] |= 1u << (x & 31);
#endif
}

// cairo writes through here, so a full disk is noticed.  Everything goes
// to the file as it is made: a document of many pages needs no more
// memory than one of a single page.
struct Sink {
  std::FILE* file = nullptr;
  bool failed = false;
  int why = 0;
  std::uint64_t written = 0;
  // A resource list being held back until it is complete (see below).
  std::string held;
};

bool writeBytes(Sink& sink, const char* data, std::size_t length) {
  if (sink.failed) return false;
  if (std::fwrite(data, 1, length, sink.file) != length) {
    sink.failed = true;
    sink.why = errno;
    return false;
  }
  sink.written += length;
  return true;
}

// Blanks every entry "/name N 0 R" of a resource list whose name came
// before, keeping the list's length.
void blankRepeatedEntries(std::string& list) {
  std::vector<std::string> seen;
  std::size_t at = list.find("<<") + 2;
  while ((at = list.find('/', at)) != std::string::npos) {
    std::size_t end = list.find_first_of(" \n\r>", at);
    if (end == std::string::npos) return;
    const std::string name = list.substr(at, end - at);
    // The reference after the name: "N 0 R".
    const std::size_t r = list.find('R', end);
    if (r == std::string::npos) return;
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
      std::fill(list.begin() + static_cast<std::ptrdiff_t>(at),
                list.begin() + static_cast<std::ptrdiff_t>(r + 1), ' ');
    } else {
      seen.push_back(name);
    }
    at = r + 1;
  }
}

// cairo 1.16 lists a form or pattern once for every time a page uses it
// ("/XObject << /x12 12 0 R /x12 12 0 R >>", a halo drawn under many
// glyphs), which checkers such as qpdf warn about.  cairo writes such a list
// in small pieces, its opening "   /XObject <<" alone; the list is held
// until its ">>" and written with the repeats blanked, so no offset in the
// file changes.
constexpr const char* kResourceLists[] = {"   /XObject <<", "   /Pattern <<", "   /Shading <<"};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->failed) return CAIRO_STATUS_WRITE_ERROR;
  const std::string_view piece(reinterpret_cast<const char*>(data), length);
  if (sink->held.empty() &&
      std::none_of(std::begin(kResourceLists), std::end(kResourceLists),
                   [piece](const char* opening) { return piece == opening; })) {
    return writeBytes(*sink, piece.data(), piece.size()) ? CAIRO_STATUS_SUCCESS
                                                         : CAIRO_STATUS_WRITE_ERROR;
  }
  sink->held.append(piece);
  // A list is a few hundred bytes; one that grows past any list is let go.
  const bool closed = sink->held.find(">>") != std::string::npos;
  if (!closed && sink->held.size() < (1u << 20)) return CAIRO_STATUS_SUCCESS;
  if (closed) blankRepeatedEntries(sink->held);
  std::string list;
  list.swap(sink->held);
  return writeBytes(*sink, list.data(), list.size()) ? CAIRO_STATUS_SUCCESS
                                                     : CAIRO_STATUS_WRITE_ERROR;
}

// Up to `length` bytes of `file` from `offset` on (fewer at its end).
std::string readAt(std::FILE* file, std::uint64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return {};
  bytes.resize(std::fread(bytes.data(), 1, length, file));
  return bytes;
}

// The number after `key` in `text` from `from` on, or -1.
long numberAfter(const std::string& text, const std::string& key, std::size_t from) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  std::size_t i = at + key.size();
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  return std::strtol(text.c_str() + i, nullptr, 10);
}

// cairo has no call for viewer preferences: an incremental update appends
// a new revision of the catalog with /PrintScaling /None, leaving cairo's
// bytes as they are.  The finished file is read back only where needed:
// its trailer, the catalog's cross-reference entry and the catalog.  A
// document of an unexpected form stays unchanged.  False when writing
// fails.
bool askActualSize(Sink& sink) {
  if (std::fflush(sink.file) != 0) return false;
  const std::uint64_t size_bytes = sink.written;
  const std::uint64_t tail_from = size_bytes > 4096 ? size_bytes - 4096 : 0;
  const std::string tail = readAt(sink.file, tail_from, 4096);
  const std::size_t trailer = tail.rfind("trailer");
  if (trailer == std::string::npos) return true;
  const long size = numberAfter(tail, "/Size", trailer);
  const long root = numberAfter(tail, "/Root", trailer);
  const long info = numberAfter(tail, "/Info", trailer);
  const long previous = numberAfter(tail, "startxref", trailer);
  if (size <= 0 || root <= 0 || root >= size || previous <= 0) return true;
  // The table: "xref", "0 <count>", then one entry of 20 bytes per object.
  const std::string table = readAt(sink.file, static_cast<std::uint64_t>(previous), 64);
  const std::size_t first_line = table.find('\n');
  const std::size_t second_line =
      first_line == std::string::npos ? std::string::npos : table.find('\n', first_line + 1);
  if (table.rfind("xref", 0) != 0 || second_line == std::string::npos ||
      table.compare(first_line + 1, 2, "0 ") != 0) {
    return true;
  }
  const std::string entry = readAt(
      sink.file, static_cast<std::uint64_t>(previous) + second_line + 1 + 20 * static_cast<std::uint64_t>(root), 20);
  if (entry.size() != 20 || entry[17] != 'n') return true;
  const std::uint64_t object_at = std::strtoull(entry.c_str(), nullptr, 10);
  const std::string object = readAt(sink.file, object_at, 65536);
  const std::string head = std::to_string(root) + " 0 obj\n";
  if (object.rfind(head, 0) != 0) return true;
  const std::size_t end = object.find("endobj", head.size());
  if (end == std::string::npos) return true;
  const std::string catalog = object.substr(head.size(), end - head.size());
  const std::size_t close = catalog.rfind(">>");
  if (close == std::string::npos || catalog.find("/ViewerPreferences") != std::string::npos) {
    return true;
  }
  const std::uint64_t offset = size_bytes;
  char text[256];
  std::string update;
  std::snprintf(text, sizeof text, "%ld 0 obj\n", root);
  update.append(text).append(catalog, 0, close);
  update.append("   /ViewerPreferences << /PrintScaling /None >>\n");
  update.append(catalog, close, std::string::npos).append("endobj\n");
  const std::uint64_t xref = offset + update.size();
  std::snprintf(text, sizeof text, "xref\n%ld 1\n%010lu 00000 n \ntrailer\n<< /Size %ld\n   /Root %ld 0 R\n",
                root, static_cast<unsigned long>(offset), size, root);
  update.append(text);
  if (info > 0) {
    std::snprintf(text, sizeof text, "   /Info %ld 0 R\n", info);
    update.append(text);
  }
  std::snprintf(text, sizeof text, "   /Prev %ld\n>>\nstartxref\n%lu\n%%%%EOF\n", previous,
                static_cast<unsigned long>(xref));
  update.append(text);
  if (std::fseek(sink.file, 0, SEEK_END) != 0) return false;
  return writeBytes(sink, update.data(), update.size());
}

void setSource(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// Paints the picture's pixels: the commonest colour as one rectangle, each
// other colour as a one-bit stencil image of its pixels.  Stencils are a
// fraction of the bytes of a colour image, so cairo packs them far faster.
bool paintPixels(cairo_t* cr, const PagePicture& picture, std::string& error) {
  if (picture.rgb.empty()) return true;
  // A picture of one colour (a fine page's cleared ground) is its ground
  // alone: the same page, without walking the pixels.
  const std::uint32_t first = picture.rgb.front() & 0xFFFFFF;
  if (std::all_of(picture.rgb.begin(), picture.rgb.end(),
                  [first](std::uint32_t c) { return (c & 0xFFFFFF) == first; })) {
    if (first != 0xFFFFFF) {
      cairo_save(cr);
      const double inset = 0.1;  // as below
      cairo_translate(cr, inset, inset);
      cairo_scale(cr, (kWidth - 2 * inset) / kWidth, (kHeight - 2 * inset) / kHeight);
      setSource(cr, first);
      cairo_rectangle(cr, 0, 0, kWidth, kHeight);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    return true;
  }
  std::vector<std::uint32_t> colours;
  std::vector<std::uint32_t> counts;
  std::vector<std::uint8_t> index(picture.rgb.size());
  std::uint32_t last = 0xFFFFFFFF;
  std::uint8_t last_index = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    const std::uint32_t colour = picture.rgb[i] & 0xFFFFFF;
    if (colour != last) {
      std::size_t k = 0;
      while (k < colours.size() && colours[k] != colour) ++k;
      if (k == colours.size()) {
        if (colours.size() == 255) {
          error = "too many colours";
          return false;
        }
        colours.push_back(colour);
        counts.push_back(0);
      }
      last = colour;
      last_index = static_cast<std::uint8_t>(k);
    }
    index[i] = last_index;
    ++counts[last_index];
  }
  std::size_t ground = 0;
  for (std::size_t k = 1; k < colours.size(); ++k) {
    if (counts[k] > counts[ground]) ground = k;
  }
  // A fine page whose picture has one colour all round (the white paper
  // round a field) takes that colour as its ground: a ground of another
  // colour under it would show at the picture's edge, the viewer's
  // smoothing leaving a grey line where the stencil on it ends.
  if (picture.fine) {
    const std::uint8_t edge = index[0];
    bool one = true;
    for (int x = 0; x < kWidth && one; ++x) {
      one = index[static_cast<std::size_t>(x)] == edge &&
            index[static_cast<std::size_t>(kHeight - 1) * kWidth + x] == edge;
    }
    for (int y = 0; y < kHeight && one; ++y) {
      one = index[static_cast<std::size_t>(y) * kWidth] == edge &&
            index[static_cast<std::size_t>(y) * kWidth + kWidth - 1] == edge;
    }
    if (one) ground = edge;
  }
  cairo_save(cr);
  // poppler maps an image to whole device pixels from floor(left) to
  // floor(right) + 1, so at one device pixel per screen pixel a picture
  // that ends exactly on a pixel edge comes out one pixel wider.  Drawn a
  // tenth of a pixel inside on every side (0.04 mm on A4) it maps 1:1.  The
  // ground keeps to the same edges, so no sliver of it shows beside them.
  const double inset = 0.1;
  cairo_translate(cr, inset, inset);
  cairo_scale(cr, (kWidth - 2 * inset) / kWidth, (kHeight - 2 * inset) / kHeight);
  // White is the paper: left unpainted (the ink saver's ground).
  if (colours[ground] != 0xFFFFFF) {
    setSource(cr, colours[ground]);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
  }
  bool ok = true;
  for (std::size_t k = 0; k < colours.size() && ok; ++k) {
    if (k == ground) continue;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, kWidth, kHeight);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_surface_status(mask));
      cairo_surface_destroy(mask);
      ok = false;
      break;
    }
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < kHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      const std::uint8_t* from = &index[static_cast<std::size_t>(y) * kWidth];
      for (int x = 0; x < kWidth; ++x) {
        if (from[x] == k) setA1Pixel(row, x);
      }
    }
    cairo_surface_mark_dirty(mask);
    setSource(cr, colours[k]);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
  }
  cairo_restore(cr);
  return ok;
}

// Strokes the current path `width_pt` wide on the page: solid with flat
// ends, or (pitch_pt above 0) as round dots of that width every pitch_pt.
void strokePath(cairo_t* cr, double width_pt, double pitch_pt) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, width_pt);
  if (pitch_pt > 0) {
    // A pitch longer than the largest page (200 inches) shows the same one
    // dot at the line's start; held there, the file carries no number that
    // readers cannot take (a field 1e38 pixels wide asks for 1e26 pt).
    constexpr double kLongestPitch_pt = 14400;
    const double dashes[2] = {0, std::isfinite(pitch_pt) ? std::min(pitch_pt, kLongestPitch_pt)
                                                         : kLongestPitch_pt};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The picture's pixels in page points: every writer's one mapping.
void applyMapping(cairo_t* cr, const PageMapping& mapping) {
  cairo_translate(cr, mapping.originX_pt, mapping.originY_pt);
  cairo_scale(cr, mapping.scaleX_pt, mapping.scaleY_pt);
}

// Pixel rectangles of one colour, each filled alone: cairo writes a lone
// rectangle as "re" (4 numbers), one of many in a path as four lines (8),
// so this is smaller and faster to write.
void fillRects(cairo_t* cr, std::uint32_t rgb, const std::vector<PixelRect>& rects) {
  if (rects.empty()) return;
  setSource(cr, rgb);
  for (const PixelRect& rect : rects) {
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
  }
}

// A fill's rectangles as one region: abutting rectangles filled one by one
// show seams in smoothing viewers, the ground through their shared edges.
void fillRegion(cairo_t* cr, std::uint32_t rgb, const std::vector<PixelRect>& rects) {
  if (rects.empty()) return;
  setSource(cr, rgb);
  for (const PixelRect& rect : rects) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
}

// The one place a text reaches a PDF or PostScript page: set in type over
// its halo, or as the pixels the program drew (a cell's ground, then its
// glyph), also when the fonts cannot be had.  The current matrix maps
// screen pixels (`mapping`); type is set in page points.
void drawText(cairo_t* cr, const PageText& text, const PageMapping& mapping, HaloCache& halos) {
  std::string no_fonts;
  if (text.typeset && typeFontsReady(no_fonts)) {
    if (text.groundUnderType) fillRects(cr, text.groundRgb, text.ground);
    cairo_save(cr);
    cairo_scale(cr, 1 / mapping.scaleX_pt, 1 / mapping.scaleY_pt);
    cairo_translate(cr, -mapping.originX_pt, -mapping.originY_pt);
    drawSetText(cr, setType(text.type), text.rgb, text.halo_pt, text.haloRgb, halos);
    cairo_restore(cr);
    return;
  }
  if (text.grid) fillRects(cr, text.groundRgb, text.ground);
  fillRects(cr, text.rgb, text.glyphs);
}

// Texts that follow each other in the drawing, [first, end) of the
// picture's texts: the one place texts reach a PDF or PostScript page.  A
// few print as their rectangles; a page of text (help pages, menus: many
// thousand rectangles) as one one-bit stencil per colour over the texts'
// box, the last text's pixel winning where they overlap, as on the screen.
void drawTexts(cairo_t* cr, const PagePicture& picture, std::size_t first, std::size_t end,
               HaloCache& halos) {
  constexpr std::size_t kStencilFrom = 400;  // rectangles
  std::size_t rects = 0;
  bool typeset = false;
  int left = kWidth, top = kHeight, right = 0, bottom = 0;
  for (std::size_t k = first; k < end; ++k) {
    const PageText& text = picture.texts[k];
    typeset = typeset || text.typeset;
    rects += text.ground.size() + text.glyphs.size();
    for (const auto* list : {&text.ground, &text.glyphs}) {
      for (const PixelRect& r : *list) {
        left = std::min<int>(left, r.x), top = std::min<int>(top, r.y);
        right = std::max<int>(right, r.x + r.width), bottom = std::max<int>(bottom, r.y + r.height);
      }
    }
  }
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, kWidth), bottom = std::min(bottom, kHeight);
  // Texts set in type go one by one, in their order.
  if (typeset || rects < kStencilFrom || right <= left || bottom <= top) {
    for (std::size_t k = first; k < end; ++k) drawText(cr, picture.texts[k], picture.mapping, halos);
    return;
  }
  const int w = right - left, h = bottom - top;
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(w) * h, kNone);
  auto paint = [&](const std::vector<PixelRect>& list, std::uint32_t rgb) {
    for (const PixelRect& r : list) {
      const int x0 = std::max<int>(r.x, left), x1 = std::min<int>(r.x + r.width, right);
      const int y0 = std::max<int>(r.y, top), y1 = std::min<int>(r.y + r.height, bottom);
      for (int y = y0; y < y1; ++y) {
        std::fill(&canvas[static_cast<std::size_t>(y - top) * w + (x0 - left)],
                  &canvas[static_cast<std::size_t>(y - top) * w + (x1 - left)], rgb & 0xFFFFFF);
      }
    }
  };
  std::vector<std::uint32_t> colours;
  for (std::size_t k = first; k < end; ++k) {
    const PageText& text = picture.texts[k];
    if (text.grid) paint(text.ground, text.groundRgb);
    paint(text.glyphs, text.rgb);
    for (const std::uint32_t c : {text.groundRgb & 0xFFFFFF, text.rgb & 0xFFFFFF}) {
      if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  }
  for (const std::uint32_t colour : colours) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, w, h);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(mask);
      for (std::size_t k = first; k < end; ++k) drawText(cr, picture.texts[k], picture.mapping, halos);
      return;
    }
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    bool any = false;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      const std::uint32_t* from = &canvas[static_cast<std::size_t>(y) * w];
      for (int x = 0; x < w; ++x) {
        if (from[x] != colour) continue;
        any = true;
        setA1Pixel(row, x);
      }
    }
    cairo_surface_mark_dirty(mask);
    if (any) {
      setSource(cr, colour);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
      cairo_matrix_t matrix;
      cairo_matrix_init_translate(&matrix, -left, -top);
      cairo_pattern_set_matrix(pattern, &matrix);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
      cairo_mask(cr, pattern);
      cairo_pattern_destroy(pattern);
    }
    cairo_surface_destroy(mask);
  }
}

// Strokes of one look go into one path: same colour, width and dash (on a
// stretched picture a dash's pitch depends on the line's direction too).
bool sameLook(const PageMapping& mapping, const PageStroke& a, const PageStroke& b) {
  const bool a_dot = a.kind == PageStroke::Kind::dot, b_dot = b.kind == PageStroke::Kind::dot;
  auto pitch = [&](const PageStroke& s) {
    if (s.kind == PageStroke::Kind::dotted) return s.pitch_px * strokePixel_pt(mapping, s);
    return s.kind == PageStroke::Kind::arc ? s.pitch_px : 0;
  };
  return a.rgb == b.rgb && a.width_pt == b.width_pt && a_dot == b_dot && pitch(a) == pitch(b);
}

// One run of strokes, in its order, each stretch of one look as one path.
// Arcs are built at a hundredth of a point (a circle of 100 mm stays within
// a few thousandths of a millimetre of the true one; the files keep the
// curves) and stroked at a coarse tolerance, which only decides how finely
// cairo flattens for its own bookkeeping.
void drawStrokes(cairo_t* cr, const PagePicture& picture, const PageItem& item) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kRadiansPerDegree = kPi / 180;
  const PageMapping& mapping = picture.mapping;
  // A stretched picture's strokes are placed in pt from its corner: in its
  // stretched space their dots, ends and dashes would stretch too.
  const bool stretched = mapping.stretched();
  const double kx = stretched ? mapping.scaleX_pt : 1, ky = stretched ? mapping.scaleY_pt : 1;
  if (stretched) {
    cairo_save(cr);
    cairo_scale(cr, 1 / kx, 1 / ky);
  }
  const std::size_t end = std::min<std::size_t>(item.first + item.count, picture.strokes.size());
  for (std::size_t k = item.first; k < end;) {
    const PageStroke& look = picture.strokes[k];
    cairo_new_path(cr);
    std::size_t j = k;
    for (; j < end && sameLook(mapping, look, picture.strokes[j]); ++j) {
      const PageStroke& stroke = picture.strokes[j];
      switch (stroke.kind) {
        case PageStroke::Kind::dot:
          cairo_new_sub_path(cr);
          cairo_arc(cr, stroke.x1 * kx, stroke.y1 * ky,
                    stretched ? stroke.width_pt / 2 : mapping.length_px(stroke.width_pt / 2), 0,
                    2 * kPi);
          cairo_close_path(cr);
          break;
        case PageStroke::Kind::arc:
          cairo_set_tolerance(cr, 0.01);
          // Built in pixels (an ellipse where the scales differ); the path
          // outlives the space it was built in.
          if (stretched) {
            cairo_save(cr);
            cairo_scale(cr, kx, ky);
          }
          cairo_new_sub_path(cr);
          if (stroke.sweep_deg >= 360) {
            cairo_arc(cr, stroke.cx, stroke.cy, stroke.radius, 0, 2 * kPi);
            cairo_close_path(cr);
          } else {
            // Counter-clockwise on the screen is towards smaller angles in
            // cairo's downward y.
            cairo_arc_negative(cr, stroke.cx, stroke.cy, stroke.radius,
                               -stroke.from_deg * kRadiansPerDegree,
                               -(stroke.from_deg + stroke.sweep_deg) * kRadiansPerDegree);
          }
          if (stretched) cairo_restore(cr);
          cairo_set_tolerance(cr, 1.0);
          break;
        case PageStroke::Kind::solid:
        case PageStroke::Kind::dotted: {
          const StrokeEnds e = strokeEnds(stroke, mapping, kx, ky);
          cairo_move_to(cr, e.x1, e.y1);
          cairo_line_to(cr, e.x2, e.y2);
          break;
        }
      }
    }
    setSource(cr, look.rgb);
    if (look.kind == PageStroke::Kind::dot) {
      cairo_fill(cr);
    } else {
      const bool dotted = look.kind == PageStroke::Kind::dotted ||
                          (look.kind == PageStroke::Kind::arc && look.pitch_px > 0);
      const double pitch_pt = stretched && look.kind == PageStroke::Kind::dotted
                                  ? look.pitch_px * strokePixel_pt(mapping, look)
                                  : mapping.length_pt(look.pitch_px);
      strokePath(cr, look.width_pt, dotted ? pitch_pt : 0);
    }
    k = j;
  }
  if (stretched) cairo_restore(cr);
}

// The picture on one page: the pixels, then a fine page's items over them
// in order, then the ruler; all scaled by the printer correction about the
// paper's centre.
bool drawPicture(cairo_t* cr, const PagePicture& picture, HaloCache& halos, std::string& error) {
  cairo_save(cr);
  if (picture.correctionX != 1 || picture.correctionY != 1) {
    cairo_translate(cr, picture.width_pt / 2, picture.height_pt / 2);
    cairo_scale(cr, picture.correctionX, picture.correctionY);
    cairo_translate(cr, -picture.width_pt / 2, -picture.height_pt / 2);
  }
  cairo_save(cr);
  if (picture.clip_pt[2] > 0) {
    cairo_rectangle(cr, picture.clip_pt[0], picture.clip_pt[1], picture.clip_pt[2],
                    picture.clip_pt[3]);
    cairo_clip(cr);
  }
  applyMapping(cr, picture.mapping);
  if (!paintPixels(cr, picture, error)) {
    cairo_restore(cr);
    cairo_restore(cr);
    return false;
  }
  // The tolerance only decides how finely cairo flattens round dots for its
  // own bookkeeping (the files keep the dash pattern and the arcs); the
  // default makes cairo slower on dotted sheets for nothing.
  cairo_set_tolerance(cr, 1.0);
  for (std::size_t k = 0; k < picture.items.size(); ++k) {
    const PageItem& item = picture.items[k];
    switch (item.kind) {
      case PageItem::Kind::strokes: drawStrokes(cr, picture, item); break;
      case PageItem::Kind::fill:
        if (item.first < picture.fills.size()) {
          fillRegion(cr, picture.fills[item.first].rgb, picture.fills[item.first].rects);
        }
        break;
      case PageItem::Kind::text: {
        // The texts that follow one another go together.
        std::size_t last = k;
        while (last + 1 < picture.items.size() &&
               picture.items[last + 1].kind == PageItem::Kind::text &&
               picture.items[last + 1].first == picture.items[last].first + 1) {
          ++last;
        }
        const std::size_t end = std::min<std::size_t>(picture.items[last].first + 1, picture.texts.size());
        if (item.first < end) drawTexts(cr, picture, item.first, end, halos);
        k = last;
        break;
      }
      case PageItem::Kind::label:
        if (item.first < picture.labels.size()) {
          drawPageLabel(cr, picture.labels[item.first], picture.mapping, halos);
        }
        break;
    }
  }
  cairo_restore(cr);
  for (const PageRect& mark : picture.marks) {
    setSource(cr, mark.rgb);
    cairo_rectangle(cr, mark.x_pt, mark.y_pt, mark.width_pt, mark.height_pt);
    cairo_fill(cr);
  }
  std::string no_fonts;
  if (!picture.markTexts.empty() && typeFontsReady(no_fonts)) {
    for (const TypeText& text : picture.markTexts) {
      drawSetText(cr, setType(text), 0, 0, 0, halos);
    }
  }
  cairo_restore(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_status(cr));
    return false;
  }
  return true;
}

class CairoDocument : public PageDocument {
 public:
  CairoDocument(PageFormat format, const DocumentInfo& info, std::FILE* file)
      : format_(format), info_(info), halos_(format == PageFormat::pdf) {
    sink_.file = file;
  }
  ~CairoDocument() override {
    if (surface_) {
      // Discarded: stop writing, then close.
      sink_.failed = true;
      cairo_surface_destroy(surface_);
    }
  }

  bool addPage(const PagePicture& picture, std::string& error) override {
    if (format_ != PageFormat::pdf && pages_ > 0) {
      error = "this format holds one page";
      return false;
    }
    if (!surface_ && !start(picture, error)) return false;
    actualSize_ = actualSize_ || picture.actualSize;
    if (format_ == PageFormat::pdf) {
      cairo_pdf_surface_set_size(surface_, picture.width_pt, picture.height_pt);
    } else if (format_ == PageFormat::postscript) {
      cairo_ps_surface_set_size(surface_, picture.width_pt, picture.height_pt);
    }
    cairo_t* cr = cairo_create(surface_);
    bool drawn = drawPicture(cr, picture, halos_, error);
    cairo_show_page(cr);
    cairo_destroy(cr);
    ++pages_;
    return drawn && healthy(error);
  }

  bool finish(std::string& error) override {
    if (!surface_) {
      error = "no page to write";
      return false;
    }
    cairo_surface_finish(surface_);
    bool ok = healthy(error);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (ok && format_ == PageFormat::pdf && actualSize_ && !askActualSize(sink_)) {
      ok = false;
      error = std::strerror(sink_.why != 0 ? sink_.why : (errno != 0 ? errno : EIO));
    }
    if (std::fflush(sink_.file) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    return ok;
  }

 private:
  bool start(const PagePicture& picture, std::string& error) {
    const double w = picture.width_pt, h = picture.height_pt;
    switch (format_) {
      case PageFormat::pdf:
        surface_ = cairo_pdf_surface_create_for_stream(writeToSink, &sink_, w, h);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, picture.title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR,
                                       info_.creator.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE,
                                       info_.createDate.c_str());
        break;
      case PageFormat::postscript: {
        surface_ = cairo_ps_surface_create_for_stream(writeToSink, &sink_, w, h);
        // DSC text is plain ASCII: each other character becomes one '?'.
        std::string title;
        for (unsigned char c : picture.title) {
          if (c >= 0x80 && c < 0xC0) continue;  // inside a UTF-8 sequence
          title += (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') ? char(c) : '?';
        }
        // A DSC comment is at most 255 characters: a longer title is cut
        // here (the page itself shows it whole).
        constexpr std::size_t kLongestComment = 255;
        const std::string comment = "%%Title: " + title;
        cairo_ps_surface_dsc_comment(surface_, comment.substr(0, kLongestComment).c_str());
        break;
      }
      case PageFormat::svg:
        break;  // SvgDocument
    }
    return healthy(error);
  }

  bool healthy(std::string& error) const {
    if (sink_.failed) {
      error = std::strerror(sink_.why != 0 ? sink_.why : EIO);
      return false;
    }
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(status);
      return false;
    }
    return true;
  }

  PageFormat format_;
  DocumentInfo info_;
  Sink sink_;
  cairo_surface_t* surface_ = nullptr;
  int pages_ = 0;
  HaloCache halos_;  // used by surface_'s pages: destroyed after it
  bool actualSize_ = false;
};

}  // namespace
}  // namespace nb

extern "C" __attribute__((visibility("default"))) nb::PageDocument* netzbogen_open_page_document(
    nb::PageFormat format, const nb::DocumentInfo& info, std::FILE* file, std::string& error) {
  try {
    if (format == nb::PageFormat::svg) return nb::openSvgDocument(info, file);
    return new nb::CairoDocument(format, info, file);
  } catch (...) {
    error = std::strerror(ENOMEM);
    return nullptr;
  }
}

// The loader and the module must agree on the entry point's type.
static_assert(sizeof(&netzbogen_open_page_document) == sizeof(nb::OpenPageDocument*));
