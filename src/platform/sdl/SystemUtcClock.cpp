#include "platform/sdl/SystemUtcClock.h"

#include <chrono>

namespace crostic {

int64_t SystemUtcClock::SystemNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace crostic
