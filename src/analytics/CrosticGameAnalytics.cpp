#include "analytics/CrosticGameAnalytics.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsNumbers.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

}  // namespace

EventService& CrosticGameAnalytics::Service() const {
    return *Runtime::Instance().Services().events;
}

int CrosticGameAnalytics::HighestLevelUnlocked() const {
    return Prefs().GetInt("HighestLevelUnlocked", 1);
}

// An SDK that was never initialised drops what it is given: with the switch off nothing leaves.
void CrosticGameAnalytics::Design(const std::string& eventId, const EventFields& fields) {
    if (started) {
        Service().Design(eventId, std::nullopt, fields);
    }
}

void CrosticGameAnalytics::DesignValue(const std::string& eventId, float value) {
    if (started) {
        Service().Design(eventId, value, {});
    }
}

void CrosticGameAnalytics::Awake() {
    if (CrosticGameAnalytics* live = Instance.Get(); live != nullptr && live != this) {
        Runtime::Instance().Destroy(&Object());
        return;
    }
    Instance = Ref<CrosticGameAnalytics>(this);
    Runtime::Instance().DontDestroyOnLoad(Object());
}

void CrosticGameAnalytics::Start() {
    if (Instance.Get() != this || !enableAnalytics) {
        return;
    }
    std::string error;
    if (!Service().Start(error)) {
        Log::Error("CrosticGameAnalytics: the analytics SDK did not start: {0}", error);
        return;
    }
    started = true;
    Log::Info("CrosticGameAnalytics: analytics SDK initialised");
    const DeviceInfo device = DeviceInfo::Query();
    Service().SetCustomDimension(1, device.platformName);
    Service().SetCustomDimension(2, device.model);
    Service().SetCustomDimension(3, device.operatingSystem);

    sessionId = Random::Range(100000, 999999);
    sessionStartTime = Runtime::Instance().Services().utcClock->NowMs();
    const bool firstLaunch = !Prefs().HasKey("GA_Initialized");
    Design("session_start", {{"session_id", sessionId}, {"is_first_launch", firstLaunch}});
    Prefs().SetInt("GA_Initialized", 1);
    Prefs().Flush();
}

void CrosticGameAnalytics::Update() {
    if (enableAnalytics && isAppFocused && puzzleActive) {
        activePlayTime += static_cast<float>(Runtime::Instance().GetClock().unscaledDeltaTime);
    }
}

void CrosticGameAnalytics::OnApplicationFocus(bool hasFocus) {
    isAppFocused = hasFocus;
}

void CrosticGameAnalytics::OnApplicationQuit() {
    if (Instance.Get() == this) {
        SendSessionEnd();
    }
}

void CrosticGameAnalytics::OnDestroy() {
    if (Instance.Get() != this) {
        return;
    }
    SendSessionEnd();
    Instance = Ref<CrosticGameAnalytics>();
}

void CrosticGameAnalytics::SendSessionEnd() {
    if (!enableAnalytics || summarySent) {
        return;
    }
    summarySent = true;
    const float minutes = static_cast<float>(RoundHalfEven(activePlayTime / 60.0));
    const int lifetimeHighest = HighestLevelUnlocked();
    Design("session_end", {{"session_id", sessionId},
                           {"active_playtime_min", minutes},
                           {"session_max_level", sessionMaxLevel},
                           {"levels_completed", sessionLevelsCompleted},
                           {"total_hints", sessionTotalHints},
                           {"total_errors", sessionTotalErrors},
                           {"lifetime_highest_level", lifetimeHighest}});
    Design("metric:session_playtime_min", {{"value", minutes}});
    Design("metric:session_max_level", {{"value", sessionMaxLevel}});
    Design("metric:lifetime_highest_level", {{"value", lifetimeHighest}});
}

void CrosticGameAnalytics::TrackLevelUnlocked(int level) {
    const int highest = HighestLevelUnlocked();
    if (highest < level) {
        Prefs().SetInt("HighestLevelUnlocked", level);
        Prefs().Flush();
        Design("level_unlocked", {{"level", level}, {"previous", highest}});
        Design("metric:highest_level_reached", {{"value", level}});
    }
    sessionMaxLevel = std::max(sessionMaxLevel, level);
}

void CrosticGameAnalytics::TrackPuzzleStart(int level) {
    currentLevel = level;
    puzzleStartTime = Runtime::Instance().GetClock().time;
    puzzleActive = true;
    sessionMaxLevel = std::max(sessionMaxLevel, level);
    if (started) {
        Service().Progression(ProgressionStatus::Start, "puzzle", std::to_string(level), std::nullopt);
    }
    Design("puzzle_start", {{"level", level}});
}

