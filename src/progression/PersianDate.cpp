#include "progression/PersianDate.h"

#include <array>

#include "platform/Utf.h"

namespace crostic {

PersianDate PersianDate::FromGregorian(int year, int month, int day) {
    // Days counted from a fixed origin, then split into the Persian calendar's 33-year cycles.
    static constexpr std::array<long, 12> BEFORE_MONTH{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const long gy = year;
    const long gy2 = month > 2 ? gy + 1 : gy;
    const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
    long days = 355666 + 365 * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + day +
                BEFORE_MONTH[static_cast<size_t>(m - 1)];
    long jy = -1595 + 33 * (days / 12053);
    days %= 12053;
    jy += 4 * (days / 1461);
    days %= 1461;
    if (days > 365) {
        jy += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    PersianDate out;
    out.year = static_cast<int>(jy);
    if (days < 186) {
        out.month = static_cast<int>(1 + days / 31);
        out.day = static_cast<int>(1 + days % 31);
    } else {
        out.month = static_cast<int>(7 + (days - 186) / 30);
        out.day = static_cast<int>(1 + (days - 186) % 30);
    }
    return out;
}

std::u16string PersianDate::Caption(const LocalDateTime& date) {
    static const std::array<std::u16string, 12> MONTHS{u"فروردین", u"اردیبهشت", u"خرداد", u"تیر",
                                                       u"مرداد",   u"شهریور",   u"مهر",   u"آبان",
                                                       u"آذر",     u"دی",       u"بهمن",  u"اسفند"};
    const PersianDate p = FromGregorian(date.year, date.month, date.day);
    return ToUtf16(std::to_string(p.day)) + u" " + MONTHS[static_cast<size_t>(p.month - 1)] + u" " +
           ToUtf16(std::to_string(p.year));
}

}  // namespace crostic
