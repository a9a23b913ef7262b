#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progression/CalendarDay.h"

namespace crostic {

// A date of the Persian solar calendar (هجری شمسی), the one our players live by: the year starts
// at the spring equinox (1 Farvardin), six months of 31 days, five of 30 and Esfand of 29, or 30 in
// a leap year. Leap years follow the 2820-year arithmetic with its table of break years, which
// keeps to the observed equinox for every year from 1 to 3177.
struct PersianDate {
    int year = 0;
    int month = 0;  // 1 = Farvardin .. 12 = Esfand
    int day = 0;

    bool operator==(const PersianDate&) const = default;

    // Nothing for a day outside the years the table covers.
    static std::optional<PersianDate> Of(CalendarDay day);
    static bool IsLeapYear(int year);
    // «فروردین» .. «اسفند»; empty for a number that names no month.
    static std::u16string_view MonthName(int month);
    // «شنبه» .. «جمعه» for CalendarDay::WeekDay 0 .. 6; empty otherwise.
    static std::u16string_view WeekDayName(int weekDay);
    // "3 دی 1405": the day, the month's name and the year (the game's font draws the digits in
    // their Persian shapes); empty for a day outside the table.
    static std::u16string Caption(const LocalDateTime& date);
};

}  // namespace crostic
