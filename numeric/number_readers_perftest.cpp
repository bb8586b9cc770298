// numeric/number_readers_perftest.cpp: cost of one data-file number.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "numeric/number_readers.h"

namespace datenbild {
namespace {

// Number texts as data files hold them.
const std::vector<std::string> kTypicalTexts = {
    "0.125",   "12.5",      "-3.14159",  "1.5E-3",       "123456", "2.718281828459045",
    "6.02e23", "42",        "-0.000731", "1e-6",         "997.25", "+17.0",
    "0.5",     "1234.5678", "-42.0e2",   "3.3333333333",
};

void BM_TextToReal(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text_to_real(kTypicalTexts[i]));
    i = (i + 1) % kTypicalTexts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToReal);

void BM_TextToRealLong(benchmark::State& state) {
  const std::string text = "3.14159265358979323846264338327950288419716939937510e-12";
  for (auto _ : state) benchmark::DoNotOptimize(text_to_real(text));
}
BENCHMARK(BM_TextToRealLong);

}  // namespace
}  // namespace datenbild
