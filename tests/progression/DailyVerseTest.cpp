#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <set>

#include "GameFixture.h"
#include "IsoDay.h"
#include "platform/BuildSettings.h"
#include "platform/LocalClock.h"
#include "platform/TempDir.h"
#include "progression/CalendarDay.h"
#include "progression/DailyStreak.h"
#include "progression/DailyVerse.h"
#include "progression/PersianDate.h"

namespace crostic {

TEST(CalendarDayTest, DatesRoundTripWithTheirWeekdays) {
    struct Case {
        const char* iso;
        int64_t number;
        int weekDay;  // 0 = Saturday
    };
    const Case cases[] = {
        {"1970-01-01", 0, 5},     {"2000-02-29", 11016, 3},   {"2024-12-31", 20088, 3},
        {"2025-03-21", 20168, 6}, {"0001-01-01", -719162, 2}, {"9999-12-31", 2932896, 6},
        {"1969-12-31", -1, 4},
    };
    for (const Case& c : cases) {
        const CalendarDay day = IsoDay(c.iso);
        EXPECT_EQ(day.Number(), c.number) << c.iso;
        EXPECT_EQ(day.ToIso(), c.iso);
        EXPECT_EQ(day.WeekDay(), c.weekDay) << c.iso;
    }
}

TEST(CalendarDayTest, StepsAcrossMonthsYearsAndLeapDaysAndStopsAtItsEnds) {
    EXPECT_EQ(IsoDay("2024-02-28").Plus(1).ToIso(), "2024-02-29");
    EXPECT_EQ(IsoDay("2023-02-28").Plus(1).ToIso(), "2023-03-01");
    EXPECT_EQ(IsoDay("2025-01-01").Plus(-1).ToIso(), "2024-12-31");
    EXPECT_EQ(IsoDay("2025-03-21").Plus(366).ToIso(), "2026-03-22");
    EXPECT_EQ(IsoDay("2025-03-22").DaysAfter(IsoDay("2025-03-21")), 1);
    EXPECT_EQ(IsoDay("9999-12-30").Plus(INT64_MAX).ToIso(), "9999-12-31");
    EXPECT_EQ(IsoDay("0001-01-02").Plus(INT64_MIN).ToIso(), "0001-01-01");
    for (const char* bad :
         {"2025-02-29", "2025-13-01", "2025-00-10", "2025-03-21T10:00", "0000-01-01", "", "x"}) {
        EXPECT_FALSE(CalendarDay::ParseIso(bad).has_value()) << bad;
    }
    EXPECT_FALSE(CalendarDay::FromDate(10000, 1, 1).has_value());
    LocalDateTime evening{2025, 3, 21, 23, 59, 59};
    EXPECT_EQ(CalendarDay::Of(evening).ToIso(), "2025-03-21");
}

// Dates whose Persian form is on record: Nowruz of several years, the revolution's 22 Bahman, the
// Yalda night, the last day of leap and common years, and the turn to the 30-day months.
TEST(PersianDateTest, KnownDates) {
    struct Case {
        const char* gregorian;
        PersianDate persian;
    };
    const Case cases[] = {
        {"1921-03-21", {1300, 1, 1}},   {"1979-02-11", {1357, 11, 22}}, {"2016-03-20", {1395, 1, 1}},
        {"2017-03-20", {1395, 12, 30}}, {"2017-03-21", {1396, 1, 1}},   {"2024-03-20", {1403, 1, 1}},
        {"2024-12-20", {1403, 9, 30}},  {"2025-03-20", {1403, 12, 30}}, {"2025-03-21", {1404, 1, 1}},
        {"2026-03-20", {1404, 12, 29}}, {"2025-09-22", {1404, 6, 31}},  {"2025-09-23", {1404, 7, 1}},
        {"2026-12-24", {1405, 10, 3}},  {"2025-01-01", {1403, 10, 12}},
    };
    for (const Case& c : cases) {
        const std::optional<PersianDate> date = PersianDate::Of(IsoDay(c.gregorian));
        ASSERT_TRUE(date.has_value()) << c.gregorian;
        EXPECT_EQ(*date, c.persian) << c.gregorian << " gave " << date->year << "/" << date->month << "/"
                                    << date->day;
    }
    EXPECT_TRUE(PersianDate::IsLeapYear(1403));
    EXPECT_FALSE(PersianDate::IsLeapYear(1404));
    EXPECT_FALSE(PersianDate::Of(IsoDay("0500-01-01")).has_value());
    EXPECT_EQ(PersianDate::MonthName(10), u"دی");
    EXPECT_TRUE(PersianDate::MonthName(13).empty());
    EXPECT_EQ(PersianDate::WeekDayName(IsoDay("2026-12-24").WeekDay()), u"پنج‌شنبه");
}

// Every day of a long stretch maps to the next Persian day: no gap, no repeat, months of the
// right lengths.
TEST(PersianDateTest, ConsecutiveDaysNeverSkipOrRepeat) {
    CalendarDay day = IsoDay("1990-01-01");
    PersianDate previous = *PersianDate::Of(day);
    for (int i = 0; i < 365 * 60; ++i) {
        day = day.Plus(1);
        const PersianDate next = *PersianDate::Of(day);
        const bool sameMonth =
            next.year == previous.year && next.month == previous.month && next.day == previous.day + 1;
        const int length = previous.month <= 6                      ? 31
                           : previous.month <= 11                   ? 30
                           : PersianDate::IsLeapYear(previous.year) ? 30
                                                                    : 29;
        const bool newMonth =
            next.day == 1 && previous.day == length &&
            (previous.month == 12 ? next.year == previous.year + 1 && next.month == 1
                                  : next.year == previous.year && next.month == previous.month + 1);
        ASSERT_TRUE(sameMonth || newMonth) << day.ToIso();
        previous = next;
    }
}

class DailyStreakTest : public GameFixture {};

TEST_F(DailyStreakTest, ARunGrowsOncePerDayAndBreaksAfterAMissedDay) {
    DailyStreak streak(*prefs);
    EXPECT_EQ(streak.Current(IsoDay("2025-03-20")), 0);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-03-20")), 1);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-03-20")), 1);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-03-21")), 2);
    // The day after a solve the run still stands, a day later it is gone.
    EXPECT_EQ(streak.Current(IsoDay("2025-03-22")), 2);
    EXPECT_EQ(streak.Current(IsoDay("2025-03-23")), 0);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-03-23")), 1);
    EXPECT_TRUE(streak.SolvedOn(IsoDay("2025-03-20")));
    EXPECT_FALSE(streak.SolvedOn(IsoDay("2025-03-22")));
    EXPECT_EQ(prefs->GetString(DailyStreak::DAYS_KEY), "2025-03-20,2025-03-21,2025-03-23");
    // Kept across a restart: it is all in the store.
    DailyStreak again(*prefs);
    EXPECT_EQ(again.Current(IsoDay("2025-03-24")), 1);
}

