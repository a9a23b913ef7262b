#include "analytics/OutboxEventService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "analytics/FetchTransport.h"
#else
#include "analytics/CurlTransport.h"
#endif
#include "analytics/EventDelivery.h"
#include "analytics/Guid.h"
#include "analytics/Outbox.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"

namespace crostic {

namespace {

#ifdef __EMSCRIPTEN__
// The page has no thread of ours: the game's connection copies its own log into the file, and
// the frames drive the delivery.
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif
constexpr bool CHECKPOINTS_ON_THREAD = HAS_THREADS;

const char* ReporterName(int reporter) {
    static constexpr const char* NAMES[] = {"game", "events", "service"};
    return NAMES[reporter];
}

// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not
// 0.100000001490116).
double PlainFloat(float value) {
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

nlohmann::json ToJson(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return PlainFloat(v);
            } else {
                return v;
            }
        },
        value);
}

// Renames a damaged outbox (and its log) to the first free ".damaged-N"; the name it got.
std::string MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) {
            std::filesystem::rename(file, aside, ec);
            std::filesystem::remove(file.string() + "-wal", ec);
            std::filesystem::remove(file.string() + "-shm", ec);
            return aside.filename().string();
        }
    }
    std::filesystem::remove(file, ec);
    return "nothing (removed)";
}

}  // namespace

OutboxEventService::Config OutboxEventService::ConfigFromSettings(
    const BuildSettings& settings, const std::filesystem::path& dataDirectory) {
    Config config;
    config.dataDirectory = dataDirectory;
    config.endpoint = settings.GetString("analyticsEndpoint");
    if (!config.endpoint.empty() && !EventTransport::IsUsableEndpoint(config.endpoint)) {
        Log::Error(
            "[Analytics] analyticsEndpoint is not an http:// or https:// address; events stay on the device");
        config.endpoint.clear();
    }
    config.gameKey = settings.GetString("analyticsGameKey");
    config.batchSize = settings.GetInt("analyticsBatchSize", config.batchSize);
    if (config.batchSize < 1) {
        Log::Error("[Analytics] analyticsBatchSize must be at least 1; using 1000");
        config.batchSize = 1000;
    }
    config.limit = settings.GetInt("analyticsOutboxLimit", static_cast<int>(DEFAULT_LIMIT));
    if (config.limit < 2) {
        Log::Error("[Analytics] analyticsOutboxLimit must be at least 2; using {0}", DEFAULT_LIMIT);
        config.limit = DEFAULT_LIMIT;
    }
    return config;
}

OutboxEventService::OutboxEventService(PlatformServices& services, Config config)
    : services_(services), config_(std::move(config)), memory_(std::min(config_.limit, MEMORY_LIMIT)) {}

OutboxEventService::~OutboxEventService() {
    // A run too short to reach its second frame still keeps its events.
    OpenOutbox();
    if (delivery_) {
        delivery_->Stop(config_.drainMs);
    }
}

bool OutboxEventService::UsesOutbox() const {
    return writer_ && writer_->IsOpen();
}

bool OutboxEventService::Start(std::string& error) {
    if (started_) {
        return true;
    }
    started_ = true;
    PreferenceStore* prefs = services_.preferences;
    installId_ = prefs ? prefs->GetString("Analytics_InstallId", "") : "";
    if (installId_.empty()) {
        installId_ = NewGuid();
        if (prefs) {
            prefs->SetString("Analytics_InstallId", installId_);
            prefs->Flush();
        }
    }
    runId_ = NewGuid();
    outboxToOpen_ = true;
    if (!config_.openOutboxAtPump) {
        OpenOutbox();
    }
    return true;
}

void OutboxEventService::OpenOutbox() {
    if (!outboxToOpen_) {
        return;
    }
    outboxToOpen_ = false;
    const std::filesystem::path file = config_.dataDirectory / OUTBOX_FILE;
    std::string reason;
    writer_ = std::make_unique<Outbox>();
    reader_ = std::make_unique<Outbox>();
    bool opened = writer_->Open(file, reason, CHECKPOINTS_ON_THREAD);
    if (!opened && writer_->WasDamaged()) {
        // A damaged outbox would keep every later run in memory: it goes aside, a new one starts.
        Log::Error("[Analytics] Init failed: {0}; the damaged outbox is kept as {1}", reason,
                   MoveAside(file));
        opened = writer_->Open(file, reason, CHECKPOINTS_ON_THREAD);
    }
    if (!opened || !reader_->Open(file, reason)) {
        Log::Error("[Analytics] Init failed: {0}; events wait in memory", reason);
        writer_.reset();
        reader_.reset();
    }
    if (!config_.endpoint.empty()) {
#ifdef __EMSCRIPTEN__
        transport_ = std::make_unique<FetchTransport>(config_.endpoint, config_.gameKey);
#else
        transport_ = std::make_unique<CurlTransport>(config_.endpoint, config_.gameKey);
#endif
    }
    // Also without an endpoint, when the outbox works: its thread then only keeps the file tidy.
    if (transport_ || (reader_ && HAS_THREADS)) {
        EventDelivery::Config delivery;
        delivery.batchSize = config_.batchSize;
        delivery.retryBaseMs = config_.retryBaseMs;
        delivery.retryMaxMs = config_.retryMaxMs;
        EventQueue& queue = reader_ ? static_cast<EventQueue&>(*reader_) : memory_;
        delivery_ = std::make_unique<EventDelivery>(queue, transport_.get(), delivery);
        if (HAS_THREADS) {
            delivery_->StartThread();
        }
    }
    // What was recorded while the outbox waited goes in now, in one commit.
    if (UsesOutbox() && memory_.Size() > 0) {
        Keep(memory_.TakeAll());
    }
}

