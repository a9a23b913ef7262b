#include "analytics/Outbox.h"

#include <sqlite3.h>

#include <system_error>

namespace crostic {

namespace {

// Long enough to ride over the other thread's short commit, short enough not to cost a frame.
constexpr int BUSY_TIMEOUT_MS = 5;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, "
    "line TEXT NOT NULL, carries INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS outbox_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

}  // namespace

void Outbox::Closer::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void Outbox::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Outbox::Outbox() = default;

Outbox::~Outbox() {
    insert_.reset();
    count_.reset();
    database_.reset();
}

std::string Outbox::ErrorText() const {
    return database_ ? sqlite3_errmsg(database_.get()) : "no database";
}

bool Outbox::Execute(const char* sql) {
    return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Outbox::Statement Outbox::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool Outbox::Open(const std::filesystem::path& file, std::string& error, bool writer) {
    damaged_ = false;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    database_.reset(raw);
    if (opened != SQLITE_OK) {
        error = ErrorText();
        database_.reset();
        return false;
    }
    if (sqlite3_db_readonly(database_.get(), "main") == 1) {
        error = "the outbox file is read-only";
        database_.reset();
        return false;
    }
    sqlite3_busy_timeout(database_.get(), BUSY_TIMEOUT_MS);
    // WAL with NORMAL sync: a commit survives the app being killed; only a power cut may lose
    // the last moments, and no commit waits for the disk. A file made just now is set up without
    // any wait at all: it holds no event yet, and one a power cut leaves unreadable goes aside.
    sqlite3_stmt* mode = nullptr;
    std::string journal;
    const bool ready = existed || Execute("PRAGMA synchronous=OFF");
    if (ready &&
        sqlite3_prepare_v2(database_.get(), "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    }
    sqlite3_finalize(mode);
    if (journal != "wal" || !Execute(SCHEMA) || !Execute("PRAGMA synchronous=NORMAL") ||
        (writer && !Execute("PRAGMA wal_autocheckpoint=0"))) {
        error = journal.empty() || journal == "wal" ? ErrorText()
                                                    : "cannot use a write-ahead log (" + journal + ")";
        const int code = sqlite3_errcode(database_.get());
        damaged_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        database_.reset();
        return false;
    }
    insert_ = Prepare("INSERT INTO outbox (time_ms, line, carries) VALUES (?, ?, ?)");
    // Each end on its own: SQLite reads a lone min() or max() from the index, a pair by a scan.
    count_ = Prepare("SELECT ifnull((SELECT max(seq) FROM outbox) - (SELECT min(seq) FROM outbox) + 1, 0)");
    if (!insert_ || !count_) {
        error = ErrorText();
        insert_.reset();
        count_.reset();
        database_.reset();
        return false;
    }
    return true;
}

bool Outbox::Append(const std::vector<QueuedEvent>& events, std::string& error) {
    if (!database_) {
        error = "no database";
        return false;
    }
    const bool batch = events.size() > 1;
    if (batch && !Execute("BEGIN IMMEDIATE")) {
        error = ErrorText();
        return false;
    }
    for (const QueuedEvent& event : events) {
        sqlite3_stmt* statement = insert_.get();
        sqlite3_bind_int64(statement, 1, event.timeMs);
        sqlite3_bind_int64(statement, 3, event.carries);
        sqlite3_bind_text(statement, 2, event.line.data(), static_cast<int>(event.line.size()),
                          SQLITE_STATIC);
        const int stepped = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (stepped != SQLITE_DONE) {
            error = ErrorText();
            if (batch) {
                Execute("ROLLBACK");
            }
            return false;
        }
    }
    if (batch && !Execute("COMMIT")) {
        error = ErrorText();
        Execute("ROLLBACK");
        return false;
    }
    return true;
}

int64_t Outbox::Count() {
    if (!database_) {
        return 0;
    }
    int64_t count = 0;
    if (sqlite3_step(count_.get()) == SQLITE_ROW) {
        count = sqlite3_column_int64(count_.get(), 0);
    }
    sqlite3_reset(count_.get());
    return count;
}

int64_t Outbox::DropOldest(int64_t n) {
    if (!database_ || n <= 0) {
        return 0;
    }
    Statement edge = Prepare(
        "SELECT max(seq), sum(CASE WHEN carries > 0 THEN carries ELSE 1 END) FROM "
        "(SELECT seq, carries FROM outbox ORDER BY seq LIMIT ?)");
    if (!edge) {
        return 0;
    }
    sqlite3_bind_int64(edge.get(), 1, n);
    if (sqlite3_step(edge.get()) != SQLITE_ROW || sqlite3_column_type(edge.get(), 0) == SQLITE_NULL) {
        return 0;
    }
    const int64_t last = sqlite3_column_int64(edge.get(), 0);
    const int64_t lost = sqlite3_column_int64(edge.get(), 1);
    Statement drop = Prepare("DELETE FROM outbox WHERE seq <= ?");
    if (!drop) {
        return 0;
    }
    sqlite3_bind_int64(drop.get(), 1, last);
    return sqlite3_step(drop.get()) == SQLITE_DONE ? lost : 0;
}

std::vector<QueuedEvent> Outbox::Oldest(int limit) {
    return After(0, limit);
}

std::vector<QueuedEvent> Outbox::After(int64_t after, int limit) {
    std::vector<QueuedEvent> rows;
    if (!database_) {
        return rows;
    }
    Statement select =
        Prepare("SELECT seq, time_ms, line, carries FROM outbox WHERE seq > ? ORDER BY seq LIMIT ?");
    if (!select) {
        return rows;
    }
    sqlite3_bind_int64(select.get(), 1, after);
    sqlite3_bind_int(select.get(), 2, limit);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
        rows.push_back({sqlite3_column_int64(select.get(), 0), sqlite3_column_int64(select.get(), 1),
                        text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)))
                             : std::string(),
                        sqlite3_column_int64(select.get(), 3)});
    }
    return rows;
}

