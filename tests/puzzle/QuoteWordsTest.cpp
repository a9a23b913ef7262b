#include <gtest/gtest.h>

#include "puzzle/QuoteWords.h"

namespace crostic {
namespace {

constexpr float CELL = 80.0f;
constexpr float SPACING = 10.0f;
constexpr float GAP = 20.0f;

TEST(QuoteWordsTest, SlashSeparatesWordsWithoutBreakingTheRow) {
    const auto groups = QuoteWords::Split(u"ب ت/ث");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2].letters, u"ث");
    EXPECT_EQ(groups[2].firstLetterIndex, 2);
    const auto rows = QuoteWords::BreakRows(groups, 900.0f, CELL, SPACING, GAP);
    EXPECT_EQ(rows.size(), 1u);
}

TEST(QuoteWordsTest, UntypedCharactersGetNoCellButShowInTheFullWord) {
    const std::u16string quote = u"«دل» 12 ای\u200Cدوست، / برو";
    const auto groups = QuoteWords::Split(quote);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].letters, u"دل");
    EXPECT_EQ(groups[1].letters, u"ایدوست");
    EXPECT_EQ(groups[1].firstLetterIndex, 2);
    EXPECT_EQ(QuoteWords::FullWordForGroup(quote, groups, 0), u"«دل»");
    EXPECT_EQ(QuoteWords::FullWordForGroup(quote, groups, 1), u"ای\u200Cدوست،");
    EXPECT_EQ(QuoteWords::FullWordForGroup(quote, groups, 2), u"برو");
    EXPECT_EQ(QuoteWords::FullWordForGroup(quote, groups, 3), u"");
    EXPECT_EQ(QuoteWords::FullWordForGroup(quote, groups, -1), u"");
}

TEST(QuoteWordsTest, AWordWiderThanARowStandsAloneAndTheNextWordMovesOn) {
    // 13 letters: 13*80 + 12*10 = 1160 > 900.
    const auto groups = QuoteWords::Split(u"اب ابابابابابابا پ ت");
    std::vector<float> widths;
    const auto rows = QuoteWords::BreakRows(groups, 900.0f, CELL, SPACING, GAP, &widths);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<int>{0}));
    EXPECT_EQ(rows[1], (std::vector<int>{1}));
    EXPECT_EQ(rows[2], (std::vector<int>{2, 3}));
    EXPECT_FLOAT_EQ(widths[1], 1160.0f);
    EXPECT_FLOAT_EQ(widths[2], 80.0f + 20.0f + 80.0f);
}

TEST(QuoteWordsTest, TenLettersFitOneRowOfTheQuoteArea) {
    EXPECT_LE(QuoteWords::CellRunWidth(10, CELL, SPACING), 890.0f);
    EXPECT_FLOAT_EQ(QuoteWords::CellRunWidth(1, CELL, SPACING), 80.0f);
    EXPECT_FLOAT_EQ(QuoteWords::CellRunWidth(0, CELL, SPACING), 0.0f);
}

}  // namespace
}  // namespace crostic
