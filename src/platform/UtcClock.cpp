#include "platform/UtcClock.h"

#include <fmt/format.h>

#include "platform/CivilDays.h"

namespace crostic {

std::string UtcClock::DateText(int64_t ms) {
    // Days to a civil date (proleptic Gregorian), valid for any day of a 64-bit count.
    int64_t days = ms / 86400000;
    if (ms % 86400000 < 0) {
        --days;
    }
    const CivilDays::Date date = CivilDays::ToDate(days);
    return fmt::format("{0:04}-{1:02}-{2:02}", date.year, date.month, date.day);
}

}  // namespace crostic
