#pragma once
// Assertions of the validation build. With PLIANT_VALIDATE a broken precondition stops
// the program where it is detected, naming the file, the line and the condition; in
// every other build the check costs nothing. The condition is still compiled there,
// so that it cannot rot, but never evaluated: it must have no effect the program
// relies on.

#if defined(PLIANT_VALIDATE) && PLIANT_VALIDATE

#include <cstdio>
#include <cstdlib>

namespace pliant::detail {

[[noreturn]] inline void AssertFailed(const char* file, int line, const char* condition, const char* message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s%s%s\n", file, line, condition, message ? ": " : "",
                 message ? message : "");
    std::fflush(stderr);
    std::abort();
}

}  // namespace pliant::detail

/// Aborts with the file, the line and the condition when `cond` is false.
#define PLIANT_ASSERT(cond) \
    ((cond) ? static_cast<void>(0) : ::pliant::detail::AssertFailed(__FILE__, __LINE__, #cond, nullptr))
/// The same, with a message (a C string) saying what went wrong.
#define PLIANT_ASSERT_MSG(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::pliant::detail::AssertFailed(__FILE__, __LINE__, #cond, (msg)))

#else

#define PLIANT_ASSERT(cond) static_cast<void>(sizeof((cond) ? 1 : 0))
#define PLIANT_ASSERT_MSG(cond, msg) static_cast<void>(sizeof((cond) ? 1 : 0))

#endif
