#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analytics/RecordingEventService.h"
#include "platform/Button.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "progression/GameFixture.h"
#include "progression/TutorialReplay.h"
#include "scenes/AnalyticsReporters.h"
#include "scenes/TutorialScene.h"

namespace crostic {
namespace {

// The tutorial's way out, the first time and as "How to play" from the menu. The player has no
// "TutorialDone" mark here, so what the way out stores shows.
class TutorialReplayTest : public GameFixture {
  protected:
    TutorialReplayTest() {
        services.events = &events;
        runtime->RegisterScene("Menu", [](ScreenObject&) {});
        runtime->RegisterScene("Game", [](ScreenObject&) {});
        runtime->RegisterScene("Tutorial", [](ScreenObject& root) {
            AddAnalyticsReporters(root);
            BuildTutorialScene(root);
        });
    }
    bool SkipReported() const {
        return std::any_of(events.entries.begin(), events.entries.end(), [](const auto& entry) {
            const EventValue* button = entry.Field("button");
            return entry.name == "ui_button_clicked" && button != nullptr &&
                   std::get_if<std::string>(button) != nullptr &&
                   std::get<std::string>(*button) == "TutorialSkipped_UI";
        });
    }
    RecordingEventService events;
};

TEST_F(TutorialReplayTest, OnlyTheFirstLessonIsMarkedDoneAndReportedSkippedAReplayGoesBack) {
    const struct {
        bool replay;
        const char* sceneAfter;
        bool markedAndReported;
    } cases[] = {{false, "Game", true}, {true, "Menu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replay ? "replay" : "first time");
        prefs->DeleteKey("TutorialDone");
        events.entries.clear();
        if (c.replay) {
            TutorialReplay::Begin("Menu", 0, nullptr);
            EXPECT_TRUE(TutorialReplay::Active());
        } else {
            runtime->LoadScene("Tutorial");
        }
        Frames(30);
        ASSERT_EQ(runtime->ActiveSceneName(), "Tutorial");
        ScreenObject* exit = runtime->FindObject("ExitButton");
        ASSERT_NE(exit, nullptr);
        exit->GetComponent<Button>()->Click();
        Frames(2);
        EXPECT_EQ(runtime->ActiveSceneName(), c.sceneAfter);
        EXPECT_EQ(prefs->HasKey("TutorialDone"), c.markedAndReported);
        EXPECT_EQ(SkipReported(), c.markedAndReported);
        EXPECT_FALSE(TutorialReplay::Active());
    }
}

}  // namespace
}  // namespace crostic
