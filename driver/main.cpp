// driver/main.cpp: the program's entry. The command line is settled here,
// before the console is set up: --help, --version and a refused argument end
// the program without a dialogue, a terminal in raw mode or a file created.
#include <unistd.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/answer_record.h"
#include "driver/defaults.h"
#include "driver/driver.h"
#include "driver/options.h"
#include "platform/error.h"
#include "platform/standard_error.h"
#include "platform/standard_streams.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace {

int print(std::string_view text) {
  // A text that did not get out (a full disk, a closed pipe) must not pass
  // for success.
  if (datenbild::write_all(STDOUT_FILENO, text) == 0) return 0;
  datenbild::error_write_line("datenbild: Schreibfehler auf der Standardausgabe");
  return datenbild::kErrorDiskWrite;
}

int refuse(const std::string& line) {
  datenbild::error_write_line(line);
  return datenbild::kStatusRefused;
}

}  // namespace

int main(int argc, char** argv) {
  datenbild::open_closed_standard_descriptors();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const datenbild::ProgramOptions options = datenbild::parse_options(arguments);
  switch (options.action) {
    case datenbild::ProgramAction::refuse:
      return refuse(options.refusal);
    case datenbild::ProgramAction::help:
      return print(datenbild::help_text());
    case datenbild::ProgramAction::version:
      return print(datenbild::version_text());
    case datenbild::ProgramAction::run:
      break;
  }
  std::map<std::string, std::string> defaults;
  if (!options.defaults_file.empty()) {
    // Answers to fill in need a person to take or change them.
    if (::isatty(STDIN_FILENO) != 1) {
      return refuse("datenbild: --defaults " + options.defaults_file +
                    ": die Standardeingabe ist kein Terminal");
    }
    std::string refusal;
    if (!datenbild::read_defaults(options.defaults_file, options, defaults, refusal)) {
      return refuse(refusal);
    }
  }
  if (!options.record_file.empty()) {
    std::string refusal;
    if (!datenbild::answer_record_begin(options.record_file, refusal)) return refuse(refusal);
  }
  datenbild::console_start();
  datenbild::console_set_defaults(std::move(defaults));
  return datenbild::run_program(options);
}
