#include "analytics/CrosticEventAnalytics.h"

#include <fmt/format.h>

#include <exception>
#include <limits>

#include "analytics/AnalyticsNumbers.h"
#include "analytics/Guid.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Utf.h"

namespace crostic {

namespace {

// How fast the frame time average follows the frames (a tenth of the way each frame).
constexpr double FRAME_TIME_SMOOTHING = 0.1;

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

EventService& Service() {
    return *Runtime::Instance().Services().events;
}

}  // namespace

void CrosticEventAnalytics::Awake() {
    Runtime::Instance().DontDestroyOnLoad(Object());
    if (CrosticEventAnalytics* live = Instance.Get(); live != nullptr && live != this) {
        Runtime::Instance().Destroy(&Object());
        return;
    }
    Instance = Ref<CrosticEventAnalytics>(this);
    if (!enableAnalytics) {
        return;
    }
    std::string error;
    if (!Service().Start(error)) {
        Log::Error("[Analytics] Init failed: {0}", error);
        return;
    }
    initialised = true;
    sessionId = NewGuid();
    StartRun();
}

void CrosticEventAnalytics::StartRun() {
    sessionStartUtc = Runtime::Instance().Services().utcClock->NowMs();
    const std::string today = UtcClock::DateText(sessionStartUtc);
    if (Prefs().GetString("Analytics_LastSnapshotDate", "") != today) {
        Prefs().SetInt("Analytics_DailyEarned", 0);
        Prefs().SetInt("Analytics_DailySpent", 0);
        Prefs().SetString("Analytics_LastSnapshotDate", today);
        Prefs().Flush();
    }
    const bool firstLaunch = !Prefs().HasKey("Analytics_FirstLaunch");
    if (firstLaunch) {
        Prefs().SetInt("Analytics_FirstLaunch", 1);
        Prefs().Flush();
        Record("onboarding_first_launch", {{"status", std::string("completed")}, {"auto_detected", 1}});
    }
    const DeviceInfo device = DeviceInfo::Query();
    Record("game_started", {{"app_platform", device.platformName},
                            {"device_model", device.model},
                            {"osVersion", device.operatingSystem},
                            {"screen_res", fmt::format("{0}x{1}", device.screenWidth, device.screenHeight)},
                            {"client_session_id", sessionId},
                            {"is_first_launch", firstLaunch}});
}

void CrosticEventAnalytics::Update() {
    const double frame = Runtime::Instance().GetClock().unscaledDeltaTime;
    smoothedFrameTime = smoothedFrameTime <= 0.0
                            ? frame
                            : smoothedFrameTime + (frame - smoothedFrameTime) * FRAME_TIME_SMOOTHING;
    if (enableAnalytics && isFocused) {
        activePlayTime += static_cast<float>(frame);
    }
}

void CrosticEventAnalytics::OnApplicationFocus(bool hasFocus) {
    isFocused = hasFocus;
}

void CrosticEventAnalytics::OnApplicationPause(bool paused) {
    isFocused = !paused;
}

void CrosticEventAnalytics::OnApplicationQuit() {
    if (Instance.Get() != this) {
        return;
    }
    SendSessionEnd();
    if (enableAnalytics && initialised) {
        Service().Flush();
    }
}

void CrosticEventAnalytics::OnDestroy() {
    if (Instance.Get() != this) {
        return;
    }
    SendSessionEnd();
    Instance = Ref<CrosticEventAnalytics>();
}

void CrosticEventAnalytics::SendSessionEnd() {
    if (!enableAnalytics || !initialised || summarySent) {
        return;
    }
    summarySent = true;
    Record("session_end", {{"session_duration", RoundHalfEven(activePlayTime)},
                           {"levels_completed_session", completedLevels},
                           {"highest_level_lifetime", Prefs().GetInt("HighestLevelUnlocked", 1)}});
}

void CrosticEventAnalytics::Record(const std::string& eventName, const EventFields& data) {
    if (!enableAnalytics || !initialised) {
        return;
    }
    try {
        Service().Record(eventName, data);
    } catch (const std::exception& failure) {
        Log::Error("[Analytics] Error recording {0}: {1}", eventName, failure.what());
    }
}

int CrosticEventAnalytics::LevelOrCurrent(int level) {
    currentLevel = level;
    return level;
}

int CrosticEventAnalytics::SceneLevel() {
    if (Runtime::Instance().ActiveSceneName() == "Menu" || !gameScreenLevel) {
        return 0;
    }
    return gameScreenLevel();
}

void CrosticEventAnalytics::AddToDaily(const char* key, int amount) {
    Prefs().SetInt(key, SaturatingAdd(Prefs().GetInt(key, 0), amount));
    Prefs().Flush();
}

void CrosticEventAnalytics::TrackPerformance(float loadTime, float memoryUsageMB) {
    const float fps = smoothedFrameTime > 0.0 ? static_cast<float>(1.0 / smoothedFrameTime) : 0.0f;
    Record("performance_metrics",
           {{"load_time_ms", loadTime * 1000.0f}, {"memory_usage_mb", memoryUsageMB}, {"fps", fps}});
}

void CrosticEventAnalytics::TrackSettingsChanged(const std::string& settingName, const std::string& value) {
    Record("settings_changed", {{"setting_name", settingName}, {"new_value", value}});
}

void CrosticEventAnalytics::PuzzleStarted(int level, const std::string& category) {
    currentCategory = category.empty() ? "Unknown" : category;
    currentLevel = level;
    puzzleActive = true;
    Record("puzzle_start",
           {{"level", level}, {"category", currentCategory}, {"client_session_id", sessionId}});
}

void CrosticEventAnalytics::FirstLetterPlaced(float timeFromStart, bool isCorrect) {
    Record("first_letter_placed",
           {{"level", currentLevel}, {"time_taken", timeFromStart}, {"is_correct", isCorrect}});
}

void CrosticEventAnalytics::PuzzleCompleted(int stars, float seconds, int errorCount, int hintCount,
                                            int triviaSolved, const std::string& category, int level) {
    currentCategory = category;
    puzzleActive = false;
    errorsMade = SaturatingAdd(errorsMade, errorCount);
    completedLevels = SaturatingAdd(completedLevels, 1);
    hintsUsed = SaturatingAdd(hintsUsed, hintCount);
    currentLevel = level;
    Record("puzzle_completed", {{"level", level},
                                {"category", category},
                                {"stars", stars},
                                {"completion_time", seconds},
                                {"errors", errorCount},
                                {"hints_used", hintCount},
                                {"trivia_solved_count", triviaSolved},
                                {"is_perfect", errorCount == 0 && hintCount == 0}});
}

void CrosticEventAnalytics::PuzzleAbandoned(float timeSpent, int errors, int progressPercent, int level) {
    if (!puzzleActive) {
        return;
    }
    puzzleActive = false;
    currentLevel = level;
    Record("puzzle_abandoned", {{"level", level},
                                {"time_spent", timeSpent},
                                {"errors_made", errors},
                                {"progress_percent", progressPercent}});
}

void CrosticEventAnalytics::FocusModeDetected(float idleDuration, int level) {
    Record("focus_mode_detected", {{"level", LevelOrCurrent(level)}, {"idle_duration", idleDuration}});
}

void CrosticEventAnalytics::PlayerError(char16_t wrongChar, char16_t correctChar, int position, int level) {
    errorsMade = SaturatingAdd(errorsMade, 1);
    Record("incorrect_letter", {{"level", LevelOrCurrent(level)},
                                {"wrong_char", ToUtf8(std::u16string(1, wrongChar))},
                                {"correct_char", ToUtf8(std::u16string(1, correctChar))},
                                {"position", position}});
}

void CrosticEventAnalytics::TriviaAttempted(int clueIndex, float timeFromStart, int level) {
    Record(
        "trivia_attempted",
        {{"level", LevelOrCurrent(level)}, {"trivia_index", clueIndex}, {"time_from_start", timeFromStart}});
}

void CrosticEventAnalytics::TriviaAnswered(int clueIndex, float timeToSolve, bool withHint, int errors,
                                           int level) {
    Record("trivia_answered", {{"level", LevelOrCurrent(level)},
                               {"trivia_index", clueIndex},
                               {"time_to_solve", timeToSolve},
                               {"used_hint", withHint},
                               {"errors_made", errors}});
}

void CrosticEventAnalytics::TriviaError(int clueIndex, int level) {
    Record("trivia_error", {{"level", LevelOrCurrent(level)}, {"trivia_index", clueIndex}});
}

void CrosticEventAnalytics::CoinsEarned(int amount, const std::string& source, int currentBalance) {
    const int level = SceneLevel();
    AddToDaily("Analytics_DailyEarned", amount);
    Record("coins_earned",
           {{"amount", amount}, {"source", source}, {"level", level}, {"current_balance", currentBalance}});
    Record("coin_balance_changed",
           {{"change", amount}, {"type", std::string("earned")}, {"new_balance", currentBalance}});
}

void CrosticEventAnalytics::CoinsSpent(int amount, const std::string& itemType, const std::string& itemId,
                                       int currentBalance) {
    const int level = SceneLevel();
    AddToDaily("Analytics_DailySpent", amount);
    Record("coins_spent_detailed", {{"amount", amount},
                                    {"item_type", itemType},
                                    {"item_name", itemId},
                                    {"level", level},
                                    {"current_balance", currentBalance}});
    // -INT_MIN does not exist; no spend is that large, but the sign flip must not overflow.
    const int change = amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
    Record("coin_balance_changed",
           {{"change", change}, {"type", std::string("spent")}, {"new_balance", currentBalance}});
}

void CrosticEventAnalytics::AdWatched(const std::string& placement, const std::string& rewardType, int amount,
                                      int level) {
    Record("ad_watched", {{"placement", placement},
                          {"reward_type", rewardType},
                          {"reward_amount", amount},
                          {"level", LevelOrCurrent(level)}});
}

void CrosticEventAnalytics::IAPPurchased(const std::string& productId, float price, int coinsReceived,
                                         int level) {
    Record("iap_completed", {{"product_id", productId},
                             {"price", price},
                             {"coins_received", coinsReceived},
                             {"level", LevelOrCurrent(level)}});
}

void CrosticEventAnalytics::LevelUnlocked(int level) {
    if (Prefs().GetInt("HighestLevelUnlocked", 1) >= level) {
        return;
    }
    // Not flushed here: the win that unlocks the level flushes the store right after.
    Prefs().SetInt("HighestLevelUnlocked", level);
    Record("progression_level_unlocked", {{"level", level}});
}

void CrosticEventAnalytics::UIButtonClicked(const std::string& buttonName, const std::string& screen) {
    if (!enableAnalytics) {
        return;
    }
    Record("ui_button_clicked", {{"button", buttonName},
                                 {"screen", screen.empty() ? std::string("unknown") : screen},
                                 {"level", SceneLevel()}});
}

}  // namespace crostic
