// One frame of the level map, headless with the software renderer at 540 x 960, with 150, 1,500
// and 15,000 levels (the shipped table repeated): at rest after its entry animation, and while
// a finger drags it up and down. Beside it: the bare SDL floor of the same run.
#include <benchmark/benchmark.h>

#include "BareFloor.h"
#include "GameSession.h"
#include "RepeatedContent.h"
#include "platform/ScrollView.h"

using namespace crostic;

namespace {

void BM_MapFrame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const bool scrolling = state.range(1) != 0;
    RepeatedContent content(levels);
    GameSession session(content.Path());
    if (!session.Ready()) {
        state.SkipWithError("no SDL output");
        return;
    }
    session.Start("Game");
    session.Frames(180);
    ScreenObject* area = session.runtime->FindObject("LevelMap/LevelSelectPanel/LevelScroll");
    ScrollView* scroll = area != nullptr ? area->GetComponent<ScrollView>() : nullptr;
    if (scroll == nullptr) {
        state.SkipWithError("no level map");
        return;
    }
    if (scrolling) {
        scroll->OnBeginDrag({540, 900});
    }
    int frame = 0;
    for (auto _ : state) {
        if (scrolling) {
            // Half a second up, half a second down.
            scroll->OnDrag({540, 900}, {0.0f, (++frame / 30) % 2 == 0 ? 24.0f : -24.0f});
        }
        session.app->Tick();
    }
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_MapFrame)
    ->ArgNames({"levels", "scrolling"})
    ->ArgsProduct({{150, 1500, 15000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
