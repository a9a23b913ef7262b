#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScenarioExport.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

using json = nlohmann::ordered_json;

struct Expected {
    const char* source;  // "events", or "game." and the kind of the game reporter's event
    const char* name;
    const char* params;  // name:type of each parameter, in order
};

// What the road of the scenario must leave in the outbox, in order.
const std::vector<Expected> ROAD = {
    {"events", "onboarding_first_launch", "status:string auto_detected:int"},
    {"events", "game_started",
     "app_platform:string device_model:string osVersion:string screen_res:string client_session_id:string "
     "is_first_launch:bool"},
    {"game.design", "session_start", "session_id:int is_first_launch:bool"},
    {"events", "coins_earned", "amount:int source:string level:int current_balance:int"},
    {"events", "coin_balance_changed", "change:int type:string new_balance:int"},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"game.design", "ui_button_click", "button:string"},
    {"game.design", "ui:click:Settings Panel Opened", ""},
    {"events", "settings_changed", "setting_name:string new_value:string"},
    {"game.design", "ui_button_click", "button:string"},
    {"game.design", "ui:click:Vibration Status Changed to False", ""},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"game.design", "ui_button_click", "button:string"},
    {"game.design", "ui:click:Settings Panel Closed", ""},
    {"game.design", "ad_watched", "reward:string level:int"},
    {"events", "ad_watched", "placement:string reward_type:string reward_amount:int level:int"},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"game.design", "ui_button_click", "button:string"},
    {"game.design", "ui:click:Shop Panel Opened", ""},
    {"events", "iap_completed", "product_id:string price:float coins_received:int level:int"},
    {"events", "coins_earned", "amount:int source:string level:int current_balance:int"},
    {"events", "coin_balance_changed", "change:int type:string new_balance:int"},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"game.progression", "progression", "status:string progression01:string progression02:string"},
    {"game.design", "puzzle_start", "level:int"},
    {"events", "ui_button_clicked", "button:string screen:string level:int"},
    {"events", "puzzle_start", "level:int category:string client_session_id:string"},
    {"game.progression", "progression", "status:string progression01:string progression02:string"},
    {"game.design", "puzzle_start", "level:int"},
    {"events", "first_letter_placed", "level:int time_taken:float is_correct:bool"},
    {"events", "incorrect_letter", "level:int wrong_char:string correct_char:string position:int"},
    {"events", "trivia_answered",
     "level:int trivia_index:int time_to_solve:float used_hint:bool errors_made:int"},
    {"events", "puzzle_completed",
     "level:int category:string stars:int completion_time:float errors:int hints_used:int "
     "trivia_solved_count:int is_perfect:bool"},
    {"events", "progression_level_unlocked", "level:int"},
    {"game.progression", "progression", "status:string progression01:string progression02:string score:int"},
    {"game.design", "puzzle_complete",
     "level:int stars:int time_sec:int errors:int hints_used:int perfect_solve:bool time_category:string"},
    {"game.design", "metric:puzzle_time_sec", "value:int"},
    {"game.design", "metric:puzzle_errors", "value:int"},
    {"game.design", "metric:puzzle_hints", "value:int"},
    {"game.design", "metric:puzzle_stars", "value:int"},
    {"game.design", "complete:perfect", "value:float"},
    {"game.design", "complete:stars_2", ""},
    {"game.design", "complete:level_1", ""},
    {"game.progression", "progression", "status:string progression01:string progression02:string score:int"},
    {"game.resource", "resource", "flow:string currency:string amount:float item_type:string item_id:string"},
    {"game.design", "hint_used", "hint_type:string cost_coins:int time_from_puzzle_start:int level:int"},
    {"game.design", "hint:RandomHint", ""},
    {"game.design", "metric:hint_used_count", "value:int"},
    {"game.design", "metric:hint_cost_total", "value:int"},
    {"events", "coins_spent_detailed",
     "amount:int item_type:string item_name:string level:int current_balance:int"},
    {"events", "coin_balance_changed", "change:int type:string new_balance:int"},
    {"events", "coins_earned", "amount:int source:string level:int current_balance:int"},
    {"events", "coin_balance_changed", "change:int type:string new_balance:int"},
    {"game.resource", "resource", "flow:string currency:string amount:float item_type:string item_id:string"},
    {"game.design", "coins_earned", "amount:int source:string"},
    {"events", "puzzle_start", "level:int category:string client_session_id:string"},
    {"game.progression", "progression", "status:string progression01:string progression02:string"},
    {"game.design", "puzzle_start", "level:int"},
    {"events", "first_letter_placed", "level:int time_taken:float is_correct:bool"},
    {"events", "puzzle_completed",
     "level:int category:string stars:int completion_time:float errors:int hints_used:int "
     "trivia_solved_count:int is_perfect:bool"},
    {"events", "progression_level_unlocked", "level:int"},
    {"game.progression", "progression", "status:string progression01:string progression02:string score:int"},
    {"game.design", "puzzle_complete",
     "level:int stars:int time_sec:int errors:int hints_used:int perfect_solve:bool time_category:string"},
    {"game.design", "metric:puzzle_time_sec", "value:int"},
    {"game.design", "metric:puzzle_errors", "value:int"},
    {"game.design", "metric:puzzle_hints", "value:int"},
    {"game.design", "metric:puzzle_stars", "value:int"},
    {"game.design", "complete:perfect", "value:float"},
    {"game.design", "complete:stars_3", ""},
    {"game.design", "complete:level_2", ""},
    {"game.progression", "progression", "status:string progression01:string progression02:string score:int"},
    {"events", "coins_earned", "amount:int source:string level:int current_balance:int"},
    {"events", "coin_balance_changed", "change:int type:string new_balance:int"},
    {"game.resource", "resource", "flow:string currency:string amount:float item_type:string item_id:string"},
    {"game.design", "coins_earned", "amount:int source:string"},
    {"game.design", "session_end",
     "session_id:int active_playtime_min:float session_max_level:int levels_completed:int total_hints:int "
     "total_errors:int lifetime_highest_level:int"},
    {"game.design", "metric:session_playtime_min", "value:float"},
    {"game.design", "metric:session_max_level", "value:int"},
    {"game.design", "metric:lifetime_highest_level", "value:int"},
    {"events", "session_end", "session_duration:int levels_completed_session:int highest_level_lifetime:int"},
};

