// The main menu on screen with nobody touching it, its decorations animating, headless with the
// software renderer at 540 x 960: one frame's CPU, and what 60 of them cost per second of a core
// (cpu_share_pct, the figure to hold against the windowed program's idle CPU), beside the bare
// SDL floor of the same run.
#include <benchmark/benchmark.h>

#include <ctime>

#include "BareFloor.h"
#include "GameSession.h"

using namespace crostic;

namespace {

void BM_MenuIdleFrame(benchmark::State& state) {
    GameSession session;
    if (!session.Ready()) {
        state.SkipWithError("no SDL output");
        return;
    }
    session.Start("Menu");
    session.Frames(180);
    const std::clock_t start = std::clock();
    int frames = 0;
    for (auto _ : state) {
        session.app->Tick();
        ++frames;
    }
    const double cpuMs = static_cast<double>(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC / frames;
    state.counters["cpu_share_pct"] = cpuMs * 60.0 / 10.0;
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_MenuIdleFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
