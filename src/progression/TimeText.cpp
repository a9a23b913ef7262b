#include "progression/TimeText.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/Utf.h"

namespace crostic {

namespace {

// A little over 99 hours: a clock that has run longer than that shows this much.
constexpr double LONGEST_SHOWN = 359999.0;

std::u16string Number(int64_t value) {
    return TimeText::PersianDigits(ToUtf16(std::to_string(value)));
}

}  // namespace

std::u16string TimeText::PersianDigits(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'0' && c <= u'9') {
            c = static_cast<char16_t>(u'\u06F0' + (c - u'0'));
        }
    }
    return out;
}

std::u16string TimeText::MinutesSeconds(double seconds) {
    const double shown = seconds > 0.0 ? std::min(std::floor(seconds), LONGEST_SHOWN) : 0.0;
    const auto whole = static_cast<int64_t>(shown);
    return PersianDigits(ToUtf16(fmt::format("{0:02}:{1:02}", whole / 60, whole % 60)));
}

std::u16string TimeText::Duration(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds / 60) % 60;
    if (hours > 0 && minutes > 0) {
        return Number(hours) + u" ساعت و " + Number(minutes) + u" دقیقه";
    }
    if (hours > 0) {
        return Number(hours) + u" ساعت";
    }
    if (minutes > 0) {
        return Number(minutes) + u" دقیقه";
    }
    return Number(seconds) + u" ثانیه";
}

}  // namespace crostic
