// The cost of recording one event on the game's thread: the floor (building the parameters and
// handing them to a service that keeps nothing), the outbox service writing each event to its
// SQLite file at once, and the same with its memory queue when the outbox cannot be opened.
// Goal: under 50 us a recorded event (median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TempDir.h"
#include "analytics/OutboxEventService.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"

using namespace crostic;

namespace {

// A typical event: the wrong letter of the game screen.
void RecordOne(EventService& service, int i) {
    service.Record("incorrect_letter", {{"level", 1 + i % 150},
                                        {"wrong_char", std::string("\u0645")},
                                        {"correct_char", std::string("\u06CC")},
                                        {"position", i % 40}});
}

class Device {
  public:
    explicit Device(std::filesystem::path folder = {}) {
        Log::SetConsole(false);
        prefs = std::make_unique<PreferenceStore>(dir.Path() / "prefs.db");
        services.preferences = prefs.get();
        OutboxEventService::Config config;
        config.dataDirectory = folder.empty() ? dir.Path() : folder;
        config.appVersion = "1.0.0";
        config.platform = "Linux";
        service = std::make_unique<OutboxEventService>(services, config);
        std::string error;
        service->Start(error);
    }
    TempDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    PlatformServices services;
    std::unique_ptr<OutboxEventService> service;
};

// Times every call on its own, so the counters give the median and the 99th percentile of one
// recording (a frame feels the single call, not the mean).
void TimeEach(benchmark::State& state, EventService& service) {
    std::vector<double> micros;
    micros.reserve(200000);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RecordOne(service, i++);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
}

void BM_Floor_QuietService(benchmark::State& state) {
    EventService quiet;
    TimeEach(state, quiet);
}
BENCHMARK(BM_Floor_QuietService);

void BM_RecordToOutbox(benchmark::State& state) {
    Device device;
    TimeEach(state, *device.service);
    state.counters["in_outbox"] = device.service->UsesOutbox() ? 1 : 0;
}
BENCHMARK(BM_RecordToOutbox);

void BM_RecordToMemoryQueue(benchmark::State& state) {
    Device device("/nonexistent/folder");
    TimeEach(state, *device.service);
    state.counters["in_outbox"] = device.service->UsesOutbox() ? 1 : 0;
}
BENCHMARK(BM_RecordToMemoryQueue);

}  // namespace

BENCHMARK_MAIN();
