#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace crostic {

// The player's persistent key-value store (progress, coins, settings, statistics).
//
// Values live in memory; Flush commits every change made since the last flush to an SQLite file
// in one transaction, so a crash keeps either all of a flush or none of it. A key holds one type
// at a time: reading it as another type gives the default, and setting another type replaces it.
//
// What the player has is never given up for a fault of the file:
// - A file that fails the full integrity check at open is moved aside next to itself
//   (".damaged-N"); the store starts with what could still be read whole from it, else empty. A
//   file found damaged by a flush is moved aside the same way and every value held in memory is
//   written to a fresh file.
// - A file another process holds, in a read-only folder or on a full disk is read from a copy
//   (read-only), so the progress shown is the stored one; changes stay pending and are tried
//   again at the next flush, every RETRY_INTERVAL seconds (RetryUnsaved) and at quit. Each try
//   waits for a lock only BUSY_WAIT_MS, except the one at quit (FlushAtQuit).
// - A file that exists but cannot be read at all is never overwritten with the empty game shown
//   meanwhile: the store keeps trying to read it instead (StoredProgressUnread).
// CannotSave tells the game to warn the player while changes cannot reach the file.
// The destructor does not flush, on purpose: the app flushes at quit, and tests can simulate a
// crash simply by dropping the store.
class PreferenceStore {
  public:
    // While one lives, flushes are gathered into one at its end: writes that belong together (the
    // whole result of a win) reach the file all at once, so a kill leaves all of them or none.
    class FlushGroup {
      public:
        explicit FlushGroup(PreferenceStore& store) : store(store) { ++store.heldFlushes; }
        ~FlushGroup() {
            if (--store.heldFlushes == 0 && store.flushHeld) {
                store.flushHeld = false;
                store.Flush();
            }
        }
        FlushGroup(const FlushGroup&) = delete;
        FlushGroup& operator=(const FlushGroup&) = delete;

      private:
        PreferenceStore& store;
    };

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);

    // 64-bit integers are kept as decimal text under a string key. A text that is not entirely a
    // signed 64-bit decimal (letters, spaces, a sign '+', out of range) reads as the default.
    int64_t GetLong(const std::string& key, int64_t defaultValue = 0) const;
    void SetLong(const std::string& key, int64_t value);

    void DeleteKey(const std::string& key);
    void DeleteAll();

    static constexpr int BUSY_WAIT_MS = 5;
    static constexpr int QUIT_WAIT_MS = 3000;
    static constexpr double RETRY_INTERVAL = 1.0;

    // Commits every change since the last flush. A failed commit is logged and kept pending, so
    // the next flush tries again.
    void Flush();
    // The last flush of a session: waits up to waitMs for a lock held by another process.
    void FlushAtQuit(int waitMs = QUIT_WAIT_MS);
    // Called every frame with the game time: while changes are pending (or the file could not be
    // opened for writing), tries again once every RETRY_INTERVAL seconds; not while a FlushGroup
    // lives, whose end flushes.
    void RetryUnsaved(double now);

    bool HasUnsaved() const { return clearOnFlush || !changedKeys.empty(); }
    // True while the store cannot write its file: the player's progress is not being saved.
    bool CannotSave() const { return cannotSave; }
    // True while a store file exists that could not be read: the store is empty but the player is
    // not new, so nothing may act on the absence of their keys (such as a first-launch build).
    bool StoredProgressUnread() const { return progressUnread; }

    // Called after every flush that committed something: the browser build copies the data
    // folder to lasting storage then.
    void OnFlushed(std::function<void()> listener) { onFlushed = std::move(listener); }

  private:
    using Value = std::variant<int, float, std::string>;

    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    enum class OpenResult { Opened, Damaged, Unavailable };
    enum class WriteResult { Written, Damaged, Failed };

    // Opens the file for writing; with load, reads its values (replacing those in memory).
    OpenResult Open(bool load, int waitMs = BUSY_WAIT_MS);
    bool Load();
    // Reads the values from a copy of the file (and its journal or write-ahead log).
    bool ReadCopy();
    void MoveAside();
    void TrySave(int waitMs);
    WriteResult WriteChanges();
    // After damage found on a flush: a fresh file with every value held in memory.
    void WriteFreshFile();
    void MarkEverythingChanged();

    std::filesystem::path file;
    Database database;
    std::map<std::string, Value> values;
    // Keys set or deleted since the last flush; a key absent from `values` is a deletion.
    std::set<std::string> changedKeys;
    bool clearOnFlush = false;
    int heldFlushes = 0;
    bool flushHeld = false;
    bool cannotSave = false;
    bool progressUnread = false;
    bool reportedFailure = false;
    double lastRetry = 0.0;
    bool retried = false;
    std::function<void()> onFlushed;
};

}  // namespace crostic
