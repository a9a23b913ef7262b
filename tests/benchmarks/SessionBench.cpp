// Ten levels played one after another from the map, headless with the software renderer at
// 540 x 960, as a player does: open the level, type it right a letter every 8 frames, watch the
// win, Continue back to the map. Reported: the process's peak memory (the bare SDL floor runs
// first in this program, so its own peak is the floor's) and the worst frame's CPU, launch
// included (the first menu frame and the scene switch to the game).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BareFloor.h"
#include "GameSession.h"
#include "platform/Button.h"

using namespace crostic;

namespace {

void BM_TenLevelSession(benchmark::State& state) {
    double worst = 0.0;
    double worstLaunch = 0.0;
    for (auto _ : state) {
        GameSession session;
        if (!session.Ready()) {
            state.SkipWithError("no SDL output");
            return;
        }
        auto track = [&] { worst = std::max(worst, session.app->LastFrame().cpuMs); };
        session.Start("Menu");
        session.Frames(120, track);
        worstLaunch = worst;
        session.runtime->LoadScene("Game");
        session.Frames(120, track);
        for (int level = 1; level <= 10; ++level) {
            session.OpenLevel(level, track);
            while (GameSession::TypeNextLetter()) {
                session.Frames(8, track);
            }
            session.Frames(420, track);
            if (ScreenObject* next = session.runtime->FindObject("WinPanel/Card/ContinueButton")) {
                next->GetComponent<Button>()->Click();
            }
            session.Frames(180, track);
        }
        const SdlApp::CacheSizes caches = session.app->Caches();
        state.counters["shape_icon_MiB"] = static_cast<double>(caches.textures) / (1 << 20);
        state.counters["shape_icon_textures"] = static_cast<double>(caches.textureCount);
        state.counters["stretched_MiB"] = static_cast<double>(caches.stretched) / (1 << 20);
        state.counters["glyph_atlas_MiB"] = static_cast<double>(caches.glyphAtlas) / (1 << 20);
    }
    state.counters["peak_MiB"] = bench::PeakMiB();
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_launch_ms"] = worstLaunch;
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_TenLevelSession)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
