// SPDX-License-Identifier: GPL-2.0-or-later
// Writing each of the nine sheet kinds as a page: PDF, SVG and PostScript,
// in exact mode, with 0.2 mm fine lines, and as chart paper (the standard
// line weights, the ruler, blue lines), each write a whole file.  The
// counter "bytes" is the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <utility>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "bench_program.h"
#include "display/backends/headless_backend.h"
#include "display/backends/key_script.h"
#include "shell/main_menu.h"
#include "export/page_export.h"
#include "special_sheets/quadrant_fields.h"

namespace nb::bench {
namespace {

// Draws one sheet kind with typical answers and keeps its frame.
Frame sheetFrame(int item) {
  BenchProgram bench;
  Program& program = bench.program;
  program.colours.sheetBackground = 63;
  program.colours.gridColour = 8;
  bench.display.clearScreen();
  switch (item) {
    case 1: fillOneAxisSheet(program, 1, {"u", 10, 3, "Frequenzgang", "Hz"}); break;
    case 2: fillOneAxisSheet(program, 2, {"u", 1, 2, "Titel", "Hz"}); break;
    case 3: fillOneAxisSheet(program, 3, {"m", 5, 10, "Kennlinie", "V"}); break;
    case 4: fillOneAxisSheet(program, 4, {"u", 3, 10, "Messung", "s"}); break;
    case 5: fillTwoDiagramSheet(program, 5, {"u", "u", 5, 10, 5, 10, "Spannung", "Strom"}); break;
    case 6: fillTwoDiagramSheet(program, 6, {"u", "m", 5, 3, 4, 3, "Amplitude", "Phase"}); break;
    default: break;
  }
  if (item <= 4) drawOneAxisSheet(program, item);
  if (item == 5 || item == 6) drawTwoDiagramSheet(program, item);
  if (item == 7) {
    // A dark screen: blue ground, white grid.
    program.colours.sheetBackground = 8;
    program.colours.gridColour = 15;
    bench.display.setColours(15, 8);
    program.scope = ScopeSheetSettings{4, ""};
    drawScopeSheet(program);
  }
  if (item == 8) {
    program.centreField = {600, 400, 5, 4};
    drawCentreAxesField(program);
  }
  if (item == 9) {
    program.freeField = {600, 400, 10, 8, 3, 2};
    drawFreeAxesField(program);
  }
  return bench.display.frame();
}

// The further chart papers: the screen a key script leaves (the sheet on
// A4 landscape, or A3 for the millimetre paper's widest case).
Frame scriptFrame(const char* keys, double width_mm, double height_mm) {
  std::vector<ScriptItem> script;
  std::string error;
  if (!parseKeyScript(keys, script, error)) {
    std::fprintf(stderr, "page_bench: %s\n", error.c_str());
    std::exit(1);
  }
  // Idle ticks enough for the menu's key question to take every key.
  HeadlessBackend backend(std::move(script), 60, 2000000);
  Display display(backend);
  Program program(display);
  program.moreSheets = true;
  program.pageWidth_mm = width_mm;
  program.pageHeight_mm = height_mm;
  try {
    startProgram(program);
  } catch (const RunEnded&) {
  }
  return display.frame();
}

struct FurtherSheet {
  const char* name;
  const char* keys;
  Paper paper;
};
const FurtherSheet kFurtherSheets[] = {
    {"mm A4", "w1n", Paper::a4},
    {"mm A4 with cm numbers", "w1j", Paper::a4},
    {"mm A3", "w1n", Paper::a3},
    {"probability", "w2g3{Enter}Lebensdauer{Enter}t/h{Enter}", Paper::a4},
    {"Weibull", "w32{Enter}Ausfaelle{Enter}t/h{Enter}", Paper::a4},
    {"reactance", "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}", Paper::a4},
    {"polar", "w510{Enter}oul8{Enter}Antenne{Enter}", Paper::a4},
    {"Smith both grids", "w6b{Enter}n{Enter}", Paper::a4},
};

void writeFrame(benchmark::State& state, const Frame& frame, PageFormat format, PageOptions options) {
  options.creator = "netzbogen bench";
  const char* extension = format == PageFormat::pdf ? ".pdf" : format == PageFormat::svg ? ".svg" : ".ps";
  const std::string path = "/tmp/netzbogen_page_bench_" + std::to_string(::getpid()) + extension;
  std::string error;
  for (auto _ : state) {
    if (!writePageFile(frame, format, options, path, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) state.counters["bytes"] = static_cast<double>(info.st_size);
  std::remove(path.c_str());
}

void runExport(benchmark::State& state, int item, PageFormat format, PageOptions options) {
  writeFrame(state, sheetFrame(item), format, options);
}

void registerPages() {
  const char* kSheets[] = {"1 x log, y lin",  "2 x log, y log",     "3 x lin, y lin",
                           "4 x lin, y log",  "5 two lin diagrams", "6 two log-lin diagrams",
                           "7 scope screens", "8 centre axes field", "9 free axes field"};
  struct Form {
    PageFormat format;
    const char* name;
  };
  const Form kForms[] = {{PageFormat::pdf, "pdf"}, {PageFormat::svg, "svg"},
                         {PageFormat::postscript, "ps"}};
  for (int item = 1; item <= 9; ++item) {
    PageOptions exact, fine, chart;
    fine.lineWidth_mm = 0.2;
    std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
              chart.lineWeights_mm);
    chart.ruler = true;
    chart.printColours = PrintColours::blue;
    const std::pair<const char*, PageOptions> kModes[] = {
        {" exact", exact}, {" fine", fine}, {" chart", chart}};
    for (const Form& form : kForms) {
      for (const auto& [mode, options] : kModes) {
        const std::string name = std::string("page/") + kSheets[item - 1] + "/" + form.name + mode;
        benchmark::RegisterBenchmark(name.c_str(), [item, form, options](benchmark::State& state) {
          runExport(state, item, form.format, options);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
}

void registerFurtherPages() {
  const std::pair<PageFormat, const char*> kForms[] = {
      {PageFormat::pdf, "pdf"}, {PageFormat::svg, "svg"}, {PageFormat::postscript, "ps"}};
  for (const FurtherSheet& sheet : kFurtherSheets) {
    PageOptions exact, fine, chart;
    exact.paper = fine.paper = chart.paper = sheet.paper;
    fine.lineWidth_mm = 0.2;
    std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
              chart.lineWeights_mm);
    // No ruler: the millimetre paper fills the margins at its own scale.
    chart.printColours = PrintColours::blue;
    // Fine pages set their texts in type; "fine pixels" keeps the screen's
    // glyphs (--page-text pixels), for the cost of the type.
    PageOptions pixels = fine;
    pixels.pageText = PageTextForm::pixels;
    const std::pair<const char*, PageOptions> kModes[] = {
        {" exact", exact}, {" fine", fine}, {" fine pixels", pixels}, {" chart", chart}};
    for (const auto& [format, form] : kForms) {
      for (const auto& [mode, options] : kModes) {
        const std::string name = std::string("page/") + sheet.name + "/" + form + mode;
        benchmark::RegisterBenchmark(name.c_str(), [&sheet, format, options](benchmark::State& state) {
          writeFrame(state, scriptFrame(sheet.keys, sheet.paper == Paper::a3 ? 400 : 277,
                                        sheet.paper == Paper::a3 ? 277 : 190),
                     format, options);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
}

const bool kRegistered = (registerPages(), registerFurtherPages(), true);

}  // namespace
}  // namespace nb::bench
