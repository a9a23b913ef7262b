#include "AnalyticsFixture.h"

#include <variant>

#include "analytics/AnalyticsNumbers.h"

namespace crostic {
namespace {

using Entry = RecordingEventService::Entry;

class GameAnalyticsTest : public AnalyticsFixture {};

template <typename T>
T FieldOf(const Entry* entry, const std::string& key) {
    EXPECT_NE(entry, nullptr);
    const EventValue* value = entry ? entry->Field(key) : nullptr;
    EXPECT_NE(value, nullptr) << key;
    EXPECT_TRUE(value && std::holds_alternative<T>(*value)) << key << " has another type";
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbourAndTheEndsHold) {
    struct Case {
        double value;
        int expected;
    };
    for (const Case& c : {Case{89.5, 90},
                          {90.5, 90},
                          {0.5, 0},
                          {1.5, 2},
                          {-0.5, 0},
                          {-1.5, -2},
                          {2.4999, 2},
                          {1e12, 2147483647},
                          {-1e12, -2147483647 - 1},
                          {std::nan(""), 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
    EXPECT_EQ(SaturatingAdd(2147483647, 1), 2147483647);
    EXPECT_EQ(SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
}

TEST_F(GameAnalyticsTest, FirstRunReportsFirstLaunchAndLaterRunsDoNot) {
    StartRun();
    const Entry* first = events.Find("session_start");
    EXPECT_TRUE(FieldOf<bool>(first, "is_first_launch"));
    const int id = FieldOf<int>(first, "session_id");
    EXPECT_GE(id, 100000);
    EXPECT_LT(id, 999999);
    EXPECT_EQ(prefs->GetInt("GA_Initialized", 0), 1);
    EXPECT_EQ(events.dimensions.size(), 3u);
    EndRun();

    events.entries.clear();
    StartRun();
    EXPECT_FALSE(FieldOf<bool>(events.Find("session_start"), "is_first_launch"));
}

TEST_F(GameAnalyticsTest, CompletionRoundsTimeHalfToEvenAndNamesItsPace) {
    struct Case {
        float seconds;
        int errors;
        int hints;
        int timeSec;
        const char* pace;
        bool perfect;
    };
    for (const Case& c : {Case{89.5f, 0, 0, 90, "fast", true},
                          {90.0f, 1, 0, 90, "medium", false},
                          {180.0f, 0, 2, 180, "medium", false},
                          {180.5f, 0, 0, 180, "slow", true}}) {
        SCOPED_TRACE(c.seconds);
        StartRun();
        events.entries.clear();
        Game().TrackPuzzleStart(7);
        Game().TrackPuzzleComplete(3, c.seconds, c.errors, c.hints);
        const Entry* done = events.Find("puzzle_complete");
        EXPECT_EQ(FieldOf<int>(done, "level"), 7);
        EXPECT_EQ(FieldOf<int>(done, "time_sec"), c.timeSec);
        EXPECT_EQ(FieldOf<std::string>(done, "time_category"), c.pace);
        EXPECT_EQ(FieldOf<bool>(done, "perfect_solve"), c.perfect);
        const Entry* perfect = events.Find("complete:perfect");
        ASSERT_NE(perfect, nullptr);
        EXPECT_EQ(perfect->value, std::optional<float>(c.perfect ? 1.0f : 0.0f));
        EXPECT_EQ(FieldOf<int>(events.Find("metric:puzzle_time_sec"), "value"), c.timeSec);
        EXPECT_NE(events.Find("complete:stars_3"), nullptr);
        EXPECT_NE(events.Find("complete:level_7"), nullptr);
        EXPECT_NE(events.Find("Complete:Level:7"), nullptr);
        EXPECT_EQ(FieldOf<int>(events.Find("Complete:Level:7"), "score"), 3);
    }
}

TEST_F(GameAnalyticsTest, CoinsEarnedOnlyForAPositiveAmount) {
    StartRun();
    events.entries.clear();
    Game().TrackCoinsEarned(0, "level : 1");
    Game().TrackCoinsEarned(-5, "level : 1");
    Game().TrackCoinsSpent(0, "hint");
    EXPECT_TRUE(events.entries.empty());
    Game().TrackCoinsEarned(25, "level : 2");
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"Source:coins:level : 2:earned", "coins_earned"}));
    EXPECT_EQ(FieldOf<float>(&events.entries[0], "amount"), 25.0f);
    EXPECT_EQ(FieldOf<std::string>(&events.entries[1], "source"), "level : 2");
}

TEST_F(GameAnalyticsTest, ButtonClickCarriesTheLevelOnlyOnceThereIsOne) {
    StartRun();
    events.entries.clear();
    Game().TrackUIButtonClick("Settings Panel Opened", -1);
    const Entry* before = events.Find("ui_button_click");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Field("level"), nullptr);
    EXPECT_NE(events.Find("ui:click:Settings Panel Opened"), nullptr);

    Game().TrackPuzzleStart(4);
    events.entries.clear();
    Game().TrackUIButtonClick("Back To Menu", -1);
    Game().TrackUIButtonClick("Level Button Pressed : 9", 9);
    EXPECT_EQ(FieldOf<int>(&events.entries[0], "level"), 4);
    EXPECT_EQ(FieldOf<int>(&events.entries[2], "level"), 9);
}

TEST_F(GameAnalyticsTest, AtAWinOnlyTheEventReporterSendsTheUnlock) {
    StartRun();
    events.entries.clear();
    // The game screen tells the event reporter first; both share "HighestLevelUnlocked".
    Events().LevelUnlocked(2);
    Game().TrackLevelUnlocked(2);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"progression_level_unlocked"}));
    EXPECT_EQ(Game().SessionMaxLevel(), 2);

    Game().TrackLevelUnlocked(3);
    const Entry* unlocked = events.Find("level_unlocked");
    EXPECT_EQ(FieldOf<int>(unlocked, "level"), 3);
    EXPECT_EQ(FieldOf<int>(unlocked, "previous"), 2);
    EXPECT_EQ(FieldOf<int>(events.Find("metric:highest_level_reached"), "value"), 3);
    EXPECT_EQ(prefs->GetInt("HighestLevelUnlocked", 1), 3);
}

