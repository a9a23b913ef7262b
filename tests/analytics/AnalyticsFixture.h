#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingEventService.h"
#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TempDir.h"

namespace crostic {

// Runs of the game with both reporters on a recording service and a real preference store that
// outlives the runs, so a test can play a first launch and a later one.
class AnalyticsFixture : public ::testing::Test {
  protected:
    static constexpr double STEP = 1.0 / 60.0;
    // 2026-03-20 23:59:00 UTC
    static constexpr int64_t EVENING_MS = 1774051140000;

    AnalyticsFixture() {
        prefs = std::make_unique<PreferenceStore>(dir.Path() / "prefs.db");
        services.preferences = prefs.get();
        services.dataDirectory = dir.Path();
        services.events = &events;
        utc.SetOverride(EVENING_MS);
        services.utcClock = &utc;
    }
    ~AnalyticsFixture() override { EndRun(); }

    // A new run: the scene "Menu" (or the one named) with both reporters, then one frame.
    void StartRun(bool gameOn = true, bool eventsOn = true, const std::string& scene = "Menu") {
        EndRun();
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene(scene, [gameOn, eventsOn](ScreenObject& root) {
            root.CreateChild("GameAnalytics").AddComponent<CrosticGameAnalytics>().enableAnalytics = gameOn;
            root.CreateChild("EventAnalytics").AddComponent<CrosticEventAnalytics>().enableAnalytics =
                eventsOn;
        });
        runtime->LoadSceneNow(scene);
        Frames(1);
    }
    // The app quits and the process ends.
    void EndRun() {
        if (runtime) {
            runtime->RaiseQuit();
            runtime.reset();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Frame(STEP);
        }
    }
    CrosticGameAnalytics& Game() { return *CrosticGameAnalytics::Instance.Get(); }
    CrosticEventAnalytics& Events() { return *CrosticEventAnalytics::Instance.Get(); }

    TempDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    RecordingEventService events;
    UtcClock utc;
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace crostic
