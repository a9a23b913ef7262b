#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "analytics/MemoryQueue.h"
#include "platform/EventService.h"

namespace crostic {

class BuildSettings;
class EventDelivery;
class Outbox;
class EventTransport;
class PlatformServices;

// The game's analytics service, standing in for the two outside SDKs. Every event becomes one
// JSON line (a random event id, the install id kept in the preference store, this run's id, the
// reporter, the kind and name, UTC time in ms, the typed parameters, app version, platform and
// the game reporter's custom dimensions) committed at once to an outbox database of its own in
// the data folder. The outbox is bounded: when full the oldest events go first and an
// "outbox_dropped" event says how many. An outbox that cannot be opened is logged once
// ("[Analytics] Init failed: ...") and events wait in a bounded memory queue instead; a damaged
// one is first kept aside and a new one started. With an endpoint set, a background thread
// delivers them (libcurl); without one they stay on the device. Either way that thread, not the
// game's, copies the outbox's log into its file. The browser build has no thread: the browser's
// fetch sends, and the page's frames drive the delivery through Pump.
class OutboxEventService : public EventService {
  public:
    static constexpr const char* OUTBOX_FILE = "analytics-outbox.db";
    static constexpr int64_t DEFAULT_LIMIT = 100000;
    // The memory queue holds at most this many, whatever the outbox's bound: it lives in RAM.
    static constexpr int64_t MEMORY_LIMIT = 10000;

    struct Config {
        std::filesystem::path dataDirectory;
        std::string endpoint;  // empty: events stay local
        std::string gameKey;
        int64_t limit = DEFAULT_LIMIT;
        std::string appVersion;
        std::string platform;
        int batchSize = 1000;
        int retryBaseMs = 500;
        int retryMaxMs = 30000;
        // At the end of the run, how long delivery may go on sending what waits.
        int drainMs = 2000;
        // Start leaves the outbox (its file, its checks, the delivery thread) to the first Pump,
        // which the game calls after its first frame: the events of the start wait in the memory
        // queue until then, and the first frame does not wait for the file.
        bool openOutboxAtPump = false;
    };

    // The service as the build's settings describe it ("analyticsEndpoint", "analyticsGameKey",
    // "analyticsOutboxLimit", "analyticsBatchSize"); an endpoint that is not http(s) turns delivery off,
    // logged once.
    static Config ConfigFromSettings(const BuildSettings& settings,
                                     const std::filesystem::path& dataDirectory);

    OutboxEventService(PlatformServices& services, Config config);
    ~OutboxEventService() override;

    bool Start(std::string& error) override;
    bool IsStarted() const override { return started_; }
    void Design(std::string_view eventId, std::optional<float> value, const EventFields& fields) override;
    void Progression(ProgressionStatus status, std::string_view first, std::string_view second,
                     std::optional<int> score) override;
    void Resource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                  std::string_view itemId) override;
    void SetCustomDimension(int index, std::string_view value) override;
    void Record(std::string_view eventName, const EventFields& parameters) override;
    void Flush() override;
    // Once a frame: opens the outbox Start left for later (openOutboxAtPump) and, where there is
    // no delivery thread (the browser), runs delivery's share of the frame, which never waits.
    void Pump();

    bool UsesOutbox() const;
    int64_t MemoryWaiting() const { return memory_.Size(); }
    std::vector<QueuedEvent> MemoryOldest() { return memory_.Oldest(static_cast<int>(MEMORY_LIMIT)); }

  private:
    enum class Reporter { Game, Events, Service };
    void Add(Reporter reporter, std::string_view kind, std::string_view name, const EventFields& parameters);
    std::string Line(Reporter reporter, std::string_view kind, std::string_view name,
                     const EventFields& parameters, int64_t timeMs);
    void Keep(std::vector<QueuedEvent> events);
    void OpenOutbox();

    PlatformServices& services_;
    Config config_;
    bool started_ = false;
    bool outboxToOpen_ = false;
    std::string installId_;
    std::string runId_;
    std::string dimensions_[3];
    std::unique_ptr<Outbox> writer_;
    std::unique_ptr<Outbox> reader_;
    MemoryQueue memory_;
    int64_t droppedUnreported_ = 0;
    std::unique_ptr<EventTransport> transport_;
    std::unique_ptr<EventDelivery> delivery_;
};

}  // namespace crostic
