#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/EventQueue.h"

namespace crostic {

// Events kept in memory while the outbox cannot take them, bounded: when full the oldest go
// first. Safe to use from the game's thread and the delivery thread at once.
class MemoryQueue : public EventQueue {
  public:
    explicit MemoryQueue(int64_t limit) : limit_(limit < 1 ? 1 : limit) {}

    // Adds events, dropping the oldest beyond the bound; how many of the game's events that lost.
    int64_t Push(const std::vector<QueuedEvent>& events);
    // Drops up to n of the oldest; how many of the game's events that lost.
    int64_t DropOldest(int64_t n);
    int64_t Limit() const { return limit_; }
    // Takes everything out (to move it into the outbox once it works again).
    std::vector<QueuedEvent> TakeAll();
    int64_t Size() const;
    int64_t NextSeq();

    std::vector<QueuedEvent> Oldest(int limit) override;
    bool Remove(int64_t first, int64_t last) override;
    void SetLastError(const std::string& error) override;
    std::string LastError() const;

  private:
    mutable std::mutex mutex_;
    std::deque<QueuedEvent> events_;
    std::string lastError_;
    int64_t limit_;
    int64_t nextSeq_ = 1;
};

}  // namespace crostic
