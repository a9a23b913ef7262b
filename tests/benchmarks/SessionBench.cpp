// Ten levels played one after another from the map, headless with the software renderer at
// 540 x 960, as a player does: open the level, type it right a letter every 8 frames, watch the
// win, Continue back to the map. Reported: the process's peak memory (the bare SDL floor runs
// first in this program, so its own peak is the floor's) and the worst frame's CPU, launch
// included (the first menu frame and the scene switch to the game), with the median and 95th
// percentile of every frame's CPU; the worst frames are listed with their split, so that a slow
// one can be told apart (update, layout with its scene builds, draw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BareFloor.h"
#include "GameSession.h"
#include "platform/Button.h"

using namespace crostic;

namespace {

// The share'th quantile of the frames' CPU (nearest rank); frames is not empty.
double Quantile(std::vector<double> frames, double share) {
    const auto rank = static_cast<size_t>(share * static_cast<double>(frames.size() - 1) + 0.5);
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(rank), frames.end());
    return frames[rank];
}

void PrintWorst(std::vector<FrameRecord> frames, size_t count) {
    count = std::min(count, frames.size());
    std::partial_sort(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(count), frames.end(),
                      [](const FrameRecord& a, const FrameRecord& b) { return a.cpuMs > b.cpuMs; });
    for (size_t i = 0; i < count; ++i) {
        const FrameRecord& r = frames[i];
        std::printf("worst frame %llu: cpu %.2f ms (update %.2f, layout %.2f, draw %.2f, %s)\n",
                    static_cast<unsigned long long>(r.frame), r.cpuMs, r.updateMs, r.layoutMs, r.drawMs,
                    r.redraw == FrameRecord::Redraw::Full      ? "whole"
                    : r.redraw == FrameRecord::Redraw::Partial ? "partial"
                                                               : "not drawn");
    }
}

void BM_TenLevelSession(benchmark::State& state) {
    double worst = 0.0;
    double worstLaunch = 0.0;
    std::vector<FrameRecord> frames;
    for (auto _ : state) {
        GameSession session;
        if (!session.Ready()) {
            state.SkipWithError("no SDL output");
            return;
        }
        auto track = [&] {
            frames.push_back(session.app->LastFrame());
            worst = std::max(worst, frames.back().cpuMs);
        };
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
    if (!frames.empty()) {
        std::vector<double> cpu;
        cpu.reserve(frames.size());
        for (const FrameRecord& r : frames) {
            cpu.push_back(r.cpuMs);
        }
        state.counters["p50_frame_ms"] = Quantile(cpu, 0.50);
        state.counters["p95_frame_ms"] = Quantile(cpu, 0.95);
        PrintWorst(std::move(frames), 8);
    }
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_TenLevelSession)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
