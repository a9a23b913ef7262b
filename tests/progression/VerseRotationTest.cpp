#include "progression/VerseRotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "progression/DailyVerse.h"

namespace crostic {

namespace {

CalendarDay Day(const char* iso) {
    const std::optional<CalendarDay> day = CalendarDay::ParseIso(iso);
    EXPECT_TRUE(day.has_value()) << iso;
    return day.value_or(CalendarDay());
}

std::vector<int> Levels(int count, int step) {
    std::vector<int> levels;
    for (int i = 1; i <= count; ++i) {
        levels.push_back(i * step);
    }
    return levels;
}

// Reads the shipped content's tables.
class VerseRotationTest : public GameFixture {
  protected:
    VerseRotationTest() {
        resources =
            std::make_unique<TextResources>(std::filesystem::path(CROSTIC_SOURCE_DIR) / "content/resources");
        services.resources = resources.get();
    }
};

}  // namespace

// Eight years of days for verse lists of several lengths (the verses fixture's four, the shipped
// content's): each span plays every verse once, no verse falls on two days in a row, spans are
// shuffled apart, and a day gets the same verse from a rotation built anew.
TEST_F(VerseRotationTest, EveryVerseOncePerSpanNeverOnNeighbouringDays) {
    const std::vector<int> shipped = DailyVerse::ShippedVerseLevels("Main");
    ASSERT_GT(shipped.size(), 100u);
    const std::vector<std::vector<int>> lists = {{4, 9},        {1, 3, 5},      {1, 3, 5, 6}, Levels(7, 1),
                                                 Levels(31, 3), Levels(175, 2), shipped};
    const CalendarDay first = Day("2024-01-01");
    const CalendarDay last = Day("2031-12-31");
    for (const std::vector<int>& verses : lists) {
        SCOPED_TRACE(verses.size());
        const VerseRotation rotation(verses);
        const std::set<int> all(verses.begin(), verses.end());
        std::map<CalendarDay, std::vector<int>> spans;
        int previous = 0;
        for (CalendarDay day = first; day <= last; day = day.Plus(1)) {
            const int level = rotation.LevelOn(day);
            ASSERT_EQ(all.count(level), 1u) << day.ToIso();
            ASSERT_NE(level, previous) << day.ToIso();
            ASSERT_EQ(VerseRotation(verses).LevelOn(day), level) << day.ToIso();
            spans[rotation.SpanStart(day)].push_back(level);
            previous = level;
        }
        std::set<std::vector<int>> orders;
        size_t fullSpans = 0;
        for (const auto& [start, levels] : spans) {
            ASSERT_LE(levels.size(), verses.size()) << start.ToIso();
            if (start < first || start.Plus(static_cast<int64_t>(verses.size()) - 1) > last) {
                continue;
            }
            ASSERT_EQ(levels.size(), verses.size()) << start.ToIso();
            EXPECT_EQ(std::set<int>(levels.begin(), levels.end()), all) << start.ToIso();
            orders.insert(levels);
            ++fullSpans;
        }
        ASSERT_GT(fullSpans, 1u);
        // Two verses can only alternate; more are shuffled afresh span after span, and a long
        // list never plays two spans in the same order.
        if (verses.size() >= 30) {
            EXPECT_EQ(orders.size(), fullSpans);
        } else if (verses.size() > 2) {
            EXPECT_GT(orders.size(), 1u);
        }
    }
}

TEST_F(VerseRotationTest, OneVerseOrNone) {
    EXPECT_TRUE(VerseRotation({}).Empty());
    EXPECT_EQ(VerseRotation({}).LevelOn(Day("2025-03-21")), 0);
    EXPECT_FALSE(DailyVerse::PickLevel({}, Day("2025-03-21")).has_value());
    const VerseRotation one({7});
    for (const char* iso : {"0001-01-01", "2025-03-21", "2025-03-22", "9999-12-31"}) {
        EXPECT_EQ(one.LevelOn(Day(iso)), 7) << iso;
        EXPECT_EQ(one.SpanStart(Day(iso)), Day(iso));
    }
}

}  // namespace crostic
