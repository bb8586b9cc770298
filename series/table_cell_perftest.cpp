// series/table_cell_perftest.cpp: cost of one table cell, a number or a time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "series/table_cell.h"
#include "series/table_time.h"

namespace datenbild {
namespace {

// Cells as a German logger writes them: six decimals behind a comma.
std::vector<std::string> comma_cells() {
  std::vector<std::string> cells;
  for (int i = 0; i < 4096; ++i) {
    char text[32];
    // Both products stay within a 32-bit int: the largest, 4095 * 104729, is 428865255. For i = 1
    // the cell is "19,104729"; %06d keeps leading zeros, so each cell has six decimals.
    std::snprintf(text, sizeof text, "%d,%06d", (i * 7919) % 100, (i * 104729) % 1000000);
    cells.push_back(text);
  }
  return cells;
}

// Time stamps a millisecond apart, as a German spreadsheet writes them.
std::vector<std::string> time_cells() {
  std::vector<std::string> cells;
  for (int i = 0; i < 4096; ++i) {
    char text[40];
    // i counts milliseconds: 1001 gives "20.12.2026 14:00:01,001". The last cell ends in
    // 14:00:04,095, so the minutes stay at 00.
    std::snprintf(text, sizeof text, "20.12.2026 14:%02d:%02d,%03d", (i / 60000) % 60,
                  (i / 1000) % 60, i % 1000);
    cells.push_back(text);
  }
  return cells;
}

void BM_ReadCellComma(benchmark::State& state) {
  const std::vector<std::string> cells = comma_cells();
  size_t i = 0;
  for (auto _ : state) {
    Real value = 0;
    // DoNotOptimize keeps the compiler from dropping a read whose result nothing else uses.
    benchmark::DoNotOptimize(read_cell_number(cells[i], DecimalMark::comma, value));
    benchmark::DoNotOptimize(value);
    i = (i + 1) % cells.size();
  }
}
BENCHMARK(BM_ReadCellComma);

void BM_ReadCellPointWithUnit(benchmark::State& state) {
  std::vector<std::string> cells = comma_cells();
  for (std::string& cell : cells) {
    // Relies on comma_cells putting a comma in each cell; without one, find would give npos as the
    // index. "19,104729" becomes "19.104729dB".
    cell[cell.find(',')] = '.';
    cell += "dB";
  }
  size_t i = 0;
  for (auto _ : state) {
    Real value = 0;
    benchmark::DoNotOptimize(read_cell_number(cells[i], DecimalMark::point, value));
    benchmark::DoNotOptimize(value);
    i = (i + 1) % cells.size();
  }
}
BENCHMARK(BM_ReadCellPointWithUnit);

void BM_TimeCellToSeconds(benchmark::State& state) {
  const std::vector<std::string> cells = time_cells();
  // One axis serves all iterations, as in a table's reader; at the wrap to cell 0 the stamps step
  // back about four seconds.
  TimeAxis axis;
  size_t i = 0;
  for (auto _ : state) {
    TimeStamp stamp;
    Real seconds = 0;
    benchmark::DoNotOptimize(read_time_cell(cells[i], stamp));
    benchmark::DoNotOptimize(elapsed_seconds(axis, stamp, DateOrder::dmy, seconds));
    benchmark::DoNotOptimize(seconds);
    i = (i + 1) % cells.size();
  }
}
BENCHMARK(BM_TimeCellToSeconds);

}  // namespace
}  // namespace datenbild
