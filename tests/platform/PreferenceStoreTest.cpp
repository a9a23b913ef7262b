#include "platform/PreferenceStore.h"

#include "platform/LogCapture.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace crostic {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

std::filesystem::path Aside(const std::filesystem::path& file, int n) {
    auto result = file;
    result += ".damaged-" + std::to_string(n);
    return result;
}

class PreferenceStoreTest : public testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path file = dir.Path() / "save" / "preferences.db";
    LogCapture log;
};

TEST_F(PreferenceStoreTest, KeyHasOneTypeAndOtherTypesReadAsDefault) {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins", 5), 5);
    EXPECT_EQ(store.GetString("Music", "On"), "On");

    store.SetInt("Coins", 30);
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins", 5), 30);
    EXPECT_EQ(store.GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");

    store.SetString("Coins", "many");
    EXPECT_EQ(store.GetInt("Coins", 5), 5);
    EXPECT_EQ(store.GetString("Coins"), "many");

    store.SetFloat("CompletionTime_Puzzle_1", 12.25f);
    EXPECT_EQ(store.GetFloat("CompletionTime_Puzzle_1"), 12.25f);
    EXPECT_EQ(store.GetInt("CompletionTime_Puzzle_1", -1), -1);

    store.DeleteKey("Coins");
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetString("Coins", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("CompletionTime_Puzzle_1"));
}

TEST_F(PreferenceStoreTest, LongIsDecimalTextThatMustParseWhole) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"-17", -17},
        {"9223372036854775807", MAX},
        {"-9223372036854775808", MIN},
        {"9223372036854775808", -1},
        {"-9223372036854775809", -1},
        {"abc", -1},
        {"12abc", -1},
        {" 12", -1},
        {"+12", -1},
        {"", -1},
    };
    PreferenceStore store(file);
    for (const Case& c : cases) {
        store.SetString("Stats_TotalPlayTime", c.text);
        EXPECT_EQ(store.GetLong("Stats_TotalPlayTime", -1), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(store.GetLong("Absent", MIN), MIN);
    store.SetLong("Stats_SessionStart", MAX);
    EXPECT_EQ(store.GetString("Stats_SessionStart"), "9223372036854775807");
    EXPECT_EQ(store.GetLong("Stats_SessionStart"), MAX);
    store.SetInt("Stats_SessionStart", 3);
    EXPECT_EQ(store.GetLong("Stats_SessionStart", 8), 8);
}

TEST_F(PreferenceStoreTest, FlushedChangesSurviveReopeningAndUnflushedOnesDoNot) {
    const std::string persian = "\xd8\xb1\xd9\x85\xd8\xb2 \xd8\xa8\xdb\x8c\xd8\xaa";  // رمز بیت
    {
        PreferenceStore store(file);
        store.SetInt("Coins", -250);
        store.SetInt("HighestUnlockedLevel", std::numeric_limits<int>::max());
        store.SetFloat("CompletionTime_Puzzle_1", 0.1f);
        store.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("Title", persian);
        store.SetString("Embedded", std::string("a\0b", 3));
        store.SetString("Removed", "soon");
        store.SetInt("Retyped", 1);
        store.Flush();
        store.DeleteKey("Removed");
        store.SetString("Retyped", "text now");
        store.Flush();
        store.SetInt("NotFlushed", 1);
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Coins"), -250);
    EXPECT_EQ(store.GetInt("HighestUnlockedLevel"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("CompletionTime_Puzzle_1"), 0.1f);
    EXPECT_TRUE(std::isnan(store.GetFloat("Nan", 0.0f)));
    EXPECT_EQ(store.GetString("Title"), persian);
    EXPECT_EQ(store.GetString("Embedded"), std::string("a\0b", 3));
    EXPECT_FALSE(store.HasKey("Removed"));
    EXPECT_EQ(store.GetString("Retyped"), "text now");
    EXPECT_EQ(store.GetInt("Retyped", 7), 7);
    EXPECT_FALSE(store.HasKey("NotFlushed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, DeleteAllReachesTheFileAtFlush) {
    {
        PreferenceStore store(file);
        store.SetInt("Old", 1);
        store.Flush();
        store.DeleteAll();
        store.SetInt("New", 2);
        EXPECT_FALSE(store.HasKey("Old"));
        store.Flush();
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Old"));
    EXPECT_EQ(store.GetInt("New"), 2);
}

// The child process dies without closing the store, as the app does when the system kills it.
TEST_F(PreferenceStoreTest, CrashKeepsFlushedValuesAndTheStoreStillOpens) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGKILL" : "_exit");
        std::filesystem::remove_all(file.parent_path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            store.SetInt("A", 11);
            store.Flush();
            store.SetInt("B", 22);
            if (bySignal) {
                raise(SIGKILL);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(bySignal, WIFSIGNALED(status));
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.GetInt("A"), 11);
            store.SetInt("C", 33);
            store.Flush();
        }
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("A"), 11);
        EXPECT_EQ(store.GetInt("C"), 33);
        EXPECT_FALSE(std::filesystem::exists(Aside(file, 1)));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The child flushes rounds of 50 keys, each round writing its own number to all of them, and is
// killed at whatever point it has reached: the file must hold whole rounds only.
TEST_F(PreferenceStoreTest, KillDuringFlushesKeepsEachFlushWhole) {
    constexpr int KEYS = 50;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        PreferenceStore store(file);
        for (int round = 1;; ++round) {
            for (int k = 0; k < KEYS; ++k) {
                store.SetInt("Key_" + std::to_string(k), round);
            }
            store.Flush();
            const char done = 1;
            if (write(ready[1], &done, 1) != 1) {
                _exit(1);
            }
        }
    }
    close(ready[1]);
    char done = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(read(ready[0], &done, 1), 1);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);

    PreferenceStore store(file);
    const int round = store.GetInt("Key_0", -1);
    EXPECT_GE(round, 5);
    for (int k = 1; k < KEYS; ++k) {
        EXPECT_EQ(store.GetInt("Key_" + std::to_string(k), -1), round) << k;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Another process holding the file is no damage: the file stays where it is, whole.
// Another process holding the file, in either journal mode: the stored progress is still shown,
// changes wait and reach the file once it is free, and nothing is taken for damage.
TEST_F(PreferenceStoreTest, ALockedFileIsReadFromACopyAndChangesWaitUntilItIsFree) {
    struct Case {
        const char* name;
        const char* journal;  // the mode the file is in while held
        const char* hold;
    };
    const Case cases[] = {
        {"write-ahead log held exclusively", "PRAGMA journal_mode=WAL",
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"},
        {"rollback journal held exclusively", "PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file.parent_path());
        {
            PreferenceStore store(file);
            store.SetInt("Coins", 90);
            store.SetInt("HighestUnlockedLevel", 12);
            store.Flush();
        }
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, c.journal, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, c.hold, nullptr, nullptr, nullptr), SQLITE_OK);
        log.lines.clear();
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Coins"), 90);
        EXPECT_EQ(store.GetInt("HighestUnlockedLevel"), 12);
        EXPECT_TRUE(store.CannotSave());
        EXPECT_FALSE(store.StoredProgressUnread());
        store.SetInt("Coins", 75);
        store.Flush();
        store.RetryUnsaved(10.0);
        EXPECT_TRUE(store.HasUnsaved());
        EXPECT_TRUE(store.CannotSave());

        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // Tries are spaced out: one just after the last waits.
        store.RetryUnsaved(10.5);
        EXPECT_TRUE(store.HasUnsaved());
        store.RetryUnsaved(11.0);
        EXPECT_FALSE(store.HasUnsaved());
        EXPECT_FALSE(store.CannotSave());
        EXPECT_FALSE(std::filesystem::exists(Aside(file, 1)));
        EXPECT_EQ(log.Count(LogLevel::Error, "moved to"), 0);
        PreferenceStore again(file);
        EXPECT_EQ(again.GetInt("Coins"), 75);
        EXPECT_EQ(again.GetInt("HighestUnlockedLevel"), 12);
    }
}

// A lock held a little while at quit: the last flush waits for it instead of losing the session;
// an ordinary flush does not wait (a frame is never frozen).
TEST_F(PreferenceStoreTest, TheFlushAtQuitWaitsForALockThatEnds) {
    PreferenceStore store(file);
    store.SetInt("Coins", 10);
    store.Flush();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Coins", 11);
    store.Flush();
    EXPECT_TRUE(store.HasUnsaved());
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    store.FlushAtQuit();
    release.join();
    sqlite3_close(holder);
    EXPECT_FALSE(store.HasUnsaved());
    EXPECT_EQ(PreferenceStore(file).GetInt("Coins"), 11);
}

// Rows that still read whole from a file whose index disagrees with them (the quick check calls
// such a file sound, and writes to it go wrong): the file is moved aside and the rows kept.
TEST_F(PreferenceStoreTest, AFileThatOnlyTheFullCheckFindsDamagedIsReplacedKeepingItsValues) {
    {
        PreferenceStore store(file);
        store.SetInt("Coins", 250);
        store.SetInt("HighestUnlockedLevel", 7);
        store.Flush();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Swap the key index's pages with an empty index's: every page is still in one tree.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE spare(x); CREATE INDEX spare_x ON spare(x); PRAGMA writable_schema=ON;"
                     "CREATE TEMP TABLE roots AS SELECT name, rootpage FROM sqlite_master;"
                     "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM roots WHERE roots.name ="
                     " CASE sqlite_master.name WHEN 'spare_x' THEN 'sqlite_autoindex_preferences_1'"
                     " ELSE 'spare_x' END)"
                     " WHERE name IN ('spare_x', 'sqlite_autoindex_preferences_1');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    std::string quick;
    sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) = row[0];
            return 0;
        },
        &quick, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(quick, "ok");

    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Coins"), 250);
        EXPECT_EQ(store.GetInt("HighestUnlockedLevel"), 7);
        EXPECT_FALSE(store.HasUnsaved());
    }
    EXPECT_TRUE(std::filesystem::exists(Aside(file, 1)));
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_EQ(store.GetInt("HighestUnlockedLevel"), 7);
    EXPECT_FALSE(std::filesystem::exists(Aside(file, 2)));
}

// Damage that appears while the game runs: the flush that meets it moves the file aside and
// writes everything held in memory, not only the last changes, to a fresh file.
TEST_F(PreferenceStoreTest, AFlushThatFindsTheFileDamagedWritesEveryValueToAFreshFile) {
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) {
        store.SetString("Filler_" + std::to_string(i), std::string(100, 'f'));
    }
    store.SetInt("Coins", 320);
    store.Flush();
    // Everything into the main file first, so the damage below is what the store reads next.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    {
        std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
        stream.seekp(4096);
        stream << std::string(4096 * 4, '\xa5');
    }
    store.SetInt("Stars_Puzzle_3", 2);
    store.Flush();
    store.SetInt("Coins", 330);
    store.Flush();
    EXPECT_FALSE(store.HasUnsaved());
    EXPECT_FALSE(store.CannotSave());
    EXPECT_TRUE(std::filesystem::exists(Aside(file, 1)));
    EXPECT_EQ(log.Count(LogLevel::Error, "writing everything the game holds to a fresh file"), 1);
    PreferenceStore fresh(file);
    EXPECT_EQ(fresh.GetInt("Coins"), 330);
    EXPECT_EQ(fresh.GetInt("Stars_Puzzle_3"), 2);
    EXPECT_EQ(fresh.GetString("Filler_399"), std::string(100, 'f'));
}

// Writes that belong together: the flushes inside a group, nested or not, reach the file as one
// at the end of the outermost group, and not before.
TEST_F(PreferenceStoreTest, FlushesInsideAGroupReachTheFileTogetherAtItsEnd) {
    PreferenceStore store(file);
    store.SetInt("Coins", 100);
    store.Flush();
    {
        PreferenceStore::FlushGroup win(store);
        store.SetInt("HighestUnlockedLevel", 2);
        store.Flush();
        {
            PreferenceStore::FlushGroup reward(store);
            store.SetInt("Coins", 145);
            store.Flush();
        }
        // Nor does the once-a-second retry of unsaved changes break the group up.
        store.RetryUnsaved(10.0);
        EXPECT_FALSE(PreferenceStore(file).HasKey("HighestUnlockedLevel"));
        EXPECT_EQ(PreferenceStore(file).GetInt("Coins"), 100);
        store.SetInt("Completed_Puzzle_1", 1);
    }
    const PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("HighestUnlockedLevel"), 2);
    EXPECT_EQ(reopened.GetInt("Coins"), 145);
    EXPECT_EQ(reopened.GetInt("Completed_Puzzle_1"), 1);
}

