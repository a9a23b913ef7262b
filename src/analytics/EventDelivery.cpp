#include "analytics/EventDelivery.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "analytics/Gzip.h"
#include "platform/Log.h"

namespace crostic {

namespace {

bool IsRetryable(long status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

}  // namespace

EventDelivery::EventDelivery(EventQueue& queue, EventTransport* transport, Config config)
    : queue_(queue),
      transport_(transport),
      config_(config),
      batchSize_(std::max(1, config.batchSize)),
      jitter_(std::random_device{}()) {}

EventDelivery::~EventDelivery() {
    Stop();
}

void EventDelivery::StartThread() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void EventDelivery::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void EventDelivery::Stop(int drainMs) {
    {
        std::unique_lock lock(mutex_);
        draining_ = true;
        wake_.notify_one();
        if (thread_.joinable() && drainMs > 0) {
            finished_.wait_for(lock, std::chrono::milliseconds(drainMs), [&] { return done_; });
        }
        stopping_ = true;
    }
    if (transport_ != nullptr) {
        transport_->Cancel();
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

int EventDelivery::BackOff(int failures) {
    const int exponent = std::min(failures - 1, 20);
    const int64_t full =
        std::min<int64_t>(static_cast<int64_t>(config_.retryBaseMs) << exponent, config_.retryMaxMs);
    // Half fixed, half random: clients that failed together do not all come back together.
    std::uniform_int_distribution<int64_t> spread(full / 2, std::max<int64_t>(full / 2, full));
    return static_cast<int>(spread(jitter_));
}

std::optional<std::string> EventDelivery::Prepare(Batch& batch, Next& next) {
    if (transport_ == nullptr) {
        next = {Next::Kind::Idle, 0};
        return std::nullopt;
    }
    const std::vector<QueuedEvent> events = queue_.Oldest(batchSize_);
    if (events.empty()) {
        next = {Next::Kind::Idle, 0};
        return std::nullopt;
    }
    std::string body;
    for (const QueuedEvent& event : events) {
        body += event.line;
        body += '\n';
    }
    std::optional<std::string> compressed = Gzip(body);
    if (!compressed) {
        next = {Next::Kind::Wait, BackOff(++failures_)};
        return std::nullopt;
    }
    batch = {events.front().seq, events.back().seq, events.size()};
    return compressed;
}

EventDelivery::Next EventDelivery::Step() {
    Batch batch;
    Next next;
    const std::optional<std::string> body = Prepare(batch, next);
    if (!body) {
        return next;
    }
    return Settle(batch, transport_->Post(*body));
}

EventDelivery::Next EventDelivery::Settle(const Batch& batch, const EventTransport::Response& response) {
    if (response.status >= 200 && response.status <= 299) {
        failures_ = 0;
        rejectedTries_ = 0;
        batchSize_ = std::min(std::max(1, config_.batchSize), batchSize_ * 2);
        if (!queue_.Remove(batch.first, batch.last)) {
            // Sent but still waiting: it goes again later, and the collector keeps it once.
            return {Next::Kind::Wait, BackOff(1)};
        }
        queue_.SetLastError("");
        return {Next::Kind::Now, 0};
    }
    queue_.SetLastError(response.error);
    if (response.status == 413 && batch.count > 1) {
        batchSize_ = std::max(1, static_cast<int>(batch.count / 2));
        return {Next::Kind::Now, 0};
    }
    if (IsRetryable(response.status)) {
        return {Next::Kind::Wait, BackOff(++failures_)};
    }
    if (rejectedFirst_ != batch.first) {
        rejectedFirst_ = batch.first;
        rejectedTries_ = 0;
    }
    if (++rejectedTries_ < config_.triesBeforeDrop) {
        return {Next::Kind::Wait, BackOff(rejectedTries_)};
    }
    Log::Error("[Analytics] Delivery refused {0} events after {1} tries ({2}); they are dropped", batch.count,
               rejectedTries_, response.error);
    queue_.Remove(batch.first, batch.last);
    rejectedTries_ = 0;
    return {Next::Kind::Now, 0};
}

void EventDelivery::Schedule(Next next, int64_t nowMs) {
    idle_ = next.kind == Next::Kind::Idle;
    switch (next.kind) {
        case Next::Kind::Now:
            dueMs_ = nowMs;
            break;
        case Next::Kind::Idle:
            dueMs_ = nowMs + config_.idlePollMs;
            break;
        case Next::Kind::Wait:
            dueMs_ = nowMs + next.waitMs;
            break;
    }
}

void EventDelivery::Pump(int64_t nowMs) {
    if (sending_) {
        const std::optional<EventTransport::Response> answer = transport_->Answer();
        if (!answer) {
            return;
        }
        sending_ = false;
        Schedule(Settle(sent_, *answer), nowMs);
    }
    if (!maintainedMs_ || nowMs - *maintainedMs_ >= MAINTAIN_MS) {
        queue_.Maintain();
        maintainedMs_ = nowMs;
    }
    bool woken = false;
    {
        std::lock_guard lock(mutex_);
        // New events end an idle wait, never a back-off: the collector asked for a pause.
        woken = idle_ && woken_;
        woken_ = false;
    }
    if (nowMs < dueMs_ && !woken) {
        return;
    }
    Next next;
    const std::optional<std::string> body = Prepare(sent_, next);
    if (!body) {
        Schedule(next, nowMs);
        return;
    }
    transport_->Begin(*body);
    sending_ = true;
}

void EventDelivery::Run() {
    auto maintained = std::chrono::steady_clock::now();
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        const Next next = Step();
        if (std::chrono::steady_clock::now() - maintained >= std::chrono::milliseconds(MAINTAIN_MS)) {
            queue_.Maintain();
            maintained = std::chrono::steady_clock::now();
        }
        std::unique_lock lock(mutex_);
        if (next.kind == Next::Kind::Now) {
            continue;
        }
        if (draining_) {
            done_ = true;
            finished_.notify_all();
            return;
        }
        const int waitMs = next.kind == Next::Kind::Idle ? config_.idlePollMs : next.waitMs;
        // New events do not cut a back-off short: the collector asked for a pause.
        wake_.wait_for(lock, std::chrono::milliseconds(waitMs),
                       [&] { return stopping_ || draining_ || (next.kind == Next::Kind::Idle && woken_); });
        woken_ = false;
    }
}

}  // namespace crostic
