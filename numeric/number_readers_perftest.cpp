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

// The same kind of values as C's %.6e and %.6f write them.
const std::vector<std::string> kExponentTexts = {
    "1.250000e-01", "1.250000e+01", "-3.141590e+00", "1.500000e-03",
    "1.234560e+05", "2.718282e+00", "6.020000e+23",  "4.200000e+01",
};
// No exponent mark here, so the scale comes from the point alone: 0.001500 is 1500 at scale -6.
const std::vector<std::string> kFixedTexts = {
    "0.125000",      "12.500000", "-3.141590", "0.001500",
    "123456.000000", "2.718282",  "42.000000", "997.250000",
};

// Converts one text per iteration, going round the list, so the time is an average over its mix of
// lengths and signs. `texts` must not be empty, as its size is the divisor of the index step.
void run_text_to_real(benchmark::State& state, const std::vector<std::string>& texts) {
  size_t i = 0;
  for (auto _ : state) {
    // Without this use of the result the compiler could drop the conversion being timed.
    benchmark::DoNotOptimize(text_to_real(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TextToReal(benchmark::State& state) { run_text_to_real(state, kTypicalTexts); }
BENCHMARK(BM_TextToReal);

void BM_TextToRealExponentForm(benchmark::State& state) { run_text_to_real(state, kExponentTexts); }
BENCHMARK(BM_TextToRealExponentForm);

void BM_TextToRealFixedForm(benchmark::State& state) { run_text_to_real(state, kFixedTexts); }
BENCHMARK(BM_TextToRealFixedForm);

void BM_TextToRealLong(benchmark::State& state) {
  // 51 digits, 13 more than the 38 that count for the value. The last kept one stands at 10^-49,
  // outside the 10^+-27 that a single exact power covers.
  const std::string text = "3.14159265358979323846264338327950288419716939937510e-12";
  for (auto _ : state) benchmark::DoNotOptimize(text_to_real(text));
}
BENCHMARK(BM_TextToRealLong);

}  // namespace
}  // namespace datenbild
