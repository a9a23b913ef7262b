// The bare SDL floor on its own: its frame benchmark, or, with --first-frame, a cold start of
// it for StartupAndIdle.sh (SDL started, one floor frame drawn, the unix time in milliseconds
// printed when it is done, as the game logs its own first frame).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "BareFloor.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return 1;
        }
        {
            crostic::bench::BareFloor floor;
            if (!floor.Ready()) {
                return 1;
            }
            floor.Frame(0);
        }
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::printf("first frame at unix time %lld ms\n", static_cast<long long>(wall.count()));
        SDL_Quit();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
