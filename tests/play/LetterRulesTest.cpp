#include <gtest/gtest.h>

#include "play/LetterRules.h"

namespace crostic {
namespace {

struct CharCase {
    char16_t c;
    bool persian;
    bool typed;
};

TEST(LetterRulesTest, ClassifiesCharacters) {
    const CharCase cases[] = {
        {u'\u0621', true, false},  // hamza is special
        {u'\u0620', true, false},  // below the typed range
        {u'\u06F0', true, false},  // Persian digit, above it
        {u'\u0670', true, false},  // superscript alef
        {u'\u064E', true, false},  // fatha
        {u'\u06EF', true, true},   {u'\u0640', true, true},  // tatweel gets a cell
        {u'\u0626', true, true},   {u'\u06C0', true, true},  {u'\u0624', true, true},  // fixed letters
        {u'\u061F', true, false},  {u'\u200C', true, false}, {u' ', false, false},
        {u'\u00AB', false, false}, {u'a', false, false},     {u'\u06CC', true, true},
    };
    for (const CharCase& k : cases) {
        EXPECT_EQ(LetterRules::IsPersianChar(k.c), k.persian) << std::hex << static_cast<int>(k.c);
        EXPECT_EQ(LetterRules::IsTypedChar(k.c), k.typed) << std::hex << static_cast<int>(k.c);
    }
    for (char16_t c = 0x0600; c <= 0x06FF; ++c) {
        EXPECT_TRUE(LetterRules::IsPersianChar(c));
    }
}

// Cell characters no key types are shown pre-filled; those that fold onto a key stay typeable.
TEST(LetterRulesTest, OnlyCharactersWithoutAKeyBesidesTheFixedOnesArePrefilled) {
    const std::pair<char16_t, bool> cases[] = {
        {u'ة', true},  {u'\u0640', true}, {u'\u0661', true}, {u'\u06D5', true},  // no key
        {u'ئ', true},  {u'ۀ', true},      {u'ؤ', true},                          // fixed
        {u'ي', false}, {u'ك', false},     {u'ى', false},     {u'أ', false},     {u'آ', false},
        {u'ی', false}, {u'ک', false},     {u'ژ', false},     {u'ه', false},
    };
    for (const auto& [c, prefilled] : cases) {
        EXPECT_EQ(LetterRules::IsPrefilledChar(c), prefilled) << std::hex << static_cast<int>(c);
    }
    for (char16_t c = 0x0621; c <= 0x06EF; ++c) {
        if (LetterRules::IsTypedChar(c) && !LetterRules::IsPrefilledChar(c)) {
            EXPECT_NE(LetterRules::KEYBOARD_LETTERS.find(LetterRules::NormalizePersianChar(c)),
                      std::u16string_view::npos)
                << std::hex << static_cast<int>(c);
        }
    }
}

TEST(LetterRulesTest, FoldsWrittenFormsInOnePass) {
    const std::pair<char16_t, char16_t> cases[] = {
        {u'ء', u'ه'}, {u'\u0654', u'ه'}, {u'آ', u'ا'}, {u'أ', u'ا'}, {u'إ', u'ا'}, {u'ؤ', u'و'},
        {u'ئ', u'ی'}, {u'ك', u'ک'},      {u'ى', u'ی'}, {u'ي', u'ی'}, {u'ۀ', u'ۀ'}, {u'ة', u'ة'},
        {u'ی', u'ی'}, {u'ب', u'ب'},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(LetterRules::NormalizePersianChar(in), out) << std::hex << static_cast<int>(in);
    }
}

TEST(LetterRulesTest, NormalizeStringKeepsOnlyPersianCharacters) {
    EXPECT_EQ(LetterRules::NormalizeString(u""), u"");
    EXPECT_EQ(LetterRules::NormalizeString(u"   "), u"");
    EXPECT_EQ(LetterRules::NormalizeString(u"آب ي"), u"ابی");
    EXPECT_EQ(LetterRules::NormalizeString(u"می\u200Cروم، x1؟"), u"می\u200Cروم،؟");
    EXPECT_NE(LetterRules::NormalizeString(u"می\u200Cروم"), LetterRules::NormalizeString(u"میروم"));
}

}  // namespace
}  // namespace crostic
