#pragma once

// The floor every benchmark of the game is quoted against, measured in the same run: a bare SDL
// program, no game at all, drawing each frame what a busy frame of the game draws (200 blended
// 64 x 64 textures and 300 tinted glyph-sized quads) with the software renderer at 540 x 960.
// Included by every benchmark program, it registers BM_BareSdlFloor first, so that its line
// prints beside the game's and the process's peak memory after it is the floor's.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

namespace crostic::bench {

// Peak resident memory of this process so far, in MiB.
inline double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class BareFloor {
  public:
    BareFloor() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_ == nullptr) {
            return;
        }
        std::vector<std::uint32_t> disc(64 * 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int dx = x - 32;
                const int dy = y - 32;
                const std::uint32_t alpha = dx * dx + dy * dy < 30 * 30 ? 255u : 0u;
                disc[static_cast<size_t>(y * 64 + x)] = (alpha << 24) | 0xFFF8ECu;
            }
        }
        card_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(card_, nullptr, disc.data(), 64 * 4);
        SDL_SetTextureBlendMode(card_, SDL_BLENDMODE_BLEND);
        std::vector<std::uint32_t> glyph(20 * 26, 0xFFFFFFFFu);
        glyphs_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 20, 26);
        SDL_UpdateTexture(glyphs_, nullptr, glyph.data(), 20 * 4);
        SDL_SetTextureBlendMode(glyphs_, SDL_BLENDMODE_BLEND);
    }
    ~BareFloor() {
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    bool Ready() const { return renderer_ != nullptr; }

    void Frame(int frame) {
        SDL_SetRenderDrawColor(renderer_, 20, 33, 61, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < 200; ++i) {
            const SDL_Rect dst{(i * 37 + frame) % 476, (i * 53) % 896, 64, 64};
            SDL_RenderCopy(renderer_, card_, nullptr, &dst);
        }
        for (int i = 0; i < 300; ++i) {
            SDL_SetTextureColorMod(glyphs_, static_cast<Uint8>(i), 40, 60);
            const SDL_Rect dst{(i * 29) % 520, (i * 31 + frame) % 934, 20, 26};
            SDL_RenderCopy(renderer_, glyphs_, nullptr, &dst);
        }
        SDL_RenderFlush(renderer_);
    }

    // CPU milliseconds of one frame, the median of a few hundred.
    static double FrameMs() {
        static double measured = -1.0;
        if (measured < 0.0) {
            BareFloor floor;
            std::vector<double> times;
            for (int i = 0; i < 300 && floor.Ready(); ++i) {
                const std::clock_t start = std::clock();
                floor.Frame(i);
                times.push_back(static_cast<double>(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
            }
            std::sort(times.begin(), times.end());
            measured = times.empty() ? 0.0 : times[times.size() / 2];
        }
        return measured;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* card_ = nullptr;
    SDL_Texture* glyphs_ = nullptr;
};

inline void BM_BareSdlFloor(benchmark::State& state) {
    BareFloor floor;
    if (!floor.Ready()) {
        state.SkipWithError("no software renderer");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        floor.Frame(++frame);
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_BareSdlFloor)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);

}  // namespace crostic::bench
