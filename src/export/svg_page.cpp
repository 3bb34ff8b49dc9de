// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG page, written here rather than by cairo's SVG surface: that one
// neither asks renderers for nearest-neighbour pixels nor stays small (one
// path per rectangle).  The picture is one PNG image marked for crisp
// scaling; the fine lines are paths over it.
#include "export/svg_page.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "export/page_label_writers.h"
#include "export/svg_numbers.h"
#include "export/svg_type.h"
#include "export/type_setting.h"

namespace nb {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPointsPerMm = 72.0 / 25.4;

std::string number(double value) { return svgNumber(value, 6); }

// An arc as SVG path data appended to `path`: its start, then elliptical-arc commands (two
// halves for a whole circle, as one arc cannot end where it starts).
// Counter-clockwise on the screen is SVG's negative sweep.
// A pixel is `kx` x `ky` units of the path's space (an ellipse where they
// differ).
void appendArcPath(const PageStroke& arc, double kx, double ky, std::string& path) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  auto point = [&](double deg) {
    path += number((arc.cx + arc.radius * std::cos(deg * kRadiansPerDegree)) * kx);
    path += ' ';
    path += number((arc.cy - arc.radius * std::sin(deg * kRadiansPerDegree)) * ky);
  };
  auto arcTo = [&](bool large, double deg) {
    path += 'A';
    path += number(arc.radius * kx);
    path += ' ';
    path += number(arc.radius * ky);
    path += large ? " 0 1 0 " : " 0 0 0 ";
    point(deg);
  };
  path += 'M';
  point(arc.from_deg);
  if (arc.sweep_deg >= 360) {
    arcTo(true, arc.from_deg + 180);
    arcTo(true, arc.from_deg + 360);
    path += 'Z';
  } else {
    arcTo(arc.sweep_deg > 180, arc.from_deg + arc.sweep_deg);
  }
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string base64(const std::string& bytes) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

void appendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// The picture's colours as a palette and one index per pixel; false when
// it holds more than 256 colours.
bool paletteOf(const PagePicture& picture, std::vector<std::uint32_t>& palette,
               std::vector<png_byte>& indices) {
  indices.resize(picture.rgb.size());
  std::uint32_t last = 0xFFFFFFFF;
  png_byte last_index = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    const std::uint32_t colour = picture.rgb[i] & 0xFFFFFF;
    if (colour != last) {
      std::size_t k = 0;
      while (k < palette.size() && palette[k] != colour) ++k;
      if (k == palette.size()) {
        if (palette.size() == 256) return false;
        palette.push_back(colour);
      }
      last = colour;
      last_index = static_cast<png_byte>(k);
    }
    indices[i] = last_index;
  }
  return true;
}

