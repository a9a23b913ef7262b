#pragma once

#include <optional>
#include <vector>

#include "progression/CalendarDay.h"

namespace crostic {

class PreferenceStore;

// The player's run of verses of the day: how many days in a row ended with the day's verse
// solved, and which of the recent days were. "DailyVerse_Days" holds the solved days of the last
// weeks (ISO dates, oldest first), "DailyVerse_Streak" the length of the run that ends on the
// newest of them. A run lives on through the day after its last solve, so that today can still
// extend it, and is broken by a day missed. The statistics panel reads it here too.
class DailyStreak {
  public:
    static constexpr const char* DAYS_KEY = "DailyVerse_Days";
    static constexpr const char* STREAK_KEY = "DailyVerse_Streak";
    // Enough solved days for the menu's calendar and some to spare.
    static constexpr size_t KEPT_DAYS = 35;

    explicit DailyStreak(PreferenceStore& prefs) : prefs_(prefs) {}

    // The run as it stands on `today`: 0 when no verse was solved yesterday or today. A last solve
    // dated after today (the clock was set back) keeps its run.
    int Current(CalendarDay today) const;
    bool SolvedOn(CalendarDay day) const;
    std::optional<CalendarDay> LastSolved() const;
    // Records the solve of `today` (flushed) and gives the run it makes. A second solve of the same
    // day changes nothing; after a missed day a new run of one starts, and so it does after a clock
    // set back, which forgets the solved days after `today`.
    int RecordSolve(CalendarDay today);

  private:
    // The stored days that read as dates, oldest first.
    std::vector<CalendarDay> Days() const;

    PreferenceStore& prefs_;
};

}  // namespace crostic