std::string OutboxEventService::Line(Reporter reporter, std::string_view kind, std::string_view name,
                                     const EventFields& parameters, int64_t timeMs) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        params[key] = ToJson(value);
    }
    nlohmann::ordered_json line;
    line["event_id"] = NewGuid();
    line["install_id"] = installId_;
    line["run_id"] = runId_;
    line["reporter"] = ReporterName(static_cast<int>(reporter));
    line["kind"] = kind;
    line["name"] = name;
    line["time_ms"] = timeMs;
    // Kept as text: the collector stores the parameters whole and reads fields out of them.
    line["params"] = params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line["app_version"] = config_.appVersion;
    line["platform"] = config_.platform;
    const bool game = reporter == Reporter::Game;
    line["dim01"] = game ? dimensions_[0] : "";
    line["dim02"] = game ? dimensions_[1] : "";
    line["dim03"] = game ? dimensions_[2] : "";
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void OutboxEventService::Add(Reporter reporter, std::string_view kind, std::string_view name,
                             const EventFields& parameters) {
    if (!started_) {
        return;
    }
    const int64_t now = services_.utcClock->NowMs();
    Keep({{0, now, Line(reporter, kind, name, parameters, now)}});
}

void OutboxEventService::Keep(std::vector<QueuedEvent> events) {
    const int64_t now = events.front().timeMs;
    const auto dropReport = [&](int64_t count) {
        return QueuedEvent{0, now,
                           Line(Reporter::Service, "event", "outbox_dropped",
                                {{"count", static_cast<int>(std::min<int64_t>(count, INT32_MAX))}}, now),
                           count};
    };
    if (UsesOutbox()) {
        std::vector<QueuedEvent> batch = memory_.TakeAll();
        batch.insert(batch.end(), events.begin(), events.end());
        const int64_t incoming = static_cast<int64_t>(batch.size()) + (droppedUnreported_ > 0 ? 1 : 0);
        const int64_t waiting = writer_->Count();
        if (waiting + incoming > config_.limit) {
            // One more place for the report of what goes.
            // Drop a little more than needed, so a full outbox does not report every event.
            const int64_t slack = config_.limit / 100;
            droppedUnreported_ += writer_->DropOldest(waiting + incoming + (droppedUnreported_ > 0 ? 0 : 1) -
                                                      config_.limit + slack);
        }
        if (droppedUnreported_ > 0) {
            batch.insert(batch.begin(), dropReport(droppedUnreported_));
        }
        std::string error;
        if (writer_->Append(batch, error)) {
            droppedUnreported_ = 0;
        } else {
            // Busy or failing for now: wait in memory and go in with the next event.
            if (droppedUnreported_ > 0) {
                batch.erase(batch.begin());
            }
            droppedUnreported_ += memory_.Push(batch);
        }
    } else {
        const int64_t over = memory_.Size() + static_cast<int64_t>(events.size()) + 1 - memory_.Limit();
        if (over > 0) {
            droppedUnreported_ += memory_.DropOldest(over);
        }
        if (droppedUnreported_ > 0) {
            events.insert(events.begin(), dropReport(droppedUnreported_));
        }
        for (QueuedEvent& event : events) {
            event.seq = memory_.NextSeq();
        }
        droppedUnreported_ = memory_.Push(events);
    }
    if (transport_) {
        delivery_->Wake();
    }
}

void OutboxEventService::Design(std::string_view eventId, std::optional<float> value,
                                const EventFields& fields) {
    if (!value) {
        Add(Reporter::Game, "design", eventId, fields);
        return;
    }
    EventFields withValue = fields;
    withValue.emplace_back("value", *value);
    Add(Reporter::Game, "design", eventId, withValue);
}

void OutboxEventService::Progression(ProgressionStatus status, std::string_view first,
                                     std::string_view second, std::optional<int> score) {
    EventFields fields{{"status", std::string(status == ProgressionStatus::Start ? "Start" : "Complete")},
                       {"progression01", std::string(first)},
                       {"progression02", std::string(second)}};
    if (score) {
        fields.emplace_back("score", *score);
    }
    Add(Reporter::Game, "progression", "progression", fields);
}

void OutboxEventService::Resource(ResourceFlow flow, std::string_view currency, float amount,
                                  std::string_view itemType, std::string_view itemId) {
    Add(Reporter::Game, "resource", "resource",
        {{"flow", std::string(flow == ResourceFlow::Source ? "Source" : "Sink")},
         {"currency", std::string(currency)},
         {"amount", amount},
         {"item_type", std::string(itemType)},
         {"item_id", std::string(itemId)}});
}

void OutboxEventService::SetCustomDimension(int index, std::string_view value) {
    if (index >= 1 && index <= 3) {
        dimensions_[index - 1] = value;
    }
}

void OutboxEventService::Record(std::string_view eventName, const EventFields& parameters) {
    Add(Reporter::Events, "event", eventName, parameters);
}

void OutboxEventService::Pump() {
    OpenOutbox();
    if (delivery_ && !HAS_THREADS) {
        delivery_->Pump(static_cast<int64_t>(services_.workClock->Seconds() * 1000.0));
    }
}

void OutboxEventService::Flush() {
    if (transport_) {
        delivery_->Wake();
    }
}

}  // namespace crostic
