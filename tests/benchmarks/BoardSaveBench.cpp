// What keeping the board costs a frame: SaveBoard on the longest shipped level (with a letter
// played, as after every judged letter), whole (the board's text written to the preference
// store and flushed to its file) and its text alone; beside them, the bare SDL floor of the run.
#include <benchmark/benchmark.h>

#include "BareFloor.h"
#include "GameSession.h"

using namespace crostic;

namespace {

CrosticGameManager* OpenLongestLevel(GameSession& session) {
    session.Start("Game");
    session.Frames(60);
    session.OpenLevel(session.LongestLevel());
    GameSession::TypeNextLetter();
    session.Frames(10);
    return CrosticGameManager::Instance.Get();
}

void BM_SaveBoard(benchmark::State& state) {
    GameSession session;
    CrosticGameManager* game = session.Ready() ? OpenLongestLevel(session) : nullptr;
    if (game == nullptr || !game->model.HasProgress()) {
        state.SkipWithError("no board in progress");
        return;
    }
    for (auto _ : state) {
        game->SaveBoard();
    }
    state.counters["bytes"] = static_cast<double>(game->model.State(0.0).ToJson().size());
    state.counters["bare_ms"] = bench::BareFloor::FrameMs();
}
BENCHMARK(BM_SaveBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_BoardText(benchmark::State& state) {
    GameSession session;
    CrosticGameManager* game = session.Ready() ? OpenLongestLevel(session) : nullptr;
    if (game == nullptr) {
        state.SkipWithError("no board");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->model.State(1.0).ToJson());
    }
}
BENCHMARK(BM_BoardText)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
