// platform/error.h: the one way out of the program after a failed operation.
//
// Every failed console read or write, document operation or checked data-file
// operation ends the run here, with the report DOS programs print:
//   "Runtime error NNN at SSSS:OOOO."
// NNN is the error number in three digits, SSSS:OOOO names the call site.
#pragma once

#include <cstdint>
#include <string_view>

namespace datenbild {

// Names the operation that failed; each call site owns a fixed pair, so the
// report is the same from run to run. Segments group the sites by subsystem.
struct ErrorSite {
  uint16_t segment;
  uint16_t offset;
};

// Error numbers used across the program (DOS and Turbo Pascal numbering).
enum : int {
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorAccessDenied = 5,
  kErrorDiskRead = 100,       // read past the end of the console input
  kErrorDiskWrite = 101,      // a write that did not reach the file
  kErrorInvalidNumber = 106,  // a console answer that is no number
  kErrorDivisionByZero = 200,
  kErrorFloatOverflow = 205,  // a real beyond the 6-byte form
};

// Exit status of a refused command line or record file: nothing was asked
// and no file was created or emptied.
constexpr int kStatusRefused = 2;

// What a failed operation was about, for the one line on standard error
// that follows the report: "datenbild: <subject>: <reason>". The subject
// names what failed: a file as the user named it, the console
// (kConsoleInputSubject, kConsoleOutputSubject in platform/dos_errors.h), an
// axis; the reason says why, in German words (the words of the system's
// errors are in platform/dos_errors.h).
struct ErrorCause {
  std::string_view subject;
  std::string_view reason;
};

// Writes the report on standard output and `cause` on standard error,
// flushes the document, restores the terminal and exits with `code` (the
// system keeps its low 8 bits).
[[noreturn]] void runtime_error(int code, ErrorSite site, const ErrorCause& cause);

// Ends the run with `status` without a report: flushes the console and the
// document, restores the terminal. Used for 0, 300, 301 and 255.
[[noreturn]] void terminate_program(int status);

// Work to do on every way out, in this order: console flush, document flush,
// terminal restore. Each layer registers its own; a null pointer unregisters.
using ExitHook = void (*)();
void set_console_exit_hook(ExitHook hook);
void set_document_exit_hook(ExitHook hook);
void set_terminal_exit_hook(ExitHook hook);

// Replaces exit() as the last step of every way out; fuzzers and tests that
// must survive an ending run install one that jumps back (it must not return).
// Null restores exit(). Returns the function it replaces (null for exit()),
// so that a test can put it back.
using ExitFunction = void (*)(int status);
ExitFunction set_exit_function(ExitFunction function);

// The text of the report, without line end, e.g. "Runtime error 106 at 0002:0010."
// Exposed for tests.
void format_runtime_error(int code, ErrorSite site, char out[40]);

}  // namespace datenbild
