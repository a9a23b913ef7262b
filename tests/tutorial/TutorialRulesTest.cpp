#include <gtest/gtest.h>

#include "puzzle/LetterRules.h"
#include "tutorial/TutorialLetterRules.h"
#include "tutorial/TutorialNumbering.h"

namespace crostic {
namespace {

using Rules = TutorialLetterRules;

TEST(TutorialLetterRulesTest, FoldsOnlyAlefAndYehForms) {
    struct Case {
        char16_t in;
        char16_t tutorial;
    };
    const Case cases[] = {
        {u'\u0622', u'\u0627'},
        {u'\u0623', u'\u0627'},
        {u'\u0625', u'\u0627'},
        {u'\u0627', u'\u0627'},
        {u'\u064A', u'\u06CC'},
        {u'\u06CC', u'\u06CC'},
        // Left as written here, though the puzzle screen folds each of them.
        {u'\u0643', u'\u0643'},
        {u'\u0649', u'\u0649'},
        {u'\u0624', u'\u0624'},
        {u'\u0626', u'\u0626'},
        {u'\u0621', u'\u0621'},
        {u'\u0654', u'\u0654'},
        {u'\u0633', u'\u0633'},
        {u'a', u'a'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::NormalizePersianChar(c.in), c.tutorial) << std::hex << static_cast<int>(c.in);
    }
    for (char16_t c : {u'\u0643', u'\u0649', u'\u0624', u'\u0626', u'\u0621'}) {
        EXPECT_NE(Rules::NormalizePersianChar(c), LetterRules::NormalizePersianChar(c))
            << std::hex << static_cast<int>(c);
    }
}

TEST(TutorialLetterRulesTest, LettersAreExactlyTheArabicBlock) {
    EXPECT_FALSE(Rules::IsPersianChar(u'\u05FF'));
    EXPECT_TRUE(Rules::IsPersianChar(u'\u0600'));
    EXPECT_TRUE(Rules::IsPersianChar(u'\u061F'));
    EXPECT_TRUE(Rules::IsPersianChar(u'\u06FF'));
    EXPECT_FALSE(Rules::IsPersianChar(u'\u0700'));
    EXPECT_FALSE(Rules::IsPersianChar(u'\u200C'));
    EXPECT_FALSE(Rules::IsPersianChar(u'/'));
    EXPECT_TRUE(Rules::IsFixedChar(u'\u0626'));
    EXPECT_FALSE(Rules::IsFixedChar(u'\u06C0'));
    EXPECT_FALSE(Rules::IsFixedChar(u'\u0624'));
}

TEST(TutorialNumberingTest, TheLessonsLettersInOrderOfFirstAppearance) {
    const std::u16string letters =
        TutorialNumbering::UniqueLetters(u"در نومیدی بسی امید است/پایان شب سیه سپید است", {u"موز", u"یلدا"});
    EXPECT_EQ(letters, u"درنومیبساتپشهزل");
    const auto numbers =
        TutorialNumbering::Number(u"در نومیدی بسی امید است/پایان شب سیه سپید است", {u"موز", u"یلدا"});
    ASSERT_EQ(numbers.size(), 15u);
    EXPECT_EQ(numbers.at(u'\u062F'), 1);
    EXPECT_EQ(numbers.at(u'\u0627'), 9);
    EXPECT_EQ(numbers.at(u'\u0632'), 14);
    EXPECT_EQ(numbers.at(u'\u0644'), 15);
}

TEST(TutorialNumberingTest, FoldedFormsShareANumberAndOthersDoNot) {
    // آ and ي fold into ا and ی; ك does not fold into ک; the zero-width non-joiner and Latin
    // text get no number.
    const auto numbers = TutorialNumbering::Number(u"آب\u200Cيك", {u"ابیکx"});
    EXPECT_EQ(numbers.at(u'\u0627'), 1);
    EXPECT_EQ(numbers.at(u'\u0628'), 2);
    EXPECT_EQ(numbers.at(u'\u06CC'), 3);
    EXPECT_EQ(numbers.at(u'\u0643'), 4);
    EXPECT_EQ(numbers.at(u'\u06A9'), 5);
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers.count(u'\u0622'), 0u);
}

}  // namespace
}  // namespace crostic
