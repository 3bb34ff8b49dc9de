// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu, the two help pages over it, and the snapshot PNG of a
// finished sheet as the headless runner writes it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_program.h"
#include "display/backends/png_snapshot.h"
#include "shell/help_pages.h"
#include "shell/main_menu.h"
#include "shell/sheet_description.h"

namespace nb::bench {
namespace {

void BM_MainMenu(benchmark::State& state) {
  BenchProgram bench;
  for (auto _ : state) {
    drawMainMenu(bench.program);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}
BENCHMARK(BM_MainMenu)->Name("shell/main menu")->Unit(benchmark::kMicrosecond);

// Over the menu, with the key that closes the page already typed.
template <void (*showPage)(Program&)>
void BM_HelpPage(benchmark::State& state) {
  BenchProgram bench;
  drawMainMenu(bench.program);
  for (auto _ : state) {
    bench.display.keyPressed("x");
    showPage(bench.program);
    benchmark::DoNotOptimize(bench.display.frame().pixels.data());
  }
}
BENCHMARK(BM_HelpPage<showHelpPage1>)->Name("shell/help page 1 (F1)")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPage<showHelpPage2>)->Name("shell/help page 2 (F2)")->Unit(benchmark::kMicrosecond);

// Writes the finished log-log sheet of menu item 2 to a temporary file,
// through the same call the headless runner makes.
void BM_SnapshotPng(benchmark::State& state) {
  BenchProgram bench;
  fillOneAxisSheet(bench.program, 2, {"u", 1, 2, "Titel", "Hz"});
  drawOneAxisSheet(bench.program, 2);
  const std::string path =
      (std::filesystem::temp_directory_path() / "netzbogen_bench_snapshot.png").string();
  std::string error;
  for (auto _ : state) {
    if (!writeSnapshotPng(bench.display.frame(), path, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SnapshotPng)->Name("png/snapshot of sheet 2")->Unit(benchmark::kMicrosecond);

// Reading and checking a pack of 100 mixed descriptions (no drawing): the
// kinds of bench/pack_sheets.tsv in turn.
void BM_ParsePack(benchmark::State& state) {
  std::vector<std::string> descriptions;
  std::ifstream table(NETZBOGEN_BENCH_PACK);
  for (std::string line; std::getline(table, line);) {
    if (!line.empty() && line[0] != '#') descriptions.push_back(line.substr(0, line.find('\t')));
  }
  if (descriptions.empty()) {
    state.SkipWithError("no " NETZBOGEN_BENCH_PACK);
    return;
  }
  std::string pack;
  for (std::size_t k = 0; k < 100; ++k) pack += descriptions[k % descriptions.size()] + '\n';
  for (auto _ : state) {
    std::vector<SheetRequest> requests;
    std::vector<std::string> faults;
    if (!parseSheetPack(pack, "pack", PageOptions{}, requests, faults)) {
      state.SkipWithError("the pack does not parse");
    }
    benchmark::DoNotOptimize(requests.data());
  }
}
BENCHMARK(BM_ParsePack)->Name("shell/parsing a pack of 100 descriptions")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nb::bench

BENCHMARK_MAIN();
