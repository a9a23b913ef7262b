#include "platform/PreferenceStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace crostic {

namespace {

constexpr int TYPE_INT = 0;
constexpr int TYPE_FLOAT = 1;
constexpr int TYPE_STRING = 2;

// The value column has no declared type, so SQLite keeps integers, reals and texts as given.
#ifdef __EMSCRIPTEN__
// WAL needs shared memory, which a browser page does not have; the plain rollback journal is
// gone after each commit, so the copy the page keeps in IndexedDB is always a whole file.
constexpr const char* JOURNAL_MODE = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* JOURNAL_MODE = "PRAGMA journal_mode=WAL";
#endif

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

PreferenceStore::PreferenceStore(std::filesystem::path storeFile) : file(std::move(storeFile)) {
    OpenResult result = Open(true);
    if (result == OpenResult::Damaged) {
        // Values that could still be read whole from the damaged file go into the fresh one.
        const bool salvaged = !values.empty();
        MoveAside();
        result = Open(!salvaged);
        if (result == OpenResult::Opened && salvaged) {
            MarkEverythingChanged();
            if (WriteChanges() == WriteResult::Written) {
                changedKeys.clear();
                Log::Info("PreferenceStore: {0} values read from the damaged store were kept", values.size());
            }
        }
    }
    if (result == OpenResult::Opened) {
        return;
    }
    database.reset();
    values.clear();
    cannotSave = true;
    reportedFailure = true;
    if (!Exists(file)) {
        Log::Error("PreferenceStore: cannot create {0}; progress is not saved for now", file.string());
    } else if (ReadCopy()) {
        Log::Error(
            "PreferenceStore: {0} can only be read for now; progress is not saved until it can be written",
            file.string());
    } else {
        values.clear();
        progressUnread = true;
        Log::Error("PreferenceStore: cannot read {0}; it is left as it is and read again later",
                   file.string());
    }
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore::OpenResult PreferenceStore::Open(bool load, int waitMs) {
    database.reset();
    if (load) {
        values.clear();
    }
    const bool existed = Exists(file);
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database.reset(raw);
    // Only a file that is not ours or is broken is moved aside; a lock held by another process,
    // missing permissions or a full disk leave the file alone for a later run.
    const auto fail = [&](const char* step, std::string reason = "") {
        const int code = database ? sqlite3_errcode(database.get()) : SQLITE_NOMEM;
        const bool damaged = !reason.empty() || code == SQLITE_NOTADB || code == SQLITE_CORRUPT ||
                             code == SQLITE_ERROR || code == SQLITE_MISMATCH;
        if (reason.empty()) {
            reason = database ? sqlite3_errmsg(database.get()) : "out of memory";
        }
        if (!reportedFailure) {
            Log::Error("PreferenceStore: {0} failed for {1}: {2}", step, file.string(), reason);
        }
        database.reset();
        if (load) {
            values.clear();
        }
        return existed && damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    if (opened != SQLITE_OK) {
        return fail("open");
    }
    // Another process may hold the file: wait for it only briefly, never a visible frame.
    sqlite3_busy_timeout(database.get(), waitMs);
    // Everything is checked before anything is written, so a file moved aside keeps its bytes.
    // The full check, not the quick one: a file whose indexes disagree with its rows passes the
    // quick check, then fails every write.
    Statement check = Prepare(database.get(), "PRAGMA integrity_check");
    if (!check) {
        return fail("integrity check");
    }
    // The check answers "ok" or a list of faults; a few of them are enough for the log.
    std::string faults;
    int step = SQLITE_ROW;
    for (int row = 0; row < 3 && (step = sqlite3_step(check.get())) == SQLITE_ROW; ++row) {
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        const std::string_view verdict = text ? reinterpret_cast<const char*>(text) : "";
        if (row == 0 && verdict == "ok") {
            break;
        }
        faults += (faults.empty() ? "" : "; ") + std::string(verdict);
    }
    if (!faults.empty()) {
        check.reset();
        // The rows may still read whole even though the file is damaged (an index that
        // disagrees with its table): they are kept for a fresh file.
        const bool readWhole = load && Load();
        std::map<std::string, Value> kept;
        if (readWhole) {
            kept.swap(values);
        }
        const OpenResult result = fail("integrity check", faults);
        values.swap(kept);
        return result;
    }
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        return fail("integrity check");
    }
    check.reset();
    if (load && !Load()) {
        return fail("read");
    }
    // A file made just now holds nothing of the player's yet, so its table is made without a
    // journal file and without waiting for the disk (on a first launch those waits were most of
    // the time to the first frame): a power cut meanwhile leaves an empty or unreadable file,
    // which the next launch fills or moves aside.
    if (!existed && (!Execute(database.get(), "PRAGMA synchronous=OFF") ||
                     !Execute(database.get(), "PRAGMA journal_mode=MEMORY"))) {
        return fail("setup");
    }
    if (!Execute(database.get(), CREATE_TABLE)) {
        return fail("create");
    }
    if (!Execute(database.get(), JOURNAL_MODE)) {
        return fail("setup");
    }
    // WAL keeps the file whole if the app dies during a commit. synchronous=FULL also syncs the
    // log at every commit, so a flush that returned survives even a power cut; flushes come a few
    // at a time on player actions, never per frame, so the extra sync costs nothing visible.
    if (!Execute(database.get(), "PRAGMA synchronous=FULL")) {
        return fail("setup");
    }
    return OpenResult::Opened;
}

bool PreferenceStore::Load() {
    Statement table =
        Prepare(database.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
    if (!table) {
        return false;
    }
    const int found = sqlite3_step(table.get());
    if (found == SQLITE_DONE) {
        return true;
    }
    if (found != SQLITE_ROW) {
        return false;
    }
    table.reset();
    Statement select = Prepare(database.get(), "SELECT key, type, value FROM preferences");
    if (!select) {
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int type = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        if (type == TYPE_INT && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                values[std::move(key)] = static_cast<int>(value);
                continue;
            }
        } else if (type == TYPE_FLOAT && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            values[std::move(key)] = storage == SQLITE_NULL
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(row, 2));
            continue;
        } else if (type == TYPE_STRING && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            values[std::move(key)] =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            continue;
        }
        Log::Warning("PreferenceStore: ignoring the unreadable value of key {0} in {1}", key, file.string());
    }
    return step == SQLITE_DONE;
}

void PreferenceStore::MoveAside() {
    database.reset();
    std::filesystem::path aside;
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        aside = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (!Exists(aside)) {
            break;
        }
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("PreferenceStore: cannot move the damaged store {0} aside: {1}", file.string(),
                   error.message());
        return;
    }
    // The write-ahead log and journal belong to the old file; SQLite would replay them into the
    // new one.
    for (const char* companion : {"-wal", "-journal"}) {
        if (Exists(WithSuffix(file, companion))) {
            std::filesystem::rename(WithSuffix(file, companion), WithSuffix(aside, companion), error);
        }
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    Log::Error("PreferenceStore: the damaged store {0} was moved to {1}; starting with empty preferences",
               file.string(), aside.string());
}

bool PreferenceStore::ReadCopy() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "crostic-store-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path copy = folder / file.filename();
    bool copied = std::filesystem::copy_file(file, copy, error);
    // The journal or log holds what a commit in progress or the last commits changed; SQLite
    // replays or rolls it back in the copy.
    for (const char* companion : {"-wal", "-journal"}) {
        if (copied && Exists(WithSuffix(file, companion))) {
            copied =
                std::filesystem::copy_file(WithSuffix(file, companion), WithSuffix(copy, companion), error);
        }
    }
    bool read = false;
    if (copied) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(copy.string().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        database.reset(raw);
        if (opened == SQLITE_OK) {
            Statement check = Prepare(database.get(), "PRAGMA integrity_check");
            const unsigned char* verdict = check && sqlite3_step(check.get()) == SQLITE_ROW
                                               ? sqlite3_column_text(check.get(), 0)
                                               : nullptr;
            const bool sound =
                verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
            check.reset();
            read = sound && Load();
        }
        database.reset();
    }
    std::filesystem::remove_all(folder, error);
    return read;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    changedKeys.insert(key);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values.find(key);
    const float* value = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
    changedKeys.insert(key);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    const std::string* value = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    changedKeys.insert(key);
}