TEST_F(DailyStreakTest, KeepsRecentDaysOnlyAndSurvivesDamagedValues) {
    DailyStreak streak(*prefs);
    CalendarDay day = IsoDay("2025-01-01");
    for (size_t i = 0; i < DailyStreak::KEPT_DAYS + 10; ++i, day = day.Plus(1)) {
        streak.RecordSolve(day);
    }
    EXPECT_EQ(streak.Current(day), static_cast<int>(DailyStreak::KEPT_DAYS + 10));
    EXPECT_FALSE(streak.SolvedOn(IsoDay("2025-01-01")));
    EXPECT_TRUE(streak.SolvedOn(day.Plus(-1)));

    prefs->SetString(DailyStreak::DAYS_KEY, "garbage,,2025-05-02,2025-05-01,2025-05-02");
    prefs->SetInt(DailyStreak::STREAK_KEY, -7);
    EXPECT_EQ(streak.Current(IsoDay("2025-05-02")), 1);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-05-03")), 2);
    EXPECT_EQ(prefs->GetString(DailyStreak::DAYS_KEY), "2025-05-01,2025-05-02,2025-05-03");

    prefs->SetInt(DailyStreak::STREAK_KEY, INT_MAX);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-05-04")), INT_MAX);
}

TEST_F(DailyStreakTest, AClockSetBackStartsANewRunFromThatDay) {
    DailyStreak streak(*prefs);
    streak.RecordSolve(IsoDay("2025-06-10"));
    streak.RecordSolve(IsoDay("2025-06-11"));
    EXPECT_EQ(streak.Current(IsoDay("2025-06-01")), 2);
    EXPECT_EQ(streak.RecordSolve(IsoDay("2025-06-01")), 1);
    EXPECT_EQ(streak.LastSolved(), IsoDay("2025-06-01"));
    EXPECT_FALSE(streak.SolvedOn(IsoDay("2025-06-11")));
}

