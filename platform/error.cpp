// platform/error.cpp: the run-time error report and every way out.
#include "platform/error.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/standard_error.h"

namespace datenbild {
namespace {

ExitHook g_console_hook = nullptr;
ExitHook g_document_hook = nullptr;
ExitHook g_terminal_hook = nullptr;
ExitFunction g_exit_function = nullptr;
// A hook that fails while the program is already on its way out must not
// start a second report.
bool g_leaving = false;

void run_hook(ExitHook hook) {
  if (hook != nullptr) hook();
}

[[noreturn]] void leave(int status) {
  g_leaving = false;
  if (g_exit_function != nullptr) {
    g_exit_function(status);
  }
  std::exit(status);
}

}  // namespace

void set_console_exit_hook(ExitHook hook) { g_console_hook = hook; }
void set_document_exit_hook(ExitHook hook) { g_document_hook = hook; }
void set_terminal_exit_hook(ExitHook hook) { g_terminal_hook = hook; }
ExitFunction set_exit_function(ExitFunction function) {
  return std::exchange(g_exit_function, function);
}

void format_runtime_error(int code, ErrorSite site, char out[40]) {
  std::snprintf(out, 40, "Runtime error %03d at %04X:%04X.", code % 1000,
                static_cast<unsigned>(site.segment), static_cast<unsigned>(site.offset));
}

void runtime_error(int code, ErrorSite site, const ErrorCause& cause) {
  if (g_leaving) leave(code);
  g_leaving = true;
  run_hook(g_console_hook);
  char line[48];
  format_runtime_error(code, site, line);
  std::strcat(line, "\r\n");
  // Straight to the descriptor: the console stream may be what failed.
  ssize_t ignored = ::write(STDOUT_FILENO, line, std::strlen(line));
  (void)ignored;
  std::string words = "datenbild: ";
  words += cause.subject;
  words += ": ";
  words += cause.reason;
  error_write_line(words);
  run_hook(g_document_hook);
  run_hook(g_terminal_hook);
  leave(code);
}

void terminate_program(int status) {
  if (g_leaving) leave(status);
  g_leaving = true;
  run_hook(g_console_hook);
  run_hook(g_document_hook);
  run_hook(g_terminal_hook);
  leave(status);
}

}  // namespace datenbild