int64_t PreferenceStore::GetLong(const std::string& key, int64_t defaultValue) const {
    const std::string text = GetString(key, std::to_string(defaultValue));
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty() ? value : defaultValue;
}

void PreferenceStore::SetLong(const std::string& key, int64_t value) {
    SetString(key, std::to_string(value));
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) != 0) {
        changedKeys.insert(key);
    }
}

void PreferenceStore::DeleteAll() {
    values.clear();
    changedKeys.clear();
    clearOnFlush = true;
}

void PreferenceStore::Flush() {
    if (heldFlushes > 0) {
        flushHeld = true;
        return;
    }
    TrySave(BUSY_WAIT_MS);
}

void PreferenceStore::FlushAtQuit(int waitMs) {
    TrySave(waitMs);
}

void PreferenceStore::RetryUnsaved(double now) {
    if (!HasUnsaved() && !cannotSave && !progressUnread) {
        return;
    }
    // An open group flushes at its end, all of it at once.
    if (heldFlushes > 0) {
        return;
    }
    if (retried && now - lastRetry < RETRY_INTERVAL) {
        return;
    }
    retried = true;
    lastRetry = now;
    TrySave(BUSY_WAIT_MS);
}

void PreferenceStore::TrySave(int waitMs) {
    if (progressUnread) {
        // Only a successful read ends this state; what was set meanwhile stood on an empty game.
        if (Open(true, waitMs) != OpenResult::Opened) {
            reportedFailure = true;
            return;
        }
        Log::Info("PreferenceStore: {0} can be read again", file.string());
        progressUnread = false;
        cannotSave = false;
        reportedFailure = false;
        changedKeys.clear();
        clearOnFlush = false;
        return;
    }
    if (!database) {
        const OpenResult opened = Open(false, waitMs);
        if (opened == OpenResult::Damaged) {
            WriteFreshFile();
            return;
        }
        if (opened != OpenResult::Opened) {
            cannotSave = true;
            reportedFailure = true;
            return;
        }
    }
    if (!HasUnsaved()) {
        cannotSave = false;
        return;
    }
    sqlite3_busy_timeout(database.get(), waitMs);
    const WriteResult written = WriteChanges();
    if (database) {
        sqlite3_busy_timeout(database.get(), BUSY_WAIT_MS);
    }
    switch (written) {
        case WriteResult::Written:
            changedKeys.clear();
            clearOnFlush = false;
            if (cannotSave) {
                Log::Info("PreferenceStore: {0} is saved again", file.string());
            }
            cannotSave = false;
            reportedFailure = false;
            if (onFlushed) {
                onFlushed();
            }
            break;
        case WriteResult::Damaged:
            WriteFreshFile();
            break;
        case WriteResult::Failed:
            cannotSave = true;
            reportedFailure = true;
            break;
    }
}

