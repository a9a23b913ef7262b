#include "monetization/PersianNumber.h"

#include <algorithm>

namespace crostic {

std::u16string PersianNumber(int64_t value) {
    constexpr char16_t ZERO = u'\u06F0';
    constexpr char16_t SEPARATOR = u'\u066C';
    // Work on the magnitude as unsigned, so the smallest int64 has one too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::u16string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) {
            reversed.push_back(SEPARATOR);
        }
        reversed.push_back(static_cast<char16_t>(ZERO + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0) {
        reversed.push_back(u'-');
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

}  // namespace crostic
