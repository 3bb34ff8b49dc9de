// SPDX-License-Identifier: GPL-2.0-or-later
// Build-time generator of the program's icons: a chart sheet on a blue
// tile, with a few bold log-grid lines and one red curve.  One geometry per
// size, fitted to whole pixels there: below 48 pixels one decade, below 64
// only the lines of 2 and 5, all in the bold colour, instead of shrinking
// the large picture, so they stay sharp; below 32 the curve is drawn without
// blending.  The scalable icon is the 256-pixel geometry written as SVG.
//
//   make_icons OUT_DIR SIZE...
// writes OUT_DIR/netzbogen_SIZE.png for each SIZE (8 to 1024) and
// OUT_DIR/netzbogen.svg.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
  unsigned char r, g, b;
};

constexpr Colour kTileEdge{0x1a, 0x4a, 0x84};
constexpr Colour kTile{0x2f, 0x74, 0xc8};
constexpr Colour kPaper{0xfb, 0xfc, 0xf6};
constexpr Colour kMinorLine{0x8c, 0xc4, 0x9e};
constexpr Colour kMajorLine{0x1e, 0x6b, 0x3e};
constexpr Colour kCurve{0xe0, 0x3a, 0x1c};

// A box of whole pixels, [left, right) x [top, bottom).
struct Box {
  int left, top, right, bottom;
  bool holds(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Line {
  Box box;
  bool major;
};

struct Geometry {
  int size = 0;
  double tile_margin_px = 0;  // transparent border around the tile
  double tile_radius_px = 0;
  double tile_edge_px = 0;    // width of the darker rim
  Box sheet{};
  std::vector<Line> lines;    // grid lines and the sheet's frame, thin first
  double curve_width_px = 0;
  bool curve_blended = true;  // false: each pixel is curve or not
};

// The curve, a low-pass response on log-log paper: flat, a knee, then a
// straight fall.  u and the result run from 0 to 1 across the sheet, the
// result upwards.
// The plateau lies between the grid lines of 2 and 5 of the small sizes.
double curveAt(double u) { return 0.58 - 0.9 * std::log1p(std::exp(12.0 * (u - 0.4))) / 12.0; }
double curveSlope(double u) { return -0.9 / (1.0 + std::exp(-12.0 * (u - 0.4))); }

Geometry geometryFor(int size) {
  Geometry g;
  g.size = size;
  const double n = size;
  g.tile_margin_px = std::max(1.0, std::round(n / 16.0));
  g.tile_radius_px = (n - 2 * g.tile_margin_px) * 0.18;
  g.tile_edge_px = std::max(1.0, std::round(n / 48.0));
  const int inset = static_cast<int>(g.tile_margin_px + std::max(2.0, std::round(n * 0.11)));
  g.sheet = {inset, inset, size - inset, size - inset};

  const int major_px = static_cast<int>(std::max(1.0, std::round(n / 48.0)));
  const int minor_px = static_cast<int>(std::max(1.0, std::round(n / 128.0)));
  const int decades = size >= 48 ? 2 : 1;
  std::vector<int> minor_steps;
  if (size >= 64) {
    minor_steps = {2, 3, 4, 5, 6, 7, 8, 9};
  } else {
    minor_steps = {2, 5};
  }
  // Below 64 pixels the inner lines are few, so they take the bold colour.
  const bool minor_as_major = size < 64;
  const int span = g.sheet.right - g.sheet.left;
  auto place = [&](double fraction, int width) {
    return static_cast<int>(std::lround(fraction * (span - width)));
  };
  auto addLines = [&](double fraction, int width, bool major) {
    const int offset = place(fraction, width);
    g.lines.push_back({{g.sheet.left + offset, g.sheet.top, g.sheet.left + offset + width,
                        g.sheet.bottom},
                       major});
    // Horizontal lines count decades from the bottom, as a Y axis does.
    const int y = g.sheet.bottom - offset - width;
    g.lines.push_back({{g.sheet.left, y, g.sheet.right, y + width}, major});
  };
  for (int decade = 0; decade < decades; ++decade) {
    for (int step : minor_steps) {
      const double fraction = (decade + std::log10(step)) / decades;
      addLines(fraction, minor_as_major ? major_px : minor_px, minor_as_major);
    }
  }
  for (int decade = 0; decade <= decades; ++decade) {
    addLines(static_cast<double>(decade) / decades, major_px, true);
  }
  std::stable_partition(g.lines.begin(), g.lines.end(), [](const Line& line) { return !line.major; });
  g.curve_width_px = size >= 32 ? n / 22.0 : 1.3;
  g.curve_blended = size >= 32;
  return g;
}

bool inRoundedBox(double x, double y, double left, double top, double right, double bottom,
                  double radius) {
  if (x < left || x >= right || y < top || y >= bottom) return false;
  const double cx = std::clamp(x, left + radius, right - radius);
  const double cy = std::clamp(y, top + radius, bottom - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool onCurve(const Geometry& g, double x, double y) {
  if (!g.sheet.holds(x, y)) return false;
  const double width = g.sheet.right - g.sheet.left;
  const double height = g.sheet.bottom - g.sheet.top;
  const double u = (x - g.sheet.left) / width;
  const double curve_y = g.sheet.bottom - curveAt(u) * height;
  const double slope = curveSlope(u) * height / width;
  return std::abs(y - curve_y) / std::sqrt(1.0 + slope * slope) <= g.curve_width_px / 2;
}

// The colour of the picture at one point, below the curve; false outside
// the tile.
bool baseColourAt(const Geometry& g, double x, double y, Colour& colour) {
  const double lo = g.tile_margin_px;
  const double hi = g.size - g.tile_margin_px;
  if (!inRoundedBox(x, y, lo, lo, hi, hi, g.tile_radius_px)) return false;
  const double e = g.tile_edge_px;
  colour = inRoundedBox(x, y, lo + e, lo + e, hi - e, hi - e, g.tile_radius_px - e) ? kTile
                                                                                     : kTileEdge;
  if (g.sheet.holds(x, y)) colour = kPaper;
  for (const Line& line : g.lines) {
    if (line.box.holds(x, y)) colour = line.major ? kMajorLine : kMinorLine;
  }
  return true;
}

// RGBA, row by row: each pixel from 8 x 8 samples.
std::vector<unsigned char> render(const Geometry& g) {
  constexpr int kSamples = 8;
  std::vector<unsigned char> rgba;
  rgba.reserve(static_cast<std::size_t>(g.size) * g.size * 4);
  for (int row = 0; row < g.size; ++row) {
    for (int column = 0; column < g.size; ++column) {
      double sum[3] = {0, 0, 0};
      int covered = 0;
      int curve_hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = column + (sx + 0.5) / kSamples;
          const double y = row + (sy + 0.5) / kSamples;
          Colour colour{};
          if (!baseColourAt(g, x, y, colour)) continue;
          if (onCurve(g, x, y)) {
            ++curve_hits;
            if (g.curve_blended) colour = kCurve;
          }
          sum[0] += colour.r;
          sum[1] += colour.g;
          sum[2] += colour.b;
          ++covered;
        }
      }
      if (!g.curve_blended && curve_hits * 2 >= kSamples * kSamples) {
        sum[0] = kCurve.r * covered;
        sum[1] = kCurve.g * covered;
        sum[2] = kCurve.b * covered;
      }
      for (double channel : sum) {
        rgba.push_back(covered ? static_cast<unsigned char>(std::lround(channel / covered)) : 0);
      }
      rgba.push_back(
          static_cast<unsigned char>(std::lround(255.0 * covered / (kSamples * kSamples))));
    }
  }
  return rgba;
}

std::string hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string svgOf(const Geometry& g) {
  std::string svg;
  char text[256];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(text, sizeof text, format, values...);
    svg += text;
  };
  add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "viewBox=\"0 0 %d %d\">\n",
      g.size, g.size, g.size, g.size);
  const double lo = g.tile_margin_px;
  const double side = g.size - 2 * lo;
  const double e = g.tile_edge_px;
  add("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n", lo, lo, side,
      side, g.tile_radius_px, hex(kTileEdge).c_str());
  add("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n", lo + e,
      lo + e, side - 2 * e, side - 2 * e, g.tile_radius_px - e, hex(kTile).c_str());
  const Box& s = g.sheet;
  add("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", s.left, s.top,
      s.right - s.left, s.bottom - s.top, hex(kPaper).c_str());
  for (const Line& line : g.lines) {
    add("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", line.box.left,
        line.box.top, line.box.right - line.box.left, line.box.bottom - line.box.top,
        hex(line.major ? kMajorLine : kMinorLine).c_str());
  }
  add("<clipPath id=\"sheet\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/></clipPath>\n",
      s.left, s.top, s.right - s.left, s.bottom - s.top);
  svg += "<polyline clip-path=\"url(#sheet)\" fill=\"none\" stroke=\"" + hex(kCurve) + "\"";
  add(" stroke-width=\"%g\" points=\"", g.curve_width_px);
  constexpr int kPoints = 48;
  for (int i = 0; i <= kPoints; ++i) {
    const double u = static_cast<double>(i) / kPoints;
    add("%s%.2f,%.2f", i ? " " : "", s.left + u * (s.right - s.left),
        s.bottom - curveAt(u) * (s.bottom - s.top));
  }
  svg += "\"/>\n</svg>\n";
  return svg;
}

// Writes through PATH.part and a rename, so a failure leaves no file.
bool writeFile(const std::string& path, const std::string& contents) {
  const std::string part = path + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  if (std::fclose(file) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

bool writePng(const std::string& path, int size, const std::vector<unsigned char>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr)) {
    return false;
  }
  std::string encoded(bytes, '\0');
  if (!png_image_write_to_memory(&image, encoded.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
    return false;
  }
  encoded.resize(bytes);
  return writeFile(path, encoded);
}

bool parseSize(const char* text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 8 || number > 1024) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUT_DIR SIZE...\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    int size = 0;
    if (!parseSize(argv[i], size)) {
      std::fprintf(stderr, "make_icons: '%s' is not an icon size from 8 to 1024\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  for (int size : sizes) {
    const std::string path = folder + "/netzbogen_" + std::to_string(size) + ".png";
    if (!writePng(path, size, render(geometryFor(size)))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!writeFile(folder + "/netzbogen.svg", svgOf(geometryFor(256)))) {
    std::fprintf(stderr, "make_icons: cannot write %s/netzbogen.svg\n", folder.c_str());
    return 1;
  }
  return 0;
}
