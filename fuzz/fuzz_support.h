// fuzz/fuzz_support.h: what every fuzz target needs around the program's code.
//
// The program ends a run through set_exit_function's hook (error 100 at the
// end of the answers, 106, 300 ...). A fuzz target must get control back
// and go on with the next input, so the hook throws; unwinding runs the
// destructors of the frames it leaves, which a longjmp over C++ frames would
// skip (undefined behaviour, and a leak report per ending run).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/error.h"

namespace datenbild_fuzz {

struct ProgramEnded {
  int status;
};

[[noreturn]] inline void throw_program_ended(int status) { throw ProgramEnded{status}; }

// Runs `body`; gives -1 when it returned, else the status the run ended with.
template <typename Body>
int run_until_end(Body body) {
  datenbild::set_exit_function(throw_program_ended);
  try {
    body();
  } catch (const ProgramEnded& ended) {
    return ended.status;
  }
  return -1;
}

// The run-time error report goes straight to descriptor 1; thousands of them
// a second are of no use, so standard output goes to /dev/null.
inline void silence_standard_output() {
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (null_fd >= 0) {
    ::dup2(null_fd, STDOUT_FILENO);
    ::close(null_fd);
  }
}

// A broken property: say which and abort, so that libFuzzer keeps the input.
[[noreturn]] inline void property_failed(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace datenbild_fuzz

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) ::datenbild_fuzz::property_failed(__FILE__, __LINE__, #condition); \
  } while (false)
