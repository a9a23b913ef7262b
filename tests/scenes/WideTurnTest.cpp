#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/Canvas.h"
#include "platform/ScreenObject.h"

namespace crostic {
namespace {

// The real game on a 1920 x 1080 output: its scenes are built on the landscape canvas. A level
// half played is turned to the portrait canvas and back (a window resized across its square, a
// tablet turned): the letters stay, each orientation's layout comes back as it was, and the
// landscape one keeps the quote beside the clues, inside the canvas.
TEST(WideTurnTest, TurningMidLevelKeepsTheLettersAndEachOrientationsLayout) {
    SdlApp::Config config;
    config.width = 1920;
    config.height = 1080;
    GameSession session(std::string(CROSTIC_SOURCE_DIR) + "/content/resources", config);
    ASSERT_TRUE(session.Ready());
    session.Start("Game");
    Runtime& runtime = *session.runtime;
    ASSERT_TRUE(runtime.WideCanvas());
    session.Frames(60);
    session.OpenLevel(1);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(GameSession::TypeNextLetter());
        session.Frames(4);
    }
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    ASSERT_NE(game, nullptr);
    auto letters = [game] {
        std::vector<std::u16string> shown;
        for (TextField* cell : game->mainWordInputFields) {
            shown.push_back(cell->Text());
        }
        return shown;
    };
    const std::vector<std::u16string> typed = letters();
    const char* parts[] = {
        "PuzzlePanel/QuotePanel",       "PuzzlePanel/ClueCard",         "PuzzlePanel/KeyboardDock/KeyboardBG",
        "PuzzlePanel/RandomHintButton", "PuzzlePanel/TriviaHintButton", "TopBar/BackButton"};
    auto rects = [&runtime, &parts] {
        std::vector<Rect> out;
        for (const char* path : parts) {
            ScreenObject* object = runtime.FindObject(path);
            out.push_back(object != nullptr ? object->WorldRect() : Rect{});
        }
        return out;
    };
    auto expectSame = [&parts](const std::vector<Rect>& got, const std::vector<Rect>& want,
                               const char* when) {
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << parts[i] << " " << when;
            EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << parts[i] << " " << when;
            EXPECT_NEAR(got[i].width, want[i].width, 0.01f) << parts[i] << " " << when;
            EXPECT_NEAR(got[i].height, want[i].height, 0.01f) << parts[i] << " " << when;
        }
    };
    const std::vector<Rect> wide = rects();
    const Rect quote = wide[0];
    const Rect clues = wide[1];
    EXPECT_GE(quote.x, clues.x + clues.width) << "the quote stands right of the clues";
    for (const Rect& r : {quote, clues, wide[3], wide[4], wide[5]}) {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, LANDSCAPE_CANVAS.x);
        EXPECT_LE(r.y + r.height, LANDSCAPE_CANVAS.y);
    }

    runtime.SetCanvasSize(PORTRAIT_CANVAS);
    session.Frames(5);
    const std::vector<Rect> tall = rects();
    EXPECT_EQ(letters(), typed);
    EXPECT_NEAR(tall[0].width, 1032.0f, 0.01f) << "the quote at full width on the portrait canvas";
    EXPECT_GE(tall[0].y, tall[1].y + tall[1].height) << "the quote above the clues";
    EXPECT_NEAR(tall[5].x + tall[5].width, PORTRAIT_CANVAS.x - 32.0f, 0.01f)
        << "the back button at the right";

    runtime.SetCanvasSize(LANDSCAPE_CANVAS);
    session.Frames(5);
    EXPECT_EQ(letters(), typed);
    expectSame(rects(), wide, "after turning back to landscape");
    runtime.SetCanvasSize(PORTRAIT_CANVAS);
    session.Frames(5);
    expectSame(rects(), tall, "after turning back to portrait");
    // The level goes on after the turns.
    ASSERT_TRUE(GameSession::TypeNextLetter());
    session.Frames(4);
    EXPECT_NE(letters(), typed);
}

}  // namespace
}  // namespace crostic
