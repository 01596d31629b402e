#pragma once
// An invariant of a fuzz target: on violation, say which one and abort, so
// libFuzzer records the input as a crash.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                        \
  do {                                                                                               \
    if (!(condition)) {                                                                              \
      std::fprintf(stderr, "invariant failed: %s at %s:%d\n", #condition, __FILE__, __LINE__);      \
      std::abort();                                                                                  \
    }                                                                                                \
  } while (false)
