#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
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
// most once a MAINTAIN_MS). Step is one attempt, for tests that want no thread.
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
    int CurrentBatchSize() const { return batchSize_; }

  private:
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
};

}  // namespace crostic
