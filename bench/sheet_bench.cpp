// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing each of the nine sheet kinds from a filled settings record: the
// answers a user would typically give, and the largest bounded answers
// (counts and sizes of 1e30, the longest title).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_program.h"
#include "special_sheets/quadrant_fields.h"

namespace nb::bench {
namespace {

// Still finite as a float, whose limit is about 3.4e38, but far beyond the range of an int.
constexpr float kHuge = 1e30f;
// The longest line an answer can hold.
const std::string kLongTitle(255, 'W');

// Start-up and filling happen before the loop and are not timed. The same settings serve every
// pass, so only the drawing is repeated.
void runOneAxis(benchmark::State& state, int item, const OneAxisAnswers& answers) {
  BenchProgram bench;
  fillOneAxisSheet(bench.program, item, answers);
  for (auto _ : state) {
    drawOneAxisSheet(bench.program, item);
    // Makes the frame's pixels count as used, so the compiler cannot discard the drawing.
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}

// Works as runOneAxis does, for items 5 and 6 and their paired answers.
void runTwoDiagram(benchmark::State& state, int item, const TwoDiagramAnswers& answers) {
  BenchProgram bench;
  fillTwoDiagramSheet(bench.program, item, answers);
  for (auto _ : state) {
    drawTwoDiagramSheet(bench.program, item);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}

// Background "ws" (white, code 63) and grid "sw" (dark grey, colour 8).
void setSheetColours(Program& program) {
  // The BenchProgram constructor sets colours on the display only, so the scope and field runs
  // fill in these two before they draw.
  program.colours.sheetBackground = 63;
  program.colours.gridColour = 8;
}

void runScope(benchmark::State& state, float screen_count, const char* arrangement) {
  BenchProgram bench;
  setSheetColours(bench.program);
  // Replaces the whole record, so both values come from the benchmark's arguments.
  bench.program.scope = ScopeSheetSettings{screen_count, arrangement};
  for (auto _ : state) {
    drawScopeSheet(bench.program);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}

void runCentreField(benchmark::State& state, const QuadrantCentreSettings& settings) {
  BenchProgram bench;
  setSheetColours(bench.program);
  bench.program.centreField = settings;
  for (auto _ : state) {
    // Clearing inside the loop gives each pass an empty screen and not the previous pass's field.
    // Its cost is therefore part of the reported time.
    bench.display.clearScreen();
    drawCentreAxesField(bench.program);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}

void runFreeField(benchmark::State& state, const QuadrantFreeSettings& settings) {
  BenchProgram bench;
  setSheetColours(bench.program);
  bench.program.freeField = settings;
  for (auto _ : state) {
    // Cleared in each pass as in runCentreField, so the times of the two field kinds include the
    // same extra work.
    bench.display.clearScreen();
    drawFreeAxesField(bench.program);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}

void registerSheets() {
  // The answers are taken and captured by value because the benchmark runs long after this
  // function has returned; a captured reference would dangle.
  const auto one_axis = [](const char* name, int item, OneAxisAnswers answers) {
    benchmark::RegisterBenchmark(name, [item, answers](benchmark::State& state) {
      runOneAxis(state, item, answers);
    })->Unit(benchmark::kMicrosecond);
  };
  const auto two_diagram = [](const char* name, int item, TwoDiagramAnswers answers) {
    benchmark::RegisterBenchmark(name, [item, answers](benchmark::State& state) {
      runTwoDiagram(state, item, answers);
    })->Unit(benchmark::kMicrosecond);
  };
  // The worst case takes the middle placement: it draws both halves.
  const OneAxisAnswers worst_one{"m", kHuge, kHuge, kLongTitle, kLongTitle};
  const TwoDiagramAnswers worst_two{"m", "m", kHuge, kHuge, kHuge, kHuge, kLongTitle, kLongTitle};

  // The y count comes before the x count: 10 parts upwards and 3 decades across. For item 4 below,
  // 3 and 10 mean 3 decades upwards and 10 parts across.
  one_axis("sheet/1 x log, y lin/typical", 1, {"u", 10, 3, "Frequenzgang", "Hz"});
  one_axis("sheet/1 x log, y lin/worst", 1, worst_one);
  one_axis("sheet/2 x log, y log/typical", 2, {"u", 1, 2, "Titel", "Hz"});
  one_axis("sheet/2 x log, y log/worst", 2, worst_one);
  one_axis("sheet/3 x lin, y lin/typical", 3, {"m", 5, 10, "Kennlinie", "V"});
  one_axis("sheet/3 x lin, y lin/worst", 3, worst_one);
  one_axis("sheet/4 x lin, y log/typical", 4, {"u", 3, 10, "Messung", "s"});
  one_axis("sheet/4 x lin, y log/worst", 4, worst_one);
  two_diagram("sheet/5 two lin diagrams/typical", 5,
              {"u", "u", 5, 10, 5, 10, "Spannung", "Strom"});
  two_diagram("sheet/5 two lin diagrams/worst", 5, worst_two);
  // The counts run upper y, upper x, lower y, lower x: 5 parts by 3 decades above, 4 parts by 3
  // decades below. The two placement keys differ, so both kinds of placement are drawn in one
  // sheet.
  two_diagram("sheet/6 two log-lin diagrams/typical", 6,
              {"u", "m", 5, 3, 4, 3, "Amplitude", "Phase"});
  two_diagram("sheet/6 two log-lin diagrams/worst", 6, worst_two);

  benchmark::RegisterBenchmark("sheet/7 scope screens/typical (four)",
                               [](benchmark::State& state) { runScope(state, 4, ""); })
      ->Unit(benchmark::kMicrosecond);
  // A count that selects no layout leaves the whole page to the flood fill.
  benchmark::RegisterBenchmark("sheet/7 scope screens/worst (count 1e30)",
                               [](benchmark::State& state) { runScope(state, kHuge, ""); })
      ->Unit(benchmark::kMicrosecond);

  const auto centre = [](const char* name, QuadrantCentreSettings settings) {
    benchmark::RegisterBenchmark(name, [settings](benchmark::State& state) {
      runCentreField(state, settings);
    })->Unit(benchmark::kMicrosecond);
  };
  centre("sheet/8 centre axes field/typical", {600, 400, 5, 4});
  // Keeps the size at 640 by 480, so that the time shows the effect of the counts alone; the next
  // case makes the sizes huge as well.
  centre("sheet/8 centre axes field/worst (counts 1e30)", {640, 480, kHuge, kHuge});
  centre("sheet/8 centre axes field/worst (sizes, counts 1e30)", {kHuge, kHuge, kHuge, kHuge});

  const auto free_field = [](const char* name, QuadrantFreeSettings settings) {
    benchmark::RegisterBenchmark(name, [settings](benchmark::State& state) {
      runFreeField(state, settings);
    })->Unit(benchmark::kMicrosecond);
  };
  free_field("sheet/9 free axes field/typical", {600, 400, 10, 8, 4, 5});
  // The last two values are half the counts, 5e29 against 1e30; in the next case they equal the
  // counts.
  free_field("sheet/9 free axes field/worst (counts 1e30)", {640, 480, kHuge, kHuge, 5e29f, 5e29f});
  free_field("sheet/9 free axes field/worst (sizes, counts 1e30)",
             {kHuge, kHuge, kHuge, kHuge, kHuge, kHuge});
}

// Initialising this constant registers the benchmarks before main starts. It must stay below
// kLongTitle, because dynamic initialisation within a file follows the order of definition and the
// worst cases copy that string.
const bool kRegistered = (registerSheets(), true);

}  // namespace
}  // namespace nb::bench
