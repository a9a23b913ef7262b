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
// A store file that cannot be read as ours is moved aside next to itself (".damaged-N"), the
// fault is logged, and the store starts empty: a player loses progress rather than the game.
// The destructor does not flush, on purpose: the app flushes at quit, and tests can simulate a
// crash simply by dropping the store.
class PreferenceStore {
  public:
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

    // Commits every change since the last flush. A failed commit is logged and kept pending, so
    // the next flush tries again.
    void Flush();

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

    OpenResult Open();
    bool Load();
    void MoveAside();
    bool WriteChanges();

    std::filesystem::path file;
    Database database;
    std::map<std::string, Value> values;
    // Keys set or deleted since the last flush; a key absent from `values` is a deletion.
    std::set<std::string> changedKeys;
    bool clearOnFlush = false;
    bool reportedNoDatabase = false;
    std::function<void()> onFlushed;
};

}  // namespace crostic
