#include "analytics/MemoryQueue.h"

#include <algorithm>

namespace crostic {

int64_t MemoryQueue::Push(const std::vector<QueuedEvent>& events) {
    std::lock_guard lock(mutex_);
    int64_t dropped = 0;
    for (const QueuedEvent& event : events) {
        events_.push_back(event);
        if (static_cast<int64_t>(events_.size()) > limit_) {
            dropped += events_.front().Lost();
            events_.pop_front();
        }
    }
    return dropped;
}

int64_t MemoryQueue::DropOldest(int64_t n) {
    std::lock_guard lock(mutex_);
    int64_t lost = 0;
    for (; n > 0 && !events_.empty(); --n) {
        lost += events_.front().Lost();
        events_.pop_front();
    }
    return lost;
}

std::vector<QueuedEvent> MemoryQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<QueuedEvent> all(events_.begin(), events_.end());
    events_.clear();
    return all;
}

int64_t MemoryQueue::Size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int64_t>(events_.size());
}

int64_t MemoryQueue::NextSeq() {
    std::lock_guard lock(mutex_);
    return nextSeq_++;
}

std::vector<QueuedEvent> MemoryQueue::Oldest(int limit) {
    std::lock_guard lock(mutex_);
    const size_t n = std::min(events_.size(), static_cast<size_t>(std::max(limit, 0)));
    return std::vector<QueuedEvent>(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n));
}

bool MemoryQueue::Remove(int64_t first, int64_t last) {
    std::lock_guard lock(mutex_);
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [&](const QueuedEvent& e) { return e.seq >= first && e.seq <= last; }),
                  events_.end());
    return true;
}

void MemoryQueue::SetLastError(const std::string& error) {
    std::lock_guard lock(mutex_);
    lastError_ = error;
}

std::string MemoryQueue::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace crostic
