#pragma once

#include <string>

#include "platform/LocalDateTime.h"

namespace crostic {

// A date of the Persian (solar hijri) calendar, which the game's players read their dates in.
struct PersianDate {
    int year = 0;
    int month = 0;  // 1 is Farvardin
    int day = 0;

    bool operator==(const PersianDate&) const = default;

    static PersianDate FromGregorian(int year, int month, int day);
    // "3 دی 1405": the day, the month's name and the year (the game's font draws the digits in
    // their Persian shapes).
    static std::u16string Caption(const LocalDateTime& date);
};

}  // namespace crostic
