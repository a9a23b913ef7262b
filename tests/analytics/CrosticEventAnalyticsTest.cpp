#include "AnalyticsFixture.h"

#include <variant>

#include "platform/LogCapture.h"

namespace crostic {
namespace {

using Entry = RecordingEventService::Entry;

class EventAnalyticsTest : public AnalyticsFixture {
  protected:
    ~EventAnalyticsTest() override { CrosticEventAnalytics::gameScreenLevel = nullptr; }
};

template <typename T>
T FieldOf(const Entry* entry, const std::string& key) {
    EXPECT_NE(entry, nullptr);
    const EventValue* value = entry ? entry->Field(key) : nullptr;
    EXPECT_NE(value, nullptr) << key;
    EXPECT_TRUE(value && std::holds_alternative<T>(*value)) << key << " has another type";
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}

std::vector<Entry> NamedEvents(const RecordingEventService& service) {
    std::vector<Entry> named;
    for (const Entry& e : service.entries) {
        if (e.kind == "event") {
            named.push_back(e);
        }
    }
    return named;
}

std::vector<std::string> EventNames(const RecordingEventService& service) {
    std::vector<std::string> names;
    for (const Entry& e : NamedEvents(service)) {
        names.push_back(e.name);
    }
    return names;
}

TEST_F(EventAnalyticsTest, FirstRunReportsOnboardingThenLaterRunsOnlyStart) {
    StartRun();
    EXPECT_EQ(EventNames(events), (std::vector<std::string>{"onboarding_first_launch", "game_started"}));
    const Entry* onboarding = events.Find("onboarding_first_launch");
    EXPECT_EQ(FieldOf<std::string>(onboarding, "status"), "completed");
    EXPECT_EQ(FieldOf<int>(onboarding, "auto_detected"), 1);
    const Entry* started = events.Find("game_started");
    EXPECT_TRUE(FieldOf<bool>(started, "is_first_launch"));
    EXPECT_EQ(FieldOf<std::string>(started, "client_session_id"), Events().SessionId());
    EXPECT_EQ(Events().SessionId().size(), 36u);
    EXPECT_EQ(prefs->GetInt("Analytics_FirstLaunch", 0), 1);
    const std::string firstSession = Events().SessionId();
    EndRun();

    events.entries.clear();
    StartRun();
    EXPECT_EQ(EventNames(events), (std::vector<std::string>{"game_started"}));
    EXPECT_FALSE(FieldOf<bool>(events.Find("game_started"), "is_first_launch"));
    EXPECT_NE(Events().SessionId(), firstSession);
}

TEST_F(EventAnalyticsTest, ARunOnANewUtcDayResetsTheDailyTotalsBeforeCounting) {
    StartRun();
    EXPECT_EQ(prefs->GetString("Analytics_LastSnapshotDate"), "2026-03-20");
    Events().CoinsEarned(40, "DailyReward", 140);
    Events().CoinsSpent(30, "Hint", "RandomLetter", 110);
    EndRun();
    utc.SetOverride(EVENING_MS + 30 * 1000);  // still 2026-03-20: kept
    StartRun();
    Events().CoinsEarned(5, "LevelReward_1Star", 115);
    EXPECT_EQ(prefs->GetInt("Analytics_DailyEarned"), 45);
    EXPECT_EQ(prefs->GetInt("Analytics_DailySpent"), 30);
    EndRun();

    utc.SetOverride(EVENING_MS + 60 * 1000);  // 2026-03-21 00:00:00 UTC
    StartRun();
    EXPECT_EQ(prefs->GetString("Analytics_LastSnapshotDate"), "2026-03-21");
    EXPECT_EQ(prefs->GetInt("Analytics_DailyEarned", -1), 0);
    EXPECT_EQ(prefs->GetInt("Analytics_DailySpent", -1), 0);
    Events().CoinsSpent(60, "Hint", "TriviaReveal", 55);
    EXPECT_EQ(prefs->GetInt("Analytics_DailySpent"), 60);
}

TEST_F(EventAnalyticsTest, LevelUnlockedRecordsEachLevelOnce) {
    StartRun();
    events.entries.clear();
    Events().LevelUnlocked(5);
    Events().LevelUnlocked(5);
    Events().LevelUnlocked(1);
    EXPECT_EQ(events.CountOf("progression_level_unlocked"), 1);
    EXPECT_EQ(FieldOf<int>(events.Find("progression_level_unlocked"), "level"), 5);
}

TEST_F(EventAnalyticsTest, CoinsAndButtonsTakeTheLevelFromTheScene) {
    CrosticEventAnalytics::gameScreenLevel = [] { return 12; };
    struct Case {
        const char* scene;
        int level;
    };
    for (const Case& c : {Case{"Menu", 0}, {"Game", 12}}) {
        SCOPED_TRACE(c.scene);
        EndRun();
        events.entries.clear();
        StartRun(true, true, c.scene);
        Events().UIButtonClicked("OpenShop");
        Events().CoinsEarned(25, "IAP_CoinPack1", 125);
        Events().CoinsSpent(30, "Hint", "RandomLetter", 95);
        const Entry* click = events.Find("ui_button_clicked");
        EXPECT_EQ(FieldOf<std::string>(click, "button"), "OpenShop");
        EXPECT_EQ(FieldOf<std::string>(click, "screen"), "unknown");
        EXPECT_EQ(FieldOf<int>(click, "level"), c.level);
        EXPECT_EQ(FieldOf<int>(events.Find("coins_earned"), "level"), c.level);
        EXPECT_EQ(FieldOf<int>(events.Find("coins_spent_detailed"), "level"), c.level);
    }
    EXPECT_EQ(EventNames(events), (std::vector<std::string>{"game_started", "ui_button_clicked",
                                                            "coins_earned", "coin_balance_changed",
                                                            "coins_spent_detailed", "coin_balance_changed"}));
    const Entry balance = NamedEvents(events).back();
    EXPECT_EQ(FieldOf<int>(&balance, "change"), -30);
    EXPECT_EQ(FieldOf<std::string>(&balance, "type"), "spent");
    EXPECT_EQ(FieldOf<int>(&balance, "new_balance"), 95);
    CrosticEventAnalytics::gameScreenLevel = nullptr;
    EndRun();
    events.entries.clear();
    StartRun(true, true, "Game");
    Events().UIButtonClicked("TutorialSkipped_UI", "TutorialScene");
    EXPECT_EQ(FieldOf<int>(events.Find("ui_button_clicked"), "level"), 0);
}

TEST_F(EventAnalyticsTest, PuzzleStateFollowsStartCompletionAndAbandon) {
    StartRun();
    Events().PuzzleAbandoned(3.0f, 0, 10, 2);  // nothing open: ignored
    EXPECT_EQ(events.CountOf("puzzle_abandoned"), 0);
    Events().PuzzleStarted(2, "");
    EXPECT_EQ(FieldOf<std::string>(events.Find("puzzle_start"), "category"), "Unknown");
    Events().FirstLetterPlaced(1.25f, false);
    EXPECT_EQ(FieldOf<int>(events.Find("first_letter_placed"), "level"), 2);
    EXPECT_EQ(FieldOf<float>(events.Find("first_letter_placed"), "time_taken"), 1.25f);
    Events().PlayerError(u'\u0628', u'\u067E', 4, 2);
    const Entry* wrong = events.Find("incorrect_letter");
    EXPECT_EQ(FieldOf<std::string>(wrong, "wrong_char"), "\u0628");
    EXPECT_EQ(FieldOf<std::string>(wrong, "correct_char"), "\u067E");
    Events().PuzzleCompleted(3, 61.5f, 1, 0, 4, "Poetry", 2);
    const Entry* done = events.Find("puzzle_completed");
    EXPECT_FALSE(FieldOf<bool>(done, "is_perfect"));
    EXPECT_EQ(FieldOf<float>(done, "completion_time"), 61.5f);
    EXPECT_EQ(FieldOf<int>(done, "trivia_solved_count"), 4);
    EXPECT_FALSE(Events().PuzzleActive());
    EXPECT_EQ(Events().ErrorsMade(), 2);
    EXPECT_EQ(Events().CompletedLevels(), 1);

    Events().PuzzleStarted(3, "Proverb");
    Events().PuzzleAbandoned(12.0f, 2, 40, 3);
    EXPECT_EQ(FieldOf<int>(events.Find("puzzle_abandoned"), "progress_percent"), 40);
    Events().FocusModeDetected(30.0f, 8);
    EXPECT_EQ(Events().CurrentLevel(), 8);
    EndRun();
    const Entry* end = events.Find("session_end", "event");
    EXPECT_EQ(FieldOf<int>(end, "levels_completed_session"), 1);
    EXPECT_EQ(FieldOf<int>(end, "highest_level_lifetime"), 1);
    EXPECT_EQ(events.flushes, 1);
}

TEST_F(EventAnalyticsTest, SessionDurationCountsOnlyFocusedUnpausedTime) {
    StartRun();
    Frames(60 * 10);
    runtime->RaisePause(true);
    Frames(60 * 20);
    runtime->RaisePause(false);
    Frames(60 * 2);
    EndRun();
    // 1 + 600 + 120 frames counted: 12.02 s; the 20 s paused are not.
    EXPECT_EQ(FieldOf<int>(events.Find("session_end", "event"), "session_duration"), 12);
}

TEST_F(EventAnalyticsTest, SwitchedOffNothingIsRecordedWhileDailyTotalsStillGrow) {
    StartRun(true, false);
    events.entries.clear();
    Events().CoinsEarned(25, "DailyReward", 125);
    Events().CoinsSpent(30, "Hint", "RandomLetter", 95);
    Events().PuzzleStarted(1, "Poetry");
    Events().UIButtonClicked("PlayGame", "MainMenu");
    Events().LevelUnlocked(2);
    EndRun();
    EXPECT_EQ(EventNames(events), std::vector<std::string>{});
    EXPECT_EQ(prefs->GetInt("Analytics_DailyEarned"), 25);
    EXPECT_EQ(prefs->GetInt("Analytics_DailySpent"), 30);
}

TEST_F(EventAnalyticsTest, AServiceThatCannotStartIsLoggedOnceAndNothingIsRecorded) {
    LogCapture log;
    events.failure = "disk full";
    StartRun(false, true);
    Events().PuzzleStarted(1, "Poetry");
    EndRun();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Init failed: disk full"), 1);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_FALSE(prefs->HasKey("Analytics_FirstLaunch"));
}

TEST_F(EventAnalyticsTest, PerformanceReportsMillisecondsAndTheSmoothedFrameRate) {
    StartRun();
    Frames(120);
    Events().TrackPerformance(0.25f, 80.5f);
    const Entry* perf = events.Find("performance_metrics");
    EXPECT_EQ(FieldOf<float>(perf, "load_time_ms"), 250.0f);
    EXPECT_EQ(FieldOf<float>(perf, "memory_usage_mb"), 80.5f);
    EXPECT_NEAR(FieldOf<float>(perf, "fps"), 60.0f, 0.01f);
}

}  // namespace
}  // namespace crostic
