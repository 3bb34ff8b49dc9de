// The page module: draws prepared pictures with cairo as PDF, SVG or
// PostScript.  Built as libnetzbogen_export.so; the only file that sees cairo.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <memory>

#include "export/page_module.h"

namespace nb {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPointsPerMm = 72.0 / 25.4;

// cairo writes through here, so a full disk is noticed.
struct Sink {
  std::FILE* file = nullptr;
  bool failed = false;
  int why = 0;
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->failed) return CAIRO_STATUS_WRITE_ERROR;
  if (std::fwrite(data, 1, length, sink->file) != length) {
    sink->failed = true;
    sink->why = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Moves both ends of a line `extend` further out along it.
void extendEnds(double extend, double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const double ux = dx / length * extend, uy = dy / length * extend;
  x1 -= ux, y1 -= uy;
  x2 += ux, y2 += uy;
}

void setSource(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// The picture's pixels as a cairo image (for SVG with too many colours for a
// palette); nullptr and `error` set on failure.
cairo_surface_t* pictureImage(const PagePicture& picture, std::string& error) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(image));
    cairo_surface_destroy(image);
    return nullptr;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(data + y * stride, &picture.rgb[y * kWidth], kWidth * sizeof(std::uint32_t));
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// The picture on one page: the pixels as one image that renderers scale
// with nearest-neighbour sampling, then the fine lines over it.
// Paints the picture's pixels: the commonest colour as one rectangle, each
// other colour as a one-bit stencil image of its pixels.  Stencils are a
// fraction of the bytes of a colour image, so cairo packs them far faster.
bool paintPixels(cairo_t* cr, const PagePicture& picture, std::string& error) {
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
        // A1 packs pixels into 32-bit words in the machine's bit order.
        if (from[x] == k) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
          row[x >> 5] |= 0x80000000u >> (x & 31);
#else
          row[x >> 5] |= 1u << (x & 31);
#endif
        }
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

// The picture on one page: the pixels, then the fine lines over them.
bool drawPicture(cairo_t* cr, const PagePicture& picture, std::string& error) {
  cairo_save(cr);
  cairo_translate(cr, picture.originX_pt, picture.originY_pt);
  cairo_scale(cr, picture.pixel_pt, picture.pixel_pt);
  if (!paintPixels(cr, picture, error)) {
    cairo_restore(cr);
    return false;
  }

  // The tolerance only decides how finely cairo flattens round dots for its
  // own bookkeeping (the files keep the dash pattern and the arcs); the
  // default makes cairo slower on dotted sheets for nothing.
  cairo_set_tolerance(cr, 1.0);
  for (const PageStroke& stroke : picture.strokes) {
    setSource(cr, stroke.rgb);
    if (stroke.kind == PageStroke::Kind::dot) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, stroke.x1, stroke.y1, stroke.width_pt / 2 / picture.pixel_pt, 0,
                2 * 3.14159265358979323846);
      cairo_fill(cr);
      continue;
    }
    double x1 = stroke.x1, y1 = stroke.y1, x2 = stroke.x2, y2 = stroke.y2;
    if (stroke.kind == PageStroke::Kind::solid) {
      // Flat ends lengthened by hand: a square cap would grow with the
      // width of merged lines.
      extendEnds(stroke.extend_pt / picture.pixel_pt, x1, y1, x2, y2);
    }
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, stroke.width_pt);
    if (stroke.kind == PageStroke::Kind::dotted) {
      const double dashes[2] = {0, stroke.pitch_px * picture.pixel_pt};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    } else {
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_status(cr));
    return false;
  }
  return true;
}

// SVG is written here rather than by cairo's SVG surface: that one neither
// asks renderers for nearest-neighbour pixels nor stays small (one path per
// rectangle).  The picture is one PNG image marked for crisp scaling; the
// fine lines are paths over it.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

std::string hexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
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

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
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

