// test_support/seams.h: the program's test seams, each under a scoped guard.
//
// A seam set by hand stays set when the test ends and reaches into every test
// that runs after it in the same process (a console writing into a string
// that is gone, an exit function that jumps into a finished test). Every test
// sets its seams through these guards instead: what a guard puts in is taken
// out again when the guard goes, on every way out of the test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_file.h"
#include "platform/document.h"
#include "platform/error.h"
#include "platform/os_version.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild_tests {

// Puts `hook` in through `Set` (a setter that returns what it replaces) and
// the replaced hook back when the guard goes. A guard made without a hook
// changes nothing now and puts back, at its end, the hook in force at its
// start: for code under test that sets the hook itself.
template <typename Hook, Hook (*Set)(Hook)>
class ScopedHook {
 public:
  explicit ScopedHook(Hook hook) : previous_(Set(hook)) {}
  ScopedHook() : previous_(Set(nullptr)) { Set(previous_); }
  ~ScopedHook() { Set(previous_); }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  Hook previous_;
};

// The last step of every way out (platform/error.h).
using ScopedExitFunction = ScopedHook<datenbild::ExitFunction, datenbild::set_exit_function>;
// The read call of the data-file reader (platform/data_file.h); the fakes of
// test_support/fake_reads.h use it.
using ScopedReadCall = ScopedHook<datenbild::ReadCall, datenbild::set_data_file_read_call>;
// The name checks of the document and of the data files, and the listener to
// the answers: the answer record sets all three (driver/answer_record.h).
using ScopedDocumentNameCheck =
    ScopedHook<datenbild::DocumentNameCheck, datenbild::set_document_name_check>;
using ScopedDataFileNameCheck =
    ScopedHook<datenbild::DataFileNameCheck, datenbild::set_data_file_name_check>;
using ScopedAnswerListener = ScopedHook<datenbild::AnswerListener, datenbild::set_answer_listener>;

// The three hooks that answer_record_begin installs, put back as they were
// when the guard goes, whether or not the test ended the recording.
struct ScopedRecordHooks {
  ScopedDocumentNameCheck document_check;
  ScopedDataFileNameCheck data_file_check;
  ScopedAnswerListener listener;
};

// The lines for standard error (platform/standard_error.h), kept in
// `lines()` instead while the guard lives, so that a test's warnings stay
// off the real standard error and can be looked at. Guards nest; the lines
// go to the innermost one.
class ScopedErrorLines {
 public:
  ScopedErrorLines() : enclosing_(innermost()) {
    innermost() = this;
    previous_ = datenbild::set_error_line_writer(take);
  }
  ~ScopedErrorLines() {
    innermost() = enclosing_;
    datenbild::set_error_line_writer(previous_);
  }
  ScopedErrorLines(const ScopedErrorLines&) = delete;
  ScopedErrorLines& operator=(const ScopedErrorLines&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static ScopedErrorLines*& innermost() {
    static ScopedErrorLines* guard = nullptr;
    return guard;
  }
  static void take(std::string_view line) { innermost()->lines_.emplace_back(line); }

  std::vector<std::string> lines_;
  ScopedErrorLines* enclosing_;
  datenbild::ErrorLineWriter previous_;
};

// The operating system's major version as the reports see it
// (platform/os_version.h), `major` while the guard lives.
class ScopedOsVersion {
 public:
  explicit ScopedOsVersion(uint16_t major) : previous_(datenbild::os_major_version) {
    datenbild::os_major_version = major;
  }
  ~ScopedOsVersion() { datenbild::os_major_version = previous_; }
  ScopedOsVersion(const ScopedOsVersion&) = delete;
  ScopedOsVersion& operator=(const ScopedOsVersion&) = delete;

 private:
  uint16_t previous_;
};

// The console on strings while the guard lives: it reads the lines of
// `input` (ended by LF) and appends what it writes to `*output` whenever it
// flushes. `output` must outlive the guard.
//
// Guards nest: when an inner one goes, the console of the enclosing one comes
// back, with its output as it was and its input read from the start again
// (so an enclosing guard is one that keeps the output, with an empty input or
// one that is not read before the inner guard). When the outermost guard goes,
// the console points at nothing (platform/terminal/console.h), so that no later write
// can reach a string of a finished test.
class MemoryConsole {
 public:
  MemoryConsole(std::string_view input, std::string* output)
      : input_(input), output_(output), enclosing_(innermost()) {
    if (output == nullptr) std::abort();  // a test without a place for the output
    innermost() = this;
    datenbild::console_use_memory(input_, output_);
  }
  ~MemoryConsole() {
    innermost() = enclosing_;
    if (enclosing_ != nullptr) {
      datenbild::console_use_memory(enclosing_->input_, enclosing_->output_);
    } else {
      datenbild::console_use_memory({}, nullptr);
    }
  }
  MemoryConsole(const MemoryConsole&) = delete;
  MemoryConsole& operator=(const MemoryConsole&) = delete;

 private:
  static MemoryConsole*& innermost() {
    static MemoryConsole* guard = nullptr;
    return guard;
  }

  std::string input_;
  std::string* output_;
  MemoryConsole* enclosing_;
};

}  // namespace datenbild_tests
