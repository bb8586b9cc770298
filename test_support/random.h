// test_support/random.h: the random numbers of the randomized tests.
//
// A xorshift generator with a fixed seed per test: every run checks the same
// values, and a failure can be reproduced. Seed it with a nonzero value (zero
// stays zero for ever).
#pragma once

#include <cstdint>

namespace datenbild_tests {

struct TestRandom {
  uint64_t state;

  // The next value of the sequence; all 64 bits are used.
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

}  // namespace datenbild_tests
