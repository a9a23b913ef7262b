#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioExport.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

using json = nlohmann::ordered_json;

// The verse of the day is no level of the map: every event of its board names level 0, and its
// win unlocks nothing.
TEST(DailyVerseAnalyticsTest, TheDailyBoardReportsLevelZeroAndUnlocksNothing) {
    TempDir folder;
    const ScenarioExport run = ScenarioExport::Play(folder.Path(), "tests/fixtures/verses",
                                                    "tests/analytics/scenario/daily_verse_road.txt");
    ASSERT_EQ(run.exitCode, 0) << "the scenario failed; see " << folder.Path() / "run.log";
    std::vector<std::string> levelled;
    std::vector<std::string> unlocked;
    int completed = 0;
    for (const json& line : run.lines) {
        const std::string name = line["name"];
        const json params = json::parse(line["params"].get<std::string>());
        if (name == "progression_level_unlocked" || name == "level_unlocked") {
            unlocked.push_back(name);
        }
        if (name == "puzzle_start" || name == "puzzle_completed" || name == "puzzle_complete" ||
            name == "first_letter_placed") {
            completed += name == "puzzle_completed" || name == "puzzle_complete" ? 1 : 0;
            if (params.value("level", -1) != 0) {
                levelled.push_back(name + " " + params.dump());
            }
        }
        if (name == "progression" && params.contains("progression02")) {
            EXPECT_EQ(params["progression02"], "0") << params.dump();
        }
        if (name == "coins_earned" && line["reporter"] == "events") {
            EXPECT_EQ(params["source"], "DailyVerse");
            EXPECT_EQ(params["amount"], 20);
        }
    }
    EXPECT_EQ(completed, 2) << "one completion from each reporter";
    EXPECT_TRUE(levelled.empty()) << levelled.front();
    EXPECT_TRUE(unlocked.empty()) << unlocked.front();
}

}  // namespace
}  // namespace crostic