// The browser build copies the data folder to lasting storage from this hook, so it must come
// after the commit is in the file, and only for a flush that committed something.
TEST_F(PreferenceStoreTest, FlushHookRunsOnceACommitIsInTheFileAndOnlyThen) {
    PreferenceStore store(file);
    int calls = 0;
    int coinsOnDisk = -1;
    store.OnFlushed([&] {
        ++calls;
        coinsOnDisk = PreferenceStore(file).GetInt("Coins", -1);
    });
    store.Flush();
    EXPECT_EQ(calls, 0) << "nothing to commit";
    store.SetInt("Coins", 90);
    store.Flush();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coinsOnDisk, 90);
    store.Flush();
    EXPECT_EQ(calls, 1) << "nothing new since the last flush";

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Coins", 45);
    store.Flush();
    EXPECT_EQ(calls, 1) << "a failed commit copies nothing";
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    store.Flush();
    EXPECT_EQ(calls, 2) << "the change kept from the failed flush is committed now";
    EXPECT_EQ(coinsOnDisk, 45);
}

void WriteGarbage(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary)
        << std::string("\x01\xff not a database at all \x7f\x80", 28) << std::string(5000, 'x');
}

void WriteForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE preferences(name, amount); INSERT INTO preferences VALUES('Coins', 5);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void CorruptPages(const std::filesystem::path& file) {
    {
        PreferenceStore store(file);
        for (int i = 0; i < 400; ++i) {
            store.SetString("Filler_" + std::to_string(i), std::string(100, 'f'));
        }
        store.Flush();
    }
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(4096);
    stream << std::string(4096 * 2, '\xa5');
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideLoggedAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
    };
    const Case cases[] = {{"garbage bytes", WriteGarbage},
                          {"another program's table", WriteForeignSchema},
                          {"corrupt pages", CorruptPages}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        c.damage(file);
        const std::string damaged = ReadAll(file);
        log.lines.clear();
        {
            PreferenceStore store(file);
            EXPECT_FALSE(store.HasKey("Coins"));
            EXPECT_FALSE(store.HasKey("Filler_0"));
            store.SetInt("Coins", 40);
            store.Flush();
        }
        EXPECT_TRUE(ReadAll(Aside(file, 1)) == damaged) << "the moved file differs from the damaged one";
        EXPECT_EQ(log.Count(LogLevel::Error, "moved to " + Aside(file, 1).string()), 1);

        WriteGarbage(file);
        {
            PreferenceStore store(file);
            EXPECT_FALSE(store.HasKey("Coins"));
            store.SetInt("Coins", 41);
            store.Flush();
        }
        EXPECT_TRUE(std::filesystem::exists(Aside(file, 2)));
        EXPECT_TRUE(ReadAll(Aside(file, 1)) == damaged) << "the moved file differs from the damaged one";
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Coins"), 41);
    }
}

}  // namespace
}  // namespace crostic
