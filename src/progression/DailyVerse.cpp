#include "progression/DailyVerse.h"

#include <algorithm>
#include <cstdint>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "content/PuzzleLoader.h"
#include "content/TextKind.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "progression/CoinManager.h"
#include "progression/DailyStreak.h"
#include "progression/VerseRotation.h"

namespace crostic {

DailyVerse::RewardSettings DailyVerse::RewardSettings::From(const BuildSettings* settings) {
    RewardSettings values;
    if (settings != nullptr) {
        values.coins = settings->GetInt("dailyVerseCoins", DEFAULT_COINS);
        values.streakCoins = settings->GetInt("dailyVerseStreakCoins", DEFAULT_STREAK_COINS);
        values.maxCoins = settings->GetInt("dailyVerseMaxCoins", DEFAULT_MAX_COINS);
    }
    return values;
}

std::vector<int> DailyVerse::VerseLevels(const std::vector<PuzzleRow>& rows) {
    std::vector<int> levels;
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(INT32_MAX); ++i) {
        if (KindOfMeaning(rows[i].wordType.value_or(u"")) == TextKind::Poetry) {
            levels.push_back(static_cast<int>(i) + 1);
        }
    }
    return levels;
}

std::optional<int> DailyVerse::PickLevel(const std::vector<int>& verseLevels, CalendarDay day) {
    if (verseLevels.empty()) {
        return std::nullopt;
    }
    return VerseRotation(verseLevels).LevelOn(day);
}

std::vector<int> DailyVerse::ShippedVerseLevels(const std::string& table) {
    const TextResources* resources = Runtime::Instance().Services().resources;
    const std::optional<std::string> text = resources != nullptr ? resources->Load(table) : std::nullopt;
    std::string error;
    const std::optional<std::vector<PuzzleRow>> rows =
        text ? PuzzleRow::ParseTable(*text, error) : std::nullopt;
    if (!rows) {
        Log::Error("DailyVerse: the puzzle table cannot be read: {0}", text ? error : "missing");
        return {};
    }
    return VerseLevels(*rows);
}

std::optional<int> DailyVerse::TodayLevel(PuzzleLoader& loader, CalendarDay day) {
    std::vector<int> levels = ShippedVerseLevels(loader.puzzleFilePath);
    levels.erase(std::remove_if(levels.begin(), levels.end(),
                                [&loader](int level) { return loader.IsLevelUnavailable(level); }),
                 levels.end());
    const std::optional<int> level = PickLevel(levels, day);
    if (level) {
        Log::Info("DailyVerse: the verse of {0} is level {1}", day.ToIso(), *level);
    } else {
        Log::Warning("DailyVerse: the content holds no verse to play");
    }
    return level;
}

int DailyVerse::Reward(int streak, const RewardSettings& settings) {
    if (streak <= 0) {
        return 0;
    }
    const int64_t coins = static_cast<int64_t>(settings.coins) +
                          static_cast<int64_t>(settings.streakCoins) * (static_cast<int64_t>(streak) - 1);
    return static_cast<int>(std::clamp<int64_t>(coins, 0, std::max(0, settings.maxCoins)));
}

void DailyVerse::KeepBoardForToday(PreferenceStore& prefs, CalendarDay today) {
    const std::string day = today.ToIso();
    if (prefs.GetString(BOARD_DAY_KEY, "") == day) {
        return;
    }
    if (prefs.HasKey(BOARD_KEY)) {
        Log::Info("DailyVerse: the board kept on {0} is dropped", prefs.GetString(BOARD_DAY_KEY, "?"));
    }
    prefs.DeleteKey(BOARD_KEY);
    prefs.SetString(BOARD_DAY_KEY, day);
    prefs.Flush();
}

CalendarDay DailyVerse::Today() {
    return CalendarDay::Of(Runtime::Instance().Services().localClock->Now());
}

DailyVerse::Win DailyVerse::RecordWin(const CrosticData& puzzle) {
    PlatformServices& services = Runtime::Instance().Services();
    PreferenceStore& prefs = *services.preferences;
    const CalendarDay today = Today();
    DailyStreak streak(prefs);
    if (streak.SolvedOn(today)) {
        Log::Info("DailyVerse: the verse of {0} was solved before; nothing more is paid", today.ToIso());
        return Win{streak.Current(today), 0};
    }
    // The streak, the verse and the coins reach the file together.
    PreferenceStore::FlushGroup together(prefs);
    Win win;
    win.streak = streak.RecordSolve(today);
    win.coins = Reward(win.streak, RewardSettings::From(services.settings));
    prefs.SetString(QUOTE_KEY, ToUtf8(puzzle.fullSentence));
    prefs.SetString(POET_KEY, ToUtf8(puzzle.poetOrSource));
    prefs.Flush();
    if (CoinManager* wallet = CoinManager::instance.Get(); wallet != nullptr && win.coins > 0) {
        wallet->AddCoins(win.coins);
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->CoinsEarned(win.coins, "DailyVerse", wallet->CoinAmount);
        }
        if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
            analytics->TrackCoinsEarned(win.coins, "daily verse");
        }
    }
    Log::Info("DailyVerse: solved on {0}, a run of {1} days, {2} coins", today.ToIso(), win.streak,
              win.coins);
    return win;
}

}  // namespace crostic
