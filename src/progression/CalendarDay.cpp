#include "progression/CalendarDay.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/CivilDays.h"

namespace crostic {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

const int64_t FIRST_DAY = CivilDays::FromDate(CalendarDay::MIN_YEAR, 1, 1);
const int64_t LAST_DAY = CivilDays::FromDate(CalendarDay::MAX_YEAR, 12, 31);

}  // namespace

std::optional<CalendarDay> CalendarDay::FromDate(int year, int month, int day) {
    if (year < MIN_YEAR || year > MAX_YEAR || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return CalendarDay(CivilDays::FromDate(year, month, day));
}

CalendarDay CalendarDay::Of(const LocalDateTime& time) {
    if (std::optional<CalendarDay> day = FromDate(time.year, time.month, time.day)) {
        return *day;
    }
    return CalendarDay(std::clamp<int64_t>(
        CivilDays::FromDate(std::clamp(time.year, MIN_YEAR, MAX_YEAR), 1, 1), FIRST_DAY, LAST_DAY));
}

std::optional<CalendarDay> CalendarDay::ParseIso(std::string_view text) {
    if (text.size() != 10) {
        return std::nullopt;
    }
    const std::optional<LocalDateTime> time = LocalDateTime::ParseIso(text);
    return time ? FromDate(time->year, time->month, time->day) : std::nullopt;
}

CalendarDay::Civil CalendarDay::ToCivil() const {
    const CivilDays::Date date = CivilDays::ToDate(number_);
    return {static_cast<int>(date.year), date.month, date.day};
}

int CalendarDay::Year() const {
    return ToCivil().year;
}

int CalendarDay::Month() const {
    return ToCivil().month;
}

int CalendarDay::Day() const {
    return ToCivil().day;
}

int CalendarDay::WeekDay() const {
    // 1970-01-01 was a Thursday: the sixth day of a week that starts on Saturday.
    const int64_t shifted = (number_ + 5) % 7;
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted);
}

CalendarDay CalendarDay::Plus(int64_t days) const {
    const int64_t room = days >= 0 ? LAST_DAY - number_ : FIRST_DAY - number_;
    return CalendarDay(number_ + (days >= 0 ? std::min(days, room) : std::max(days, room)));
}

std::string CalendarDay::ToIso() const {
    const Civil civil = ToCivil();
    return fmt::format("{0:04}-{1:02}-{2:02}", civil.year, civil.month, civil.day);
}

}  // namespace crostic
