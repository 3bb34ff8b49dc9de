// SPDX-License-Identifier: GPL-2.0-or-later
// Which zlib and PNG row filter settings suit the snapshots: every kind of
// screen encoded in memory with each candidate, its size against libpng's
// defaults and the fastest of 31 encodings.  Prints a Markdown table;
// docs/performance.md holds a run of it.
//
//     build/bench/bench/png_settings
//
// It also checks that the snapshot writer's own bytes are those of the row
// "chosen", so the table describes what the program writes.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "display/backends/headless_backend.h"
#include "display/backends/png_snapshot.h"
#include "display/display.h"
#include "item_common/program.h"
#include "shell/main_menu.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Screen {
  const char* name;
  // Key script for parseKeyScript, with names such as {Enter} in braces; an empty one types
  // nothing.
  const char* keys;
};

// The same screens as the runner test's size check, four ticks after the keys.
const Screen kScreens[] = {
    {"menu", ""},
    {"item 1", "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"},
    {"item 2", "2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}"},
    {"item 3", "3o5{Enter}10{Enter}Kennlinie{Enter}U/V{Enter}"},
    {"item 4", "4m3{Enter}7{Enter}{Enter}{Enter}"},
    {"item 5", "5Mm2{Enter}2{Enter}2{Enter}2{Enter}{Enter}{Enter}"},
    {"item 6", "6mM2{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}"},
    {"item 7", "74{Enter}ws{Enter}sw{Enter}"},
    {"item 8", "8400{Enter}300{Enter}5{Enter}3{Enter}ws{Enter}bl{Enter}"},
    {"item 9", "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}"},
    {"help 1", "{F1}"},
    {"help 2", "{F2}"},
    {"exit", "0{wait 10}"},
};

// -1 leaves libpng's default in place.
struct Settings {
  std::string name;
  // The candidate rows fill these by position, so a change of member order changes what each row
  // means.
  int level = -1, strategy = -1, filters = -1, windowBits = -1, memLevel = -1;
  // False turns off libpng's test for pixel values beyond the palette, which costs a pass over
  // each row.
  bool indexCheck = true;
};

// Plays a key script into a fresh program and returns the screen it leaves. RunEnded is the
// expected way out of startProgram, so it is swallowed here; a script that does not parse ends the
// whole process with status 1.
nb::Frame frameAfter(const char* keys) {
  std::vector<nb::ScriptItem> script;
  std::string error;
  if (!nb::parseKeyScript(keys, script, error)) {
    std::fprintf(stderr, "png_settings: %s\n", error.c_str());
    std::exit(1);
  }
  nb::HeadlessBackend backend(std::move(script), 4, 2000000);
  nb::Display display(backend);
  nb::Program program(display);
  try {
    nb::startProgram(program);
  } catch (const nb::RunEnded&) {
  }
  return display.frame();
}

// libpng hands over the file in pieces, in order. The io pointer is the Bytes object that encode
// passed to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Memory needs no flush, but a null pointer here would make libpng install its default, which
// treats the io pointer as a FILE*.
void noFlush(png_structp) {}

