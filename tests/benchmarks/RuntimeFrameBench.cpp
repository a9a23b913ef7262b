// One frame of a busy screen: 2,000 objects, 200 running tweens and 100 routines.
#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"

using namespace crostic;

namespace {

class Ticker : public ComponentOf<Ticker, Behaviour> {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

Routine Loop(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame();
    }
}

void BM_RuntimeFrame(benchmark::State& state) {
    PlatformServices services;
    Runtime runtime(services);
    int counter = 0;
    std::vector<ScreenObject*> objects;
    runtime.RegisterScene("Bench", [&](ScreenObject& root) {
        for (int panel = 0; panel < 40; ++panel) {
            ScreenObject& p = root.CreateChild("Panel" + std::to_string(panel));
            p.AddComponent<Image>();
            for (int i = 0; i < 49; ++i) {
                ScreenObject& cell = p.CreateChild("Cell" + std::to_string(i));
                cell.AddComponent<Image>().cornerRadius = 18;
                if (i % 2 == 0) {
                    cell.AddComponent<TextLabel>().SetText(u"ب");
                }
                objects.push_back(&cell);
            }
            p.AddComponent<Ticker>();
        }
    });
    runtime.LoadSceneNow("Bench");
    for (int i = 0; i < 200; ++i) {
        runtime.Tweens().Scale(*objects[static_cast<size_t>(i * 9)], 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    Ticker* host = runtime.SceneRoot().Child(0)->GetComponent<Ticker>();
    for (int i = 0; i < 100; ++i) {
        host->StartRoutine(Loop(counter));
    }
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(counter);
    state.counters["objects"] = static_cast<double>(objects.size() + 40);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
