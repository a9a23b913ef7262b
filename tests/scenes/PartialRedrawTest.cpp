#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/ScreenObject.h"

namespace crostic {
namespace {

// The menu from launch, then the longest shipped level played from the map to its win panel,
// every letter typed right and eight frames apart. After every frame drawn in part, the same frame is drawn
// whole: both must be the same pixels. Run with the software output keeping its frame and with frames kept in
// a texture, as an accelerated renderer draws.
class PartialRedrawTest : public ::testing::TestWithParam<bool> {};

TEST_P(PartialRedrawTest, AWholeSessionOnTheLongestLevelLooksAsIfEveryFrameWereDrawnWhole) {
    SdlApp::Config config;
    config.keptTexture = GetParam();
    // Every frame that skips its layout or draw list as untouched is checked against both.
    config.checkSkippedDraws = true;
    GameSession session(std::string(CROSTIC_SOURCE_DIR) + "/content/resources", config);
    ASSERT_TRUE(session.Ready());
    SdlApp& app = *session.app;
    std::vector<std::uint32_t> partial;
    std::vector<std::uint32_t> whole;
    std::string error;
    uint64_t checked = 0;
    uint64_t drawnInPart = app.FramesDrawnInPart();
    int frame = 0;
    auto compare = [&] {
        ++frame;
        if (app.FramesDrawnInPart() == drawnInPart) {
            return;
        }
        drawnInPart = app.FramesDrawnInPart();
        ASSERT_TRUE(app.ReadFrame(partial, error)) << error;
        app.RedrawWhole();
        ASSERT_TRUE(app.ReadFrame(whole, error)) << error;
        size_t differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (partial[i] != whole[i]) {
                first = differing == 0 ? i : first;
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame << ": first at x " << first % 540 << ", y "
                                 << first / 540;
        ++checked;
    };
    // From launch: the menu's first frames leave its large textures for the next ones, and its
    // decorations animate; then the map.
    session.Start("Menu");
    session.Frames(150, compare);
    session.runtime->LoadScene("Game");
    session.Frames(60, compare);
    session.OpenLevel(session.LongestLevel(), compare);
    int typed = 0;
    while (GameSession::TypeNextLetter() && typed < 400) {
        ++typed;
        session.Frames(8, compare);
    }
    session.Frames(600, compare);
    // Each letter fills every cell of its number: a quote takes one key press per letter it uses.
    EXPECT_GT(typed, 10);
    ScreenObject* win = session.runtime->FindObject("WinPanel");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->ActiveInHierarchy());
    // Most frames of typing change a little of the screen: they must have been drawn in part.
    EXPECT_GT(checked, static_cast<uint64_t>(typed));
    // The board at rest after the win and the menu between its pulses leave frames untouched,
    // and none of them missed a change.
    EXPECT_GT(app.FramesSkipped(), 100u);
    EXPECT_EQ(app.SkippedDrawMisses(), 0u);
    EXPECT_EQ(session.runtime->SkippedLayoutMisses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, PartialRedrawTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "KeptTexture" : "SoftwareOutput");
                         });

}  // namespace
}  // namespace crostic
