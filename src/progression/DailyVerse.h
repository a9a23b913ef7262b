#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/CrosticData.h"
#include "content/PuzzleRow.h"
#include "progression/CalendarDay.h"

namespace crostic {

class BuildSettings;
class PreferenceStore;
class PuzzleLoader;

// The verse of the day: one extra puzzle each local day, the same for every player on that day,
// solved before or not, taken from the verse levels in the order of VerseRotation (each verse
// once before any comes back, never the same on two days in a row). It is played on the normal board but
// keeps none of a level's records; its win extends the streak (DailyStreak) and pays a reward of its own that
// grows with it, set by the build: "dailyVerseCoins" for the first day of a run, "dailyVerseStreakCoins" more
// for every further day, never above "dailyVerseMaxCoins".
class DailyVerse {
  public:
    static constexpr int DEFAULT_COINS = 20;
    static constexpr int DEFAULT_STREAK_COINS = 5;
    static constexpr int DEFAULT_MAX_COINS = 50;
    // The verse solved on the last solved day, as the win showed it, for the menu's card.
    static constexpr const char* QUOTE_KEY = "DailyVerse_Quote";
    static constexpr const char* POET_KEY = "DailyVerse_Poet";
    // The verse of the day's board in progress, kept apart from the levels' boards, and the day
    // it belongs to: a board of another day is dropped.
    static constexpr const char* BOARD_KEY = "Board_Daily";
    static constexpr const char* BOARD_DAY_KEY = "Board_Daily_Day";

    struct RewardSettings {
        int coins = DEFAULT_COINS;
        int streakCoins = DEFAULT_STREAK_COINS;
        int maxCoins = DEFAULT_MAX_COINS;
        // The build's values; a missing or malformed one keeps its default.
        static RewardSettings From(const BuildSettings* settings);
    };

    // What a daily win came to.
    struct Win {
        int streak = 0;
        int coins = 0;
    };

    // Set by the menu's entry as it opens the game scene, which then opens the verse of the day
    // instead of the map; the game scene clears it.
    static inline bool requested = false;

    // The levels (1-based, in table order) whose text is a verse.
    static std::vector<int> VerseLevels(const std::vector<PuzzleRow>& rows);
    // The day's pick among `verseLevels`; nothing when there is none.
    static std::optional<int> PickLevel(const std::vector<int>& verseLevels, CalendarDay day);
    // The verse levels of a shipped puzzle table (a text resource); none, logged, when it cannot
    // be read.
    static std::vector<int> ShippedVerseLevels(const std::string& table);
    // The day's pick among the playable verse levels of the loader's table; nothing when the table
    // cannot be read or holds no verse.
    static std::optional<int> TodayLevel(PuzzleLoader& loader, CalendarDay day);
    // The coins of a win that makes a run of `streak` days (0 for none); never negative.
    static int Reward(int streak, const RewardSettings& settings);

    // Every daily win goes through here: the day's solve into the streak, its reward into the
    // wallet (reported to the analytics), the solved verse kept for the menu. A second win of
    // the same day pays nothing. Today comes from the runtime's local clock.
    static Win RecordWin(const CrosticData& puzzle);
    // Drops a kept daily board of a day other than `today` (flushed) and marks the board today's.
    static void KeepBoardForToday(PreferenceStore& prefs, CalendarDay today);
    static CalendarDay Today();
};

}  // namespace crostic