void PreferenceStore::MarkEverythingChanged() {
    for (const auto& entry : values) {
        changedKeys.insert(entry.first);
    }
    clearOnFlush = false;
}

void PreferenceStore::WriteFreshFile() {
    Log::Error("PreferenceStore: {0} is damaged; writing everything the game holds to a fresh file",
               file.string());
    database.reset();
    MoveAside();
    MarkEverythingChanged();
    reportedFailure = false;
    if (Open(false) != OpenResult::Opened || WriteChanges() != WriteResult::Written) {
        database.reset();
        cannotSave = true;
        reportedFailure = true;
        return;
    }
    changedKeys.clear();
    cannotSave = false;
    if (onFlushed) {
        onFlushed();
    }
}

PreferenceStore::WriteResult PreferenceStore::WriteChanges() {
    sqlite3* db = database.get();
    const auto fail = [&](const char* step) {
        const int code = sqlite3_errcode(db);
        if (!reportedFailure) {
            Log::Error("PreferenceStore: flush failed at {0} for {1}: {2}", step, file.string(),
                       sqlite3_errmsg(db));
        }
        if (sqlite3_get_autocommit(db) == 0) {
            Execute(db, "ROLLBACK");
        }
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? WriteResult::Damaged : WriteResult::Failed;
    };
    if (!Execute(db, "BEGIN IMMEDIATE")) {
        return fail("begin");
    }
    if (clearOnFlush && !Execute(db, "DELETE FROM preferences")) {
        return fail("clear");
    }
    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)");
    Statement remove = Prepare(db, "DELETE FROM preferences WHERE key = ?1");
    if (!upsert || !remove) {
        return fail("prepare");
    }
    for (const std::string& key : changedKeys) {
        const auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end() ? remove.get() : upsert.get();
        sqlite3_reset(statement);
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != values.end()) {
            const Value& value = it->second;
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, TYPE_INT);
                sqlite3_bind_int(statement, 3, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_int(statement, 2, TYPE_FLOAT);
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, TYPE_STRING);
                sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            return fail("write");
        }
    }
    upsert.reset();
    remove.reset();
    if (!Execute(db, "COMMIT")) {
        return fail("commit");
    }
    return WriteResult::Written;
}

}  // namespace crostic
