// numeric/test_random.h: the random numbers of the randomized tests.
//
// A xorshift generator with a fixed seed per test: every run checks the same
// values, and a failure can be reproduced.
#pragma once

#include <cstdint>

namespace datenbild {

struct TestRandom {
  uint64_t state;

  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

}  // namespace datenbild