TEST(DailyVerseTest, OnlyVersesArePickedTheSameWayForADay) {
    auto row = [](const char16_t* kind) {
        PuzzleRow r;
        r.phrase = u"آب";
        r.wordType = std::u16string(kind);
        return r;
    };
    const std::vector<PuzzleRow> rows = {
        row(u"شعر"), row(u"ضرب‌المثل"), row(u" شعر "), row(u"نثر"), row(u"آهنگ"), row(u"شعر"),
        PuzzleRow{}};
    const std::vector<int> verses = DailyVerse::VerseLevels(rows);
    EXPECT_EQ(verses, (std::vector<int>{1, 3, 6}));
    EXPECT_FALSE(DailyVerse::PickLevel({}, IsoDay("2025-03-21")).has_value());

    std::vector<int> many;
    for (int level = 1; level <= 175; ++level) {
        many.push_back(level * 2);
    }
    std::set<int> picked;
    CalendarDay day = IsoDay("2025-03-01");
    for (int i = 0; i < 30; ++i, day = day.Plus(1)) {
        const std::optional<int> level = DailyVerse::PickLevel(many, day);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level, DailyVerse::PickLevel(many, day));
        EXPECT_EQ(*level % 2, 0);
        picked.insert(*level);
    }
    // A month of days does not keep to a few verses.
    EXPECT_GE(picked.size(), 20u);
}

TEST(DailyVerseTest, RewardGrowsWithTheRunUpToItsMost) {
    const DailyVerse::RewardSettings standard;
    struct Case {
        int streak;
        int coins;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 20}, Case{2, 25}, Case{6, 45}, Case{7, 50}, Case{8, 50}, Case{INT_MAX, 50}}) {
        EXPECT_EQ(DailyVerse::Reward(c.streak, standard), c.coins) << c.streak;
    }
    EXPECT_EQ(DailyVerse::Reward(3, {10, INT_MAX, INT_MAX}), INT_MAX);
    EXPECT_EQ(DailyVerse::Reward(3, {-100, 5, 50}), 0);
    EXPECT_EQ(DailyVerse::Reward(3, {20, 5, -1}), 0);
}

TEST(DailyVerseTest, RewardSettingsComeFromTheBuild) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "settings.json";
    std::ofstream(file)
        << R"({"dailyVerseCoins": 30, "dailyVerseStreakCoins": "many", "dailyVerseMaxCoins": 90})";
    const BuildSettings settings = BuildSettings::Load(file);
    const DailyVerse::RewardSettings read = DailyVerse::RewardSettings::From(&settings);
    EXPECT_EQ(read.coins, 30);
    EXPECT_EQ(read.streakCoins, DailyVerse::DEFAULT_STREAK_COINS);
    EXPECT_EQ(read.maxCoins, 90);
    const DailyVerse::RewardSettings none = DailyVerse::RewardSettings::From(nullptr);
    EXPECT_EQ(none.coins, DailyVerse::DEFAULT_COINS);
}

class DailyVerseWinTest : public GameFixture {
  protected:
    DailyVerseWinTest() { services.localClock = &clock; }
    void SetDate(const char* iso) { clock.SetOverride(LocalDateTime::ParseIso(iso)); }
    LocalClock clock;
};

TEST_F(DailyVerseWinTest, AWinKeepsTheVerseAndTheRunAndPaysOncePerDay) {
    CrosticData puzzle;
    puzzle.level = 4;
    puzzle.fullSentence = u"آب دریا / باد";
    puzzle.poetOrSource = u"فردوسی";
    SetDate("2025-03-21T09:00:00");
    const DailyVerse::Win first = DailyVerse::RecordWin(puzzle);
    EXPECT_EQ(first.streak, 1);
    EXPECT_EQ(first.coins, 20);
    EXPECT_EQ(prefs->GetString(DailyVerse::QUOTE_KEY), "آب دریا / باد");
    EXPECT_EQ(prefs->GetString(DailyVerse::POET_KEY), "فردوسی");
    const DailyVerse::Win again = DailyVerse::RecordWin(puzzle);
    EXPECT_EQ(again.streak, 1);
    EXPECT_EQ(again.coins, 0);
    SetDate("2025-03-22T23:59:00");
    EXPECT_EQ(DailyVerse::RecordWin(puzzle).coins, 25);
}

}  // namespace crostic
