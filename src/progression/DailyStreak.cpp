#include "progression/DailyStreak.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace crostic {

std::vector<CalendarDay> DailyStreak::Days() const {
    const std::string text = prefs_.GetString(DAYS_KEY, "");
    std::vector<CalendarDay> days;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (std::optional<CalendarDay> day =
                CalendarDay::ParseIso(std::string_view(text).substr(start, comma - start))) {
            days.push_back(*day);
        }
        start = comma + 1;
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::optional<CalendarDay> DailyStreak::LastSolved() const {
    const std::vector<CalendarDay> days = Days();
    return days.empty() ? std::nullopt : std::optional<CalendarDay>(days.back());
}

bool DailyStreak::SolvedOn(CalendarDay day) const {
    const std::vector<CalendarDay> days = Days();
    return std::binary_search(days.begin(), days.end(), day);
}

int DailyStreak::Current(CalendarDay today) const {
    const std::optional<CalendarDay> last = LastSolved();
    if (!last || today.DaysAfter(*last) > 1) {
        return 0;
    }
    // A run with a solved day is at least that day long, whatever the stored count says.
    return std::max(1, prefs_.GetInt(STREAK_KEY, 1));
}

int DailyStreak::RecordSolve(CalendarDay today) {
    std::vector<CalendarDay> days = Days();
    if (std::binary_search(days.begin(), days.end(), today)) {
        return Current(today);
    }
    const bool extends = !days.empty() && today.DaysAfter(days.back()) == 1;
    const int before = extends ? Current(days.back()) : 0;
    const int streak = before < INT_MAX ? before + 1 : INT_MAX;
    // A solve dated before the newest one (the clock was set back) starts over from that day.
    days.erase(std::upper_bound(days.begin(), days.end(), today), days.end());
    days.push_back(today);
    if (days.size() > KEPT_DAYS) {
        days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(KEPT_DAYS));
    }
    std::string text;
    for (const CalendarDay& day : days) {
        text += (text.empty() ? "" : ",") + day.ToIso();
    }
    prefs_.SetString(DAYS_KEY, text);
    prefs_.SetInt(STREAK_KEY, streak);
    prefs_.Flush();
    return streak;
}

}  // namespace crostic