bool Outbox::Remove(int64_t first, int64_t last) {
    if (!database_) {
        return false;
    }
    Statement remove = Prepare("DELETE FROM outbox WHERE seq BETWEEN ? AND ?");
    if (!remove) {
        return false;
    }
    sqlite3_bind_int64(remove.get(), 1, first);
    sqlite3_bind_int64(remove.get(), 2, last);
    return sqlite3_step(remove.get()) == SQLITE_DONE;
}

void Outbox::SetLastError(const std::string& error) {
    if (!database_) {
        return;
    }
    Statement set = Prepare("INSERT OR REPLACE INTO outbox_meta (key, value) VALUES ('last_error', ?)");
    if (set) {
        sqlite3_bind_text(set.get(), 1, error.data(), static_cast<int>(error.size()), SQLITE_TRANSIENT);
        sqlite3_step(set.get());
    }
}

void Outbox::Maintain() {
    if (database_) {
        // Passive: copies what it can without waiting for the writer or holding it up.
        sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

Outbox::Status Outbox::ReadStatus() {
    Status status;
    if (!database_) {
        return status;
    }
    Statement counts = Prepare("SELECT count(*), min(time_ms) FROM outbox");
    if (counts && sqlite3_step(counts.get()) == SQLITE_ROW) {
        status.waiting = sqlite3_column_int64(counts.get(), 0);
        if (sqlite3_column_type(counts.get(), 1) != SQLITE_NULL) {
            status.oldestTimeMs = sqlite3_column_int64(counts.get(), 1);
        }
    }
    Statement error = Prepare("SELECT value FROM outbox_meta WHERE key = 'last_error'");
    if (error && sqlite3_step(error.get()) == SQLITE_ROW) {
        status.lastError = reinterpret_cast<const char*>(sqlite3_column_text(error.get(), 0));
    }
    return status;
}

}  // namespace crostic
