// Build-time generator: makes the program's icons from its own drawing, a
// headless snapshot of a log-log sheet.  A rectangle of the snapshot is
// sampled down to each square size; a sample shows a line wherever its box
// of the snapshot holds one, so thin grid lines stay visible at 16 px.  The
// scalable icon is one of those pictures written as SVG rectangles.
//
//   make_icons SHEET.png X Y WIDTH HEIGHT OUT_DIR [--svg] SIZE...
// writes OUT_DIR/netzbogen_SIZE.png for each SIZE and, with --svg,
// OUT_DIR/netzbogen.svg from the first SIZE's picture.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned> rgb;  // 0xRRGGBB per pixel, row by row
};

bool readPicture(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    picture.rgb[i] = (unsigned{bytes[3 * i]} << 16) | (unsigned{bytes[3 * i + 1]} << 8) |
                     bytes[3 * i + 2];
  }
  return true;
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

bool writePng(const std::string& path, const Picture& picture) {
  std::vector<png_byte> bytes;
  for (unsigned colour : picture.rgb) {
    bytes.push_back(static_cast<png_byte>(colour >> 16));
    bytes.push_back(static_cast<png_byte>(colour >> 8));
    bytes.push_back(static_cast<png_byte>(colour));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr)) {
    return false;
  }
  std::string encoded(size, '\0');
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
    return false;
  }
  encoded.resize(size);
  return writeFile(path, encoded);
}

// The square picture of `size` pixels sampled from the rectangle of `sheet`.
// Paper is the rectangle's most common colour; a sample whose box holds any
// other colour takes the most common of those.
Picture sample(const Picture& sheet, int x0, int y0, int width, int height, int size,
               unsigned& paper) {
  std::map<unsigned, long> counts;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) ++counts[sheet.rgb[y * sheet.width + x]];
  }
  paper = counts.begin()->first;
  for (const auto& [colour, count] : counts) {
    if (count > counts[paper]) paper = colour;
  }
  Picture out;
  out.width = out.height = size;
  for (int row = 0; row < size; ++row) {
    const int top = y0 + row * height / size;
    const int bottom = std::max(top + 1, y0 + (row + 1) * height / size);
    for (int column = 0; column < size; ++column) {
      const int left = x0 + column * width / size;
      const int right = std::max(left + 1, x0 + (column + 1) * width / size);
      std::map<unsigned, int> lines;
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          const unsigned colour = sheet.rgb[y * sheet.width + x];
          if (colour != paper) ++lines[colour];
        }
      }
      unsigned chosen = paper;
      int most = 0;
      for (const auto& [colour, count] : lines) {
        if (count > most) {
          chosen = colour;
          most = count;
        }
      }
      out.rgb.push_back(chosen);
    }
  }
  return out;
}

// The picture as SVG: the paper as one rectangle, then each colour's
// horizontal runs, merged downwards while the next row repeats them.
std::string svgOf(const Picture& picture, unsigned paper) {
  const int n = picture.width;
  char text[128];
  std::snprintf(text, sizeof text,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                n, n, n, n);
  std::string svg = text;
  std::snprintf(text, sizeof text, "<rect width=\"%d\" height=\"%d\" fill=\"#%06x\"/>\n", n, n,
                paper);
  svg += text;
  std::vector<bool> done(picture.rgb.size(), false);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const unsigned colour = picture.rgb[y * n + x];
      if (colour == paper || done[y * n + x]) continue;
      int run = 1;
      while (x + run < n && picture.rgb[y * n + x + run] == colour) ++run;
      int rows = 1;
      auto same = [&](int row) {
        for (int i = 0; i < run; ++i) {
          if (picture.rgb[row * n + x + i] != colour || done[row * n + x + i]) return false;
        }
        return (x == 0 || picture.rgb[row * n + x - 1] != colour) &&
               (x + run == n || picture.rgb[row * n + x + run] != colour);
      };
      while (y + rows < n && same(y + rows)) ++rows;
      for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < run; ++i) done[(y + r) * n + x + i] = true;
      }
      std::snprintf(text, sizeof text,
                    "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06x\"/>\n", x,
                    y, run, rows, colour);
      svg += text;
      x += run - 1;
    }
  }
  return svg + "</svg>\n";
}

bool parseNumber(const char* text, int limit, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 0 || number > limit) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool svg = argc > 7 && std::string(argv[7]) == "--svg";
  const int first_size = svg ? 8 : 7;
  if (argc <= first_size) {
    std::fprintf(stderr,
                 "usage: make_icons SHEET.png X Y WIDTH HEIGHT OUT_DIR [--svg] SIZE...\n");
    return 2;
  }
  Picture sheet;
  if (!readPicture(argv[1], sheet)) {
    std::fprintf(stderr, "make_icons: cannot read %s as PNG\n", argv[1]);
    return 1;
  }
  int x0 = 0, y0 = 0, width = 0, height = 0;
  if (!parseNumber(argv[2], sheet.width - 1, x0) || !parseNumber(argv[3], sheet.height - 1, y0) ||
      !parseNumber(argv[4], sheet.width - x0, width) ||
      !parseNumber(argv[5], sheet.height - y0, height) || width == 0 || height == 0) {
    std::fprintf(stderr, "make_icons: the rectangle does not lie in the %d x %d sheet\n",
                 sheet.width, sheet.height);
    return 2;
  }
  const std::string folder = argv[6];
  for (int i = first_size; i < argc; ++i) {
    int size = 0;
    if (!parseNumber(argv[i], 1024, size) || size == 0) {
      std::fprintf(stderr, "make_icons: '%s' is not an icon size from 1 to 1024\n", argv[i]);
      return 2;
    }
    unsigned paper = 0;
    const Picture icon = sample(sheet, x0, y0, width, height, size, paper);
    const std::string path = folder + "/netzbogen_" + argv[i] + ".png";
    if (!writePng(path, icon)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
    if (svg && i == first_size && !writeFile(folder + "/netzbogen.svg", svgOf(icon, paper))) {
      std::fprintf(stderr, "make_icons: cannot write %s/netzbogen.svg\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
