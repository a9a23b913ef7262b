// One frame of the puzzle screen while playing the longest shipped level, headless with the
// software renderer at 540 x 960, opened from the map as a player does: the right letter is typed
// every 10th frame, so cells fill, words complete and their animations run; a solved board is
// set up again. Beside it: the share of frames redrawn whole and the median share of the screen a
// partial redraw covers, and the bare SDL floor of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BareFloor.h"
#include "GameSession.h"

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
    int full = 0;
    int drawn = 0;
    std::vector<double> shares;
    for (auto _ : state) {
        if (++frame % 10 == 0 && !GameSession::TypeNextLetter()) {
            if (CrosticGameManager* game = CrosticGameManager::Instance.Get()) {
                game->UpdatePuzzleData(game->puzzleData);
            }
        }
        session.app->Tick();
        const FrameRecord& record = session.app->LastFrame();
        if (record.redraw != FrameRecord::Redraw::None) {
            ++drawn;
            full += record.redraw == FrameRecord::Redraw::Full ? 1 : 0;
            if (record.redraw == FrameRecord::Redraw::Partial) {
                shares.push_back(record.redrawnShare);
            }
        }
    }
    std::sort(shares.begin(), shares.end());
    state.counters["level"] = level;
    state.counters["full_share"] = drawn > 0 ? static_cast<double>(full) / drawn : 0.0;
    state.counters["median_area"] = shares.empty() ? 0.0 : shares[shares.size() / 2];
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_PuzzleFramePlaying)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
