#include "analytics/OutboxEventService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

#include "analytics/Outbox.h"
#include "platform/LogCapture.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

using json = nlohmann::json;

class OutboxEventServiceTest : public ::testing::Test {
  protected:
    OutboxEventServiceTest() {
        prefs = std::make_unique<PreferenceStore>(dir.Path() / "prefs.db");
        services.preferences = prefs.get();
        utc.SetOverride(1774051140000);
        services.utcClock = &utc;
    }

    std::unique_ptr<OutboxEventService> Service(int64_t limit = OutboxEventService::DEFAULT_LIMIT,
                                                std::filesystem::path folder = {}) {
        OutboxEventService::Config config;
        config.dataDirectory = folder.empty() ? dir.Path() : folder;
        config.limit = limit;
        config.appVersion = "1.2.3";
        config.platform = "Linux";
        auto service = std::make_unique<OutboxEventService>(services, config);
        std::string error;
        EXPECT_TRUE(service->Start(error)) << error;
        return service;
    }

    // What a fresh connection finds in the outbox file, oldest first.
    std::vector<json> Stored() {
        Outbox outbox;
        std::string error;
        EXPECT_TRUE(outbox.Open(dir.Path() / OutboxEventService::OUTBOX_FILE, error)) << error;
        std::vector<json> lines;
        for (const QueuedEvent& e : outbox.Oldest(1000000)) {
            lines.push_back(json::parse(e.line));
        }
        return lines;
    }

    TempDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    UtcClock utc;
    PlatformServices services;
};

TEST_F(OutboxEventServiceTest, EveryEventIsOneLineWithTheCommonFieldsAndTypedParameters) {
    auto service = Service();
    service->SetCustomDimension(1, "Linux");
    service->Record(
        "first_letter_placed",
        {{"level", 3}, {"time_taken", 0.1f}, {"is_correct", true}, {"wrong_char", std::string("\u0628")}});
    service->Design("complete:perfect", 1.0f, {});
    service->Progression(ProgressionStatus::Complete, "Level", "3", 2);
    service->Resource(ResourceFlow::Sink, "coins", 30.0f, "hint", "spent");
    const std::vector<json> lines = Stored();
    ASSERT_EQ(lines.size(), 4u);
    const json& first = lines[0];
    EXPECT_EQ(first["reporter"], "events");
    EXPECT_EQ(first["kind"], "event");
    EXPECT_EQ(first["name"], "first_letter_placed");
    EXPECT_EQ(first["time_ms"], 1774051140000);
    EXPECT_EQ(first["app_version"], "1.2.3");
    EXPECT_EQ(first["platform"], "Linux");
    EXPECT_EQ(first["dim01"], "");
    EXPECT_EQ(first["event_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(first["install_id"], prefs->GetString("Analytics_InstallId"));
    EXPECT_EQ(first["params"], R"({"level":3,"time_taken":0.1,"is_correct":true,"wrong_char":"ب"})");
    EXPECT_EQ(lines[1]["reporter"], "game");
    EXPECT_EQ(lines[1]["dim01"], "Linux");
    EXPECT_EQ(lines[1]["params"], R"({"value":1.0})");
    EXPECT_EQ(lines[2]["params"],
              R"({"status":"Complete","progression01":"Level","progression02":"3","score":2})");
    EXPECT_EQ(lines[3]["params"],
              R"({"flow":"Sink","currency":"coins","amount":30.0,"item_type":"hint","item_id":"spent"})");
    EXPECT_NE(lines[0]["event_id"], lines[1]["event_id"]);
    EXPECT_EQ(lines[0]["run_id"], lines[3]["run_id"]);
}

TEST_F(OutboxEventServiceTest, TheInstallIdStaysAndEachRunHasItsOwnId) {
    Service()->Record("game_started", {});
    Service()->Record("game_started", {});
    const std::vector<json> lines = Stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["install_id"], lines[1]["install_id"]);
    EXPECT_NE(lines[0]["run_id"], lines[1]["run_id"]);
}

TEST_F(OutboxEventServiceTest, AnEventIsKeptTheMomentItIsRecorded) {
    auto service = Service();
    service->Record("puzzle_start", {{"level", 1}});
    // Read while the service still runs, as a crash right now would leave the file.
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(OutboxEventServiceTest, AFullOutboxDropsTheOldestAndSaysHowMany) {
    auto service = Service(10);
    for (int i = 0; i < 25; ++i) {
        service->Record("tick", {{"i", i}});
    }
    const std::vector<json> lines = Stored();
    EXPECT_LE(lines.size(), 10u);
    int dropped = 0;
    std::vector<int> kept;
    for (const json& line : lines) {
        const json params = json::parse(line["params"].get<std::string>());
        if (line["name"] == "outbox_dropped") {
            EXPECT_EQ(line["reporter"], "service");
            dropped += params["count"].get<int>();
        } else {
            kept.push_back(params["i"].get<int>());
        }
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 24);
    // Every tick is either still there or counted once as dropped, also when a report was dropped.
    EXPECT_EQ(dropped + static_cast<int>(kept.size()), 25);
    for (size_t i = 1; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], kept[i - 1] + 1) << "the oldest go first";
    }
}

