#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crostic {

// One waiting event: its place in the queue (oldest lowest), when it happened and its JSON line.
// A report of dropped events carries their number, so dropping the report passes it on.
struct QueuedEvent {
    int64_t seq = 0;
    int64_t timeMs = 0;
    std::string line;
    int64_t carries = 0;

    // How many of the game's events are lost when this one is dropped.
    int64_t Lost() const { return carries > 0 ? carries : 1; }
};

// What delivery reads from: the oldest waiting events, removed only once they were accepted (or
// given up). Removal is by a range of places, so events added or dropped meanwhile are safe.
class EventQueue {
  public:
    virtual ~EventQueue() = default;
    virtual std::vector<QueuedEvent> Oldest(int limit) = 0;
    // Removes the waiting events with first <= seq <= last; false when that could not be done now.
    virtual bool Remove(int64_t first, int64_t last) = 0;
    // Keeps the last delivery error (empty once a delivery succeeds) for the status tool.
    virtual void SetLastError(const std::string& error) = 0;
    // Housekeeping the delivery thread does now and then, so the game's thread never does it.
    virtual void Maintain() {}
};

}  // namespace crostic
