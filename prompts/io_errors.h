// prompts/io_errors.h: the report of a failed data-file read, as the user
// sees it.
//
// prompts/ holds the program's questions, prompts and error reports; the
// terminal itself (raw keys, the screen, signals) is platform/terminal/console.h. The
// texts here come from the tables of DOS error codes, classes and loci; the
// extended error information they explain is the platform's
// (get_extended_error in platform/dos_errors.h). Codes, classes and loci that the tables do not
// hold are shown as "Unknown error".
#pragma once

#include <cstdint>
#include <string>

#include "platform/data_file.h"

namespace datenbild {

// The short-form text of `code`: the German text for 0, 2, 3, 5, 6, 8, 10, 11
// and 18, else "DOS - Fehler Nr. <code> = " and the English code text.
void error_text(int16_t code, std::string& text);

// The English texts of the extended code, class and locus of the last failed
// system call (get_extended_error); writes the console line "NANUNANA!!!"
// when `result_code` differs from the extended code.
void extended_error_texts(int16_t result_code, std::string& code_text, std::string& class_text,
                          std::string& locus_text);

// The report of io_check for the failed result `code` (not 0): writes it (the
// extended form from os_major_version 3 on, else the short form) and waits
// for a key (wait_for_key).
void io_check_report(int16_t code);

// Fetches and clears the pending result of the last data-file read. On
// success returns true and writes nothing; on failure writes the report of
// io_check_report and returns false. The caller then asks confirm_quit.
// Inline, since the scanner checks after every character it reads.
inline bool io_check() {
  const int16_t code = data_file_take_result();
  if (code == 0) return true;
  io_check_report(code);
  return false;
}

}  // namespace datenbild
