#include <gtest/gtest.h>

#include "platform/PreferenceStore.h"
#include "platform/TempDir.h"
#include "progression/PersianDate.h"
#include "progression/QuoteBook.h"
#include "progression/QuoteSearch.h"

namespace crostic {
namespace {

PuzzleRow Row(std::u16string phrase, std::u16string author, std::u16string topic, std::u16string kind) {
    PuzzleRow row;
    row.phrase = std::move(phrase);
    row.author = std::move(author);
    row.topic = std::move(topic);
    row.wordType = std::move(kind);
    return row;
}

LocalDateTime Day(int day) {
    LocalDateTime t;
    t.year = 2026;
    t.month = 12;
    t.day = day;
    t.hour = 9;
    return t;
}

class QuoteBookTest : public ::testing::Test {
  protected:
    TempDir dir;
    PreferenceStore prefs{dir.Path() / "prefs.db"};
    std::vector<PuzzleRow> table{
        Row(u"آب که از سر گذشت", u"", u"حکمت", u"ضرب‌المثل"),
        Row(u"توانا بود هر که دانا بود / ز دانش دل پیر برنا بود", u"فردوسی", u"دانش", u"شعر"),
        Row(u"بنی آدم اعضای یکدیگرند / که در آفرینش ز یک گوهرند", u"سعدی", u"انسانیت", u"شعر"),
    };
};

TEST_F(QuoteBookTest, SolvesShowNewestFirstAsTheyWereAndASecondSolveReplacesTheFirst) {
    CrosticData second = CrosticData::FromPuzzleRow(table[1], 2);
    QuoteBook::RecordSolve(prefs, second, Day(1));
    QuoteBook::RecordSolve(prefs, CrosticData::FromPuzzleRow(table[2], 3), Day(2));
    // The content changes later; the book keeps the text the player solved.
    table[1].phrase = u"متنی دیگر";
    std::vector<QuoteBookEntry> book = QuoteBook::Load(prefs, table);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].level, 3);
    EXPECT_EQ(book[1].level, 2);
    EXPECT_EQ(book[1].text, second.fullSentence);
    EXPECT_EQ(book[1].poetOrSource, u"فردوسی");
    EXPECT_EQ(book[1].kind, u"شعر");
    EXPECT_EQ(book[1].topic, u"دانش");
    EXPECT_EQ(book[1].solvedAt, Day(1));

    QuoteBook::RecordSolve(prefs, second, Day(3));
    book = QuoteBook::Load(prefs, table);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].level, 2);
    EXPECT_EQ(book[0].solvedAt, Day(3));
    EXPECT_EQ(book[1].level, 3);
}

TEST_F(QuoteBookTest, LevelsDoneBeforeTheBookShowFromTheTableUndatedAfterTheKeptOnes) {
    prefs.SetInt("Completed_Puzzle_1", 1);
    prefs.SetInt("Completed_Puzzle_3", 1);
    prefs.SetInt("Completed_Puzzle_2", 0);
    QuoteBook::RecordSolve(prefs, CrosticData::FromPuzzleRow(table[0], 1), Day(5));
    const std::vector<QuoteBookEntry> book = QuoteBook::Load(prefs, table);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].level, 1);
    EXPECT_TRUE(book[0].solvedAt.has_value());
    EXPECT_EQ(book[1].level, 3);
    EXPECT_FALSE(book[1].solvedAt.has_value());
    EXPECT_EQ(book[1].text, u"بنی آدم اعضای یکدیگرند / که در آفرینش ز یک گوهرند");
    EXPECT_EQ(book[1].poetOrSource, u"سعدی");
}

TEST_F(QuoteBookTest, ADamagedBookLeavesTheDoneLevelsAndAFreshSolveStartsItAgain) {
    prefs.SetInt("Completed_Puzzle_2", 1);
    for (const char* damaged : {"{not json", "{\"level\":2}", "[{\"level\":-4},{\"text\":\"x\"},7]"}) {
        SCOPED_TRACE(damaged);
        prefs.SetString(QuoteBook::KEY, damaged);
        std::vector<QuoteBookEntry> book = QuoteBook::Load(prefs, table);
        ASSERT_EQ(book.size(), 1u);
        EXPECT_EQ(book[0].level, 2);
        QuoteBook::RecordSolve(prefs, CrosticData::FromPuzzleRow(table[0], 1), Day(7));
        book = QuoteBook::Load(prefs, table);
        ASSERT_EQ(book.size(), 2u);
        EXPECT_EQ(book[0].level, 1);
    }
}

TEST_F(QuoteBookTest, SearchFoldsLettersAndFiltersByPoetAndKind) {
    for (int level = 1; level <= 3; ++level) {
        QuoteBook::RecordSolve(prefs, CrosticData::FromPuzzleRow(table[level - 1], level), Day(level));
    }
    const std::vector<QuoteBookEntry> book = QuoteBook::Load(prefs, table);
    struct Case {
        std::u16string query, poet, kind;
        std::vector<int> levels;
    };
    const std::vector<Case> cases{
        {u"", u"", u"", {3, 2, 1}},
        {u"اب", u"", u"", {1}},         // آب
        {u"ادم", u"", u"", {3}},        // آدم
        {u"آفرينش", u"", u"", {3}},     // Arabic yeh finds Persian yeh
        {u"دانا  بود", u"", u"", {2}},  // spaces fold
        {u"سعدی", u"", u"", {3}},       // the poet is searched too
        {u"دانش", u"", u"", {2}},       // and the topic
        {u"", u"فردوسی", u"", {2}},
        {u"", u"", u"ضرب المثل", {1}},  // kinds compare without spaces and
                                        // ZWNJ
        {u"", u"", u"شعر", {3, 2}},
        {u"بود", u"سعدی", u"", {}},
        {u"غغغ", u"", u"", {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        QuoteSearch search;
        search.query = c.query;
        search.poet = c.poet;
        search.kind = c.kind;
        std::vector<int> levels;
        for (const QuoteBookEntry& e : search.Apply(book)) {
            levels.push_back(e.level);
        }
        EXPECT_EQ(levels, c.levels);
    }
    EXPECT_EQ(QuoteSearch::Kinds(book), (std::vector<std::u16string>{u"شعر", u"ضرب‌المثل"}));
    EXPECT_EQ(QuoteSearch::Poets(book).size(), 3u);
}

TEST(PersianDateTest, GregorianDaysTurnIntoTheirPersianCaptions) {
    struct Case {
        int y, m, d;
        PersianDate persian;
    };
    for (const Case& c : std::vector<Case>{{2025, 3, 21, {1404, 1, 1}},
                                           {2024, 3, 20, {1403, 1, 1}},
                                           {2025, 3, 20, {1403, 12, 30}},
                                           {2026, 12, 24, {1405, 10, 3}},
                                           {2000, 1, 1, {1378, 10, 11}},
                                           {2023, 9, 23, {1402, 7, 1}}}) {
        EXPECT_EQ(PersianDate::Of(*CalendarDay::FromDate(c.y, c.m, c.d)), c.persian)
            << c.y << "-" << c.m << "-" << c.d;
    }
    LocalDateTime nowruz;
    nowruz.year = 2025;
    nowruz.month = 3;
    nowruz.day = 21;
    EXPECT_EQ(PersianDate::Caption(nowruz), u"1 فروردین 1404");
}

}  // namespace
}  // namespace crostic
