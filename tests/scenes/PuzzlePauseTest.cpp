#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/RecordingEventService.h"
#include "platform/BuildSettings.h"
#include "platform/ScreenObject.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/GameFixture.h"
#include "progression/LevelSelectManager.h"
#include "scenes/AnalyticsReporters.h"
#include "scenes/GameScene.h"
#include "scenes/PuzzlePause.h"

namespace crostic {
namespace {

// The real scene "Game" with its event reporter, on the one-level fixture «آب دریا / باد», the
// level opened from the map.
class PuzzlePauseTest : public GameFixture {
  protected:
    void SetUp() override {
        UseContent("small");
        services.events = &events;
        Build("Game", [](ScreenObject& root) {
            AddAnalyticsReporters(root);
            BuildGameScene(root);
        });
        Frames(60);
        game = CrosticGameManager::Instance.Get();
        ASSERT_NE(game, nullptr);
        game->levelSelectManager->LoadLevel(1);
        Frames(120);
        ASSERT_TRUE(game->isInitialized);
        ScreenObject* puzzle = runtime->FindObject("PuzzlePanel");
        ASSERT_NE(puzzle, nullptr);
        pause = puzzle->GetComponent<PuzzlePause>();
        ASSERT_NE(pause, nullptr);
    }
    int FocusReports() const {
        return static_cast<int>(std::count_if(events.entries.begin(), events.entries.end(),
                                              [](const auto& e) { return e.name == "focus_mode_detected"; }));
    }

    RecordingEventService events;
    CrosticGameManager* game = nullptr;
    PuzzlePause* pause = nullptr;
};

// Twenty seconds without a letter make the player idle, and the next letter reports the spell;
// the same twenty seconds paused are no spell of the player's and count for nothing.
TEST_F(PuzzlePauseTest, APausedSpellIsNeitherPuzzleTimeNorIdleTime) {
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "left alone");
        events.entries.clear();
        const double before = game->PuzzleSeconds();
        if (paused) {
            pause->Pause();
            ASSERT_TRUE(pause->Paused());
        }
        Frames(20 * 60);
        pause->Resume();
        EXPECT_FALSE(pause->Paused());
        EXPECT_NEAR(game->PuzzleSeconds() - before, paused ? 0.0 : 20.0, 0.1);
        game->PressedButtonFromKeyboard(ToUtf8(paused ? u"ا" : u"ب"));
        Frames(3);
        EXPECT_EQ(FocusReports(), paused ? 0 : 1);
    }
}

// Only a board in play pauses: not once it is won.
TEST_F(PuzzlePauseTest, AWonBoardDoesNotPause) {
    for (const char16_t* letter : {u"ا", u"ب", u"د", u"ر", u"ی"}) {
        game->PressedButtonFromKeyboard(ToUtf8(letter));
        Frames(3);
    }
    ASSERT_TRUE(game->puzzleWon);
    pause->Pause();
    EXPECT_FALSE(pause->Paused());
    EXPECT_FALSE(runtime->FindObject("PuzzlePanel/PauseCover")->ActiveSelf());
}

}  // namespace
}  // namespace crostic
