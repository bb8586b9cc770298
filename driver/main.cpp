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
#include "driver/answers_file.h"
#include "driver/defaults.h"
#include "driver/driver.h"
#include "driver/options.h"
#include "driver/series_dialogue.h"
#include "platform/error.h"
#include "platform/replaced_file.h"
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

// The record must not empty a file that holds more than answers: a data
// file by its look, or one that the answers of --defaults read as a data
// file. "" when FILE may take the record.
std::string record_target_refusal(const std::string& path,
                                  const std::map<std::string, std::string>& defaults) {
  std::string reason = datenbild::not_answers_file_reason(path);
  for (const auto& [key, answer] : defaults) {
    if (!reason.empty()) break;
    if (datenbild::is_data_file_question(key) && datenbild::data_file_answer_names(answer, path))
      reason = "ist eine Datendatei dieses Laufs";
  }
  return reason.empty() ? "" : "datenbild: --record " + path + ": " + reason;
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
    std::string refusal = record_target_refusal(options.record_file, defaults);
    if (!refusal.empty()) return refuse(refusal);
    if (!datenbild::answer_record_begin(options.record_file, refusal)) return refuse(refusal);
  }
  // A person at a terminal keeps the last good figure and record until this
  // run has made new ones; redirected runs write their files in place.
  datenbild::replace_files_as_a_whole(::isatty(STDIN_FILENO) == 1);
  datenbild::console_start();
  datenbild::console_set_defaults(std::move(defaults));
  return datenbild::run_program(options);
}
