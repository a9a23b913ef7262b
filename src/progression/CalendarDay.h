#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/LocalDateTime.h"

namespace crostic {

// A day of the local (Gregorian) calendar held as its distance in days from 1970-01-01, so that
// the daily verse can step to yesterday, count the days between two solves and name the weekday
// without any clock. Years 1 to 9999 only, as the date texts of the game write them.
class CalendarDay {
  public:
    static constexpr int MIN_YEAR = 1;
    static constexpr int MAX_YEAR = 9999;

    CalendarDay() = default;
    // Nothing for a date that does not exist (2025-02-30) or a year out of range.
    static std::optional<CalendarDay> FromDate(int year, int month, int day);
    // The day a local date and time falls on.
    static CalendarDay Of(const LocalDateTime& time);
    // "2025-03-21"; nothing for anything else.
    static std::optional<CalendarDay> ParseIso(std::string_view text);

    int64_t Number() const { return number_; }
    int Year() const;
    int Month() const;
    int Day() const;
    // 0 for Saturday, the first day of the Persian week, up to 6 for Friday.
    int WeekDay() const;
    // The day `days` later (earlier for a negative count), kept inside the years the type holds.
    CalendarDay Plus(int64_t days) const;
    // How many days this day lies after `earlier` (negative when it lies before).
    int64_t DaysAfter(CalendarDay earlier) const { return number_ - earlier.number_; }
    std::string ToIso() const;

    auto operator<=>(const CalendarDay&) const = default;

  private:
    explicit CalendarDay(int64_t number) : number_(number) {}
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;

    int64_t number_ = 0;
};

}  // namespace crostic