// The picture as an indexed PNG (it holds a few dozen colours at most):
// a quarter of the bytes to pack that an RGB image has.  False when it
// holds more than 256 colours.
bool indexedPng(const PagePicture& picture, std::string& png_bytes) {
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> indices(picture.rgb.size());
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
  for (int y = 0; y < kHeight; ++y) png_write_row(png, &indices[static_cast<std::size_t>(y) * kWidth]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool svgPage(const PagePicture& picture, const DocumentInfo& info, std::string& svg,
             std::string& error) {
  std::string png;
  if (!indexedPng(picture, png)) {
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
  for (const PageStroke& stroke : picture.strokes) {
    const std::string colour = hexColour(stroke.rgb);
    const double width = stroke.width_pt / s;
    if (stroke.kind == PageStroke::Kind::dot) {
      svg += "<circle cx=\"" + number(stroke.x1) + "\" cy=\"" + number(stroke.y1) + "\" r=\"" +
             number(width / 2) + "\" fill=\"" + colour + "\"/>\n";
      continue;
    }
    double x1 = stroke.x1, y1 = stroke.y1, x2 = stroke.x2, y2 = stroke.y2;
    std::string style;
    if (stroke.kind == PageStroke::Kind::solid) {
      extendEnds(stroke.extend_pt / s, x1, y1, x2, y2);
      style = "\" stroke-linecap=\"butt";
    } else {
      style = "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + number(stroke.pitch_px);
    }
    svg += "<path d=\"M" + number(x1) + " " + number(y1) + "L" + number(x2) + " " + number(y2) +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + style +
           "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return true;
}

class SvgDocument : public PageDocument {
 public:
  SvgDocument(const DocumentInfo& info, std::FILE* file) : info_(info), file_(file) {}
  ~SvgDocument() override {
    if (file_) std::fclose(file_);
  }
  bool addPage(const PagePicture& picture, std::string& error) override {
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
    bool ok = std::fwrite(svg_.data(), 1, svg_.size(), file_) == svg_.size() &&
              std::fflush(file_) == 0;
    if (!ok) error = std::strerror(errno);
    if (std::fclose(file_) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    file_ = nullptr;
    return ok;
  }

 private:
  DocumentInfo info_;
  std::FILE* file_;
  std::string svg_;
};

class CairoDocument : public PageDocument {
 public:
  CairoDocument(PageFormat format, const DocumentInfo& info, std::FILE* file)
      : format_(format), info_(info) {
    sink_.file = file;
  }
  ~CairoDocument() override {
    if (surface_) {
      // Discarded: stop writing, then close.
      sink_.failed = true;
      cairo_surface_destroy(surface_);
    }
    if (sink_.file) std::fclose(sink_.file);
  }

  bool addPage(const PagePicture& picture, std::string& error) override {
    if (format_ != PageFormat::pdf && pages_ > 0) {
      error = "this format holds one page";
      return false;
    }
    if (!surface_ && !start(picture, error)) return false;
    if (format_ == PageFormat::pdf) {
      cairo_pdf_surface_set_size(surface_, picture.width_pt, picture.height_pt);
    } else if (format_ == PageFormat::postscript) {
      cairo_ps_surface_set_size(surface_, picture.width_pt, picture.height_pt);
    }
    cairo_t* cr = cairo_create(surface_);
    bool drawn = drawPicture(cr, picture, error);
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
    if (std::fflush(sink_.file) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    if (std::fclose(sink_.file) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    sink_.file = nullptr;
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
        cairo_ps_surface_dsc_comment(surface_, ("%%Title: " + title).c_str());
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
};

}  // namespace
}  // namespace nb

extern "C" __attribute__((visibility("default"))) nb::PageDocument* netzbogen_open_page_document(
    nb::PageFormat format, const nb::DocumentInfo& info, const std::string& path,
    std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return nullptr;
  }
  try {
    if (format == nb::PageFormat::svg) return new nb::SvgDocument(info, file);
    return new nb::CairoDocument(format, info, file);
  } catch (...) {
    std::fclose(file);
    error = "out of memory";
    return nullptr;
  }
}

// The loader and the module must agree on the entry point's type.
static_assert(sizeof(&netzbogen_open_page_document) == sizeof(nb::OpenPageDocument*));
