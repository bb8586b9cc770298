// Speed of the number scanner and of one whole data series over typical data
// lines with CR LF, read from a file in the page cache: plain ("x.xxx
// yy.yyyyyy") and, as loggers and numerical programs write them, with
// exponents ("x.xxxxxxe-03 y.yyyyyye+01", C's %.6e).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pictex/data_series.h"
#include "platform/data_file.h"
#include "platform/terminal/console.h"
#include "series/scanner.h"

namespace datenbild {
namespace {

enum Form : int64_t { kPlain = 0, kExponent = 1 };

// A data file of `points` points in the layout of the measured series.
std::string data_file_with(int points, int64_t form = kPlain) {
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("datenbild_perf_" + std::to_string(points) + "_" + std::to_string(form) + ".dat"))
          .string();
  std::string bytes = "Messreihe\r\nLogger 7, Kanal 2; U / mV\r\nBEGIN\r\n";
  char line[64];
  for (int i = 1; i <= points; ++i) {
    const int y = 50000000 + (i * 7919) % 45000000 - (i % 3) * 1234567;
    if (form == kExponent) {
      std::snprintf(line, sizeof line, "%.6e %.6e\r\n", i / 1000.0, y / 1000000.0);
    } else {
      std::snprintf(line, sizeof line, "%d.%03d %d.%06d\r\n", i / 1000, i % 1000, y / 1000000,
                    y % 1000000);
    }
    bytes += line;
  }
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Reads every value of a data file of state.range(0) points in the form
// state.range(1), after its three header lines, with `read` (one read_value
// call a value). Items are values: compare the forms by time per item.
template <typename Read>
void read_all_values(benchmark::State& state, Read read) {
  const std::string path = data_file_with(static_cast<int>(state.range(0)), state.range(1));
  std::string console;
  console_use_memory("", &console);
  auto file = std::make_unique<DataFile>();
  int64_t values = 0;
  for (auto _ : state) {
    data_file_open(*file, path);
    for (int line = 0; line < 3; ++line) data_file_skip_line(*file);
    bool at_end = false;
    while (!at_end) {
      if (read(*file, at_end)) ++values;
    }
    data_file_close(*file);
  }
  state.SetItemsProcessed(values);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

void BM_ReadValue(benchmark::State& state) {
  read_all_values(state, [](DataFile& file, bool& at_end) {
    Real value = 0;
    const bool read = read_value(file, value, at_end);
    benchmark::DoNotOptimize(value);
    return read;
  });
}
BENCHMARK(BM_ReadValue)
    ->ArgNames({"points", "exponent"})
    ->Args({100000, kPlain})
    ->Args({100000, kExponent})
    ->Unit(benchmark::kMillisecond);

// The same with the parts for the number forms, as the data series reads.
void BM_ReadValueWithParts(benchmark::State& state) {
  read_all_values(state, [](DataFile& file, bool& at_end) {
    Real value = 0;
    RealDigits parts;
    const bool read = read_value(file, value, parts, at_end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(parts);
    return read;
  });
}
BENCHMARK(BM_ReadValueWithParts)
    ->ArgNames({"points", "exponent"})
    ->Args({100000, kPlain})
    ->Args({100000, kExponent})
    ->Unit(benchmark::kMillisecond);

// Symbols and a quadratic line: every point read, written and echoed twice.
void BM_PlotDataFile(benchmark::State& state) {
  const std::string path = data_file_with(static_cast<int>(state.range(0)), state.range(1));
  SeriesOptions options;
  options.symbols = true;
  options.line = true;
  options.quadratic = true;
  options.symbol_text = "$\\bullet$";
  auto document = std::make_unique<TextStream>();
  std::string document_text;
  std::string console_text;
  document_text.reserve(128 << 20);
  console_text.reserve(128 << 20);
  for (auto _ : state) {
    document_text.clear();
    console_text.clear();
    stream_attach_memory(*document, &document_text);
    console_use_memory("", &console_text);
    plot_data_file(SeriesTarget{}, path, options, *document);
    stream_flush(*document);
    console_flush();
    benchmark::DoNotOptimize(document_text.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlotDataFile)
    ->ArgNames({"points", "exponent"})
    ->Args({1000000, kPlain})
    ->Args({1000000, kExponent})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace datenbild
