#include "progression/VerseRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "IsoDay.h"
#include "content/PuzzleLoader.h"
#include "platform/BuildSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/TempDir.h"
#include "platform/TextResources.h"
#include "progression/DailyVerse.h"

namespace crostic {

namespace {

std::vector<int> Levels(int count, int step) {
    std::vector<int> levels;
    for (int i = 1; i <= count; ++i) {
        levels.push_back(i * step);
    }
    return levels;
}

// The verse of every day from `first` to `last` as an install of the game with its own data
// folder picks it, after `progress` has written that player's records.
std::vector<int> PicksOfAnInstall(CalendarDay first, CalendarDay last,
                                  const std::function<void(PreferenceStore&)>& progress) {
    const std::filesystem::path source(CROSTIC_SOURCE_DIR);
    TempDir dir;
    PreferenceStore prefs(dir.Path() / "prefs.db");
    progress(prefs);
    TextResources resources(source / "content/resources");
    BuildSettings settings = BuildSettings::Load(source / "config/settings.json");
    PlatformServices services;
    services.preferences = &prefs;
    services.dataDirectory = dir.Path();
    services.resources = &resources;
    services.settings = &settings;
    Runtime runtime(services);
    PuzzleLoader& loader = runtime.SceneRoot().CreateChild("Loader").AddComponent<PuzzleLoader>();
    std::vector<int> picks;
    for (CalendarDay day = first; day <= last; day = day.Plus(1)) {
        picks.push_back(DailyVerse::TodayLevel(loader, day).value_or(0));
    }
    return picks;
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
    const CalendarDay first = IsoDay("2024-01-01");
    const CalendarDay last = IsoDay("2031-12-31");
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

// The verse of a day depends on the date alone: a new player and one far into the game, each in
// a data folder of their own, get the same verse every day of two years.
TEST(VerseRotationInstallTest, TwoDataFoldersPickTheSameVerseEveryDay) {
    const CalendarDay first = IsoDay("2025-01-01");
    const CalendarDay last = IsoDay("2026-12-31");
    const std::vector<int> fresh = PicksOfAnInstall(first, last, [](PreferenceStore&) {});
    const std::vector<int> played = PicksOfAnInstall(first, last, [](PreferenceStore& prefs) {
        prefs.SetInt("HighestUnlockedLevel", 120);
        for (int level = 1; level < 120; ++level) {
            prefs.SetInt("Completed_Puzzle_" + std::to_string(level), 1);
        }
        prefs.SetString("DailyVerse_Days", "2025-03-20,2025-03-21");
        prefs.SetInt("DailyVerse_Streak", 2);
        prefs.Flush();
    });
    ASSERT_EQ(fresh.size(), static_cast<size_t>(last.DaysAfter(first) + 1));
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 0), 0);
    EXPECT_EQ(fresh, played);
}

TEST_F(VerseRotationTest, OneVerseOrNone) {
    EXPECT_TRUE(VerseRotation({}).Empty());
    EXPECT_EQ(VerseRotation({}).LevelOn(IsoDay("2025-03-21")), 0);
    EXPECT_FALSE(DailyVerse::PickLevel({}, IsoDay("2025-03-21")).has_value());
    const VerseRotation one({7});
    for (const char* iso : {"0001-01-01", "2025-03-21", "2025-03-22", "9999-12-31"}) {
        EXPECT_EQ(one.LevelOn(IsoDay(iso)), 7) << iso;
        EXPECT_EQ(one.SpanStart(IsoDay(iso)), IsoDay(iso));
    }
}

}  // namespace crostic
