#pragma once

namespace crostic {

// Ends a debug build with the message and where it was checked; called by CROSTIC_DEBUG_CHECK.
[[noreturn]] void FailDebugCheck(const char* message, const char* file, int line);

}  // namespace crostic

// A debug build stops loudly on a broken promise of the runtime (a use of what is gone) rather
// than running into undefined behaviour; a release build checks nothing.
#ifdef NDEBUG
#define CROSTIC_DEBUG_CHECK(condition, message) ((void)0)
#else
#define CROSTIC_DEBUG_CHECK(condition, message) \
    ((condition) ? (void)0 : ::crostic::FailDebugCheck(message, __FILE__, __LINE__))
#endif
