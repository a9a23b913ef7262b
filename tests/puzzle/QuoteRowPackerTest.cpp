#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/QuoteRowPacker.h"

namespace crostic {
namespace {

constexpr float CELL = 80.0f;
constexpr float SPACING = 10.0f;
constexpr float GAP = 20.0f;

// A row of width for `cells` cells exactly.
QuoteRowPacker PackerFor(int cells) {
    return QuoteRowPacker{QuoteWords::CellRunWidth(cells, CELL, SPACING), CELL, SPACING, GAP};
}

// Each row as "group:first+count" pieces, with ">" after a piece whose word goes on and "~" where
// the break falls between joined letters.
std::vector<std::string> Shape(const std::vector<QuoteRow>& rows) {
    std::vector<std::string> shape;
    for (const QuoteRow& row : rows) {
        std::string text;
        for (const QuotePiece& piece : row.pieces) {
            text += (text.empty() ? "" : " ") + std::to_string(piece.group) + ":" +
                    std::to_string(piece.firstLetter) + "+" + std::to_string(piece.letterCount) +
                    (piece.continues ? ">" : "") + (piece.joinedBreak ? "~" : "");
        }
        shape.push_back(text);
    }
    return shape;
}

TEST(QuoteRowPackerTest, BreaksOnlyWordsWiderThanARow) {
    struct Case {
        const char* what;
        std::u16string quote;
        int capacity;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"short words wrap whole", u"دل من تو", 4, {"0:0+2", "1:0+2", "2:0+2"}},
        {"a word that fits a fresh row moves there whole", u"دل بهار", 5, {"0:0+2", "1:0+4"}},
        // دانشگاه parts after د, after ا (2) and after the second ا (6): in 5 cells the latest is 2.
        {"a long word breaks where its letters part", u"دانشگاه", 5, {"0:0+2>", "0:2+5"}},
        // کتابخانه parts after its first ا (3) and its second (6): 6 would leave 2 + 3 + 3.
        {"the latest clean place that keeps the pieces fewest", u"کتابخانه", 5, {"0:0+3>", "0:3+5"}},
        // دانشگاهی in 5 cells: parting after ا (2) would need three pieces; a joined break two.
        {"two pieces with a joined break before three clean ones", u"دانشگاهی", 5, {"0:0+5>~", "0:5+3"}},
        // مستطیلی joins throughout: the break is where the row is full, and marked as joined.
        {"no clean place: at the row's end, joined", u"مستطیلی", 4, {"0:0+4>~", "0:4+3"}},
        // Never one letter alone: بستنیها (7) in 6 cells breaks 5 + 2, not 6 + 1.
        {"no piece of one letter", u"بستنیها", 6, {"0:0+5>~", "0:5+2"}},
        // A long word starts a fresh row; the words after it join its last piece's row.
        {"the long word starts a row, the next words follow its end",
         u"از دانشگاهی تو",
         6,
         {"0:0+2", "1:0+6>", "1:6+2 2:0+2"}},
        // Three rows for one word: 9 letters in 3 cells.
        {"a word over three rows", u"مستطیلهای", 3, {"0:0+3>~", "0:3+3>~", "0:6+3"}},
        // A row of one cell takes no piece of two letters: the word stays whole and overhangs.
        {"too narrow to break well: the word keeps its end", u"بستن", 1, {"0:0+4"}},
    };
    for (const Case& c : cases) {
        const std::vector<WordGroup> groups = QuoteWords::Split(c.quote);
        EXPECT_EQ(Shape(PackerFor(c.capacity).Pack(groups, c.quote)), c.rows) << c.what;
    }
}

TEST(QuoteRowPackerTest, ANonJoinerInTheWrittenWordIsACleanPlace) {
    // می‌خواهند: letters م ی خ و ا ه ن د; the non-joiner after ی parts them, as و, ا and د
    // do.
    const std::u16string quote = u"می\u200Cخواهند";
    const std::vector<WordGroup> groups = QuoteWords::Split(quote);
    EXPECT_EQ(QuoteRowPacker::JoinedAfter(quote),
              (std::vector<bool>{true, false, true, false, false, true, true, false}));
    // Without the written word (letters only) the break after ی would count as joined.
    EXPECT_EQ(Shape(PackerFor(3).Pack(groups, quote)),
              (std::vector<std::string>{"0:0+2>", "0:2+3>", "0:5+3"}));
    EXPECT_EQ(Shape(PackerFor(3).Pack(groups)), (std::vector<std::string>{"0:0+3>~", "0:3+2>", "0:5+3"}));
}

TEST(QuoteRowPackerTest, RowsStayWithinTheWidthAndKeepEveryLetterOnce) {
    const std::u16string quote =
        u"از مستطیلهای بزرگ دانشگاه / تا کتابخانه‌ها رسیدیم";
    const std::vector<WordGroup> groups = QuoteWords::Split(quote);
    for (int capacity = 3; capacity <= 9; ++capacity) {
        const QuoteRowPacker packer = PackerFor(capacity);
        int next = 0;
        for (const QuoteRow& row : packer.Pack(groups, quote)) {
            EXPECT_LE(row.width, packer.availableWidth + 0.01f) << capacity;
            for (const QuotePiece& piece : row.pieces) {
                const WordGroup& group = groups[static_cast<size_t>(piece.group)];
                EXPECT_EQ(group.firstLetterIndex + piece.firstLetter, next) << capacity;
                EXPECT_GE(piece.letterCount, piece.continues || piece.Continued() ? 2 : 1) << capacity;
                next += piece.letterCount;
            }
        }
        EXPECT_EQ(next, groups.back().firstLetterIndex + groups.back().LetterCount()) << capacity;
    }
}

TEST(QuoteRowPackerTest, PieceTextsReadAsTheWrittenWord) {
    struct Case {
        std::u16string written;
        QuotePiece piece;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {u"دانشگاه", {0, 0, 2, true, false, false}, u"دا"},
        {u"دانشگاه", {0, 2, 5, false, false, false}, u"نشگاه"},
        {u"مستطیلی", {0, 0, 4, true, true, false}, u"مستط\u0640"},
        {u"مستطیلی", {0, 4, 3, false, false, true}, u"\u0640یلی"},
        // The characters without a cell go with their piece; the non-joiner at a break is dropped.
        {u"«می\u200Cخواهند»،", {0, 0, 2, true, false, false}, u"«می"},
        {u"«می\u200Cخواهند»،", {0, 2, 6, false, false, false}, u"خواهند»،"},
        {u"دانشگاه", {0, 5, 5, false, false, false}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteRowPacker::PieceText(c.written, c.piece), c.text);
    }
}

}  // namespace
}  // namespace crostic
