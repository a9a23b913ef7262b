#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EventQueue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace crostic {

// The durable outbox of analytics events: an SQLite database of its own in write-ahead-log mode,
// one row per event, committed as it is added, so an event recorded before a crash or a kill is
// kept. Rows leave only through Remove (delivered or given up) or DropOldest (the bound). Each
// thread opens its own Outbox on the same file; SQLite's locking keeps them consistent, and a
// writer that finds the file busy for longer than a moment gets false rather than a wait. The
// game's writer never copies its log into the file (that waits for the disk): the delivery
// thread's Outbox does, in Maintain.
class Outbox : public EventQueue {
  public:
    struct Status {
        int64_t waiting = 0;
        std::optional<int64_t> oldestTimeMs;
        std::string lastError;
    };

    Outbox();
    ~Outbox() override;
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Opens or creates the file; false with the reason (read-only folder, full disk, a damaged
    // or foreign file).
    // A writer leaves the log's copying (checkpoints) to the other connection.
    bool Open(const std::filesystem::path& file, std::string& error, bool writer = false);
    bool IsOpen() const { return database_ != nullptr; }
    // The last Open failed because the file is not a database or is corrupt.
    bool WasDamaged() const { return damaged_; }

    // Adds the events in one transaction; false (nothing added) when busy or failing.
    bool Append(const std::vector<QueuedEvent>& events, std::string& error);
    // An upper bound of the rows waiting, read from the ends of the queue (rows leave oldest
    // first, so it is exact unless a removal left a gap).
    int64_t Count();
    // Drops up to n of the oldest rows; how many of the game's events that lost.
    int64_t DropOldest(int64_t n);
    Status ReadStatus();
    // Up to limit rows with seq > after, oldest first (to page through everything waiting).
    std::vector<QueuedEvent> After(int64_t after, int limit);

    std::vector<QueuedEvent> Oldest(int limit) override;
    bool Remove(int64_t first, int64_t last) override;
    void SetLastError(const std::string& error) override;
    void Maintain() override;

  private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    bool Execute(const char* sql);
    Statement Prepare(const char* sql);
    std::string ErrorText() const;

    std::unique_ptr<sqlite3, Closer> database_;
    Statement insert_;
    Statement count_;
    bool damaged_ = false;
};

}  // namespace crostic
