#include "progression/PersianDate.h"

#include <array>

#include "platform/Utf.h"

namespace crostic {

namespace {

// The years at which the leap cycle of the solar calendar changes its phase.
constexpr std::array<int, 20> BREAKS = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                        1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct YearStart {
    // Years since the last leap year: 0 when the year itself is leap.
    int sinceLeap = 0;
    // The Gregorian year in which it starts, and the day of March of its 1 Farvardin.
    int gregorianYear = 0;
    int marchDay = 0;
};

// Only for BREAKS.front() <= year < BREAKS.back(). Division truncates, as the table's arithmetic
// was written for.
YearStart StartOf(int year) {
    const int gregorianYear = year + 621;
    int leapDays = -14;
    int previous = BREAKS[0];
    int jump = 0;
    for (size_t i = 1; i < BREAKS.size(); ++i) {
        jump = BREAKS[i] - previous;
        if (year < BREAKS[i]) {
            break;
        }
        leapDays += jump / 33 * 8 + jump % 33 / 4;
        previous = BREAKS[i];
    }
    int n = year - previous;
    leapDays += n / 33 * 8 + (n % 33 + 3) / 4;
    if (jump % 33 == 4 && jump - n == 4) {
        ++leapDays;
    }
    const int gregorianLeapDays = gregorianYear / 4 - (gregorianYear / 100 + 1) * 3 / 4 - 150;
    const int marchDay = 20 + leapDays - gregorianLeapDays;
    if (jump - n < 6) {
        n = n - jump + (jump + 4) / 33 * 33;
    }
    int sinceLeap = ((n + 1) % 33 - 1) % 4;
    if (sinceLeap == -1) {
        sinceLeap = 4;
    }
    return {sinceLeap, gregorianYear, marchDay};
}

bool InTable(int year) {
    return year >= BREAKS.front() && year < BREAKS.back();
}

}  // namespace

bool PersianDate::IsLeapYear(int year) {
    return InTable(year) && StartOf(year).sinceLeap == 0;
}

std::optional<PersianDate> PersianDate::Of(CalendarDay day) {
    int year = day.Year() - 621;
    // Before 1 Farvardin a day belongs to the year before, whose table entry is needed too.
    if (!InTable(year) || !InTable(year - 1) || year < 1) {
        return std::nullopt;
    }
    const YearStart start = StartOf(year);
    const std::optional<CalendarDay> nowruz = CalendarDay::FromDate(start.gregorianYear, 3, start.marchDay);
    if (!nowruz) {
        return std::nullopt;
    }
    int64_t k = day.DaysAfter(*nowruz);
    if (k >= 0 && k <= 185) {
        return PersianDate{year, static_cast<int>(1 + k / 31), static_cast<int>(k % 31 + 1)};
    }
    if (k >= 0) {
        k -= 186;
    } else {
        // The last months of the year before: Mehr 1 lies 179 days before Nowruz, 180 after a
        // leap Esfand.
        --year;
        k += 179 + (start.sinceLeap == 1 ? 1 : 0);
    }
    return PersianDate{year, static_cast<int>(7 + k / 30), static_cast<int>(k % 30 + 1)};
}

std::u16string_view PersianDate::MonthName(int month) {
    static constexpr std::array<std::u16string_view, 12> NAMES = {
        u"فروردین", u"اردیبهشت", u"خرداد", u"تیر", u"مرداد", u"شهریور",
        u"مهر",     u"آبان",     u"آذر",   u"دی",  u"بهمن",  u"اسفند"};
    return month >= 1 && month <= 12 ? NAMES[static_cast<size_t>(month - 1)] : std::u16string_view();
}

std::u16string_view PersianDate::WeekDayName(int weekDay) {
    static constexpr std::array<std::u16string_view, 7> NAMES = {
        u"شنبه", u"یکشنبه", u"دوشنبه", u"سه‌شنبه", u"چهارشنبه", u"پنج‌شنبه", u"جمعه"};
    return weekDay >= 0 && weekDay <= 6 ? NAMES[static_cast<size_t>(weekDay)] : std::u16string_view();
}

std::u16string PersianDate::Caption(const LocalDateTime& date) {
    const std::optional<PersianDate> persian = Of(CalendarDay::Of(date));
    if (!persian) {
        return {};
    }
    return ToUtf16(std::to_string(persian->day)) + u" " + std::u16string(MonthName(persian->month)) + u" " +
           ToUtf16(std::to_string(persian->year));
}

}  // namespace crostic