// `rows` packed as a 640 x 480 PNG: one index per pixel into `palette`, or
// (palette empty) three bytes R, G, B per pixel.  False when libpng fails.
// Apart from pictureAsPng so nothing libpng may jump over lives in a local.
bool packPng(const std::vector<png_byte>& rows, const std::vector<std::uint32_t>& palette,
             std::string& png_bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &png_bytes, appendPng, nullptr);
  // Runs of one colour are most of a sheet: RLE packs them as well as the
  // default strategy at a fraction of the time.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kWidth, kHeight, 8,
               palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color entries[256];
  if (!palette.empty()) {
    for (std::size_t k = 0; k < palette.size(); ++k) {
      entries[k].red = static_cast<png_byte>(palette[k] >> 16);
      entries[k].green = static_cast<png_byte>(palette[k] >> 8);
      entries[k].blue = static_cast<png_byte>(palette[k]);
    }
    png_set_PLTE(png, info, entries, static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  const std::size_t stride = palette.empty() ? 3 * kWidth : kWidth;
  for (int y = 0; y < kHeight; ++y) {
    png_write_row(png, const_cast<png_byte*>(&rows[static_cast<std::size_t>(y) * stride]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The picture as a PNG: indexed when it holds a few dozen colours (a
// quarter of the bytes to pack that an RGB image has), RGB for a picture
// of more colours than a palette holds.  False when libpng fails.
bool pictureAsPng(const PagePicture& picture, std::string& png_bytes) {
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> rows;
  if (!paletteOf(picture, palette, rows)) {
    palette.clear();
    rows.resize(picture.rgb.size() * 3);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
      rows[3 * i] = static_cast<png_byte>(picture.rgb[i] >> 16);
      rows[3 * i + 1] = static_cast<png_byte>(picture.rgb[i] >> 8);
      rows[3 * i + 2] = static_cast<png_byte>(picture.rgb[i]);
    }
  }
  return packPng(rows, palette, png_bytes);
}

// Pixel rectangles of one colour as one path.
void appendRects(std::uint32_t rgb, const std::vector<PixelRect>& rects, std::string& svg) {
  if (rects.empty()) return;
  svg.append("<path fill=\"").append(svgColour(rgb)).append("\" d=\"");
  for (const PixelRect& rect : rects) {
    svg.append("M").append(number(rect.x)).append(" ").append(number(rect.y));
    svg.append("h").append(number(rect.width)).append("v").append(number(rect.height));
    svg.append("h").append(number(-rect.width)).append("z");
  }
  svg.append("\"/>\n");
}

// The one place a text reaches an SVG page: set in type over its halo (in
// page points, inside the picture's group of screen pixels), or as the
// pixels the program drew (a cell's ground, then its glyph).
void appendText(const PageText& text, const PageMapping& mapping, std::string& svg,
                std::array<bool, kTypeFaces>& faces) {
  if (text.typeset) {
    std::string set;
    appendSvgText(set, setType(text.type), text.rgb, text.halo_pt, text.haloRgb, faces);
    if (text.groundUnderType) appendRects(text.groundRgb, text.ground, svg);
    if (set.empty()) return;
    svg.append("<g transform=\"matrix(").append(number(1 / mapping.scaleX_pt)).append(" 0 0 ");
    svg.append(number(1 / mapping.scaleY_pt)).append(" ");
    svg.append(number(-mapping.originX_pt / mapping.scaleX_pt)).append(" ");
    svg.append(number(-mapping.originY_pt / mapping.scaleY_pt)).append(")\">\n");
    svg.append(set).append("</g>\n");
    return;
  }
  if (text.grid) appendRects(text.groundRgb, text.ground, svg);
  appendRects(text.rgb, text.glyphs, svg);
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
// A stretched picture's strokes are placed in pt from its corner (an inner
// group undoes the stretch): in its stretched space their widths, dots and
// dashes would stretch too.
void appendStrokes(const PagePicture& picture, const PageItem& item, std::string& svg) {
  const PageMapping& mapping = picture.mapping;
  const bool stretched = mapping.stretched();
  const double kx = stretched ? mapping.scaleX_pt : 1, ky = stretched ? mapping.scaleY_pt : 1;
  if (stretched) {
    svg.append("<g transform=\"scale(").append(number(1 / kx)).append(" ");
    svg.append(number(1 / ky)).append(")\">\n");
  }
  const std::size_t end = std::min<std::size_t>(item.first + item.count, picture.strokes.size());
  for (std::size_t k = item.first; k < end;) {
    const PageStroke& look = picture.strokes[k];
    const double width = stretched ? look.width_pt : mapping.length_px(look.width_pt);
    std::string d;
    std::size_t j = k;
    for (; j < end && sameLook(mapping, look, picture.strokes[j]); ++j) {
      const PageStroke& stroke = picture.strokes[j];
      switch (stroke.kind) {
        case PageStroke::Kind::dot: {
          const double r = width / 2;
          const std::string radius = number(r);
          d.append("M").append(number(stroke.x1 * kx - r)).append(" ").append(number(stroke.y1 * ky));
          d.append("a").append(radius).append(" ").append(radius).append(" 0 1 0 ");
          d.append(number(2 * r)).append(" 0a").append(radius).append(" ").append(radius);
          d.append(" 0 1 0 ").append(number(-2 * r)).append(" 0z");
          break;
        }
        case PageStroke::Kind::arc: appendArcPath(stroke, kx, ky, d); break;
        case PageStroke::Kind::solid:
        case PageStroke::Kind::dotted: {
          const StrokeEnds e = strokeEnds(stroke, mapping, kx, ky);
          d.append("M").append(number(e.x1)).append(" ").append(number(e.y1));
          d.append("L").append(number(e.x2)).append(" ").append(number(e.y2));
          break;
        }
      }
    }
    const std::string colour = svgColour(look.rgb);
    svg.append("<path d=\"").append(d);
    if (look.kind == PageStroke::Kind::dot) {
      svg.append("\" fill=\"").append(colour).append("\"/>\n");
    } else {
      const bool dotted = look.kind == PageStroke::Kind::dotted ||
                          (look.kind == PageStroke::Kind::arc && look.pitch_px > 0);
      svg.append("\" fill=\"none\" stroke=\"").append(colour).append("\" stroke-width=\"");
      svg.append(number(width));
      if (dotted) {
        const double pitch = !stretched ? look.pitch_px
                             : look.kind == PageStroke::Kind::dotted
                                 ? look.pitch_px * strokePixel_pt(mapping, look)
                                 : mapping.length_pt(look.pitch_px);
        svg.append("\" stroke-linecap=\"round\" stroke-dasharray=\"0 ").append(number(pitch));
      } else {
        svg.append("\" stroke-linecap=\"butt");
      }
      svg.append("\"/>\n");
    }
    k = j;
  }
  if (stretched) svg.append("</g>\n");
}

// Whether every pixel of the picture has one colour (a fine page's ground).
bool uniform(const PagePicture& picture) {
  return std::all_of(picture.rgb.begin(), picture.rgb.end(),
                     [&](std::uint32_t c) { return c == picture.rgb.front(); });
}

class SvgDocument : public PageDocument {
 public:
  SvgDocument(const DocumentInfo& info, std::FILE* file) : info_(info), file_(file) {}
  bool addPage(const PagePicture& picture, std::string& error) override {
    if (!svg_.empty()) {
      error = "this format holds one page";
      return false;
    }
    return writeSvgPage(picture, info_, svg_, error);
  }
  bool finish(std::string& error) override {
    if (svg_.empty()) {
      error = "no page to write";
      return false;
    }
    bool ok = std::fwrite(svg_.data(), 1, svg_.size(), file_) == svg_.size() &&
              std::fflush(file_) == 0;
    if (!ok) error = std::strerror(errno);
    return ok;
  }

 private:
  DocumentInfo info_;
  std::FILE* file_;
  std::string svg_;
};

}  // namespace

bool writeSvgPage(const PagePicture& picture, const DocumentInfo& info, std::string& svg,
                  std::string& error) {
  svg.clear();
  if (picture.rgb.size() != static_cast<std::size_t>(kWidth) * kHeight) {
    error = "the picture is not 640 x 480 pixels";
    return false;
  }
  // A fine page's ground of one colour needs no image.
  const bool ground_only = picture.fine && uniform(picture);
  std::string png;
  if (!ground_only && !pictureAsPng(picture, png)) {
    error = "cannot pack the picture";
    return false;
  }
  const PageMapping& mapping = picture.mapping;
  svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        number(picture.width_pt / kPointsPerMm) + "mm\" height=\"" +
        number(picture.height_pt / kPointsPerMm) + "mm\" viewBox=\"0 0 " +
        number(picture.width_pt) + " " + number(picture.height_pt) + "\">\n<title>" +
        xmlEscaped(picture.title) + "</title>\n<desc>" + xmlEscaped(info.creator) + "</desc>\n";
  // The printer correction scales the whole page about its centre.
  const bool corrected = picture.correctionX != 1 || picture.correctionY != 1;
  if (corrected) {
    const double cx = picture.width_pt / 2, cy = picture.height_pt / 2;
    svg.append("<g transform=\"matrix(").append(number(picture.correctionX)).append(" 0 0 ");
    svg.append(number(picture.correctionY)).append(" ");
    svg.append(number(cx - cx * picture.correctionX)).append(" ");
    svg.append(number(cy - cy * picture.correctionY)).append(")\">\n");
  }
  const bool clipped = picture.clip_pt[2] > 0;
  if (clipped) {
    svg.append("<clipPath id=\"inside\"><rect x=\"").append(number(picture.clip_pt[0]));
    svg.append("\" y=\"").append(number(picture.clip_pt[1]));
    svg.append("\" width=\"").append(number(picture.clip_pt[2]));
    svg.append("\" height=\"").append(number(picture.clip_pt[3]));
    svg.append("\"/></clipPath>\n<g clip-path=\"url(#inside)\">\n");
  }
  svg.append("<g transform=\"translate(").append(number(mapping.originX_pt)).append(" ");
  svg.append(number(mapping.originY_pt)).append(") scale(").append(number(mapping.scaleX_pt));
  if (mapping.scaleY_pt != mapping.scaleX_pt) svg.append(" ").append(number(mapping.scaleY_pt));
  svg.append(")\">\n");
  if (ground_only) {
    // White is the paper.
    if ((picture.rgb.front() & 0xFFFFFF) != 0xFFFFFF) {
      svg.append("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"");
      svg.append(svgColour(picture.rgb.front())).append("\"/>\n");
    }
  } else {
    svg += "<image x=\"0\" y=\"0\" width=\"640\" height=\"480\" preserveAspectRatio=\"none\" "
           "image-rendering=\"optimizeSpeed\" "
           "style=\"image-rendering:optimizeSpeed;image-rendering:crisp-edges;"
           "image-rendering:pixelated\" xlink:href=\"data:image/png;base64,";
    svg += base64(png);
    svg += "\"/>\n";
  }
  // The faces the typeset texts use go into the file, before its drawing.
  const std::size_t fonts_at = svg.size();
  std::array<bool, kTypeFaces> faces{};
  for (const PageItem& item : picture.items) {
    switch (item.kind) {
      case PageItem::Kind::strokes: appendStrokes(picture, item, svg); break;
      case PageItem::Kind::fill:
        if (item.first < picture.fills.size()) {
          appendRects(picture.fills[item.first].rgb, picture.fills[item.first].rects, svg);
        }
        break;
      case PageItem::Kind::text:
        if (item.first < picture.texts.size()) {
          appendText(picture.texts[item.first], mapping, svg, faces);
        }
        break;
      case PageItem::Kind::label:
        if (item.first < picture.labels.size()) {
          appendSvgLabel(svg, picture.labels[item.first], mapping, faces);
        }
        break;
    }
  }
  svg += "</g>\n";
  if (clipped) svg += "</g>\n";
  // The ruler and the scale: a path of rectangles per run of one colour.
  for (std::size_t k = 0; k < picture.marks.size();) {
    const std::uint32_t rgb = picture.marks[k].rgb;
    svg.append("<path fill=\"").append(svgColour(rgb)).append("\" d=\"");
    for (; k < picture.marks.size() && picture.marks[k].rgb == rgb; ++k) {
      const PageRect& mark = picture.marks[k];
      svg.append("M").append(number(mark.x_pt)).append(" ").append(number(mark.y_pt));
      svg.append("h").append(number(mark.width_pt)).append("v").append(number(mark.height_pt));
      svg.append("h").append(number(-mark.width_pt)).append("z");
    }
    svg.append("\"/>\n");
  }
  for (const TypeText& text : picture.markTexts) {
    appendSvgText(svg, setType(text), 0, 0, 0, faces);
  }
  if (corrected) svg += "</g>\n";
  svg += "</svg>\n";
  svg.insert(fonts_at, svgFontFaces(faces, info.fontFiles));
  return true;
}

PageDocument* openSvgDocument(const DocumentInfo& info, std::FILE* file) {
  return new SvgDocument(info, file);
}

}  // namespace nb
