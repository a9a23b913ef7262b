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

EventDelivery::Next EventDelivery::Step() {
    if (transport_ == nullptr) {
        return {Next::Kind::Idle, 0};
    }
    const std::vector<QueuedEvent> batch = queue_.Oldest(batchSize_);
    if (batch.empty()) {
        return {Next::Kind::Idle, 0};
    }
    std::string body;
    for (const QueuedEvent& event : batch) {
        body += event.line;
        body += '\n';
    }
    const std::optional<std::string> compressed = Gzip(body);
    if (!compressed) {
        return {Next::Kind::Wait, BackOff(++failures_)};
    }
    const EventTransport::Response response = transport_->Post(*compressed);
    const int64_t first = batch.front().seq;
    const int64_t last = batch.back().seq;
    if (response.status >= 200 && response.status <= 299) {
        failures_ = 0;
        rejectedTries_ = 0;
        batchSize_ = std::min(std::max(1, config_.batchSize), batchSize_ * 2);
        if (!queue_.Remove(first, last)) {
            // Sent but still waiting: it goes again later, and the collector keeps it once.
            return {Next::Kind::Wait, BackOff(1)};
        }
        queue_.SetLastError("");
        return {Next::Kind::Now, 0};
    }
    queue_.SetLastError(response.error);
    if (response.status == 413 && batch.size() > 1) {
        batchSize_ = std::max(1, static_cast<int>(batch.size() / 2));
        return {Next::Kind::Now, 0};
    }
    if (IsRetryable(response.status)) {
        return {Next::Kind::Wait, BackOff(++failures_)};
    }
    if (rejectedFirst_ != first) {
        rejectedFirst_ = first;
        rejectedTries_ = 0;
    }
    if (++rejectedTries_ < config_.triesBeforeDrop) {
        return {Next::Kind::Wait, BackOff(rejectedTries_)};
    }
    Log::Error("[Analytics] Delivery refused {0} events after {1} tries ({2}); they are dropped",
               batch.size(), rejectedTries_, response.error);
    queue_.Remove(first, last);
    rejectedTries_ = 0;
    return {Next::Kind::Now, 0};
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
