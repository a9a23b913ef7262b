#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "analytics/EventQueue.h"
#include "analytics/EventTransport.h"

namespace crostic {

// Sends the waiting events in batches on a thread of its own, so the game never waits on the
// network. A batch leaves the queue only once the collector accepted it (2xx), so delivery is at
// least once; the collector keeps one row per event id. No answer, a timeout, 5xx, 408 and 429
// are retried after an exponential back-off with jitter; 413 halves the batch; any other answer
// drops that batch after three tries, logged and kept as the last error. Without a transport
// the events stay where they are and the thread only keeps the queue in order (Maintain, at
// most once a MAINTAIN_MS). Step is one attempt, for tests that want no thread. Where there is
// no thread at all (the browser page), the game calls Pump once a frame instead: the same
// attempts and the same back-off, paced by the time it passes in, and never waiting for an
// answer.
class EventDelivery {
  public:
    struct Config {
        int batchSize = 1000;
        int retryBaseMs = 500;
        int retryMaxMs = 30000;
        int triesBeforeDrop = 3;
        // How often an idle thread looks for events nobody told it about.
        int idlePollMs = 2000;
    };

    // What an attempt leads to: go on at once, wait for new events, or wait this long.
    struct Next {
        enum class Kind { Now, Idle, Wait } kind = Kind::Now;
        int waitMs = 0;
    };

    static constexpr int MAINTAIN_MS = 1000;

    // transport may be null: nothing is sent.
    EventDelivery(EventQueue& queue, EventTransport* transport, Config config);
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    void StartThread();
    // Wakes an idle thread: new events are waiting. Never blocks on the network.
    void Wake();
    // Lets the thread send what is waiting for up to drainMs (it ends early once nothing is left
    // or a send fails), then cancels a send in progress and joins the thread.
    void Stop(int drainMs = 0);

    Next Step();
    // One frame's share of the work without a thread: takes the answer of the send in flight if
    // it has come, keeps the queue in order, and starts the next send once it is due. nowMs is a
    // steady time in milliseconds.
    void Pump(int64_t nowMs);
    bool Sending() const { return sending_; }
    int CurrentBatchSize() const { return batchSize_; }

  private:
    // The events of one send: their first and last sequence numbers and how many there are.
    struct Batch {
        int64_t first = 0;
        int64_t last = 0;
        size_t count = 0;
    };

    // The oldest batch compressed, or nothing with what to do instead in `next`.
    std::optional<std::string> Prepare(Batch& batch, Next& next);
    // What the collector's answer to a batch leads to.
    Next Settle(const Batch& batch, const EventTransport::Response& response);
    void Schedule(Next next, int64_t nowMs);
    int BackOff(int failures);
    void Run();

    EventQueue& queue_;
    EventTransport* transport_;
    Config config_;
    int batchSize_;
    int failures_ = 0;
    int64_t rejectedFirst_ = -1;
    int rejectedTries_ = 0;
    std::minstd_rand jitter_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    bool woken_ = false;
    bool draining_ = false;
    bool done_ = false;
    bool stopping_ = false;
    std::thread thread_;
    // The frame-driven delivery's state.
    bool sending_ = false;
    Batch sent_;
    int64_t dueMs_ = 0;
    bool idle_ = false;
    std::optional<int64_t> maintainedMs_;
};

}  // namespace crostic