std::string TypeOf(const json& value) {
    if (value.is_boolean()) {
        return "bool";
    }
    if (value.is_number_integer()) {
        return "int";
    }
    if (value.is_number_float()) {
        return "float";
    }
    return value.is_string() ? "string" : "other";
}

class ScenarioExportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        data = new TempDir();
        ScenarioExport run = ScenarioExport::Play(data->Path(), "tests/fixtures/three",
                                                  "tests/analytics/scenario/analytics_road.txt");
        exitCode = run.exitCode;
        *lines = std::move(run.lines);
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }

    static json Params(const json& line) { return json::parse(line["params"].get<std::string>()); }
    static std::vector<json> Named(const std::string& name) {
        std::vector<json> found;
        for (const json& line : *lines) {
            if (line["name"] == name && line["reporter"] == "events") {
                found.push_back(Params(line));
            }
        }
        return found;
    }

    static inline TempDir* data = nullptr;
    static inline int exitCode = -1;
    static inline std::unique_ptr<std::vector<json>> lines = std::make_unique<std::vector<json>>();
};

TEST_F(ScenarioExportTest, TheRoadLeavesEveryEventWithItsNamesAndTypesInOrder) {
    ASSERT_EQ(exitCode, 0) << "the scenario failed; see " << data->Path() / "run.log";
    std::vector<std::string> got;
    std::vector<std::string> want;
    for (const json& line : *lines) {
        const std::string reporter = line["reporter"];
        const json params = Params(line);
        std::string types;
        for (const auto& [key, value] : params.items()) {
            types += (types.empty() ? "" : " ") + key + ":" + TypeOf(value);
        }
        got.push_back((reporter == "events" ? reporter : reporter + "." + line["kind"].get<std::string>()) +
                      " " + line["name"].get<std::string>() + " (" + types + ")");
    }
    for (const Expected& e : ROAD) {
        want.push_back(std::string(e.source) + " " + e.name + " (" + e.params + ")");
    }
    EXPECT_EQ(got, want);
}

TEST_F(ScenarioExportTest, TheRoadsValuesAreThePlayersAndOneInstallAndRunCarryThemAll) {
    ASSERT_FALSE(lines->empty());
    std::set<std::string> eventIds;
    for (const json& line : *lines) {
        eventIds.insert(line["event_id"].get<std::string>());
        EXPECT_EQ(line["install_id"], lines->front()["install_id"]);
        EXPECT_EQ(line["run_id"], lines->front()["run_id"]);
    }
    EXPECT_EQ(eventIds.size(), lines->size());

    std::vector<std::string> sources;
    for (const json& earned : Named("coins_earned")) {
        sources.push_back(earned["source"]);
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"DailyReward", "IAP_CoinPack1", "LevelReward_2Star",
                                                 "LevelReward_3Star"}));
    EXPECT_EQ(Named("coins_earned")[0]["current_balance"], 125);
    EXPECT_EQ(Named("settings_changed").at(0)["new_value"], "False");
    EXPECT_EQ(Named("incorrect_letter").at(0)["wrong_char"], "\u0645");
    EXPECT_EQ(Named("coins_spent_detailed").at(0)["current_balance"], 270);
    EXPECT_EQ(Named("iap_completed").at(0)["coins_received"], 150);
    EXPECT_EQ(Named("iap_completed").at(0)["price"], 10000.0);
    EXPECT_EQ(Named("ad_watched").at(0)["placement"], "Menu");
    EXPECT_EQ(Named("ad_watched").at(0)["reward_amount"], 25);
    EXPECT_EQ(Named("progression_level_unlocked").at(1)["level"], 3);
    EXPECT_EQ(Named("puzzle_completed").at(0)["errors"], 1);
    EXPECT_EQ(Named("session_end").at(0)["levels_completed_session"], 2);
    // Each level's clock starts when the player opens it (from the map, then by Next), not when the
    // app or the game screen started: the road spends well over 20 s before its first level.
    std::vector<int> started;
    for (const json& start : Named("puzzle_start")) {
        started.push_back(start["level"]);
    }
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    ASSERT_EQ(Named("first_letter_placed").size(), 2u);
    for (const json& first : Named("first_letter_placed")) {
        EXPECT_LT(first["time_taken"].get<double>(), 5.0) << first.dump();
    }
    EXPECT_TRUE(Named("focus_mode_detected").empty());
    std::vector<std::string> buttons;
    for (const json& click : Named("ui_button_clicked")) {
        buttons.push_back(click["button"].get<std::string>() + "@" + click["screen"].get<std::string>());
    }
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"OpenSettings@Menu", "CloseSettings@SettingsMenu", "OpenShop@Menu",
                                        "StartTutorial@MainMenu", "TutorialSkipped_UI@TutorialScene",
                                        "LoadLevel_1@LevelSelect"}));
}

}  // namespace
}  // namespace crostic
