// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/png_snapshot.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "display/backends/output_files.h"

namespace nb {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// libpng's own handlers print to standard error; the caller's one-line
// message says what failed, so these only return to the setjmp point.
[[noreturn]] void quietPngError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
void quietPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The PNG of `frame` into the open `file`; false and `why` set to the
// reason when a write fails.
bool writeSnapshotPngTo(const Frame& frame, std::FILE* file, std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietPngError,
                                            quietPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    why = std::strerror(ENOMEM);
    return false;
  }
  errno = 0;
  if (setjmp(png_jmpbuf(png))) {
    // libpng stops on a failed fwrite, whose errno says why.
    const int number = errno != 0 ? errno : EIO;
    png_destroy_write_struct(&png, &info);
    why = std::strerror(number);
    return false;
  }
  png_init_io(png, file);
  // Chosen by measuring every kind of screen (bench/png_settings.cpp): zlib
  // level 3 on unfiltered rows encodes these pictures' long runs of one
  // colour 4 times faster than libpng's defaults (level 6) and leaves files
  // at most 2.1 times as large; row filters only cost time here, and a 16 KB
  // window with hash level 5 takes fewer steps and less memory than zlib's
  // defaults.  Every setting is fixed, so the bytes depend on the zlib build
  // alone, not on libpng's defaults.
  png_set_compression_level(png, 3);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_compression_window_bits(png, 14);
  png_set_compression_mem_level(png, 5);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
#ifdef PNG_CHECK_FOR_INVALID_INDEX_SUPPORTED
  // The callers check the indices; libpng's own pass over them took a
  // quarter of the encoding time.
  png_set_check_for_invalid_index(png, 0);
#endif
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  const auto colours = framePalette(frame);
  for (int i = 0; i < 16; ++i) {
    palette[i].red = colours[i].red;
    palette[i].green = colours[i].green;
    palette[i].blue = colours[i].blue;
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(&frame.pixels[y * kScreenWidth]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writeSnapshotPng(const Frame& frame, const std::string& path,
                      std::string* error) {
  // One branch-free pass: any index above 15 sets a bit above the low four.
  std::uint8_t bits = 0;
  for (std::uint8_t index : frame.pixels) bits |= index;
  if (bits > 15) {
    setError(error, "pixel index above 15");
    return false;
  }
  std::string message;
  const bool written = writeWholeFile(
      path, [&frame](std::FILE* file, std::string& why) {
        return writeSnapshotPngTo(frame, file, why);
      },
      message);
  if (!written) setError(error, message);
  return written;
}

bool writeSnapshotPngInto(const Frame& frame, std::FILE* file, std::string& why) {
  std::uint8_t bits = 0;
  for (std::uint8_t index : frame.pixels) bits |= index;
  if (bits > 15) {
    why = "pixel index above 15";
    return false;
  }
  return writeSnapshotPngTo(frame, file, why);
}

bool readSnapshotPng(const std::string& path, SnapshotImage& image,
                     std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, "cannot read " + path);
    return false;
  }
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, "out of memory reading " + path);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, "not a readable PNG: " + path);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 || width <= 0 || height <= 0 ||
      width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, "not an 8-bit palette PNG: " + path);
    return false;
  }
  png_colorp palette = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &palette, &count);
  image.paletteSize = count;
  for (int i = 0; i < count && i < 16; ++i) {
    image.palette[i] = Rgb{palette[i].red, palette[i].green, palette[i].blue};
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, '\0');
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(&image.pixels[y * width]);
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace nb
