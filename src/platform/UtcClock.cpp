#include "platform/UtcClock.h"

#include <fmt/format.h>

namespace crostic {

std::string UtcClock::DateText(int64_t ms) {
    // Days to a civil date (proleptic Gregorian), valid for any day of a 64-bit count.
    int64_t days = ms / 86400000;
    if (ms % 86400000 < 0) {
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return fmt::format("{0:04}-{1:02}-{2:02}", year, month, day);
}

}  // namespace crostic