TEST_F(OutboxEventServiceTest, ADamagedOutboxIsKeptAsideAndANewOneTakesTheEvents) {
    LogCapture log;
    std::ofstream(dir.Path() / OutboxEventService::OUTBOX_FILE) << std::string(8192, 'x');
    auto service = Service();
    service->Record("game_started", {});
    EXPECT_TRUE(service->UsesOutbox());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Analytics] Init failed: file is not a database; the damaged outbox is kept as "
                        "analytics-outbox.db.damaged-1"),
              1);
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "analytics-outbox.db.damaged-1"), 8192u);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(OutboxEventServiceTest, AnOutboxThatCannotOpenLogsOnceAndEventsWaitInABoundedMemoryQueue) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path&)> prepare;
    };
    const std::vector<Case> cases = {
        {"folder missing", [](const std::filesystem::path& folder) { return folder / "absent" / "deeper"; }},
        {"folder is a file",
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / "plain") << "x";
             return folder / "plain";
         }},
        {"read-only folder",
         [](const std::filesystem::path& folder) {
             chmod(folder.c_str(), 0500);
             return folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only folder" && geteuid() == 0) {
            continue;  // root writes anywhere
        }
        TempDir folder;
        LogCapture log;
        auto service = Service(5, c.prepare(folder.Path()));
        for (int i = 0; i < 30; ++i) {
            service->Record("tick", {{"i", i}});
        }
        EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Init failed: "), 1);
        EXPECT_FALSE(service->UsesOutbox());
        EXPECT_EQ(service->MemoryWaiting(), 5);
        // Each tick is waiting or counted by a waiting report.
        int64_t accounted = 0;
        for (const QueuedEvent& e : service->MemoryOldest()) {
            EXPECT_EQ(e.carries > 0, e.line.find("\"outbox_dropped\"") != std::string::npos);
            accounted += e.Lost();
        }
        EXPECT_EQ(accounted, 30);
        chmod(folder.Path().c_str(), 0700);
    }
}

TEST_F(OutboxEventServiceTest, NothingIsRecordedBeforeStartAndStartingTwiceKeepsTheRun) {
    OutboxEventService::Config config;
    config.dataDirectory = dir.Path();
    OutboxEventService service(services, config);
    service.Record("early", {});
    std::string error;
    ASSERT_TRUE(service.Start(error));
    service.Record("one", {});
    ASSERT_TRUE(service.Start(error));
    service.Record("two", {});
    const std::vector<json> lines = Stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["run_id"], lines[1]["run_id"]);
}

// The game's own service opens its outbox after the first frame: what the start records waits in
// memory until then and goes in first, whether the run goes on or ends before its second frame.
TEST_F(OutboxEventServiceTest, AnOutboxLeftForLaterTakesTheEventsRecordedBeforeItOpened) {
    struct Case {
        const char* name;
        bool pumped;
    };
    for (const Case& c : {Case{"pumped after the first frame", true}, Case{"ended before it", false}}) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        OutboxEventService::Config config;
        config.dataDirectory = folder.Path();
        config.openOutboxAtPump = true;
        auto service = std::make_unique<OutboxEventService>(services, config);
        std::string error;
        ASSERT_TRUE(service->Start(error)) << error;
        service->Record("first", {});
        service->Record("second", {});
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / OutboxEventService::OUTBOX_FILE));
        EXPECT_EQ(service->MemoryWaiting(), 2);
        if (c.pumped) {
            service->Pump();
            EXPECT_TRUE(service->UsesOutbox());
            EXPECT_EQ(service->MemoryWaiting(), 0);
            service->Record("third", {});
        } else {
            service.reset();
        }
        Outbox outbox;
        ASSERT_TRUE(outbox.Open(folder.Path() / OutboxEventService::OUTBOX_FILE, error)) << error;
        std::vector<std::string> names;
        for (const QueuedEvent& e : outbox.Oldest(100)) {
            names.push_back(json::parse(e.line)["name"]);
        }
        const std::vector<std::string> expected = c.pumped
                                                      ? std::vector<std::string>{"first", "second", "third"}
                                                      : std::vector<std::string>{"first", "second"};
        EXPECT_EQ(names, expected);
    }
}

}  // namespace
}  // namespace crostic
