#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace crostic {

// Times as the player reads them, in Persian digits: the puzzle's clock and the play time of the
// statistics.
class TimeText {
  public:
    // Whole minutes and seconds, at least two digits each ("۰۱:۰۵"); a negative or unknown time
    // reads "۰۰:۰۰".
    static std::u16string MinutesSeconds(double seconds);
    // A play time in words: "۲ ساعت و ۵ دقیقه", "۵ دقیقه", "۴۵ ثانیه" (whole days count as hours).
    static std::u16string Duration(int64_t seconds);
    // The ASCII digits of a text turned into Persian ones; everything else is kept.
    static std::u16string PersianDigits(std::u16string_view text);
};

}  // namespace crostic
