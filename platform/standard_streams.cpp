// platform/standard_streams.cpp: /dev/null on closed standard descriptors.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace datenbild {

void open_closed_standard_descriptors() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one, as the ones below are open; dup2
    // makes sure of it.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened < 0) continue;  // nothing better is left to do
    if (opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
}

}  // namespace datenbild
