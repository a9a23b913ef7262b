#pragma once

#include <cstdint>

namespace crostic {

// Days counted from 1970-01-01 to and from dates of the proleptic Gregorian calendar, in 400-year
// eras that start on 1 March so that the leap day ends a year. Every date text, day count and
// purchase time of the game goes through these two.
class CivilDays {
  public:
    struct Date {
        int64_t year = 1970;
        int month = 1;
        int day = 1;
    };

    // Exact for any date whose day count fits in 62 bits.
    static int64_t FromDate(int64_t year, int month, int day);
    // Exact for any day count within ±2^62.
    static Date ToDate(int64_t days);
};

}  // namespace crostic