// Encodes the frame as a complete PNG in memory, so that no disk access enters the timings. Every
// call builds its own write struct, and no setting carries over from one candidate to the next.
Bytes encode(const nb::Frame& frame, const Settings& settings) {
  Bytes out;
  // Reserving 64 KiB up front keeps repeated growth of the vector out of the measurement for files
  // up to that size.
  out.reserve(64 * 1024);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, so it must be set before the calls below.
  if (setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "png_settings: libpng failed for %s\n", settings.name.c_str());
    std::exit(1);
  }
  png_set_write_fn(png, &out, appendBytes, noFlush);
  // The compression and filter settings have to be in place before the first row is written, as
  // the compressor is set up from them.
  if (settings.level >= 0) png_set_compression_level(png, settings.level);
  // Z_DEFAULT_STRATEGY is 0, so it passes this test and is set explicitly. Left at -1, libpng
  // chooses the strategy itself, depending on whether rows are filtered.
  if (settings.strategy >= 0) png_set_compression_strategy(png, settings.strategy);
  if (settings.windowBits >= 0) png_set_compression_window_bits(png, settings.windowBits);
  if (settings.memLevel >= 0) png_set_compression_mem_level(png, settings.memLevel);
  if (settings.filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
  if (!settings.indexCheck) png_set_check_for_invalid_index(png, 0);
  // A depth of 8 bits matches the frame's one byte per pixel, so rows go to libpng without
  // packing.
  png_set_IHDR(png, info, nb::kScreenWidth, nb::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  const auto colours = nb::framePalette(frame);
  for (int i = 0; i < 16; ++i) palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < nb::kScreenHeight; ++y) {
    // Rows lie one after another without padding: row 2 starts at 2 * kScreenWidth. libpng only
    // reads them, which is why the const can be cast away.
    png_write_row(png, const_cast<png_bytep>(&frame.pixels[y * nb::kScreenWidth]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The fastest of 31 encodings: on a shared machine the least disturbed one
// is the best estimate of the work itself.
double fastestMicroseconds(const nb::Frame& frame, const Settings& settings) {
  // Larger than any real time, so the first encoding always replaces it.
  double best = 1e30;
  for (int i = 0; i < 31; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Bytes bytes = encode(frame, settings);
    // The clock is read while the buffer still exists, so the time covers allocating it but not
    // releasing it.
    best = std::min(best, std::chrono::duration<double, std::micro>(
                              std::chrono::steady_clock::now() - start).count());
    if (bytes.empty()) std::exit(1);
  }
  return best;
}

// The order matters at both ends: main takes the first row as the size reference and compares the
// snapshot writer with the last.
std::vector<Settings> candidates() {
  const struct {
    const char* name;
    int value;
  } filters[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB}, {"up", PNG_FILTER_UP},
                 {"adaptive", PNG_ALL_FILTERS}};
  std::vector<Settings> list;
  // Only the name is given, so every setting keeps its default.
  list.push_back({"libpng defaults (level 6, no filter)"});
  for (int level = 1; level <= 9; ++level) {
    list.push_back({"level " + std::to_string(level) + ", none", level, Z_DEFAULT_STRATEGY,
                    PNG_FILTER_NONE});
  }
  for (const auto& filter : filters) {
    // Z_RLE matches only at distance one and does not search by level, so a single level is
    // enough.
    list.push_back({std::string("Z_RLE, ") + filter.name, 1, Z_RLE, filter.value});
  }
  for (const auto& filter : filters) {
    // Level 3 without a filter is already among the level rows above.
    if (filter.value == PNG_FILTER_NONE) continue;
    list.push_back({std::string("level 3, ") + filter.name, 3, Z_DEFAULT_STRATEGY, filter.value});
    list.push_back({std::string("Z_FILTERED level 6, ") + filter.name, 6, Z_FILTERED,
                    filter.value});
  }
  // Differs from the plain level 3 row only in the index check, so the two times show what that
  // check costs.
  list.push_back({"level 3, none, no index pass", 3, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE, -1, -1,
                  false});
  // Window 14 means 2^14 bytes, or 16 KiB, of history; "hash 5" is zlib's memory level. New
  // candidates belong above this row, because main reads it with back().
  list.push_back({"chosen: level 3, none, window 14, hash 5, no index pass", 3,
                  Z_DEFAULT_STRATEGY, PNG_FILTER_NONE, 14, 5, false});
  return list;
}

}  // namespace

int main() {
  std::vector<nb::Frame> frames;
  // Each screen is produced once, and all candidates then encode the same frames.
  for (const Screen& screen : kScreens) frames.push_back(frameAfter(screen.keys));

  const std::vector<Settings> list = candidates();
  // The writer's file must equal the chosen row's bytes for every screen.
  const std::string path =
      (std::filesystem::temp_directory_path() / "netzbogen_png_settings.png").string();
  for (const nb::Frame& frame : frames) {
    std::string error;
    if (!nb::writeSnapshotPng(frame, path, &error)) {
      std::fprintf(stderr, "png_settings: %s\n", error.c_str());
      return 1;
    }
    std::ifstream file(path, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Compares the files and not the decoded pictures: other settings may give the same pixels but
    // usually a different stream.
    if (written != encode(frame, list.back())) {
      std::fprintf(stderr, "png_settings: the snapshot writer no longer uses the chosen settings\n");
      return 1;
    }
  }
  std::filesystem::remove(path);

  std::vector<std::size_t> reference;
  // One default size per screen, at the same index as its frame.
  for (const nb::Frame& frame : frames) reference.push_back(encode(frame, list.front()).size());

  std::printf("| Settings | Bytes, all %zu screens | Largest / default | Item 2 bytes | "
              "Item 2 µs | All screens µs |\n",
              frames.size());
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  for (const Settings& settings : list) {
    std::size_t total = 0, item2Bytes = 0;
    double worst = 0, item2Time = 0, allTime = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const std::size_t size = encode(frames[i], settings).size();
      const double time = fastestMicroseconds(frames[i], settings);
      total += size;
      // The ratio is taken per screen and the largest kept, so a gain on one cannot hide a loss on
      // another: 3000 bytes against a default of 2500 gives 1.20.
      worst = std::max(worst, static_cast<double>(size) / static_cast<double>(reference[i]));
      allTime += time;
      // Index 2 is "item 2", as the menu takes index 0; reordering kScreens would change what
      // these columns show.
      if (i == 2) {
        item2Bytes = size;
        item2Time = time;
      }
    }
    std::printf("| %s | %zu | %.2f | %zu | %.0f | %.0f |\n", settings.name.c_str(), total, worst,
                item2Bytes, item2Time, allTime);
    // A row takes 31 timed encodings of each of the 13 screens, 403 in all, so it is shown as soon
    // as it is ready.
    std::fflush(stdout);
  }
  return 0;
}
