#include "platform/sdl/SdlWorkClock.h"

#include <SDL.h>

namespace crostic {

double SdlWorkClock::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace crostic