void CrosticGameAnalytics::TrackPuzzleComplete(int stars, float completionTimeSec, int errors, int hints) {
    if (!enableAnalytics) {
        return;
    }
    puzzleActive = false;
    sessionTotalErrors = SaturatingAdd(sessionTotalErrors, errors);
    sessionLevelsCompleted = SaturatingAdd(sessionLevelsCompleted, 1);
    sessionTotalHints = SaturatingAdd(sessionTotalHints, hints);
    const int seconds = RoundHalfEven(completionTimeSec);
    const bool perfect = errors == 0 && hints == 0;
    const char* category = completionTimeSec < 90.0f     ? "fast"
                           : completionTimeSec <= 180.0f ? "medium"
                                                         : "slow";
    if (started) {
        Service().Progression(ProgressionStatus::Complete, "Level", std::to_string(currentLevel), stars);
    }
    Design("puzzle_complete", {{"level", currentLevel},
                               {"stars", stars},
                               {"time_sec", seconds},
                               {"errors", errors},
                               {"hints_used", hints},
                               {"perfect_solve", perfect},
                               {"time_category", std::string(category)}});
    Design("metric:puzzle_time_sec", {{"value", seconds}});
    Design("metric:puzzle_errors", {{"value", errors}});
    Design("metric:puzzle_hints", {{"value", hints}});
    Design("metric:puzzle_stars", {{"value", stars}});
    DesignValue("complete:perfect", perfect ? 1.0f : 0.0f);
    Design("complete:stars_" + std::to_string(stars));
    Design("complete:level_" + std::to_string(currentLevel));
}

void CrosticGameAnalytics::TrackCoinsEarned(int amount, const std::string& source) {
    if (amount <= 0) {
        return;
    }
    if (started) {
        Service().Resource(ResourceFlow::Source, "coins", static_cast<float>(amount), source, "earned");
    }
    Design("coins_earned", {{"amount", amount}, {"source", source}});
}

void CrosticGameAnalytics::TrackCoinsSpent(int amount, const std::string& reason) {
    if (amount > 0 && started) {
        Service().Resource(ResourceFlow::Sink, "coins", static_cast<float>(amount), reason, "spent");
    }
}

void CrosticGameAnalytics::TrackHintUsed(const std::string& hintType, int cost, int level) {
    if (!enableAnalytics) {
        return;
    }
    sessionTotalHints = SaturatingAdd(sessionTotalHints, 1);
    if (cost > 0) {
        TrackCoinsSpent(cost, "hint");
    }
    if (level < 0) {
        level = currentLevel;
    }
    const std::string type = hintType.empty() ? "Unknown" : hintType;
    const int sinceStart =
        puzzleActive ? RoundHalfEven(Runtime::Instance().GetClock().time - puzzleStartTime) : -1;
    EventFields fields{{"hint_type", type}, {"cost_coins", cost}, {"time_from_puzzle_start", sinceStart}};
    if (level >= 0) {
        fields.emplace_back("level", level);
    }
    Design("hint_used", fields);
    Design("hint:" + type);
    Design("metric:hint_used_count", {{"value", 1}});
    if (cost > 0) {
        Design("metric:hint_cost_total", {{"value", cost}});
    }
}

void CrosticGameAnalytics::TrackHintUsed() {
    sessionTotalHints = SaturatingAdd(sessionTotalHints, 1);
    TrackCoinsSpent(30, "hint");
    Design("hint_used", {{"level", currentLevel}});
}

void CrosticGameAnalytics::TrackError() {
    sessionTotalErrors = SaturatingAdd(sessionTotalErrors, 1);
    Design("error_input", {{"level", currentLevel}});
}

void CrosticGameAnalytics::TrackAdWatched(const std::string& reward) {
    Design("ad_watched", {{"reward", reward}, {"level", currentLevel}});
}

void CrosticGameAnalytics::TrackUIButtonClick(const std::string& buttonName, int level) {
    if (!enableAnalytics) {
        return;
    }
    if (level < 0) {
        level = currentLevel;
    }
    EventFields fields{{"button", buttonName}};
    if (level >= 0) {
        fields.emplace_back("level", level);
    }
    Design("ui_button_click", fields);
    Design("ui:click:" + buttonName);
}

}  // namespace crostic
