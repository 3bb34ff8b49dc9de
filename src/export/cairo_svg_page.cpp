// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG page, written here rather than by cairo's SVG surface: that one
// neither asks renderers for nearest-neighbour pixels nor stays small (one
// path per rectangle).  The picture is one indexed PNG image marked for
// crisp scaling; the fine lines are paths over it.
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "export/cairo_page_parts.h"

namespace nb {
namespace {

// The picture's pixels as a cairo image (for a picture of more colours than
// a palette holds); nullptr and `error` set on failure.
cairo_surface_t* pictureImage(const PagePicture& picture, std::string& error) {
  // Cairo hands back an error surface rather than null, so failure shows only in the status, and
  // even that surface has to be destroyed.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(image));
    cairo_surface_destroy(image);
    return nullptr;
  }
  // Direct writes to the pixels must stand between this flush and the mark_dirty below, or cairo
  // may work from stale contents.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < kHeight; ++y) {
    // Copied row by row because cairo may pad its rows: the stride is in bytes and can exceed
    // kWidth * 4.
    std::memcpy(data + y * stride, &picture.rgb[y * kWidth], kWidth * sizeof(std::uint32_t));
  }
  cairo_surface_mark_dirty(image);
  return image;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

// The mask drops the top byte, so "#" and six digits fill the eight chars exactly with the
// terminator.
std::string hexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Fits element text and double-quoted attributes. The test is on the unsigned byte, so UTF-8 bytes
// above 127 pass through instead of counting as negative.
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

// Cairo calls this repeatedly with pieces of the PNG, so it must append; `closure` is the string
// given to the write call.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Three bytes become four digits of six bits each. A lone 'M' (0x4D) makes v = 0x4D0000, whose top
// digits are 19 and 16, giving "TQ==".
std::string base64(const std::string& bytes) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for strings shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes are left: one gives two digits and "==", two give three digits and "=".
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

// The picture as an indexed PNG (it holds a few dozen colours at most):
// a quarter of the bytes to pack that an RGB image has.  False when it
// holds more than 256 colours.
bool indexedPng(const PagePicture& picture, std::string& png_bytes) {
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> indices(picture.rgb.size());
  // No masked colour can equal this value, so the first pixel always goes through the palette
  // search and last_index is never used unset.
  std::uint32_t last = 0xFFFFFFFF;
  png_byte last_index = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    const std::uint32_t colour = picture.rgb[i] & 0xFFFFFF;
    if (colour != last) {
      // A linear search is enough, since it runs only where the colour changes from one pixel to
      // the next.
      std::size_t k = 0;
      while (k < palette.size() && palette[k] != colour) ++k;
      if (k == palette.size()) {
        // Leaving before a 257th entry keeps every index within one byte; nothing has been written
        // to png_bytes yet.
        if (palette.size() == 256) return false;
        palette.push_back(colour);
      }
      last = colour;
      last_index = static_cast<png_byte>(k);
    }
    indices[i] = last_index;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // Libpng reports errors by jumping back here. Both vectors are built before this point, so the
  // jump skips no destructor; png_bytes may by then hold part of a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &png_bytes, appendPng, nullptr);
  // Runs of one colour are most of a sheet: RLE packs them as well as the
  // default strategy at a fraction of the time.
  png_set_compression_strategy(png, Z_RLE);
  // Palette indices are labels, not brightnesses, so predicting one from its neighbours has little
  // meaning.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color entries[256];
  for (std::size_t k = 0; k < palette.size(); ++k) {
    entries[k].red = static_cast<png_byte>(palette[k] >> 16);
    entries[k].green = static_cast<png_byte>(palette[k] >> 8);
    entries[k].blue = static_cast<png_byte>(palette[k]);
  }
  png_set_PLTE(png, info, entries, static_cast<int>(palette.size()));
  png_write_info(png, info);
  // At eight bits a pixel, one index is one byte, so row y starts at y * kWidth.
  for (int y = 0; y < kHeight; ++y) png_write_row(png, &indices[static_cast<std::size_t>(y) * kWidth]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool svgPage(const PagePicture& picture, const DocumentInfo& info, std::string& svg,
             std::string& error) {
  std::string png;
  if (!indexedPng(picture, png)) {
    // False means too many colours or a libpng failure. The second can leave a partial stream,
    // which must go before cairo writes a whole one.
    png.clear();
    cairo_surface_t* image = pictureImage(picture, error);
    if (!image) return false;
    const cairo_status_t status = cairo_surface_write_to_png_stream(image, appendToString, &png);
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(status);
      return false;
    }
  }
  // Points per picture pixel. The group scales by s, so its coordinates are pixels and lengths in
  // points are divided by s first: with s = 0.5, a 1 pt line is written as 2 and prints as 1 pt.
  const double s = picture.pixel_pt;
  svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        number(picture.width_pt / kPointsPerMm) + "mm\" height=\"" +
        number(picture.height_pt / kPointsPerMm) + "mm\" viewBox=\"0 0 " +
        number(picture.width_pt) + " " + number(picture.height_pt) + "\">\n<title>" +
        xmlEscaped(picture.title) + "</title>\n<desc>" + xmlEscaped(info.creator) +
        "</desc>\n<g transform=\"translate(" + number(picture.originX_pt) + " " +
        number(picture.originY_pt) + ") scale(" + number(s) + ")\">\n" +
        "<image x=\"0\" y=\"0\" width=\"640\" height=\"480\" preserveAspectRatio=\"none\" "
        "image-rendering=\"optimizeSpeed\" "
        "style=\"image-rendering:optimizeSpeed;image-rendering:crisp-edges;"
        "image-rendering:pixelated\" xlink:href=\"data:image/png;base64,";
  svg += base64(png);
  svg += "\"/>\n";
  // SVG paints in document order, so strokes written after the image lie over it, later ones on
  // top.
  for (const PageStroke& stroke : picture.strokes) {
    const std::string colour = hexColour(stroke.rgb);
    const double width = stroke.width_pt / s;
    if (stroke.kind == PageStroke::Kind::dot) {
      svg += "<circle cx=\"" + number(stroke.x1) + "\" cy=\"" + number(stroke.y1) + "\" r=\"" +
             number(width / 2) + "\" fill=\"" + colour + "\"/>\n";
      continue;
    }
    // Copies, as the picture is const and a solid line's ends are moved before writing.
    double x1 = stroke.x1, y1 = stroke.y1, x2 = stroke.x2, y2 = stroke.y2;
    std::string style;
    if (stroke.kind == PageStroke::Kind::solid) {
      extendEnds(stroke.extend_pt / s, x1, y1, x2, y2);
      // `style` starts by closing the stroke-width quote and leaves its own last quote open; the
      // text after it closes that one.
      style = "\" stroke-linecap=\"butt";
    } else {
      // A dash of length 0 with round caps prints as a round dot as wide as the stroke, repeated
      // every pitch_px from the first end.
      style = "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + number(stroke.pitch_px);
    }
    svg += "<path d=\"M" + number(x1) + " " + number(y1) + "L" + number(x2) + " " + number(y2) +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + style +
           "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return true;
}

// Holds the whole page in memory until finish, and owns the file from construction on: finish
// closes it, or else the destructor does.
class SvgDocument : public PageDocument {
 public:
  SvgDocument(const DocumentInfo& info, std::FILE* file) : info_(info), file_(file) {}
  ~SvgDocument() override {
    if (file_) std::fclose(file_);
  }
  bool addPage(const PagePicture& picture, std::string& error) override {
    // A non-empty svg_ marks the page as taken. svgPage assigns it only once the image is packed,
    // so a failed page leaves it empty.
    if (!svg_.empty()) {
      error = "this format holds one page";
      return false;
    }
    return svgPage(picture, info_, svg_, error);
  }
  bool finish(std::string& error) override {
    if (svg_.empty()) {
      error = "no page to write";
      return false;
    }
    // The flush brings out errors in buffered bytes, and errno is read before fclose can change
    // it.
    bool ok = std::fwrite(svg_.data(), 1, svg_.size(), file_) == svg_.size() &&
              std::fflush(file_) == 0;
    if (!ok) error = std::strerror(errno);
    // fclose stands first in the test so that it runs even after a failed write; the earlier error
    // is then kept.
    if (std::fclose(file_) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    return ok;
  }

 private:
  DocumentInfo info_;
  std::FILE* file_;
  std::string svg_;
};

}  // namespace

// The caller owns the returned document, and with it the file.
PageDocument* openSvgDocument(const DocumentInfo& info, std::FILE* file) {
  return new SvgDocument(info, file);
}

}  // namespace nb
