#pragma once

#include <array>
#include <string>
#include <string_view>

namespace crostic {

// The Persian letter rules of the puzzle screen: which characters are letters, which get a cell,
// which are shown pre-filled, and which written forms count as the same letter. A character is
// one UTF-16 code unit. Every letter comparison of the game goes through NormalizePersianChar.
class LetterRules {
public:
    // Never typed: their cells are created showing the letter, locked and without a number.
    static constexpr std::array<char16_t, 3> FIXED_CHARS{u'\u0626', u'\u06C0', u'\u0624'};
    // Never get a cell.
    static constexpr std::array<char16_t, 16> SPECIAL_CHARS{
        u'\u060C', u'\u061B', u'\u061F', u'!', u'(', u')', u'\u00AB', u'\u00BB',
        u'"',      u'\'',     u'\u2014', u'\u2013', u'-', u'\u0650', u'\u0621', u'\u0651'};
    static constexpr char16_t ZWNJ = u'\u200C';
    // The letters the on-screen keyboard has a key for, in their canonical forms.
    static constexpr std::u16string_view KEYBOARD_LETTERS = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

    // The Arabic block U+0600..U+06FF, or ZWNJ.
    static bool IsPersianChar(char16_t c);
    static bool IsValidPersianChar(char16_t c) { return IsPersianChar(c); }
    // True when the character gets an entry cell.
    static bool IsTypedChar(char16_t c);
    static bool IsFixedChar(char16_t c);
    // Whether a key types the character (after folding).
    static bool HasKey(char16_t c);
    // A cell character shown pre-filled and locked, without a number: the fixed characters, and
    // any other that no key types (ة, tatweel, Arabic-Indic digits), which nobody could enter.
    static bool IsPrefilledChar(char16_t c);
    static bool IsSpecialChar(char16_t c);
    // Folds a written form to its canonical letter (one pass; anything else unchanged).
    static char16_t NormalizePersianChar(char16_t c);
    // Keeps the Persian characters of s, each folded; everything else is dropped.
    static std::u16string NormalizeString(std::u16string_view s);
};

}  // namespace crostic
