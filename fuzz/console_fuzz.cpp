// fuzz/console_fuzz.cpp: the console readers and the figure dialogue on
// arbitrary answer bytes.
//
// The first byte picks what reads the rest, which is served as the typed
// lines of a redirected console: the whole figure dialogue (bytes 0 to 127),
// read_real and read_whole_number one line after another (128 to 191), or the
// prompts of the error paths (192 to 255). Every run ends with the end of the
// answers (100) unless the dialogue completes or a reader rejects its answer
// (106, 205); nothing else may end it. A completed dialogue must hold what
// its contract says, and every real typed must be a value of the 6-byte form.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/dialogue.h"
#include "figure/figure_settings.h"
#include "fuzz/fuzz_support.h"
#include "numeric/number_readers.h"
#include "numeric/real48.h"
#include "platform/terminal/console.h"
#include "prompts/prompts.h"

namespace {

using datenbild::Real;

void check_typed_real(Real value) {
  FUZZ_CHECK(std::isfinite(value));
  Real stored = 0;
  FUZZ_CHECK(datenbild::to_real48(value, stored));
  FUZZ_CHECK(stored == value);
}

void check_axis(const datenbild::AxisSettings& axis) {
  check_typed_real(axis.minimum);
  check_typed_real(axis.maximum);
  if (!axis.logarithmic) {
    check_typed_real(axis.step);
    check_typed_real(axis.sub_step);
  }
}

void check_settings(const datenbild::FigureSettings& s) {
  check_axis(s.x);
  check_axis(s.left_y);
  if (s.second_scale) check_axis(s.right_y);
  check_typed_real(s.width_mm);
  check_typed_real(s.height_mm);
  FUZZ_CHECK(std::string_view("AEFGU").find(s.language) != std::string_view::npos);
  FUZZ_CHECK(!s.save_file_name.empty());
}

void run_readers(unsigned choice) {
  for (;;) {
    if (choice & 1) {
      check_typed_real(datenbild::read_real());
    } else {
      datenbild::read_whole_number();
    }
    datenbild::console_skip_line();
    choice >>= 1;
    if (choice == 0) choice = 0x55;
  }
}

void run_prompts() {
  for (;;) {
    datenbild::ask_yes_no("? ");
    const char c = datenbild::ask_choice("(1) oder (2) ? ", "12");
    FUZZ_CHECK(c == '1' || c == '2');
    bool quit = true;
    datenbild::confirm_quit(quit);
    datenbild::wait_for_key();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  datenbild_fuzz::silence_standard_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  const std::string_view answers(reinterpret_cast<const char*>(data + 1), size - 1);
  // Static: the console keeps pointing at it between inputs.
  static std::string console;
  console.clear();
  datenbild::console_use_memory(answers, &console);

  datenbild::FigureSettings settings;
  const int status = datenbild_fuzz::run_until_end([&] {
    if (mode < 128) {
      datenbild::run_figure_dialogue(settings);
    } else if (mode < 192) {
      run_readers(mode);
    } else {
      run_prompts();
    }
  });
  if (status == -1) {
    FUZZ_CHECK(mode < 128);
    check_settings(settings);
  } else if (mode >= 192) {
    FUZZ_CHECK(status == 100);
  } else {
    FUZZ_CHECK(status == 100 || status == 106 || status == 205);
  }
  // What the console received stays bounded by what was typed.
  datenbild::stream_flush_quietly(datenbild::console_out());
  FUZZ_CHECK(console.size() <= 4096 + 128 * answers.size());
  return 0;
}
