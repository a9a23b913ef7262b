// One frame of the puzzle screen while playing the longest shipped level, headless with the
// software renderer at 540 x 960, opened from the map as a player does: the right letter is typed
// every 10th frame, so cells fill, words complete and their animations run; a solved board is
// set up again. Beside it: the share of frames redrawn whole and the median share of the screen a
// partial redraw covers, over all frames and over those of typing (not the win and the new
// board), and the bare SDL floor of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BareFloor.h"
#include "GameSession.h"
#include "scenes/ReadingLook.h"

using namespace crostic;

namespace {

void BM_PuzzleFramePlaying(benchmark::State& state) {
    GameSession session;
    if (!session.Ready()) {
        state.SkipWithError("no SDL output");
        return;
    }
    session.Start("Game");
    session.Frames(60);
    const int level = session.LongestLevel();
    session.OpenLevel(level);
    int frame = 0;
    bool typing = true;
    // All frames, and those while letters are being typed (not the win and the new board).
    int full[2] = {0, 0};
    int drawn[2] = {0, 0};
    std::vector<double> shares[2];
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            typing = GameSession::TypeNextLetter();
            if (!typing) {
                if (CrosticGameManager* game = CrosticGameManager::Instance.Get()) {
                    game->UpdatePuzzleData(game->puzzleData);
                }
            }
        }
        session.app->Tick();
        const FrameRecord& record = session.app->LastFrame();
        if (record.redraw == FrameRecord::Redraw::None) {
            continue;
        }
        for (int i = 0; i < (typing ? 2 : 1); ++i) {
            ++drawn[i];
            full[i] += record.redraw == FrameRecord::Redraw::Full ? 1 : 0;
            if (record.redraw == FrameRecord::Redraw::Partial) {
                shares[i].push_back(record.redrawnShare);
            }
        }
    }
    const char* suffix[2] = {"", "_typing"};
    for (int i = 0; i < 2; ++i) {
        std::sort(shares[i].begin(), shares[i].end());
        state.counters[std::string("full_share") + suffix[i]] =
            drawn[i] > 0 ? static_cast<double>(full[i]) / drawn[i] : 0.0;
        state.counters[std::string("median_area") + suffix[i]] =
            shares[i].empty() ? 0.0 : shares[i][shares[i].size() / 2];
    }
    state.counters["level"] = level;
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_PuzzleFramePlaying)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

// One frame of the puzzle screen at rest at the largest text size, on the level whose clue
// answer wraps onto a second line (152), with the bare SDL floor of the same run: nothing is
// typed, so every frame should find nothing to lay out or draw.
void BM_PuzzleFrameAtRestLargest(benchmark::State& state) {
    GameSession session;
    if (!session.Ready()) {
        state.SkipWithError("no SDL output");
        return;
    }
    session.preferences.SetString(ReadingLook::TEXT_SIZE_KEY,
                                  ReadingLook::SIZE_NAMES[ReadingLook::SIZES - 1]);
    session.Start("Game");
    session.Frames(60);
    session.OpenLevel(152);
    const uint64_t skipped = session.app->FramesSkipped();
    int frames = 0;
    for (auto _ : state) {
        session.app->Tick();
        ++frames;
    }
    state.counters["skipped_share"] =
        frames > 0 ? static_cast<double>(session.app->FramesSkipped() - skipped) / frames : 0.0;
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_PuzzleFrameAtRestLargest)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
