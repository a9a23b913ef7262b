#include "platform/DebugCheck.h"

#include <cstdio>
#include <cstdlib>

namespace crostic {

void FailDebugCheck(const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace crostic
