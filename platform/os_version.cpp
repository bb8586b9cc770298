// platform/os_version.cpp: the kernel release as the system's version.
#include "platform/os_version.h"

#include <sys/utsname.h>

namespace datenbild {

uint16_t os_major_version = 0;
namespace {

// Reads a decimal number at `text`, moving past it.
uint16_t read_number(const char*& text) {
  unsigned value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + static_cast<unsigned>(*text - '0');
    if (value > 0xFFFF) value = 0xFFFF;
    ++text;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

void get_os_version(uint16_t& major, uint16_t& minor) {
  major = 0;
  minor = 0;
  struct utsname name;
  if (::uname(&name) != 0) return;
  const char* text = name.release;
  major = read_number(text);
  if (*text == '.') {
    ++text;
    minor = read_number(text);
  }
}

}  // namespace datenbild
