// numeric/text_forms_perftest.cpp: cost of one written coordinate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "numeric/text_forms.h"
#include "test_support/random.h"

namespace datenbild {
namespace {

using datenbild_tests::TestRandom;

// Coordinates as the document holds them: millimetre-like positions,
// decades of logarithmic axes, measured values of a few digits and some
// large and tiny ones, with both signs.
std::vector<Real> typical_coordinates() {
  std::vector<Real> values;
  TestRandom generator{0x9E3779B97F4A7C15ULL};
  auto next = [&generator] { return generator.next(); };
  for (int i = 0; i < 4096; ++i) {
    const Real unit = static_cast<Real>(next() % 1000000) / 1000000;
    Real x;
    switch (i % 6) {
      case 0:
        x = unit * 200;
        break;  // positions in mm
      case 1:
        x = (unit - 0.5L) * 6;
        break;  // lg of data values
      case 2:
        x = static_cast<Real>(next() % 100000) / 100;
        break;  // two decimals
      case 3:
        x = (unit - 0.5L) * 2e4L;
        break;
      case 4:
        x = unit * 1e-3L;
        break;
      default:
        x = static_cast<Real>(next() % 1000);
        break;  // whole numbers
    }
    values.push_back(x);
  }
  return values;
}

void BM_FormatReal(benchmark::State& state) {
  const std::vector<Real> values = typical_coordinates();
  const unsigned width = static_cast<unsigned>(state.range(0));
  const unsigned decimals = static_cast<unsigned>(state.range(1));
  char out[kMaxRealText];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_real_into(values[i], width, decimals, out));
    benchmark::ClobberMemory();
    i = (i + 1) & (values.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatReal)->Args({8, 6})->Args({8, 5})->Args({8, 4});

void BM_FormatRealScientific(benchmark::State& state) {
  char out[kMaxRealText];
  Real x = 3.5e40L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_real_into(x, 1, 5, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatRealScientific);

}  // namespace
}  // namespace datenbild
