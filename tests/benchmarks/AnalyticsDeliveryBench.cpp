// Delivery throughput from the device's outbox through the nginx gateway into the local
// ClickHouse: batches of 1,000 events (gzip, JSON lines) sent one after another until the outbox
// is empty. Starts its own server with scripts/analytics-server.sh (the packages must be
// installed: bash scripts/setup.sh). Goal: over 20,000 events/s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "analytics/CurlTransport.h"
#include "analytics/EventDelivery.h"
#include "analytics/Guid.h"
#include "analytics/Outbox.h"
#include "platform/Log.h"

using namespace crostic;

namespace {

constexpr int EVENTS = 50000;

class Server {
  public:
    Server() {
        const std::string script = std::string(CROSTIC_SOURCE_DIR) + "/scripts/analytics-server.sh";
        command = "bash " + script + " %s " + dir.Path().string() + "/server >/dev/null";
        ok = Run("start");
        std::ifstream env(dir.Path() / "server" / "server.env");
        std::string line;
        while (std::getline(env, line)) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                values[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
    }
    ~Server() { Run("stop"); }
    bool Run(const char* verb) {
        char buffer[1024];
        std::snprintf(buffer, sizeof buffer, command.c_str(), verb);
        return std::system(buffer) == 0;
    }
    TempDir dir;
    std::string command;
    std::map<std::string, std::string> values;
    bool ok = false;
};

// An outbox holding n events of the usual size.
void Fill(Outbox& outbox, int n) {
    std::vector<QueuedEvent> events;
    events.reserve(static_cast<size_t>(n));
    const std::string install = NewGuid();
    const std::string run = NewGuid();
    for (int i = 0; i < n; ++i) {
        events.push_back(
            {0, 1774051140000 + i,
             "{\"event_id\":\"" + NewGuid() + "\",\"install_id\":\"" + install + "\",\"run_id\":\"" + run +
                 "\",\"reporter\":\"events\",\"kind\":\"event\",\"name\":\"incorrect_letter\","
                 "\"time_ms\":" +
                 std::to_string(1774051140000 + i) +
                 ",\"params\":\"{\\\"level\\\":3,\\\"wrong_char\\\":\\\"م\\\",\\\"correct_char\\\":"
                 "\\\"ی\\\",\\\"position\\\":7}\",\"app_version\":\"1.0.0\",\"platform\":\"Linux\","
                 "\"dim01\":\"\",\"dim02\":\"\",\"dim03\":\"\"}"});
    }
    std::string error;
    outbox.Append(events, error);
}

void BM_DeliveryThroughGateway(benchmark::State& state) {
    Log::SetConsole(false);
    Server server;
    if (!server.ok) {
        state.SkipWithError("the analytics server did not start (bash scripts/setup.sh installs it)");
        return;
    }
    TempDir device;
    Outbox outbox;
    std::string error;
    outbox.Open(device.Path() / "outbox.db", error);
    CurlTransport transport("http://127.0.0.1:" + server.values["GATEWAY_PORT"] + "/v1/events",
                            server.values["GAME_KEY"]);
    EventDelivery delivery(outbox, &transport, EventDelivery::Config{});
    int64_t delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(outbox, EVENTS);
        state.ResumeTiming();
        while (delivery.Step().kind == EventDelivery::Next::Kind::Now) {
        }
        delivered += EVENTS;
    }
    if (outbox.Count() != 0) {
        state.SkipWithError("events were left in the outbox");
    }
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeliveryThroughGateway)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
