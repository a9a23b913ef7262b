// Rasterising the game's shapes once, as the first frame of a screen does for each shape it has
// not drawn before, at 540 x 960 output pixels: the win card (the largest shadowed shape of a
// session, drawn the first time a level is won), a shadowed level-button tile and an outlined one.
// The bare SDL floor of the same run prints first.
#include <benchmark/benchmark.h>

#include "BareFloor.h"
#include "platform/sdl/ShapeRaster.h"

namespace crostic {
namespace {

ShapeStyle Style(int width, int height, float radius, float blur, float shadowY, float outline) {
    ShapeStyle s = ShapeStyle::Framed(width, height, ShapeRaster::ShadowReach(blur));
    s.radius = radius;
    s.fillTop = {1.0f, 0.97f, 0.93f, 1.0f};
    s.outlineWidth = outline;
    s.outline = {0.88f, 0.69f, 0.29f, outline > 0.0f ? 0.55f : 0.0f};
    s.shadowBlur = blur;
    s.shadowY = shadowY;
    s.shadow = {0.02f, 0.04f, 0.11f, blur > 0.0f ? 0.4f : 0.0f};
    return s;
}

void Rasterise(benchmark::State& state, const ShapeStyle& style) {
    for (auto _ : state) {
        RgbaImage image = ShapeRaster::Draw(style);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["pixels"] = static_cast<double>(style.width) * style.height;
}

void BM_WinCard(benchmark::State& state) {
    Rasterise(state, Style(460, 600, 16, 15, 6, 2));
}
void BM_ShadowedTile(benchmark::State& state) {
    Rasterise(state, Style(40, 40, 9, 5, 2, 0));
}
void BM_OutlinedTile(benchmark::State& state) {
    Rasterise(state, Style(40, 40, 9, 0, 0, 3));
}
BENCHMARK(BM_WinCard)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ShadowedTile)->Unit(benchmark::kMicrosecond)->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_OutlinedTile)->Unit(benchmark::kMicrosecond)->Repetitions(10)->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace crostic

BENCHMARK_MAIN();