TEST_F(GameAnalyticsTest, HintReportsItsCostTypeAndTimeIntoThePuzzle) {
    StartRun();
    Game().TrackPuzzleStart(5);
    Frames(150);  // 2.5 s of game time: rounds to the even 2
    events.entries.clear();
    Game().TrackHintUsed("", 30, -1);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"Sink:coins:hint:spent", "hint_used", "hint:Unknown",
                                                        "metric:hint_used_count", "metric:hint_cost_total"}));
    const Entry* hint = events.Find("hint_used");
    EXPECT_EQ(FieldOf<std::string>(hint, "hint_type"), "Unknown");
    EXPECT_EQ(FieldOf<int>(hint, "level"), 5);
    EXPECT_EQ(FieldOf<int>(hint, "time_from_puzzle_start"), 2);

    Game().TrackPuzzleComplete(1, 10.0f, 0, 1);
    events.entries.clear();
    Game().TrackHintUsed("RandomLetter", 0, 5);
    EXPECT_EQ(FieldOf<int>(events.Find("hint_used"), "time_from_puzzle_start"), -1);
    EXPECT_EQ(events.Find("metric:hint_cost_total"), nullptr);
    EXPECT_EQ(events.Find("Sink:coins:hint:spent"), nullptr);
    EXPECT_EQ(Game().SessionTotalHints(), 3);
}

TEST_F(GameAnalyticsTest, RunSummaryAtQuitOnceWithTheRunTotals) {
    StartRun();
    Game().TrackPuzzleStart(3);
    Frames(100 * 60);  // 100 s with the puzzle open: 1.67 min rounds to 2
    runtime->RaiseFocus(false);
    Frames(60 * 60);  // not counted: the app has no focus
    runtime->RaiseFocus(true);
    Game().TrackPuzzleComplete(2, 90.0f, 2, 1);
    Game().TrackError();
    events.entries.clear();
    EndRun();
    EXPECT_EQ(events.CountOf("session_end", "design"), 1);
    const Entry* end = events.Find("session_end", "design");
    EXPECT_EQ(FieldOf<float>(end, "active_playtime_min"), 2.0f);
    EXPECT_EQ(FieldOf<int>(end, "session_max_level"), 3);
    EXPECT_EQ(FieldOf<int>(end, "levels_completed"), 1);
    EXPECT_EQ(FieldOf<int>(end, "total_hints"), 1);
    EXPECT_EQ(FieldOf<int>(end, "total_errors"), 3);
    EXPECT_EQ(FieldOf<int>(end, "lifetime_highest_level"), 1);
    EXPECT_EQ(FieldOf<float>(events.Find("metric:session_playtime_min"), "value"), 2.0f);
    EXPECT_NE(events.Find("metric:lifetime_highest_level"), nullptr);
}

TEST_F(GameAnalyticsTest, SwitchedOffItRecordsNothingButFollowsTheRun) {
    StartRun(false, false);
    Game().TrackPuzzleStart(6);
    Game().TrackCoinsEarned(10, "level : 6");
    Game().TrackLevelUnlocked(7);
    Game().TrackUIButtonClick("Shop Panel Opened", -1);
    Game().TrackAdWatched("Rewarded 25 Coins");
    EndRun();
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(events.starts, 0);
    EXPECT_FALSE(prefs->HasKey("GA_Initialized"));
}

TEST_F(GameAnalyticsTest, ASecondReporterRemovesItselfAndTheFirstSurvivesSceneLoads) {
    StartRun();
    CrosticGameAnalytics* first = &Game();
    runtime->RegisterScene("Game", [](ScreenObject& root) {
        root.CreateChild("GameAnalytics").AddComponent<CrosticGameAnalytics>();
        root.CreateChild("EventAnalytics").AddComponent<CrosticEventAnalytics>();
    });
    runtime->LoadScene("Game");
    Frames(2);
    EXPECT_EQ(&Game(), first);
    EXPECT_EQ(runtime->SceneRoot().Find("GameAnalytics"), nullptr);
    EXPECT_EQ(events.CountOf("session_start"), 1);
    EXPECT_EQ(events.CountOf("game_started"), 1);
}

}  // namespace
}  // namespace crostic
