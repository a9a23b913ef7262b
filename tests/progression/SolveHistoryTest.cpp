#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/PreferenceStore.h"
#include "platform/TempDir.h"
#include "progression/SolveHistory.h"

namespace crostic {
namespace {

using Solves = std::vector<SolveHistory::Solve>;

TEST(SolveHistoryTest, ReadsWhatItWritesAndLeavesOutDamagedPairs) {
    const struct {
        const char* text;
        Solves expected;
    } cases[] = {
        {"", {}},
        {"3:45,4:61", {{3, 45}, {4, 61}}},
        {"3:45,x:2,5:,:7,0:9,6:-1,7:12s,8:20", {{3, 45}, {8, 20}}},
        // A level listed twice keeps its later time, at the later place.
        {"3:45,4:61,3:30", {{4, 61}, {3, 30}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SolveHistory::Parse(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(SolveHistory::Format({{3, 45}, {4, 61}}), "3:45,4:61");
    EXPECT_EQ(SolveHistory::Parse(SolveHistory::Format({{12, 0}, {1, 359999}})),
              (Solves{{12, 0}, {1, 359999}}));
}

TEST(SolveHistoryTest, KeepsTheLastThirtyLevelsEachOnce) {
    Solves solves;
    for (int level = 1; level <= 35; ++level) {
        solves = SolveHistory::With(solves, {level, level * 10});
    }
    ASSERT_EQ(solves.size(), 30u);
    EXPECT_EQ(solves.front(), (SolveHistory::Solve{6, 60}));
    EXPECT_EQ(solves.back(), (SolveHistory::Solve{35, 350}));
    // A level won again moves to the newest place with its new time; none drops out for it.
    solves = SolveHistory::With(solves, {10, 5});
    ASSERT_EQ(solves.size(), 30u);
    EXPECT_EQ(solves.front(), (SolveHistory::Solve{6, 60}));
    EXPECT_EQ(solves.back(), (SolveHistory::Solve{10, 5}));
    EXPECT_EQ(std::count_if(solves.begin(), solves.end(), [](const auto& s) { return s.level == 10; }), 1);
}

TEST(SolveHistoryTest, MedianOfOddEvenAndNone) {
    EXPECT_EQ(SolveHistory::Median({}), 0.0);
    EXPECT_EQ(SolveHistory::Median({{1, 70}}), 70.0);
    EXPECT_EQ(SolveHistory::Median({{1, 300}, {2, 40}, {3, 90}}), 90.0);
    EXPECT_EQ(SolveHistory::Median({{1, 300}, {2, 40}, {3, 90}, {4, 61}}), 75.5);
}

TEST(SolveHistoryTest, RecordRoundsAndClampsTheWinsTime) {
    TempDir dir;
    PreferenceStore prefs(dir.Path() / "prefs.db");
    SolveHistory::Record(prefs, 2, 61.6f);
    SolveHistory::Record(prefs, 3, -4.0f);
    SolveHistory::Record(prefs, 4, std::numeric_limits<float>::quiet_NaN());
    SolveHistory::Record(prefs, 5, 1.0e9f);
    SolveHistory::Record(prefs, 6, 44.4f);
    EXPECT_EQ(prefs.GetString("Stats_SolveTimes"), "2:62,3:0,4:0,5:359999,6:44");
    EXPECT_EQ(SolveHistory::Load(prefs), (Solves{{2, 62}, {3, 0}, {4, 0}, {5, 359999}, {6, 44}}));
}

}  // namespace
}  // namespace crostic
