// axes/axes_test_support.h: what the tests of the axes subsystem share.
#pragma once

#include <cstddef>
#include <string>

namespace datenbild {

// The console line that lg writes for a limit of 0 or below.
inline constexpr const char* kLgMessage = "Argumentfehler: lg(x): x <= 0 !!!\r\n";

// How often `part` stands in `text`, without overlaps.
inline size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

}  // namespace datenbild
