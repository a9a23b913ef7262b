#include "play/LetterRules.h"

#include <algorithm>

namespace crostic {

bool LetterRules::IsPersianChar(char16_t c) { return (c >= 0x0600 && c <= 0x06FF) || c == ZWNJ || IsFixedChar(c); }

bool LetterRules::IsFixedChar(char16_t c) {
    return std::find(FIXED_CHARS.begin(), FIXED_CHARS.end(), c) != FIXED_CHARS.end();
}

bool LetterRules::HasKey(char16_t c) {
    return KEYBOARD_LETTERS.find(NormalizePersianChar(c)) != std::u16string_view::npos;
}

bool LetterRules::IsPrefilledChar(char16_t c) {
    return IsFixedChar(c) || !HasKey(c);
}

bool LetterRules::IsSpecialChar(char16_t c) {
    return std::find(SPECIAL_CHARS.begin(), SPECIAL_CHARS.end(), c) != SPECIAL_CHARS.end();
}

bool LetterRules::IsTypedChar(char16_t c) {
    if (c < 0x0621 || c > 0x06EF) {
        return false;
    }
    if (c == 0x0670 || (c >= 0x064B && c <= 0x065F)) {
        return false;
    }
    return !IsSpecialChar(c);
}

char16_t LetterRules::NormalizePersianChar(char16_t c) {
    switch (c) {
        case u'\u0621':
        case u'\u0654':
            return u'\u0647';
        case u'\u0622':
        case u'\u0623':
        case u'\u0625':
            return u'\u0627';
        case u'\u0624':
            return u'\u0648';
        case u'\u0626':
        case u'\u0649':
        case u'\u064A':
            return u'\u06CC';
        case u'\u0643':
            return u'\u06A9';
        default:
            return c;
    }
}

std::u16string LetterRules::NormalizeString(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (IsValidPersianChar(c)) {
            out += NormalizePersianChar(c);
        }
    }
    return out;
}

}  // namespace crostic
