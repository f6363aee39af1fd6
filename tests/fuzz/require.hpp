#pragma once
// A broken property ends the run with abort(), which libFuzzer reports as a crash and
// saves the input behind it.

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition, property)                                                            \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "broken property: %s (%s:%d)\n", property, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
